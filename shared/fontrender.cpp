/*
 * Draws one line of text with a font file for a widget preview. renderFontBinText reads the file,
 * fills a FontBinInfo from its head, and picks a path by encoding: code-page, Unicode, string font
 * or system font. Each path works out an image width first; then a GlyphPainter draws each glyph
 * at its x and moves x on. In every range font the ASCII glyphs follow the 104-byte head, and
 * drawAscii reads them the same way on every path. A glyph whose bytes are not all in the file
 * draws nothing.
 */
#include "shared/fontrender.h"

#include "shared/fileio.h"
#include "shared/fontfile.h"
#include "shared/fonttextbytes.h"

#include <QGuiApplication>
#include <QPainter>

namespace pelmora {

namespace fb = pelmora::fontbin;

QImage transparentImage(int w, int h)
{
    // A zero or negative size gives a null image, on which GlyphPainter draws nothing; a text with
    // no drawable glyph ends here.
    if (w <= 0 || h <= 0)
        return QImage();
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

fb::Header rangeHeader(const FontBinInfo &info)
{
    // Only encoding, size, code range and pixel format are copied; tag and asciiWidths keep their
    // defaults.
    fb::Header h;
    h.encoding = fb::Encoding(info.encoding);
    h.width = info.width;
    h.height = info.height;
    h.startCode = info.startCode;
    h.endCode = info.endCode;
    h.pixelFormat = info.pixelFormat;
    return h;
}

QFont descriptorFont(const QByteArray &file)
{
    QFont font = QGuiApplication::font();
    constexpr int kFamilyOffset = 32;
    constexpr int kFamilyMaxBytes = 75;
    QByteArray family;
    // The family name is at most 75 bytes from byte 32 and stops at a NUL or the file's end.
    for (int i = kFamilyOffset; i < file.size() && i < kFamilyOffset + kFamilyMaxBytes && file[i] != '\0'; ++i)
        family.append(file[i]);
    font.setFamily(QString::fromUtf8(family));
    // A short file or a byte 27 of 0 keeps the application font's size.
    const int pixelSize = file.size() > 27 ? quint8(file[27]) : 0;
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    // Bit 0 italic, bit 1 underline, bit 2 bold: 5 gives bold italic.
    const int style = file.size() > 26 ? quint8(file[26]) : 0;
    font.setItalic(style & 1);
    font.setUnderline(style & 2);
    if (style & 4)
        font.setWeight(QFont::Bold);
    return font;
}

namespace {


// Draws glyphs of one font file onto the result image from the left edge.
class GlyphPainter
{
public:
    GlyphPainter(const QByteArray &file, const FontBinInfo &info, int measuredWidth)
        : m_file(file), m_info(info), m_image(transparentImage(measuredWidth, info.height)), m_painter()
    {
        // The painter is begun only on a real image, so every drawing call checks isActive; Source
        // composition makes the glyph's transparent pixels replace what lies beneath.
        if (!m_image.isNull()) {
            m_painter.begin(&m_image);
            m_painter.setCompositionMode(QPainter::CompositionMode_Source);
        }
    }

    // The glyph bitmap at offset, or an empty array when any of its bytes lies outside
    // the file: a glyph the file does not wholly hold draws nothing.
    QByteArray glyphAt(qint64 offset) const
    {
        // Computed in 64 bits, so a large offset cannot wrap past the size test.
        if (offset < 0 || offset + m_info.glyphBytes > m_file.size())
            return QByteArray();
        return m_file.mid(int(offset), int(m_info.glyphBytes));
    }

    void paint(const QImage &glyph, int columns)
    {
        if (glyph.isNull() || columns <= 0 || !m_painter.isActive())
            return;
        // The glyph is cut to columns, which drops the byte-padding columns rasterizeGlyph leaves
        // on the right.
        m_painter.drawImage(QPoint(x, 0), glyph, QRect(0, 0, columns, m_info.height));
    }

    void paintBitmap(qint64 offset, int columns)
    {
        const QByteArray bytes = glyphAt(offset);
        if (!bytes.isEmpty())
            paint(rasterizeGlyph(bytes, m_info), columns);
    }

    // ASCII 0x20..0x7E, the same in every glyph path.
    void drawAscii(int c)
    {
        const int advance = m_info.asciiWidths[c - fb::kAsciiFirst];
        // A space only advances by its width byte, with no gap after it.
        if (c == fb::kAsciiFirst) {
            x += advance;
            return;
        }
        // ASCII glyphs are packed with no width byte: 'A' (0x41) in a 32-byte font lies at 104 +
        // 33 × 32 = 1160.
        paintBitmap(fb::kHeaderSize + qint64(c - fb::kAsciiFirst) * m_info.glyphBytes, advance);
        // Two blank columns follow each drawn ASCII glyph.
        x += advance + 2;
    }

    QImage finish()
    {
        // The painter must end before the image is handed out.
        if (m_painter.isActive())
            m_painter.end();
        return m_image;
    }

    int x = 0;

private:
    const QByteArray &m_file;
    const FontBinInfo &m_info;
    QImage m_image;
    QPainter m_painter;
};

bool isAscii(int c)
{
    return c >= fb::kAsciiFirst && c <= fb::kAsciiLast;
}

int asciiAdvance(const FontBinInfo &info, int c)
{
    // Width byte plus the 2-column gap drawAscii adds after a drawn glyph.
    return info.asciiWidths[c - fb::kAsciiFirst] + 2;
}


QImage renderCodePage(const QByteArray &file, const FontBinInfo &info, const QString &text)
{
    const QByteArray bytes = codePageTextBytes(text, info.encoding == fb::BIG5);

    QVector<int> codes;
    for (int i = 0; i < bytes.size(); ++i) {
        const int b = quint8(bytes[i]);
        // Bytes 1 to 0x7F are single codes; 0, 0x80 and 0xFF are dropped.
        if (b >= 0x01 && b <= 0x7F) {
            codes.append(b);
        } else if (b >= 0x81 && b <= 0xFE) {
            const int trail = i + 1 < bytes.size() ? quint8(bytes[i + 1]) : 0;
            codes.append(b * 256 + trail);
            ++i;
        }
    }
    if (codes.isEmpty())
        return transparentImage(16, 16);

    // Double-byte codes at or below the threshold take no width and draw nothing: for GB2312,
    // 0xA0A1 is dropped and 0xB0A1 drawn. For ASCII fonts no code passes.
    int threshold = 0xFFFF;  // ASCII fonts have no double-byte glyphs
    switch (info.encoding) {
    case fb::GB2312: threshold = 0xA0FF; break;
    case fb::BIG5: threshold = 0xA13F; break;
    case fb::GBK: threshold = 0x80FF; break;
    default: break;
    }
    int width = 0;
    for (int c : codes) {
        // Control codes below 0x20 and 0x7F are neither ASCII glyphs nor above 0xFF, so they take
        // no width here and are not drawn below.
        if (isAscii(c))
            width += asciiAdvance(info, c);
        else if (c > 0xFF && c > threshold)
            width += info.width;
    }
    GlyphPainter painter(file, info, width);
    const fb::Header header = rangeHeader(info);
    for (int c : codes) {
        if (isAscii(c)) {
            painter.drawAscii(c);
        } else if (c > 0xFF && c > threshold) {
            // Rows counted from the lead byte of the font's start code (docs/formats.md).
            painter.paintBitmap(fb::codePageGlyphOffset(header, c), info.width);
            // x advances even when the code has no slot (offset -1), leaving a blank cell.
            painter.x += info.width;
        }
    }
    return painter.finish();
}

QImage renderUnicode(const QByteArray &file, const FontBinInfo &info, const QString &text)
{
    int width = 0;
    // Each QChar is one UTF-16 code unit, so a surrogate pair is two characters here.
    for (QChar ch : text)
        width += isAscii(ch.unicode()) ? asciiAdvance(info, ch.unicode()) : info.width;
    GlyphPainter painter(file, info, width);
    // Range records start after the 95 ASCII glyphs.
    const qint64 rangeStart = fb::kHeaderSize + qint64(fb::kAsciiCount) * info.glyphBytes;
    for (QChar ch : text) {
        const int u = ch.unicode();
        if (isAscii(u)) {
            painter.drawAscii(u);
            continue;
        }
        // Codes outside the font's range draw nothing and do not move x.
        if (u < info.startCode || u > info.endCode)
            continue;
        // With start 0x4E00 and stride 33, code 0x4E01 lies at rangeStart + 33.
        const qint64 record = rangeStart + qint64(u - info.startCode) * info.glyphStride;
        // "UN" records are bare bitmaps with a fixed advance of the font width.
        if (info.encoding == fb::Unicode) {
            painter.paintBitmap(record, info.width);
            painter.x += info.width;
        } else {
            if (record + 1 + info.glyphBytes > file.size())
                continue;  // a record the file does not hold draws nothing and does not advance
            painter.paintBitmap(record + 1, info.width);
            // "un" records begin with the glyph's width byte; the advance is that width plus 2.
            painter.x += quint8(file[int(record)]) + 2;
        }
    }
    return painter.finish();
}

QImage renderStringFont(const QByteArray &file, const FontBinInfo &info, const QString &text)
{
    fb::StringHeader header;
    // A head that cannot be parsed gives a 16 × 16 transparent image.
    if (!fb::parseStringHeader(file, &header))
        return transparentImage(16, 16);
    // The codes the file holds, indexed once per text. Of a code listed more than once the
    // first entry draws (the label's text takes the last, see docs/formats.md).
    const int listed = int(qMin<qint64>(header.count, (file.size() - fb::kStringHeaderSize) / 2));
    const fb::StringCodeIndex codes(reinterpret_cast<const uchar *>(file.constData()) + fb::kStringHeaderSize, listed,
                                    fb::RepeatedCode::First);
    QVector<qint64> records;
    int width = 0;
    for (QChar ch : text) {
        const int index = codes.indexOf(ch.unicode());
        const qint64 record = index < 0 ? -1 : fb::stringEntryOffset(header, index);
        // A character the font lacks, or whose record runs past the file, takes no width.
        if (record < 0 || record + 1 + info.glyphBytes > file.size())
            continue;
        // The offsets are kept so the drawing loop below advances by the same width bytes it
        // measured.
        records.append(record);
        width += quint8(file[int(record)]) + 2;
    }
    GlyphPainter painter(file, info, width);
    for (qint64 record : records) {
        painter.paintBitmap(record + 1, info.width);
        painter.x += quint8(file[int(record)]) + 2;
    }
    return painter.finish();
}

QImage renderSystemFont(const QByteArray &file, const FontBinInfo &info, const QString &text)
{
    const QFont font = descriptorFont(file);
    // Each character's image is its ink plus 2 columns wide, so glyphs reaching past this width
    // are cut at the image edge.
    GlyphPainter painter(file, info, info.width * text.size());
    for (QChar ch : text) {
        const QImage glyph = renderTextWithFont(info, font, QString(ch));
        painter.paint(glyph, glyph.width());
        painter.x += glyph.width();
    }
    return painter.finish();
}

}  // namespace

QImage renderFontBinText(quint16 width, quint16 height, const QString &text, const QString &fontPath, quint32 colour)
{
    Q_UNUSED(width);
    Q_UNUSED(height);
    QByteArray file;
    // A read result of 104 or less gives a null image.
    if (readFileInto(&file, fontPath) <= fb::kHeaderSize)
        return QImage();
    FontBinInfo info;
    parseFontBinHeader(info, file);
    // The colour is set after parsing, which leaves it untouched.
    info.colour = colour;
    switch (info.encoding) {
    case fb::GB2312:
    case fb::GBK:
    case fb::BIG5:
    // ASCII fonts take the code-page path, whose threshold of 0xFFFF keeps every double-byte code
    // out.
    case fb::Ascii:
        return renderCodePage(file, info, text);
    case fb::Unicode:
    case fb::UnicodeWidth:
        return renderUnicode(file, info, text);
    case fb::FontChip:
    case fb::TrueType:
        return renderSystemFont(file, info, text);
    case fb::String:
        return renderStringFont(file, info, text);
    default:
        return transparentImage(16, 16);
    }
}

}  // namespace pelmora
