// Whether a widget's rectangle lies inside another: the screen for the project check, an
// owner widget for the build's overlap groups.
#include "designer/common/rectangles.h"

#include <QRect>
#include <QtTest>

using namespace kestrune;

class TestRectangles : public QObject
{
    Q_OBJECT
private slots:
    void rectNotInside_data()
    {
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<QRect>("inner");
        QTest::addColumn<bool>("notInside");
        const QRect screen(0, 0, 800, 480);
        // Edges that meet count as inside: 700 + 100 = 800 and 400 + 80 = 480 end exactly on the
        // screen's right and bottom, while a start at 701 ends at 801, one pixel past.
        QTest::newRow("touching the corner") << screen << QRect(700, 400, 100, 80) << false;
        QTest::newRow("one pixel over") << screen << QRect(701, 400, 100, 80) << true;
        QTest::newRow("left of the screen") << screen << QRect(-1, 0, 10, 10) << true;
        QTest::newRow("the whole screen") << screen << screen << false;
        // An empty inner rectangle counts as not inside, yet a zero width with a height of 5 is
        // inside, and nothing fits in an outer rectangle of no size.
        QTest::newRow("no size") << screen << QRect(10, 10, 0, 0) << true;
        QTest::newRow("no width") << screen << QRect(10, 10, 0, 5) << false;
        QTest::newRow("inside an outer of no size") << QRect(10, 10, 0, 0) << QRect(10, 10, 1, 1) << true;
        // A negative size spans back from the corner: 3 - 5 - 1 lies left of the screen.
        QTest::newRow("negative width past the edge") << screen << QRect(3, 10, -5, 10) << true;
        // Here 30 - 5 - 1 = 24 keeps the back-spanning rectangle on the screen; the height row
        // below runs 2 - 5 - 1 = -4, above the top.
        QTest::newRow("negative width inside") << screen << QRect(30, 10, -5, 10) << false;
        QTest::newRow("negative height past the edge") << screen << QRect(10, 2, 10, -5) << true;
        QTest::newRow("inside a widget") << QRect(100, 100, 50, 50) << QRect(110, 120, 40, 30) << false;
        QTest::newRow("over a widget's edge") << QRect(100, 100, 50, 50) << QRect(110, 120, 41, 30) << true;
    }
    void rectNotInside()
    {
        QFETCH(QRect, outer);
        QFETCH(QRect, inner);
        QFETCH(bool, notInside);
        // Each rectangle goes in as its x, y, width and height, so a negative width from QRect
        // reaches the function as it is.
        QCOMPARE(kestrune::rectNotInside(outer.x(), outer.y(), outer.width(), outer.height(), inner.x(), inner.y(),
                                         inner.width(), inner.height()),
                 notInside);
    }
};

QTEST_GUILESS_MAIN(TestRectangles)
#include "tst_rectangles.moc"
