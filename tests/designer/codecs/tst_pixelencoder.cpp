// Pixel encoders, the transparency test and the designer's own ".bmp" reader.
#include "designer/common/picturecodec.h"
#include "shared/pictureformat.h"
#include "tests/support/fstree.h"

#include <QtTest>

using namespace kestrune;
using namespace pelmora::picture;
using pelmora::test::hexBytes;
using pelmora::test::writeFixture;

namespace {
enum Form { Form565, Form8565, Form8888, Form888 };

// Sizes the shared codec buffer for one encoding, runs the encoder chosen by form, and returns
// exactly the bytes it should have filled. The buffer is the padded width times the height times
// the bytes per pixel, plus kZipReserve bytes. Every byte starts as 0x55, so a write past the
// length shows up as the string "overrun". Any form value other than the first three takes the
// RGB888 branch.
QByteArray runEncoder(int form, const QImage &image, int code = 0)
{
    // Bytes per pixel, indexed by the Form values in their declared order: 565 uses 2, 8565 uses
    // 3, 8888 uses 4 and 888 uses 3.
    static const int unit[] = {2, 3, 4, 3};
    // The rowPadding cases below expect padded rows to grow to a multiple of four pixels: width 5
    // becomes 8, width 6 becomes 8, width 7 becomes 8 and width 1 becomes 4. With padding off, the
    // width stays as it is.
    const int w = paddedWidth(image.width(), codecState.settings.rowPadding == 1);
    const int length = w * image.height() * unit[form];
    // The expected length and the buffer both sit in the shared codecState, which is also where
    // this helper reads the result back after the encoder returns.
    codecState.codecLength = length;
    // The kZipReserve bytes after the sized length make sure the byte at index length exists, so
    // the sentinel check below never reads out of range. Only that first byte past the length is
    // checked.
    codecState.codecBuffer = QByteArray(length + kZipReserve, '\x55');
    auto *out = reinterpret_cast<uchar *>(codecState.codecBuffer.data());
    switch (form) {
    case Form565: encodePicture(image, out, code); break;
    case Form8565: encodeArgb8565(image, out); break;
    case Form8888: encodeArgb8888(image, out); break;
    default: encodeRgb888(image, out, code); break;
    }
    // Nothing may be written behind the sized length.
    if (codecState.codecBuffer.at(length) != '\x55')
        return QByteArray("overrun");
    // Drops the reserve, so each comparison sees only the sized output.
    return codecState.codecBuffer.left(length);
}

// Builds a 1×1 image with an alpha channel, so the given alpha byte reaches the encoder unchanged.
QImage onePixel(QRgb argb)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, argb);
    return image;
}

// Stores v as two bytes, low byte first, the byte order of the ".bmp" header fields.
void putU16(QByteArray &b, int at, int v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

// Writes the low 32 bits as two 16-bit halves, low half first. A negative width such as -3 becomes
// FD FF FF FF, which is how the negative-size cases are written.
void putU32(QByteArray &b, int at, qint64 v)
{
    putU16(b, at, int(v & 0xFFFF));
    putU16(b, at + 2, int((v >> 16) & 0xFFFF));
}

// A ".bmp" file: the 54-byte header followed by pixel bytes.
QByteArray bmp(qint64 width, qint64 height, int bits, const QByteArray &pixels, int compression = 0,
               qint64 offset = 54)
{
    // Offset 2 holds 54 plus the pixel size, whatever offset is passed. Offset 10 holds the data
    // offset, 14 the info-header size of 40, 18 and 22 the width and height, 26 one plane, 28 the
    // bits per pixel and 30 the compression. All other header bytes stay zero.
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putU32(b, 2, 54 + pixels.size());
    putU32(b, 10, offset);
    putU32(b, 14, 40);
    putU32(b, 18, width);
    putU32(b, 22, height);
    putU16(b, 26, 1);
    putU16(b, 28, bits);
    putU32(b, 30, compression);
    return b + pixels;
}
}  // namespace

class TestPixelEncoder : public QObject
{
    Q_OBJECT

private slots:
    // Resets the codec state before each run, so byteSwap565 and rowPadding set by one row do not
    // carry into the next.
    void init() { resetPictureCodec(); }

