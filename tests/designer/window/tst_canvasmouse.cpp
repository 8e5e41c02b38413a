// The canvas's mouse and key arithmetic without a window: the resize corner and the hover
// cursor, dragging, resizing and nudging inside the canvas, the stored position of a
// moved widget, every kind's live resize rule and the page-table menu.
#include "designer/kinds/kinds.h"
#include "designer/window/canvasmouse.h"

#include <QtTest>

#include "tests/designer/window/canvastestsupport.h"

#include <set>

using namespace kestrune;
using kestrune::test::floatOfBits;

namespace {

// The 120 % zoom as a float, slightly above 1.2. Products such as 100 * zoom still truncate to
// 120, while quotients such as 36 / zoom fall just under whole numbers.
const float zoom120 = floatOfBits(0x3f99999a);  // 1.2000000477

// A work record as the resize hooks see it, with a picture of a given size; it records
// what the steps did, in order.
struct FakeRecord {
    // The stored rectangle before any step; its 30 x 40 size is the "before" size that the resize
    // table expects when a picture is built ahead of the write.
    QRect rect{10, 20, 30, 40};
    QStringList setFields;
    // The value that field() hands back for "size(50pixels)", whatever setFields holds.
    QString sizeStep = QStringLiteral("3");
    // A zero width makes picture() return a null image, which is how
    // pictureZeroWideKeepsTheRecordsSize feeds an empty picture.
    QSize pictureSize{64, 32};
    // The only scale show() applies to a picture; the tests leave it at 1.
    float zoom = 1.0f;

    QStringList steps;     // "picture", "show <frame>", "table", "sideIcon"
    QSize recordAtDraw;    // the record's size when the picture was built
    QSize tableSize;       // the record's size when the table was filled
    QStringList logLines;

    // widgetSize is what show() reports when it is handed an empty picture; otherwise it reports
    // the picture's size times zoom.
    LiveResizeHooks hooks(const QSize &widgetSize)
    {
        LiveResizeHooks h;
        h.rect = [this] { return rect; };
        h.setRect = [this](const QRect &r) { rect = r; };
        // Any field named in setFields reads as a file name and any other reads as empty, so
        // setFields alone decides which picture rules a kind takes.
        h.field = [this](const char *field) {
            if (QLatin1String(field) == QLatin1String("size(50pixels)"))
                return sizeStep;
            return setFields.contains(QLatin1String(field)) ? QStringLiteral("pic.png") : QString();
        };
        // The size captured here shows whether the rule wrote the rectangle before or after
        // drawing: 30 x 40 means before the write, the drag size means after.
        h.picture = [this] {
            steps << "picture";
            recordAtDraw = rect.size();
            return pictureSize.width() > 0 ? QImage(pictureSize, QImage::Format_ARGB32) : QImage();
        };
        // The frame number becomes part of the step, so rows can tell "show 1" from "show 0".
        h.show = [this, widgetSize](const QImage &picture, int frame) {
            steps << QStringLiteral("show %1").arg(frame);
            if (picture.width() <= 0)
                return widgetSize;
            return QSize(int(picture.width() * double(zoom)), int(picture.height() * double(zoom)));
        };
        // Capturing the size here proves the table is filled from the rectangle as it stands at
        // that moment.
        h.table = [this] {
            steps << "table";
            tableSize = rect.size();
        };
        h.sideIcon = [this] { steps << "sideIcon"; };
        h.log = [this](const QString &line) { logLines << line; };
        return h;
    }
};

}  // namespace

