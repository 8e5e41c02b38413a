/*
 * Builds whole font files in memory. Each maker works out the file size and returns an empty array
 * when it is over kMaxFontFileBytes. Otherwise it allocates a zeroed buffer holding the header,
 * then lists one GlyphJob per glyph with the byte offsets of its bitmap and, optionally, its width
 * byte. renderGlyphs splits these jobs into chunks and shares them between helper threads and the
 * calling thread. Each of those threads owns a GlyphWriter and writes only at its jobs' offsets in
 * the shared buffer. The ASCII, code-page and Unicode files begin with the ASCII glyphs, whose
 * widths land in the header's width table; blankSpace then overwrites the space glyph, so it must
 * run after rendering.
 */
#include "tools/fontmaker/fontmaking.h"

#include <QTextCodec>
#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace glyvar {

namespace fb = pelmora::fontbin;

namespace {
constexpr int kLeftAlignedLead = 0xA3;  // full-width ASCII row of GB2312 and GBK
// A thread claims each chunk with one atomic increment, so a larger chunk means fewer increments
// and fewer progress reports; the last chunk may be shorter.
constexpr int kChunk = 32;              // glyphs a thread takes at a time

// One glyph to draw: its text, whether it is drawn left-aligned, where its bitmap goes
// and where its inked width goes (-1: nowhere).
struct GlyphJob {
    QString text;
    // True by default, so ASCII, string and Unicode glyphs are all drawn left-aligned; only
    // makeCodePageFont sets it per row.
    bool leftAligned = true;
    qint64 glyphOffset = 0;
    // Code-page glyphs keep -1, so their widths reach the caller only through renderGlyphs's
    // result.
    qint64 widthOffset = -1;
};

// Draws every job into data and returns the inked widths. The glyphs are independent,
// so several threads (std::thread, whose join ThreadSanitizer understands) draw them, each with its own copy of the font and its own images.
// With onProgress the calling thread draws too and reports the glyphs done between its
// chunks, so a window can show progress and handle its events meanwhile.
QVector<int> renderGlyphs(const FontRequest &request, const QVector<GlyphJob> &jobs, uchar *data,
                          const std::function<void(int done)> &onProgress)
{
    // Each entry is overwritten when its job is drawn. The calling thread loops until no chunk is
    // left and then joins the helpers, so every job is drawn before the return.
    QVector<int> widths(jobs.size(), 1);
    // Threads write through this pointer, taken before any of them starts; each index is written
    // by the one thread that claimed its chunk.
    int *widthData = widths.data();
    std::atomic<int> nextChunk{0};
    std::atomic<int> done{0};
    // Rounded up: 95 ASCII jobs make (95 + 31) / 32 = 3 chunks, the last holding 31 glyphs.
    const int chunks = (jobs.size() + kChunk - 1) / kChunk;
    // Draws one chunk; false when none is left.
    auto drawChunk = [&](GlyphWriter &writer) {
        // Each chunk number goes to exactly one thread. The counter keeps growing past chunks, and
        // the check below turns that into false.
        const int chunk = nextChunk.fetch_add(1);
        if (chunk >= chunks)
            return false;
        const int first = chunk * kChunk;
        const int last = qMin(first + kChunk, jobs.size());
        for (int i = first; i < last; ++i) {
            const GlyphJob &job = jobs[i];
            const int width = writer.write(job.text, job.leftAligned, data + job.glyphOffset);
            widthData[i] = width;
            if (job.widthOffset >= 0)
                data[job.widthOffset] = uchar(width);
        }
        // Counts finished glyphs, not chunks; only the calling thread reads it, for the progress
        // reports.
        done.fetch_add(last - first);
        return true;
    };
    // The ideal thread count clamped to 1..8, capped by the number of chunks, minus one for the
    // calling thread. With 12 cores and 3 chunks that gives min(8, 3) - 1 = 2 helpers; a single
    // chunk gives none.
    const int helpers = qMax(0, qMin(qBound(1, QThread::idealThreadCount(), 8), chunks) - 1);
    // Helpers still drawing; the progress loop below keeps reporting until this reaches zero.
    std::atomic<int> running{helpers};
    std::vector<std::thread> threads;
    for (int t = 0; t < helpers; ++t) {
        threads.emplace_back([&] {
            // Each writer is built inside its thread, so no images or font data are shared between
            // threads.
            GlyphWriter writer(request.font, request.settings);
            while (drawChunk(writer)) {
            }
            running.fetch_sub(1);
        });
    }
    // The calling thread draws too, which is the only drawing when there are no helpers.
    GlyphWriter writer(request.font, request.settings);
    while (drawChunk(writer)) {
        if (onProgress)
            onProgress(done.load());
    }
    // When the calling thread runs out of chunks, helpers may still be drawing their last ones.
    // Polling every 2 ms keeps the progress moving; without onProgress the code goes straight to
    // the joins.
    while (onProgress && running.load() > 0) {
        onProgress(done.load());
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The lambdas capture locals by reference, so every thread is joined before these locals go
    // out of scope.
    for (std::thread &thread : threads)
        thread.join();
    // After the joins, done equals jobs.size(), so the last report is the full count.
    if (onProgress)
        onProgress(done.load());
    return widths;
}

// The caller supplies the code range; the ASCII file passes 0xFFFF for both ends. Only the two tag
// characters are taken from tagOfEncoding.
fb::Header headerFor(fb::Encoding encoding, const FontRequest &request, int startCode, int endCode)
{
    fb::Header header;
    header.encoding = encoding;
    const char *tag = fb::tagOfEncoding(encoding);
    header.tag[0] = tag[0];
    header.tag[1] = tag[1];
    header.width = request.settings.width;
    header.height = request.settings.height;
    header.startCode = startCode;
    header.endCode = endCode;
    header.pixelFormat = request.settings.pixelFormat;
    return header;
}

QByteArray headedBuffer(const fb::Header &header, qint64 size)
{
    // Callers have already capped size at kMaxFontFileBytes. The zero fill leaves every byte that
    // no job writes at zero, such as the reserved slots.
    QByteArray file(int(size), '\0');
    const QByteArray head = fb::serializeHeader(header);
    // Bytes 9..103 (the widths) are filled by the ASCII glyphs.
    std::copy(head.constBegin(), head.constBegin() + fb::kWidthTableOffset, file.begin());
    return file;
}

// Glyphs 0x20..0x7E drawn left-aligned at 104 + i x glyphBytes, their widths in the head.
QVector<GlyphJob> asciiJobs(qint64 glyphBytes)
{
    QVector<GlyphJob> jobs;
    for (int i = 0; i < fb::kAsciiCount; ++i) {
        GlyphJob job;
        job.text = QString(QChar(fb::kAsciiFirst + i));
        // Glyph i is code 0x20 + i, so 'A' (i = 33) sits at kHeaderSize + 33 x glyphBytes.
        job.glyphOffset = fb::kHeaderSize + i * glyphBytes;
        job.widthOffset = fb::kWidthTableOffset + i;
        jobs.append(job);
    }
    return jobs;
}

// The space: width glyphWidth / spaceDivisor and an empty glyph.
void blankSpace(const FontRequest &request, QByteArray &file, qint64 glyphBytes)
{
    // Overwrites the width measured for the drawn space. With the default divisor 3 and a 32-pixel
    // cell the width is 32 / 3 = 10.
    file[fb::kWidthTableOffset] = char(request.settings.width / request.spaceDivisor);
    // The first ASCII slot is the space (0x20), cleared to an empty bitmap.
    std::fill(file.begin() + fb::kHeaderSize, file.begin() + fb::kHeaderSize + int(glyphBytes), '\0');
}

uchar *bytesOf(QByteArray &file)
{
    return reinterpret_cast<uchar *>(file.data());
}
}  // namespace

// Negative sizes are clamped to 0, giving a null image that drawCharacterGlyph leaves undrawn.
GlyphWriter::GlyphWriter(const QFont &font, const GlyphSettings &settings)
    : m_font(font)
    , m_settings(settings)
    , m_glyph(qMax(settings.width, 0), qMax(settings.height, 0), QImage::Format_ARGB32)
    , m_glyphBytes(fb::glyphBytes(settings.width, settings.height, settings.pixelFormat))
{
    // Changing a property detaches the copy, so that each thread's writer keeps its own
    // font engine data instead of sharing it with the other threads; drawing sets the
    // real weight again.
    m_font.setWeight(m_font.weight() == 1 ? 2 : 1);
}

int GlyphWriter::write(const QString &text, bool leftAligned, uchar *out)
{
    // The scratch image is kept between calls, so the writer reallocates it only when its size
    // changes.
    drawCharacterGlyph(m_glyph, m_font, text, m_settings, leftAligned, &m_scratch);
    const int width = measureInkedWidth(m_glyph);
    // With no glyph bytes nothing is packed, and out is never written.
    if (m_glyphBytes > 0)
        packGlyph(m_glyph, m_settings, out);
    return width;
}

qint64 fontFileSize(const FontRequest &request, fb::Encoding encoding, int characterCount)
{
    // A string file's size depends only on the glyph count, not on a code range.
    if (encoding == fb::String) {
        fb::StringHeader header;
        header.width = request.settings.width;
        header.height = request.settings.height;
        header.count = characterCount;
        header.pixelFormat = request.settings.pixelFormat;
        return fb::stringFileSize(header);
    }
    const bool ascii = encoding == fb::Ascii;
    // The ASCII file has no code range, so both ends are 0xFFFF, as in makeAsciiFont.
    const fb::Header header = headerFor(encoding, request, ascii ? 0xFFFF : request.startCode,
                                        ascii ? 0xFFFF : request.endCode);
    const qint64 size = fb::expectedFileSize(header);
    // Without glyph bytes an "AS" file is its head alone.
    return (ascii && size <= 0) ? qint64(fb::kHeaderSize) : size;
}

QString fontFileSizeRefusal(qint64 size)
{
    // An empty string means the size is accepted.
    if (size <= kMaxFontFileBytes)
        return QString();
    return QStringLiteral("The font file would hold %1 bytes, more than %2. Choose a smaller glyph size, "
                          "pixel format or code range.")
        .arg(size)
        .arg(kMaxFontFileBytes);
}

QString codePageRangeRefusal(fb::Encoding encoding, int startCode, int endCode)
{
    // GB2312's limits, also used for any encoding other than BIG5 and GBK. For example, GBK with
    // start code 0x8000 is refused with "Font Start Code is less 0x8140".
    int lowest = 0xA1A0;
    int highest = 0xF7FE;
    if (encoding == fb::BIG5) {
        lowest = 0xA140;
        highest = 0xF9FF;
    } else if (encoding == fb::GBK) {
        lowest = 0x8140;
        highest = 0xFEFE;
    }
    if (startCode < lowest)
        return QStringLiteral("Font Start Code is less 0x%1").arg(hexCodeText(uint(lowest), 4));
    if (endCode > highest)
        return QStringLiteral("Font End Code is over 0x%1").arg(hexCodeText(uint(highest), 4));
    return QString();
}

QByteArray makeAsciiFont(const FontRequest &request, const ProgressFn &progress)
{
    const fb::Header header = headerFor(fb::Ascii, request, 0xFFFF, 0xFFFF);
    const qint64 size = fontFileSize(request, fb::Ascii);
    // An empty array tells the caller that the file was refused.
    if (size > kMaxFontFileBytes)
        return QByteArray();
    QByteArray file = headedBuffer(header, size);
    const qint64 glyph = fb::glyphBytes(header.width, header.height, header.pixelFormat);
    // Percent of the ASCII glyphs drawn: after the first chunk, 32 * 100 / 95 = 33.
    renderGlyphs(request, asciiJobs(glyph), bytesOf(file), [&](int done) {
        if (progress)
            progress(done * 100 / fb::kAsciiCount);
    });
    // Must follow renderGlyphs, which drew the space and wrote its width.
    blankSpace(request, file, glyph);
    return file;
}

QVector<ushort> stringFontCharacters(const QString &text)
{
    QVector<ushort> characters;
    // One flag per UTF-16 code unit, so a surrogate pair is kept as two separate units; "abca"
    // gives a, b, c.
    QVector<bool> seen(0x10000, false);
    for (QChar ch : text) {
        if (!seen[ch.unicode()]) {
            seen[ch.unicode()] = true;
            characters.append(ch.unicode());
        }
    }
    return characters;
}

// Writes the head, then a two-byte code per character, then one entry per character: a width byte
// followed by its glyph bytes, placed by stringEntryOffset.
QByteArray makeStringFont(const FontRequest &request, const QVector<ushort> &characters, const ProgressFn &progress)
{
    fb::StringHeader header;
    header.width = request.settings.width;
    header.height = request.settings.height;
    header.count = characters.size();
    header.pixelFormat = request.settings.pixelFormat;
    const qint64 size = fb::stringFileSize(header);
    if (size > kMaxFontFileBytes)
        return QByteArray();
    QByteArray file(int(size), '\0');
    const QByteArray head = fb::serializeStringHeader(header);
    std::copy(head.constBegin(), head.constEnd(), file.begin());
    QVector<GlyphJob> jobs;
    for (int i = 0; i < characters.size(); ++i) {
        // The code is stored low byte first.
        file[fb::kStringHeaderSize + 2 * i] = char(characters[i] & 0xFF);
        file[fb::kStringHeaderSize + 2 * i + 1] = char(characters[i] >> 8);
        GlyphJob job;
        job.text = QString(QChar(characters[i]));
        job.widthOffset = fb::stringEntryOffset(header, i);
        // The glyph bitmap follows its width byte directly.
        job.glyphOffset = job.widthOffset + 1;
        jobs.append(job);
    }
    // Each finished glyph advances the written share of the file by one width byte plus one
    // bitmap.
    const qint64 entryBytes = fb::glyphBytes(header.width, header.height, header.pixelFormat) + 1;
    const qint64 entriesStart = fb::kStringHeaderSize + 2 * qint64(characters.size());
    renderGlyphs(request, jobs, bytesOf(file), [&](int done) {
        if (progress)
            progress(int((entriesStart + done * entryBytes) * 98 / size));
    });
    return file;
}

QByteArray makeCodePageFont(const FontRequest &request, fb::Encoding encoding, const ProgressFn &progress,
                            QString *widthList)
{
    const fb::Header header = headerFor(encoding, request, request.startCode, request.endCode);
    const qint64 size = fb::expectedFileSize(header);
    // Unlike the ASCII file, a size of zero or less is refused here too.
    if (size <= 0 || size > kMaxFontFileBytes)
        return QByteArray();
    QByteArray file = headedBuffer(header, size);
    const qint64 glyph = fb::glyphBytes(header.width, header.height, header.pixelFormat);
    // Only the lead bytes of the codes are used, so whole rows are made: start 0xB0A1 begins at
    // row B0 with its first trail byte.
    const int startLead = (request.startCode >> 8) & 0xFF;
    const int endLead = (request.endCode >> 8) & 0xFF;

    QVector<GlyphJob> jobs = asciiJobs(glyph);
    QTextCodec *codec = QTextCodec::codecForName(encoding == fb::GB2312 ? "GB2312"
                                                 : encoding == fb::BIG5 ? "Big5"
                                                                        : "GBK");
    // Job indices, not widths; the widths are read after rendering.
    QVector<int> widthJobs;  // GBK lead A3, trail A0 and up
    // The first code-page row follows the ASCII glyphs directly.
    qint64 rowStart = fb::kHeaderSize + fb::kAsciiCount * glyph;
    for (int lead = startLead; lead <= endLead; ++lead) {
        for (int trail = 0x40; trail <= 0xFF; ++trail) {
            // A negative slot means that trail byte has no place in this encoding's rows.
            const int slot = fb::trailSlot(encoding, trail);
            if (slot < 0)
                continue;
            const char pair[2] = {char(lead), char(trail)};
            GlyphJob job;
            // Without the codec the glyph text is empty.
            job.text = codec ? codec->toUnicode(pair, 2) : QString();
            // Only row A3 is drawn left-aligned, and never in BIG5; all other glyphs are centred
            // and shifted by x0 and y0.
            job.leftAligned = encoding != fb::BIG5 && lead == kLeftAlignedLead;
            job.glyphOffset = rowStart + slot * glyph;
            if (encoding == fb::GBK && lead == kLeftAlignedLead && trail >= 0xA0)
                widthJobs.append(jobs.size());
            jobs.append(job);
        }
        // Rows follow each other at the slots they fill (GBK 190); the two slots per row that
        // a GBK file reserves lie together at its end, where the readers never look.
        rowStart += fb::slotsPerRow(encoding) * glyph;
    }
    // Percent of all jobs, counting the ASCII glyphs drawn first.
    const QVector<int> widths = renderGlyphs(request, jobs, bytesOf(file), [&](int done) {
        if (progress)
            progress(int(qint64(done) * 100 / jobs.size()));
    });
    // Runs after rendering for the same reason as in makeAsciiFont.
    blankSpace(request, file, glyph);
    if (widthList) {
        // The list opens with a 0 and ends each line after trails AF, BF, CF, DF and EF. The first
        // line therefore holds the 0 and the 16 widths of A0..AF. The trail is taken as 0xA0 + k.
        QString text = QStringLiteral("{0,");
        for (int k = 0; k < widthJobs.size(); ++k) {
            text += QString::number(widths[widthJobs[k]]) + QLatin1Char(',');
            const int trail = 0xA0 + k;
            if (trail == 0xAF || trail == 0xBF || trail == 0xCF || trail == 0xDF || trail == 0xEF)
                text += QStringLiteral("\r\n");
        }
        *widthList = text + QStringLiteral("\r\n};");
    }
    return file;
}

QByteArray makeUnicodeFont(const FontRequest &request, const ProgressFn &progress)
{
    // The ASCII glyphs come first, as in the code-page files, followed by one width byte and glyph
    // per code unit located by unicodeEntryOffset.
    const fb::Header header = headerFor(fb::UnicodeWidth, request, request.startCode, request.endCode);
    const qint64 size = fb::expectedFileSize(header);
    if (size <= 0 || size > kMaxFontFileBytes)
        return QByteArray();
    QByteArray file = headedBuffer(header, size);
    const qint64 glyph = fb::glyphBytes(header.width, header.height, header.pixelFormat);
    QVector<GlyphJob> jobs = asciiJobs(glyph);
    for (int code = request.startCode; code <= request.endCode; ++code) {
        GlyphJob job;
        // Code 0 is drawn from an empty string.
        job.text = code == 0 ? QString() : QString(QChar(ushort(code)));
        job.widthOffset = fb::unicodeEntryOffset(header, code);
        job.glyphOffset = job.widthOffset + 1;
        jobs.append(job);
    }
    renderGlyphs(request, jobs, bytesOf(file), [&](int done) {
        if (progress)
            progress(int(qint64(done) * 100 / jobs.size()));
    });
    blankSpace(request, file, glyph);
    return file;
}

}  // namespace glyvar
