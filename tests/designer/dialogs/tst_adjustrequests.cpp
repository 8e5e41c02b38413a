// The adjustment dialog's request of each kind and mode: what it shows (backdrop, touch
// label, boxes) and what OK writes into the kind's work record: the ring touch's knob
// radius, the aligned prompt numbers, the needle's pivot at any zoom, the keyboard and
// pop-up pages (also when the request names no page), and the fields of every kind and mode.
#include "tests/designer/dialogs/adjustfixture.h"
#include "tests/designer/flash/buildfixture.h"
#include "tests/designer/window/texteditorsfixture.h"
#include "tests/support/positionpicture.h"

#include "designer/common/resourcelist.h"
#include "designer/kinds/cnkeyb/cnkeyb.h"
#include "designer/kinds/enkeyb/enkeyb.h"
#include "designer/kinds/keypad/keypad.h"
#include "designer/kinds/needle/needle.h"
#include "designer/kinds/popbox/popbox.h"
#include "designer/kinds/progress/progress.h"
#include "designer/kinds/rprogress/rprogress.h"
#include "designer/kinds/rtouch/rtouch.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>

using namespace kestrune;
using adjusttest::Fixture;

namespace {

// Clears the work record of every kind these tests touch, the slider's included. Both init and
// cleanup call it, so values one test leaves behind can't reach the next one.
void resetRecords()
{
    slider_workRecord = SliderRecord();
    rtouch_workRecord = RtouchRecord();
    rProgress_workRecord = RProgressRecord();
    progress_workRecord = ProgressRecord();
    needle_workRecord = NeedleRecord();
    keypad_workRecord = KeypadRecord();
    enkeyB_workRecord = EnkeyBRecord();
    cnkeyB_workRecord = CnkeyBRecord();
    popbox_workRecord = PopboxRecord();
}

// An Icon/ picture of one colour.
void writeIcon(const QString &name, int width, int height, const QColor &colour = Qt::gray)
{
    // Makes the Icon folder under projectDir before saving. A failed QVERIFY here returns from
    // this helper only, not from the calling test.
    QVERIFY(QDir().mkpath(projectDir + "Icon"));
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    QVERIFY(picture.save(projectDir + "Icon/" + name));
}

// Digit pictures 0010_0.png ... 0019_9.png and the point 0020_p.png, 10 x 14 each.
void writeDigits()
{
    // Runs i from 0 to 10. The number is 10 + i, padded with zeros to four digits, and the suffix
    // is the digit, or "p" when i is 10. For example, i = 3 gives 0013_3.png and i = 10 gives
    // 0020_p.png, which are the firstIcon and lastIcon the prompt tests name.
    for (int i = 0; i <= 10; ++i)
        writeIcon(QString("%1_%2.png").arg(10 + i, 4, 10, QChar('0')).arg(i < 10 ? QString::number(i) : "p"), 10, 14);
}

// Presses the button named pushButton, which these tests treat as OK; windowTakesOnlyTheOkAnswer
// uses pushButton_Cancel for Cancel.
void clickOk(Fixture &f)
{
    f.dialog.findChild<QPushButton *>("pushButton")->click();
}

// Five colour pages, each in its own colour.
QColor pageColour(int page)
{
    // Spaces the hues 60 degrees apart, so pages 0 to 4 get hues 0, 60, 120, 180 and 240 at full
    // saturation and value 200. Rebuilding from rgb() makes the result an RGB colour, like the
    // colours read back from pixmaps.
    return QColor(QColor::fromHsv(page * 60, 255, 200).rgb());
}

// Builds one entry per page, in the form "PageNNNN:RGBColor(r,g,b);PN;RGBColor(r,g,b);". The index
// is padded to four digits, so page 2 gives "Page0002:...;P2;...". Each page is recognised on
// screen only by its colour.
QStringList fivePages()
{
    QStringList pages;
    for (int i = 0; i < 5; ++i) {
        const QColor c = pageColour(i);
        const QString rgb = QString("RGBColor(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
        pages << QString("Page%1:%2;P%3;%2;").arg(i, 4, 10, QChar('0')).arg(rgb).arg(i);
    }
    return pages;
}

QColor touchColour(const Fixture &f)
{
    // Samples pixel (2, 2) of the touch label's pixmap; the keyboard tests compare it with
    // pageColour to tell which page the dialog painted.
    return f.dialog.touchLabel()->pixmap(Qt::ReturnByValue).toImage().pixelColor(2, 2);
}

// The request text and the work record of a keyboard or pop-up kind, its page field and its
// mode-1 position set.
QString keyboardRequest(const QString &kind, const QString &page, quint16 x, quint16 y)
{
    // Fills a fresh record of the kind, makes it that kind's work record, then serialises it into
    // the request line with the kind's toCfgLine. Any name other than keypad, enkeyB or cnkeyB
    // falls through to popbox. Popbox keeps its page in pageGoto and its place in signed fields,
    // so x and y are cast to qint16; 65531 becomes -5.
    QString line;
    if (kind == "keypad") {
        KeypadRecord r;
        r.objectName = "keypad_1";
        r.pageID = page;
        r.kpad_X = x;
        r.kpad_Y = y;
        keypad_workRecord = r;
        keypad_toCfgLine(line, r);
    } else if (kind == "enkeyB") {
        EnkeyBRecord r;
        r.objectName = "enkeyB_1";
        r.pageID = page;
        r.keyboard_X = x;
        r.keyboard_Y = y;
        enkeyB_workRecord = r;
        enkeyB_toCfgLine(line, r);
    } else if (kind == "cnkeyB") {
        CnkeyBRecord r;
        r.objectName = "cnkeyB_1";
        r.pageID = page;
        r.keyboard_X = x;
        r.keyboard_Y = y;
        cnkeyB_workRecord = r;
        cnkeyB_toCfgLine(line, r);
    } else {
        PopboxRecord r;
        r.objectName = "popbox_1";
        r.pageGoto = page;
        r.box_X = qint16(x);
        r.box_Y = qint16(y);
        popbox_workRecord = r;
        popbox_toCfgLine(line, r);
    }
    return line;
}

// Reads back the mode-1 position that OK is expected to write. Popbox's signed fields widen into
// the QPoint with their sign kept.
QPoint keyboardPosition(const QString &kind)
{
    if (kind == "keypad")
        return QPoint(keypad_workRecord.kpad_X, keypad_workRecord.kpad_Y);
    if (kind == "enkeyB")
        return QPoint(enkeyB_workRecord.keyboard_X, enkeyB_workRecord.keyboard_Y);
    if (kind == "cnkeyB")
        return QPoint(cnkeyB_workRecord.keyboard_X, cnkeyB_workRecord.keyboard_Y);
    return QPoint(popbox_workRecord.box_X, popbox_workRecord.box_Y);
}

// One kind and mode: the request after setting up the work record, and the two position
// fields that its OK writes (or, where it writes nothing, two that must stay).
struct WriteCase {
    // Primes the work record if needed and returns the request text to send.
    QString (*setUp)();
    int mode;
    // Reads the two fields that are compared after OK.
    QPoint (*fields)();
    // True when OK must store the typed 11 and 22 in those fields; false when they must keep the
    // values read before the request.
    bool writes;
};

// Names the live work record in place, so the record OK later writes is the one that was
// serialised. The template argument picks the kind's serialiser.
template <typename Record, void (*toLine)(QString &, const Record &)>
QString lineOf(Record &work, const char *name)
{
    work.objectName = QLatin1String(name);
    QString line;
    toLine(line, work);
    return line;
}

}  // namespace

// QTest::addColumn and QFETCH need the type registered as a metatype before WriteCase can travel
// in a test column.
Q_DECLARE_METATYPE(WriteCase)

class TestAdjustRequests : public QObject
{
    Q_OBJECT

private slots:
    // Resetting on both sides keeps every record at its defaults, even around a test that stops
    // early.
    void init() { resetRecords(); }
    void cleanup() { resetRecords(); }