// Each test calls the canvas's free functions directly, with fixed rectangles and an 800 x 480
// canvas, and never opens a window.
class TestCanvasMouse : public QObject
{
    Q_OBJECT

private slots:
    void resizeCornerIsTheLastNineColumnsAndRows_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<bool>("corner");
        // Hover values as the rows use them: 1 inside the resize corner, 2 elsewhere inside the
        // widget, 0 outside.
        QTest::addColumn<int>("hover");
        // A widget at (40, 30), 100 x 50: its last column is 139, its last row 79.
        QTest::newRow("last column and row") << QPoint(139, 79) << true << 1;
        // 131 is 139 - 8, so the corner spans nine columns; 130, the tenth, falls outside it.
        QTest::newRow("ninth from the right and bottom") << QPoint(131, 71) << true << 1;
        QTest::newRow("tenth column from the right") << QPoint(130, 75) << false << 2;
        QTest::newRow("tenth row from the bottom") << QPoint(135, 70) << false << 2;
        QTest::newRow("middle") << QPoint(90, 55) << false << 2;
        // x 40 is the widget's first column, yet hover reports 0 there.
        QTest::newRow("left edge column") << QPoint(40, 55) << false << 0;
        // x 140 lies one past the last column: the corner test still accepts it, while hover
        // reports it as outside.
        QTest::newRow("first column beyond") << QPoint(140, 75) << true << 0;
        QTest::newRow("outside above") << QPoint(90, 10) << false << 0;
    }
    void resizeCornerIsTheLastNineColumnsAndRows()
    {
        QFETCH(QPoint, pointer);
        QFETCH(bool, corner);
        QFETCH(int, hover);
        const QRect widget(40, 30, 100, 50);
        QCOMPARE(inResizeCorner(widget, pointer), corner);
        QCOMPARE(hoverCursorState(widget, pointer), hover);
    }

    void dragStaysInsideTheCanvas_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("expected");
        // With a 100 x 50 widget on 800 x 480, the largest x is 800 - 100 = 700 and the largest y
        // is 480 - 50 = 430.
        const QSize s(100, 50);
        QTest::newRow("inside") << QPoint(30, 40) << s << QPoint(30, 40);
        QTest::newRow("past the left and top") << QPoint(-5, -7) << s << QPoint(0, 0);
        QTest::newRow("past the right") << QPoint(750, 40) << s << QPoint(700, 40);
        QTest::newRow("past the bottom") << QPoint(30, 470) << s << QPoint(30, 430);
        // For a widget wider than the canvas, the left bound wins and x is clamped to 0.
        QTest::newRow("wider than the canvas") << QPoint(30, 40) << QSize(900, 50) << QPoint(0, 40);
    }
    void dragStaysInsideTheCanvas()
    {
        QFETCH(QPoint, at);
        QFETCH(QSize, size);
        QFETCH(QPoint, expected);
        QCOMPARE(clampedMove(at, size, QSize(800, 480)), expected);
    }

    void sideIconGapIsAddedInDesignPixels_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("side");
        QTest::addColumn<QPoint>("expected");
        // A menu 200 x 40 design pixels with a 30 x 20 icon 10 design pixels away, dragged
        // to the far right or bottom of an 800 x 480 page. The gap is not scaled: at 200 %
        // the icon may end 10 canvas pixels beyond the canvas edge.
        QTest::newRow("100 % right") << 1.0 << 1 << QPoint(800 - 200 - 30 - 10, 0);
        QTest::newRow("100 % below") << 1.0 << 2 << QPoint(0, 480 - 40 - 20 - 10);
        QTest::newRow("200 % right") << 2.0 << 1 << QPoint(1600 - 400 - 60 - 10, 0);
        // At 200 % the sizes double but the gap does not: 960 - 80 - 40 - 10 = 830.
        QTest::newRow("200 % below") << 2.0 << 2 << QPoint(0, 960 - 80 - 40 - 10);
    }
    void sideIconGapIsAddedInDesignPixels()
    {
        QFETCH(double, zoom);
        QFETCH(int, side);
        QFETCH(QPoint, expected);
        // Every size is scaled by the zoom except the gap, which is passed as a plain 10.
        const QSize menu(int(200 * zoom), int(40 * zoom));
        const QSize icon(int(30 * zoom), int(20 * zoom));
        const QSize canvas(int(800 * zoom), int(480 * zoom));
        // 5000 lies far past any edge, so the result is always the clamped maximum along the
        // chosen side.
        const QPoint far = side == 1 ? QPoint(5000, 0) : QPoint(0, 5000);
        QCOMPARE(clampedMove(far, menu, canvas, side, icon, 10), expected);
        // Without an icon the menu itself reaches the edge.
        const QPoint plain = clampedMove(far, menu, canvas, 0, icon, 10);
        QCOMPARE(side == 1 ? plain.x() : plain.y(),
                 side == 1 ? canvas.width() - menu.width() : canvas.height() - menu.height());
    }

    void resizeKeepsTwentyAndTheCanvas_data()
    {
        QTest::addColumn<QPoint>("displacement");
        QTest::addColumn<QRect>("expected");
        // (40, 30, 100, 50) grown by (50, 30) gives 150 x 80, and the top-left corner never moves.
        QTest::newRow("grow") << QPoint(50, 30) << QRect(40, 30, 150, 80);
        // 100 - 95 = 5 and 50 - 45 = 5, so both sides are raised to the minimum of 20.
        QTest::newRow("shrink below 20") << QPoint(-95, -45) << QRect(40, 30, 20, 20);
        // Capped by the canvas at 800 - 40 = 760 and 480 - 30 = 450.
        QTest::newRow("past the canvas") << QPoint(900, 900) << QRect(40, 30, 760, 450);
    }
    void resizeKeepsTwentyAndTheCanvas()
    {
        QFETCH(QPoint, displacement);
        QFETCH(QRect, expected);
        QCOMPARE(resizedGeometry(QRect(40, 30, 100, 50), displacement, QSize(800, 480)), expected);
        // The canvas edge cuts even the minimum of 20.
        QCOMPARE(resizedGeometry(QRect(790, 470, 10, 10), QPoint(-50, -50), QSize(800, 480)),
                 QRect(790, 470, 10, 10));
    }

    void arrowKeysNudgeByOnePixel_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("right") << int(Qt::Key_Right) << QRect(10, 0, 50, 20) << true << QPoint(11, 0);
        // 750 + 50 already reaches 800: the key counts as handled and returns true, but the
        // position does not change.
        QTest::newRow("right at the edge stays") << int(Qt::Key_Right) << QRect(750, 5, 50, 20) << true
                                                 << QPoint(750, 5);
        QTest::newRow("down") << int(Qt::Key_Down) << QRect(10, 5, 50, 20) << true << QPoint(10, 6);
        QTest::newRow("down at the edge stays") << int(Qt::Key_Down) << QRect(10, 460, 50, 20) << true
                                                << QPoint(10, 460);
        QTest::newRow("up") << int(Qt::Key_Up) << QRect(10, 5, 50, 20) << true << QPoint(10, 4);
        // At y 0, Up returns false, and the output point is not written.
        QTest::newRow("up at 0") << int(Qt::Key_Up) << QRect(10, 0, 50, 20) << false << QPoint();
        QTest::newRow("left") << int(Qt::Key_Left) << QRect(10, 5, 50, 20) << true << QPoint(9, 5);
        QTest::newRow("left at 0") << int(Qt::Key_Left) << QRect(0, 5, 50, 20) << false << QPoint();
        QTest::newRow("another key") << int(Qt::Key_A) << QRect(10, 5, 50, 20) << false << QPoint();
    }
    void arrowKeysNudgeByOnePixel()
    {
        QFETCH(int, key);
        QFETCH(QRect, geometry);
        QFETCH(bool, moves);
        QFETCH(QPoint, expected);
        // The sentinel shows that the output is written only when the call returns true.
        QPoint moved(-99, -99);
        QCOMPARE(nudgedPosition(key, geometry, QSize(800, 480), &moved), moves);
        QCOMPARE(moved, moves ? expected : QPoint(-99, -99));
    }

    void movedWidgetKeepsItsDesignPosition_data()
    {
        QTest::addColumn<double>("zoomValue");
        QTest::addColumn<QPoint>("canvasStep");
        QTest::addColumn<QPoint>("expected");
        // A widget stored at (100, 200) shows at (120, 240) at 120 %.
        QTest::newRow("not moved at 120 %") << double(zoom120) << QPoint(0, 0) << QPoint(100, 200);
        // 12 canvas pixels at 120 % are 10 design pixels: 100 + 10 = 110.
        QTest::newRow("12 right at 120 %") << double(zoom120) << QPoint(12, 0) << QPoint(110, 200);
        // A step of -1 canvas pixel is about -0.83 design pixels, yet the result is 99, not 100.
        QTest::newRow("1 left at 120 %") << double(zoom120) << QPoint(-1, 0) << QPoint(99, 200);
        QTest::newRow("3 down at 300 %") << 3.0 << QPoint(0, 3) << QPoint(100, 201);
    }
    void movedWidgetKeepsItsDesignPosition()
    {
        QFETCH(double, zoomValue);
        QFETCH(QPoint, canvasStep);
        QFETCH(QPoint, expected);
        const float zoom = float(zoomValue);
        // The shown position is computed the same way the canvas scales it: 100 * 1.2000000477
        // truncates to 120.
        const QPoint shown(int(100 * double(zoom)), int(200 * double(zoom)));
        const MoveAnchor anchor{QStringLiteral("label_1"), QPoint(100, 200), shown, QPoint(100, 200)};
        QCOMPARE(anchoredPosition(anchor, shown + canvasStep, zoom), expected);
    }

    // Every kind's resize rule through one step: the record starts at (10, 20, 30, 40),
    // the widget is dragged to 150 x 80 canvas pixels at 100 %, the picture is 64 x 32.
    void everyKindResizesByItsRule_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("setFields");
        QTest::addColumn<QSize>("size");        // W, H stored
        QTest::addColumn<QSize>("drawnAt");     // the record's size when the picture was built; invalid: none
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("log");
        // none is an invalid QSize, which equals recordAtDraw when picture() never ran.
        const QSize dragged(150, 80), picture(64, 32), before(30, 40), none;
        // All picture fields are set, so the rows built with this list show that these kinds
        // ignore pictures entirely.
        const QStringList all = {"unpressedIcon", "firstIcon", "lastIcon", "offStateIcon", "gifName", "barIcon",
                                 "background", "foreground", "content", "videoID", "sIcon"};
        const QStringList plain = {"table"};
        const QStringList shown = {"picture", "show 1", "table"};
        // newRow returns a reference, so its address is returned and dereferenced at each use to
        // stream the columns.
        auto row = [&](const char *prefix, const char *what) {
            return &QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(prefix, what)));
        };
        // These kinds take the dragged size and only fill the table, even with every picture field
        // set.
        for (const char *kind : {"keypad", "kbkey", "wav", "enkeyB", "cnkeyB", "encoder", "camera", "autoVar"})
            *row(kind, "without a picture") << kind << all << dragged << none << plain << QString();
        *row("label", "always") << "label" << QStringList() << QSize(150, 32) << dragged
                                << QStringList{"picture", "show 1", "table"} << QString();
        // These two fill the table before building the picture, and their size stays the drag.
        for (const char *kind : {"number", "textroll"})
            *row(kind, "table first") << kind << QStringList() << dragged << dragged
                                      << QStringList{"table", "picture", "show 1"} << QString();
        // Picture-sized kinds: the picture's size when their fields are set, the drag otherwise.
        const QList<QPair<const char *, QStringList>> sized = {
            {"icon", {"firstIcon"}},       {"bitIcon", {"offStateIcon"}},       {"gif", {"gifName"}},
            {"varAdj", {"unpressedIcon"}}, {"RTC", {"firstIcon", "lastIcon"}},  {"Clock", {"background"}},
            {"slmenu", {"foreground"}},    {"rtouch", {"background"}},          {"rtouch", {"foreground"}},
            {"progress", {"barIcon"}},     {"rProgress", {"background"}},       {"rProgress", {"foreground"}},
            {"batVar", {"unpressedIcon"}}, {"popbox", {"unpressedIcon"}},       {"uitimer", {"firstIcon", "lastIcon"}},
            {"video", {"videoID"}},        {"slider", {"barIcon", "background"}},
        };
        // With its fields set, a kind takes the picture's 64 x 32 and draws while the record is
        // still 30 x 40. Without its first field, it takes the drag and draws nothing.
        for (const auto &kind : sized) {
            *row(kind.first, qPrintable("with " + kind.second.join('+')))
                << kind.first << kind.second << picture << before << shown << QString();
            *row(kind.first, qPrintable("without " + kind.second.first()))
                << kind.first << QStringList(kind.second.mid(1)) << dragged << none << plain << QString();
        }
        // One icon is not enough for these two; they need lastIcon as well.
        for (const char *kind : {"RTC", "uitimer"})
            *row(kind, "without lastIcon") << kind << QStringList{"firstIcon"} << dragged << none << plain << QString();
        *row("slider", "without background") << "slider" << QStringList{"barIcon"} << dragged << before << shown
                                             << QString();
        *row("button", "with its picture") << "button" << QStringList{"unpressedIcon"} << picture << before << shown
                                           << "Move: button_3,index=3";
        *row("button", "without") << "button" << QStringList() << dragged << none << plain << QString();
        *row("qrcode", "with content") << "qrcode" << QStringList{"content"} << QSize(150, 150) << QSize(150, 150)
                                       << shown << QString();
        *row("qrcode", "without") << "qrcode" << QStringList() << dragged << none << plain << QString();
        *row("pngNumber", "with both pictures") << "pngNumber" << QStringList{"firstIcon", "lastIcon"} << picture
                                                << QSize(150, 40) << shown << "MoveUP pngNumber0:pngNumber_3";
        *row("pngNumber", "without lastIcon") << "pngNumber" << QStringList{"firstIcon"} << dragged << none << plain
                                              << QString();
        *row("curve", "always") << "curve" << QStringList() << picture << dragged
                                << QStringList{"picture", "show 0", "table"} << QString();
        *row("needle", "with background") << "needle" << QStringList{"background"} << picture << before << shown
                                          << QString();
        *row("needle", "without background") << "needle" << QStringList() << picture << dragged << shown << QString();
        *row("slidemenuPro", "icon label") << "slidemenuPro" << all << dragged << none
                                           << QStringList{"sideIcon", "table"} << QString();
    }
    void everyKindResizesByItsRule()
    {
        QFETCH(QString, prefix);
        QFETCH(QStringList, setFields);
        QFETCH(QSize, size);
        QFETCH(QSize, drawnAt);
        QFETCH(QStringList, steps);
        QFETCH(QString, log);
        const KindDescriptor *kind = kindByPrefix(prefix);
        QVERIFY(kind);
        FakeRecord record;
        record.setFields = setFields;
        // The widget is shown at 150 x 80 canvas pixels at 100 %, so the canvas size equals the
        // design size.
        const QRect widget(12, 24, 150, 80);
        liveResizeStep(kind->liveResize, prefix + "_3", 3, widget, QPoint(12, 24), 1.0f,
                       record.hooks(widget.size()));
        // The position is always the (12, 24) passed in; only the size changes from row to row.
        QCOMPARE(record.rect, QRect(QPoint(12, 24), size));
        QCOMPARE(record.recordAtDraw, drawnAt);
        QCOMPARE(record.steps, steps);
        QCOMPARE(record.logLines, log.isEmpty() ? QStringList() : QStringList{log});
    }

    void everyKindHasAResizeCase()
    {
        // The table above names all 32 kinds.
        std::set<QString> named = {"keypad", "kbkey", "wav", "enkeyB", "cnkeyB", "encoder", "camera", "autoVar",
                                   "label", "number", "textroll", "icon", "bitIcon", "gif", "varAdj", "RTC",
                                   "Clock", "slmenu", "rtouch", "progress", "rProgress", "batVar", "popbox",
                                   "uitimer", "video", "slider", "button", "qrcode", "pngNumber", "curve",
                                   "needle", "slidemenuPro"};
        // Every prefix in the kind table must be named here; comparing the set's size with
        // kindCount then checks the count.
        for (const KindDescriptor *kind : kindTable())
            QVERIFY2(named.count(QString::fromLatin1(kind->prefix)), kind->prefix);
        QCOMPARE(int(named.size()), kindCount);
        // Only the cross-page menu places its icon label again on a move.
        for (const KindDescriptor *kind : kindTable())
            QCOMPARE(kind->moveRule == MoveRule::PositionAndSideIcon, QByteArray(kind->prefix) == "slidemenuPro");
    }

    void pictureZeroWideKeepsTheRecordsSize()
    {
        for (const char *prefix : {"gif", "Clock", "RTC"}) {
            FakeRecord record;
            // The fields cover the picture fields of all three kinds, so each kind takes its
            // picture path.
            record.setFields = QStringList{"gifName", "background", "firstIcon", "lastIcon"};
            record.pictureSize = QSize(0, 0);
            liveResizeStep(kindByPrefix(prefix)->liveResize, "w_0", 0, QRect(12, 24, 150, 80), QPoint(12, 24), 1.0f,
                           record.hooks(QSize(150, 80)));
            QCOMPARE(record.rect, QRect(12, 24, 30, 40));
            // show() is skipped for an empty picture, and the record keeps 30 x 40.
            QCOMPARE(record.steps, (QStringList{"picture", "table"}));
        }
    }

    void sizesAreTruncatedAtTheZoom()
    {
        // A keypad 36 x 24 canvas pixels at 120 %: 29.9999988 and 19.9999992 are truncated.
        FakeRecord record;
        // The design position (40, 30) is stored unchanged; only the canvas size is divided by the
        // zoom.
        liveResizeStep(kindByPrefix("keypad")->liveResize, "keypad_0", 0, QRect(48, 36, 36, 24), QPoint(40, 30),
                       zoom120, record.hooks(QSize(36, 24)));
        QCOMPARE(record.rect, QRect(40, 30, 29, 19));
    }

    void deletePageOnlyOnTheLastRow_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("offered");
        for (int row = 0; row < 4; ++row)
            QTest::newRow(qPrintable(QStringLiteral("four pages, row %1").arg(row))) << 4 << row << (row == 3);
        // A single page is also the last row, yet deleting it is not offered, so the word needs
        // more than one page.
        QTest::newRow("one page") << 1 << 0 << false;
        QTest::newRow("no pages") << 0 << 0 << false;
    }
    void deletePageOnlyOnTheLastRow()
    {
        QFETCH(int, pages);
        QFETCH(int, row);
        QFETCH(bool, offered);
        QStringList list;
        for (int i = 0; i < pages; ++i)
            list << QStringLiteral("Page%1:RGBColor(0,0,0);p;RGBColor(0,0,0);").arg(i, 4, 10, QLatin1Char('0'));
        // These three words always come first, in this order.
        QStringList expected = {"NewPage", "ClonePage", "CleanPage"};
        if (offered)
            expected << "DeletePage";
        QCOMPARE(pageMenuWords(list, row), expected);
    }
};

// The guiless main is enough, because no test here creates a widget.
QTEST_GUILESS_MAIN(TestCanvasMouse)
#include "tst_canvasmouse.moc"
