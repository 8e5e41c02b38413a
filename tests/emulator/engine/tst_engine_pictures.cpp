// Pictures of every form the designer's codec writes, decoded and drawn by the engine,
// against the pixels the stored forms stand for; compressed pictures, the picture table
// rules and pictures that point outside the image.

#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/picturedecode.h"
#include "emulator/engine/pictures.h"
#include "shared/flashimage.h"
#include "shared/pictureformat.h"
#include "tests/emulator/engine/imagebuilder.h"
#include "tests/emulator/engine/picturepixel.h"
#include "tests/emulator/engine/picturefixtures.h"

#include <QPainter>
#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::test;
namespace pic = pelmora::picture;

namespace {

constexpr QRgb kPageColour = 0xFF285A8Cu;  // what stands behind transparent pixels
// Every test fills the display layer with this colour before drawing, so any pixel still holding
// it was left untouched by the draw.
constexpr QRgb kOldScreen = 0xFF102030u;

// Where loadPicture placed its bytes in the flash image and how many there are; the draw calls
// take these as their address and length.
struct Loaded {
    quint32 address = 0;
    quint32 length = 0;
};

// An image holding one picture; engine started with its settings.
Loaded loadPicture(const QByteArray &data, bool colour24, int model, bool nand)
{
    // The settings go into the built image and the engine starts from them: colour format 1 for
    // 24-bit pictures, 0 for 16-bit.
    ImageBuilder builder;
    builder.settings.colourFormat = colour24 ? 1 : 0;
    builder.settings.modelIndex = model;
    builder.settings.nandFlash = nand;
    Loaded loaded;
    loaded.address = builder.append(data);
    loaded.length = quint32(data.size());
    // The layers are filled only after the engine has started, so every draw begins from these two
    // known colours.
    startEngine(builder.build());
    engine.layers.pageBackgroundLayer.fill(kPageColour);
    engine.layers.displayLayer.fill(kOldScreen);
    return loaded;
}

// The screen rectangle the engine must show for the picture drawn over `under`.
QImage expectedOver(const QImage &source, int recorded, bool colour24, QRgb under, bool storeTranslucent)
{
    // Builds the expected rectangle in the premultiplied format that rawPixel reads. It starts
    // from `under`, then takes each pixel as storedColour gives it for this recorded form and
    // colour depth, and lays it on.
    QImage expected(source.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(under);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb stored = storedColour(source.pixel(x, y), recorded, colour24);
            // A fully transparent stored pixel leaves `under` showing, in both modes.
            if (qAlpha(stored) == 0)
                continue;
            if (storeTranslucent) {
                // Stored as decoded, alpha included.
                reinterpret_cast<QRgb *>(expected.scanLine(y))[x] = qPremultiply(stored);
            } else {
                // A one-pixel image painted with source-over makes Qt's own blending and rounding
                // define the expected value, instead of a hand-written formula.
                QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
                *reinterpret_cast<QRgb *>(one.scanLine(0)) = qPremultiply(stored);
                // The painter exists only inside this branch, so it has ended before the next
                // direct scanLine write.
                QPainter painter(&expected);
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
                painter.drawImage(x, y, one);
            }
        }
    }
    return expected;
}

// Compares the raw pixel values of `expected` with the rectangle of `layer` whose top left is (x0,
// y0). QFAIL returns from this function, so only the first mismatch is reported, with both values
// in hex.
void compareRect(const QImage &layer, int x0, int y0, const QImage &expected)
{
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb got = rawPixel(layer, x0 + x, y0 + y);
            const QRgb want = rawPixel(expected, x, y);
            if (got != want)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): %3, expected %4")
                                     .arg(x).arg(y).arg(got, 8, 16, QLatin1Char('0')).arg(want, 8, 16, QLatin1Char('0'))));
        }
    }
}

}  // namespace

