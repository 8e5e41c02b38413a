/*
 * Reads a BMP file by hand for the preview when Qt's readers refuse it. loadBmpPreview checks that
 * the path ends in ".bmp", reads the whole file and parses the little-endian header fields. For a
 * positive size it refuses pictures above kMaxPixels or with fewer pixel bytes than the rows
 * announce. Only then does it resize canvas to the picture, and for 16-, 24- and 32-bit pixels it
 * copies the bottom-up rows into it; other depths leave the resized canvas undrawn. u32At and
 * u16At assemble little-endian values from bytes whose bounds the caller has already checked.
 */
#include "tools/picnumber/bmppreview.h"

#include "shared/fileio.h"

#include <QFile>
#include <QFileInfo>

namespace cadrith {

namespace {
// A 14-byte file header plus a 40-byte info header; every header field read below lies within
// these bytes.
constexpr int kBmpHeaderSize = 54;
// 1 << 26 is 67,108,864 pixels, so 8192×8192 is still accepted.
constexpr qint64 kMaxPixels = qint64(1) << 26;  // a canvas larger than this is refused

quint32 u32At(const QByteArray &data, int offset)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData() + offset);
    // Byte 0 is the lowest, as BMP stores all its fields little-endian.
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

quint16 u16At(const uchar *p)
{
    return quint16(p[0] | (p[1] << 8));
}
}  // namespace

int loadBmpPreview(const QString &path, QImage &canvas, QStringList &log)
{
    // Case-sensitive search for the last ".bmp": "a.bmp" has it at 1 and 1 + 4 equals the length
    // 5, so it passes; "pic.bmp.png" fails the end check and ".bmp" alone, found at 0, fails the
    // first.
    const int suffixPos = path.lastIndexOf(QStringLiteral(".bmp"));
    log << QStringLiteral("strLen:") + QString::number(path.size());
    log << QStringLiteral("strPos:") + QString::number(suffixPos);
    if (suffixPos <= 0)
        return BmpPreviewNoBmpSuffix;
    if (suffixPos + 4 != path.size())
        return BmpPreviewBmpNotAtEnd;

    // The file is opened through openRegularFile only as a check, then read whole with a 1 GiB cap
    // (1 << 30 bytes).
    QFile probe(path);
    if (!pelmora::openRegularFile(probe))
        return BmpPreviewCannotOpen;
    probe.close();
    QByteArray data;
    if (!pelmora::readWholeFile(path, &data, qint64(1) << 30))
        return BmpPreviewCannotOpen;
    if (data.size() < kBmpHeaderSize)
        return BmpPreviewBadHeader;

    const quint32 pixelOffset = u32At(data, 10);
    const qint32 width = qint32(u32At(data, 18));
    const qint32 height = qint32(u32At(data, 22));
    const int bitsPerPixel = u16At(reinterpret_cast<const uchar *>(data.constData()) + 28);
    const int bytesPerPixel = bitsPerPixel / 8;
    // Only the low byte of the four-byte compression field is read.
    const int compression = uchar(data[30]);
    if (width > 0 && height > 0) {
        if (qint64(width) * height > kMaxPixels)
            return BmpPreviewBadHeader;
        // The canvas is only resized for pixels the file holds: every row the header
        // announces must be in the data, all but the padding of the last one (at least a
        // bit a pixel, whatever the header says).
        const qint64 bits = qMax(bitsPerPixel, 1);
        // Rows are padded to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes; with
        // height 2 the last row needs only 9, so 21 bytes must follow pixelOffset.
        const qint64 rowBytes = (qint64(width) * bits + 31) / 32 * 4;
        const qint64 needed = qint64(height - 1) * rowBytes + (qint64(width) * bits + 7) / 8;
        // A pixelOffset at or past the end of the data leaves 0 bytes held.
        const qint64 held = pixelOffset < quint32(data.size()) ? data.size() - qint64(pixelOffset) : 0;
        if (needed > held)
            return BmpPreviewBadHeader;
    }

    // An empty canvas stays empty: QImage does not scale a null image.
    canvas = canvas.scaled(qMax(width, 0), qMax(height, 0), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // 8-bit pictures report OneBytePixels after the canvas has been resized.
    if (bytesPerPixel == 1)
        return BmpPreviewOneBytePixels;
    // Depths below 16 bits give 0 bytes per pixel and end here as Ok, with the canvas resized but
    // not drawn.
    if (bytesPerPixel < 2 || bytesPerPixel > 4 || canvas.isNull() || width <= 0 || height <= 0)
        return BmpPreviewOk;

    const qint64 dataSize = pixelOffset < quint32(data.size()) ? data.size() - qint64(pixelOffset) : 0;
    const auto *pixels = reinterpret_cast<const uchar *>(data.constData()) + (dataSize > 0 ? pixelOffset : 0);
    // The stride uses whole bytes: width 3 at 2 bytes per pixel gives (6 + 3) / 4 * 4 = 8.
    const qint64 rowBytes = (qint64(width) * bytesPerPixel + 3) / 4 * 4;
    const int drawWidth = qMin(width, canvas.width());
    const int drawHeight = qMin(height, canvas.height());
    // BMP rows run bottom-up, so file row 0 lands on canvas line height − 1.
    for (qint64 row = 0; row < height; ++row) {
        const qint64 rowStart = row * rowBytes;
        for (qint64 col = 0; col < width; ++col) {
            const qint64 at = rowStart + col * bytesPerPixel;
            if (at + bytesPerPixel > dataSize)
                return BmpPreviewOk;
            const uchar *p = pixels + at;
            QRgb rgb;
            if (bytesPerPixel == 2) {
                const quint16 v = u16At(p);
                // With compression 0 a 16-bit pixel is read as 5-5-5, otherwise as 5-6-5; each
                // channel is shifted up to 8 bits, so 0x7FFF in 5-5-5 gives (248, 248, 248).
                if (compression == 0)
                    rgb = qRgb(((v >> 10) & 0x1F) << 3, ((v >> 5) & 0x1F) << 3, (v & 0x1F) << 3);
                else
                    rgb = qRgb(((v >> 11) & 0x1F) << 3, ((v >> 5) & 0x3F) << 2, (v & 0x1F) << 3);
            } else {
                // 24- and 32-bit pixels are stored blue, green, red; a fourth byte is ignored.
                rgb = qRgb(p[2], p[1], p[0]);
            }
            const qint64 y = height - 1 - row;
            if (col < drawWidth && y < drawHeight)
                canvas.setPixel(int(col), int(y), rgb);
        }
    }
    return BmpPreviewOk;
}

}  // namespace cadrith
