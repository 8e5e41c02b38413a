// The widget adjustment dialog: its value arithmetic with synthetic presses, drags and typed
// texts; the form; the answers of OK, Cancel, Escape and the title bar; a drag and a typed
// box on a slider's touch area at a zoom; page lines read for the keyboard pages.
#include "tests/designer/dialogs/adjustfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

using namespace kestrune;
using adjusttest::Fixture;

namespace {

QRect rect(int x, int y, int w, int h)
{
    return QRect(x, y, w, h);
}

}  // namespace

// Data-driven tests first drive AdjustArithmetic alone with plain points and sizes. They then
// drive a shown Dialog from adjusttest::Fixture with typed boxes, button clicks and synthetic
// mouse events, reading answers from the fixture's two spies and written values from
// slider_workRecord.
class TestAdjustDialog : public QObject
{
    Q_OBJECT

private slots:
    // ---- Arithmetic -------------------------------------------------------------------

    void typedDigitsWrapTo16Bits_data()
    {
        // typedU16 keeps only the digits in their order and wraps the number they form into 16
        // bits; a minus sign is just another non-digit.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("digits among letters") << "x12y3" << 123;
        QTest::newRow("no digits") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("minus sign dropped") << "-5" << 5;
        // 70000 - 65536 = 4464.
        QTest::newRow("above 16 bits wraps") << "70000" << 4464;
        // 4294967297 is 2^32 + 1, so wrapping it into 16 bits leaves 1; a ten-digit number is read
        // whole.
        QTest::newRow("ten digits read as 64 bits") << "4294967297" << 1;
        // Only the first ten digits count: 1234567890 = 18838 * 65536 + 722.
        QTest::newRow("eleventh digit ignored") << "12345678901" << 722;
    }

