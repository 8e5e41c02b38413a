// Projects in the designer window: a new project's files, opening it again, undo and
// redo, the restore question, corrupt projects, the page size at a zoom, auto-save and
// the close question.
#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/dialogs/hosteddialogs.h"
#include "designer/project/recoveryfile.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/kbkey/kbkey.h"
#include "designer/window/mainwindow.h"
#include "shared/flashimage.h"
#include "shared/resourceparts.h"
#include "tests/support/flashimagereader.h"
#include "tests/support/fifo.h"
#include "tests/support/openwatch.h"
#include "tests/designer/window/projectfixture.h"
#include "tests/designer/window/windowinput.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QStandardItemModel>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace kestrune;
using namespace projecttest;
using pelmora::test::ScriptedDialogs;

namespace {

const QByteArray pageFileBom("\xEF\xBB\xBF");

// findChild returns null when no child QAction has that object name, and every caller triggers the
// result at once, so each name passed here must be an action the window really has.
QAction *action(MainWindow &window, const char *name)
{
    return window.findChild<QAction *>(QLatin1String(name));
}

// Collects the text of each question the scripted dialogs recorded, in the order they came;
// callers join them with "|" and search the joined string for a phrase.
QStringList questionTexts(const ScriptedDialogs &dialogs)
{
    QStringList texts;
    for (const auto &record : dialogs.records())
        texts << record.text;
    return texts;
}

// Where the designer shows a text read from a project.
enum class ShownIn { Log, Message, Canvas };

}  // namespace

// Each test slot gets two fresh temporary folders from init and loses them in cleanup: programDir
// is handed to every window as its program folder, and work holds the projects the slots build and
// open.
class TestProject : public QObject
{
    Q_OBJECT

    QTemporaryDir *programDir = nullptr;
    // Parent of every project folder a slot makes; deleting it in cleanup removes all of them,
    // links and special files included.
    QTemporaryDir *work = nullptr;

    // Each call builds a separate window with no parent on the same program folder, so a slot can
    // hold two windows at once; the unique_ptr destroys the window when the slot ends or calls
    // reset.
    std::unique_ptr<MainWindow> window()
    {
        return std::make_unique<MainWindow>(nullptr, programDir->path());
    }
    // Opens the project through the window's command, answering the restore question
    // (when there is one) with restoreAnswer.
    void open(MainWindow &w, ScriptedDialogs &dialogs, const QString &uiprj,
              QMessageBox::StandardButton restoreAnswer = QMessageBox::No)
    {
        // The answers are set up in the order the window asks: first the save question, which only
        // comes while a page is open, then the project path, then the restore question.
        if (w.projectSession().currentPageIndex >= 0)
            dialogs.answerButton(QMessageBox::No);  // do not save the open project
        dialogs.answerText(uiprj);
        // QFile::exists is also true for a folder, a FIFO or a socket, so an answer is set up here
        // even where the window then asks nothing, as in recoveryFileThatIsNoFileIsMissing.
        if (QFile::exists(QFileInfo(uiprj).path() + "/backup.txt"))
            dialogs.answerButton(restoreAnswer);
        action(w, "actionInput_uiprj")->trigger();
    }

private slots:
    // The designer keeps project state in globals such as projectFilePath and projectDir, which
    // the slots compare, so they are reset before each slot; otherwise one slot's project would
    // leak into the next.
    void init()
    {
        resetDesignerState();
        resetResourceLists();
        programDir = new QTemporaryDir;
        work = new QTemporaryDir;
    }
    // Canvas widgets live outside any window's ownership, so they are deleted here before the
    // folders their project came from are removed.
    void cleanup()
    {
        deleteCanvasWidgets();
        delete programDir;
        delete work;
    }

    void newProjectHasExactlyItsFilesAndOpensAgain()
    {
        ScriptedDialogs dialogs;
        auto w = window();
        const QString folder = work->path() + "/demo";
        QVERIFY(QDir().mkpath(folder));
        // The scripted answer that New project takes as the new project's file path; the folder
        // must already exist, hence the mkpath above.
        dialogs.answerText(folder + "/demo.uiprj");  // the new project's path
        action(*w, "actionNew_project")->trigger();
        // New project leaves the hosted project settings dialog open; the project is only finished
        // when that dialog closes, which is why newProjectPending is checked only after close.
        QVERIFY(w->hostedDialogs().projectSetting->isVisible());
        // Closing the settings dialog asks for a picture; cancelling gives a blank project of the
        // default 800 by 480 size checked below.
        dialogs.answerCancel();  // no picture: a blank project
        w->hostedDialogs().projectSetting->close();
        QCOMPARE(w->projectSession().newProjectPending, 0);
        QCOMPARE(projectFilePath, folder + "/demo.uiprj");

        // folderPicture maps each relative path under the folder to its bytes, with "<dir>" for a
        // folder, so comparing whole maps also fails on any extra file.
        QMap<QString, QByteArray> files = folderPicture(folder);
        // Only the start of the settings file is checked, so it is taken out of the map before the
        // exact comparison.
        const QByteArray ini = files.take("demo.ini");
        QVERIFY(ini.startsWith(pageFileBom + "[INFO]"));
        QMap<QString, QByteArray> expected;
        // The nine resource folders a new project gets, each expected to be empty apart from the
        // page file under Plugin.
        for (const char *name : {"Picture", "FontBin", "Gif", "Icon", "Music", "Plugin", "Video", "WavBin",
                                 "MultiLanguage"})
            expected.insert(name, "<dir>");
        // The page list holds one line per page, its ID followed by three colour fields, each
        // ended by ";", and the line ends with CRLF.
        expected.insert("demo.uiprj", pageFileBom + "Page0000:RGBColor(0,0,0);RGBColor(0,0,0);RGBColor(0,0,0);\r\n");
        expected.insert("Plugin/Page0000.cfg", pageFileBom);
        expected.insert("backup.txt", QByteArray());
        QCOMPARE(files, expected);
        QCOMPARE(w->projectSession().pageTableModel.rowCount(), 1);
        QCOMPARE(w->projectSession().pageTableModel.index(0, 1).data().toString(), QString("RGBColor(0,0,0)"));
        QCOMPARE(w->pageSize().width(), 800);
        QCOMPARE(w->pageSize().height(), 480);

        // Two edits, each with its snapshot; undo and redo walk them.
        const QStringList first = pageOf("10"), second = pageOf("40");
        // Each fillWidgetTable call after a change of pageLines records one snapshot of page 0, so
        // two edits raise its counter to 2.
        w->projectSession().pageLines = first;
        w->fillWidgetTable(w->projectSession().pageLines);
        w->projectSession().pageLines = second;
        w->fillWidgetTable(w->projectSession().pageLines);
        QCOMPARE(int(w->projectSession().snapshotCounters[0]), 2);
        // Walking back is circular over the newest snapshot, the first snapshot and the page file:
        // second, then first, then the page file (empty, as it holds only the byte order mark),
        // then round to second again.
        action(*w, "actionLastPageDesign")->trigger();
        QCOMPARE(w->projectSession().pageLines, first);
        action(*w, "actionLastPageDesign")->trigger();
        QCOMPARE(w->projectSession().pageLines, QStringList());  // the page file
        action(*w, "actionLastPageDesign")->trigger();
        QCOMPARE(w->projectSession().pageLines, second);  // round to the newest
        // Walking forward goes the other way round the same cycle: from the newest to the page
        // file, then to the first snapshot.
        action(*w, "actionLoad_next_cfb")->trigger();
        QCOMPARE(w->projectSession().pageLines, QStringList());
        action(*w, "actionLoad_next_cfb")->trigger();
        QCOMPARE(w->projectSession().pageLines, first);
        // Undo and redo only read snapshots; the counter staying at 2 shows no new snapshot was
        // written while walking.
        QCOMPARE(lastCfbSnapshot(0), 2);  // walking wrote nothing
        // The recovery file's line for page 0 follows the walk: it names cfb1, the snapshot now
        // shown, not the newest one.
        QCOMPARE(backupLineOfPage(folder + "/backup.txt", 0), folder + "/Plugin/Page0000.cfb1");
        action(*w, "actionSave_All")->trigger();
        // Save All writes the lines now shown, which are the first edit's, not the newest: the
        // byte order mark, the lines joined by CRLF and a closing CRLF.
        QCOMPARE(bytesOf(folder + "/Plugin/Page0000.cfg"), pageFileBom + first.join("\r\n").toUtf8() + "\r\n");

        // A second window opens it again (the first never closed: the restore question comes).
        auto again = window();
        // Clears the records of the first window's questions, so questionTexts below sees only the
        // second window's.
        dialogs.clear();
        open(*again, dialogs, folder + "/demo.uiprj", QMessageBox::No);
        // The first window is still open, so backup.txt is still there and the second window asks
        // the restore question; it is answered No, yet the first edit comes back because Save All
        // had written it to the page file.
        QVERIFY(questionTexts(dialogs).join("|").contains("Last abnormal exit"));
        QCOMPARE(again->projectSession().currentPageIndex, 0);
        QCOMPARE(again->projectSession().pageLines, first);
        // pageInfoList keeps each page list line without its byte order mark or CRLF.
        QCOMPARE(again->projectSession().pageInfoList, QStringList{"Page0000:RGBColor(0,0,0);RGBColor(0,0,0);RGBColor(0,0,0);"});
    }

