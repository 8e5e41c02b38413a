// The current label and the constant-text editor, through the real window offscreen: a
// clicked text is previewed without being stored; every close of the editor stores what
// the label then shows (its constant as the file holds it, its rectangle inside the page),
// and a line that changes so is an edit of the page.
#include "tests/designer/window/texteditorsfixture.h"

#include "designer/dialogs/hosteddialogs.h"
#include "designer/kinds/label/label.h"

#include <QFile>
#include <QPushButton>
#include <QTableWidget>

using namespace kestrune;
using namespace texteditorstest;

namespace {

// Replaces the whole constant-text file in the project folder with the given bytes. A QVERIFY
// failure here returns from this helper only, so the calling test goes on and fails at its own
// later checks.
void writeConstantTexts(const QByteArray &csv)
{
    QFile file(projectDir + QStringLiteral("Constant_text.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(csv);
}

// Parses a page line into a fresh LabelRecord so a test can read one field of what the window
// stored.
LabelRecord labelOf(const QString &line)
{
    LabelRecord r;
    label_fromCfgLine(r, line);
    return r;
}

// Two CRLF rows, numbered 3 and 4. The tests expect constant 3 to show as "ABC" in the parameter
// table.
const QByteArray constants = "3,*Hex:414243,0x00FF00,1\r\n4,*Hex:44,0x0000FF,1\r\n";

// A static text showing constant `number`, made current.
QString addStaticText(Window &w, const QString &number = "3")
{
    // The number is queued as the scripted answer before the double click that uses it. The widget
    // name from add() is returned so the test can find the widget's line and canvas picture.
    const QString name = w.add("Statictext");
    w.dialogs.answerText(number);
    w.doubleClick(19);
    return name;
}

// Raises the editor's preview signal directly, as the dialog does, with the third argument fixed
// at 1. Nothing is typed into the dialog.
void preview(Window &w, const QString &text, int colour, int number)
{
    emit w.window->hostedDialogs().constantText->Preview_to_MainWindow(text, colour, 1, number);
}

// Raises the editor's update signal with an empty string, which the window handles as a close. The
// dialog itself stays shown, so tests that check visibility hide it themselves.
void close(Window &w)
{
    emit w.window->hostedDialogs().constantText->Update_to_MainWindow(QString());
}

}  // namespace

class TestConstantText : public QObject
{
    Q_OBJECT

private slots:
    void previewShowsWithoutStoring()
    {
        Window w;
        writeConstantTexts(constants);
        const QString name = addStaticText(w);
        QCOMPARE(w.cell(16), QString("ABC"));
        // The page lines, the snapshot counter and the canvas picture are taken before the
        // preview, so each can be compared afterwards.
        const QStringList lines = w.window->projectSession().pageLines;
        const int counter = w.window->projectSession().snapshotCounters.at(0);
        const QImage stored = w.canvasPicture(name);

        // Constant 3 is the label's own. The table and the canvas follow the preview, but the page
        // lines, the label work record and the snapshot counter keep the stored "ABC".
        preview(w, "Hello", 0xFF0000, 3);
        QCOMPARE(w.cell(16), QString("Hello"));
        QCOMPARE(w.cell(15), QString("0xFF0000"));
        QVERIFY(w.canvasPicture(name) != stored);
        QCOMPARE(w.window->projectSession().pageLines, lines);
        QCOMPARE(label_workRecord.defaultText, QString("ABC"));
        QCOMPARE(w.window->projectSession().snapshotCounters.at(0), counter);

        // Another constant's text only refreshes the table from the stored line.
        preview(w, "Other", 0x0000FF, 4);
        QCOMPARE(w.cell(16), QString("ABC"));
        QCOMPARE(w.window->projectSession().pageLines, lines);
    }

    void cancelChangesNothing()
    {
        Window w;
        writeConstantTexts(constants);
        const QString name = addStaticText(w);
        w.window->showConstantTextEditor();
        preview(w, "Hello", 0xFF0000, 3);
        const QImage previewed = w.canvasPicture(name);
        const QStringList lines = w.window->projectSession().pageLines;
        // Cleared by hand so that a mark set by the close would show in the check below.
        w.window->projectSession().pageModified = 0;
        const int counter = w.window->projectSession().snapshotCounters.at(0);

        close(w);
        // close() only emits the signal, so the dialog is hidden here as well.
        w.window->hostedDialogs().constantText->hide();
        QCOMPARE(w.window->projectSession().pageLines, lines);
        QCOMPARE(w.window->projectSession().pageModified, 0);
        QCOMPARE(w.window->projectSession().snapshotCounters.at(0), counter);
        QCOMPARE(w.cell(16), QString("ABC"));  // the preview is gone: the label as stored
        // The canvas no longer shows the picture that was taken during the preview.
        QVERIFY(w.canvasPicture(name) != previewed);
    }

    // A line that no longer holds its constant as the file has it takes it at the close,
    // Cancel too: the label shows the file's constant, and its line says the same.
    void closeStoresTheConstantItShows()
    {
        Window w;
        writeConstantTexts(constants);
        const QString name = addStaticText(w);
        w.window->showConstantTextEditor();
        // The label's line, which is last on the page, is made to hold a different text from
        // constant 3 in the file, so the close has something to store.
        w.window->projectSession().pageLines.last().replace("*Hex:414243", "*Hex:5A5A");
        w.window->projectSession().pageModified = 0;

        // The real Cancel button is found by its object name, spelt as the dialog spells it.
        w.window->hostedDialogs().constantText->findChild<QPushButton *>("pushButton_Canncel")->click();
        QCOMPARE(labelOf(w.line(name)).defaultText, QString("ABC"));
        QCOMPARE(w.cell(16), QString("ABC"));
        // The changed line counts as an edit of the page even though Cancel was pressed.
        QCOMPARE(w.window->projectSession().pageModified, 1);
    }

    void writtenFileIsStoredAsAnEdit()
    {
        Window w;
        writeConstantTexts(constants);
        const QString name = addStaticText(w);
        w.window->showConstantTextEditor();
        // The file changes while the editor is open: constant 3 gets another text and colour, and
        // constant 4 is gone.
        writeConstantTexts("3,*Hex:58595A,0x112233,1\r\n");
        w.window->projectSession().pageModified = 0;
        const int counter = w.window->projectSession().snapshotCounters.at(0);

        close(w);
        w.window->hostedDialogs().constantText->hide();
        const LabelRecord r = labelOf(w.line(name));
        QCOMPARE(r.defaultText, QString("XYZ"));
        QCOMPARE(r.fontColor, quint32(0x112233));
        QCOMPARE(r.Constant_Num, quint16(3));
        QCOMPARE(w.cell(16), QString("XYZ"));
        QCOMPARE(w.window->projectSession().pageModified, 1);
        // One snapshot per stored close. The counter was read after the editor had opened.
        QCOMPARE(w.window->projectSession().snapshotCounters.at(0), counter + 1);
    }

    void keptInsideThePage_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("shownX");
        QTest::addColumn<int>("shownWidth");
        QTest::addColumn<QString>("close");  // the editor's button; "edit and OK" changes the file first
        QTest::addColumn<QString>("text");
        // Each of the three ways of closing is tried with two rectangles. Only "edit and OK"
        // changes the file's text, to "Q".
        for (const char *close : {"Cancel", "OK", "edit and OK"}) {
            const QString text = qstrcmp(close, "edit and OK") == 0 ? "Q" : "ABC";
            // The rows expect the rectangle to be kept within an 800-wide page. 700 + 200 passes
            // the edge by 100, so x moves back to 600. A width of 900 is narrowed to 800 at x 0.
            QTest::addRow("moved back, %s", close) << 700 << 200 << 600 << 200 << close << text;
            QTest::addRow("narrowed, %s", close) << 10 << 900 << 0 << 800 << close << text;
        }
    }

    void keptInsideThePage()
    {
        QFETCH(int, x);
        QFETCH(int, width);
        QFETCH(int, shownX);
        QFETCH(int, shownWidth);
        QFETCH(QString, close);
        QFETCH(QString, text);
        Window w;
        // As the editor writes it, so that OK without an edit writes the same bytes again.
        const QByteArray asWritten = "\xEF\xBB\xBF" "3,*Hex:414243,0x00FF00,1\n4,*Hex:44,0x0000FF,1\n";
        writeConstantTexts(asWritten);
        const QString name = addStaticText(w);
        // The label's line is rewritten with the row's x and width, so the stored rectangle leaves
        // the page before anything is previewed.
        LabelRecord r = labelOf(w.line(name));
        r.x = qint16(x);
        r.w = qint16(width);
        QString line;
        label_toCfgLine(line, r);
        w.window->projectSession().pageLines.last() = line;

        preview(w, "Hello", 0xFF0000, 3);
        QCOMPARE(w.cell(4), QString::number(shownX));
        QCOMPARE(w.cell(6), QString::number(shownWidth));
        QCOMPARE(labelOf(w.line(name)).x, qint16(x));  // a preview stores nothing

        w.window->projectSession().pageModified = 0;
        w.window->showConstantTextEditor();
        Constanttextedit *editor = w.window->hostedDialogs().constantText;
        if (close == "edit and OK")
            editor->findChild<QTableWidget *>("tableWidget")->item(2, 1)->setText("Q");
        editor->findChild<QPushButton *>(close == "Cancel" ? "pushButton_Canncel" : "pushButton_ok")->click();
        QVERIFY(!editor->isVisible());
        QFile file(projectDir + QStringLiteral("Constant_text.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is byte-for-byte as written unless its text was edited, so both Cancel and a
        // plain OK leave it unchanged.
        QCOMPARE(file.readAll() == asWritten, close != "edit and OK");
        // Every close, Cancel included, stores the rectangle kept inside the page and the file's
        // text, and marks the page as changed.
        QCOMPARE(labelOf(w.line(name)).x, qint16(shownX));
        QCOMPARE(labelOf(w.line(name)).w, qint16(shownWidth));
        QCOMPARE(labelOf(w.line(name)).defaultText, text);
        QCOMPARE(w.cell(4), QString::number(shownX));
        QCOMPARE(w.cell(16), text);
        QCOMPARE(w.window->projectSession().pageModified, 1);
    }

    void onlyTheCurrentStaticTextIsStored()
    {
        Window w;
        writeConstantTexts(constants);
        const QString first = addStaticText(w);
        // The second static text is added last, so it is the current one when the editor closes.
        const QString second = addStaticText(w);
        const QString firstLine = w.line(first);
        w.window->showConstantTextEditor();
        // Constant 3 changes in the file. Only the current static text takes the new text; the
        // first keeps its line.
        writeConstantTexts("3,*Hex:51,0x000000,1\r\n");
        close(w);
        QCOMPARE(w.line(first), firstLine);
        QCOMPARE(labelOf(w.line(second)).defaultText, QString("Q"));

        // A variable text is only redrawn.
        const QString variable = w.add("Label");
        const QString variableLine = w.line(variable);
        w.window->projectSession().pageModified = 0;
        writeConstantTexts(constants);
        close(w);
        QCOMPARE(w.line(variable), variableLine);
        QCOMPARE(w.window->projectSession().pageModified, 0);
    }

    void nothingCurrentDoesNothing()
    {
        Window w;
        writeConstantTexts(constants);
        addStaticText(w);
        const QStringList lines = w.window->projectSession().pageLines;
        // With no current widget, neither the preview nor the close changes the page lines.
        w.window->canvas().currentWidget = nullptr;
        preview(w, "Hello", 0xFF0000, 3);
        close(w);
        QCOMPARE(w.window->projectSession().pageLines, lines);
    }
};

QTEST_MAIN(TestConstantText)
#include "tst_constanttext.moc"
