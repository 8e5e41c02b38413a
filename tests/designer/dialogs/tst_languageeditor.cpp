// The multi-language text editor offscreen: the rows of a page's multi-language widgets,
// TableHeader.txt and Page<N>.csv bytes, backups, previews in the page's lines, and the
// ways out: OK saves, Cancel and No change no file and no page line.
#include "designer/common/designerstate.h"
#include "designer/dialogs/languageeditor.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/textroll/textroll.h"
#include "designer/project/languagetexts.h"
#include "tests/support/fstree.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

using namespace kestrune;
using pelmora::test::writeFixture;

namespace {

// The UTF-8 byte-order mark the editor puts before each Page<N>.csv it writes; TableHeader.txt and
// the fixture files carry none.
const QByteArray utf8Bom("\xEF\xBB\xBF");

// Builds one page line through label_toCfgLine, named label_<slot> with word length 20;
// multiLanguage decides whether the editor lists the widget, as pageRows shows.
QString labelLine(int slot, quint16 address, const QString &text, bool multiLanguage = true)
{
    LabelRecord r;
    r.objectName = "label_" + QString::number(slot);
    r.slot = quint16(slot);
    r.writeAddr = address;
    r.wordLength = 20;
    r.multiLanguage = multiLanguage ? 1 : 0;
    r.defaultText = text;
    QString line;
    label_toCfgLine(line, r);
    return line;
}

// Sets no word length, yet the row collected for it shows 32.
QString textrollLine(int slot, const QString &text)
{
    TextrollRecord r;
    r.objectName = "textroll_" + QString::number(slot);
    r.slot = quint16(slot);
    r.writeAddr = 0x2000;
    r.multiLanguage = 1;
    r.defaultText = text;
    QString line;
    textroll_toCfgLine(line, r);
    return line;
}

// Reads a label line back to its default text, where previews and saves put the chosen text.
QString defaultTextOf(const QString &line)
{
    LabelRecord r;
    label_fromCfgLine(r, line);
    return r.defaultText;
}

// One editor over a temporary project; the counters record Update_to_MainWindow and
// LanguageTextEditor_close emissions.
struct Fixture {
    pelmora::test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    LanguageTextEditor editor;
    QStringList lines;
    int page = 0;
    int updates = 0;
    int closes = 0;

    Fixture()
    {
        // projectDir is set after resetDesignerState, with a trailing slash; the MultiLanguage
        // folder under it holds every file the editor reads and writes.
        resetDesignerState();
        projectDir = dir.path() + "/";
        QDir(dir.path()).mkpath("MultiLanguage");
        // Both callbacks read the fixture fields when called, so changing page or lines after
        // construction is seen at the next open.
        editor.currentPage = [this] { return page; };
        editor.pageLines = [this] { return &lines; };
        QObject::connect(&editor, &LanguageTextEditor::Update_to_MainWindow, [this] { ++updates; });
        QObject::connect(&editor, &LanguageTextEditor::LanguageTextEditor_close, [this] { ++closes; });
    }
    QTableWidget *table() const { return editor.table(); }
    QString cell(int row, int column) const { return table()->item(row, column)->text(); }
    QStringList rowTexts(int row) const
    {
        QStringList texts;
        for (int c = 0; c < editor.shownColumnCount(); ++c)
            texts << cell(row, c);
        return texts;
    }
    QByteArray file(const QString &name) const
    {
        QFile f(dir.filePath("MultiLanguage/" + name));
        // A file that cannot be opened reads as "<missing>", so an absent file differs from an
        // empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void open(int languages, const QString &line = QString())
    {
        // languageCount is set before Update_from_MainWindow, which reads and clamps it (0 to 1,
        // 40 to 32); with no line given, the first page line is passed, or an empty string when
        // lines is empty.
        languageCount = languages;
        editor.Update_from_MainWindow(line.isEmpty() ? lines.value(0) : line);
        editor.show();
    }
};

}  // namespace

class TestLanguageEditor : public QObject
{
    Q_OBJECT
private slots:
    void widgetRowFields_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("plain") << "label_1,0x0010,20,Hi" << QStringList{"label_1", "0x0010", "20", "Hi"};
        // Only the first three commas split: everything after the third is the text, commas
        // included; a short row gives fewer fields.
        QTest::newRow("commas in the text") << "label_1,0x0010,20,a,b,c" << QStringList{"label_1", "0x0010", "20", "a,b,c"};
        QTest::newRow("empty text") << "label_1,0x0010,20," << QStringList{"label_1", "0x0010", "20", ""};
        QTest::newRow("short") << "label_1,0x0010" << QStringList{"label_1", "0x0010"};
    }
    void widgetRowFields()
    {
        QFETCH(QString, row);
        QFETCH(QStringList, fields);
        QCOMPARE(kestrune::widgetRowFields(row), fields);
    }