    void newProjectLeavesNothingOfThePreviousOne()
    {
        ScriptedDialogs dialogs;
        auto w = window();
        const QString old = makeProject(work->path() + "/old", {pageOf("1"), pageOf("2")});
        open(*w, dialogs, old);
        // A non-zero snapshot counter for page 1, so the check below proves that New project
        // resets the counters.
        w->projectSession().snapshotCounters[1] = 7;
        const QString fresh = work->path() + "/fresh";
        QVERIFY(QDir().mkpath(fresh + "/Plugin"));
        // A stale snapshot left in the new project's folder; the new project must remove it rather
        // than offer it back.
        writeBytes(fresh + "/Plugin/Page0000.cfb3", "stale");
        dialogs.answerButton(QMessageBox::No);  // do not save the old project
        dialogs.answerText(fresh + "/demo.uiprj");
        action(*w, "actionNew_project")->trigger();
        dialogs.answerCancel();
        w->hostedDialogs().projectSetting->close();
        // Leaving the old project without saving removes its recovery file, so reopening it later
        // asks no restore question.
        QVERIFY(!QFile::exists(work->path() + "/old/backup.txt"));
        QVERIFY(!QFile::exists(fresh + "/Plugin/Page0000.cfb3"));
        QCOMPARE(int(w->projectSession().snapshotCounters[1]), 0);
        QCOMPARE(w->projectSession().backupRestoreMode, 0);
        QCOMPARE(w->projectSession().backupFilePath, fresh + "/backup.txt");
        QCOMPARE(bytesOf(fresh + "/backup.txt"), QByteArray());
    }

