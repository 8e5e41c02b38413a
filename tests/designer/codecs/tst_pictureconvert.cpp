// Picture, icon and animation conversion into the module's pixel data.
#include "designer/common/designerstate.h"
#include "designer/common/picturecodec.h"
#include "designer/common/pictureconvert.h"
#include "designer/common/picturepreview.h"
#include "shared/fileio.h"
#include "shared/pictureformat.h"
#include "tests/designer/codecs/gifwriter.h"
#include "tests/support/fstree.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtTest>

#include <thread>
#include <vector>

using namespace kestrune;
using namespace pelmora::picture;
using pelmora::test::hexBytes;
using pelmora::test::readAll;
using pelmora::test::snapshotFolder;
using pelmora::test::writeFixture;

namespace {
QImage solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QString savePng(const QString &folder, const QString &name, const QImage &image)
{
    const QString path = folder + "/" + name;
    image.save(path, "PNG");
    return path;
}

// Photographic-like noise that no palette of 255 colours covers for long.
QImage noise(int w, int h)
{
    // A fixed seed makes the noise the same on every run. Each step of the linear congruential
    // generator sets one pixel, and seed >> 8 supplies its 24 colour bits.
    QImage image(w, h, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            image.setPixel(x, y, 0xFF000000u | (seed >> 8));
        }
    return image;
}

QByteArray codecData()
{
    // Takes only the first codecLength bytes of the shared buffer, which are the part the tests
    // treat as the last conversion's output.
    return codecState.codecBuffer.left(codecState.codecLength);
}

void putU32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A run-length coded 8-bit BMP of two palette colours whose data end at once (every
// pixel colour 0): a few dozen bytes for any size the header announces.
QByteArray rleBmp(quint32 width, quint32 height)
{
    // The 14-byte file header plus the 40-byte info header make 54 bytes. Pixel data start at 62,
    // after two 4-byte palette entries.
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    putU32(b, 10, 54 + 8);
    putU32(b, 14, 40);
    putU32(b, 18, width);
    putU32(b, 22, height);
    b[26] = 1;
    b[28] = 8;
    b[30] = 1;  // RLE8
    putU32(b, 46, 2);
    b += hexBytes("0000FF00 00FF0000");
    b += hexBytes("0001");  // end of the picture
    // The file size is filled in last, once the palette and the end marker are appended.
    putU32(b, 2, quint32(b.size()));
    return b;
}

// A GIF whose screen is width x height with one 1 x 1 frame in its corner.
QByteArray gifScreen(quint16 width, quint16 height)
{
    // The image descriptor starts at offset 19: 6 signature bytes, 7 screen-descriptor bytes and
    // the 6-byte colour table. The GIF tests below replace its 10 bytes there.
    QByteArray b("GIF89a");
    b += char(width & 0xFF);
    b += char(width >> 8);
    b += char(height & 0xFF);
    b += char(height >> 8);
    b += hexBytes("80 00 00  000000 FFFFFF");                 // a global table of two colours
    b += hexBytes("2C 0000 0000 0100 0100 00  02 02 44 01 00 3B");  // clear, 0, end
    return b;
}

QList<GifFrameDescriptor> frameTable(const QByteArray &bin, int n)
{
    QList<GifFrameDescriptor> frames;
    for (int i = 0; i < n; ++i) {
        GifFrameDescriptor frame;
        // Descriptors sit back to back from the start of the .bin. One that does not parse is
        // dropped, so a size check on the returned list catches a bad table.
        if (parseGifFrameDescriptor(bin, i * kGifFrameDescriptorSize, &frame))
            frames.append(frame);
    }
    return frames;
}
}  // namespace

class TestPictureConvert : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each test function, so globals such as screenRotation and the codecState
        // settings set by one test do not carry into the next.
        resetPictureCodec();
        resetDesignerState();
    }

    void rotationTurnsPicturesNotIcons()
    {
        QTemporaryDir dir;
        QImage image = solid(100, 50, qRgb(0, 0, 255));
        image.setPixel(0, 0, qRgb(255, 0, 0));  // top-left corner
        const QString path = savePng(dir.path(), "p.png", image);
        screenRotation = 1;
        PictureDescriptor record;
        // A quarter turn swaps the sides to 50 x 100. At 2 bytes per RGB565 pixel that is 10,000
        // bytes.
        QCOMPARE(pictureToBin(record, path, RGB565), 50 * 100 * 2);
        QCOMPARE(int(record.width), 50);
        QCOMPARE(int(record.height), 100);
        QCOMPARE(int(record.format), 0);
        // A quarter turn clockwise puts the top-left corner at the top right.
        QCOMPARE(codecData().mid(49 * 2, 2), hexBytes("00 F8"));
        // The new top-left pixel comes from the bottom of the original left column, which is blue:
        // 0x001F.
        QCOMPARE(codecData().left(2), hexBytes("1F 00"));

        PictureDescriptor icon;
        // Icons are not turned. They stay 100 x 50 with the red corner first, in ARGB4444 as
        // 0xFF00 stored as 00 FF.
        QCOMPARE(iconToBin(icon, path, ARGB4444), 100 * 50 * 2);
        QCOMPARE(int(icon.width), 100);
        QCOMPARE(int(icon.height), 50);
        QCOMPARE(int(icon.format), 2);
        QCOMPARE(codecData().left(2), hexBytes("00 FF"));
    }

    void rotations_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::addColumn<int>("cornerIndex");  // where the top-left red pixel lands in a 4 x 2 picture
        // cornerIndex is y * width + x in the converted picture. Quarter clockwise gives 0 * 2 + 1
        // = 1, half gives 1 * 4 + 3 = 7, and anticlockwise gives 3 * 2 + 0 = 6.
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("quarter clockwise") << 1 << 1;        // 2 x 4: (1, 0)
        QTest::newRow("half") << 2 << 7;                     // 4 x 2: (3, 1)
        QTest::newRow("quarter anticlockwise") << 3 << 6;    // 2 x 4: (0, 3)
    }

    void rotations()
    {
        QFETCH(int, rotation);
        QFETCH(int, cornerIndex);
        QTemporaryDir dir;
        QImage image = solid(4, 2, qRgb(0, 0, 0));
        image.setPixel(0, 0, qRgb(255, 0, 0));
        const QString path = savePng(dir.path(), "r.png", image);
        screenRotation = quint8(rotation);
        PictureDescriptor record;
        // Every turn keeps 8 pixels, 16 bytes; only the red pixel's position changes.
        QCOMPARE(pictureToBin(record, path, RGB565), 16);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(codecData().mid(2 * i, 2), i == cornerIndex ? hexBytes("00 F8") : hexBytes("00 00"));
    }

    void jpgFileCopiedWhole()
    {
        QTemporaryDir dir;
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(solid(8, 4, qRgb(10, 200, 30)).save(&buffer, "JPG"));
        QVERIFY(jpeg.size() < 1001);
        // Padding to 1001 bytes makes the length odd, so the expected 1002 includes one pad byte.
        jpeg.append(QByteArray(1001 - jpeg.size(), '\0'));  // readers ignore bytes after the end marker
        const QString path = writeFixture(dir.path(), "photo.jpg", jpeg);
        screenRotation = 1;
        PictureDescriptor record;
        QCOMPARE(pictureToBin(record, path, Jpg), 1002);
        QCOMPARE(int(record.format), 7);
        // With rotation 1 the record reports the turned size, 4 x 8, even though the file bytes
        // are copied unchanged.
        QCOMPARE(int(record.width), 4);
        QCOMPARE(int(record.height), 8);
        QCOMPARE(codecData().left(1001), jpeg);
    }

    // A JPEG file too large for the whole-file read (a sparse file: a small JPEG and zeros up
    // to the size) is refused before a buffer of its size is made, which a QByteArray cannot
    // hold near 2 GiB.
    void jpgTooLargeToHold_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::newRow("one byte past the read's limit") << qint64(pelmora::kMaxIntSizedFile) + 1;
        QTest::newRow("past what a QByteArray holds") << qint64(0x7FFFFFF0);
        QTest::newRow("2 GiB less one byte") << qint64(0x7FFFFFFE);
    }

    void jpgTooLargeToHold()
    {
        QFETCH(qint64, size);
        QTemporaryDir dir;
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(solid(8, 4, qRgb(10, 200, 30)).save(&buffer, "JPG"));
        const QString path = writeFixture(dir.path(), "huge.jpg", jpeg);
        QVERIFY(QFile::resize(path, size));
        PictureDescriptor record;
        QString error;
        QCOMPARE(pictureToBin(record, path, Jpg, &error), 0);
        QCOMPARE(error, "Can't convert this picture: " + path);
        // Format 255 is the value the record holds after a refused conversion, as also checked in
        // unreadablePicture.
        QCOMPARE(int(record.format), 255);
        QCOMPARE(codecState.codecLength, 0);
        QVERIFY(codecState.codecBuffer.isEmpty());
    }

    void formatChoice_data()
    {
        QTest::addColumn<int>("chip");
        QTest::addColumn<int>("rgb888");
        QTest::addColumn<int>("padding");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("recorded");
        QTest::addColumn<int>("length");
        // 10 x 6 pictures.
        QTest::newRow("RGB565") << 0 << 0 << 0 << false << 0 << 0 << 120;
        QTest::newRow("padded RGB565") << 0 << 0 << 1 << false << 0 << 0 << 12 * 6 * 2;
        // Code 32 lets the converter choose: format 0 for an opaque picture, and format 2
        // (ARGB4444) once any pixel is transparent.
        QTest::newRow("automatic opaque") << 0 << 0 << 0 << false << 32 << 0 << 120;
        QTest::newRow("automatic transparent") << 0 << 0 << 0 << true << 32 << 2 << 120;
        QTest::newRow("aRGB8888") << 0 << 0 << 0 << false << 6 << 6 << 240;
        QTest::newRow("aRGB8565") << 0 << 0 << 0 << false << 8 << 8 << 180;
        QTest::newRow("aRGB8565 padded") << 0 << 0 << 1 << false << 8 << 8 << 12 * 6 * 3;
        QTest::newRow("ZoomIN") << 0 << 0 << 0 << false << 9 << 9 << 120;
        // Chip index 5 with rgb888Colour 1 records format 6 at 4 bytes a pixel (240) for both
        // softpng and jpg. With 16-bit colour, softpng keeps format 1 at 2 bytes a pixel.
        QTest::newRow("RV410 24-bit softpng") << 5 << 1 << 0 << true << 1 << 6 << 240;
        QTest::newRow("RV410 24-bit jpg") << 5 << 1 << 0 << false << 7 << 6 << 240;
        QTest::newRow("RV410 16-bit softpng") << 5 << 0 << 0 << true << 1 << 1 << 120;
        // Without chip 5, 24-bit colour gives 3 bytes a pixel (180) for softpng and RGB565, while
        // aRGB4444 stays at 120.
        QTest::newRow("24-bit softpng") << 0 << 1 << 0 << true << 1 << 1 << 180;
        QTest::newRow("24-bit aRGB4444") << 0 << 1 << 0 << true << 2 << 2 << 120;
        QTest::newRow("24-bit RGB565") << 0 << 1 << 0 << false << 0 << 0 << 180;
        // Few pixels: the index bytes alone are shorter, so even a longer ZipPicture is taken.
        QTest::newRow("small zip") << 0 << 0 << 0 << false << 3 << 3 << 12 + 516 + 60;
    }

    void formatChoice()
    {
        QFETCH(int, chip);
        QFETCH(int, rgb888);
        QFETCH(int, padding);
        QFETCH(bool, transparent);
        QFETCH(int, code);
        QFETCH(int, recorded);
        QFETCH(int, length);
        QTemporaryDir dir;
        // Converting to ARGB32 lets setPixel store alpha 0 at pixel 2,2 when the row asks for
        // transparency.
        QImage image = noise(10, 6).convertToFormat(QImage::Format_ARGB32);
        if (transparent)
            image.setPixel(2, 2, 0x00000000u);
        const QString path = savePng(dir.path(), "c.png", image);
        codecState.settings.chipTypeIndex = chip;
        codecState.settings.rgb888Colour = rgb888;
        codecState.settings.rowPadding = quint8(padding);
        PictureDescriptor record;
        QCOMPARE(pictureToBin(record, path, code), length);
        QCOMPARE(int(record.format), recorded);
        QCOMPARE(int(record.width), 10);
        QCOMPARE(codecState.codecLength, length);
    }

    void rv410With24BitColourIsArgb8888Everywhere_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("softpng") << int(Softpng);
        QTest::newRow("aRGB4444") << int(ARGB4444);
        QTest::newRow("aRGB4444_zip") << int(ARGB4444Zip);
        QTest::newRow("jpg") << int(Jpg);
        QTest::newRow("automatic") << 32;
    }

    void rv410With24BitColourIsArgb8888Everywhere()
    {
        QFETCH(int, code);
        QTemporaryDir dir;
        codecState.settings.chipTypeIndex = 5;
        codecState.settings.rgb888Colour = 1;
        // Alpha 0x80 is half transparent, yet every requested code must give four-byte pixels.
        const QImage image = solid(4, 3, qRgba(0x12, 0x34, 0x56, 0x80));
        const QString png = savePng(dir.path(), "i.png", image);

        PictureDescriptor icon;
        QCOMPARE(iconToBin(icon, png, code), 4 * 3 * 4);
        QCOMPARE(int(icon.format), 6);
        // The bytes are stored blue, green, red, alpha.
        QCOMPARE(codecData().left(4), hexBytes("56 34 12 80"));

        const QString gif = dir.path() + "/f.gif";
        QVERIFY(codectest::writeGif(gif, {solid(4, 3, qRgb(0x12, 0x34, 0x56)), solid(4, 3, qRgb(0, 0, 0))}));
        // The call returns the frame count and writes f.bin next to the GIF.
        QCOMPARE(gifToBin(0, gif, code), 2);
        const QByteArray bin = readAll(dir.path() + "/f.bin");
        const QList<GifFrameDescriptor> frames = frameTable(bin, 2);
        QCOMPARE(frames.size(), 2);
        for (const GifFrameDescriptor &frame : frames) {
            QCOMPARE(frame.format, 6);
            QCOMPARE(frame.length, 48u);
        }
        // Two descriptors take 32 bytes here, so frame 0's data start at 32. GIF pixels are
        // opaque, hence the FF alpha.
        QCOMPARE(bin.mid(32, 4), hexBytes("56 34 12 FF"));
    }

    void oddLengthsGetAPadByte()
    {
        QTemporaryDir dir;
        const QString path = savePng(dir.path(), "odd.png", solid(3, 3, qRgb(255, 0, 0)));
        PictureDescriptor record;
        // 3 x 3 pixels of 3 bytes make 27, which is rounded up to an even 28 with a zero byte.
        QCOMPARE(pictureToBin(record, path, ARGB8565), 28);
        // Each pixel is the RGB565 word low byte first, then alpha: 00 F8 FF for opaque red.
        QCOMPARE(codecData().left(3), QByteArray("\x00\xF8\xFF", 3));
        QCOMPARE(int(codecData().at(27)), 0);
    }

    void zipThatDoesNotPayStaysPlain()
    {
        // Noise needs more than 255 palette segments: the plain pixels stay, under code 3.
        QTemporaryDir dir;
        const QImage image = noise(300, 300);
        const QString path = savePng(dir.path(), "n.png", image);
        PictureDescriptor record;
        // The plain RGB565 length is 300 * 300 * 2 = 180,000 bytes, even though the record keeps
        // code 3.
        QCOMPARE(pictureToBin(record, path, RGB565Zip), 300 * 300 * 2);
        QCOMPARE(int(record.format), 3);
        QVERIFY(!codecState.lastPictureZipped);
        const QRgb first = image.pixel(0, 0);
        // Packs 5 bits of red, 6 of green and 5 of blue; the buffer holds the word low byte first.
        const int word = ((qRed(first) >> 3) << 11) | ((qGreen(first) >> 2) << 5) | (qBlue(first) >> 3);
        QCOMPARE(codecData().left(2), QByteArray(1, char(word & 0xFF)) + char(word >> 8));
    }

    void rgb888TransparencyRuleForSoftpng()
    {
        QTemporaryDir dir;
        QImage image(2, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, 0x00FFFFFFu);
        image.setPixel(1, 0, 0xFF000000u);
        const QString path = savePng(dir.path(), "t.png", image);
        codecState.settings.rgb888Colour = 1;
        PictureDescriptor record;
        // rgb888Colour makes softpng 3 bytes a pixel, so 2 pixels take 6 bytes.
        QCOMPARE(pictureToBin(record, path, Softpng), 6);
        // The transparent white pixel comes out as 00 00 00 and the opaque black one as 02 02 02,
        // not as zeros.
        QCOMPARE(codecData(), hexBytes("00 00 00 02 02 02"));
    }

    void flatZipPicture()
    {
        QTemporaryDir dir;
        const QString path = savePng(dir.path(), "red.png", solid(100, 10, qRgb(255, 0, 0)));
        PictureDescriptor record;
        // 536 bytes against 2,000 for plain RGB565 of 100 x 10, so the zipped form is kept.
        QCOMPARE(pictureToBin(record, path, RGB565Zip), 536);
        QCOMPARE(int(record.format), 3);
        // The 12-byte header holds width 100 as 64 00 and height 10 as 0A 00, low byte first.
        QCOMPARE(codecData().left(12), hexBytes("52 56 64 00 0A 00 01 03 18 02 00 00"));
    }

    void unreadablePicture_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QByteArray() << "missing.png";
        QTest::newRow("corrupt bmp") << hexBytes("42 4D 00 01 02") << "bad.bmp";
        QTest::newRow("text as png") << QByteArray("not a picture") << "bad.png";
    }

    void unreadablePicture()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, name);
        QTemporaryDir dir;
        // An empty content row writes no file, so the path does not exist.
        const QString path = content.isEmpty() ? dir.filePath(name) : writeFixture(dir.path(), name, content);
        PictureDescriptor record;
        // Nonzero values are set first so the checks show that a failed read resets width and
        // height to 0 and format to 255.
        record.width = 9;
        record.height = 9;
        record.format = 0;
        QCOMPARE(pictureToBin(record, path, RGB565), 0);
        QCOMPARE(int(record.width), 0);
        QCOMPARE(int(record.height), 0);
        QCOMPARE(int(record.format), 255);
        QVERIFY(codecState.codecBuffer.isEmpty());
    }

    // Qt's reader takes a BMP header at its word; the size is checked before anything
    // is decoded, and a side beyond the record's 16 bits is refused, never cut.
    void picturesThatDoNotFitTheirRecord_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("size");
        // Every row has one side past 65535, the largest value a 16-bit record field holds, while
        // each file is only a few dozen bytes.
        QTest::newRow("5 x 12451840 BMP") << rleBmp(5, 12451840) << "tall.bmp" << "5 x 12451840";
        QTest::newRow("5 x 65536 BMP") << rleBmp(5, 65536) << "tall.bmp" << "5 x 65536";
        QTest::newRow("70000 x 1 BMP") << rleBmp(70000, 1) << "wide.bmp" << "70000 x 1";
    }

    void picturesThatDoNotFitTheirRecord()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, name);
        QFETCH(QString, size);
        QTemporaryDir dir;
        const QString path = writeFixture(dir.path(), name, content);
        // The picture path and the icon path must both refuse the same file with the same kind of
        // message.
        for (bool icon : {false, true}) {
            PictureDescriptor record;
            record.width = 9;
            record.format = 0;
            QString error;
            const qint32 length = icon ? iconToBin(record, path, RGB565, &error) : pictureToBin(record, path, RGB565, &error);
            QCOMPARE(length, 0);
            QCOMPARE(int(record.width), 0);
            QCOMPARE(int(record.height), 0);
            QCOMPARE(int(record.format), 255);
            QVERIFY(codecState.codecBuffer.isEmpty());
            QVERIFY2(error.startsWith("Picture too large (" + size + " pixels"), qPrintable(error));
            QVERIFY(error.endsWith(": " + path));
        }
        // Outside conversion, loading falls back to a 20 x 20 placeholder and the size query
        // reports 0 x 0 rather than the header's size.
        QCOMPARE(loadImageOrPlaceholder(path).size(), QSize(20, 20));
        QCOMPARE(imageSizeOf(path), QSize(0, 0));
    }

    void tallestPictureThatFits()
    {
        QTemporaryDir dir;
        // 65535 is the largest side a 16-bit field holds; 3 * 65535 * 2 = 393,210 bytes.
        const QString path = writeFixture(dir.path(), "tall.bmp", rleBmp(3, 65535));
        PictureDescriptor record;
        QString error;
        QCOMPARE(pictureToBin(record, path, RGB565, &error), 3 * 65535 * 2);
        QVERIFY(error.isEmpty());
        QCOMPARE(int(record.width), 3);
        QCOMPARE(int(record.height), 65535);
    }

    void gifNames_data()
    {
        QTest::addColumn<QString>("gif");
        QTest::addColumn<QString>("tmp");
        QTest::addColumn<QString>("bin");
        // Only the file name's suffix is replaced, in any letter case, and a suffix is appended
        // when there is none.
        QTest::newRow("plain") << "/p/Gif/a.gif" << "/p/Gif/a.tmp" << "/p/Gif/a.bin";
        QTest::newRow("folder with .gif in its name") << "/p/x.gifs/a.gif" << "/p/x.gifs/a.tmp" << "/p/x.gifs/a.bin";
        QTest::newRow("upper-case suffix") << "/p/Gif/A.GIF" << "/p/Gif/A.tmp" << "/p/Gif/A.bin";
        QTest::newRow("no suffix") << "/p/Gif/anim" << "/p/Gif/anim.tmp" << "/p/Gif/anim.bin";
    }

    void gifNames()
    {
        QFETCH(QString, gif);
        QFETCH(QString, tmp);
        QFETCH(QString, bin);
        QCOMPARE(gifTempPath(gif), tmp);
        QCOMPARE(gifBinPath(gif), bin);
    }

    void gifFramesAndTable()
    {
        QTemporaryDir dir;
        // A folder named x.gifs checks that the folder part of the path is left alone.
        QVERIFY(QDir(dir.path()).mkpath("x.gifs"));
        const QString path = dir.path() + "/x.gifs/anim.gif";
        QVERIFY(codectest::writeGif(path, {solid(4, 3, qRgb(255, 0, 0)), solid(4, 3, qRgb(0, 255, 0)),
                                           solid(4, 3, qRgb(0, 0, 255))}));
        const QByteArray gifBytes = readAll(path);
        QString error;
        // Frames start at address 1000 plus the 48-byte table: three 4 x 3 RGB565 frames of 24
        // bytes each.
        QCOMPARE(gifToBin(1000, path, RGB565, &error), 3);
        QCOMPARE(codecState.codecLength, 48 + 3 * 24);
        // The source GIF must be unchanged by the conversion.
        QCOMPARE(readAll(path), gifBytes);
        const QByteArray bin = readAll(dir.path() + "/x.gifs/anim.bin");
        QCOMPARE(bin.size(), 48 + 72);
        // The .tmp file holds only the frame data, which is the .bin without its table.
        QCOMPARE(readAll(dir.path() + "/x.gifs/anim.tmp"), bin.mid(48));
        const QList<GifFrameDescriptor> frames = frameTable(bin, 3);
        QCOMPARE(frames.size(), 3);
        // 1000 + 48 = 1048 for frame 0, then one 24-byte frame after another.
        const quint32 addresses[] = {1048, 1072, 1096};
        // Red, green and blue as RGB565 words 0xF800, 0x07E0 and 0x001F, each low byte first.
        const char *firstPixel[] = {"00 F8", "E0 07", "1F 00"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(frames[i].address, addresses[i]);
            QCOMPARE(frames[i].width, 4);
            QCOMPARE(frames[i].height, 3);
            QCOMPARE(frames[i].length, 24u);
            QCOMPARE(frames[i].format, 0);
            QCOMPARE(bin.mid(48 + 24 * i, 2), hexBytes(firstPixel[i]));
        }
        // The folder's .gifs name must not turn into a new x.tmps folder.
        QVERIFY(!QFile::exists(dir.path() + "/x.tmps"));
    }

    void gifAutomaticChoiceFollowsFrameZero_data()
    {
        QTest::addColumn<bool>("firstTransparent");
        QTest::addColumn<int>("format");
        QTest::newRow("opaque first frame") << false << 0;
        QTest::newRow("transparent first frame") << true << 2;
    }

    void gifAutomaticChoiceFollowsFrameZero()
    {
        QFETCH(bool, firstTransparent);
        QFETCH(int, format);
        QTemporaryDir dir;
        QImage clear = solid(4, 4, qRgb(0, 0, 255));
        clear.setPixel(1, 1, 0x00000000u);
        const QImage opaque = solid(4, 4, qRgb(0, 255, 0));
        const QString path = dir.path() + "/a.gif";
        // Only frame 0 decides for code 32: a transparent second frame does not change the opaque
        // first frame's format 0, and both frames get the same format.
        QVERIFY(codectest::writeGif(path, firstTransparent ? QList<QImage>{clear, opaque} : QList<QImage>{opaque, clear}));
        QCOMPARE(gifToBin(0, path, 32), 2);
        const QList<GifFrameDescriptor> frames = frameTable(readAll(dir.path() + "/a.bin"), 2);
        QCOMPARE(frames.size(), 2);
        QCOMPARE(frames[0].format, format);
        QCOMPARE(frames[1].format, format);
    }

    void gifWriteFailures_data()
    {
        QTest::addColumn<QString>("blocked");  // an existing folder where a file should go
        QTest::newRow("output file") << "a.bin";
        QTest::newRow("temporary file") << "a.tmp";
    }

    void gifWriteFailures()
    {
        QFETCH(QString, blocked);
        QTemporaryDir dir;
        const QString path = dir.path() + "/a.gif";
        QVERIFY(codectest::writeGif(path, {solid(4, 4, qRgb(1, 2, 3)), solid(4, 4, qRgb(4, 5, 6))}));
        // A folder with the output or temporary file's name makes opening that file for writing
        // fail.
        QVERIFY(QDir(dir.path()).mkdir(blocked));
        QString error;
        QCOMPARE(gifToBin(0, path, RGB565, &error), 0);
        QCOMPARE(codecState.codecLength, 0);
        QVERIFY(!error.isEmpty());
        // The failure must leave the blocking folder in place.
        QVERIFY(QFileInfo(dir.path() + "/" + blocked).isDir());
    }

    void unreadableGif_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        const QString cannotOpen = QStringLiteral("Can't open this file");
        const QString tooLarge = QStringLiteral("too large");
        QTest::newRow("not a gif") << QByteArray("GIF? no") << cannotOpen;
        QTest::newRow("gif blocks without the signature")
            << gifScreen(4, 4).replace(0, 6, "NETSCA") << cannotOpen;
        // The empty reason matches any message through contains, so this row only requires some
        // error text.
        QTest::newRow("cut after the header") << QByteArray("GIF89a\x04\x00\x04\x00", 10) << QString();
        // A 65535 x 65535 screen is refused as too large before any frame is read.
        QTest::newRow("screen of 65535 x 65535") << gifScreen(65535, 65535) << tooLarge;
        // A 4 x 4 screen whose one frame lies at x 65000 and is 1,000 pixels wide, and one
        // whose frame is 60,000 x 60,000 behind an extension block: both refused from the
        // block list, before a frame is decoded.
        QByteArray farFrame = gifScreen(4, 4);
        // Offset 19 is the 0x2C image descriptor in gifScreen's bytes, and all 10 of its bytes are
        // swapped out.
        farFrame.replace(19, 10, hexBytes("2C E8FD 0000 E803 0100 00"));
        QTest::newRow("frame beyond its screen") << farFrame << tooLarge;
        QByteArray hugeFrame = gifScreen(4, 4);
        hugeFrame.replace(19, 10, hexBytes("21 F9 04 00 0A 00 00 00  2C 0000 0000 60EA 60EA 00"));
        QTest::newRow("huge frame after an extension") << hugeFrame << tooLarge;
    }

    void unreadableGif()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = writeFixture(dir.path(), "bad.gif", content);
        const auto before = snapshotFolder(dir.path());
        QString error;
        // A stale 77 shows that a failure resets codecLength to 0.
        codecState.codecLength = 77;
        QCOMPARE(gifToBin(0, path, RGB565, &error), 0);
        QCOMPARE(codecState.codecLength, 0);
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(reason), qPrintable(error));
        // A failed conversion leaves no .bin or .tmp behind: the folder matches its state before
        // the call.
        QCOMPARE(snapshotFolder(dir.path()), before);
    }

    // An encoder works with the settings it was given: the designer-wide rotation,
    // changed while it converts, does not reach it.
    void encoderUsesItsOwnSettings()
    {
        QTemporaryDir dir;
        QImage image = solid(4, 2, qRgb(0, 0, 0));
        image.setPixel(0, 0, qRgb(255, 0, 0));
        const QString path = savePng(dir.path(), "r.png", image);
        // The global rotation and row padding are set here but must not affect the encoder.
        screenRotation = 1;
        codecState.settings.rowPadding = 1;
        PictureCodecSettings settings;
        settings.screenRotation = 2;
        PictureEncoder encoder(settings);
        PictureDescriptor record;
        // Rotation 2 keeps the picture 4 x 2, and without padding its 8 pixels take 16 bytes.
        QCOMPARE(pictureToBin(encoder, record, path, RGB565), 16);
        QCOMPARE(int(record.width), 4);
        // A half turn moves the red pixel to the last index, 7, which is bytes 14 and 15.
        QCOMPARE(encoder.takeData().mid(14, 2), hexBytes("00 F8"));
        // takeData leaves the encoder's buffer empty, and the shared codecState stays at length 0.
        QCOMPARE(encoder.codecBuffer.size(), 0);
        QCOMPARE(codecState.codecLength, 0);
    }

    // Every picture converted on 8 threads at once, one encoder each, gives the bytes
    // that one thread gives.
    void sameBytesOnEightThreads()
    {
        QTemporaryDir dir;
        QStringList paths;
        for (int i = 0; i < 6; ++i) {
            // Even indices are noise 37, 39 and 41 pixels wide by 29 high. Odd ones are solid,
            // with one pixel in every third row given alpha 0 or 200.
            QImage image = i % 2 == 0 ? noise(37 + i, 29) : solid(61 + i, 33, qRgb(40 * i, 255 - 30 * i, 90));
            if (i % 2 == 1) {
                image = image.convertToFormat(QImage::Format_ARGB32);
                for (int y = 0; y < image.height(); y += 3)
                    image.setPixel((y * 7) % image.width(), y, qRgba(y, 2 * y, 0, y % 2 ? 0 : 200));
            }
            paths << savePng(dir.path(), QStringLiteral("p%1.png").arg(i), image);
        }
        // Nine codes, where 32 is the automatic choice.
        const QList<int> codes{RGB565, Softpng, ARGB4444, RGB565Zip, SoftpngZip, ARGB4444Zip, ARGB8888, ARGB8565, 32};
        QList<PictureCodecSettings> variants;
        for (int v = 0; v < 4; ++v) {
            PictureCodecSettings settings;
            // Variant v turns on padding for odd v, byte swap only for 2 and 24-bit colour only
            // for 3, and uses v as the rotation.
            settings.rowPadding = quint8(v & 1);
            settings.byteSwap565 = v == 2;
            settings.rgb888Colour = v == 3;
            settings.screenRotation = quint8(v);
            variants << settings;
        }
        struct Job {
            int variant;
            QString path;
            int code;
        };
        std::vector<Job> jobs;
        // 4 variants x 6 pictures x 9 codes give 216 jobs.
        for (int v = 0; v < variants.size(); ++v)
            for (const QString &path : paths)
                for (int code : codes)
                    jobs.push_back({v, path, code});
        // Each call owns its encoder. The result is prefixed with length, size and format, so the
        // record is compared along with the bytes.
        const auto convert = [&](const Job &job) {
            PictureEncoder encoder(variants[job.variant]);
            PictureDescriptor record;
            const qint32 length = pictureToBin(encoder, record, job.path, job.code);
            QByteArray result = encoder.takeData();
            result.prepend(QByteArray::number(length) + ' ' + QByteArray::number(record.width) + 'x'
                           + QByteArray::number(record.height) + ' ' + QByteArray::number(record.format) + ':');
            return result;
        };

        std::vector<QByteArray> expected;
        for (const Job &job : jobs)
            expected.push_back(convert(job));
        // Every reference conversion must succeed, so none may report length 0.
        QVERIFY(std::all_of(expected.begin(), expected.end(), [](const QByteArray &b) { return !b.startsWith("0 "); }));

        constexpr int kThreads = 8;
        // Each thread writes only its own row of results, so no result slot is shared between
        // threads.
        std::vector<std::vector<QByteArray>> got(kThreads, std::vector<QByteArray>(jobs.size()));
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                // Each thread walks the jobs from its own start, so different pictures
                // and forms are converted side by side.
                for (size_t k = 0; k < jobs.size(); ++k) {
                    // Thread t starts at job t * 216 / 8 = 27t and wraps around. For example,
                    // thread 3 runs jobs 81..215 and then 0..80.
                    const size_t j = (k + size_t(t) * jobs.size() / kThreads) % jobs.size();
                    got[size_t(t)][j] = convert(jobs[j]);
                }
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        for (int t = 0; t < kThreads; ++t)
            for (size_t j = 0; j < jobs.size(); ++j)
                QVERIFY2(got[size_t(t)][j] == expected[j],
                         qPrintable(QStringLiteral("thread %1, %2 code %3").arg(t).arg(jobs[j].path).arg(jobs[j].code)));
    }

    void rv305FrameBoundary_data()
    {
        QTest::addColumn<qint64>("firstFrame");  // where frame 0 would start without the rule
        QTest::addColumn<int>("fill");
        QTest::addColumn<qint64>("frame0");
        QTest::addColumn<qint64>("frame1");
        const qint64 b = kFrameBoundaryAddress;
        // Frames of 16 x 16 RGB565: 512 bytes each.
        QTest::newRow("straddles: moved") << b - 256 << 256 << b << b + 512;
        QTest::newRow("ends at the boundary") << b - 512 << 0 << b - 512 << b;
        QTest::newRow("starts at the boundary") << b << 0 << b << b + 512;
        // Frame 0 ends at b - 88 and frame 1 would cross the boundary, so 88 fill bytes go between
        // the frames.
        QTest::newRow("second frame straddles") << b - 600 << 88 << b - 600 << b;
    }

    void rv305FrameBoundary()
    {
        QFETCH(qint64, firstFrame);
        QFETCH(int, fill);
        QFETCH(qint64, frame0);
        QFETCH(qint64, frame1);
        QTemporaryDir dir;
        const QString path = dir.path() + "/b.gif";
        QVERIFY(codectest::writeGif(path, {solid(16, 16, qRgb(255, 0, 0)), solid(16, 16, qRgb(0, 255, 0))}));
        // The start address is firstFrame - 32 because the two-entry table comes first, which puts
        // frame 0 at firstFrame.
        QCOMPARE(gifToBinRv305(quint32(firstFrame - 32), path, RGB565), 2);
        QCOMPARE(codecState.codecLength, 32 + fill + 1024);
        const QByteArray bin = readAll(dir.path() + "/b.bin");
        const QList<GifFrameDescriptor> frames = frameTable(bin, 2);
        QCOMPARE(qint64(frames[0].address), frame0);
        QCOMPARE(qint64(frames[1].address), frame1);
        QCOMPARE(frames[0].length, 512u);
        QCOMPARE(frames[1].length, 512u);
        QCOMPARE(bin.size(), 32 + fill + 1024);
        // Fill bytes come before frame 0 only when frame 0 was moved. Otherwise they lie between
        // the frames, and frame 0 starts right after the table.
        const int firstFill = frame0 != firstFrame ? fill : 0;
        // The fill bytes are all 0xFF.
        QCOMPARE(bin.mid(32, firstFill), QByteArray(firstFill, char(0xFF)));
        QCOMPARE(bin.mid(32 + firstFill, 2), hexBytes("00 F8"));
    }

    void rv305ZipCodeConvertedPlain()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/z.gif";
        QVERIFY(codectest::writeGif(path, {solid(16, 16, qRgb(255, 0, 0))}));
        // On this path a zip code gives format 0 and the plain 512 bytes.
        QCOMPARE(gifToBinRv305(0, path, RGB565Zip), 1);
        const QList<GifFrameDescriptor> frames = frameTable(readAll(dir.path() + "/z.bin"), 1);
        QCOMPARE(frames[0].format, 0);
        QCOMPARE(frames[0].length, 512u);
    }
};

// Generates main, which runs the private slots with init before each one.
QTEST_MAIN(TestPictureConvert)
#include "tst_pictureconvert.moc"