    void pageRows()
    {
        const QStringList lines{labelLine(1, 0x10, "a"), labelLine(2, 0x20, "off", false), textrollLine(3, "t,u")};
        // Only multi-language lines give rows: name, address in four hex digits, length and text
        // with its comma kept; label_2 is left out, and the textroll row comes first though its
        // line is last.
        QCOMPARE(collectPageTextRows(lines), (QStringList{"textroll_3,0x2000,32,t,u", "label_1,0x0010,20,a"}));
    }

    // clamped is the languageCount left after opening; the table shows three fixed columns plus
    // one per language.
    void languageCountShapesTheTable_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("clamped");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("resizeMode");
        QTest::newRow("three") << 3 << 3 << QByteArray("defaultLanguage,Language1,Language2") << int(QHeaderView::Stretch);
        // No languages still shows one, the default; a header file created on opening holds plain
        // comma-joined names.
        QTest::newRow("none") << 0 << 1 << QByteArray("defaultLanguage") << int(QHeaderView::Stretch);
        // At seven languages the language columns stop stretching and keep a fixed width.
        QTest::newRow("seven") << 7 << 7 << QByteArray("defaultLanguage,Language1,Language2,Language3,Language4,Language5,Language6")
                               << int(QHeaderView::Fixed);
    }
    void languageCountShapesTheTable()
    {
        QFETCH(int, count);
        QFETCH(int, clamped);
        QFETCH(QByteArray, header);
        QFETCH(int, resizeMode);
        Fixture f;
        f.lines = QStringList{labelLine(2, 0x1000, "abc")};
        f.open(count);
        QCOMPARE(languageCount, clamped);
        QCOMPARE(f.editor.shownColumnCount(), clamped + 3);
        QCOMPARE(f.file("TableHeader.txt"), header);
        QCOMPARE(f.rowTexts(0), QStringList({"Name", "WriteAddr", "WordLength"}) + QString(header).split(','));
        QCOMPARE(int(f.table()->horizontalHeader()->sectionResizeMode(3)), resizeMode);
        // Columns up to index 34 exist; those past the shown count are hidden, not removed.
        for (int c = 3; c < 35; ++c)
            QCOMPARE(f.table()->isColumnHidden(c), c >= clamped + 3);
    }

    void tooManyLanguagesAreCut()
    {
        Fixture f;
        f.open(40);
        QCOMPARE(languageCount, 32);
        QCOMPARE(f.editor.shownColumnCount(), 35);
    }

    // Row 0 of the table holds the header names and row 1 the first widget; column 3 is the
    // default language.
    void okWritesThePageTexts()
    {
        Fixture f;
        f.lines = QStringList{labelLine(2, 0x1000, "old")};
        f.open(3);
        QCOMPARE(f.rowTexts(1), (QStringList{"label_2", "0x1000", "20", "old", "", ""}));
        f.table()->item(1, 3)->setText("abc");
        f.table()->item(1, 4)->setText("x");
        f.table()->item(0, 5)->setText(QString::fromUtf8("中"));
        QVERIFY(f.editor.isModified());
        f.editor.on_pushButton_ok_clicked();
        // After the BOM each text is saved as *Hex: and the hex of its UTF-8 bytes ("abc" gives
        // 616263, "x" gives 78); an empty text is *Hex: alone.
        QCOMPARE(f.file("Page0000.csv"), utf8Bom + "label_2,0x1000,20,*Hex:616263,*Hex:78,*Hex:\n");
        // On OK the header file is rewritten in the same hex form, including the name typed into
        // column 5, while opening wrote plain names.
        QCOMPARE(f.file("TableHeader.txt"),
                 QByteArray("*Hex:64656661756C744C616E6775616765,*Hex:4C616E677561676531,*Hex:E4B8AD"));
        // The page line takes its row's default-language text.
        QCOMPARE(defaultTextOf(f.lines[0]), QString("abc"));
        QCOMPARE(f.dialogs.count(), 0);
        QCOMPARE(f.closes, 1);
        QVERIFY(f.updates >= 1);
        QVERIFY(!f.editor.isVisible());
        QVERIFY(!f.editor.isModified());
    }

    void fileTextsAndOtherLines()
    {
        Fixture f;
        f.lines = QStringList{labelLine(2, 0x1000, "own"), labelLine(5, 0x1100, "a,b"), labelLine(9, 0x1200, "off", false)};
        // The file holds label_9, which is not multi-language, and label_2 with two texts; label_5
        // has no row in it.
        writeFixture(f.dir.path(), "MultiLanguage/Page0000.csv",
                     "label_9,0x1200,20,*Hex:6E696E65\nlabel_2,0x1000,20,*Hex:6F6E65,*Hex:74776F\n");
        f.open(2);
        QCOMPARE(f.rowTexts(1), (QStringList{"label_5", "0x1100", "20", "a,b", ""}));
        // A file row wins over the page line: label_2 shows "one" and "two", not "own", while
        // label_5 shows its page text and an empty second language.
        QCOMPARE(f.rowTexts(2), (QStringList{"label_2", "0x1000", "20", "one", "two"}));
        f.editor.on_pushButton_ok_clicked();
        // The page's rows come first in table order, then label_9's file row, kept though no
        // widget shows it.
        QCOMPARE(f.file("Page0000.csv"), utf8Bom + "label_5,0x1100,20,*Hex:612C62,*Hex:\n"
                                                   "label_2,0x1000,20,*Hex:6F6E65,*Hex:74776F\n"
                                                   "label_9,0x1200,20,*Hex:6E696E65\n");
        QCOMPARE(defaultTextOf(f.lines[0]), QString("one"));
    }

    // Cancel closes without asking; closing the window asks Yes/No, and No discards.
    void leavingWithoutSaving_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer");
        QTest::newRow("cancel") << "cancel" << 0;
        QTest::newRow("close, no") << "close" << int(QMessageBox::No);
    }
    void leavingWithoutSaving()
    {
        QFETCH(QString, way);
        QFETCH(int, answer);
        Fixture f;
        f.lines = QStringList{labelLine(2, 0x1000, "abc"), labelLine(3, 0x1100, "def")};
        const QByteArray header("defaultLanguage,Language1");
        const QByteArray texts("label_2,0x1000,20,*Hex:616263,*Hex:78\n");
        writeFixture(f.dir.path(), "MultiLanguage/TableHeader.txt", header);
        writeFixture(f.dir.path(), "MultiLanguage/Page0000.csv", texts);
        const QStringList before = f.lines;
        f.open(2);
        f.table()->item(1, 3)->setText("changed");
        f.table()->item(0, 4)->setText("renamed");
        // A preview writes into the page line at once, so the later check shows that leaving puts
        // the earlier lines back.
        f.editor.on_tableWidget_cellClicked(2, 4);  // a preview of label_2's second text
        QCOMPARE(defaultTextOf(f.lines[0]), QString("x"));
        // An answer is queued only for the way that asks; 0 means no question is expected.
        if (answer)
            f.dialogs.answerButton(QMessageBox::StandardButton(answer));
        if (way == "cancel")
            f.editor.on_pushButton_Canncel_clicked();
        else
            f.editor.close();
        QCOMPARE(f.dialogs.count(), answer ? 1 : 0);
        if (answer) {
            QCOMPARE(f.dialogs.last().text, QString("Do you need to save to the project?"));
            QCOMPARE(f.dialogs.last().request.buttons, QMessageBox::Yes | QMessageBox::No);
        }
        QCOMPARE(f.file("TableHeader.txt"), header);
        QCOMPARE(f.file("Page0000.csv"), texts);
        // Neither file nor page line changes, and the close signal goes out once either way.
        QCOMPARE(f.lines, before);
        QCOMPARE(f.closes, 1);
        QVERIFY(!f.editor.isModified());
    }

    // Yes on close saves as OK does.
    void closeWithYesSaves()
    {
        Fixture f;
        f.lines = QStringList{labelLine(2, 0x1000, "abc")};
        f.open(1);
        f.table()->item(1, 3)->setText("new");
        f.dialogs.answerButton(QMessageBox::Yes);
        f.editor.close();
        QCOMPARE(f.file("Page0000.csv"), utf8Bom + "label_2,0x1000,20,*Hex:6E6577\n");
        QCOMPARE(defaultTextOf(f.lines[0]), QString("new"));
    }

    void previewPutsTheTextIntoThePage()
    {
        Fixture f;
        f.lines = QStringList{labelLine(2, 0x1000, "abc")};
        writeFixture(f.dir.path(), "MultiLanguage/Page0000.csv", "label_2,0x1000,20,*Hex:616263,*Hex:78\n");
        f.open(2);
        const int updates = f.updates;
        // Clicking a column before the first language previews nothing.
        f.editor.on_tableWidget_cellClicked(1, 2);  // the length column: nothing
        QCOMPARE(defaultTextOf(f.lines[0]), QString("abc"));
        // Clicking label_2's second-language cell puts "x" into the page line and emits one update
        // without marking the table modified.
        f.editor.on_tableWidget_cellClicked(1, 4);
        QCOMPARE(defaultTextOf(f.lines[0]), QString("x"));
        QCOMPARE(f.updates, updates + 1);
        QVERIFY(!f.editor.isModified());
    }

    void unwritablePageFileSaysSo()
    {
        Fixture f;
        f.lines = QStringList{labelLine(2, 0x1000, "abc")};
        f.open(1);
        f.table()->item(1, 3)->setText("new");
        // With the MultiLanguage folder gone the page file cannot be written.
        QDir(f.dir.filePath("MultiLanguage")).removeRecursively();
        f.editor.on_pushButton_ok_clicked();
        QCOMPARE(f.dialogs.texts(), QStringList{"Save the file failed"});
        // The failure is reported, yet the page line still takes the new text.
        QCOMPARE(defaultTextOf(f.lines[0]), QString("new"));
    }

    void backupsTakeTurns()
    {
        Fixture f;
        f.page = 3;
        f.lines = QStringList{labelLine(2, 0x1000, "abc")};
        // Each open copies an existing Page<N>.csv to Page<N>.csb<k>, k counting opens modulo six.
        f.open(1);  // no text file yet: no copy, the counter still moves on
        QCOMPARE(f.file("Page0003.csb0"), QByteArray("<missing>"));
        for (int i = 1; i <= 6; ++i) {
            writeFixture(f.dir.path(), "MultiLanguage/Page0003.csv", "label_2,0x1000,20,*Hex:" + QByteArray::number(i) + "\n");
            f.open(1);
        }
        for (int k = 1; k <= 5; ++k)
            QCOMPARE(f.file("Page0003.csb" + QString::number(k)), "label_2,0x1000,20,*Hex:" + QByteArray::number(k) + "\n");
        // Opens 0 to 6 use slots 0, 1, 2, 3, 4, 5 and 0: slot 0 had no file at first and later
        // took the sixth text; no slot 6 is made.
        QCOMPARE(f.file("Page0003.csb0"), QByteArray("label_2,0x1000,20,*Hex:6\n"));
        QCOMPARE(f.file("Page0003.csb6"), QByteArray("<missing>"));
    }

    void openingSelectsTheWidgetsRow()
    {
        Fixture f;
        f.lines = QStringList{labelLine(10, 0x1000, "ten"), labelLine(1, 0x1100, "one")};
        f.open(1, f.lines[0]);
        // The row is found from the line passed in, not its place in lines: label_10 is first in
        // lines but shown in row 2; the cursor lands on column 2.
        QCOMPARE(f.table()->currentRow(), 2);
        QCOMPARE(f.cell(2, 0), QString("label_10"));
        QCOMPARE(f.table()->currentColumn(), 2);
    }

    void headerWithFewerNames()
    {
        Fixture f;
        writeFixture(f.dir.path(), "MultiLanguage/TableHeader.txt", "*Hex:6465");
        f.open(3);
        // Names in the header file fill the first language columns and the rest fall back to
        // LanguageN; an existing header file is not rewritten on opening.
        QCOMPARE(f.rowTexts(0), (QStringList{"Name", "WriteAddr", "WordLength", "de", "Language1", "Language2"}));
        QCOMPARE(f.file("TableHeader.txt"), QByteArray("*Hex:6465"));
    }

    // Switching language relabels the buttons.
    void languageSwitch()
    {
        Fixture f;
        auto *ok = f.editor.findChild<QPushButton *>("pushButton_ok");
        f.editor.switchToChinese();
        QCOMPARE(ok->text(), QString::fromUtf8("确定"));
        f.editor.switchToEnglish();
        QCOMPARE(ok->text(), QString("OK"));
    }
};

QTEST_MAIN(TestLanguageEditor)
#include "tst_languageeditor.moc"
