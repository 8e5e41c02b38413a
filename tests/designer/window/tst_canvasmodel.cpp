/*
 * Checks the pure geometry behind the canvas: zoom stepping and its status text, and truncating
 * conversions between design and canvas pixels. It also covers the rubber band and which placed
 * widgets it catches, dragging a selection by whole design pixels, and rewriting the two position
 * fields of a page line. The widget helper builds PlacedWidget values from the real kind table, so
 * kind rules such as video's band rule come from the descriptors. Zoom factors are given as float
 * bit patterns through floatOfBits, so every row uses one exact factor.
 */
#include "designer/window/canvasmodel.h"

#include <QtTest>

#include "tests/designer/window/canvastestsupport.h"


using namespace kestrune;
using kestrune::test::floatOfBits;

namespace {

// Names the widget prefix_slot and uses the slot as both its line index and its slot. lockState
// defaults to 1, and 2 marks a locked widget in the rows below.
PlacedWidget widget(const char *prefix, int slot, int x, int y, int w, int h, int lockState = 1)
{
    PlacedWidget p;
    p.kind = kindByPrefix(QLatin1String(prefix));
    p.line = slot;
    p.place.name = QLatin1String(prefix) + QLatin1Char('_') + QString::number(slot);
    p.place.slot = slot;
    p.place.x = x;
    p.place.y = y;
    p.place.w = w;
    p.place.h = h;
    p.place.lockState = lockState;
    return p;
}

}  // namespace

// Lets QVector<PlacedWidget> be a QTest column and be read with QFETCH.
Q_DECLARE_METATYPE(QVector<PlacedWidget>)

class TestCanvasModel : public QObject
{
    Q_OBJECT

private slots:
    void zoomStepsUpAndDown_data()
    {
        QTest::addColumn<QString>("steps");  // "+" in, "-" out, "1" 100 %
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<int>("percent");
        // The factors run from 40 to 300 % in steps of 20. Five steps in from 100 reach 200, ten
        // reach 300 and three out reach 40; further steps at either end keep the last factor.
        QTest::newRow("start") << "" << 0x3f800000u << 100;
        QTest::newRow("one in") << "+" << 0x3f99999au << 120;
        QTest::newRow("two in") << "++" << 0x3fb33334u << 140;
        QTest::newRow("five in") << "+++++" << 0x40000001u << 200;
        QTest::newRow("ten in") << "++++++++++" << 0x40400002u << 300;
        QTest::newRow("twelve in stop at 300") << "++++++++++++" << 0x40400002u << 300;
        QTest::newRow("one out") << "-" << 0x3f4ccccdu << 80;
        QTest::newRow("two out") << "--" << 0x3f19999au << 60;
        QTest::newRow("three out reaches 40") << "---" << 0x3eccccceu << 40;
        QTest::newRow("five out stop at 40") << "-----" << 0x3eccccceu << 40;
        QTest::newRow("300 back ten") << "++++++++++----------" << 0x3f800000u << 100;
        QTest::newRow("40 back three") << "---+++" << 0x3f800000u << 100;
        QTest::newRow("40 up to 120") << "-----++++" << 0x3f99999au << 120;
        // Eight steps in reach 260, then "1" sets the factor straight back to 1.0.
        QTest::newRow("100 % from 260") << "++++++++1" << 0x3f800000u << 100;
    }
    void zoomStepsUpAndDown()
    {
        QFETCH(QString, steps);
        QFETCH(quint32, bits);
        QFETCH(int, percent);
        float zoom = 1.0f;
        for (QChar step : steps) {
            if (step == '+')
                zoom = zoomedIn(zoom);
            else if (step == '-')
                zoom = zoomedOut(zoom);
            else
                zoom = 1.0f;
        }
        QCOMPARE(zoom, floatOfBits(bits));
        QCOMPARE(zoomPercent(zoom), percent);
    }