    // The radius column is both the slide_R put in and the value expected back. Odd ring and knob
    // sizes and zoom 1.5 (61 × 1.5 = 91.5) test rounding. With no knob picture the dialog is
    // expected to show a 20 × 20 placeholder.
    void ringTouchKnobKeepsItsRadius_data()
    {
        QTest::addColumn<float>("zoom");
        QTest::addColumn<int>("ring");
        QTest::addColumn<int>("knob");
        QTest::addColumn<int>("radius");
        QTest::newRow("zoom 1") << 1.0f << 200 << 20 << 60;
        QTest::newRow("odd sizes") << 1.0f << 201 << 21 << 60;
        QTest::newRow("zoom 2") << 2.0f << 200 << 20 << 60;
        QTest::newRow("zoom 1.5") << 1.5f << 201 << 21 << 61;
        QTest::newRow("no knob picture") << 1.0f << 150 << 0 << 40;
    }

    // Opens an rtouch request in mode 1. The test expects three things: a backdrop of the ring
    // scaled by zoom, a touch label centred across it, and a label centre radius × zoom above the
    // backdrop's middle. Example: ring 200 at zoom 2 gives a 400 backdrop, so the label centre
    // sits near y = 200 − 120 = 80.
    void ringTouchKnobKeepsItsRadius()
    {
        QFETCH(float, zoom);
        QFETCH(int, ring);
        QFETCH(int, knob);
        QFETCH(int, radius);
        Fixture f(zoom);
        writeIcon("0001_ring.png", ring, ring);
        rtouch_workRecord.background = "0001_ring.png";
        if (knob > 0) {
            writeIcon("0002_knob.png", knob, knob);
            rtouch_workRecord.slideButton = "0002_knob.png";
        }
        rtouch_workRecord.slide_R = quint16(radius);
        adjustDialogMode = 1;
        f.dialog.Update_from_MainWindow("rtouch_1:");
        f.dialog.show();
        const QRect label = f.dialog.touchLabel()->geometry();
        const QSize backdrop = f.dialog.backdropLabel()->size();
        // int() truncates, so ring 201 at zoom 1.5 must give a 301-pixel backdrop, not 302.
        QCOMPARE(backdrop, QSize(int(ring * zoom), int(ring * zoom)));
        QCOMPARE(int(f.dialog.values().adjW), knob > 0 ? knob : 20);  // the placeholder is 20 x 20
        // A one-pixel tolerance absorbs the rounding: at zoom 1.5 with radius 61, 91.5 becomes 91,
        // and half of 301 is 150.
        QVERIFY(qAbs(label.center().x() - backdrop.width() / 2) <= 1);
        QVERIFY(qAbs(backdrop.height() / 2 - label.center().y() - int(radius * zoom)) <= 1);
        // Zeroing slide_R first means the value after OK can only come from the label's place,
        // recomputed and turned back into a radius within one pixel.
        rtouch_workRecord.slide_R = 0;
        clickOk(f);
        QVERIFY2(qAbs(int(rtouch_workRecord.slide_R) - radius) <= 1, qPrintable(QString::number(rtouch_workRecord.slide_R)));
    }

