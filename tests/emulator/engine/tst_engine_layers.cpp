// Device colours, drawing primitives and layer transfers.

#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"

#include <QPainter>
#include <QtTest>

using namespace vimbrel;

namespace {
// Reads with QImage::pixel. For opaque pixels the premultiplied and plain values agree, so the
// expected values can be written plainly.
QRgb composePixel(int x, int y)
{
    return engine.layers.composeLayer.pixel(x, y);
}
}  // namespace

class TestEngineLayers : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetEngineState();
        // Every test works on a 400 × 320 screen with fresh layers.
        engine.screenWidth = 400;
        engine.screenHeight = 320;
        createLayers(400, 320);
    }

    void layersStartFilled()
    {
        QCOMPARE(engine.layers.displayLayer.size(), QSize(400, 320));
        // The slide strip is three screens wide, 3 × 400 = 1200. The text backdrop starts opaque
        // black, and createLayers leaves the overlay layer null.
        QCOMPARE(engine.layers.slideStripLayer.size(), QSize(1200, 320));
        QCOMPARE(engine.layers.displayLayer.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(engine.layers.textBackdropLayer.pixel(399, 319), 0xFF000000u);
        QVERIFY(engine.layers.overlayLayer.isNull());
    }

    // format goes to engine.colourFormat; mode is deviceColourToQColor's second argument. In 565,
    // 0x0821 is red 1, green 1, blue 1, which widens by bit repetition to 0x08, 0x04, 0x08. In
    // 4444, 0x80F0 splits into alpha 8, red 0, green F and blue 0, and each nibble is doubled,
    // giving 0x8800FF00. Format 1 with mode 0 drops the top byte and makes the colour opaque; mode
    // 2 keeps that byte as alpha.
    void deviceColours_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<uint>("colour");
        QTest::addColumn<int>("mode");
        QTest::addColumn<uint>("argb");
        QTest::newRow("565 red") << 0 << 0xF800u << 0 << 0xFFFF0000u;
        QTest::newRow("565 green") << 0 << 0x07E0u << 0 << 0xFF00FF00u;
        QTest::newRow("565 small") << 0 << 0x0821u << 0 << 0xFF080408u;
        QTest::newRow("565 upper bits ignored") << 0 << 0xABCDF800u << 0 << 0xFFFF0000u;
        QTest::newRow("4444") << 0 << 0x80F0u << 2 << 0x8800FF00u;
        QTest::newRow("888") << 1 << 0x12345678u << 0 << 0xFF345678u;
        QTest::newRow("8888") << 1 << 0x12345678u << 2 << 0x12345678u;
    }

    void deviceColours()
    {
        QFETCH(int, format);
        QFETCH(uint, colour);
        QFETCH(int, mode);
        QFETCH(uint, argb);
        engine.colourFormat = quint8(format);
        const QColor c = deviceColourToQColor(colour, mode);
        QVERIFY(c.isValid());
        QCOMPARE(c.rgba(), argb);
    }

    void invalidColours()
    {
        // Mode 1 is rejected under format 0, and colour format 2 rejects even mode 0. A fill with
        // such a colour leaves the layer as it was.
        QVERIFY(!deviceColourToQColor(0xF800, 1).isValid());
        engine.colourFormat = 2;
        QVERIFY(!deviceColourToQColor(0xF800, 0).isValid());
        fillDisplayRect(0, 0, 4, 4, 0xF800);  // draws nothing
        QCOMPARE(engine.layers.displayLayer.pixel(0, 0), 0xFF000000u);
    }

    void lineSteps()
    {
        // Lines include both end points: (0,0) to (3,0) sets four pixels, and x = 4 stays black.
        // The 45-degree line from (0,2) to (3,5) sets exactly one pixel per step. A thick line of
        // width 0 draws nothing, while width 2 reaches the row below, y = 6.
        fillComposeRect(0, 0, 10, 10, 0x0000);
        drawComposeLine(0, 0, 3, 0, 0xFFFF);
        for (int x = 0; x <= 3; ++x)
            QCOMPARE(composePixel(x, 0), 0xFFFFFFFFu);
        QCOMPARE(composePixel(4, 0), 0xFF000000u);
        drawComposeLine(0, 2, 3, 5, 0xF800);
        for (int k = 0; k <= 3; ++k)
            QCOMPARE(composePixel(k, 2 + k), 0xFFFF0000u);
        QCOMPARE(composePixel(1, 2), 0xFF000000u);
        drawComposeThickLine(5, 5, 8, 5, 0x001F, 0);
        QCOMPARE(composePixel(5, 5), 0xFF000000u);
        drawComposeThickLine(5, 5, 8, 5, 0x001F, 2);
        QCOMPARE(composePixel(8, 6), 0xFF0000FFu);
    }

    void pixelsOutsideAreDropped()
    {
        // Single pixels off the layer are ignored and rectangles are clipped. The first fill
        // reaches the corner (399,319); the second keeps only (0,0) of its 6 × 6.
        setComposePixel(-1, 0, 0xFFFF);
        setComposePixel(400, 0, 0xFFFF);
        fillDisplayRect(390, 310, 100, 100, 0xFFFF);
        fillDisplayRect(-5, -5, 6, 6, 0xFFFF);
        QCOMPARE(engine.layers.displayLayer.pixel(399, 319), 0xFFFFFFFFu);
        QCOMPARE(engine.layers.displayLayer.pixel(0, 0), 0xFFFFFFFFu);
        QCOMPARE(engine.layers.displayLayer.pixel(1, 1), 0xFF000000u);
        fillOverlayRect(0, 0, 10, 10, 0xFFFF);  // null overlay layer takes nothing
        QVERIFY(engine.layers.overlayLayer.isNull());
    }

    void sides()
    {
        // In screen coordinates (5,5) lies below the segment from (0,0) to (10,0) and gives 1; a
        // point on the segment gives 0.
        QCOMPARE(sideOfSegment(0, 0, 10, 0, 5, 5), 1);
        QCOMPARE(sideOfSegment(0, 0, 10, 0, 5, 0), 0);
    }

    void blendMatchesQPainter()
    {
        // The blend of plotPoint and blendPixel is QPainter's source-over.
        QImage expected(1, 1, QImage::Format_ARGB32_Premultiplied);
        // Reference: a white pen at alpha 127 on an opaque pixel, drawn by QPainter into the same
        // premultiplied format.
        expected.fill(qRgb(10, 200, 30));
        {
            QPainter painter(&expected);
            painter.setPen(QColor(255, 255, 255, 127));
            painter.drawPoint(0, 0);
        }
        fillComposeRect(0, 0, 1, 1, 0);
        QImage &compose = engine.layers.composeLayer;
        compose.setPixel(0, 0, qRgb(10, 200, 30));
        // Alpha 0.5 must round to the same result as QPainter's 127, while alpha 1 replaces the
        // pixel outright.
        blendPixel(0, 0, 0.5f, 0xFFFF);
        QCOMPARE(compose.pixel(0, 0), expected.pixel(0, 0));
        blendPixel(1, 0, 1.0f, 0xF800);
        QCOMPARE(compose.pixel(1, 0), 0xFFFF0000u);
        const QRgb before = compose.pixel(2, 0);
        // Alpha 0 and NaN leave the pixel untouched. Alpha 3 is held at full strength, so the
        // result is pure blue.
        blendPixel(2, 0, 0.0f, 0xFFFF);
        blendPixel(2, 0, std::nanf(""), 0xFFFF);
        QCOMPARE(compose.pixel(2, 0), before);
        blendPixel(2, 0, 3.0f, 0x001F);
        QCOMPARE(compose.pixel(2, 0), 0xFF0000FFu);
    }

    void transferCap_data()
    {
        // rows is how many rows of the 300 × 300 transfer reach the display. Models 2 and 0 stop
        // at 133 and model 3 takes all 300. A last zip format of 3 lifts the limit for model 2,
        // but 4 does not.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("zip");
        QTest::addColumn<int>("rows");
        QTest::newRow("small model") << 2 << 0 << 133;
        QTest::newRow("larger model") << 3 << 0 << 300;
        QTest::newRow("small model after RGB565_zip") << 2 << 3 << 300;
        QTest::newRow("small model after softpng_zip") << 0 << 4 << 133;
    }

    void transferCap()
    {
        QFETCH(int, model);
        QFETCH(int, zip);
        QFETCH(int, rows);
        engine.modelIndex = quint8(model);
        engine.lastZipFormat = quint8(zip);
        fillComposeRect(0, 0, 300, 300, 0xFFFF);
        // The whole white square is offered. The two reads check the last row drawn and the first
        // row left black.
        QCOMPARE(blitToDisplay(0, 0, engine.layers.composeLayer, 0, 0, 300, 300), 1);
        QCOMPARE(engine.layers.displayLayer.pixel(10, rows - 1), 0xFFFFFFFFu);
        QCOMPARE(engine.layers.displayLayer.pixel(10, rows), 0xFF000000u);
        QCOMPARE(int(engine.lastZipFormat), 0);  // the exception lasts one transfer
    }

    void copiesFromOutsideArriveTransparent()
    {
        QImage target(4, 4, QImage::Format_ARGB32_Premultiplied);
        target.fill(0xFF112233u);
        QImage source(2, 2, QImage::Format_ARGB32_Premultiplied);
        source.fill(0xFFFFFFFFu);
        // Source origin (1,1), target origin (0,0), size 3 × 3. Only source pixel (1,1) lies
        // inside the 2 × 2 source, so target (0,0) turns white and the rest of the 3 × 3 becomes
        // transparent 0. Target (3,3), outside the rectangle, keeps its colour.
        copyLayerRect(1, 1, source, 0, 0, 3, 3, target);
        QCOMPARE(target.pixel(0, 0), 0xFFFFFFFFu);
        QCOMPARE(target.pixel(1, 0), 0u);
        QCOMPARE(target.pixel(0, 1), 0u);
        QCOMPARE(target.pixel(3, 3), 0xFF112233u);
        // Overlapping move inside one image.
        QImage strip(4, 1, QImage::Format_ARGB32_Premultiplied);
        for (int x = 0; x < 4; ++x)
            strip.setPixel(x, 0, qRgb(x, x, x));
        // Shifting right by one inside the same image must read each source pixel before it is
        // overwritten, so (3,0) gets the old (2,0), not a value smeared along from (0,0).
        copyLayerRect(0, 0, strip, 1, 0, 3, 1, strip);
        QCOMPARE(strip.pixel(1, 0), qRgb(0, 0, 0));
        QCOMPARE(strip.pixel(3, 0), qRgb(2, 2, 2));
    }

    void triangle()
    {
        fillComposeRect(0, 0, 20, 20, 0);
        // Triangle (0,0), (10,0), (0,10): (2,2) lies inside, while (9,9) has x + y = 18 > 10 and
        // stays black.
        fillPolygon(0, 0, 10, 0, 0, 10, 0x07E0);
        QCOMPARE(composePixel(2, 2), 0xFF00FF00u);
        QCOMPARE(composePixel(9, 9), 0xFF000000u);
    }
};

QTEST_MAIN(TestEngineLayers)
#include "tst_engine_layers.moc"
