// The row editors of the text, number and time kinds through the real window, offscreen:
// a double click on a row opens its menu, picker, colour or file dialog (scripted), the
// answer goes into the table, the widget's page line and the snapshots; rows without an
// editor open nothing.
#include "tests/designer/window/texteditorsfixture.h"

#include "designer/dialogs/hosteddialogs.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/rtc/rtc.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"
#include "tests/support/elementrecordreader.h"
#include "tests/support/flashimagereader.h"

#include <QFile>
#include <QTextEdit>

using namespace kestrune;
using namespace texteditorstest;
using pelmora::dialogs::Kind;

namespace {
// Reads a page line into a LabelRecord so that tests can check single fields instead of matching
// the whole text.
LabelRecord labelOf(const QString &line)
{
    LabelRecord r;
    label_fromCfgLine(r, line);
    return r;
}

// Replaces the constant texts file in the project folder; QVERIFY here returns from the helper
// only, and QtTest keeps the failure for the calling test.
void writeConstantTexts(const QByteArray &csv)
{
    QFile file(projectDir + QStringLiteral("Constant_text.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(csv);
}
}  // namespace

class TestTextEditors : public QObject
{
    Q_OBJECT

private slots:
    void labelEditedUndoneAndBuilt()
    {
        Window w;
        const QString name = w.add("Label");
        QCOMPARE(name, QString("label_0"));
        // A snapshot of the page is taken before any edit, so there is a state for the undo at the
        // end to come back to.
        saveCfbSnapshot(w.window->projectSession(), 0);
        const QString added = w.line(name);
        // The drawn picture is kept to show that the font change redraws the widget.
        const QImage before = w.canvasPicture(name);

        w.dialogs.answerText("01_Font16.bin");
        w.doubleClick(10);
        QCOMPARE(w.dialogs.last().kind, Kind::Menu);
        QCOMPARE(w.cell(10), QString("01_Font16.bin"));
        // The font file named 01_Font16.bin is stored as fontID 1.
        QCOMPARE(labelOf(w.line(name)).fontID, quint8(1));
        QVERIFY(w.canvasPicture(name) != before);  // drawn with the font at once

        // QColor(255, 0, 16) gives the hex digits FF, 00 and 10, so the cell reads 0xFF0010 and
        // the record holds the same number.
        w.dialogs.answerColor(QColor(255, 0, 16));
        w.doubleClick(15);
        QCOMPARE(w.dialogs.last().kind, Kind::Color);
        QCOMPARE(w.dialogs.last().title, QString("Select Label Color"));
        QCOMPARE(w.cell(15), QString("0xFF0010"));
        QCOMPARE(labelOf(w.line(name)).fontColor, quint32(0xFF0010));

        w.dialogs.answerText("Middle");
        w.doubleClick(12);
        // The label's alignment menu offers nine items; "Middle" is stored as alignment 1.
        QCOMPARE(w.dialogs.last().request.items.size(), 9);
        QCOMPARE(labelOf(w.line(name)).alignment, quint8(1));

        // The write address is typed in place.
        w.window->parameterModel()->setItem(2, 1, new QStandardItem("0x2000"));
        w.window->Para_TabelView_Edit_End();
        const QString edited = w.line(name);
        QCOMPARE(labelOf(edited).writeAddr, quint16(0x2000));
        QCOMPARE(w.window->projectSession().pageModified, 1);

        // The built image is read back: display list 0 holds the label as its first element, and
        // its payload starts with the write address.
        pelmora::flash::FlashImageReader image(w.build());
        QVERIFY(image.checkFieldsValid());
        const QByteArray list = image.displayList(0);
        pelmora::elements::DisplayView view;
        QVERIFY(pelmora::elements::readDisplayElement(list, 0, &view));
        const auto *payload = reinterpret_cast<const uchar *>(list.constData()) + view.payloadOffset;
        QCOMPARE(pelmora::elements::getU16(payload), quint16(0x2000));
        QCOMPARE(int(payload[14]), 1);  // font id
        QCOMPARE(int(payload[16]), 1);  // alignment Middle
        // The chosen font is packed as font 1, byte for byte equal to the test font.
        QCOMPARE(image.fontData(1), buildtest::asciiFont());

        // Undo steps back through the edits' snapshots to the label as it was added.
        w.undo(4);
        // Four undos match the four edits above: font, colour, alignment and write address.
        QCOMPARE(w.line(name), added);
    }

    void rowEditors_data()
    {
        QTest::addColumn<QString>("addName");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("answer");  // a menu item; "#RRGGBB" for the colour dialog
        QTest::addColumn<int>("items");       // of the menu; the colour dialog: 0
        QTest::addColumn<QString>("title");   // of the colour dialog
        QTest::addColumn<QString>("shown");   // the row afterwards
        // The Enable menus offer two items, alignment three, the number data types nine and the
        // RTC formats twelve.
        QTest::newRow("label background") << "Label" << 13 << "Enable" << 2 << "" << "Enable";
        QTest::newRow("label background colour") << "Label" << 14 << "#102030" << 0 << "Select Label Color" << "0x102030";
        QTest::newRow("label password") << "Label" << 17 << "Enable" << 2 << "" << "Enable";
        QTest::newRow("number font") << "Number" << 9 << "01_Font16.bin" << 1 << "" << "01_Font16.bin";
        QTest::newRow("number alignment") << "Number" << 11 << "Right" << 3 << "" << "Right";
        QTest::newRow("number data type") << "Number" << 14 << "uint" << 9 << "" << "uint";
        QTest::newRow("number colour") << "Number" << 17 << "#00FF00" << 0 << "Select Number Color" << "0x00FF00";
        QTest::newRow("number leading zero") << "Number" << 19 << "Enable" << 2 << "" << "Enable";
        QTest::newRow("pngNumber data type") << "PngNumber" << 10 << "int" << 9 << "" << "int";
        QTest::newRow("pngNumber alignment") << "PngNumber" << 11 << "Middle" << 3 << "" << "Middle";
        QTest::newRow("pngNumber leading zero") << "PngNumber" << 15 << "Enable" << 2 << "" << "Enable";
        QTest::newRow("textroll font") << "TextRoll" << 10 << "01_Font16.bin" << 1 << "" << "01_Font16.bin";
        QTest::newRow("textroll colour") << "TextRoll" << 12 << "#FF0000" << 0 << "Select TextRoll Color" << "0xFF0000";
        QTest::newRow("textroll background") << "TextRoll" << 13 << "#123456" << 0 << "Select TextRoll Color" << "0x123456";
        QTest::newRow("textroll alignment") << "TextRoll" << 16 << "Right" << 3 << "" << "Right";
        QTest::newRow("textroll scroll") << "TextRoll" << 17 << "Disable" << 2 << "" << "Disable";
        QTest::newRow("textroll transparency") << "TextRoll" << 19 << "Enable" << 2 << "" << "Enable";
        QTest::newRow("RTC format") << "RTC" << 8 << "Week" << 12 << "" << "Week";
        // The command items carry their number and text together, and the cell shows the whole
        // item.
        QTest::newRow("uitimer command") << "UITimer" << 11 << "3:Show timer at pause state" << 4 << ""
                                         << "3:Show timer at pause state";
        QTest::newRow("uitimer format") << "UITimer" << 14 << "HH:MM" << 5 << "" << "HH:MM";
        QTest::newRow("uitimer count mode") << "UITimer" << 15 << "-" << 2 << "" << "-";
        QTest::newRow("uitimer global") << "UITimer" << 16 << "Enable" << 2 << "" << "Enable";
        QTest::newRow("uitimer report") << "UITimer" << 17 << "Enable" << 2 << "" << "Enable";
    }

    void rowEditors()
    {
        QFETCH(QString, addName);
        QFETCH(int, row);
        QFETCH(QString, answer);
        QFETCH(int, items);
        QFETCH(QString, title);
        QFETCH(QString, shown);
        Window w;
        const QString name = w.add(qPrintable(addName));
        QVERIFY(!name.isEmpty());
        const QString before = w.line(name);
        // The row must not already show the answer, or the final checks would pass without any
        // edit.
        QVERIFY(w.cell(row) != shown);

        // A dismissed editor changes nothing.
        w.dialogs.answerCancel();
        w.doubleClick(row);
        // The cancelled dialog still counts as one request, which is why the accepted one is the
        // second.
        QCOMPARE(w.dialogs.count(), 1);
        QCOMPARE(w.line(name), before);

        // items 0 marks the colour dialog, answered with a QColor parsed from the #RRGGBB text.
        if (items == 0)
            w.dialogs.answerColor(QColor(answer));
        else
            w.dialogs.answerText(answer);
        w.doubleClick(row);
        QCOMPARE(w.dialogs.count(), 2);
        if (items == 0) {
            QCOMPARE(w.dialogs.last().kind, Kind::Color);
            QCOMPARE(w.dialogs.last().title, title);
        } else {
            QCOMPARE(w.dialogs.last().kind, Kind::Menu);
            QCOMPARE(w.dialogs.last().request.items.size(), items);
        }
        QCOMPARE(w.cell(row), shown);
        QVERIFY(w.line(name) != before);
        // After the accepted answer the session reports the page as modified.
        QCOMPARE(w.window->projectSession().pageModified, 1);
    }

    void rowsWithoutEditorOpenNothing_data()
    {
        QTest::addColumn<QString>("addName");
        QTest::addColumn<int>("row");
        QTest::newRow("label encoding") << "Label" << 11;
        QTest::newRow("label name") << "Label" << 0;
        QTest::newRow("number encoding") << "Number" << 10;
        QTest::newRow("textroll encoding") << "TextRoll" << 11;
        QTest::newRow("RTC X") << "RTC" << 2;
        QTest::newRow("uitimer control address") << "UITimer" << 10;
        QTest::newRow("qrcode content") << "QRCode" << 9;
        QTest::newRow("qrcode size") << "QRCode" << 8;
        // Row 40 lies past the Number table; a double click there must neither open a dialog nor
        // touch the page.
        QTest::newRow("beyond the table") << "Number" << 40;
    }

    void rowsWithoutEditorOpenNothing()
    {
        QFETCH(QString, addName);
        QFETCH(int, row);
        Window w;
        const QString name = w.add(qPrintable(addName));
        // All page lines are kept, not only this widget's, so a change anywhere on the page fails
        // the case.
        const QStringList lines = w.window->projectSession().pageLines;
        w.doubleClick(row);
        QCOMPARE(w.dialogs.count(), 0);
        QCOMPARE(w.window->projectSession().pageLines, lines);
    }

    void iconPairKeepsOrder()
    {
        Window w;
        const QString name = w.add("RTC");
        const QString icon = projectDir + "Icon/";
        auto pick = [&](int row, const QString &file) {
            w.dialogs.answerText(icon + file);
            w.doubleClick(row);
        };
        // RTC rows 6 and 7 hold the first and last pictures.
        pick(6, "0005_a.png");  // lastIcon empty: any first picture goes
        QCOMPARE(w.cell(6), QString("0005_a.png"));
        // With the first picture at 5, a last picture of 3 and then 5 are refused, and 9 is stored
        // in the cell and in the record.
        pick(7, "0003_b.png");
        QVERIFY(w.dialogs.last().text.contains("The lastIcon ID must be larger than the firstIcon ID."));
        QCOMPARE(w.cell(7), QString());
        pick(7, "0005_b.png");  // equal numbers fail too
        QVERIFY(w.dialogs.last().text.contains("The lastIcon ID must be larger than the firstIcon ID."));
        pick(7, "0009_b.png");
        QCOMPARE(w.cell(7), QString("0009_b.png"));
        RTCRecord r;
        RTC_fromCfgLine(r, w.line(name));
        QCOMPARE(r.lastIcon, QString("0009_b.png"));

        // A file name holding a separator cannot stand in the line: refused, old name kept.
        w.dialogs.clear();
        pick(6, "0002_a,b.png");
        // After the clear, the file dialog and the information message are the two requests
        // counted.
        QCOMPARE(w.dialogs.count(), 2);
        QCOMPARE(w.dialogs.last().kind, Kind::Information);
        QCOMPARE(w.cell(6), QString("0005_a.png"));
        // A name without a picture number is logged and clears the row when the pair allows it.
        pick(6, "abc.png");
        // The log goes to the window's text edit, not to a dialog.
        QVERIFY(w.window->textEdit()->toPlainText().contains("abc.png index error!"));
    }

    void labelTextRowsOpenTheLanguageEditor()
    {
        Window w;
        const QString name = w.add("Label");
        auto *editor = w.window->hostedDialogs().languageText;
        editor->lastReceived.clear();
        w.doubleClick(16);  // multi-language Disable: nothing
        QVERIFY(editor->lastReceived.isEmpty());
        // Enabling multi-language on row 18 is what lets row 16 send the label's text to the
        // language editor, prefixed by the widget name and a colon.
        w.dialogs.answerText("Enable");
        w.doubleClick(18);
        w.doubleClick(16);
        QVERIFY(editor->lastReceived.startsWith(name + ":"));
        // The editor shown by the double click is hidden before the second window is made.
        editor->hide();

        // A static text takes its text from the constant texts, never from the editor.
        Window s;
        s.add("Statictext");
        s.dialogs.answerText("Enable");
        s.doubleClick(18);
        s.window->hostedDialogs().languageText->lastReceived.clear();
        // Even with multi-language enabled, the static text's row 16 must send nothing to the
        // editor.
        s.doubleClick(16);
        QVERIFY(s.window->hostedDialogs().languageText->lastReceived.isEmpty());
    }

    void staticTextTakesAConstantNumber()
    {
        Window w;
        const QString name = w.add("Statictext");
        // Two entries: number 3, and one whose number field holds a ";".
        writeConstantTexts("3,*Hex:414243,0x00FF00,1\r\n4;x,*Hex:44,0x000000,1\r\n");
        w.dialogs.answerText("3");
        w.doubleClick(19);
        // The constant-number menu is requested with a height of 800.
        QCOMPARE(w.dialogs.last().request.menuHeight, 800);
        QCOMPARE(w.cell(19), QString("3"));
        const LabelRecord r = labelOf(w.line(name));
        QCOMPARE(r.Constant_Num, quint16(3));
        // Picking number 3 copies that entry's text into the record as its default text.
        QCOMPARE(r.defaultText, QString("ABC"));

        // A number holding ";" would end the line: refused with a message, the row kept.
        const QString line = w.line(name);
        w.dialogs.answerText("4;x");
        w.doubleClick(19);
        // The ";" number is refused with an Information dialog, and the whole line stays as it
        // was.
        QCOMPARE(w.dialogs.last().kind, Kind::Information);
        QCOMPARE(w.cell(19), QString("3"));
        QCOMPARE(w.line(name), line);
    }
};

QTEST_MAIN(TestTextEditors)
#include "tst_texteditors.moc"