    // Every numbered picture of the chosen picture's folder becomes a page, one in a
    // sub-folder by its path below the folder (a backslash in a folder's name is a character
    // of it); that page shows its picture and the build packs it.
    void newProjectFromNumberedPictures_data()
    {
        QTest::addColumn<QString>("subFolder");
        // One row per sub-folder name; the second row shows that a backslash stays a plain
        // character of the folder's name on the page list line and in the build log.
        QTest::newRow("sub-folder") << "0001";
        QTest::newRow("sub-folder with a backslash") << "0001\\x";
    }
    void newProjectFromNumberedPictures()
    {
        QFETCH(QString, subFolder);
        ScriptedDialogs dialogs;
        auto w = window();
        const QString folder = work->path() + "/pics";
        // Pages 0 and 2 are blue pictures in Picture itself; page 1 is a red picture in the
        // sub-folder, and its pixel is checked after page 1 is opened.
        QImage picture(1024, 600, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QImage inSubFolder(1024, 600, QImage::Format_RGB32);
        inSubFolder.fill(Qt::red);
        QVERIFY(QDir().mkpath(folder + "/Picture/" + subFolder));
        QVERIFY(picture.save(folder + "/Picture/0000_a.png"));
        QVERIFY(inSubFolder.save(folder + "/Picture/" + subFolder + "/c.png", "PNG"));
        QVERIFY(picture.save(folder + "/Picture/0002_b.png"));
        dialogs.answerText(folder + "/demo.uiprj");
        action(*w, "actionNew_project")->trigger();
        // The scripted answer to the picture question; the numbered pictures of this picture's
        // folder become the pages, and its size of 1024 by 600 becomes the page size.
        dialogs.answerText(folder + "/Picture/0000_a.png");
        w->hostedDialogs().projectSetting->close();
        QCOMPARE(projectDir, folder + "/");
        // Each page line names its picture twice, relative to Picture: "0000_a.png", subFolder +
        // "/c.png" and "0002_b.png" for pages 0 to 2.
        QCOMPARE(bytesOf(folder + "/demo.uiprj"),
                 pageFileBom + "Page0000:0000_a.png;0000_a.png;\r\nPage0001:" + subFolder.toUtf8() + "/c.png;"
                     + subFolder.toUtf8() + "/c.png;\r\nPage0002:0002_b.png;0002_b.png;\r\n");
        QCOMPARE(w->pageSize().width(), 1024);
        QCOMPARE(w->pageSize().height(), 600);
        QCOMPARE(w->projectSession().pageTableModel.rowCount(), 3);

        auto *pages = w->findChild<QTableView *>("tableView_Page");
        pages->setCurrentIndex(w->projectSession().pageTableModel.index(1, 1));
        // The clicked slot is invoked by name through the meta-object system, as a click on the
        // page table would; invokeMethod returns false if no such slot exists, which fails the
        // check.
        QVERIFY(QMetaObject::invokeMethod(w.get(), "on_tableView_Page_clicked", Q_ARG(QModelIndex, pages->currentIndex())));
        QCOMPARE(w->projectSession().currentPageIndex, 1);
        QCOMPARE(w->pageSize(), QSize(1024, 600));
        const QImage shown = w->findChild<QLabel *>("label_Show")->pixmap(Qt::ReturnByValue).toImage();
        // A red pixel shows the label holds the sub-folder picture of page 1, not the blue picture
        // of page 0.
        QCOMPARE(shown.pixelColor(10, 10), QColor(Qt::red));

        // Builds the flash image into Pelmora_Flash.bin in the project folder and writes its log
        // to Make_info.txt beside it.
        w->makeFlashBin();
        QFile image(folder + "/Pelmora_Flash.bin");
        QVERIFY(image.open(QIODevice::ReadOnly));
        const pelmora::flash::FlashImageReader reader(image.readAll());
        // Start of the picture part; pictureEntryAddress gives each page's descriptor of
        // kPictureDescriptorSize bytes within it.
        const quint32 table = reader.partStart(pelmora::flash::PartSlot::Picture);
        const auto entry = [&](int page) {
            return pelmora::parts::readPictureEntry(reinterpret_cast<const uchar *>(
                reader.bytesAt(quint32(pelmora::flash::pictureEntryAddress(table, quint32(page))),
                               pelmora::parts::kPictureDescriptorSize).constData()));
        };
        for (int page = 0; page < 3; ++page) {
            const pelmora::parts::PictureEntry e = entry(page);
            QVERIFY2(e.length > 0, qPrintable(QString::number(page)));
            QCOMPARE(int(e.width), 1024);
            QCOMPARE(int(e.height), 600);
        }
        // Pages 0 and 1 hold different pictures, so their entries must point at different data.
        QVERIFY(entry(1).address != entry(0).address);
        const QByteArray buildLog = bytesOf(folder + "/Make_info.txt");
        QVERIFY(buildLog.contains("Scan image:" + subFolder.toUtf8() + "/c.png"));
        // The build log names the sub-folder picture as scanned and reports no picture that could
        // not be packed.
        QVERIFY(!buildLog.contains("cannot be"));
    }

    // A new project's page has the project's size from the start: its page rows show it,
    // and the first edit of a widget drawn on it keeps the widget's place and size.
    void newProjectWidgetKeepsItsPlaceOnTheFirstEdit_data()
    {
        QTest::addColumn<QString>("addAction");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("value");
        QTest::newRow("label, its text") << "AddLabel" << "label_0" << 16 << "Hello";
        QTest::newRow("number, its address") << "AddNumber" << "number_0" << 2 << "0x0300";
    }
    void newProjectWidgetKeepsItsPlaceOnTheFirstEdit()
    {
        QFETCH(QString, addAction);
        QFETCH(QString, name);
        QFETCH(int, row);
        QFETCH(QString, value);
        ScriptedDialogs dialogs;
        auto w = window();
        const QString folder = work->path() + "/fresh";
        QVERIFY(QDir().mkpath(folder));
        dialogs.answerText(folder + "/demo.uiprj");
        action(*w, "actionNew_project")->trigger();
        dialogs.answerCancel();  // a blank page
        w->hostedDialogs().projectSetting->close();
        // The new blank page takes the project's 800 by 480 size at once, before any widget is
        // drawn.
        QCOMPARE(w->projectSession().pageProperties.pageWidth, 800);
        QCOMPARE(w->projectSession().pageProperties.pageHeight, 480);
        // Returns column 1 of the first row whose column 0 equals the parameter name exactly, or
        // an empty string when no row has it.
        const auto rowValue = [&w](const char *parameter) {
            const QModelIndexList rows = w->parameterModel()->match(w->parameterModel()->index(0, 0), Qt::DisplayRole,
                                                                  QString(parameter), 1, Qt::MatchExactly);
            return rows.isEmpty() ? QString() : w->parameterModel()->index(rows.first().row(), 1).data().toString();
        };
        QCOMPARE(rowValue("W"), QString("800"));
        QCOMPARE(rowValue("H"), QString("480"));

        // Drawn as a rectangle on the canvas (zoom 100 %: canvas pixels are design pixels).
        w->show();
        // The drag below is sent to the canvas as input, which needs the window shown and active
        // first.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        action(*w, qPrintable(addAction))->trigger();
        // Dragging from (40, 60) to (240, 100) at zoom 100 % draws a widget at x 40, y 60, 200
        // wide and 40 high, as the next check states.
        kestrune::test::canvasDrag(*w, QPoint(40, 60), QPoint(240, 100));
        const QRect drawn = kestrune::test::geometryOf(w->projectSession().pageLines, name);
        QCOMPARE(drawn, QRect(40, 60, 200, 40));

        // Rows 16 and 2 are the rows the data names for the label's text and the number's address;
        // the edit must change that row's value and nothing of the widget's geometry.
        kestrune::test::typeIntoRow(*w, row, value);
        QCOMPARE(w->parameterModel()->index(row, 1).data().toString(), value);
        QCOMPARE(kestrune::test::geometryOf(w->projectSession().pageLines, name), drawn);
    }

    // A static text shows the row of its constant as the static text editor wrote it
    // (number, text, colour, font), whether the row's number reads "3", "03" or " 3":
    // opening the page, closing the editor and saving all keep the row's text.
    void staticTextTakesItsRowHoweverNumbered_data()
    {
        QTest::addColumn<QByteArray>("number");
        QTest::newRow("3") << QByteArray("3");
        QTest::newRow("03") << QByteArray("03");
        QTest::newRow("blank 3") << QByteArray(" 3");
    }
    void staticTextTakesItsRowHoweverNumbered()
    {
        QFETCH(QByteArray, number);
        ScriptedDialogs dialogs;
        const QString folder = work->path() + "/demo";
        LabelRecord label;
        label.objectName = label.name = QStringLiteral("label_0");
        label.x = 10;
        label.y = 10;
        label.w = 100;
        label.h = 30;
        label.staticText = 1;
        label.Constant_Num = 3;
        label.defaultText = QStringLiteral("old");
        QString line;
        // The label is written as a page line bound to constant 3, with "old" as its text, so a
        // test that still shows "old" means the constant row was not applied.
        label_toCfgLine(line, label);
        const QString uiprj = makeProject(folder, {{pageOf("10").first(), line}});
        // The constants file starts with a byte order mark; the second row, numbered as the data
        // row gives it, carries the text and colour the label is expected to show.
        writeBytes(folder + "/Constant_text.csv",
                   "\xEF\xBB\xBF" "1,*Hex:5A,0X000000,0\n" + number + ",*Hex:414243,0x00FF00,0\n");
        QByteArray font("GK", 2);
        font += char(24);
        font += char(26);
        font += QByteArray(100, '\0');
        // Puts a font file under FontBin named as the static text editor looks for it, so opening
        // the page has a font to go with the constant row.
        writeBytes(folder + "/FontBin/00_Font24.bin", font);

        auto w = window();
        open(*w, dialogs, uiprj);
        auto labelOf = [&w]() {
            LabelRecord r;
            for (const QString &l : w->projectSession().pageLines) {
                if (l.startsWith("label_0:"))
                    label_fromCfgLine(r, l);
            }
            return r;
        };
        // Opening the page replaces the label's text and colour with those of constant row 3,
        // whether its number is written "3", "03" or " 3", and keeps the constant number 3.
        QCOMPARE(labelOf().defaultText, QString("ABC"));
        QCOMPARE(labelOf().fontColor, 0x00FF00u);
        QCOMPARE(int(labelOf().Constant_Num), 3);

        // Makes the label the canvas's current widget, then sends the constant text editor's
        // update signal with an empty string as it sends on closing; the label must still show the
        // row's text afterwards.
        w->canvas().currentWidget = canvasWidgetAt(labelKind, 0);
        emit w->hostedDialogs().constantText->Update_to_MainWindow(QString());
        QCOMPARE(labelOf().defaultText, QString("ABC"));

        action(*w, "actionSave_All")->trigger();
        // A separate session reads the saved file; it is given the window's project stamp so that
        // it reads the page the way the window wrote it.
        ProjectSession reader;
        reader.projectStamp = w->projectSession().projectStamp;
        bool ok = false;
        const QStringList saved = readPageCfgLines(reader, folder + "/Plugin/Page0000.cfg", &ok);
        QVERIFY(ok);
        QCOMPARE(saved, w->projectSession().pageLines);
    }

    void missingPageFileIsAnEmptyPage()
    {
        ScriptedDialogs dialogs;
        auto w = window();
        const QString uiprj = makeProject(work->path() + "/p", {pageOf("1"), pageOf("2")});
        open(*w, dialogs, uiprj);
        QCOMPARE(w->projectSession().pageLines, pageOf("1"));
        QVERIFY(QFile::remove(projectDir + "Plugin/Page0001.cfg"));
        // The page index is set before loading so that loadPage and the save below both work on
        // page 1.
        w->projectSession().currentPageIndex = 1;
        w->loadPage(projectDir + "Plugin/Page0001.cfg");
        QCOMPARE(w->projectSession().pageLines, QStringList());
        // Saving the page now cannot put page 0's lines into page 1.
        action(*w, "actionSave_All")->trigger();
        // Page 0's lines are still in memory; the saved page 1 file must not contain them after
        // page 1 was loaded from a missing file.
        QVERIFY(!bytesOf(projectDir + "Plugin/Page0001.cfg").contains("label_1"));
    }

    void corruptProjectChangesNoFile_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        // Each row damages the bad project one way: its list re-packed with another key, a list
        // line with no page number, page 1 re-packed with another key, or page 1 cut to its first
        // 30 bytes.
        QTest::newRow("page list of another key") << "list-key" << "This is illegal uiprj";
        QTest::newRow("page list without page lines") << "list-lines" << "Error page ID -1from :";
        QTest::newRow("page of another key") << "page-key" << "This is illegal uiprj";
        QTest::newRow("truncated page") << "page-cut" << "This is illegal uiprj";
    }
    void corruptProjectChangesNoFile()
    {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        ScriptedDialogs dialogs;
        const quint32 key = 0x1234ABCDu;
        // An open project whose state must survive the failed open.
        auto w = window();
        // The window's key string matches the key the good project is packed with, so that project
        // opens.
        w->openProjectSettings().lineEdit_RV_KEY = "0x1234ABCD";
        const QString good = makeProject(work->path() + "/good", {pageOf("5")}, key);
        open(*w, dialogs, good);
        QCOMPARE(w->projectSession().pageLines, pageOf("5"));
        // A non-zero restore mode that a failed open must leave untouched.
        w->projectSession().backupRestoreMode = 1;  // as if it had been restored

        const QString folder = work->path() + "/bad";
        const QString uiprj = makeProject(folder, {pageOf("1"), pageOf("2")}, key);
        if (damage == "list-key")
            writeBytes(uiprj, pelmora::packText("Page0000:a;a;\n", 0x0BADF00Du));
        else if (damage == "list-lines")
            writeBytes(uiprj, "nodigit:a;\r\n");
        else if (damage == "page-key")
            writeBytes(folder + "/Plugin/Page0001.cfg", pelmora::packText("Page:x;\n", 0x0BADF00Du));
        else
            writeBytes(folder + "/Plugin/Page0001.cfg", bytesOf(folder + "/Plugin/Page0001.cfg").left(30));
        // A recovery file naming a snapshot makes open ask the restore question if it gets that
        // far; the Yes answer set up by open is never taken, because each damage stops the open
        // first.
        writeBytes(folder + "/backup.txt", (folder + "/Plugin/Page0000.cfb2\n").toUtf8());
        const QMap<QString, QByteArray> before = folderPicture(folder);
        const QMap<QString, QByteArray> goodBefore = folderPicture(work->path() + "/good");
        dialogs.clear();
        open(*w, dialogs, uiprj, QMessageBox::Yes);
        QVERIFY2(questionTexts(dialogs).join("|").contains(message), qPrintable(questionTexts(dialogs).join("|")));
        QVERIFY(!questionTexts(dialogs).join("|").contains("Last abnormal exit"));
        // Both folders are byte for byte as before, so a failed open writes no rolling copy,
        // recovery file or missing page file, and does not touch the still-open project.
        QCOMPARE(folderPicture(folder), before);
        QCOMPARE(folderPicture(work->path() + "/good"), goodBefore);
        // The open project stays as it was, with its own recovery state.
        QCOMPARE(w->projectSession().pageLines, pageOf("5"));
        QCOMPARE(w->projectSession().backupFilePath, work->path() + "/good/backup.txt");
        QCOMPARE(w->projectSession().backupRestoreMode, 1);
        QCOMPARE(projectFilePath, good);
    }