class TestEnginePictures : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and before each of its data rows, so engine state never
    // carries from one row into the next.
    void init() { resetEngineState(); }

    // The columns are: codec code, 24-bit flag, model index, nand flag, and the form the codec
    // must report as recorded.
    void codecFormats_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("colour24");
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("nand");
        QTest::addColumn<int>("recorded");
        // Here the recorded form equals the code at both depths. No entry uses code 7.
        const struct { const char *name; int code; int recorded16; int recorded24; } codes[] = {
            {"RGB565", 0, 0, 0}, {"softpng", 1, 1, 1}, {"aRGB4444", 2, 2, 2}, {"RGB565_zip", 3, 3, 3},
            {"softpng_zip", 4, 4, 4}, {"aRGB4444_zip", 5, 5, 5}, {"aRGB8888", 6, 6, 6}, {"aRGB8565", 8, 8, 8},
        };
        // Each code gives five rows: 16-bit on model 1, 16-bit with nand on model 3, and 24-bit on
        // model 4 without and with nand. The fifth row is covered next.
        for (const auto &c : codes) {
            QTest::newRow(qPrintable(QStringLiteral("%1 16-bit").arg(c.name))) << c.code << false << 1 << false << c.recorded16;
            QTest::newRow(qPrintable(QStringLiteral("%1 16-bit padded").arg(c.name))) << c.code << false << 3 << true << c.recorded16;
            QTest::newRow(qPrintable(QStringLiteral("%1 24-bit").arg(c.name))) << c.code << true << 4 << false << c.recorded24;
            QTest::newRow(qPrintable(QStringLiteral("%1 24-bit padded").arg(c.name))) << c.code << true << 4 << true << c.recorded24;
            // On model 5 every code is expected to be recorded as form 6, the code the table names
            // aRGB8888.
            QTest::newRow(qPrintable(QStringLiteral("%1 RV410 24-bit").arg(c.name))) << c.code << true << 5 << false << 6;
        }
    }

    // Every form through drawPictureOnto (the whole picture over the page background).
    void codecFormats()
    {
        QFETCH(int, code);
        QFETCH(bool, colour24);
        QFETCH(int, model);
        QFETCH(bool, nand);
        QFETCH(int, recorded);
        const QImage source = testPicture();
        // The codec is told about nand only on models 3 and 4. loadPicture still gets the row's
        // nand flag unchanged.
        const Encoded encoded = encodeWithCodec(source, code, colour24, model, nand && (model == 3 || model == 4));
        // The recorded form is checked before drawing, because the draw and the expectation both
        // depend on it.
        QCOMPARE(encoded.recorded, recorded);
        const Loaded at = loadPicture(encoded.data, colour24, model, nand);
        // The whole picture is drawn with its top left at (5, 3) on the display layer.
        drawPictureOnto(source.width(), source.height(), at.address, at.length, recorded, 0, 5, 3, source.width(),
                        source.height(), engine.layers.displayLayer);
        // For the plain RGB forms the expectation starts from the old screen. For every other form
        // it starts from the page background, which stands behind their transparent pixels.
        const bool plainRgb = recorded == pic::RGB565 || recorded == pic::RGB565Zip;
        compareRect(engine.layers.displayLayer, 5, 3,
                    expectedOver(source, recorded, colour24, plainRgb ? kOldScreen : kPageColour, false));
        // Nothing beside the picture changed.
        QCOMPARE(rawPixel(engine.layers.displayLayer, 4, 3), kOldScreen);
        QCOMPARE(rawPixel(engine.layers.displayLayer, 5 + source.width(), 3 + source.height() - 1), kOldScreen);
    }

    // Uses the same rows as codecFormats.
    void codecFormatsCut_data() { codecFormats_data(); }

    // Every form through drawPicture: a rectangle cut out of the picture, composed on the
    // target itself.
    void codecFormatsCut()
    {
        QFETCH(int, code);
        QFETCH(bool, colour24);
        QFETCH(int, model);
        QFETCH(bool, nand);
        QFETCH(int, recorded);
        const QImage source = testPicture();
        const Encoded encoded = encodeWithCodec(source, code, colour24, model, nand && (model == 3 || model == 4));
        const Loaded at = loadPicture(encoded.data, colour24, model, nand);
        // A 9 x 5 rectangle starting at column 2, row 1 of the source. It is drawn with its top
        // left at (20, 10).
        const QRect cut(2, 1, 9, 5);
        // Arguments: target position, target layer, cut origin in the source, source row width,
        // address, cut size, format. A drawn picture returns 1. formatsWithoutDecoder shows 0 for
        // a zero width.
        QCOMPARE(drawPicture(20, 10, engine.layers.displayLayer, cut.x(), cut.y(), source.width(), at.address,
                             cut.width(), cut.height(), recorded), 1);
        // Only ARGB4444Zip is expected stored as decoded, alpha included. Every other form is
        // blended over the old screen.
        const bool storeTranslucent = recorded == pic::ARGB4444Zip;
        compareRect(engine.layers.displayLayer, 20, 10,
                    expectedOver(source.copy(cut), recorded, colour24, kOldScreen, storeTranslucent));
    }

    void softpngBlackStaysVisibleIn24Bit()
    {
        // A 24-bit softpng picture without any transparency: its black is stored 02 02 02.
        QImage black(4, 1, QImage::Format_RGB32);
        black.fill(Qt::black);
        const Encoded encoded = encodeWithCodec(black, pic::Softpng, true, 1, false);
        // The three stored bytes are checked first, so a later failure points at drawing rather
        // than encoding.
        QCOMPARE(encoded.data.left(3), QByteArray("\x02\x02\x02", 3));
        const Loaded at = loadPicture(encoded.data, true, 1, false);
        drawPictureOnto(4, 1, at.address, at.length, pic::Softpng, 0, 0, 0, 4, 1, engine.layers.displayLayer);
        // The drawn pixel keeps the stored (2, 2, 2), fully opaque, rather than being treated as
        // transparent.
        QCOMPARE(rawPixel(engine.layers.displayLayer, 3, 0), qRgb(2, 2, 2));
    }

    void softpngPixels()
    {
        // Four bytes are two little-endian 16-bit pixels: 0x0000 and 0x0821.
        const Loaded at = loadPicture(QByteArray("\x00\x00\x21\x08", 4), false, 1, false);
        // For softpng the value 0 gives no colour at all.
        QVERIFY(!picturePixelColour(at.address, 0, pic::Softpng).isValid());
        // 0x0821 splits as 565 into red 1, green 1, blue 1. Shifting these left by 3, 2 and 3 bits
        // gives (8, 4, 8).
        QCOMPARE(picturePixelColour(at.address, 1, pic::Softpng).rgba(), qRgb(8, 4, 8));
        // The same zero value is an ordinary opaque black in RGB565.
        QCOMPARE(picturePixelColour(at.address, 0, pic::RGB565).rgba(), qRgb(0, 0, 0));
        QVERIFY(!picturePixelColour(at.address, 2, pic::RGB565).isValid());  // outside the image
        // Jpg has no per-pixel lookup, so the result is invalid even inside the image.
        QVERIFY(!picturePixelColour(at.address, 0, pic::Jpg).isValid());
    }

    void zipPaletteEntries()
    {
        // In ARGB4444Zip the top nibble is alpha: 0x0FFF has alpha 0, and 0x1FFF gives alpha 1 ×
        // 17 = 17 with its F colour nibbles widened to 255.
        QCOMPARE(qAlpha(zipEntryArgb(pic::ARGB4444Zip, 0x0FFF)), 0);
        QCOMPARE(zipEntryArgb(pic::ARGB4444Zip, 0x1FFF), qRgba(255, 255, 255, 17));
        // Entry 0 is transparent in SoftpngZip but opaque black in RGB565Zip.
        QCOMPARE(qAlpha(zipEntryArgb(pic::SoftpngZip, 0)), 0);
        QCOMPARE(zipEntryArgb(pic::RGB565Zip, 0), qRgb(0, 0, 0));
    }

    void zipRunsAndIndexBytesDrawAlike()
    {
        // Three pixels of entry 7, then one of entry 9, coded as runs and as index bytes.
        pic::ZipHeader header;
        header.width = 2;
        header.height = 2;
        header.segmentCount = 1;
        header.format = pic::RGB565Zip;
        pic::ZipPaletteBlock block;
        // 0xF800 is pure red and 0x001F pure blue in 565, hence 0xFFFF0000 and 0xFF0000FF below.
        block.palette[7] = 0xF800;
        block.palette[9] = 0x001F;
        // Builds header, one palette block and code bytes. The block's coding and code length are
        // set per call, so both encodings share one palette.
        const auto zip = [&](int coding, const QByteArray &codes) {
            block.coding = quint8(coding);
            block.codeLength = quint32(codes.size());
            QByteArray data = pic::serializeZipHeader(header);
            QByteArray b(pic::kZipPaletteBlockSize, '\0');
            pic::serializePaletteBlock(block, b.data());
            return data + b + codes;
        };
        // With coding 1 a byte n followed by an entry is a run of n + 1 pixels. With coding 0 each
        // byte is one pixel's entry.
        for (const QByteArray &data : {zip(1, QByteArray("\x02\x07\x00\x09", 4)), zip(0, QByteArray("\x07\x07\x07\x09", 4))}) {
            const Loaded at = loadPicture(data, false, 3, false);
            QCOMPARE(drawPicture(0, 0, engine.layers.displayLayer, 0, 0, 2, at.address, 2, 2, pic::RGB565Zip), 1);
            // Pixels run row by row, so (0, 1) is the third pixel, still entry 7, and (1, 1) is
            // the fourth, entry 9.
            QCOMPARE(rawPixel(engine.layers.displayLayer, 0, 0), 0xFFFF0000u);
            QCOMPARE(rawPixel(engine.layers.displayLayer, 0, 1), 0xFFFF0000u);
            QCOMPARE(rawPixel(engine.layers.displayLayer, 1, 1), 0xFF0000FFu);
            // The engine records the zip form it last drew; 3 is RGB565Zip.
            QCOMPARE(int(engine.lastZipFormat), 3);
        }
    }

    // Codes longer than one block read: the pixels on both sides of each block's end, for
    // one code byte a pixel and for runs (two bytes a pixel here, and a last odd byte that
    // begins no run).
    void zipCodesLongerThanABlock()
    {
        // Every third pixel is entry 7 and the others 9, so neighbouring pixels differ and any
        // byte read out of place shows.
        const auto entry = [](int pixel) { return pixel % 3 == 0 ? 7 : 9; };
        const auto colour = [&](int pixel) { return entry(pixel) == 7 ? 0xFFFF0000u : 0xFF0000FFu; };
        const auto zip = [](int width, int height, int coding, const QByteArray &codes) {
            pic::ZipHeader header;
            header.width = width;
            header.height = height;
            header.segmentCount = 1;
            header.format = pic::RGB565Zip;
            pic::ZipPaletteBlock block;
            block.palette[7] = 0xF800;
            block.palette[9] = 0x001F;
            block.coding = quint8(coding);
            block.codeLength = quint32(codes.size());
            QByteArray b(pic::kZipPaletteBlockSize, '\0');
            pic::serializePaletteBlock(block, b.data());
            return pic::serializeZipHeader(header) + b + codes;
        };
        // 64 x 80 pixels, one code byte each: the rows from 63 on show pixels 4032 to 5119.
        QByteArray bytes;
        // 64 × 80 = 5,120 code bytes.
        for (int p = 0; p < 64 * 80; ++p)
            bytes += char(entry(p));
        Loaded at = loadPicture(zip(64, 80, 0, bytes), false, 3, false);
        // Rows 63 to 79 of the picture, 17 rows, go to the top of the display. Pixel p therefore
        // lands at (p % 64, p / 64 − 63).
        QCOMPARE(drawPicture(0, 0, engine.layers.displayLayer, 0, 63, 64, at.address, 64, 17, pic::RGB565Zip), 1);
        // The samples straddle the 4,095/4,096 byte boundary and include the last pixel, 5,119.
        for (int p : {4032, 4094, 4095, 4096, 4097, 4098, 5119})
            QCOMPARE(rawPixel(engine.layers.displayLayer, p % 64, p / 64 - 63), colour(p));
        // 64 x 48 pixels as runs of one: 6,144 bytes and a last odd one.
        QByteArray runs;
        for (int p = 0; p < 64 * 48; ++p)
            runs += QByteArray(1, '\0') + char(entry(p));
        runs += char(0x7F);
        // The same data goes through drawPicture and then drawPictureOnto. It is reloaded each
        // pass, which refills the display layer.
        for (int onto = 0; onto < 2; ++onto) {
            at = loadPicture(zip(64, 48, 1, runs), false, 3, false);
            if (onto)
                drawPictureOnto(64, 48, at.address, at.length, pic::RGB565Zip, 0, 0, 0, 64, 48, engine.layers.displayLayer);
            else
                QCOMPARE(drawPicture(0, 0, engine.layers.displayLayer, 0, 0, 64, at.address, 64, 48, pic::RGB565Zip), 1);
            // Pixels 2,047 and 2,048 begin at bytes 4,094 and 4,096, on either side of the same
            // boundary as above.
            for (int p : {0, 2046, 2047, 2048, 2049, 3071})
                QCOMPARE(rawPixel(engine.layers.displayLayer, p % 64, p / 64), colour(p));
        }
    }

    void brokenZipPicturesDrawNothing_data()
    {
        // The rows cover a zero width, one code byte missing, ten bytes cut so the palette block
        // itself is short, and 200 segments announced for one block.
        QTest::addColumn<int>("cut");      // bytes cut off the end
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("segments");
        QTest::newRow("width 0") << 0 << 0 << 1;
        QTest::newRow("codes cut") << 1 << 4 << 1;
        QTest::newRow("palette block cut") << 10 << 4 << 1;
        QTest::newRow("more blocks than the image holds") << 0 << 4 << 200;
    }

    void brokenZipPicturesDrawNothing()
    {
        QFETCH(int, cut);
        QFETCH(int, width);
        QFETCH(int, segments);
        pic::ZipHeader header;
        header.width = width;
        header.height = 1;
        header.segmentCount = segments;
        header.format = pic::RGB565Zip;
        pic::ZipPaletteBlock block;
        // Entry 0 is white and all four code bytes are 0. Anything drawn would therefore show
        // white against the old screen.
        block.palette[0] = 0xFFFF;
        block.codeLength = 4;
        QByteArray b(pic::kZipPaletteBlockSize, '\0');
        pic::serializePaletteBlock(block, b.data());
        QByteArray data = pic::serializeZipHeader(header) + b + QByteArray(4, '\0');
        data.chop(cut);
        const Loaded at = loadPicture(data, false, 3, false);
        drawPicture(0, 0, engine.layers.displayLayer, 0, 0, 4, at.address, 4, 1, pic::RGB565Zip);
        drawPictureOnto(4, 1, at.address, at.length, pic::RGB565Zip, 0, 0, 0, 4, 1, engine.layers.displayLayer);
        // Neither draw path may touch any of the four pixels.
        for (int x = 0; x < 4; ++x)
            QCOMPARE(rawPixel(engine.layers.displayLayer, x, 0), kOldScreen);
    }

    void plainPicturesOutsideTheImageDrawNothing()
    {
        // Eight bytes of 0xFF are four white RGB565 pixels: enough for 2 × 2, while 3 × 2 would
        // need 12.
        const Loaded at = loadPicture(QByteArray(8, '\xFF'), false, 3, false);
        // 2 x 2 pixels are there, 3 x 2 are not.
        drawPicture(0, 0, engine.layers.displayLayer, 0, 0, 3, at.address, 3, 2, pic::RGB565);
        QCOMPARE(rawPixel(engine.layers.displayLayer, 0, 0), kOldScreen);
        // The length claims 12 bytes, but the image does not hold them, so nothing is drawn.
        drawPictureOnto(3, 2, at.address, 12, pic::RGB565, 0, 0, 0, 3, 2, engine.layers.displayLayer);
        QCOMPARE(rawPixel(engine.layers.displayLayer, 0, 0), kOldScreen);
        // A length shorter than the pixels it announces.
        drawPictureOnto(2, 2, at.address, 6, pic::RGB565, 0, 0, 0, 2, 2, engine.layers.displayLayer);
        QCOMPARE(rawPixel(engine.layers.displayLayer, 0, 0), kOldScreen);
        // With the true length of 8, the picture draws and its last pixel is white.
        drawPictureOnto(2, 2, at.address, 8, pic::RGB565, 0, 0, 0, 2, 2, engine.layers.displayLayer);
        QCOMPARE(rawPixel(engine.layers.displayLayer, 1, 1), 0xFFFFFFFFu);
        // An address far past the end.
        drawPicture(0, 5, engine.layers.displayLayer, 0, 0, 2, 0xFFFFFFF0u, 2, 2, pic::ARGB8888);
        QCOMPARE(rawPixel(engine.layers.displayLayer, 0, 5), kOldScreen);
    }

    void formatsWithoutDecoder()
    {
        const Loaded at = loadPicture(QByteArray(64, '\x55'), false, 3, false);
        // None of these formats has a decoder. drawPicture still returns 1, but neither path draws
        // anything.
        for (int format : {7, 9, 10, 200}) {
            QCOMPARE(drawPicture(0, 0, engine.layers.displayLayer, 0, 0, 4, at.address, 4, 4, format), 1);
            drawPictureOnto(4, 4, at.address, 64, format, 0, 0, 0, 4, 4, engine.layers.displayLayer);
        }
        QCOMPARE(rawPixel(engine.layers.displayLayer, 0, 0), kOldScreen);
        // A zero cut width returns 0.
        QCOMPARE(drawPicture(0, 0, engine.layers.displayLayer, 0, 0, 4, at.address, 0, 4, 0), 0);
    }

    void transferCapOfPictures_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("rows");
        // On model 0 only the first 100 of 300 rows are drawn; on model 3 all of them.
        QTest::newRow("model 0") << 0 << 100;
        QTest::newRow("model 3") << 3 << 300;
    }

    void transferCapOfPictures()
    {
        QFETCH(int, model);
        QFETCH(int, rows);
        ImageBuilder builder;
        builder.settings.modelIndex = model;
        builder.settings.panelWidth = 400;
        builder.settings.panelHeight = 300;
        // 400 × 300 × 4 = 480,000 bytes of 0xFF, opaque white in ARGB8888.
        const quint32 address = builder.append(QByteArray(400 * 300 * 4, '\xFF'));
        startEngine(builder.build());
        drawPicture(0, 0, engine.layers.displayLayer, 0, 0, 400, address, 400, 300, pic::ARGB8888);
        QCOMPARE(rawPixel(engine.layers.displayLayer, 399, rows - 1), 0xFFFFFFFFu);
        if (rows < 300)
            QCOMPARE(rawPixel(engine.layers.displayLayer, 399, rows), 0xFF000000u);
    }

    void plainColourPictures()
    {
        const Loaded at = loadPicture(QByteArray(4, '\0'), false, 3, false);
        // The page picture is a plain colour of form 16 at address 0x1234, holding 565 green in
        // its length field.
        engine.currentPagePicture.format = 16;
        engine.currentPagePicture.address = 0x1234;
        engine.currentPagePicture.lengthOrColour = 0x07E0;
        // An address one past the page picture's does not match, so nothing is drawn.
        drawPicture(0, 0, engine.layers.displayLayer, 0, 0, 4, 0x1235, 2, 2, 16);
        QCOMPARE(rawPixel(engine.layers.displayLayer, 0, 0), kOldScreen);
        drawPicture(0, 0, engine.layers.displayLayer, 0, 0, 4, 0x1234, 2, 2, 16);
        QCOMPARE(rawPixel(engine.layers.displayLayer, 1, 1), 0xFF00FF00u);
        // drawPictureOnto takes its colour, 565 blue, in the length argument. The 2 × 2 square at
        // (3, 3) covers (4, 4).
        drawPictureOnto(64, 48, 0, 0x001F, 16, 0, 3, 3, 2, 2, engine.layers.displayLayer);
        QCOMPARE(rawPixel(engine.layers.displayLayer, 4, 4), 0xFF0000FFu);
        // drawPictureCut also takes the colour directly: 0xF800 is red.
        drawPictureCut(6, 6, 0, 0, 1, 1, 4, at.address, 0xF800, 16);
        QCOMPARE(rawPixel(engine.layers.displayLayer, 6, 6), 0xFFFF0000u);
    }

    void compressedPagePictureComesFromTheBackground()
    {
        // A ZipPicture's head: its pixels are only in the page background.
        const Loaded at = loadPicture(QByteArray("RV\x40\x00\x30\x00\x01\x03\0\0\0\0", 12), false, 3, false);
        // With a zip page picture at this address, the pixels are read from the page background at
        // the cut origin (7, 8) instead of being decoded.
        engine.currentPagePicture.format = pic::RGB565Zip;
        engine.currentPagePicture.address = at.address;
        engine.layers.pageBackgroundLayer.setPixel(7, 8, 0xFF00FF00u);
        drawPicture(0, 0, engine.layers.displayLayer, 7, 8, 64, at.address, 1, 1, pic::RGB565);
        QCOMPARE(rawPixel(engine.layers.displayLayer, 0, 0), 0xFF00FF00u);
        // The same holds through drawPictureCut, with the zip form given directly.
        drawPictureCut(1, 0, 7, 8, 1, 1, 64, at.address, 0, pic::RGB565Zip);
        QCOMPARE(rawPixel(engine.layers.displayLayer, 1, 0), 0xFF00FF00u);
    }

    void everyStoredValueAtTheScreenEdges_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("asPage");
        QTest::addColumn<QPoint>("at");
        // Starting at (−3, −2) cuts off the top and left. At (100, 1) the picture runs past 320
        // and 240 on the right and bottom. At (319, 0) only its first column is visible.
        const struct { const char *name; QPoint at; } places[] = {
            {"top left cut off", QPoint(-3, -2)}, {"right and bottom cut off", QPoint(100, 1)},
            {"one column left", QPoint(319, 0)},
        };
        for (const auto &p : places) {
            QTest::newRow(qPrintable(QStringLiteral("RGB565, %1").arg(p.name))) << int(pic::RGB565) << false << p.at;
            QTest::newRow(qPrintable(QStringLiteral("aRGB4444, %1").arg(p.name))) << int(pic::ARGB4444) << false << p.at;
            QTest::newRow(qPrintable(QStringLiteral("aRGB4444 page, %1").arg(p.name))) << int(pic::ARGB4444) << true << p.at;
        }
    }

    // A 257 x 255 picture holding every 16-bit value (rows of odd length), cut by the
    // screen's edges: RGB565 widened to 8 bits rounded, aRGB4444 put over the screen
    // with source-over, and as the page picture stored as decoded.
    void everyStoredValueAtTheScreenEdges()
    {
        QFETCH(int, format);
        QFETCH(bool, asPage);
        QFETCH(QPoint, at);
        constexpr int kW = 257, kH = 255;
        // 257 × 255 = 65,535 pixels, pixel i holding the value i little-endian. The odd row length
        // puts every other row's start at an odd pixel.
        QByteArray data(kW * kH * 2, '\0');
        for (int i = 0; i < kW * kH; ++i) {
            data[2 * i] = char(i & 0xFF);
            data[2 * i + 1] = char((i >> 8) & 0xFF);
        }
        ImageBuilder builder;
        builder.settings.modelIndex = 3;
        builder.settings.panelWidth = 320;
        builder.settings.panelHeight = 240;
        const quint32 address = builder.append(data);
        startEngine(builder.build());
        QImage &display = engine.layers.displayLayer;
        display.fill(kOldScreen);
        // As the page picture, the expected values follow the page picture's format, not the
        // RGB565 passed to drawPicture.
        if (asPage) {
            engine.currentPagePicture.format = quint8(format);
            engine.currentPagePicture.address = address;
            drawPicture(at.x(), at.y(), display, 0, 0, kW, address, kW, kH, pic::RGB565);
        } else {
            drawPicture(at.x(), at.y(), display, 0, 0, kW, address, kW, kH, format);
        }
        // The whole screen is checked, so pixels outside the picture must keep the old screen.
        for (int y = 0; y < display.height(); ++y) {
            for (int x = 0; x < display.width(); ++x) {
                const int px = x - at.x(), py = y - at.y();
                QRgb want = kOldScreen;
                if (px >= 0 && py >= 0 && px < kW && py < kH) {
                    // The value of the pixel at (px, py) is py × 257 + px.
                    const quint16 v = quint16(py * kW + px);
                    // The widening rounds: a 5-bit 1 gives (255 + 15) / 31 = 8, a 6-bit 1 gives
                    // (255 + 31) / 63 = 4, and 31 gives 255. In aRGB4444 each nibble is multiplied
                    // by 17, with alpha in the top nibble.
                    const QRgb argb = format == pic::RGB565 ? qRgb(((v >> 11) * 255 + 15) / 31,
                                                                   ((v >> 5 & 0x3F) * 255 + 31) / 63,
                                                                   ((v & 0x1F) * 255 + 15) / 31)
                                                            : qRgba((v >> 8 & 0xF) * 17, (v >> 4 & 0xF) * 17,
                                                                    (v & 0xF) * 17, (v >> 12) * 17);
                    // The page picture is stored premultiplied as decoded; anything else is
                    // blended over the old screen.
                    want = asPage ? qPremultiply(argb) : blendOver(kOldScreen, qPremultiply(argb));
                }
                const QRgb got = rawPixel(display, x, y);
                if (got != want)
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): %3, expected %4")
                                         .arg(x).arg(y).arg(got, 8, 16, QLatin1Char('0')).arg(want, 8, 16, QLatin1Char('0'))));
            }
        }
    }

    void iconTableByLanguage()
    {
        ImageBuilder builder;
        builder.settings.modelIndex = 3;
        // Two 565 red pixels, stored little-endian.
        const quint32 pixels = builder.append(QByteArray("\x00\xF8\x00\xF8", 4));
        QByteArray table;
        // Six descriptors for three icons in each of two languages. Only the fifth, icon 1 of
        // language 1, has a nonzero length of 4.
        for (int i = 0; i < 2 * 3; ++i)
            table += descriptorBytes(pixels, 2, 1, i == 4 ? 4 : 0, pic::RGB565);
        builder.setWord(pelmora::flash::IconPartStart, builder.append(table));
        builder.setWord(pelmora::flash::IconCount, 3);
        startEngine(builder.build());
        engine.layers.displayLayer.fill(kOldScreen);
        drawIcon(1, 0, 0, 0, 0);  // language 0: length 0, nothing drawn
        QCOMPARE(rawPixel(engine.layers.displayLayer, 0, 0), kOldScreen);
        // Even when nothing is drawn, the descriptor that was read is kept in the engine.
        QCOMPARE(engine.lastPictureDescriptor.address, pixels);
        QCOMPARE(int(engine.lastPictureDescriptor.width), 2);
        engine.currentLanguage = 1;
        drawIcon(1, 0, 0, 0, 0);  // word 12 + 12 x (3 x 1 + 1)
        QCOMPARE(rawPixel(engine.layers.displayLayer, 1, 0), 0xFFFF0000u);
        // Icon 3 lies past the three icons of a language, so the kept descriptor has length 0 and
        // nothing is drawn.
        drawIcon(3, 10, 0, 0, 0);  // beyond the icons of a language
        QCOMPARE(engine.lastPictureDescriptor.length, 0u);
        QCOMPARE(rawPixel(engine.layers.displayLayer, 10, 0), kOldScreen);
    }
};

// Runs every private slot in order, each data function before its test. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestEnginePictures)
#include "tst_engine_pictures.moc"
