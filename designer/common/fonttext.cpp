#include "designer/common/fonttext.h"

#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"

#include "shared/fileio.h"
#include "shared/fontfile.h"
#include "shared/fontrender.h"
#include "shared/fonttextbytes.h"

#include <QPainter>
#include <QVector>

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

QVector<Glyph> codePageGlyphs(const FontBinInfo &info, const QString &text)
{
    // A BIG5 text ends at its first NUL; the other code pages pass over NUL bytes below.
    const bool big5 = info.encoding == fb::BIG5;
    const QByteArray bytes = pelmora::codePageTextBytes(big5 ? pelmora::textBeforeNul(text) : text, big5);
    int threshold = std::numeric_limits<int>::max();  // ASCII fonts: no two-byte glyphs
    if (info.encoding == fb::GB2312)
        threshold = 0xA100;
    else if (info.encoding == fb::GBK)
        threshold = 0x8100;
    else if (info.encoding == fb::BIG5)
        threshold = 0xA140;
    const fb::Header header = pelmora::rangeHeader(info);
    QVector<Glyph> glyphs;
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
        glyphs.append(g);  // a code without a glyph stays, empty, so that the text had codes
    }
    return glyphs;
}

QVector<Glyph> unicodeGlyphs(const QByteArray &file, const FontBinInfo &info, const QString &text)
{
    QVector<Glyph> glyphs;
    const fb::Header header = pelmora::rangeHeader(info);
    for (QChar ch : text) {
        const int u = ch.unicode();
        Glyph g;
        if (asciiGlyph(info, u, &g)) {
            glyphs.append(g);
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
        glyphs.append(g);
    }
    return glyphs;
}

QVector<Glyph> customGlyphs(const QByteArray &file, const FontBinInfo &info, const QString &text)
{
    QVector<Glyph> glyphs;
    fb::StringHeader header;
    if (!fb::parseStringHeader(file, &header))
        return glyphs;
    for (QChar ch : text) {
        Glyph g;
        for (int i = 0; i < header.count; ++i) {
            const qint64 at = fb::kStringHeaderSize + 2 * qint64(i);
            if (at + 2 > file.size())
                break;
            if ((quint8(file[int(at)]) | (quint8(file[int(at + 1)]) << 8)) != ch.unicode())
                continue;
            const qint64 record = fb::stringEntryOffset(header, i);
            if (record < 0 || record >= file.size())
                continue;
            const int w = quint8(file[int(record)]);
            g.measured += w + 2;  // every equal entry counts; the last one draws
            g.need = w + 2;
            g.drawn = info.width;
            g.advance = w + 2;
            g.bitmap = record + 1;
        }
        glyphs.append(g);
    }
    return glyphs;
}

QVector<Glyph> systemFontGlyphs(const FontBinInfo &info, const QString &text)
{
    QVector<Glyph> glyphs;
    for (QChar ch : text) {
        Glyph g;
        g.measured = info.width;
        g.unit = ch.unicode();
        glyphs.append(g);
    }
    return glyphs;
}

// Lays the glyphs out in lines of at most maxWidth and draws them.
QImage layOut(const QByteArray &file, const FontBinInfo &info, QVector<Glyph> glyphs, int maxWidth, int alignment)
{
    const bool systemFont = info.encoding == fb::FontChip || info.encoding == fb::TrueType;
    const QFont font = systemFont ? pelmora::descriptorFont(file) : QFont();
    qint64 total = 0;
    for (const Glyph &g : glyphs)
        total += g.measured;
    if (total <= 0)
        return QImage();
    const int h = info.height;
    const int lines = total <= maxWidth ? 1 : int((total + maxWidth - 1) / maxWidth);
    const int w = total <= maxWidth ? int(total) : maxWidth;
    QImage page = pelmora::transparentImage(w, lines * h);
    QImage line = pelmora::transparentImage(w, h);
    if (page.isNull() || line.isNull())
        return QImage();
    QPainter pagePainter(&page);
    pagePainter.setCompositionMode(QPainter::CompositionMode_Source);
    QPainter linePainter(&line);
    linePainter.setCompositionMode(QPainter::CompositionMode_Source);

    int x = 0;
    int lineIndex = 0;
    for (Glyph &g : glyphs) {
        QImage image;
        if (systemFont) {
            image = pelmora::renderTextWithFont(info, font, QString(QChar(g.unit)));
            g.drawn = g.advance = g.need = image.width();
        } else if (g.bitmap >= 0 && g.bitmap + info.glyphBytes <= quint32(file.size())) {
            image = pelmora::rasterizeGlyph(file.mid(int(g.bitmap), int(info.glyphBytes)), info);
        }
        if (g.advance == 0 && g.drawn == 0)
            continue;  // a code without a glyph
        if (g.need != neverWraps && qint64(x) + g.need > maxWidth) {
            pagePainter.drawImage(0, lineIndex * h, line);
            ++lineIndex;
            linePainter.fillRect(line.rect(), Qt::transparent);
            x = 0;
        }
        if (!image.isNull() && g.drawn > 0)
            linePainter.drawImage(QPoint(x, 0), image, QRect(0, 0, g.drawn, h));
        x += g.advance;
    }
    if (lineIndex < lines) {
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

}  // namespace

QImage renderFontText(int maxWidth, int alignment, const QString &text, const QString &fontPath, quint32 colour)
{
    QByteArray file;
    if (pelmora::readFileInto(&file, fontPath) <= fb::kHeaderSize)
        return QImage();
    FontBinInfo info;
    if (!pelmora::parseFontBinHeader(info, file))
        return QImage();
    info.colour = colour;
    QVector<Glyph> glyphs;
    switch (info.encoding) {
    case fb::GB2312:
    case fb::GBK:
    case fb::BIG5:
    case fb::Ascii:
        glyphs = codePageGlyphs(info, text);
        if (glyphs.isEmpty())
            return pelmora::transparentImage(16, 16);
        break;
    case fb::Unicode:
    case fb::UnicodeWidth:
        glyphs = unicodeGlyphs(file, info, text);
        break;
    case fb::String:
        glyphs = customGlyphs(file, info, text);
        break;
    case fb::FontChip:
    case fb::TrueType:
        glyphs = systemFontGlyphs(info, text);
        break;
    default:
        return pelmora::transparentImage(16, 16);
    }
    // A widget without width fits no glyph: nothing to lay out.
    if (maxWidth <= 0)
        return QImage();
    return layOut(file, info, glyphs, maxWidth, alignment);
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