    void restoreBringsBackTheRecordedSnapshot_data()
    {
        // lineFolder: the folder, under the work folder, of the recorded line; "elsewhere"
        // holds a snapshot file of its own (x 99) that is not the project's.
        QTest::addColumn<bool>("snapshotThere");
        QTest::addColumn<QString>("lineFolder");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("expectedX");
        QTest::newRow("restore from the snapshot") << true << "r/Plugin" << int(QMessageBox::Yes) << "77";
        // When the recorded snapshot is gone, the restore still goes to the last page (1), and
        // page 1 shows its own page file, x 2.
        QTest::newRow("restore, snapshot gone: page file") << false << "r/Plugin" << int(QMessageBox::Yes) << "2";
        QTest::newRow("declined: page file") << true << "r/Plugin" << int(QMessageBox::No) << "1";
        // A line naming a snapshot outside the project, or reaching one through "..", is not read
        // even though the file exists, so page 1 shows its page file.
        QTest::newRow("line outside the project: not read") << false << "elsewhere" << int(QMessageBox::Yes) << "2";
        QTest::newRow("line leading up and out: not read")
            << false << "r/Plugin/../../elsewhere" << int(QMessageBox::Yes) << "2";
        // Only the line's file name is used in the project's own Plugin folder, so a project moved
        // since the line was written still finds its snapshot of x 77.
        QTest::newRow("project moved: its own snapshot") << true << "old/place/Plugin" << int(QMessageBox::Yes) << "77";
        // A line with backslashes (the whole line is its folder then) names its snapshot too.
        QTest::newRow("written with backslashes") << true << "C:\\old\\Plugin" << int(QMessageBox::Yes) << "77";
    }
    void restoreBringsBackTheRecordedSnapshot()
    {
        QFETCH(bool, snapshotThere);
        QFETCH(QString, lineFolder);
        QFETCH(int, answer);
        QFETCH(QString, expectedX);
        ScriptedDialogs dialogs;
        const QString folder = work->path() + "/r";
        const QString uiprj = makeProject(folder, {pageOf("1"), pageOf("2")});
        // A default session is enough to write unkeyed page files for the project and for the
        // outside snapshot.
        ProjectSession writer;
        if (snapshotThere)
            QVERIFY(writePageCfg(writer, folder + "/Plugin/Page0001.cfb3", pageOf("77")));
        QVERIFY(QDir().mkpath(work->path() + "/elsewhere"));
        QVERIFY(writePageCfg(writer, work->path() + "/elsewhere/Page0001.cfb3", pageOf("99")));
        // LastPage.txt records page 1 as the last page shown, so a restore opens page 1.
        writeBytes(folder + "/Plugin/LastPage.txt", "1");
        // Backslash rows are written as they stand, with the file name after a backslash; the
        // others are placed under the work folder.
        const QString line = lineFolder.contains('\\') ? lineFolder + "\\Page0001.cfb3"
                                                        : work->path() + "/" + lineFolder + "/Page0001.cfb3";
        writeBytes(folder + "/backup.txt", (line + "\n").toUtf8());
        auto w = window();
        open(*w, dialogs, uiprj, QMessageBox::StandardButton(answer));
        // Restore mode and page index follow the answer alone: Yes gives mode 1 on page 1 even
        // when the snapshot is gone, No gives mode 0 on page 0.
        QCOMPARE(w->projectSession().backupRestoreMode, answer == QMessageBox::Yes ? 1 : 0);
        QCOMPARE(w->projectSession().currentPageIndex, answer == QMessageBox::Yes ? 1 : 0);
        QCOMPARE(w->projectSession().pageLines, pageOf(expectedX));
        // Declining removes every snapshot of the project and empties the recovery file, so no
        // line is left naming a file that is gone.
        if (answer == QMessageBox::No) {
            // No line may name a snapshot that is gone.
            QCOMPARE(QDir(folder + "/Plugin").entryList({"*.cfb*"}), QStringList());
            QCOMPARE(readRecoveryLines(folder + "/backup.txt"), QStringList());
        } else if (snapshotThere) {
            QVERIFY(QFile::exists(folder + "/Plugin/Page0001.cfb3"));
        }
    }

