// Turning rectangles and points into the panel's orientation.
#include "designer/kinds/compilecontext.h"
#include "shared/rotation.h"

#include <QtTest>

using namespace kestrune;
using namespace pelmora;

namespace {
quint32 pack(int low, int high)
{
    // x goes in the low 16 bits and y in the high 16, each cut to 16 bits, so -60 packs as 65536 -
    // 60.
    return quint32(low & 0xFFFF) | (quint32(high & 0xFFFF) << 16);
}
}  // namespace

class TestRotation : public QObject
{
    Q_OBJECT
private slots:
    void rotateRect_data()
    {
        QTest::addColumn<int>("frameWidth");
        QTest::addColumn<int>("frameHeight");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("turned");
        // Rotation 1 swaps width and height, maps x to 800 - y - h and maps y to x: (0, 0, 100,
        // 50) gives x = 800 - 0 - 50 = 750.
        QTest::newRow("90 on 480x800") << 800 << 480 << 1 << QRect(0, 0, 100, 50) << QRect(750, 0, 50, 100);
        // Rotation 3 maps x to y and y to 480 - x - w: 480 - 0 - 100 = 380.
        QTest::newRow("270 on 480x800") << 800 << 480 << 3 << QRect(0, 0, 100, 50) << QRect(0, 380, 50, 100);
        QTest::newRow("180 on 800x480") << 800 << 480 << 2 << QRect(0, 0, 100, 50) << QRect(700, 430, 100, 50);
        QTest::newRow("90 inside") << 800 << 480 << 1 << QRect(10, 20, 30, 40) << QRect(740, 10, 40, 30);
        QTest::newRow("270 inside") << 800 << 480 << 3 << QRect(10, 20, 30, 40) << QRect(20, 440, 40, 30);
        QTest::newRow("upright") << 800 << 480 << 0 << QRect(1, 2, 3, 4) << QRect(1, 2, 3, 4);
        // Rotations outside 0 to 3, such as 4 and -1, return the rectangle as it came.
        QTest::newRow("rotation 4") << 800 << 480 << 4 << QRect(1, 2, 3, 4) << QRect(1, 2, 3, 4);
        QTest::newRow("rotation -1") << 800 << 480 << -1 << QRect(1, 2, 3, 4) << QRect(1, 2, 3, 4);
        // 100 - 150 - 10 = -60 is kept in 16 bits and reads back as 65476, while y gives 100 - 0 -
        // 10 = 90.
        QTest::newRow("outside the frame wraps") << 100 << 100 << 2 << QRect(150, 0, 10, 10)
                                                 << QRect(65536 - 60, 90, 10, 10);
    }
    void rotateRect()
    {
        QFETCH(int, frameWidth);
        QFETCH(int, frameHeight);
        QFETCH(int, rotation);
        QFETCH(QRect, rect);
        QFETCH(QRect, turned);
        const quint32 position = pack(rect.x(), rect.y());
        const quint32 size = pack(rect.width(), rect.height());
        // The result carries the packed position in its low 32 bits and the packed size in its
        // high 32.
        const quint64 expected = quint64(pack(turned.x(), turned.y())) | (quint64(pack(turned.width(), turned.height())) << 32);
        QCOMPARE(rotateRectInFrame(position, size, rotation, frameWidth, frameHeight), expected);
    }

    // The build turns a rectangle in the frame of its pass (the vice page in the cross-page
    // pass), in the page frame, or in the panel (the page frame while the panel is unknown).
    void compileFramesAreSeparate()
    {
        kestrune::CompileContext c;
        c.screenRotation = 2;
        c.pagePictureWidth = 800;
        c.pagePictureHeight = 480;
        c.vicePageWidth = 200;
        c.vicePageHeight = 100;
        int x = 0, y = 0, w = 0, h = 0;
        const auto turned = [&] { return QRect(x, y, w, h); };
        // With pagePassFlag unset, rotateRect turns in the 800 x 480 page frame: 800 - 0 - 100 =
        // 700 and 480 - 0 - 50 = 430.
        c.rotateRect(0, 0, 100, 50, &x, &y, &w, &h);
        QCOMPARE(turned(), QRect(700, 430, 100, 50));
        // Before panelWidth and panelHeight are set, the panel frame falls back to the page frame
        // and gives the same result.
        c.rotateRectInPanel(0, 0, 100, 50, &x, &y, &w, &h);
        QCOMPARE(turned(), QRect(700, 430, 100, 50));
        c.pagePassFlag = 1;
        c.rotateRect(0, 0, 100, 50, &x, &y, &w, &h);
        // In the cross-page pass the vice page's 200 x 100 frame is used instead: 200 - 100 = 100
        // and 100 - 50 = 50.
        QCOMPARE(turned(), QRect(100, 50, 100, 50));
        c.rotateRectInPage(0, 0, 100, 50, &x, &y, &w, &h);
        QCOMPARE(turned(), QRect(700, 430, 100, 50));
        c.panelWidth = 1024;
        c.panelHeight = 600;
        c.rotateRectInPanel(0, 0, 100, 50, &x, &y, &w, &h);
        // Once set, the 1024 x 600 panel gives 1024 - 100 = 924 and 600 - 50 = 550.
        QCOMPARE(turned(), QRect(924, 550, 100, 50));
    }

    void rotatePoint_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QPoint>("turned");
        // A point has no width to subtract: rotation 1 maps (x, y) to (800 - y, x), so the origin
        // lands on 800, not 799.
        QTest::newRow("origin 90") << QPoint(0, 0) << 1 << QPoint(800, 0);
        QTest::newRow("origin 180") << QPoint(0, 0) << 2 << QPoint(800, 480);
        QTest::newRow("origin 270") << QPoint(0, 0) << 3 << QPoint(0, 480);
        QTest::newRow("origin upright") << QPoint(0, 0) << 0 << QPoint(0, 0);
        QTest::newRow("point 90") << QPoint(10, 20) << 1 << QPoint(780, 10);
        QTest::newRow("point 180") << QPoint(10, 20) << 2 << QPoint(790, 460);
        QTest::newRow("point 270") << QPoint(10, 20) << 3 << QPoint(20, 470);
        QTest::newRow("far edge 180") << QPoint(800, 480) << 2 << QPoint(0, 0);
        // Rotation 7 leaves the point where it was, as rotation 0 does.
        QTest::newRow("other rotation") << QPoint(10, 20) << 7 << QPoint(10, 20);
    }
    void rotatePoint()
    {
        QFETCH(QPoint, point);
        QFETCH(int, rotation);
        QFETCH(QPoint, turned);
        QCOMPARE(pelmora::rotatePoint(pack(point.x(), point.y()), 800, 480, rotation), pack(turned.x(), turned.y()));
    }
};

QTEST_GUILESS_MAIN(TestRotation)
#include "tst_rotation.moc"