    void sixteenBitPixels_data()
    {
        QTest::addColumn<uint>("argb");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("byteSwap");
        QTest::addColumn<QByteArray>("bytes");
        // Grey 0x80 gives red 0x80>>3=16, green 0x80>>2=32 and blue 16. That makes 16<<11 | 32<<5
        // | 16 = 0x8410, stored low byte first as "10 84".
        QTest::newRow("grey RGB565") << 0xFF808080u << 0 << 0 << hexBytes("10 84");
        QTest::newRow("black RGB565") << 0xFF000000u << 0 << 0 << hexBytes("00 00");
        // With code 1, opaque black becomes 0x0821 (red, green and blue all 1) rather than 0x0000.
        // Alpha 127 encodes as 0x0000 and alpha 128 keeps the colour, so the alpha cut lies
        // between 127 and 128.
        QTest::newRow("black softpng") << 0xFF000000u << 1 << 0 << hexBytes("21 08");
        QTest::newRow("alpha 127 softpng") << 0x7FFF0000u << 1 << 0 << hexBytes("00 00");
        QTest::newRow("alpha 128 softpng") << 0x80FF0000u << 1 << 0 << hexBytes("00 F8");
        // Code 2 keeps the top nibble of each channel: alpha F, red 1, green 3 and blue 5 give
        // 0xF135, stored as "35 F1". Code 5 gives the same layout, as the half-alpha row shows
        // with alpha 8.
        QTest::newRow("aRGB4444") << 0xFF123456u << 2 << 0 << hexBytes("35 F1");
        QTest::newRow("aRGB4444 half alpha") << 0x80FFFFFFu << 5 << 0 << hexBytes("FF 8F");
        // byteSwap565 puts the high byte first for code 0. The rows with codes 9, 3 and 1 show
        // that those codes keep low-byte-first order even with the swap set.
        QTest::newRow("RGB565 swapped") << 0xFFFF0000u << 0 << 1 << hexBytes("F8 00");
        QTest::newRow("ZoomIN not swapped") << 0xFFFF0000u << 9 << 1 << hexBytes("00 F8");
        // One pixel does not compress, so the plain pixel stays: low byte first.
        QTest::newRow("RGB565_zip not swapped") << 0xFFFF0000u << 3 << 1 << hexBytes("00 F8");
        // An unrecognised code such as 7 falls back to RGB565: full green is 63<<5 = 0x07E0,
        // stored as "E0 07".
        QTest::newRow("other code is RGB565") << 0xFF00FF00u << 7 << 0 << hexBytes("E0 07");
        QTest::newRow("softpng ignores swap") << 0xFFFF0000u << 1 << 1 << hexBytes("00 F8");
    }

    void sixteenBitPixels()
    {
        QFETCH(uint, argb);
        QFETCH(int, code);
        QFETCH(int, byteSwap);
        QFETCH(QByteArray, bytes);
        codecState.settings.byteSwap565 = byteSwap;
        QCOMPARE(runEncoder(Form565, onePixel(argb), code).toHex(' '), bytes.toHex(' '));
    }