    // A received project may hold symbolic links at the names of its own files: opening it
    // never reads through one. file: the link planted in the project to an outside file
    // holding a page (x 99) or settings; the page files hold pages x 1 and x 2.
    void linkedProjectFileIsNotReadOnOpen_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("opens");
        QTest::newRow("page file") << "Plugin/Page0001.cfg" << true;
        QTest::newRow("snapshot named in the recovery file") << "Plugin/Page0001.cfb3" << true;
        QTest::newRow("settings file") << "demo.ini" << false;
        QTest::newRow("recovery file") << "backup.txt" << true;
    }
    void linkedProjectFileIsNotReadOnOpen()
    {
        QFETCH(QString, file);
        QFETCH(bool, opens);
        ScriptedDialogs dialogs;
        const QString folder = work->path() + "/r";
        const QString uiprj = makeProject(folder, {pageOf("1"), pageOf("2")});
        const QString outside = work->path() + "/outside.txt";
        // For the settings file the only copy is moved outside and reached through the link, so
        // the project has no settings it may read and does not open.
        if (file.endsWith(".ini")) {
            writeBytes(outside, bytesOf(folder + "/demo.ini"));
            QVERIFY(QFile::remove(folder + "/demo.ini"));
        } else if (file == "backup.txt") {
            // A recovery file naming a snapshot of page 1 (x 77), with the last page 1.
            ProjectSession writer;
            QVERIFY(writePageCfg(writer, folder + "/Plugin/Page0001.cfb3", pageOf("77")));
            writeBytes(folder + "/Plugin/LastPage.txt", "1");
            writeBytes(outside, (folder + "/Plugin/Page0001.cfb3\n").toUtf8());
        } else {
            // For the page file and the snapshot the outside file holds a page of x 99; the remove
            // is not checked, because no snapshot file exists before the link is made.
            ProjectSession writer;
            QVERIFY(writePageCfg(writer, outside, pageOf("99")));
            QFile::remove(folder + "/" + file);
        }
        // QFile::link makes a symbolic link here, so the project's file name leads to the outside
        // file.
        QVERIFY(QFile::link(outside, folder + "/" + file));
        // Only the snapshot row restores: it gets its own recovery file and last page so the link
        // is the snapshot named for page 1.
        const bool restoring = file.contains(".cfb");
        if (restoring) {
            writeBytes(folder + "/Plugin/LastPage.txt", "1");
            writeBytes(folder + "/backup.txt", (folder + "/Plugin/Page0001.cfb3\n").toUtf8());
        }
        const QByteArray outsideBytes = bytesOf(outside);
        auto w = window();
        pelmora::test::OpenWatch watch(outside);
        QVERIFY(watch.isValid());
        open(*w, dialogs, uiprj, restoring ? QMessageBox::Yes : QMessageBox::No);
        // A project that does not open leaves projectFilePath empty.
        QCOMPARE(projectFilePath, opens ? uiprj : QString());
        if (file == "backup.txt") {
            // As a missing recovery file: no question, the first page from its file, and a new
            // empty recovery file in place of the link.
            QVERIFY2(!questionTexts(dialogs).join("|").contains("Last abnormal exit"),
                     qPrintable(questionTexts(dialogs).join("|")));
            QCOMPARE(w->projectSession().currentPageIndex, 0);
            QCOMPARE(w->projectSession().pageLines, pageOf("1"));
            // The link is replaced by a regular empty recovery file, and the log reports the
            // refused link exactly once.
            QVERIFY(!QFileInfo(folder + "/backup.txt").isSymLink());
            QCOMPARE(bytesOf(folder + "/backup.txt"), QByteArray());
            QCOMPARE(w->textEdit()->toPlainText().count(
                         "Not read: \"backup.txt\" is reached through a symbolic link in r/"), 1);
        } else if (opens && !restoring) {
            // Page 1 opens as a page without its file.
            QCOMPARE(w->projectSession().pageLines, pageOf("1"));
            auto *pages = w->findChild<QTableView *>("tableView_Page");
            pages->setCurrentIndex(w->projectSession().pageTableModel.index(1, 1));
            QVERIFY(QMetaObject::invokeMethod(w.get(), "on_tableView_Page_clicked",
                                              Q_ARG(QModelIndex, pages->currentIndex())));
            QCOMPARE(w->projectSession().currentPageIndex, 1);
            QCOMPARE(w->projectSession().pageLines, QStringList());
        }
        if (restoring) {
            // The snapshot reads as one that is gone: the page file is shown.
            QCOMPARE(w->projectSession().currentPageIndex, 1);
            QCOMPARE(w->projectSession().pageLines, pageOf("2"));
            QVERIFY2(w->textEdit()->toPlainText().contains(
                         "Not read: \"Page0001.cfb3\" is reached through a symbolic link in Plugin/"),
                     qPrintable(w->textEdit()->toPlainText()));
        }
        // OpenWatch reports whether anything opened the outside file at all, which covers reads
        // that leave its bytes unchanged.
        QVERIFY2(!watch.opened(), "the outside file was opened");
        QCOMPARE(bytesOf(outside), outsideBytes);
        // Nothing of the outside file landed in the project: no rolling copy, no snapshot of it.
        const QMap<QString, QByteArray> after = folderPicture(folder);
        // No file but the link itself may carry the outside bytes, so no copy or snapshot was made
        // from it.
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            QVERIFY2(it.key() == file || it.value() != outsideBytes, qPrintable(it.key()));
        // Opening makes rolling .bak copies of page files; none may exist for a page file reached
        // through a link.
        if (file.endsWith(".cfg"))
            QCOMPARE(QDir(folder + "/Plugin").entryList({"Page0001.cfg.bak*"}), QStringList());
    }

    // Only a regular file at backup.txt is a recovery file: a FIFO, a folder or a socket
    // there is a missing one, so opening asks nothing and shows the first page.
    void recoveryFileThatIsNoFileIsMissing_data()
    {
        QTest::addColumn<QString>("what");
        for (const char *what : {"fifo", "folder", "socket"})
            QTest::newRow(what) << what;
    }
    void recoveryFileThatIsNoFileIsMissing()
    {
        QFETCH(QString, what);
        ScriptedDialogs dialogs;
        const QString folder = work->path() + "/special";
        const QString uiprj = makeProject(folder, {pageOf("1"), pageOf("2")});
        writeBytes(folder + "/Plugin/LastPage.txt", "1");
        const QString backup = folder + "/backup.txt";
        // The recovery file makeProject wrote is removed first, so the special file takes its
        // name.
        QFile::remove(backup);
        if (what == "fifo")
            QVERIFY(pelmora::test::makeFifo(backup));
        else if (what == "folder")
            QVERIFY(QDir().mkpath(backup));
        else
            QVERIFY(pelmora::test::makeSocketFile(backup));
        auto w = window();
        // The Yes set up for the restore question is never asked for; the checks show a
        // non-regular backup.txt counts as missing.
        open(*w, dialogs, uiprj, QMessageBox::Yes);
        QCOMPARE(projectFilePath, uiprj);
        QVERIFY2(!questionTexts(dialogs).join("|").contains("Last abnormal exit"),
                 qPrintable(questionTexts(dialogs).join("|")));
        QCOMPARE(w->projectSession().backupRestoreMode, 0);
        QCOMPARE(w->projectSession().currentPageIndex, 0);
        QCOMPARE(w->projectSession().pageLines, pageOf("1"));
    }

    // A backslash is a character of a file name: a project whose folder and files hold one
    // opens with its settings and pages.
    void projectNamedWithABackslashOpens()
    {
        ScriptedDialogs dialogs;
        const QString folder = work->path() + "/my\\dir";
        const QString made = makeProject(folder, {pageOf("1"), pageOf("2")});
        const QString uiprj = folder + "/my\\proj.uiprj";
        // Both the project file and its settings file carry a backslash in their names; the
        // settings file is looked up by the project file's name, so demo.ini is removed and
        // my\proj.ini written in its place.
        QVERIFY(QFile::rename(made, uiprj));
        QVERIFY(QFile::remove(folder + "/demo.ini"));
        ProjectSettings settings;
        settings.lineEdit_XSIZE = "1024";
        settings.lineEdit_YSIZE = "600";
        QDateTime stamp(QDate(2026, 1, 2), QTime(3, 4, 5));
        writeBytes(folder + "/my\\proj.ini", projectIniBytes(settings, stamp));
        auto w = window();
        open(*w, dialogs, uiprj);
        QCOMPARE(projectFilePath, uiprj);
        QCOMPARE(projectDir, folder + "/");
        QCOMPARE(w->projectSession().pageTableModel.rowCount(), 2);
        QCOMPARE(w->projectSession().pageLines, pageOf("1"));
        QCOMPARE(w->openProjectSettings().lineEdit_XSIZE, QString("1024"));
        // The size of 1024 by 600 comes from the settings file with the backslash in its name,
        // proving that file was read.
        QCOMPARE(w->pageSize(), QSize(1024, 600));
    }

    void pageSizeComesFromThePicture_data()
    {
        // The stepped zoom factors lie just above their decimals as floats.
        QTest::addColumn<float>("zoom");
        QTest::newRow("150 %") << 1.5f;
        QTest::newRow("110 %") << 1.1f;
        QTest::newRow("90 %") << 0.9f;
        QTest::newRow("70 %") << 0.7f;
        QTest::newRow("130 %") << 1.3f;
    }
    void pageSizeComesFromThePicture()
    {
        QFETCH(float, zoom);
        ScriptedDialogs dialogs;
        const QString folder = work->path() + "/z";
        const QString uiprj = makeProject(folder, {pageOf("1")});
        QImage picture(800, 480, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(QDir().mkpath(folder + "/Picture"));
        QVERIFY(picture.save(folder + "/Picture/0000_bg.png"));
        writeBytes(uiprj, pageFileBom + "Page0000:0000_bg.png;bg;\r\n");
        auto w = window();
        // The zoom is set before opening so that the first drawing of the page picture is already
        // scaled.
        w->canvas().zoomFactor = zoom;
        open(*w, dialogs, uiprj);
        QCOMPARE(w->pageSize().width(), 800);
        QCOMPARE(w->pageSize().height(), 480);
        // The page size stays the picture's 800 by 480 at every zoom; only the shown pixmap is
        // scaled, its expected size truncating the float product as int() does, for example 1200
        // by 720 at 150 %.
        QCOMPARE(w->findChild<QLabel *>("label_Show")->pixmap(Qt::ReturnByValue).size(), QSize(int(800 * zoom), int(480 * zoom)));
        if (zoom == 1.5f)
            QCOMPARE(w->findChild<QLabel *>("label_Show")->pixmap(Qt::ReturnByValue).size(), QSize(1200, 720));
    }

    void rollingCopiesAndRecoveryFileOnOpen()
    {
        ScriptedDialogs dialogs;
        const QString folder = work->path() + "/b";
        const QString uiprj = makeProject(folder, {pageOf("1")});
        // The page list is rewritten to name two pages, though only page 0 has a page file.
        writeBytes(uiprj, pageFileBom + "Page0000:RGBColor(0,0,0);a;\r\nPage0001:RGBColor(0,0,0);b;\r\n");
        auto w = window();
        open(*w, dialogs, uiprj);
        // Opening makes a rolling copy, bak1, of each existing page file, identical to the file.
        QCOMPARE(bytesOf(folder + "/Plugin/Page0000.cfg.bak1"), bytesOf(folder + "/Plugin/Page0000.cfg"));
        // A listed page with no file gets a file holding only the byte order mark.
        QCOMPARE(bytesOf(folder + "/Plugin/Page0001.cfg"), pageFileBom);  // listed page without a file
        QVERIFY(QFile::exists(folder + "/backup.txt"));
        QVERIFY(QFileInfo(folder + "/MultiLanguage").isDir());
        QCOMPARE(w->projectSession().pageTableModel.rowCount(), 2);
        QCOMPARE(w->projectSession().pageTableModel.index(1, 0).data().toString(), QString("0001"));
    }

    void autoSaveRecordsAnEditOnce()
    {
        ScriptedDialogs dialogs;
        auto w = window();
        w->setAutoSaveSwitch(1);
        w->openProjectSettings().lineEdit_RV_KEY = "0x1234ABCD";
        const QString uiprj = makeProject(work->path() + "/a", {pageOf("1")}, 0x1234ABCDu);
        open(*w, dialogs, uiprj);
        // No snapshot exists right after opening.
        QCOMPARE(lastCfbSnapshot(0), 0);
        w->Auto_save();
        // An auto-save with nothing edited writes no snapshot; the project is keyed here, so a
        // keyed project must be compared as unedited too.
        QCOMPARE(lastCfbSnapshot(0), 0);  // nothing edited, keyed or not
        w->projectSession().pageLines = pageOf("9");
        w->Auto_save();
        QCOMPARE(lastCfbSnapshot(0), 1);
        QVERIFY(w->textEdit()->toPlainText().contains("Auto Save "));
        // A second auto-save after no further edit writes nothing, so each edit is recorded once.
        w->Auto_save();
        QCOMPARE(lastCfbSnapshot(0), 1);
        w->projectSession().pageLines = pageOf("10");
        // With the switch off, auto-save writes nothing even though the page changed.
        w->setAutoSaveSwitch(0);
        w->Auto_save();
        QCOMPARE(lastCfbSnapshot(0), 1);
    }

    void autoSaveTimerRunsAutoSave()
    {
        ScriptedDialogs dialogs;
        auto w = window();
        const QString uiprj = makeProject(work->path() + "/t", {pageOf("1")});
        open(*w, dialogs, uiprj);
        // Closing auto-save and stopping the clock leaves it as a build made with auto-save off
        // does; the open action must start the clock itself.
        action(*w, "actionAutoSaveClose")->trigger();
        w->autoSaveClock()->stop();  // as a build made with auto-save off leaves it
        action(*w, "actionAutoSaveOpen")->trigger();
        QVERIFY(w->autoSaveClock()->isActive());
        w->projectSession().pageLines = pageOf("3");
        // A one millisecond interval lets QTRY_COMPARE see the timer fire within its default wait.
        w->autoSaveClock()->setInterval(1);
        QTRY_COMPARE(lastCfbSnapshot(0), 1);
        // The recovery file's line for page 0 names the snapshot the timer wrote.
        QCOMPARE(backupLineOfPage(projectDir + "backup.txt", 0), projectDir + "Plugin/Page0000.cfb1");
    }

    // Text read from a received project (a page picture's name, a page list line, the
    // project folder's name, a widget's name) that looks like HTML is shown as written: the
    // log pane, the message boxes and the canvas never read it as markup, so the pictures its
    // tags and CSS backgrounds name outside the project are never opened.
    void outsideTextIsShownAsWritten_data()
    {
        QTest::addColumn<QString>("folderName");  // the project folder
        QTest::addColumn<QString>("pageLine");    // page 1's line of the page list
        QTest::addColumn<QString>("keyName");     // the name of page 1's key
        QTest::addColumn<int>("shownIn");
        QTest::addColumn<QString>("written");  // the outside text, as it must be shown
        // OUT: the outside picture's path; URL: the same as a file URL that holds no "/".
        const QString picture = "Page0001:%1;Page 1;RGBColor(0,0,0);";
        const QString colour = picture.arg("RGBColor(0,0,0)");
        const struct {
            const char *what;
            QString folder;
            QString line;
            QString keyName;
            ShownIn shownIn;
            QString written;
        } rows[] = {
            {"refused page picture, an img tag", "demo", picture.arg("../<img src=\"OUT\">"), "key", ShownIn::Log,
             "../<img src=\"OUT\">"},
            {"refused page picture, a table background", "demo",
             picture.arg("../<table background=\"OUT\"><tr><td>x</td></tr></table>"), "key", ShownIn::Log,
             "../<table background=\"OUT\"><tr><td>x</td></tr></table>"},
            {"refused page picture, a CSS background", "demo",
             picture.arg("../<p style=\"background-image:url(OUT)\">x</p>"), "key", ShownIn::Log,
             "../<p style=\"background-image:url(OUT)\">x</p>"},
            {"missing page picture, a file URL without a slash", "demo", picture.arg("<img src=URL>"), "key",
             ShownIn::Log, "<img src=URL>"},
            {"project folder, a file URL without a slash", "<img src=URL>", colour, "key", ShownIn::Log,
             "<img src=URL>"},
            {"page list line without a page ID", "demo", "x <img src=\"OUT\">", "key", ShownIn::Message,
             "Error page ID -1from :x <img src=\"OUT\">"},
            {"key name on the canvas", "demo", colour, "<img src=\"OUT\">", ShownIn::Canvas, "<img src=\"OUT\">"},
        };
        for (const auto &row : rows)
            QTest::newRow(row.what) << row.folder << row.line << row.keyName << int(row.shownIn) << row.written;
    }
    void outsideTextIsShownAsWritten()
    {
        QFETCH(QString, folderName);
        QFETCH(QString, pageLine);
        QFETCH(QString, keyName);
        QFETCH(int, shownIn);
        QFETCH(QString, written);
        const QString outside = work->path() + "/outside/private.png";
        QVERIFY(QDir().mkpath(QFileInfo(outside).path()));
        QImage secret(40, 30, QImage::Format_RGB32);
        secret.fill(Qt::red);
        QVERIFY(secret.save(outside, "PNG"));
        // Every "/" of the path is percent-encoded, so the URL form holds no "/" and the text
        // passes any check that only looks for path separators.
        const QString url = "file:" + QString(outside).replace("/", "%2F");
        // Each placeholder is replaced in all four texts, so the expected text matches what is
        // shown.
        for (QString *text : {&folderName, &pageLine, &keyName, &written}) {
            text->replace("OUT", outside);
            text->replace("URL", url);
        }
        const QString folder = work->path() + "/" + folderName;
        // Page 1 holds a key, whose name the canvas shows.
        QStringList page1 = pageOf("2");
        KbkeyRecord key;
        key.objectName = QStringLiteral("kbkey_1");
        key.name = keyName;
        key.x = 10;
        key.y = 60;
        key.w = 120;
        key.h = 40;
        // An empty line is appended first and then filled with the key's page line, so page 1
        // carries the key after its own lines.
        page1 << QString();
        kbkey_toCfgLine(page1.last(), key);
        const QString uiprj = makeProject(folder, {pageOf("1"), page1});
        // A plain page list: page 0, and page 1 as the row gives it.
        writeBytes(uiprj, pageFileBom + "Page0000:RGBColor(0,0,0);Page 0;RGBColor(0,0,0);\r\n" + pageLine.toUtf8()
                              + "\r\n");

        ScriptedDialogs dialogs;
        auto w = window();
        // The window is shown so the canvas builds its widgets, which the canvas row looks up by
        // name.
        w->show();
        pelmora::test::OpenWatch watch(outside);
        QVERIFY(watch.isValid());
        open(*w, dialogs, uiprj);
        QCOMPARE(projectFilePath, uiprj);
        // A page list line with no page ID fails at open, so that row never clicks page 1.
        if (ShownIn(shownIn) != ShownIn::Message) {
            auto *pages = w->findChild<QTableView *>("tableView_Page");
            pages->setCurrentIndex(w->projectSession().pageTableModel.index(1, 1));
            QVERIFY(QMetaObject::invokeMethod(w.get(), "on_tableView_Page_clicked",
                                              Q_ARG(QModelIndex, pages->currentIndex())));
            QCOMPARE(w->projectSession().currentPageIndex, 1);
        }
        // Lets queued events run so that log lines and canvas widgets made after the click exist
        // before they are read.
        QCoreApplication::processEvents();
        const QString log = w->textEdit()->toPlainText();
        switch (ShownIn(shownIn)) {
        case ShownIn::Log:
            QVERIFY2(log.contains(written), qPrintable(log));
            break;
        case ShownIn::Message: {
            QStringList shown;
            for (const auto &record : dialogs.records())
                shown << record.shown;
            // The error's text must appear in exactly one shown message, as written, tags
            // included.
            QVERIFY2(shown.filter(written).size() == 1, qPrintable(shown.join('\n')));
            break;
        }
        case ShownIn::Canvas: {
            auto *canvasKey = w->findChild<QLabel *>("kbkey_1");
            QVERIFY(canvasKey);
            // The key's label must use plain text format, so its name is shown as characters and
            // never parsed as markup.
            QCOMPARE(canvasKey->textFormat(), Qt::PlainText);
            QCOMPARE(canvasKey->text(), written);
            break;
        }
        }
        // Nothing in the log is a picture: the text engine's stand-in for an object.
        QVERIFY2(!log.contains(QChar::ObjectReplacementCharacter), qPrintable(log));
        QVERIFY2(!watch.opened(), "the outside picture was opened");
    }

    void closeQuestion_data()
    {
        QTest::addColumn<bool>("withProject");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("no project, yes") << false << int(QMessageBox::Yes) << true;
        QTest::newRow("no project, no") << false << int(QMessageBox::No) << false;
        // With a project open, No quits without saving and Yes saves and quits; Cancel keeps the
        // window open.
        QTest::newRow("project, quit") << true << int(QMessageBox::No) << true;
        QTest::newRow("project, cancel") << true << int(QMessageBox::Cancel) << false;
        QTest::newRow("project, save and quit") << true << int(QMessageBox::Yes) << true;
    }
    void closeQuestion()
    {
        QFETCH(bool, withProject);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        ScriptedDialogs dialogs;
        auto w = window();
        const QString uiprj = makeProject(work->path() + "/c", {pageOf("1")});
        if (withProject) {
            open(*w, dialogs, uiprj);
            // The edit means the page file only holds this text after a save, which the check
            // below uses to tell the answers apart.
            w->projectSession().pageLines = pageOf("8");
        }
        w->show();
        dialogs.clear();
        dialogs.answerButton(QMessageBox::StandardButton(answer));
        // close returns whether the window really closed, which depends on the scripted answer.
        QCOMPARE(w->close(), closed);
        // Exactly one question is asked on closing, with or without a project.
        QCOMPARE(dialogs.count(), 1);
        if (withProject) {
            // Closing removes the project's recovery file; a cancelled close leaves it, since the
            // project is still open.
            QCOMPARE(QFile::exists(work->path() + "/c/backup.txt"), !closed);
            QCOMPARE(bytesOf(work->path() + "/c/Plugin/Page0000.cfg").contains(",8,10,"),
                     answer == QMessageBox::Yes);
        }
        // The switch is set to 0 before the window is destroyed, and the settings file is read
        // only afterwards, so the value checked is the one written when the window went away.
        w->setAutoSaveSwitch(0);
        w.reset();
        QSettings config(programDir->path() + "/editorConfig.ini", QSettings::IniFormat);
        QCOMPARE(config.value("/set/Auto_Save_index").toInt(), 0);
    }
};

// QTEST_MAIN gives the test its application object, and the moc file included below supplies the
// meta-object code that the Q_OBJECT class and its slots need.
QTEST_MAIN(TestProject)
#include "tst_project.moc"