    // The number 100 drawn with 10-wide digits is 30 wide, anchored at X 100. Middle puts its left
    // edge at 100 − 15 = 85, Right at 100 − 30 = 70, and T-Middle at the anchor itself. adjX and
    // the label's x match in every row.
    void promptNumberIsAlignedBothWays_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<int>("adjX");
        QTest::addColumn<int>("labelX");
        for (const char *kind : {"rProgress", "rtouch", "needle"}) {
            // A 30-wide number "100" at 100: its left edge by the alignment.
            QTest::newRow(qPrintable(QString(kind) + " middle")) << kind << "Middle" << 85 << 85;
            QTest::newRow(qPrintable(QString(kind) + " right")) << kind << "Right" << 70 << 70;
            QTest::newRow(qPrintable(QString(kind) + " T-Middle")) << kind << "T-Middle" << 100 << 100;
        }
    }

    // The comma-operator statements set several record fields at once. Mode 2 shows the prompt
    // number of the three kinds, whose X fields have different names. The test expects adjX to
    // hold the drawn left edge, the X box to hold the anchor, and the centre boxes to stay off.
    void promptNumberIsAlignedBothWays()
    {
        QFETCH(QString, kind);
        QFETCH(QString, alignment);
        QFETCH(int, adjX);
        QFETCH(int, labelX);
        Fixture f;
        writeDigits();
        adjustBackdrop = QImage(300, 200, QImage::Format_ARGB32);
        adjustBackdrop.fill(Qt::white);
        // Reads back the X anchor from the field each kind uses: promptNum_X, promptNum_x or
        // showNumber_promptNum_X.
        const auto promptX = [&]() -> int {
            if (kind == "rProgress")
                return rProgress_workRecord.promptNum_X;
            if (kind == "rtouch")
                return rtouch_workRecord.promptNum_x;
            return needle_workRecord.showNumber_promptNum_X;
        };
        if (kind == "rProgress") {
            RProgressRecord &r = rProgress_workRecord;
            r.digitDisplayMode = "IconNum", r.firstIcon = "0010_0.png", r.lastIcon = "0020_p.png";
            r.defaultValue = 100, r.alignment = alignment, r.promptNum_X = 100, r.promptNum_Y = 40;
        } else if (kind == "rtouch") {
            RtouchRecord &r = rtouch_workRecord;
            r.digitDisplayMode = "IconNum", r.firstIcon = "0010_0.png", r.lastIcon = "0020_p.png";
            r.defaultValue = 100, r.alignment = alignment, r.promptNum_x = 100, r.promptNum_y = 40;
        } else {
            NeedleRecord &r = needle_workRecord;
            r.showNumber = "Enable", r.showNumber_firstIcon = "0010_0.png", r.showNumber_lastIcon = "0020_p.png";
            r.showNumber_defaultNumber = "100", r.showNumber_alignment = alignment;
            r.showNumber_promptNum_X = 100, r.showNumber_promptNum_Y = 40;
        }
        adjustDialogMode = 2;
        f.dialog.Update_from_MainWindow(kind + "_1:");
        f.dialog.show();
        QCOMPARE(int(f.dialog.values().adjW), 30);
        QCOMPARE(int(f.dialog.values().adjX), adjX);
        QCOMPARE(int(f.dialog.values().adjY), 40);
        QCOMPARE(f.dialog.touchLabel()->pos(), QPoint(labelX, 40));
        QCOMPARE(f.box("lineEdit_X")->text(), QString("100"));
        QVERIFY(!f.box("lineEdit_CenX")->isEnabled());
        clickOk(f);
        QCOMPARE(promptX(), 100);

        // The typed X is the anchor the alignment names.
        f.dialog.Update_from_MainWindow(kind + "_1:");
        // Typing a new anchor moves the left edge by the same 30; for Right, adjX goes from 70 to
        // 100. OK stores the typed 130, not the edge.
        f.type("lineEdit_X", "130");
        QCOMPARE(int(f.dialog.values().adjX), adjX + 30);
        clickOk(f);
        QCOMPARE(promptX(), 130);
    }

