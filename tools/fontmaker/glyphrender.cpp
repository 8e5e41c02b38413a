/*
 * Draws one character white on black into a scratch image taller than the cell, then copies it
 * into the cell shifted by x0 and y0 or moved to the left edge. It measures the inked column span
 * and packs the cell into 1, 2, 4 or 8 bits per pixel, or two bytes per pixel. Every packer takes
 * grey values through inkLevel and treats pixels outside the image as black. The remaining
 * functions convert typed hexadecimal codes to codes and characters and fill preview cells.
 */
#include "tools/fontmaker/glyphrender.h"

#include "shared/textcodec.h"

#include <QPainter>
#include <QTextCodec>

namespace glyvar {

namespace {
constexpr QRgb kBlack = 0xFF000000;

// The pixel of glyph at (x, y), black outside it.
inline QRgb pixelAt(const QImage &glyph, int x, int y)
{
    if (x >= glyph.width() || y >= glyph.height())
        return kBlack;
    return reinterpret_cast<const QRgb *>(glyph.constScanLine(y))[x];
}

inline bool inked(QRgb pixel)
{
    // Alpha is ignored, so the 0 and the opaque black that drawCharacterGlyph leaves both count as
    // no ink.
    return (pixel & 0x00FFFFFF) != 0;
}

// Packs pixels of `bits` bits each, first pixel in the high bits of a byte.
template <typename ValueOf>
void packBits(const QImage &glyph, const GlyphSettings &s, int bits, uchar *out, ValueOf valueOf)
{
    const int perByte = 8 / bits;
    // Rows are rounded up to whole bytes: width 10 at 2 bits is 20 bits, so 3 bytes.
    const int rowBytes = (s.width * bits + 7) / 8;
    const int imageWidth = glyph.width();
    const int imageHeight = glyph.height();
    const uchar blackValue = uchar(valueOf(kBlack));
    for (int y = 0; y < s.height; ++y) {
        uchar *row = out + qint64(y) * rowBytes;
        // The row is zeroed first because pixels are OR-ed into it.
        std::fill(row, row + rowBytes, uchar(0));
        const QRgb *pixels = y < imageHeight ? reinterpret_cast<const QRgb *>(glyph.constScanLine(y)) : nullptr;
        for (int x = 0; x < s.width; ++x) {
            const uchar value = (pixels && x < imageWidth) ? uchar(valueOf(pixels[x])) : blackValue;
            // With 2 bits, pixel x = 1 is shifted by 8 - 2 * 2 = 4 into bits 5..4.
            row[x / perByte] |= uchar(value << (8 - bits * (x % perByte + 1)));
        }
    }
}
}  // namespace

int inkLevel(QRgb pixel)
{
    return qGray(pixel);
}

void drawCharacterGlyph(QImage &glyph, QFont &font, const QString &text, const GlyphSettings &settings,
                        bool leftAligned, QImage *scratch)
{
    const int w = glyph.width();
    const int h = glyph.height();
    QImage local;
    QImage &s = scratch ? *scratch : local;
    // A 32-pixel cell gives a scratch 32 + 8 + 4 = 44 pixels tall.
    const QSize scratchSize(w, h + h / 4 + 4);
    if (s.size() != scratchSize || s.format() != QImage::Format_RGB32)
        s = QImage(scratchSize, QImage::Format_RGB32);
    // A null glyph still leaves the scratch sized, but nothing is drawn.
    if (glyph.isNull())
        return;
    s.fill(kBlack);
    // Sets the real weight on every call, which also undoes the weight change made by the
    // GlyphWriter constructor.
    font.setWeight(settings.bold ? 75 : 50);
    font.setItalic(settings.italic);
    {
        QPainter painter(&s);
        QPen pen = painter.pen();
        pen.setColor(QColor(255, 255, 255));
        painter.setPen(pen);
        painter.setFont(font);
        painter.drawText(s.rect(), Qt::AlignCenter, text);
    }
    glyph.fill(kBlack);
    const int cellWidth = qMin(settings.width, w);
    const int cellHeight = qMin(settings.height, h);
    int left = 0;
    int shiftX = settings.x0;
    if (leftAligned) {
        left = -1;
        // Only the first settings.width columns are searched. With no ink there, the cell stays
        // all black.
        for (int x = 0; x < qMin(settings.width, s.width()) && left < 0; ++x) {
            for (int y = 0; y < s.height(); ++y) {
                if (inked(reinterpret_cast<const QRgb *>(s.constScanLine(y))[x])) {
                    left = x;
                    break;
                }
            }
        }
        if (left < 0)
            return;
        shiftX = -left;
    }
    // Cell pixels that map outside the scratch image become 0 (transparent black).
    const int lastColumn = leftAligned ? qMin(cellWidth, settings.width - left) : cellWidth;
    for (int y = 0; y < cellHeight; ++y) {
        // With y0 = 2, cell rows 0 and 1 read scratch rows -2 and -1 and become 0.
        const int sy = y - settings.y0;
        const bool rowInside = sy >= 0 && sy < s.height();
        const QRgb *from = rowInside ? reinterpret_cast<const QRgb *>(s.constScanLine(sy)) : nullptr;
        QRgb *to = reinterpret_cast<QRgb *>(glyph.scanLine(y));
        for (int x = 0; x < lastColumn; ++x) {
            const int sx = x - shiftX;
            to[x] = (rowInside && sx >= 0 && sx < s.width()) ? from[sx] : 0;
        }
    }
}

int measureInkedWidth(const QImage &glyph)
{
    int first = -1;
    int last = -1;
    const int width = glyph.width();
    const int height = glyph.height();
    for (int y = 0; y < height; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(glyph.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (inked(row[x])) {
                if (first < 0 || x < first)
                    first = x;
                if (x > last)
                    last = x;
            }
        }
    }
    // Ink in columns 3 to 9, in any rows, gives 7.
    return first < 0 ? 1 : last - first + 1;
}

void packGlyph1bpp(const QImage &glyph, const GlyphSettings &s, uchar *out)
{
    // Only grey strictly above the threshold sets a bit.
    packBits(glyph, s, 1, out, [&s](QRgb p) { return inkLevel(p) > s.threshold ? 1 : 0; });
}

void packGlyph2bpp(const QImage &glyph, const GlyphSettings &s, uchar *out)
{
    // 0..255 divided by 64 gives the four levels 0..3.
    packBits(glyph, s, 2, out, [](QRgb p) { return inkLevel(p) / 64; });
}

void packGlyph4bpp(const QImage &glyph, const GlyphSettings &s, uchar *out)
{
    packBits(glyph, s, 4, out, [](QRgb p) { return inkLevel(p) / 16; });
}

void packGlyph8bpp(const QImage &glyph, const GlyphSettings &s, uchar *out)
{
    packBits(glyph, s, 8, out, [](QRgb p) { return inkLevel(p); });
}

void packGlyphArgb4444(const QImage &glyph, const GlyphSettings &s, uchar *out)
{
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const int v = inkLevel(pixelAt(glyph, x, y)) / 16;
            // The nibble is repeated in both halves of both bytes, so 12 gives 0xCC 0xCC.
            const uchar byte = uchar(v * 16 + v);
            *out++ = byte;
            *out++ = byte;
        }
    }
}

