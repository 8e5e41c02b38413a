// The static text editor offscreen: its table, shown columns, ADD and DEL, the colour and
// font pickers through the dialog seam, preview requests, Constant_text.csv loaded and
// written, and the ways out (OK, Cancel, the close question) with their signals.
#include "designer/common/designerstate.h"
#include "designer/dialogs/constanttextdialog.h"
#include "tests/support/fstree.h"
#include "tests/support/scripteddialogs.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextCodec>
#include <QtTest>

#include <limits>

using namespace kestrune;
using pelmora::dialogs::Kind;
using pelmora::test::writeFixture;

namespace {

// The UTF-8 byte order mark; every Constant_text.csv this editor writes is expected to start with
// it.
const QByteArray utf8Bom("\xEF\xBB\xBF");

// Resets designer state and points projectDir at a fresh temporary folder, with a trailing slash
// because file names are appended to it. By default it also writes 03_Font16.bin, which new rows
// take as their font. pageIsOpen reads pageOpen, which noOpenPage switches off. The two signals
// are logged as "close" and "update" followed by the text.
struct Fixture {
    pelmora::test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    std::unique_ptr<Constanttextedit> editor;
    bool pageOpen = true;
    QStringList signalLog;

    explicit Fixture(bool withFont = true)
    {
        resetDesignerState();
        projectDir = dir.path() + "/";
        if (withFont)
            writeFixture(dir.path(), "FontBin/03_Font16.bin", "x");
        editor = std::make_unique<Constanttextedit>();
        editor->pageIsOpen = [this] { return pageOpen; };
        QObject::connect(editor.get(), &Constanttextedit::ConstanttextEditor_close, [this] { signalLog << "close"; });
        QObject::connect(editor.get(), &Constanttextedit::Update_to_MainWindow,
                         [this](const QString &text) { signalLog << "update" + text; });
    }
    QTableWidget *table() const { return editor->table(); }
    QString cell(int row, int column) const { return table()->item(row, column)->text(); }
    // Rows 0 and 1 are captions, so constant numbers are read from row 2 on.
    QStringList numbers() const
    {
        QStringList texts;
        for (int r = 2; r < table()->rowCount(); ++r)
            texts << cell(r, 0);
        return texts;
    }
    QString path() const { return dir.filePath("Constant_text.csv"); }
    QByteArray file() const
    {
        QFile f(path());
        // A file that can't be opened reads as "<missing>", so it never compares equal to real
        // content, even empty content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Opens the editor as the main window does: columns, show, load.
    void open(int languages, const QByteArray *content = nullptr)
    {
        // Without content, any file already written stays; on a fresh fixture there is none, which
        // leads to the read-failure warning.
        if (content)
            writeFixture(dir.path(), "Constant_text.csv", *content);
        editor->showLanguages(languages);
        editor->show();
        editor->readConstantTextFile(path());
    }
};

}  // namespace

class TestConstantTextDialog : public QObject
{
    Q_OBJECT
private slots:
    void newTable()
    {
        Fixture f;
        // The 97 columns are the number plus 32 languages of three columns each: text, colour,
        // font. Columns 1 to 3 hold language 1, and column 4 starts language 2.
        QCOMPARE(f.table()->rowCount(), 3);
        QCOMPARE(f.table()->columnCount(), 97);
        QCOMPARE(f.table()->columnWidth(0), 100);
        QCOMPARE(f.cell(0, 0), QString("Constant Num"));
        QCOMPARE(f.cell(0, 4), QString("language1"));
        QCOMPARE(f.cell(1, 5), QString("Color"));
        QCOMPARE(QStringList({f.cell(2, 0), f.cell(2, 1), f.cell(2, 2), f.cell(2, 3)}),
                 (QStringList{"1", "Statictext_1", "0X000000", "03_Font16.bin"}));
        QCOMPARE(f.editor->windowTitle(), QString("Static Text Settings"));
        QVERIFY(!f.editor->isModified());
    }