    // The page under the widget is laid where its offset puts it from the widget's corner,
    // the corner the ring, the digits and the needle are placed from: a widget that begins
    // left of or above the page shows the page's first column and row that far in. The
    // backdrop reaches to the part's far side, no further than the page (800 x 480 at the
    // zoom) from the corner; the rest of it is transparent.
    void pageUnderWidgetKeepsItsPlace_data()
    {
        // Offset is where the part lies in the widget's canvas. Example, "at 200%": offset (200,
        // 100) plus a 400 × 300 part gives a 600 × 400 backdrop. "Wider than the page": 536 + 464
        // = 1000 is cut to 800. "Beyond a page": the backdrop stops at 800 × 480 and shows nothing
        // of the part.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QPoint>("offset");  // canvas pixels, as the page's part carries it
        QTest::addColumn<QSize>("part");
        QTest::addColumn<QSize>("backdrop");
        const struct {
            const char *name;
            int mode;
        } requests[] = {{"rProgress", 2}, {"rtouch", 2}, {"needle", 1}, {"needle", 2}};
        for (const auto &r : requests) {
            const QString row = QString("%1 mode %2, ").arg(r.name).arg(r.mode);
            QTest::newRow(qPrintable(row + "on the page")) << r.name << r.mode << 1.0f << QPoint(0, 0)
                                                          << QSize(300, 200) << QSize(300, 200);
            QTest::newRow(qPrintable(row + "left of and above the page"))
                << r.name << r.mode << 1.0f << QPoint(100, 50) << QSize(200, 150) << QSize(300, 200);
        }
        QTest::newRow("left of the page only") << "rProgress" << 2 << 1.0f << QPoint(100, 0) << QSize(200, 200)
                                               << QSize(300, 200);
        QTest::newRow("above the page only") << "rProgress" << 2 << 1.0f << QPoint(0, 50) << QSize(300, 150)
                                             << QSize(300, 200);
        QTest::newRow("at 200%") << "rProgress" << 2 << 2.0f << QPoint(200, 100) << QSize(400, 300) << QSize(600, 400);
        QTest::newRow("at 50%") << "rtouch" << 2 << 0.5f << QPoint(50, 25) << QSize(100, 75) << QSize(150, 100);
        QTest::newRow("wider than the page, left of it") << "rProgress" << 2 << 1.0f << QPoint(536, 0)
                                                         << QSize(464, 200) << QSize(800, 200);
        QTest::newRow("part beyond a page from the corner") << "rtouch" << 2 << 1.0f << QPoint(20000, 30000)
                                                            << QSize(300, 200) << QSize(800, 480);
    }
    // Checks every shown pixel. A pixel that maps inside the part must equal the part's pixel
    // there; any other pixel must be 0, fully transparent. adjustBackdrop is cleared at the end
    // because resetRecords doesn't touch it.
    void pageUnderWidgetKeepsItsPlace()
    {
        QFETCH(QString, kind);
        QFETCH(int, mode);
        QFETCH(float, zoom);
        QFETCH(QPoint, offset);
        QFETCH(QSize, part);
        QFETCH(QSize, backdrop);
        Fixture f(zoom);
        adjustBackdrop = test::positionPicture(part).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        adjustBackdrop.setOffset(offset);
        adjustDialogMode = mode;
        f.dialog.Update_from_MainWindow(kind + "_1:");
        f.dialog.show();
        const QImage shown = f.dialog.backdropLabel()->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.size(), backdrop);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // Shown pixel (x, y) corresponds to part pixel (x, y) minus the offset. With
                // offset (100, 50), shown (100, 50) is the part's (0, 0), and shown (0, 0) falls
                // outside it.
                const QPoint inPart = QPoint(x, y) - offset;
                const QRgb expected = adjustBackdrop.rect().contains(inPart) ? adjustBackdrop.pixel(inPart) : 0u;
                if (shown.pixel(x, y) != expected)
                    QFAIL(qPrintable(QString("pixel %1, %2: %3, not %4").arg(x).arg(y)
                                         .arg(shown.pixel(x, y), 8, 16).arg(expected, 8, 16)));
            }
        }
        adjustBackdrop = QImage();
    }

    void needlePivotRoundTripsAtAnyZoom_data()
    {
        QTest::addColumn<float>("zoom");
        QTest::newRow("zoom 1") << 1.0f;
        QTest::newRow("zoom 2") << 2.0f;
        QTest::newRow("zoom 1.5") << 1.5f;
        QTest::newRow("zoom 0.5") << 0.5f;
    }

    void needlePivotRoundTripsAtAnyZoom()
    {
        QFETCH(float, zoom);
        Fixture f(zoom);
        // The backdrop is 400 × 300 design pixels at the zoom, so the pivot at (100, 81) lies
        // inside it at every zoom tested.
        adjustBackdrop = QImage(int(400 * zoom), int(300 * zoom), QImage::Format_ARGB32);
        adjustBackdrop.fill(Qt::white);
        needle_workRecord.pivot_X = 100;
        needle_workRecord.pivot_Y = 81;
        adjustDialogMode = 1;
        f.dialog.Update_from_MainWindow("needle_1:");
        f.dialog.show();
        // The marker is 51 × 51 with its top-left at pivot × zoom − 26. At zoom 1.5, 121.5
        // truncates to 121, so the top is 95.
        QCOMPARE(f.dialog.touchLabel()->geometry(), QRect(int(100 * zoom) - 26, int(81 * zoom) - 26, 51, 51));
        QVERIFY(f.box("lineEdit_CenX")->isEnabled());
        QCOMPARE(f.box("lineEdit_CenX")->text(), QString("100"));
        QCOMPARE(f.box("lineEdit_CenY")->text(), QString("81"));
        clickOk(f);
        QCOMPARE(needle_workRecord.pivot_X, quint16(100));
        QCOMPARE(needle_workRecord.pivot_Y, quint16(81));

        // The centre boxes move the pivot; the marker follows it.
        f.dialog.Update_from_MainWindow("needle_1:");
        // Typing into CenX is expected to set X to the marker's left edge in unscaled units, 150 −
        // 26 = 124, at every zoom, while the label moves to int(150 × zoom) − 26.
        f.type("lineEdit_CenX", "150");
        QCOMPARE(f.box("lineEdit_X")->text(), QString::number(150 - 26));
        QCOMPARE(f.dialog.touchLabel()->x(), int(150 * zoom) - 26);
        clickOk(f);
        QCOMPARE(needle_workRecord.pivot_X, quint16(150));

        // Another kind's request turns the centre boxes off.
        f.dialog.Update_from_MainWindow("slider_1:touch");
        QVERIFY(!f.box("lineEdit_CenX")->isEnabled());
        QVERIFY(!f.box("lineEdit_CenY")->isEnabled());
    }

    // Only Page0000 to Page0004 exist. Page0002 shows page 2. Page0005 and an empty page field are
    // expected to fall back to the open page, 1.
    void keyboardPageComesFromItsPageField_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("shown");
        for (const char *kind : {"keypad", "enkeyB", "cnkeyB", "popbox"}) {
            QTest::newRow(qPrintable(QString(kind) + " Page0002")) << kind << "Page0002" << 2;
            QTest::newRow(qPrintable(QString(kind) + " Page0005")) << kind << "Page0005" << 1;
            QTest::newRow(qPrintable(QString(kind) + " empty")) << kind << "" << 1;
        }
    }

    // Design size 100 × 50 sets the touch label's size. The first request, on page 4 at (200,
    // 100), checks that the second one replaces both the page and the place.
    void keyboardPageComesFromItsPageField()
    {
        QFETCH(QString, kind);
        QFETCH(QString, page);
        QFETCH(int, shown);
        Fixture f;
        designWidth = 100;
        designHeight = 50;
        f.context.pageInfoList = fivePages();
        f.context.openPage = 1;
        adjustDialogMode = 1;
        adjustBackdrop = QImage(400, 300, QImage::Format_ARGB32);
        adjustBackdrop.fill(Qt::white);
        // A request before, on page 4 at another place, leaves nothing behind.
        f.dialog.Update_from_MainWindow(keyboardRequest(kind, "Page0004", 200, 100));
        QCOMPARE(touchColour(f), pageColour(4));

        f.dialog.Update_from_MainWindow(keyboardRequest(kind, page, 7, 9));
        f.dialog.show();
        QCOMPARE(touchColour(f), pageColour(shown));
        QCOMPARE(f.dialog.touchLabel()->geometry(), QRect(7, 9, 100, 50));
        QCOMPARE(f.dialog.backdropLabel()->size(), QSize(400, 300));  // the prepared picture
        QCOMPARE(int(f.dialog.values().adjW), 100);
        // Writing (1, 1) into the work record after the request, then finding (7, 9) after OK,
        // shows that OK takes the position from the dialog.
        keyboardRequest(kind, "Page0003", 1, 1);  // the work record, not the request, is written
        clickOk(f);
        QCOMPARE(keyboardPosition(kind), QPoint(7, 9));
    }

    void popupBoxLeftOfTheScreenKeepsItsSign()
    {
        Fixture f;
        f.context.pageInfoList = fivePages();
        f.context.openPage = 0;
        adjustDialogMode = 1;
        // -5 travels through quint16 as 65531. The X box shows that unsigned value, and OK must
        // give the signed field its -5 back.
        f.dialog.Update_from_MainWindow(keyboardRequest("popbox", "Page0001", quint16(qint16(-5)), 12));
        QCOMPARE(f.box("lineEdit_X")->text(), QString("65531"));
        clickOk(f);
        QCOMPARE(popbox_workRecord.box_X, qint16(-5));
        QCOMPARE(popbox_workRecord.box_Y, qint16(12));
    }

    void textBoxIsEightyWideAndOneLineHigh_data()
    {
        QTest::addColumn<float>("zoom");
        QTest::newRow("zoom 1") << 1.0f;
        QTest::newRow("zoom 2") << 2.0f;
    }

    void textBoxIsEightyWideAndOneLineHigh()
    {
        QFETCH(float, zoom);
        Fixture f(zoom);
        // Clears the resource lists before the test and again at its end, so the font written here
        // is read fresh and then forgotten.
        resetResourceLists();
        QVERIFY(QDir().mkpath(projectDir + "FontBin"));
        QFile font(projectDir + "FontBin/01_Font16.bin");
        QVERIFY(font.open(QIODevice::WriteOnly));
        font.write(buildtest::asciiFont());
        font.close();
        // The font is looked up as id 1, which matches the 01_ prefix of the file written above;
        // its height sets the box's height.
        const int height = fontInfoById(1).height;
        QVERIFY(height > 0);
        designWidth = 100;
        designHeight = 50;
        f.context.pageInfoList = fivePages();
        f.context.openPage = 0;
        // Mode 2 on a keypad shows its input box. The backdrop is the design size scaled and
        // painted in page 3's colour, taken from pageID, not from the open page 0.
        adjustDialogMode = 2;
        keypad_workRecord.objectName = "keypad_1";
        keypad_workRecord.pageID = "Page0003";
        keypad_workRecord.fontID = "01_Font16.bin";
        keypad_workRecord.fontWidth = 40;  // the box is 80 wide whatever the font's width
        keypad_workRecord.input_X = 6;
        keypad_workRecord.input_Y = 4;
        QString line;
        keypad_toCfgLine(line, keypad_workRecord);
        f.dialog.Update_from_MainWindow(line);
        f.dialog.show();
        QCOMPARE(f.dialog.backdropLabel()->size(), QSize(int(100 * zoom), int(50 * zoom)));
        QCOMPARE(f.dialog.backdropLabel()->pixmap(Qt::ReturnByValue).toImage().pixelColor(1, 1), pageColour(3));
        QCOMPARE(f.dialog.touchLabel()->geometry(),
                 QRect(int(6 * zoom), int(4 * zoom), int(80 * zoom), int(height * zoom)));
        QCOMPARE(f.box("lineEdit_W")->text(), QString("80"));
        QCOMPARE(f.box("lineEdit_H")->text(), QString::number(height));
        resetResourceLists();
    }

    // Modes that write must store the typed 11 and 22. Rows that write nothing mix fields (kpad_X
    // with input_Y, bar_X with touch_Y) so that a stray write to either one is caught. For a
    // slider, the text after the colon picks the fields: touch for touch, sIcon for bar.
    void okWritesTheFieldsOfTheKindAndMode_data()
    {
        QTest::addColumn<WriteCase>("c");
        using F = QPoint (*)();
        const auto row = [](const char *name, QString (*setUp)(), int mode, F fields, bool writes) {
            QTest::newRow(name) << WriteCase{setUp, mode, fields, writes};
        };
        // Lambdas that capture nothing convert to the plain function pointers that WriteCase
        // holds.
        const auto keypad = [] { return lineOf<KeypadRecord, keypad_toCfgLine>(keypad_workRecord, "keypad_1"); };
        const auto enkey = [] { return lineOf<EnkeyBRecord, enkeyB_toCfgLine>(enkeyB_workRecord, "enkeyB_1"); };
        const auto cnkey = [] { return lineOf<CnkeyBRecord, cnkeyB_toCfgLine>(cnkeyB_workRecord, "cnkeyB_1"); };
        const auto popbox = [] { return lineOf<PopboxRecord, popbox_toCfgLine>(popbox_workRecord, "popbox_1"); };
        row("keypad page", keypad, 1, [] { return QPoint(keypad_workRecord.kpad_X, keypad_workRecord.kpad_Y); }, true);
        row("keypad input", keypad, 2, [] { return QPoint(keypad_workRecord.input_X, keypad_workRecord.input_Y); }, true);
        row("keypad mode 3", keypad, 3, [] { return QPoint(keypad_workRecord.kpad_X, keypad_workRecord.input_Y); }, false);
        row("enkeyB keyboard", enkey, 1,
            [] { return QPoint(enkeyB_workRecord.keyboard_X, enkeyB_workRecord.keyboard_Y); }, true);
        row("enkeyB entry box", enkey, 2,
            [] { return QPoint(enkeyB_workRecord.entryBox_X, enkeyB_workRecord.entryBox_Y); }, true);
        row("cnkeyB keyboard", cnkey, 1,
            [] { return QPoint(cnkeyB_workRecord.keyboard_X, cnkeyB_workRecord.keyboard_Y); }, true);
        row("cnkeyB input text", cnkey, 2,
            [] { return QPoint(cnkeyB_workRecord.inputText_X, cnkeyB_workRecord.inputText_Y); }, true);
        row("cnkeyB pinyin hint", cnkey, 3,
            [] { return QPoint(cnkeyB_workRecord.pinyinHint_X, cnkeyB_workRecord.pinyinHint_Y); }, true);
        row("cnkeyB character hint", cnkey, 4,
            [] { return QPoint(cnkeyB_workRecord.charHint_X, cnkeyB_workRecord.charHint_Y); }, true);
        row("popbox", popbox, 1, [] { return QPoint(popbox_workRecord.box_X, popbox_workRecord.box_Y); }, true);
        row("popbox mode 2", popbox, 2, [] { return QPoint(popbox_workRecord.box_X, popbox_workRecord.box_Y); }, false);
        row("slider touch", [] { return QString("slider_1:touch"); }, 3,
            [] { return QPoint(slider_workRecord.touch_X, slider_workRecord.touch_Y); }, true);
        row("slider bar", [] { return QString("slider_1:sIcon"); }, 3,
            [] { return QPoint(slider_workRecord.bar_X, slider_workRecord.bar_Y); }, true);
        row("slider neither", [] { return QString("slider_1:bar"); }, 1,
            [] { return QPoint(slider_workRecord.bar_X, slider_workRecord.touch_Y); }, false);
        row("progress any mode", [] { return QString("progress_1:"); }, 4,
            [] { return QPoint(progress_workRecord.bar_X, progress_workRecord.bar_Y); }, true);
        row("rProgress mode 1", [] { return QString("rProgress_1:"); }, 1,
            [] { return QPoint(rProgress_workRecord.promptNum_X, rProgress_workRecord.promptNum_Y); }, false);
        row("another kind", [] { return QString("label_1:touch"); }, 1,
            [] { return QPoint(slider_workRecord.touch_X, keypad_workRecord.kpad_X); }, false);
    }

    void okWritesTheFieldsOfTheKindAndMode()
    {
        QFETCH(WriteCase, c);
        Fixture f;
        f.context.pageInfoList = fivePages();
        f.context.openPage = 0;
        adjustDialogMode = c.mode;
        const QString request = c.setUp();
        // before is read after setUp, so it holds whatever setUp stored in the record.
        const QPoint before = c.fields();
        f.dialog.Update_from_MainWindow(request);
        f.dialog.show();
        f.type("lineEdit_X", "11");
        f.type("lineEdit_Y", "22");
        clickOk(f);
        // Exactly one answer is expected, and its first value must be the request text, unchanged.
        QCOMPARE(f.answers.count(), 1);
        QCOMPARE(f.answers.first().first().toString(), request);
        QCOMPARE(c.fields(), c.writes ? QPoint(11, 22) : before);
    }

    // The whole road in the window: the slider's touch_W row opens the dialog over the mask;
    // OK writes the typed width into the row and the page line, every other way out leaves
    // both, and each takes the mask down.
    void windowTakesOnlyTheOkAnswer_data()
    {
        // Of the four ways out, only OK is expected to write anything.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("written");
        QTest::newRow("OK") << "ok" << true;
        QTest::newRow("Cancel") << "cancel" << false;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("title bar") << "close" << false;
    }

    void windowTakesOnlyTheOkAnswer()
    {
        QFETCH(QString, how);
        QFETCH(bool, written);
        texteditorstest::Window w;
        const QString name = w.add("Slider");
        QVERIFY(name.startsWith("slider"));
        const QString line = w.line(name);
        // Row 8 is the touch_W row; its text is kept to compare against after the exits that must
        // not write.
        const QString width = w.cell(8);
        w.doubleClick(8);
        Dialog *dialog = w.window->hostedDialogs().adjust;
        QVERIFY(dialog->isVisible());
        QVERIFY(w.window->maskWidget());
        QCOMPARE(dialog->requestText(), name + ":touch");
        auto *box = dialog->findChild<QLineEdit *>("lineEdit_W");
        // setText doesn't emit editingFinished, so the test emits it. The expected cell after OK
        // is 123, so only the digits of x12y3 are expected to reach the row.
        box->setText("x12y3");
        emit box->editingFinished();
        if (how == "ok")
            dialog->findChild<QPushButton *>("pushButton")->click();
        else if (how == "cancel")
            dialog->findChild<QPushButton *>("pushButton_Cancel")->click();
        else if (how == "escape")
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->close();
        // Every way out must hide the dialog and take the mask down, whether or not it writes.
        QVERIFY(!dialog->isVisible());
        QVERIFY(!w.window->maskWidget());
        QCOMPARE(w.cell(8), written ? QString("123") : width);
        if (written)
            QVERIFY(w.line(name) != line);
        else
            QCOMPARE(w.line(name), line);
    }
};

QTEST_MAIN(TestAdjustRequests)
#include "tst_adjustrequests.moc"