    void wideForms_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<uint>("argb");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("bytes");
        // aRGB8565 writes the RGB565 word low byte first, then the alpha byte: red 0xF800 with
        // alpha 0x80 becomes "00 F8 80".
        QTest::newRow("aRGB8565") << int(Form8565) << 0x80FF0000u << 0 << hexBytes("00 F8 80");
        // 32-bit output is in blue, green, red, alpha order, and 24-bit output is in blue, green,
        // red order.
        QTest::newRow("aRGB8888") << int(Form8888) << 0x40123456u << 0 << hexBytes("56 34 12 40");
        QTest::newRow("RGB888") << int(Form888) << 0xFF123456u << 0 << hexBytes("56 34 12");
        // Modes 1 and 4 turn opaque black into 02 02 02 in RGB888 as well. Mode 3 leaves it as 00
        // 00 00.
        QTest::newRow("RGB888 black, softpng, no alpha") << int(Form888) << 0xFF000000u << 1 << hexBytes("02 02 02");
        QTest::newRow("RGB888 black, softpng_zip, no alpha") << int(Form888) << 0xFF000000u << 4 << hexBytes("02 02 02");
        QTest::newRow("RGB888 black, RGB565_zip") << int(Form888) << 0xFF000000u << 3 << hexBytes("00 00 00");
    }

    void wideForms()
    {
        QFETCH(int, form);
        QFETCH(uint, argb);
        QFETCH(int, mode);
        QFETCH(QByteArray, bytes);
        QCOMPARE(runEncoder(form, onePixel(argb), mode).toHex(' '), bytes.toHex(' '));
    }

    void rgb32PixelsReadOpaque_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("bytes");
        // The alpha byte in these outputs is FF even though the stored word has alpha 0. Red in
        // aRGB4444 is 0xFF00, written as "00 FF".
        QTest::newRow("softpng") << int(Form565) << 1 << hexBytes("00 F8");
        QTest::newRow("aRGB4444") << int(Form565) << 2 << hexBytes("00 FF");
        QTest::newRow("aRGB8565") << int(Form8565) << 0 << hexBytes("00 F8 FF");
        QTest::newRow("aRGB8888") << int(Form8888) << 0 << hexBytes("00 00 FF FF");
    }

    void rgb32PixelsReadOpaque()
    {
        // A picture without an alpha channel reads as alpha 255, whatever its unused
        // byte holds.
        QFETCH(int, form);
        QFETCH(int, code);
        QFETCH(QByteArray, bytes);
        QImage image(1, 1, QImage::Format_RGB32);
        *reinterpret_cast<QRgb *>(image.bits()) = 0x00FF0000u;
        // Shows that QImage itself reports alpha FF for a Format_RGB32 pixel, which is what the
        // encoders are expected to follow.
        QCOMPARE(image.pixel(0, 0), 0xFFFF0000u);
        QCOMPARE(runEncoder(form, image, code).toHex(' '), bytes.toHex(' '));
    }

    void rgb888TransparencyRule_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("bytes");
        // Pixels: transparent red, opaque black, opaque blue.
        QTest::newRow("rule on") << 1 << hexBytes("00 00 00 02 02 02 FF 00 00");
        QTest::newRow("rule off") << 0 << hexBytes("00 00 FF 00 00 00 FF 00 00");
    }

    void rgb888TransparencyRule()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, bytes);
        QImage image(3, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, 0x10FF0000u);
        image.setPixel(1, 0, 0xFF000000u);
        image.setPixel(2, 0, 0xFF0000FFu);
        QCOMPARE(runEncoder(Form888, image, mode).toHex(' '), bytes.toHex(' '));
    }

    void rowPadding_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("padding");
        QTest::addColumn<QByteArray>("padUnit");
        QTest::addColumn<int>("units");
        // Units is the number of padding pixels per row. For example, width 5 padded to 8 adds 3
        // units of FF FF.
        QTest::newRow("565 width 5") << int(Form565) << 5 << 1 << hexBytes("FF FF") << 3;
        QTest::newRow("565 width 8") << int(Form565) << 8 << 1 << hexBytes("FF FF") << 0;
        QTest::newRow("565 width 5 no padding") << int(Form565) << 5 << 0 << hexBytes("FF FF") << 0;
        QTest::newRow("8565 width 6") << int(Form8565) << 6 << 1 << hexBytes("FF FF 00") << 2;
        QTest::newRow("8888 width 7") << int(Form8888) << 7 << 1 << hexBytes("FF FF FF 00") << 1;
        QTest::newRow("888 width 1") << int(Form888) << 1 << 1 << hexBytes("FF FF FF") << 3;
    }

    void rowPadding()
    {
        QFETCH(int, form);
        QFETCH(int, width);
        QFETCH(int, padding);
        QFETCH(QByteArray, padUnit);
        QFETCH(int, units);
        codecState.settings.rowPadding = quint8(padding);
        // Uses two rows, so the expected bytes show that padding follows every row, not only the
        // last one.
        QImage image(width, 2, QImage::Format_ARGB32);
        image.fill(0xFF102030u);
        // A one-pixel encoding is itself padded, so it is cut down to one pixel's bytes. padUnit
        // has the same size as one pixel of that form.
        const QByteArray pixel = runEncoder(form, onePixel(0xFF102030u)).left(padUnit.size());
        QByteArray row;
        for (int x = 0; x < width; ++x)
            row += pixel;
        for (int k = 0; k < units; ++k)
            row += padUnit;
        // Each row is width encoded pixels followed by units copies of padUnit, and the whole
        // output is that row repeated twice.
        QCOMPARE(runEncoder(form, image).toHex(' '), (row + row).toHex(' '));
    }

    void hasAlpha_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("alpha");
        QImage opaque(4, 4, QImage::Format_ARGB32);
        opaque.fill(0xFF00FF00u);
        QTest::newRow("opaque ARGB") << opaque << 0;
        QImage last = opaque;
        // A single pixel with alpha 254 in the last position is enough to report alpha.
        last.setPixel(3, 3, 0xFE00FF00u);
        QTest::newRow("last pixel 254") << last << 1;
        QImage rgb(4, 4, QImage::Format_RGB32);
        rgb.fill(Qt::black);
        // Format_RGB32 has no alpha channel, so the image reports 0.
        QTest::newRow("no alpha channel") << rgb << 0;
    }

    void hasAlpha()
    {
        QFETCH(QImage, image);
        QFETCH(int, alpha);
        QCOMPARE(imageHasAlpha(image), alpha);
    }

    void bmpNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("result");
        // Only a lower-case ".bmp" at the end, with a name before it, counts as a bmp name. A
        // ".bmp" inside the name gets its own result, and a well-formed name that cannot be opened
        // gets BmpCannotOpen.
        QTest::newRow("upper-case suffix") << "pic.BMP" << int(BmpNoSuffix);
        QTest::newRow("bare suffix") << ".bmp" << int(BmpNoSuffix);
        QTest::newRow("png") << "pic.png" << int(BmpNoSuffix);
        QTest::newRow("suffix inside") << "pic.bmp.txt" << int(BmpSuffixNotAtEnd);
        QTest::newRow("missing file") << "no-such-folder/missing.bmp" << int(BmpCannotOpen);
    }

    void bmpNames()
    {
        QFETCH(QString, name);
        QFETCH(int, result);
        QImage image;
        QCOMPARE(loadBmpPicture(name, &image), result);
        // No failing name leaves an image behind.
        QVERIFY(image.isNull());
    }

    void bmpPixels_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QVector<uint>>("pixels");  // top row first
        // 3 x 2, 24 bits: rows of 12 bytes (9 of pixels), bottom row first.
        QTest::newRow("24-bit") << bmp(3, 2, 24, hexBytes("0000FF 00FF00 FF0000 AAAAAA"
                                                          "010203 040506 070809 BBBBBB"))
                                << QVector<uint>{0xFF030201, 0xFF060504, 0xFF090807,
                                                 0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
        // The fourth byte of a 32-bit pixel is ignored, so the pixel reads as opaque: 10 20 30 00
        // becomes 0xFF302010.
        QTest::newRow("32-bit") << bmp(1, 1, 32, hexBytes("10 20 30 00")) << QVector<uint>{0xFF302010};
        // 0x7C00 = red 31 in 5-5-5; 0xF800 = red 31 in 5-6-5; 0x07E0 = green 63 in 5-6-5.
        QTest::newRow("16-bit 5-5-5") << bmp(2, 1, 16, hexBytes("00 7C E0 03")) << QVector<uint>{0xFFF80000, 0xFF00F800};
        // Compression 3 selects the 5-6-5 layout, while compression 0 reads 16-bit pixels as
        // 5-5-5. Five-bit 31 widens to 31<<3 = 0xF8, and six-bit 63 widens to 63<<2 = 0xFC.
        QTest::newRow("16-bit 5-6-5") << bmp(2, 1, 16, hexBytes("00 F8 E0 07"), 3)
                                      << QVector<uint>{0xFFF80000, 0xFF00FC00};
        // The padding of the last row is never read, so it may be missing.
        QTest::newRow("last row without its padding") << bmp(3, 2, 24, hexBytes("0000FF 00FF00 FF0000 AAAAAA"
                                                                                 "010203 040506 070809"))
                                                       << QVector<uint>{0xFF030201, 0xFF060504, 0xFF090807,
                                                                        0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    }

    void bmpPixels()
    {
        QFETCH(QByteArray, file);
        QFETCH(QVector<uint>, pixels);
        QTemporaryDir dir;
        const QString path = writeFixture(dir.path(), "pic.bmp", file);
        QImage image;
        QCOMPARE(loadBmpPicture(path, &image), int(BmpLoaded));
        QVector<uint> got;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                got.append(image.pixel(x, y));
        QCOMPARE(got, pixels);
    }

    void corruptBmpRefused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("result");
        QTest::newRow("8-bit palette") << bmp(2, 2, 8, QByteArray(8, '\0')) << int(BmpPaletteFile);
        // Cutting the file to 40 bytes leaves the 54-byte header incomplete.
        QTest::newRow("shorter than the header") << bmp(2, 2, 24, QByteArray()).left(40) << int(BmpShortFile);
        QTest::newRow("empty file") << QByteArray() << int(BmpShortFile);
        // Data offset 5000 lies far beyond the 58-byte file.
        QTest::newRow("data offset past the end") << bmp(1, 1, 24, hexBytes("00 00 00 00"), 0, 5000)
                                                  << int(BmpShortFile);
        // Data shorter than the header says: refused, never read in part.
        QTest::newRow("one row and one pixel of two rows") << bmp(2, 2, 24, hexBytes("0000FF 0000FF 0000 00FF00"))
                                                           << int(BmpShortFile);
        // With 12-byte rows and 9 pixel bytes in the last row, 21 bytes are needed, but only 20
        // are given.
        QTest::newRow("last pixel one byte short") << bmp(3, 2, 24, QByteArray(12 + 8, '\0')) << int(BmpShortFile);
        QTest::newRow("no pixel data") << bmp(4, 4, 32, QByteArray()) << int(BmpShortFile);
        // The offset points exactly at the end of a 58-byte file, so no pixel bytes follow it.
        QTest::newRow("data offset at the end") << bmp(1, 1, 24, hexBytes("01 02 03 00"), 0, 58) << int(BmpShortFile);
        QTest::newRow("large header sizes, little data") << bmp(4000, 4000, 32, QByteArray(64, '\0'))
                                                         << int(BmpShortFile);
        QTest::newRow("width 0") << bmp(0, 2, 24, QByteArray(16, '\0')) << int(BmpBadSize);
        QTest::newRow("height 0") << bmp(2, 0, 24, QByteArray(16, '\0')) << int(BmpBadSize);
        QTest::newRow("negative width") << bmp(-3, 2, 24, QByteArray(16, '\0')) << int(BmpBadSize);
        QTest::newRow("top-down rows") << bmp(2, -2, 24, QByteArray(16, '\0')) << int(BmpBadSize);
        // A row of 0x7FFFFFFF pixels at 4 bytes each does not fit in an int.
        QTest::newRow("row size overflows") << bmp(0x7FFFFFFF, 1, 32, QByteArray(16, '\0')) << int(BmpBadSize);
        // 65535×65535 pixels is about 4.29 billion, already beyond the int range before
        // multiplying by 3 bytes.
        QTest::newRow("pixel count overflows") << bmp(65535, 65535, 24, QByteArray(16, '\0')) << int(BmpBadSize);
        QTest::newRow("1 bit per pixel") << bmp(8, 1, 1, QByteArray(4, '\0')) << int(BmpUnsupportedDepth);
        QTest::newRow("48 bits per pixel") << bmp(1, 1, 48, QByteArray(8, '\0')) << int(BmpUnsupportedDepth);
        QTest::newRow("33 bits per pixel") << bmp(1, 1, 33, QByteArray(8, '\0')) << int(BmpUnsupportedDepth);
    }

    void corruptBmpRefused()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, result);
        QTemporaryDir dir;
        const QString path = writeFixture(dir.path(), "bad.bmp", file);
        // Any refused file must leave the caller's image exactly as it was, here a cyan 3×3
        // picture.
        QImage previous(3, 3, QImage::Format_RGB32);
        previous.fill(Qt::cyan);
        QImage image = previous;
        QCOMPARE(loadBmpPicture(path, &image), result);
        QCOMPARE(image, previous);
    }

    void readWholeFileCopies()
    {
        QTemporaryDir dir;
        const QByteArray content = hexBytes("01 02 03 04 05");
        const QString path = writeFixture(dir.path(), "a.jpg", content);
        QByteArray out(6, '\x7F');
        // Copies the 5 file bytes into the front of out and returns the count. The sixth byte
        // keeps 0x7F, so nothing is written past the file size.
        QCOMPARE(readWholeFile(out, path), 5);
        QCOMPARE(out, content + '\x7F');
        // An empty path or a missing file returns 0.
        QCOMPARE(readWholeFile(out, QString()), 0);
        QCOMPARE(readWholeFile(out, dir.filePath("none.jpg")), 0);
    }
};

QTEST_MAIN(TestPixelEncoder)
#include "tst_pixelencoder.moc"