    void shownColumns_data()
    {
        QTest::addColumn<QList<int>>("calls");
        QTest::addColumn<int>("lastVisible");
        QTest::addColumn<int>("resizeMode");
        // showColumns takes a column count, so 4 is one language and 10 is three. A later call
        // replaces an earlier one. A count of 1 still shows one language, and 121 is cut to the
        // table's 97.
        QTest::newRow("one language") << QList<int>{4} << 3 << int(QHeaderView::Stretch);
        QTest::newRow("three languages") << QList<int>{10} << 9 << int(QHeaderView::Fixed);
        QTest::newRow("three then one") << QList<int>{10, 4} << 3 << int(QHeaderView::Stretch);
        QTest::newRow("no language shows one") << QList<int>{10, 1} << 3 << int(QHeaderView::Stretch);
        QTest::newRow("more than 32 languages") << QList<int>{40 * 3 + 1} << 96 << int(QHeaderView::Fixed);
    }
    void shownColumns()
    {
        QFETCH(QList<int>, calls);
        QFETCH(int, lastVisible);
        QFETCH(int, resizeMode);
        Fixture f;
        for (int n : calls)
            f.editor->showColumns(n);
        for (int c = 1; c < 97; ++c)
            QCOMPARE(f.table()->isColumnHidden(c), c > lastVisible);
        if (lastVisible > 0) {
            QCOMPARE(int(f.table()->horizontalHeader()->sectionResizeMode(1)), resizeMode);
            if (resizeMode == QHeaderView::Fixed)
                QCOMPARE(f.table()->columnWidth(lastVisible), 200);
        }
        QCOMPARE(f.editor->shownColumns, lastVisible + 1);
    }

    void languageCounts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        // showLanguages is expected to show 1 + 3 × count columns, held between 4 and 97. Example:
        // 3 gives 10. Zero, negatives and the lowest int give 4; the largest int gives 97.
        QTest::newRow("none") << 0 << 4;
        QTest::newRow("negative") << -5 << 4;
        QTest::newRow("lowest int") << std::numeric_limits<int>::min() << 4;
        QTest::newRow("one") << 1 << 4;
        QTest::newRow("three") << 3 << 10;
        QTest::newRow("32") << 32 << 97;
        QTest::newRow("largest int") << std::numeric_limits<int>::max() << 97;
    }
    void languageCounts()
    {
        QFETCH(int, count);
        QFETCH(int, columns);
        Fixture f;
        f.editor->showLanguages(count);
        QCOMPARE(f.editor->shownColumns, columns);
        for (int c = 1; c < 97; ++c)
            QCOMPARE(f.table()->isColumnHidden(c), c >= columns);
    }

    // A project whose language count is 0 (or empty, or negative) keeps its texts, colours
    // and fonts through OK.
    void noLanguageCountKeepsTheTexts()
    {
        Fixture f;
        // Texts are held as *Hex: followed by bytes in hex; *Hex:62 shows as b. The test expects a
        // count of 0 to still open one language and OK to give back the same bytes, lower-case
        // 0xFF0000 included.
        const QByteArray one = utf8Bom + "1,*Hex:61,0xFF0000,3\n2,*Hex:62,0x00FF00,3\n";
        f.open(0, &one);
        QCOMPARE(f.cell(3, 1), QString("b"));
        f.editor->on_pushButton_ok_clicked();
        QCOMPARE(f.file(), one);
    }