    // QSet compares floats exactly, so the count equals zoomStepCount only if every path to a
    // factor, going out or coming back in, yields the very same float. Twenty steps out from 100
    // stop at 40, and thirty in then pass every factor up to 300.
    void zoomVisitsFourteenFactors()
    {
        QSet<float> seen;
        float zoom = 1.0f;
        for (int i = 0; i < 20; ++i) {
            seen.insert(zoom);
            zoom = zoomedOut(zoom);
        }
        for (int i = 0; i < 30; ++i) {
            seen.insert(zoom);
            zoom = zoomedIn(zoom);
        }
        QCOMPARE(seen.size(), zoomStepCount);
    }

    void zoomStatusTexts_data()
    {
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        // The text keeps two trailing spaces; language 1 selects the Chinese label and 0 the
        // English one.
        QTest::newRow("140 English") << 0x3fb33334u << 0 << "UI Page: 140%  ";
        QTest::newRow("140 Chinese") << 0x3fb33334u << 1 << QString::fromUtf8("设计界面: 140%  ");
        QTest::newRow("40") << 0x3eccccceu << 0 << "UI Page: 40%  ";
        QTest::newRow("300") << 0x40400002u << 0 << "UI Page: 300%  ";
    }
    void zoomStatusTexts()
    {
        QFETCH(quint32, bits);
        QFETCH(int, language);
        QFETCH(QString, text);
        QCOMPARE(zoomStatusText(floatOfBits(bits), language), text);
    }

    void conversionsTruncate_data()
    {
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<int>("design");
        QTest::addColumn<int>("canvas");
        QTest::addColumn<int>("back");
        // 50 at 120 % is 60 on the canvas, but 60 divided back lands just under 50 and truncates
        // to 49, so a round trip can lose a pixel.
        QTest::newRow("120 % loses one") << 0x3f99999au << 50 << 60 << 49;
        // 1024 x 0.6 is 614.4, so 614; 614 / 0.6 is 1023.3, so 1023.
        QTest::newRow("60 % page width") << 0x3f19999au << 1024 << 614 << 1023;
        QTest::newRow("60 % page height") << 0x3f19999au << 600 << 360 << 599;
        QTest::newRow("100 % exact") << 0x3f800000u << 123 << 123 << 123;
        // 7 at 40 % is 2.8, so 2; dividing 2 back gives just under 5, so 4.
        QTest::newRow("40 %") << 0x3eccccceu << 7 << 2 << 4;
        // Truncation goes toward zero for negatives too: -5 becomes -6, and -6 back becomes -4,
        // not -5.
        QTest::newRow("negative toward zero") << 0x3f99999au << -5 << -6 << -4;
    }
    void conversionsTruncate()
    {
        QFETCH(quint32, bits);
        QFETCH(int, design);
        QFETCH(int, canvas);
        QFETCH(int, back);
        const float zoom = floatOfBits(bits);
        QCOMPARE(designToCanvas(design, zoom), canvas);
        QCOMPARE(canvasToDesign(canvas, zoom), back);
    }

