// Zoom steps, backlight darkening and the mapping of mouse points to device pixels.
#include "emulator/window/screenview.h"

#include <QtTest>

using namespace vimbrel;

class TestScreenView : public QObject
{
    Q_OBJECT
private slots:
    // Each step adds 0.2 until the zoom reaches 3.0. Ten steps go from 1.0 to 3.0, and the last
    // two stay there. Percents are rounded so that float error from the repeated additions cannot
    // fail the compare.
    void zoomInStopsAtThree()
    {
        float zoom = 1.0f;
        QList<int> percents;
        for (int i = 0; i < 12; ++i) {
            zoom = zoomedIn(zoom);
            percents.append(qRound(zoom * 100));
        }
        QCOMPARE(percents, (QList<int>{120, 140, 160, 180, 200, 220, 240, 260, 280, 300, 300, 300}));
        // At the top zoom an 800 by 480 frame is shown at 2400 by 1440, three times each side.
        QCOMPARE(shownFrame(QImage(800, 480, QImage::Format_RGB32), 0, 800, 480, zoom).size(), QSize(2400, 1440));
    }

    // Steps go down by 0.2 to a floor of 0.4, reached on the third step. An 800 by 480 frame then
    // shows as 320 by 192.
    void zoomOutStopsAtZeroPointFour()
    {
        float zoom = 1.0f;
        QList<int> percents;
        for (int i = 0; i < 5; ++i) {
            zoom = zoomedOut(zoom);
            percents.append(qRound(zoom * 100));
        }
        QCOMPARE(percents, (QList<int>{80, 60, 40, 40, 40}));
        QCOMPARE(shownFrame(QImage(800, 480, QImage::Format_RGB32), 0, 800, 480, zoom).size(), QSize(320, 192));
    }

    // Ten steps up end exactly at the 3.0 limit, so ten steps down return to 1.0 only if both
    // directions use the same steps.
    void upAndDownRetraceTheSameSteps()
    {
        float zoom = 1.0f;
        for (int i = 0; i < 10; ++i)
            zoom = zoomedIn(zoom);
        for (int i = 0; i < 10; ++i)
            zoom = zoomedOut(zoom);
        QCOMPARE(qRound(zoom * 100), 100);
    }

    void backlightDarkens_data()
    {
        QTest::addColumn<int>("pwm");
        QTest::addColumn<int>("red");
        QTest::newRow("full brightness") << 0 << 255;
        QTest::newRow("brightness 62") << 7 << 248;
        QTest::newRow("brightness 32") << 127 << 128;
        QTest::newRow("dark") << 255 << 0;
    }
    // The expected red is 255 minus pwm (255 − 7 = 248, 255 − 127 = 128), and a difference of one
    // is allowed for rounding.
    void backlightDarkens()
    {
        QFETCH(int, pwm);
        QFETCH(int, red);
        QImage frame(10, 10, QImage::Format_RGB32);
        frame.fill(QColor(255, 0, 0));
        const QImage shown = darkenedPicture(frame, pwm, 10, 10);
        QVERIFY(qAbs(QColor(shown.pixel(5, 5)).red() - red) <= 1);
    }

    // Only the width by height area given to darkenedPicture is darkened: in a 20 wide frame with
    // a 10 by 10 screen, x = 15 keeps its white.
    void darkeningCoversOnlyTheScreen()
    {
        QImage frame(20, 10, QImage::Format_RGB32);
        frame.fill(Qt::white);
        const QImage shown = darkenedPicture(frame, 255, 10, 10);
        QCOMPARE(QColor(shown.pixel(5, 5)), QColor(Qt::black));
        QCOMPARE(QColor(shown.pixel(15, 5)), QColor(Qt::white));
    }

    void pointsMapToDevicePixels_data()
    {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QPoint>("device");
        QTest::newRow("first pixel") << QPoint(0, 0) << 1.0f << QPoint(0, 0);
        QTest::newRow("left of the screen") << QPoint(-1, 0) << 1.0f << QPoint(-1, 0);
        QTest::newRow("zoom 2") << QPoint(9, 9) << 2.0f << QPoint(4, 4);
        QTest::newRow("truncated toward zero") << QPoint(-1, 3) << 2.0f << QPoint(0, 1);
    }
    // The offset is divided by the zoom and truncated toward zero, without clamping: (9, 9) at
    // zoom 2 gives (4, 4), (−1, 3) gives (0, 1), and (−1, 0) at zoom 1 stays negative.
    void pointsMapToDevicePixels()
    {
        QFETCH(QPoint, offset);
        QFETCH(float, zoom);
        QFETCH(QPoint, device);
        QCOMPARE(devicePointOf(offset, zoom), device);
    }
};

QTEST_MAIN(TestScreenView)
#include "tst_screenview.moc"
