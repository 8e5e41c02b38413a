#include "designer/common/fonttext.h"

#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"

#include "shared/fileio.h"
#include "shared/fontfile.h"
#include "shared/fontrender.h"
#include "shared/fonttextbytes.h"

#include <QHash>
#include <QPainter>

#include <limits>

namespace kestrune {

namespace fb = pelmora::fontbin;
using pelmora::FontBinInfo;

namespace {

constexpr int neverWraps = std::numeric_limits<int>::min() / 2;

// One character as the layout sees it.
struct Glyph {
    int measured = 0;   // its share of the text's total width
    int need = 0;       // it wraps when x + need > maxWidth (neverWraps: never)
    int drawn = 0;      // columns copied from its image; 0 draws nothing
    int advance = 0;
    qint64 bitmap = -1; // offset of its bitmap in the file, -1 for none
    int unit = 0;       // the UTF-16 unit of a system-font character
};

bool isAscii(int c)
{
    return c >= fb::kAsciiFirst && c <= fb::kAsciiLast;
}

// The ASCII rows of every font but the custom and system ones.
bool asciiGlyph(const FontBinInfo &info, int c, Glyph *g)
{
    if (!isAscii(c))
        return false;
    const int w = info.asciiWidths[c - fb::kAsciiFirst];
    g->measured = w + 2;
    if (c == fb::kAsciiFirst) {  // a space draws nothing, advances w and never wraps
        g->need = neverWraps;
        g->advance = w;
        return true;
    }
    g->need = w + 2;  // fits while x + w + 1 < maxWidth
    g->drawn = w;
    g->advance = w + 2;
    g->bitmap = fb::asciiGlyphOffset(pelmora::rangeHeader(info), c);
    return true;
}

void fixedGlyph(const FontBinInfo &info, qint64 bitmap, Glyph *g)
{
    g->measured = info.width;
    g->need = info.width;
    g->drawn = info.width;
    g->advance = info.width;
    g->bitmap = bitmap;
}

// The walks below hand each character's glyph to visit in text order and stop when it
// returns false, so a caller that needs only the first lines reads no further; nothing
// is kept per character.

// The text's bytes in the font's code page (0 GB2312, 1 GBK, 2 BIG5, 4 ASCII).
QByteArray codePageBytesOf(const FontBinInfo &info, const QString &text)
{
    // A BIG5 text ends at its first NUL; the other code pages pass over NUL bytes below.
    const bool big5 = info.encoding == fb::BIG5;
    return pelmora::codePageTextBytes(big5 ? pelmora::textBeforeNul(text) : text, big5);
}

template <typename Visit>
void codePageGlyphs(const FontBinInfo &info, const QByteArray &bytes, Visit &visit)
{
    int threshold = std::numeric_limits<int>::max();  // ASCII fonts: no two-byte glyphs
    if (info.encoding == fb::GB2312)
        threshold = 0xA100;
    else if (info.encoding == fb::GBK)
        threshold = 0x8100;
    else if (info.encoding == fb::BIG5)
        threshold = 0xA140;
    const fb::Header header = pelmora::rangeHeader(info);
    for (int i = 0; i < bytes.size(); ++i) {
        const int b = quint8(bytes[i]);
        int code = 0;
        if (b >= 0x01 && b <= 0x7F) {
            code = b;
        } else if (b >= 0x81 && b <= 0xFE) {
            code = b * 256 + (i + 1 < bytes.size() ? quint8(bytes[i + 1]) : 0);
            ++i;
        } else {
            continue;
        }
        Glyph g;
        if (!asciiGlyph(info, code, &g) && code >= threshold)
            fixedGlyph(info, fb::codePageGlyphOffset(header, code), &g);
        if (!visit(g))  // a code without a glyph is visited, empty, so that the text had codes
            return;
    }
}

template <typename Visit>
void unicodeGlyphs(const QByteArray &file, const FontBinInfo &info, const QString &text, Visit &visit)
{
    const fb::Header header = pelmora::rangeHeader(info);
    for (QChar ch : text) {
        const int u = ch.unicode();
        Glyph g;
        if (asciiGlyph(info, u, &g)) {
            if (!visit(g))
                return;
            continue;
        }
        const bool inRange = u >= info.startCode && u <= info.endCode;
        if (info.encoding == fb::Unicode) {
            // Every unit outside the ASCII rows counts its width, drawn or not.
            const qint64 bitmap = fb::kHeaderSize + (fb::kAsciiCount + qint64(u - info.startCode)) * info.glyphBytes;
            fixedGlyph(info, inRange ? bitmap : -1, &g);
            if (!inRange)
                g.drawn = g.advance = 0, g.need = neverWraps;
        } else if (inRange) {
            const qint64 record = fb::unicodeEntryOffset(header, u);
            if (record >= 0 && record < file.size()) {
                const int w = quint8(file[int(record)]);
                g.measured = w + 1;
                g.need = w;
                g.drawn = info.width;
                g.advance = w;
                g.bitmap = record + 1;
            }
        }
        if (!visit(g))
            return;
    }
}

// A string font's entries by character code, made once per text. Each entry of a code that
// the file holds counts its width; the last of them is the one drawn.
struct StringEntry {
    int measured = 0;
    int width = 0;
    qint64 record = -1;  // offset of the width byte before the bitmap
};

struct StringFontIndex {
    bool valid = false;  // the file has a string font's head
    QHash<ushort, StringEntry> entries;
};

StringFontIndex stringFontIndexOf(const QByteArray &file)
{
    StringFontIndex index;
    fb::StringHeader header;
    if (!fb::parseStringHeader(file, &header))
        return index;
    index.valid = true;
    for (int i = 0; i < header.count; ++i) {
        const qint64 at = fb::kStringHeaderSize + 2 * qint64(i);
        if (at + 2 > file.size())
            break;  // the code table ends with the file
        const qint64 record = fb::stringEntryOffset(header, i);
        if (record < 0 || record >= file.size())
            continue;
        const ushort code = ushort(quint8(file[int(at)]) | (quint8(file[int(at + 1)]) << 8));
        const int w = quint8(file[int(record)]);
        StringEntry &entry = index.entries[code];
        entry.measured += w + 2;
        entry.width = w;
        entry.record = record;
    }
    return index;
}

template <typename Visit>
void customGlyphs(const StringFontIndex &index, const FontBinInfo &info, const QString &text, Visit &visit)
{
    if (!index.valid)
        return;
    for (QChar ch : text) {
        Glyph g;  // a character the font does not hold measures and draws nothing
        const auto found = index.entries.constFind(ch.unicode());
        if (found != index.entries.constEnd()) {
            g.measured = found->measured;
            g.need = found->width + 2;
            g.drawn = info.width;
            g.advance = found->width + 2;
            g.bitmap = found->record + 1;
        }
        if (!visit(g))
            return;
    }
}

template <typename Visit>
void systemFontGlyphs(const FontBinInfo &info, const QString &text, Visit &visit)
{
    for (QChar ch : text) {
        Glyph g;
        g.measured = info.width;
        g.unit = ch.unicode();
        if (!visit(g))
            return;
    }
}

// What the walks read beside the font and the text, made once per text: the text's bytes
// for the code-page encodings (codePageBytesOf), the entry index of a string font.
struct PreparedText {
    QByteArray codePageBytes;
    StringFontIndex stringFont;
};

// The walk of the font's encoding. Unknown encodings visit nothing.
template <typename Visit>
void walkGlyphs(const QByteArray &file, const FontBinInfo &info, const QString &text, const PreparedText &prepared,
                Visit visit)
{
    switch (info.encoding) {
    case fb::GB2312:
    case fb::GBK:
    case fb::BIG5:
    case fb::Ascii:
        codePageGlyphs(info, prepared.codePageBytes, visit);
        break;
    case fb::Unicode:
    case fb::UnicodeWidth:
        unicodeGlyphs(file, info, text, visit);
        break;
    case fb::String:
        customGlyphs(prepared.stringFont, info, text, visit);
        break;
    case fb::FontChip:
    case fb::TrueType:
        systemFontGlyphs(info, text, visit);
        break;
    default:
        break;
    }
}

bool isCodePage(int encoding)
{
    return encoding == fb::GB2312 || encoding == fb::GBK || encoding == fb::BIG5 || encoding == fb::Ascii;
}

bool isKnownEncoding(int encoding)
{
    return isCodePage(encoding) || encoding == fb::Unicode || encoding == fb::UnicodeWidth || encoding == fb::String
           || encoding == fb::FontChip || encoding == fb::TrueType;
}

// Lays the glyphs out in lines of at most maxWidth and draws the lines that reach into
// maxHeight rows; total is what every glyph measures, *textHeight receives the height of
// all the lines that makes.
QImage layOut(const QByteArray &file, const FontBinInfo &info, const QString &text, const PreparedText &prepared,
              qint64 total, int maxWidth, int maxHeight, int alignment, int *textHeight)
{
    const bool systemFont = info.encoding == fb::FontChip || info.encoding == fb::TrueType;
    const QFont font = systemFont ? pelmora::descriptorFont(file) : QFont();
    const int h = info.height;
    const qint64 lines = total <= maxWidth ? 1 : (total + maxWidth - 1) / maxWidth;
    *textHeight = int(qMin<qint64>(lines * h, std::numeric_limits<int>::max()));
    // The lines below the rows shown are measured, never drawn.
    const qint64 reaching = h > 0 ? (qMax(qint64(maxHeight), qint64(1)) + h - 1) / h : 1;
    const int drawnLines = int(qMin(lines, reaching));
    const int w = total <= maxWidth ? int(total) : maxWidth;
    QImage page = pelmora::transparentImage(w, drawnLines * h);
    QImage line = pelmora::transparentImage(w, h);
    if (page.isNull() || line.isNull())
        return QImage();
    QPainter pagePainter(&page);
    pagePainter.setCompositionMode(QPainter::CompositionMode_Source);
    QPainter linePainter(&line);
    linePainter.setCompositionMode(QPainter::CompositionMode_Source);

    int x = 0;
    int lineIndex = 0;
    walkGlyphs(file, info, text, prepared, [&](Glyph &g) {
        QImage image;
        if (systemFont) {
            image = pelmora::renderTextWithFont(info, font, QString(QChar(g.unit)));
            g.drawn = g.advance = g.need = image.width();
        } else if (g.bitmap >= 0 && g.bitmap + info.glyphBytes <= quint32(file.size())) {
            image = pelmora::rasterizeGlyph(file.mid(int(g.bitmap), int(info.glyphBytes)), info);
        }
        if (g.advance == 0 && g.drawn == 0)
            return true;  // a code without a glyph
        if (g.need != neverWraps && qint64(x) + g.need > maxWidth) {
            pagePainter.drawImage(0, lineIndex * h, line);
            if (++lineIndex >= drawnLines)
                return false;  // the rest of the text lies below the rows shown
            linePainter.fillRect(line.rect(), Qt::transparent);
            x = 0;
        }
        if (!image.isNull() && g.drawn > 0)
            linePainter.drawImage(QPoint(x, 0), image, QRect(0, 0, g.drawn, h));
        x += g.advance;
        return true;
    });
    if (lineIndex < drawnLines) {
        int offset = 0;
        if (alignment == 1 && x < w)
            offset = (w - x) >> 1;
        else if (alignment != 0 && alignment != 1 && x < w)
            offset = w - x;
        linePainter.end();
        pagePainter.drawImage(offset, lineIndex * h, line);
    }
    return page;
}

// renderFontText's work; *textHeight is left alone where no layout is made.
QImage renderGlyphs(int maxWidth, int maxHeight, int alignment, const QString &text, const QString &fontPath,
                    quint32 colour, int *textHeight)
{
    QByteArray file;
    if (pelmora::readFileInto(&file, fontPath) <= fb::kHeaderSize)
        return QImage();
    FontBinInfo info;
    if (!pelmora::parseFontBinHeader(info, file))
        return QImage();
    info.colour = colour;
    if (!isKnownEncoding(info.encoding))
        return pelmora::transparentImage(16, 16);
    PreparedText prepared;
    if (isCodePage(info.encoding))
        prepared.codePageBytes = codePageBytesOf(info, text);
    else if (info.encoding == fb::String)
        prepared.stringFont = stringFontIndexOf(file);
    // The measuring pass: every character, nothing kept.
    qint64 total = 0;
    qint64 count = 0;
    walkGlyphs(file, info, text, prepared, [&](const Glyph &g) {
        total += g.measured;
        ++count;
        return true;
    });
    if (isCodePage(info.encoding) && count == 0)
        return pelmora::transparentImage(16, 16);
    // A widget without width fits no glyph: nothing to lay out.
    if (maxWidth <= 0 || total <= 0)
        return QImage();
    return layOut(file, info, text, prepared, total, maxWidth, maxHeight, alignment, textHeight);
}

}  // namespace

QImage renderFontText(int maxWidth, int maxHeight, int alignment, const QString &text, const QString &fontPath,
                      quint32 colour, int *textHeight)
{
    int height = -1;  // set by the layout: the height of every line the text measures
    const QImage image = renderGlyphs(maxWidth, maxHeight, alignment, text, fontPath, colour, &height);
    if (textHeight)
        *textHeight = height >= 0 ? height : image.height();
    return image;
}

QString fontBinPathById(int fontId)
{
    const QString folder = projectDir + QStringLiteral("FontBin/");
    for (const QString &entry : listFontBins(folder)) {
        if (fontIdOf(entry) == fontId)
            return folder + entry;
    }
    return QString();
}

}  // namespace kestrune