    void bandIsTheSameWhicheverWayItIsDrawn_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("pointer");
        QTest::newRow("top-left to bottom-right") << QPoint(10, 20) << QPoint(130, 90);
        QTest::newRow("bottom-right to top-left") << QPoint(130, 90) << QPoint(10, 20);
        QTest::newRow("top-right to bottom-left") << QPoint(130, 20) << QPoint(10, 90);
        QTest::newRow("bottom-left to top-right") << QPoint(10, 90) << QPoint(130, 20);
    }
    void bandIsTheSameWhicheverWayItIsDrawn()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, pointer);
        // Whichever corner the press was at, the band comes out as the same rectangle. Its width
        // 120 and height 70 are the plain differences of the coordinates, with no extra pixel.
        QCOMPARE(bandRect(press, pointer), QRect(10, 20, 120, 70));
    }

    void bandCatchesWholeWidgets_data()
    {
        QTest::addColumn<QVector<PlacedWidget>>("widgets");
        QTest::addColumn<QRect>("band");
        QTest::addColumn<quint32>("zoomBits");
        QTest::addColumn<QVector<int>>("caught");
        QTest::addColumn<QRect>("box");
        // caught lists indices into the widgets vector, and box is the rectangle the caught
        // widgets span.
        const QRect band(10, 10, 100, 100);
        QTest::newRow("none caught: box is the band")
            << QVector<PlacedWidget>{widget("label", 0, 0, 0, 20, 20)} << band << 0x3f800000u << QVector<int>{}
            << QRect(10, 10, 100, 100);
        // Containment is inclusive: a widget starting at 10 with width 100 ends exactly at the
        // band's right edge and is still caught.
        QTest::newRow("right edge on the band is inside")
            << QVector<PlacedWidget>{widget("label", 0, 10, 10, 100, 20)} << band << 0x3f800000u << QVector<int>{0}
            << QRect(10, 10, 100, 20);
        QTest::newRow("one pixel wider is outside")
            << QVector<PlacedWidget>{widget("label", 0, 10, 10, 101, 20)} << band << 0x3f800000u << QVector<int>{}
            << band;
        QTest::newRow("partly inside is outside")
            << QVector<PlacedWidget>{widget("number", 0, 100, 100, 20, 20)} << band << 0x3f800000u << QVector<int>{}
            << band;
        // The box is the union of both widgets, x from 20 to 80 and y from 20 to 100, hence 60 x
        // 80.
        QTest::newRow("locked widgets are caught too")
            << QVector<PlacedWidget>{widget("label", 0, 20, 20, 10, 10, 2), widget("number", 3, 50, 60, 30, 40)}
            << band << 0x3f800000u << QVector<int>{0, 1} << QRect(20, 20, 60, 80);
        // video uses the corner rule: only its top-left must lie strictly inside the band, and the
        // box then takes its full 400 x 300.
        QTest::newRow("video: corner strictly inside, box reaches beyond")
            << QVector<PlacedWidget>{widget("video", 0, 50, 50, 400, 300)} << band << 0x3f800000u << QVector<int>{0}
            << QRect(50, 50, 400, 300);
        QTest::newRow("video: corner on the edge is outside")
            << QVector<PlacedWidget>{widget("video", 0, 10, 50, 20, 20)} << band << 0x3f800000u << QVector<int>{}
            << band;
        // At 120 % the expected boxes are in design pixels. The band 10..130 becomes 8..108, as
        // the next row's box 8, 8, 100, 100 shows, so X 8 fits and X 7 does not.
        QTest::newRow("120 %: X 8 W 100 inside 10..130")
            << QVector<PlacedWidget>{widget("label", 0, 8, 20, 100, 10)} << QRect(10, 10, 120, 120) << 0x3f99999au
            << QVector<int>{0} << QRect(8, 20, 100, 10);
        QTest::newRow("120 %: X 7 outside 10..130")
            << QVector<PlacedWidget>{widget("label", 0, 7, 20, 100, 10)} << QRect(10, 10, 120, 120) << 0x3f99999au
            << QVector<int>{} << QRect(8, 8, 100, 100);
        // Slot 600 is skipped whatever its position, so the box covers only the widget at index 1.
        QTest::newRow("slot beyond the table is never caught")
            << QVector<PlacedWidget>{widget("label", 600, 20, 20, 10, 10), widget("label", 1, 30, 30, 5, 5)} << band
            << 0x3f800000u << QVector<int>{1} << QRect(30, 30, 5, 5);
    }
    void bandCatchesWholeWidgets()
    {
        QFETCH(QVector<PlacedWidget>, widgets);
        QFETCH(QRect, band);
        QFETCH(quint32, zoomBits);
        QFETCH(QVector<int>, caught);
        QFETCH(QRect, box);
        const BandCatch result = catchInBand(widgets, band, floatOfBits(zoomBits));
        QCOMPARE(result.caught, caught);
        QCOMPARE(result.box, box);
    }

    void dragMovesByWholeDesignPixels_data()
    {
        QTest::addColumn<quint32>("zoomBits");
        QTest::addColumn<QVector<QPoint>>("steps");  // canvas steps of the frame
        QTest::addColumn<QPoint>("moved");           // design displacement at the end
        QTest::newRow("100 %: 15, -4") << 0x3f800000u << QVector<QPoint>{{15, -4}} << QPoint(15, -4);
        // 7 + 5 - 12 and 3 - 1 - 2 are both 0, so the selection ends where it began.
        QTest::newRow("120 %: back to the start moves nothing")
            << 0x3f99999au << QVector<QPoint>{{7, 3}, {5, -1}, {-12, -2}} << QPoint(0, 0);
        QTest::newRow("120 %: a zero step moves nothing") << 0x3f99999au << QVector<QPoint>{{0, 0}} << QPoint(0, 0);
        QTest::newRow("120 %: 12 canvas is 10 design") << 0x3f99999au << QVector<QPoint>{{12, -12}} << QPoint(10, -10);
        // Converted step by step, each single pixel at 120 % (0.83) would round to 1, giving 6 in
        // all. The expected 5 is the running canvas total, 6 / 1.2.
        QTest::newRow("120 %: one-pixel steps add up")
            << 0x3f99999au << QVector<QPoint>{{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}} << QPoint(5, 0);
        QTest::newRow("40 %: 5 canvas is 12 design (12.4999)") << 0x3eccccceu << QVector<QPoint>{{5, -5}}
                                                                     << QPoint(12, -12);
        // The expected values fit rounding to the nearest design pixel: 7 / 3 is 2.33 and gives 2,
        // while 8 / 3 is 2.67 and gives 3.
        QTest::newRow("300 %: 7 canvas is 2 design") << 0x40400002u << QVector<QPoint>{{7, 8}} << QPoint(2, 3);
    }
    void dragMovesByWholeDesignPixels()
    {
        QFETCH(quint32, zoomBits);
        QFETCH(QVector<QPoint>, steps);
        QFETCH(QPoint, moved);
        const float zoom = floatOfBits(zoomBits);
        SelectionDrag drag;
        // Two widgets with different starting points show that one displacement moves both. end()
        // must then leave the drag inactive and holding no items.
        drag.begin({widget("label", 0, 50, 60, 10, 10), widget("number", 2, 5, 7, 10, 10)});
        QVERIFY(drag.active());
        for (const QPoint &step : steps)
            drag.step(step.x(), step.y(), zoom);
        QCOMPARE(drag.displacement(), moved);
        QCOMPARE(drag.positionOf(0), QPoint(50, 60) + moved);
        QCOMPARE(drag.positionOf(1), QPoint(5, 7) + moved);
        drag.end();
        QVERIFY(!drag.active());
        QVERIFY(drag.items().isEmpty());
    }

    void lineWithPlace_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("expected");
        // field is the index, after the colon, of the first of the two values replaced by -7 and
        // 90; here those are 5 and 6 at indexes 2 and 3.
        QTest::newRow("fields 2 and 3") << "label_1:0x0010,20,5,6,100,30,1;" << 2 << "label_1:0x0010,20,-7,90,100,30,1;";
        QTest::newRow("last two fields") << "w_1:1,2,3;" << 1 << "w_1:1,-7,90;";
        // An index past the fields, a negative index or a line without a colon leaves the line
        // unchanged.
        QTest::newRow("no such field") << "w_1:1,2;" << 4 << "w_1:1,2;";
        QTest::newRow("unknown place") << "w_1:1,2,3;" << -1 << "w_1:1,2,3;";
        QTest::newRow("no colon") << "w_1" << 0 << "w_1";
    }
    void lineWithPlace()
    {
        QFETCH(QString, line);
        QFETCH(int, field);
        QFETCH(QString, expected);
        QCOMPARE(kestrune::lineWithPlace(line, field, -7, 90), expected);
    }
};

// A GUI-less main suffices because none of these helpers needs a window.
QTEST_GUILESS_MAIN(TestCanvasModel)
#include "tst_canvasmodel.moc"
