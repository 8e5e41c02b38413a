/*
 * Turns the head of a range font into a FontBinInfo, turns 1-, 2- or 4-bit glyph bitmaps into
 * images in the text colour, and draws a text with a system font. inkedColumns serves both
 * inkedWidth and renderTextWithFont. renderTextWithFont draws twice: first in a fixed colour to
 * find the inked columns, then in info.colour for the pixels it keeps. The caller sets info.colour
 * after parseFontBinHeader and before either drawing call.
 */
#include "shared/fontfile.h"

#include <QPainter>

#include <cstring>

namespace pelmora {

namespace fb = pelmora::fontbin;

bool parseFontBinHeader(FontBinInfo &info, const QByteArray &header)
{
    fb::Header h;
    if (!fb::parseHeader(header, &h))
        return false;
    info.tag[0] = h.tag[0];
    info.tag[1] = h.tag[1];
    // The header's numbers are narrowed to FontBinInfo's field widths; a wider value keeps its low
    // bits.
    info.width = quint8(h.width);
    info.height = quint8(h.height);
    info.startCode = quint16(h.startCode);
    info.endCode = quint16(h.endCode);
    info.pixelFormat = quint8(h.pixelFormat);
    info.encoding = quint8(h.encoding);
    std::memcpy(info.asciiWidths, h.asciiWidths, sizeof info.asciiWidths);
    // At most 255 x 255 x 2 bytes: no overflow in 32 bits.
    info.glyphBytes = quint32(fb::glyphBytes(h.width, h.height, h.pixelFormat));
    // Records of "un" and "SS" fonts begin with a width byte before the bitmap, so a 32-byte glyph
    // gives a stride of 33 there and 32 elsewhere.
    const bool widthBytes = h.encoding == fb::UnicodeWidth || h.encoding == fb::String;
    info.glyphStride = info.glyphBytes + (widthBytes ? 1 : 0);
    return true;
}

namespace {
// First and last column holding a pixel whose red, green or blue is not zero; both 0
// when no column does.
QPair<int, int> inkedColumns(const QImage &image)
{
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    auto inked = [&src](int x) {
        for (int y = 0; y < src.height(); ++y) {
            // Alpha is masked off, so a pixel counts as ink only by its colour channels; black ink
            // is never found.
            if ((src.pixel(x, y) & 0x00FFFFFFu) != 0)
                return true;
        }
        return false;
    };
    int first = 0;
    while (first < src.width() && !inked(first))
        ++first;
    // With no inked column, first goes back to 0 and the loop below also ends at 0, giving {0, 0}.
    if (first == src.width())
        first = 0;
    int last = src.width() - 1;
    // Column 0 is never tested here; it is the last column when nothing to its right is inked.
    while (last > 0 && !inked(last))
        --last;
    return {first, last};
}
}  // namespace

int inkedWidth(const QImage &image)
{
    if (image.width() < 1)
        return 1;
    const QPair<int, int> columns = inkedColumns(image);
    // Inked columns 3 to 7 give 5; a single inked column, or none, gives 1.
    return columns.second > columns.first ? columns.second - columns.first + 1 : 1;
}

QImage rasterizeGlyph(const QByteArray &glyph, const FontBinInfo &info)
{
    int bits = 0;
    switch (info.pixelFormat) {
    case fb::Bits1: bits = 1; break;
    case fb::Bits2: bits = 2; break;
    case fb::Bits4: bits = 4; break;
    // Formats 3 and 4 and any higher value give a null image.
    default: return QImage();
    }
    const int w = info.width;
    const int h = info.height;
    // Rows are padded to whole bytes: width 10 at 2 bits is 20 bits, so 3 bytes.
    const int rowBytes = (w * bits + 7) / 8;
    if (rowBytes == 0 || h == 0 || glyph.size() < qint64(rowBytes) * h)
        return QImage();
    const int maximum = (1 << bits) - 1;
    // The image holds every pixel of the padded row (3 bytes at 2 bits make 12 columns); callers
    // cut it to the font width.
    QImage image(rowBytes * 8 / bits, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRgb colour = info.colour & 0xFFFFFFu;
    const auto *bytes = reinterpret_cast<const quint8 *>(glyph.constData());
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        int x = 0;
        for (int b = 0; b < rowBytes; ++b) {
            const quint8 byte = bytes[y * rowBytes + b];
            // Pixels are packed from the most significant bits of each byte.
            for (int shift = 8 - bits; shift >= 0; shift -= bits, ++x) {
                const int value = (byte >> shift) & maximum;
                if (value == 0)
                    continue;
                // The level is scaled to 0..255: at 2 bits, 1 gives 85 and 3 gives 255.
                const int alpha = value * 255 / maximum;
                // Premultiplied because the image format is premultiplied.
                line[x] = qPremultiply((QRgb(alpha) << 24) | colour);
            }
        }
    }
    return image;
}

QImage renderTextWithFont(const FontBinInfo &info, const QFont &font, const QString &text)
{
    const int h = info.height;
    // Spare rows below the font height (24 rows for height 16) give the painter room; only the top
    // h rows are copied into the result.
    QImage scratch(qMax(1, int(info.width)), h + h / 4 + 4, QImage::Format_ARGB32_Premultiplied);
    auto draw = [&](const QColor &colour) {
        scratch.fill(Qt::transparent);
        QPainter painter(&scratch);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setFont(font);
        painter.setPen(colour);
        painter.drawText(scratch.rect(), Qt::AlignLeft | Qt::AlignTop, text);
    };
    // Magenta has red and blue set, so inkedColumns finds the ink whatever info.colour is, even
    // black.
    draw(QColor(255, 0, 255));
    const int ink = inkedWidth(scratch);
    // The inked columns are taken from the first inked one, so a character with a left
    // bearing is not cut on its right.
    const int firstInked = inkedColumns(scratch).first;
    // Redrawn in the text colour at full alpha; Source composition replaces the magenta pixels.
    draw(QColor(QRgb(0xFF000000u | (info.colour & 0xFFFFFFu))));
    // Two more columns than the ink, left transparent as a gap after the text.
    QImage result(ink + 2, qMax(1, h), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), scratch, QRect(firstInked, 0, ink, h));
    return result;
}

}  // namespace pelmora