void packGlyph(const QImage &glyph, const GlyphSettings &settings, uchar *out)
{
    switch (settings.pixelFormat) {
    case 1: packGlyph2bpp(glyph, settings, out); break;
    case 2: packGlyph4bpp(glyph, settings, out); break;
    case 3: packGlyph8bpp(glyph, settings, out); break;
    case 4: packGlyphArgb4444(glyph, settings, out); break;
    default: packGlyph1bpp(glyph, settings, out); break;
    }
}

QString hexCodeText(uint value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

int hexPairToByte(QChar high, QChar low)
{
    // Unlike the frame readers, a character that is no hex digit counts 0 on either side.
    return qMax(0, pelmora::hexDigitValue(high)) * 16 + qMax(0, pelmora::hexDigitValue(low));
}

int codeOfField(const QString &text)
{
    if (text.size() < 4)
        return 0;
    // Characters after the fourth are ignored: "B0A1" gives 0xB0 * 256 + 0xA1 = 45217.
    return hexPairToByte(text[0], text[1]) * 256 + hexPairToByte(text[2], text[3]);
}

QString characterOfCode(const QString &codeText, int encodingIndex)
{
    if (codeText.size() < 4)
        return QString();
    const int hi = hexPairToByte(codeText[0], codeText[1]);
    const int lo = hexPairToByte(codeText[2], codeText[3]);
    // UniCode takes the four digits as one UTF-16 code unit.
    if (encodingIndex == 3) {
        const int unit = hi * 256 + lo;
        return unit == 0 ? QString() : QString(QChar(ushort(unit)));
    }
    const char *codecName = encodingIndex == 2 ? "GBK" : encodingIndex == 1 ? "Big5" : "GB2312";
    QByteArray bytes;
    // A zero lead byte gives no character; a zero trail byte decodes the lead byte alone.
    if (hi != 0) {
        bytes.append(char(hi));
        if (lo != 0)
            bytes.append(char(lo));
    }
    if (bytes.isEmpty())
        return QString();
    QTextCodec *codec = QTextCodec::codecForName(codecName);
    // Without the codec the bytes are read as Latin-1.
    return codec ? codec->toUnicode(bytes) : QString::fromLatin1(bytes);
}

void fillPreviewCell(QImage &preview, int x, int y, const QColor &colour)
{
    // The pixels a 2 x 2 rectangle with a one-pixel pen covers: (x' + 1, y' + 1) to (x' + 3, y' + 3).
    const int cx = x / 4 * 4;
    const int cy = y / 4 * 4;
    const QRgb rgb = colour.rgba();
    for (int py = cy + 1; py <= cy + 3; ++py) {
        for (int px = cx + 1; px <= cx + 3; ++px) {
            if (preview.valid(px, py))
                preview.setPixel(px, py, rgb);
        }
    }
}

}  // namespace glyvar