    void okWritesTheFile_data()
    {
        QTest::addColumn<QColor>("picked");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("default colour") << QColor() << QByteArray("1,*Hex:616263,0X000000,3\n");
        QTest::newRow("red picked") << QColor(Qt::red) << QByteArray("1,*Hex:616263,0xFF0000,3\n");
    }
    void okWritesTheFile()
    {
        QFETCH(QColor, picked);
        QFETCH(QByteArray, line);
        Fixture f;
        // With no file, reading warns and leaves the one default row; typing abc then marks the
        // editor modified.
        f.open(1);  // no file yet: the warning and one default row
        QCOMPARE(f.dialogs.last().text, QString("Read fail,please check the path!"));
        f.table()->item(2, 1)->setText("abc");
        if (picked.isValid()) {
            f.dialogs.answerColor(picked);
            // The colour picker is expected to start from black. A picked colour is written as
            // 0xFF0000, while the untouched default keeps 0X000000. Colour cells are selectable
            // but not editable.
            f.editor->show_prodcut_sets(2, 2);
            QCOMPARE(f.dialogs.last().kind, Kind::Color);
            QCOMPARE(f.dialogs.last().request.color, QColor(Qt::black));
            QCOMPARE(f.table()->item(2, 2)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        }
        QVERIFY(f.editor->isModified());
        f.dialogs.clear();
        f.editor->on_pushButton_ok_clicked();
        // The font cell is written as 3, the number at the front of 03_Font16.bin, and abc as
        // *Hex:616263.
        QCOMPARE(f.file(), utf8Bom + line);
        QCOMPARE(f.dialogs.count(), 0);  // nothing left to ask
        // OK emits the close and update pair twice. The update text is empty, since "update" alone
        // was logged.
        QCOMPARE(f.signalLog, (QStringList{"close", "update", "close", "update"}));
        QVERIFY(!f.editor->isVisible());
    }

    void cancelledPickersChangeNothing()
    {
        // Without font files, the font picker offers NoFont1 and NoFont2. Choosing NoFont1 leaves
        // the font cell empty, a cancelled colour leaves 0X000000, and neither marks the editor
        // modified.
        Fixture f(false);
        f.open(1);
        f.dialogs.answerCancel();
        f.editor->show_prodcut_sets(2, 2);
        f.dialogs.answerText("NoFont1");
        f.editor->show_prodcut_sets(2, 3);
        QCOMPARE(f.dialogs.last().request.items, (QStringList{"NoFont1", "NoFont2"}));
        QCOMPARE(f.cell(2, 2), QString("0X000000"));
        QCOMPARE(f.cell(2, 3), QString());
        QVERIFY(!f.editor->isModified());
    }

    void fontMenuPicksAFile()
    {
        Fixture f;
        writeFixture(f.dir.path(), "FontBin/05_Font24.bin", "x");
        f.open(1);
        f.dialogs.answerText("05_Font24.bin");
        f.editor->show_prodcut_sets(2, 3);
        QCOMPARE(f.cell(2, 3), QString("05_Font24.bin"));
        QVERIFY(f.editor->isModified());
    }

    void gbkFileLoadsAndSavesAsUtf8()
    {
        Fixture f;
        // The GBK text has no byte order mark and ends its lines with CRLF. It must load as the
        // same characters and save as UTF-8 bytes in hex with LF endings, with each colour's case
        // kept.
        const QByteArray gbk = QTextCodec::codecForName("GBK")->fromUnicode(
            QString::fromUtf8("1,温度,0X000000,3\r\n2,压力,0xFF0000,0\r\n"));
        f.open(1, &gbk);
        QCOMPARE(f.cell(2, 1), QString::fromUtf8("温度"));
        QCOMPARE(f.cell(3, 1), QString::fromUtf8("压力"));
        f.editor->on_pushButton_ok_clicked();
        QCOMPARE(f.file(), utf8Bom + "1,*Hex:E6B8A9E5BAA6,0X000000,3\n2,*Hex:E58E8BE58A9B,0xFF0000,0\n");
    }

    void languagesFollowTheProject()
    {
        Fixture f;
        const QByteArray two = utf8Bom + "1,*Hex:61,0x000001,3,*Hex:62,0x000002,3\n";
        // Three languages are shown but the file holds two, so column 7 (language 3's text) stays
        // empty. OK writes that language as "*Hex:,," followed by font 0.
        f.open(3, &two);
        QCOMPARE(f.cell(2, 4), QString("b"));
        QCOMPARE(f.cell(2, 7), QString());
        f.editor->on_pushButton_ok_clicked();
        QCOMPARE(f.file(), utf8Bom + "1,*Hex:61,0x000001,3,*Hex:62,0x000002,3,*Hex:,,0\n");
        // Reloading the saved file with one language and pressing OK drops every column beyond the
        // first language.
        f.open(1);
        f.editor->on_pushButton_ok_clicked();
        QCOMPARE(f.file(), utf8Bom + "1,*Hex:61,0x000001,3\n");
    }

    void emptyFileKeepsTheLastRow()
    {
        Fixture f;
        const QByteArray three = utf8Bom + "1,*Hex:61,0x000001,3\n2,*Hex:62,0x0,3\n5,*Hex:63,0x0,3\n";
        f.open(1, &three);
        const QByteArray empty;
        // After three rows, loading an empty file leaves a single row numbered 5, the last one
        // read.
        f.open(1, &empty);
        QCOMPARE(f.numbers(), QStringList{"5"});
    }

    void addAndDelete_data()
    {
        QTest::addColumn<QList<int>>("deleteRows");  // current rows for DEL, one after the other
        QTest::addColumn<bool>("add");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<bool>("modified");
        // The five constants sit in rows 2 to 6, and a new constant is numbered one more than the
        // last row's. Deleting row 6 and adding gives 5 again; deleting constant 3 and adding
        // gives 6. DEL on row 2, on a caption row or with no current row changes nothing and marks
        // nothing.
        QTest::newRow("add") << QList<int>{} << true << QStringList{"1", "2", "3", "4", "5", "6"} << true;
        QTest::newRow("delete the last, add") << QList<int>{6} << true << QStringList{"1", "2", "3", "4", "5"} << true;
        QTest::newRow("delete constant 3, add") << QList<int>{4} << true << QStringList{"1", "2", "4", "5", "6"} << true;
        QTest::newRow("delete the first constant") << QList<int>{2} << false << QStringList{"1", "2", "3", "4", "5"} << false;
        QTest::newRow("delete a caption row") << QList<int>{0, 1} << false << QStringList{"1", "2", "3", "4", "5"} << false;
        QTest::newRow("delete without a current row") << QList<int>{-1} << false << QStringList{"1", "2", "3", "4", "5"} << false;
        QTest::newRow("delete the second constant") << QList<int>{3} << false << QStringList{"1", "3", "4", "5"} << true;
    }
    void addAndDelete()
    {
        QFETCH(QList<int>, deleteRows);
        QFETCH(bool, add);
        QFETCH(QStringList, numbers);
        QFETCH(bool, modified);
        Fixture f;
        const QByteArray five = utf8Bom + "1,a,0x0,3\n2,b,0x0,3\n3,c,0x0,3\n4,d,0x0,3\n5,e,0x0,3\n";
        f.open(1, &five);
        for (int row : deleteRows) {
            f.table()->setCurrentCell(row, row < 0 ? -1 : 1);
            f.editor->on_pushButton_del_clicked();
        }
        if (add)
            f.editor->on_pushButton_add_clicked();
        QCOMPARE(f.numbers(), numbers);
        QCOMPARE(f.editor->isModified(), modified);
        if (add) {
            const int last = f.table()->rowCount() - 1;
            QCOMPARE(f.cell(last, 1), "Statictext_" + numbers.last());
            // Column 94 is the text of language 32 (1 + 31 × 3), so a new row names every
            // language's text Statictext_N.
            QCOMPARE(f.cell(last, 94), "Statictext_" + numbers.last());
            QCOMPARE(f.cell(last, 2), QString("0X000000"));
            QCOMPARE(f.cell(last, 3), QString("03_Font16.bin"));
            QVERIFY(f.table()->item(last, 1)->flags() & Qt::ItemIsEditable);
            QVERIFY(!(f.table()->item(last, 2)->flags() & Qt::ItemIsEditable));
        }
    }

    void preview_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariantList>("request");  // empty: no request
        // Only a text cell of a constant row sends a preview. Row 3, column 4 holds *Hex:6869, so
        // the request carries hi, colour 0x00FF00 as a number, and font 3. Previewing never marks
        // the editor modified.
        QTest::newRow("second language text") << 3 << 4 << QVariantList{"hi", 0x00FF00, 3, 4};
        QTest::newRow("colour cell") << 3 << 5 << QVariantList{};
        QTest::newRow("font cell") << 3 << 3 << QVariantList{};
        QTest::newRow("number") << 3 << 0 << QVariantList{};
        QTest::newRow("caption row") << 1 << 1 << QVariantList{};
    }
    void preview()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QVariantList, request);
        Fixture f;
        const QByteArray file = utf8Bom + "1,a,0x0,3,x,0x0,0\n4,b,0x0,0,*Hex:6869,0x00FF00,3\n";
        f.open(2, &file);
        QSignalSpy spy(f.editor.get(), &Constanttextedit::Preview_to_MainWindow);
        f.editor->constant_Preview(row, column);
        QCOMPARE(spy.count(), request.isEmpty() ? 0 : 1);
        if (!request.isEmpty())
            QCOMPARE(spy.first(), request);
        QVERIFY(!f.editor->isModified());
    }

    void ways_out_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QStringList>("signalLog");
        const QStringList twice{"close", "update", "close", "update"};
        // Closing an edited editor asks "Do you need to save ?"; Yes writes and No doesn't, and an
        // unchanged close asks nothing. Closing emits the signal pair once, Cancel and OK twice.
        // OK writes even without edits.
        QTest::newRow("close, edited, yes") << "close" << true << int(QMessageBox::Yes) << true << QStringList{"close", "update"};
        QTest::newRow("close, edited, no") << "close" << true << int(QMessageBox::No) << false << QStringList{"close", "update"};
        QTest::newRow("close, unchanged") << "close" << false << 0 << false << QStringList{"close", "update"};
        QTest::newRow("cancel, edited") << "cancel" << true << 0 << false << twice;
        QTest::newRow("ok, unchanged") << "ok" << false << 0 << true << twice;
    }
    void ways_out()
    {
        QFETCH(QString, way);
        QFETCH(bool, edit);
        QFETCH(int, answer);
        QFETCH(bool, written);
        QFETCH(QStringList, signalLog);
        Fixture f;
        const QByteArray before = utf8Bom + "1,*Hex:61,0x000001,3\n";
        f.open(1, &before);
        if (edit)
            f.table()->item(2, 1)->setText("b");
        if (answer)
            f.dialogs.answerButton(QMessageBox::StandardButton(answer));
        f.dialogs.clear();
        if (way == "close")
            f.editor->close();
        else if (way == "cancel")
            f.editor->on_pushButton_Canncel_clicked();
        else
            f.editor->on_pushButton_ok_clicked();
        QCOMPARE(f.dialogs.count(), answer ? 1 : 0);
        if (answer)
            QCOMPARE(f.dialogs.last().text, QString("Do you need to save ?"));
        // After an edit, b is written as *Hex:62; otherwise the original a, *Hex:61, is expected.
        QCOMPARE(f.file(), written ? utf8Bom + (edit ? "1,*Hex:62,0x000001,3\n" : "1,*Hex:61,0x000001,3\n") : before);
        QCOMPARE(f.signalLog, signalLog);
        QVERIFY(!f.editor->isModified());
        QVERIFY(!f.editor->isVisible());
    }

    void noOpenPage()
    {
        Fixture f;
        f.open(1);
        // With no page open, edits stay in the table but ADD, OK and Cancel do nothing. The table
        // keeps its one row, and closing neither asks, signals nor writes a file.
        f.pageOpen = false;
        f.table()->item(2, 1)->setText("b");
        f.editor->on_pushButton_add_clicked();
        f.editor->on_pushButton_ok_clicked();
        f.editor->on_pushButton_Canncel_clicked();
        QVERIFY(f.editor->isVisible());
        QCOMPARE(f.table()->rowCount(), 3);
        f.dialogs.clear();
        f.editor->close();
        QVERIFY(!f.editor->isVisible());
        QCOMPARE(f.dialogs.count(), 0);
        QVERIFY(f.signalLog.isEmpty());
        QCOMPARE(f.file(), QByteArray("<missing>"));
    }

    void unwritableFileSaysSo()
    {
        Fixture f;
        f.open(1);
        // Pointing projectDir at a folder that doesn't exist, after loading, makes saving fail. OK
        // then reports "Save the file failed" yet still emits both signal pairs.
        projectDir = f.dir.filePath("missing") + "/";
        f.dialogs.clear();
        f.editor->on_pushButton_ok_clicked();
        QCOMPARE(f.dialogs.texts(), QStringList{"Save the file failed"});
        QCOMPARE(f.signalLog, (QStringList{"close", "update", "close", "update"}));
    }

    void languageSwitch()
    {
        Fixture f;
        auto *ok = f.editor->findChild<QPushButton *>("pushButton_ok");
        auto *cancel = f.editor->findChild<QPushButton *>("pushButton_Canncel");
        // The OK and Cancel captions follow the language switch both ways.
        f.editor->switchToChinese();
        QCOMPARE(QStringList({ok->text(), cancel->text()}), QStringList({QString::fromUtf8("确定"), QString::fromUtf8("取消")}));
        f.editor->switchToEnglish();
        QCOMPARE(QStringList({ok->text(), cancel->text()}), (QStringList{"OK", "Cancel"}));
    }
};

QTEST_MAIN(TestConstantTextDialog)
#include "tst_constanttextdialog.moc"