    void typedDigitsWrapTo16Bits()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(int(AdjustArithmetic::typedU16(text)), value);
    }

    void pressGrabsTheCornerOrTheLabel_data()
    {
        // Every press in these rows starts a drag, but it resizes only when both coordinates are
        // within 9 pixels of the last column and row, x 51..59 and y 41..49. So x 50 or y 40
        // already moves instead.
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("resizes");
        // The label is (10, 10) 50 x 40: its last column is 59, its last row 49.
        QTest::newRow("9 from both edges") << QPoint(51, 41) << true;
        QTest::newRow("last pixel") << QPoint(59, 49) << true;
        QTest::newRow("10 from the right") << QPoint(50, 41) << false;
        QTest::newRow("10 from the bottom") << QPoint(51, 40) << false;
        QTest::newRow("middle") << QPoint(30, 30) << false;
    }

    void pressGrabsTheCornerOrTheLabel()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, resizes);
        AdjustArithmetic a;
        // The first argument is the dialog point and the second the backdrop point. Only the
        // second decides the corner: for the "10 from the right" row, at + (7, 3) is (57, 44),
        // inside the zone, yet no resize is expected.
        a.press(at + QPoint(7, 3), at, rect(10, 10, 50, 40));
        QVERIFY(a.dragging());
        QCOMPARE(a.resizing(), resizes);
        // With centreMarker set, the same press, even in the corner, only moves.
        a.centreMarker = true;
        a.press(at + QPoint(7, 3), at, rect(10, 10, 50, 40));
        QVERIFY(!a.resizing());  // a marker never resizes
    }

    void dragMovesInsideTheBackdrop_data()
    {
        // adjX and adjY are canvas values: the moved label position divided by zoom and truncated.
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QRect>("label");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QRect>("moved");
        QTest::addColumn<int>("adjX");
        QTest::addColumn<int>("adjY");
        // Backdrop 200 x 100.
        QTest::newRow("inside") << 1.0f << rect(10, 10, 40, 20) << QPoint(30, 5) << rect(40, 15, 40, 20) << 40 << 15;
        QTest::newRow("past the left and top")
            << 1.0f << rect(10, 10, 40, 20) << QPoint(-50, -50) << rect(0, 0, 40, 20) << 0 << 0;
        // The right and bottom limit is the backdrop minus the label: 200 - 40 = 160 and 100 - 20
        // = 80.
        QTest::newRow("past the right and bottom")
            << 1.0f << rect(10, 10, 40, 20) << QPoint(500, 500) << rect(160, 80, 40, 20) << 160 << 80;
        // A label wider than the backdrop is held at x 0 instead of moving.
        QTest::newRow("wider than the backdrop")
            << 1.0f << rect(0, 0, 250, 20) << QPoint(30, 0) << rect(0, 0, 250, 20) << 0 << 0;
        // 101 / 2 = 50.5 and 11 / 2 = 5.5 truncate to 50 and 5.
        QTest::newRow("zoom 2 to canvas x 101") << 2.0f << rect(10, 10, 80, 40) << QPoint(91, 1) << rect(101, 11, 80, 40)
                                                 << 50 << 5;
        // 100 / 1.5 = 66.7 and 31 / 1.5 = 20.7 truncate to 66 and 20.
        QTest::newRow("zoom 1.5") << 1.5f << rect(0, 0, 30, 30) << QPoint(100, 31) << rect(100, 31, 30, 30) << 66 << 20;
    }

    void dragMovesInsideTheBackdrop()
    {
        QFETCH(float, zoom);
        QFETCH(QRect, label);
        QFETCH(QPoint, by);
        QFETCH(QRect, moved);
        QFETCH(int, adjX);
        QFETCH(int, adjY);
        AdjustArithmetic a;
        a.zoom = zoom;
        // Sizes are set beforehand so the checks below can show that a move leaves them alone.
        a.adjW = 7;
        a.adjH = 8;
        const QPoint press = label.topLeft() + QPoint(3, 3);
        a.press(press + QPoint(12, 34), press, label);  // the dialog sees the backdrop shifted
        QVERIFY(!a.resizing());
        // Half way first: the second move counts from the press, not from the first move.
        a.drag(press + QPoint(12, 34) + by / 2, QSize(200, 100));
        QCOMPARE(a.drag(press + QPoint(12, 34) + by, QSize(200, 100)), moved);
        QCOMPARE(int(a.adjX), adjX);
        QCOMPARE(int(a.adjY), adjY);
        QCOMPARE(int(a.adjW), 7);  // a move keeps the size
        QCOMPARE(int(a.adjH), 8);
        a.release();
        // After release, drag returns a null rectangle, so later mouse moves change nothing.
        QVERIFY(a.drag(press, QSize(200, 100)).isNull());
    }

    void resizeKeepsAMinimumAndTheEdge_data()
    {
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("adjW");
        QTest::addColumn<int>("adjH");
        // Label (100, 50) 40 x 30 on a backdrop 200 x 100, grabbed at its corner.
        QTest::newRow("larger") << 1.0f << QPoint(10, 5) << QSize(50, 35) << 50 << 35;
        // Shrinking stops at a 20 x 20 minimum.
        QTest::newRow("toward the top left") << 1.0f << QPoint(-100, -100) << QSize(20, 20) << 20 << 20;
        // Growth stops at the backdrop edges: 200 - 100 = 100 wide and 100 - 50 = 50 high.
        QTest::newRow("past the edges") << 1.0f << QPoint(300, 300) << QSize(100, 50) << 100 << 50;
        // At zoom 2 the label grows to 51 x 33 on screen, and the stored size is halved and
        // truncated to 25 and 16.
        QTest::newRow("zoom 2") << 2.0f << QPoint(11, 3) << QSize(51, 33) << 25 << 16;
    }

    void resizeKeepsAMinimumAndTheEdge()
    {
        QFETCH(float, zoom);
        QFETCH(QPoint, by);
        QFETCH(QSize, size);
        QFETCH(int, adjW);
        QFETCH(int, adjH);
        AdjustArithmetic a;
        a.zoom = zoom;
        a.adjX = 9;
        a.adjY = 4;
        // (138, 78) is one pixel in from the label's last pixel (139, 79), inside the corner zone.
        const QPoint corner(138, 78);
        a.press(corner, corner, rect(100, 50, 40, 30));
        QVERIFY(a.resizing());
        // The returned rectangle keeps its top left; only its size follows the mouse.
        QCOMPARE(a.drag(corner + by, QSize(200, 100)), QRect(QPoint(100, 50), size));
        QCOMPARE(int(a.adjW), adjW);
        QCOMPARE(int(a.adjH), adjH);
        QCOMPARE(int(a.adjX), 9);  // a resize keeps the position
        QCOMPARE(int(a.adjY), 4);
    }

    // setAligned(120, alignment) turns the shown anchor into adjX. "Middle" subtracts adjW / 2 (41
    // / 2 = 20, giving 100), "Right" subtracts the whole width (79), and any other text, such as
    // "T-Middle" or "Left", keeps 120.
    void typedBoxes_data()
    {
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QVector<int>>("values");  // adjX, adjY, adjW, adjH after
        // Start: anchor 120 of a 41-wide number; left edge 100 for "Middle".
        QTest::newRow("middle X") << "Middle" << "X" << "130" << true << QVector<int>{110, 7, 41, 9};
        // Typing 130 under Right gives 130 - 41 = 89.
        QTest::newRow("right X") << "Right" << "X" << "130" << true << QVector<int>{89, 7, 41, 9};
        // 5 - 41 = -36 wraps to 65536 - 36 = 65500.
        QTest::newRow("right X wraps") << "Right" << "X" << "5" << true << QVector<int>{65500, 7, 41, 9};
        QTest::newRow("left X") << "T-Middle" << "X" << "130" << true << QVector<int>{130, 7, 41, 9};
        // The typed number is compared with the current adjX before alignment applies. 100 equals
        // adjX, so nothing changes and the result is false.
        QTest::newRow("X equal to adjX stops") << "Middle" << "X" << "100" << false << QVector<int>{100, 7, 41, 9};
        QTest::newRow("W from letters") << "Left" << "W" << "x12y3" << true << QVector<int>{120, 7, 123, 9};
        QTest::newRow("W without digits") << "Left" << "W" << "abc" << true << QVector<int>{120, 7, 0, 9};
        QTest::newRow("H unchanged") << "Left" << "H" << "9" << false << QVector<int>{120, 7, 41, 9};
        // 65537 wraps to 1.
        QTest::newRow("Y wraps") << "Left" << "Y" << "65537" << true << QVector<int>{120, 1, 41, 9};
        // Centre boxes show adjX + upperHalf(adjW), here 120 + 21 = 141. Typing 200 sets adjX to
        // 200 - 21 = 179.
        QTest::newRow("centre X") << "Left" << "CenX" << "200" << true << QVector<int>{179, 7, 41, 9};
        QTest::newRow("centre X unchanged") << "Left" << "CenX" << "141" << false << QVector<int>{120, 7, 41, 9};
        // upperHalf(9) is 5, so 2 - 5 = -3 wraps to 65533.
        QTest::newRow("centre Y below the half") << "Left" << "CenY" << "2" << true << QVector<int>{120, 65533, 41, 9};
    }

    void typedBoxes()
    {
        QFETCH(QString, alignment);
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(bool, changed);
        QFETCH(QVector<int>, values);
        AdjustArithmetic a;
        a.adjW = 41;
        a.adjY = 7;
        a.adjH = 9;
        a.setAligned(120, alignment);
        bool result = false;
        // Each box has its own type method; its result tells whether a value changed.
        if (box == "X")
            result = a.typeX(text);
        else if (box == "Y")
            result = a.typeY(text);
        else if (box == "W")
            result = a.typeW(text);
        else if (box == "H")
            result = a.typeH(text);
        else if (box == "CenX")
            result = a.typeCenX(text);
        else
            result = a.typeCenY(text);
        QCOMPARE(result, changed);
        QCOMPARE((QVector<int>{a.adjX, a.adjY, a.adjW, a.adjH}), values);
    }

    void boxTextsShowTheAlignedXAndTheCentres_data()
    {
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("middle") << "Middle" << QStringList{"120", "7", "41", "9", "121", "12"};
        QTest::newRow("right") << "Right" << QStringList{"141", "7", "41", "9", "121", "12"};
        QTest::newRow("other text: left") << "B-Right" << QStringList{"100", "7", "41", "9", "121", "12"};
    }

    void boxTextsShowTheAlignedXAndTheCentres()
    {
        QFETCH(QString, alignment);
        QFETCH(QStringList, texts);
        AdjustArithmetic a;
        a.adjW = 41;
        a.adjY = 7;
        a.adjH = 9;
        // Anchor 100 + 41 / 2 = 120 under Middle yields adjX 100, the start for every row.
        a.setAligned(quint16(100 + a.adjW / 2), QStringLiteral("Middle"));
        QCOMPARE(int(a.adjX), 100);
        // Only the alignment kind changes, so the X text is recomputed from the same adjX: 120 for
        // Middle, 100 + 41 = 141 for Right, 100 for anything else. Cen-Y is 7 + upperHalf(9) = 12.
        a.alignKind = AdjustArithmetic::alignKindOf(alignment);
        const AdjustBoxTexts t = a.boxTexts();
        QCOMPARE((QStringList{t.x, t.y, t.w, t.h, t.cenX, t.cenY}), texts);
        // alignedBack returns the same number the X box shows.
        QCOMPARE(int(a.alignedBack(alignment)), texts.first().toInt());
        // Sums beyond 16 bits are shown in full.
        a.adjX = 65530;
        a.alignShown = 0;
        // 65530 + 21 = 65551 exceeds 16 bits.
        QCOMPARE(a.boxTexts().cenX, QString("65551"));
    }

    void placedIsPushedInsideTheBackdrop_data()
    {
        // placed scales the values by zoom, truncating, then fits the rectangle into the backdrop.
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QVector<int>>("values");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("inside") << 1.0f << QVector<int>{10, 20, 30, 40} << rect(10, 20, 30, 40);
        // 11 * 1.5 = 16.5 and 3 * 1.5 = 4.5 truncate to 16 and 4, while 20 and 30 scale exactly to
        // 30 and 45.
        QTest::newRow("zoom 1.5") << 1.5f << QVector<int>{11, 20, 30, 3} << rect(16, 30, 45, 4);
        // 190 + 30 passes 200, so x is pushed back to 200 - 30 = 170.
        QTest::newRow("past the right") << 1.0f << QVector<int>{190, 20, 30, 40} << rect(170, 20, 30, 40);
        // A width over the backdrop is cut to 200 and x set to 0; a height over it is handled the
        // same way in y.
        QTest::newRow("wider than the backdrop") << 1.0f << QVector<int>{50, 20, 300, 40} << rect(0, 20, 200, 40);
        QTest::newRow("taller than the backdrop") << 1.0f << QVector<int>{50, 20, 30, 400} << rect(50, 0, 30, 100);
    }

    void placedIsPushedInsideTheBackdrop()
    {
        QFETCH(float, zoom);
        QFETCH(QVector<int>, values);
        QFETCH(QRect, placed);
        AdjustArithmetic a;
        a.zoom = zoom;
        a.adjX = quint16(values[0]);
        a.adjY = quint16(values[1]);
        a.adjW = quint16(values[2]);
        a.adjH = quint16(values[3]);
        QCOMPARE(a.placed(QSize(200, 100), QSize(5, 5)), placed);
        QCOMPARE(int(a.adjX), values[0]);  // the values keep what was typed
    }

    void centreMarkerFollowsItsCentreAtAnyZoom_data()
    {
        // A centre marker is placed so that its centre sits at the zoomed centre, while its 51 x
        // 51 size is not scaled.
        QTest::addColumn<float>("zoom");
        QTest::addColumn<int>("dragBy");
        QTest::addColumn<int>("markerX");
        QTest::addColumn<int>("centre");
        // Zoom 1: top left 100 - 26 = 74, and a 20 pixel drag moves the centre to 120.
        QTest::newRow("zoom 1") << 1.0f << 20 << 74 << 120;
        // Zoom 2: 200 - 26 = 174, and a 20 screen pixel drag moves the centre 20 / 2 = 10 canvas
        // pixels, to 110.
        QTest::newRow("zoom 2") << 2.0f << 20 << 174 << 110;
        // Zoom 1.5: 150 - 26 = 124, and 30 / 1.5 = 20 moves the centre to 120.
        QTest::newRow("zoom 1.5") << 1.5f << 30 << 124 << 120;
    }

    void centreMarkerFollowsItsCentreAtAnyZoom()
    {
        QFETCH(float, zoom);
        QFETCH(int, dragBy);
        QFETCH(int, markerX);
        QFETCH(int, centre);
        AdjustArithmetic a;
        a.zoom = zoom;
        a.centreMarker = true;
        a.adjW = a.adjH = 51;
        a.adjX = a.adjY = 100 - 26;  // centre (100, 100)
        const QRect marker = a.placed(QSize(1000, 1000), QSize(51, 51));
        QCOMPARE(marker, rect(markerX, markerX, 51, 51));
        a.press(marker.center(), marker.center(), marker);
        a.drag(marker.center() + QPoint(dragBy, 0), QSize(1000, 1000));
        // The drag must keep adjX + upperHalf(adjW) on the moved centre. The vertical centre stays
        // 100 because the drag has no y part.
        QCOMPARE(a.adjX + AdjustArithmetic::upperHalf(a.adjW), centre);
        QCOMPARE(a.adjY + AdjustArithmetic::upperHalf(a.adjH), 100);
    }

    // ---- The dialog ---------------------------------------------------------------------

    void formHasItsSizeCaptionsAndFields()
    {
        // The fixture resets the shared designer state and gives the dialog its context before any
        // check.
        Fixture f;
        Dialog &d = f.dialog;
        QCOMPARE(d.objectName(), QString("Dialog"));
        QCOMPARE(d.windowTitle(), QString("Widget adjustment"));
        // The height may lie anywhere from 644 to 650, while the width is fixed at 1050.
        QCOMPARE(d.minimumSize(), QSize(1050, 644));
        QCOMPARE(d.maximumSize(), QSize(1050, 650));
        d.show();
        QCOMPARE(d.width(), 1050);
        QVERIFY(d.height() >= 644 && d.height() <= 650);
        const struct {
            const char *label;
            const char *caption;
            QRect geometry;
        } captions[] = {
            {"label", "X: ", rect(100, 10, 20, 20)},    {"label_2", "Y:  ", rect(100, 40, 20, 20)},
            {"label_3", "W: ", rect(250, 10, 20, 20)},  {"label_4", "H: ", rect(250, 40, 20, 20)},
            {"label_5", "Cen-X: ", rect(400, 10, 51, 20)}, {"label_6", "Cen-Y: ", rect(400, 40, 51, 20)},
        };
        // Captions are found by object name, and their trailing spaces, two after "Y:", are part
        // of the expected text.
        for (const auto &c : captions) {
            auto *label = d.findChild<QLabel *>(c.label);
            QVERIFY2(label, c.label);
            QCOMPARE(label->text(), QString(c.caption));
            QCOMPARE(label->geometry(), c.geometry);
            QVERIFY(label->font().bold());
        }
        const struct {
            const char *box;
            QRect geometry;
        } boxes[] = {
            {"lineEdit_X", rect(120, 10, 81, 20)},    {"lineEdit_Y", rect(120, 40, 81, 20)},
            {"lineEdit_W", rect(270, 10, 81, 20)},    {"lineEdit_H", rect(270, 40, 81, 20)},
            {"lineEdit_CenX", rect(450, 10, 81, 20)}, {"lineEdit_CenY", rect(450, 40, 81, 20)},
        };
        for (const auto &b : boxes) {
            QVERIFY2(f.box(b.box), b.box);
            QCOMPARE(f.box(b.box)->geometry(), b.geometry);
            // No box has a validator, so letters reach the dialog and are filtered by the digit
            // reading tested above.
            QVERIFY(!f.box(b.box)->validator());
        }
        auto *ok = d.findChild<QPushButton *>("pushButton");
        auto *cancel = d.findChild<QPushButton *>("pushButton_Cancel");
        QCOMPARE(ok->text(), QString("OK"));
        QCOMPARE(cancel->text(), QString("Cancel"));
        QCOMPARE(ok->geometry(), rect(720, 15, 100, 40));
        QCOMPARE(cancel->geometry(), rect(860, 15, 100, 40));
        // With NoFocus the OK button does not take focus when clicked, so a box being edited keeps
        // it.
        QCOMPARE(ok->focusPolicy(), Qt::NoFocus);
        // The backdrop label is the scroll area's widget and the touch label its child, so touch
        // geometry is in backdrop coordinates.
        QCOMPARE(d.findChild<QScrollArea *>("scrollArea")->widget(), d.backdropLabel());
        QCOMPARE(d.touchLabel()->objectName(), QString("Touch"));
        QCOMPARE(d.touchLabel()->parentWidget(), d.backdropLabel());
        QCOMPARE(d.touchLabel()->text(), QString("Touch"));

        d.setTextsChinese();
        QCOMPARE(ok->text(), QString("确定"));
        QCOMPARE(cancel->text(), QString("取消"));
        QCOMPARE(d.windowTitle(), QString("Widget adjustment"));  // only the buttons change language
        d.switchToEnglish();
        QCOMPARE(ok->text(), QString("OK"));
    }

    void eachWayOutAnswersOnceAndOnlyOkWrites_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("touchW");
        // Only OK writes touch_W (77) and answers with the request string. Each other way out
        // answers with an empty string and leaves 40.
        QTest::newRow("OK") << "ok" << "slider_1:touch" << 77;
        QTest::newRow("Cancel") << "cancel" << "" << 40;
        QTest::newRow("Escape") << "escape" << "" << 40;
        QTest::newRow("title bar") << "close" << "" << 40;
    }

    void eachWayOutAnswersOnceAndOnlyOkWrites()
    {
        QFETCH(QString, how);
        QFETCH(QString, answer);
        QFETCH(int, touchW);
        Fixture f;
        f.sliderTouch();
        f.type("lineEdit_W", "77");
        QCOMPARE(int(f.dialog.values().adjW), 77);
        QCOMPARE(slider_workRecord.touch_W, quint16(40));  // nothing is written before OK
        if (how == "ok")
            f.dialog.findChild<QPushButton *>("pushButton")->click();
        else if (how == "cancel")
            f.dialog.findChild<QPushButton *>("pushButton_Cancel")->click();
        else if (how == "escape")
            QTest::keyClick(&f.dialog, Qt::Key_Escape);
        else
            f.dialog.close();
        QVERIFY(!f.dialog.isVisible());
        // Each way out hides the dialog and emits the mask signal and the answer exactly once.
        QCOMPARE(f.masks.count(), 1);
        QCOMPARE(f.answers.count(), 1);
        QCOMPARE(f.answers.first().first().toString(), answer);
        QCOMPARE(int(slider_workRecord.touch_W), touchW);

        // The next opening answers again, once.
        f.dialog.Update_from_MainWindow(QStringLiteral("slider_1:touch"));
        // A second request closed from the title bar adds one of each signal, so the answer is not
        // used up by the first close.
        f.dialog.show();
        f.dialog.close();
        QCOMPARE(f.masks.count(), 2);
        QCOMPARE(f.answers.count(), 2);
    }

    void okCommitsABoxStillBeingEdited()
    {
        Fixture f;
        f.sliderTouch();
        // setFocus takes effect only in the active window; without this, the hasFocus check fails
        // before the real one.
        QApplication::setActiveWindow(&f.dialog);
        QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
        f.box("lineEdit_H")->setFocus();
        QVERIFY(f.box("lineEdit_H")->hasFocus());
        // setText without editingFinished leaves the box mid-edit when OK is clicked, and OK must
        // still commit 33.
        f.box("lineEdit_H")->setText("33");
        f.dialog.findChild<QPushButton *>("pushButton")->click();
        QCOMPARE(slider_workRecord.touch_H, quint16(33));
    }

    void typedBoxOnTheSliderTouchArea()
    {
        Fixture f;
        f.sliderTouch();
        // X shows the touch area's 5. Cen-X shows 5 + upperHalf(40) = 25 and is disabled for a
        // touch area.
        QCOMPARE(f.box("lineEdit_X")->text(), QString("5"));
        QCOMPARE(f.box("lineEdit_CenX")->text(), QString("25"));
        QVERIFY(!f.box("lineEdit_CenX")->isEnabled());
        QCOMPARE(f.dialog.touchLabel()->geometry(), rect(5, 6, 40, 20));
        // At zoom 1 the backdrop takes the slider's 300 x 60.
        QCOMPARE(f.dialog.backdropLabel()->size(), QSize(300, 60));
        f.type("lineEdit_W", "x12y3");
        // The box is rewritten with the digits read, 123.
        QCOMPARE(f.box("lineEdit_W")->text(), QString("123"));
        QCOMPARE(f.dialog.touchLabel()->geometry(), rect(5, 6, 123, 20));
        f.type("lineEdit_X", "290");  // stays typed; the label is pushed back inside
        // 290 + 123 passes 300, so the label is shown at 300 - 123 = 177, while the value stays
        // 290 and is stored as typed.
        QCOMPARE(f.dialog.touchLabel()->geometry(), rect(177, 6, 123, 20));
        f.dialog.findChild<QPushButton *>("pushButton")->click();
        QCOMPARE(slider_workRecord.touch_W, quint16(123));
        QCOMPARE(slider_workRecord.touch_X, quint16(290));
        QCOMPARE(slider_workRecord.touch_Y, quint16(6));
    }

    void dragAtZoomTwoStoresDevicePixels()
    {
        Fixture f(2.0f);
        f.sliderTouch();
        // Zoom 2 doubles the backdrop to 600 x 120 and the touch area (5, 6) 40 x 20 to (10, 12)
        // 80 x 40.
        QCOMPARE(f.dialog.backdropLabel()->size(), QSize(600, 120));
        QCOMPARE(f.dialog.touchLabel()->geometry(), rect(10, 12, 80, 40));
        // (20, 20) of the label is outside its corner zone, so this press moves rather than
        // resizes.
        const QPoint from = f.onTouch(QPoint(20, 20));
        f.mouse(QEvent::MouseButtonPress, from);
        QCOMPARE(f.dialog.touchLabel()->styleSheet(), f.context.selectedStyle);
        f.mouse(QEvent::MouseMove, from + QPoint(40, 0));
        // Moves count from the press: the label ends at 10 + 91 = 101, and X shows 101 / 2 = 50.
        f.mouse(QEvent::MouseMove, from + QPoint(91, 0));
        f.mouse(QEvent::MouseButtonRelease, from + QPoint(91, 0));
        QCOMPARE(f.dialog.touchLabel()->x(), 101);
        QCOMPARE(f.box("lineEdit_X")->text(), QString("50"));
        f.mouse(QEvent::MouseMove, from + QPoint(200, 0));  // released: nothing moves
        QCOMPARE(f.dialog.touchLabel()->x(), 101);

        // The corner resizes.
        const QPoint corner = f.onTouch(QPoint(78, 38));
        // (78, 38) lies in the corner zone of the 80 x 40 label. A drag of (21, 11) grows it to
        // 101 x 51, which is stored as 50 and 25 after halving and truncating.
        f.mouse(QEvent::MouseButtonPress, corner);
        f.mouse(QEvent::MouseMove, corner + QPoint(21, 11));
        f.mouse(QEvent::MouseButtonRelease, corner + QPoint(21, 11));
        QCOMPARE(f.dialog.touchLabel()->size(), QSize(101, 51));
        f.dialog.findChild<QPushButton *>("pushButton")->click();
        QCOMPARE(slider_workRecord.touch_X, quint16(50));
        // Neither the horizontal move nor the resize changes touch_Y, which stays 6.
        QCOMPARE(slider_workRecord.touch_Y, quint16(6));
        QCOMPARE(slider_workRecord.touch_W, quint16(50));
        QCOMPARE(slider_workRecord.touch_H, quint16(25));
    }

    void rightClickAndPressesElsewhereDeselect()
    {
        Fixture f;
        f.sliderTouch();
        const QPoint on = f.onTouch(QPoint(5, 5));
        // A left press selects the label, shown by the selected style; a right press at the same
        // point returns it to the normal style.
        f.mouse(QEvent::MouseButtonPress, on);
        QCOMPARE(f.dialog.touchLabel()->styleSheet(), f.context.selectedStyle);
        f.mouse(QEvent::MouseButtonPress, on, Qt::RightButton);
        QCOMPARE(f.dialog.touchLabel()->styleSheet(), f.context.normalStyle);
        f.mouse(QEvent::MouseMove, on + QPoint(30, 0));
        QCOMPARE(f.dialog.touchLabel()->x(), 5);  // nothing selected: nothing moves

        // A press on the backdrop selects only the backdrop: a drag moves nothing.
        f.mouse(QEvent::MouseButtonPress, f.dialog.backdropLabel()->mapTo(&f.dialog, QPoint(200, 50)));
        // The backdrop press is at (200, 50) in backdrop coordinates, away from the label at (5,
        // 6) 40 x 20.
        f.mouse(QEvent::MouseMove, on + QPoint(30, 0));
        QCOMPARE(f.dialog.touchLabel()->x(), 5);
    }

    void readPageInfoTakesThePageFields_data()
    {
        // A page line reads "Page" and a number up to the colon, then ";"-separated picture, name
        // and colour fields.
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("colour");
        QTest::newRow("picture page") << "Page0003:0003_bg.png;Main;RGBColor(1,2,3);" << 3 << "0003_bg.png"
                                      << "RGBColor(1,2,3)";
        // A first field starting with RGBColor means no picture, so the picture is empty.
        QTest::newRow("colour page") << "Page0012:RGBColor(9,8,7);Menu;RGBColor(9,8,7);" << 12 << ""
                                     << "RGBColor(9,8,7)";
        // An empty colour field reads as RGBColor(0,0,0).
        QTest::newRow("no colour") << "Page0001:bg.png;A;;" << 1 << "bg.png" << "RGBColor(0,0,0)";
        // Colour text not in RGBColor form is kept as it is.
        QTest::newRow("other colour text") << "Page0002:RGBColor(1,1,1);A;red;" << 2 << "" << "red";
        // Without a colon the number is -1, and the fields are read from the start of the line.
        QTest::newRow("no colon: no page number, fields from the start")
            << "Page0003;Main;RGBColor(1,2,3);" << -1 << "Page0003" << "RGBColor(1,2,3)";
    }

    void readPageInfoTakesThePageFields()
    {
        QFETCH(QString, line);
        QFETCH(int, number);
        QFETCH(QString, picture);
        QFETCH(QString, colour);
        Fixture f;
        f.dialog.readPageInfo(line);
        QCOMPARE(f.dialog.pageInfoNumber(), number);
        QCOMPARE(f.dialog.pageInfoPicture(), picture);
        QCOMPARE(f.dialog.pageInfoColor(), colour);
    }

    void loadPictureOfColourMissingAndStoredPages()
    {
        Fixture f;
        // A colour page gives a picture of the fixture's design size, 800 x 480, filled with that
        // colour.
        f.dialog.readPageInfo("Page0000:RGBColor(0,0,255);A;RGBColor(0,0,255);");
        QImage page = f.dialog.loadPicture();
        QCOMPARE(page.size(), QSize(800, 480));
        QCOMPARE(page.pixelColor(3, 3), QColor(0, 0, 255));
        // A named picture missing from the folder also gives 800 x 480, but black rather than the
        // line's colour.
        f.dialog.readPageInfo("Page0001:0001_gone.png;A;RGBColor(0,0,255);");
        page = f.dialog.loadPicture();
        QCOMPARE(page.size(), QSize(800, 480));
        QCOMPARE(page.pixelColor(3, 3), QColor(0, 0, 0));
        // A picture stored under projectDir/Picture is loaded at its own 30 x 20 size.
        QVERIFY(QDir(projectDir).mkpath("Picture"));
        QImage stored(30, 20, QImage::Format_RGB32);
        stored.fill(QColor(0, 200, 0));
        QVERIFY(stored.save(projectDir + "Picture/0002_bg.png"));
        f.dialog.readPageInfo("Page0002:0002_bg.png;A;RGBColor(0,0,255);");
        page = f.dialog.loadPicture();
        QCOMPARE(page.size(), QSize(30, 20));
        QCOMPARE(page.pixelColor(3, 3), QColor(0, 200, 0));
    }
};

// QTEST_MAIN builds the application and runs every private slot; the moc include supplies the
// Q_OBJECT code.
QTEST_MAIN(TestAdjustDialog)
#include "tst_adjustdialog.moc"
