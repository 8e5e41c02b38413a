// The page table's commands through the real window, offscreen: showing a page, its menu,
// and a new, cleaned, cloned and deleted page, with the files each leaves in the project.
#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/kinds/canvasslots.h"
#include "designer/project/pagefiles.h"
#include "designer/window/mainwindow.h"
#include "tests/designer/window/projectfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "tests/designer/window/canvastestsupport.h"

#include <memory>

using namespace kestrune;
using namespace projecttest;
using kestrune::test::widgetLine;
using pelmora::test::ScriptedDialogs;

namespace {

// The UTF-8 byte order mark. A page file written blank holds exactly these three bytes, so the
// tests compare such files to it byte for byte.
const QByteArray pageBom("\xEF\xBB\xBF");

// The slot number goes into the label's line, so that canvasWidgetAt can later find the label by
// that slot, as the clone and click tests do for slots 7 and 5.
QString labelLine(int slot, int x)
{
    return widgetLine<LabelRecord>("label", label_toCfgLine, slot, x, 20, 30, 20);
}

// A page header followed by one label per widget, each 40 pixels right of the last: pageWith(3)
// gives four lines with labels at x 10, 50 and 90. That is why an opened page holds four page
// lines.
QStringList pageWith(int widgets)
{
    QStringList lines{QStringLiteral("Page:Page0000,0x0000,,0x0000,,0x0000,,0x0000,,0x0000;RGBColor(0,0,0);Main;"
                                     "Disable;0;0;Disable;")};
    for (int i = 0; i < widgets; ++i)
        lines << labelLine(i, 10 + 40 * i);
    return lines;
}

// Strips every U+FEFF and splits on CRLF, dropping empty pieces. A trailing CRLF therefore adds no
// empty entry, and last() is the final page entry.
QStringList listOfProject(const QString &uiprj)
{
    QString text = QString::fromUtf8(bytesOf(uiprj));
    text.remove(QChar(0xFEFF));
    return text.split("\r\n", Qt::SkipEmptyParts);
}

}  // namespace

// Each test builds its own temporary folders and scripted dialogs in init. It opens a window
// through openProject, and cleanup destroys the window before the canvas widgets, dialogs and
// folders go.
class TestPageWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir *programDir = nullptr;
    // Holds the demo project that openProject writes; programDir is handed to the window as its
    // program folder.
    QTemporaryDir *work = nullptr;
    // Answers the window's file prompts and yes/no questions in the order they are queued. It
    // records each dialog so tests can read the last one's text.
    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<MainWindow> w;
    // Path of the demo project, set by openProject; file() joins relative paths onto it.
    QString folder;

    // A project of `pages` pages (three labels on each) open in a new window at page 0.
    void openProject(int pages, const QStringList &list = QStringList())
    {
        folder = work->path() + "/demo";
        QList<QStringList> content;
        for (int i = 0; i < pages; ++i)
            content << pageWith(3);
        // makeProject writes one page file per entry of content and returns the path of the
        // .uiprj.
        const QString uiprj = makeProject(folder, content);
        // A non-empty list is written over the project file as its page entries, so a test can
        // give pages their own names and backgrounds.
        if (!list.isEmpty()) {
            ProjectSession session;
            writePageCfg(session, uiprj, list);
        }
        w = std::make_unique<MainWindow>(nullptr, programDir->path());
        // The open action asks for a project file, so the answer must be queued before the
        // trigger.
        dialogs->answerText(uiprj);
        w->findChild<QAction *>("actionInput_uiprj")->trigger();
        QCOMPARE(w->projectSession().currentPageIndex, 0);
    }
    QTableView *pageTable() const { return w->findChild<QTableView *>("tableView_Page"); }
    QString file(const QString &relative) const { return folder + "/" + relative; }
    QString log() const { return w->textEdit()->toPlainText(); }

    // Right-clicks the page table on row and picks the menu entry (none: the menu closes).
    QStringList menuOnRow(int row, const QString &pick)
    {
        // A negative row keeps the current selection, so the menu acts on the page a previous call
        // opened.
        if (row >= 0)
            pageTable()->setCurrentIndex(w->projectSession().pageTableModel.index(row, 1));
        QStringList offered;
        // Stands in for the popup: it collects each entry's whatsThis in offered and returns the
        // entry whose whatsThis equals pick. An empty pick matches none and returns null, as
        // closing the menu would.
        w->setPageMenuChooser([&](QMenu *menu, const QPoint &) -> QAction * {
            QAction *chosen = nullptr;
            for (QAction *action : menu->actions()) {
                offered << action->whatsThis();
                if (action->whatsThis() == pick)
                    chosen = action;
            }
            return chosen;
        });
        // Sent synchronously, so the chooser has filled offered by the time it is returned.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5));
        QApplication::sendEvent(pageTable(), &event);
        return offered;
    }
    void saveAll() { w->findChild<QAction *>("actionSave_All")->trigger(); }

private slots:
    void init()
    {
        // Designer state, resource lists and canvas slots are global; resetting them keeps one
        // test's pages and widgets out of the next.
        resetDesignerState();
        resetResourceLists();
        resetCanvasSlots();
        programDir = new QTemporaryDir;
        work = new QTemporaryDir;
        dialogs = new ScriptedDialogs;
    }
    void cleanup()
    {
        // The window goes first, while the canvas widgets and folders it uses still exist.
        w.reset();
        deleteCanvasWidgets();
        delete dialogs;
        delete programDir;
        delete work;
    }

    // A right-click opens the clicked page before the menu appears. Of three pages, row 1 is
    // offered no DeletePage, while row 2, the last, is.
    void menuShowsTheClickedPageFirst()
    {
        openProject(3);
        const QStringList offered = menuOnRow(1, QString());
        QCOMPARE(w->projectSession().currentPageIndex, 1);
        QCOMPARE(w->widgetModel()->index(0, 1).data().toString(), QString("Page0001"));
        QCOMPARE(offered, (QStringList{"NewPage", "ClonePage", "CleanPage"}));
        QCOMPARE(menuOnRow(2, QString()), (QStringList{"NewPage", "ClonePage", "CleanPage", "DeletePage"}));
    }

    void newPageIsBlankAlsoOverADeletedPagesFiles_data()
    {
        QTest::addColumn<bool>("leftovers");
        QTest::newRow("fresh id") << false;
        QTest::newRow("files of a deleted page") << true;
    }
    // The new page comes after page 4 of five, as id 0005 and row 5. With leftovers, stale
    // Page0005 files are written first: the new page still starts blank, its .cfg and .cfb1 hold
    // only the BOM, and .cfb3 is removed.
    void newPageIsBlankAlsoOverADeletedPagesFiles()
    {
        QFETCH(bool, leftovers);
        openProject(5);
        if (leftovers) {
            ProjectSession session;
            writePageCfg(session, file("Plugin/Page0005.cfg"), pageWith(2));
            writePageCfg(session, file("Plugin/Page0005.cfb3"), pageWith(1));
        }
        menuOnRow(4, "NewPage");
        const ProjectSession &s = w->projectSession();
        QCOMPARE(s.currentPageIndex, 5);
        QCOMPARE(s.pageTableModel.rowCount(), 6);
        QCOMPARE(s.pageTableModel.index(5, 0).data().toString(), QString("0005"));
        QCOMPARE(s.pageTableModel.index(5, 1).data().toString(), QString("0005_RGBColor(0,0,0)"));
        QCOMPARE(pageTable()->currentIndex().row(), 5);
        QCOMPARE(w->openProjectSettings().startPageCount, 6);
        QCOMPARE(s.pageLines, QStringList());
        // The widget table holds only the page's own row; no label was carried over from the
        // leftovers.
        QCOMPARE(w->widgetModel()->rowCount(), 1);
        QCOMPARE(w->widgetModel()->index(0, 1).data().toString(), QString("Page0005"));
        QVERIFY(canvasWidgetAt(*kindByPrefix("label"), 0) == nullptr);
        QCOMPARE(bytesOf(file("Plugin/Page0005.cfg")), pageBom);
        QCOMPARE(bytesOf(file("Plugin/Page0005.cfb1")), pageBom);
        QVERIFY(!QFile::exists(file("Plugin/Page0005.cfb3")));
        // The page left got a snapshot, modified or not.
        QCOMPARE(int(s.snapshotCounters[4]), 1);
        // The snapshot taken of page 4 on leaving it matches its page file.
        QCOMPARE(bytesOf(file("Plugin/Page0004.cfb1")), bytesOf(file("Plugin/Page0004.cfg")));

        // Saving appends the new entry, each of its three fields being the table text, and leaves
        // the page file blank.
        saveAll();
        QCOMPARE(listOfProject(file("demo.uiprj")).last(),
                 QString("Page0005:0005_RGBColor(0,0,0);0005_RGBColor(0,0,0);0005_RGBColor(0,0,0);"));
        QCOMPARE(bytesOf(file("Plugin/Page0005.cfg")), pageBom);
    }

    void noPageBeyondTheSnapshotCounters()
    {
        openProject(1);
        QStandardItemModel &table = w->projectSession().pageTableModel;
        // Empty rows pad the table to maxPageRows, so both add and clone must refuse. They leave
        // the rows, the page list and the current page unchanged, and log the limit instead.
        while (table.rowCount() < maxPageRows)
            table.appendRow({new QStandardItem, new QStandardItem});
        const QStringList list = w->projectSession().pageInfoList;
        w->addPage();
        w->clonePage();
        QCOMPARE(table.rowCount(), maxPageRows);
        QCOMPARE(w->projectSession().pageInfoList, list);
        QCOMPARE(w->projectSession().currentPageIndex, 0);
        QVERIFY(log().contains("No page added: a project holds at most 10240 pages"));
        QVERIFY(log().contains("No page cloned: a project holds at most 10240 pages"));
    }

    // The page opened at row 2 has four lines: the header and three labels.
    void cleanPageEmptiesThePageAfterYes()
    {
        openProject(5);
        menuOnRow(2, QString());
        QCOMPARE(w->projectSession().pageLines.size(), 4);
        const QByteArray before = bytesOf(file("Plugin/Page0002.cfg"));

        // Answering No leaves the page as it was.
        dialogs->answerButton(QMessageBox::No);
        w->cleanPage();
        QCOMPARE(w->projectSession().pageLines.size(), 4);
        QVERIFY(dialogs->last().text.contains("Do you want to clean the page?"));

        // After Yes, the lines are gone and the page is marked modified. Its table text and list
        // entry fall back to the RGBColor background.
        dialogs->answerButton(QMessageBox::Yes);
        w->cleanPage();
        const ProjectSession &s = w->projectSession();
        QCOMPARE(s.pageLines, QStringList());
        QCOMPARE(s.pageModified, 1);
        QCOMPARE(s.pageTableModel.index(2, 1).data().toString(), QString("RGBColor(0,0,0)"));
        QCOMPARE(s.pageInfoList.at(2), QString("Page0002:RGBColor(0,0,0);RGBColor(0,0,0);RGBColor(0,0,0);"));
        QCOMPARE(w->widgetModel()->rowCount(), 1);
        // The page file keeps the old page until the project is saved.
        QCOMPARE(bytesOf(file("Plugin/Page0002.cfg")), before);
        saveAll();
        QCOMPARE(listOfProject(file("demo.uiprj")).at(2),
                 QString("Page0002:RGBColor(0,0,0);RGBColor(0,0,0);RGBColor(0,0,0);"));
        // Saving writes the cleaned page as BOM only.
        QCOMPARE(bytesOf(file("Plugin/Page0002.cfg")), pageBom);
    }

    void clonePageCopiesLinesTextsAndEntry_data()
    {
        QTest::addColumn<bool>("sourceTable");
        QTest::newRow("with texts") << true;
        QTest::newRow("without texts") << false;
    }
    // Each entry reads as in "Page0003:RGBColor(0,0,0);Page 3;RGBColor(0,0,0);". Row 2 gets a
    // picture background, so the clone's copied entry can be told from the others.
    void clonePageCopiesLinesTextsAndEntry()
    {
        QFETCH(bool, sourceTable);
        QStringList list;
        for (int row = 0; row < 5; ++row)
            list << QString("Page%1:RGBColor(0,0,0);Page %2;RGBColor(0,0,0);").arg(row, 4, 10, QChar('0')).arg(row);
        list[2] = "Page0002:bg.png;Main;RGBColor(0,0,255);";
        openProject(5, list);
        QImage picture(800, 480, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(QDir(folder).mkpath("Picture"));
        QVERIFY(picture.save(file("Picture/bg.png")));
        if (sourceTable)
            writeBytes(file("MultiLanguage/Page0002.csv"), pageBom + "label_1,0x0010,2,A,B\r\nlabel_1,0x0011,2,C\n");
        // A table left for id 5 must not survive the clone: it is replaced when the source has a
        // table and removed when it has none.
        writeBytes(file("MultiLanguage/Page0005.csv"), "label_9,0x0000,1,Stale\n");
        ProjectSession session;
        // A stale page file, backups and a snapshot for id 5. Only the .cfg may remain afterwards,
        // rewritten from the clone.
        for (const char *stale : {"Plugin/Page0005.cfg", "Plugin/Page0005.cfg.bak", "Plugin/Page0005.cfg.bak1",
                                  "Plugin/Page0005.cfb7"})
            writePageCfg(session, file(stale), pageWith(1));

        menuOnRow(2, QString());
        // An edit that was never saved goes with the clone.
        w->projectSession().pageLines << labelLine(7, 300);
        const QStringList lines = w->projectSession().pageLines;
        const QByteArray sourceFile = bytesOf(file("Plugin/Page0002.cfg"));
        // Row -1 keeps page 2 selected, so the clone is made from it.
        menuOnRow(-1, "ClonePage");

        const ProjectSession &s = w->projectSession();
        QCOMPARE(s.currentPageIndex, 5);
        QCOMPARE(s.pageInfoList.last(), QString("Page0005:bg.png;Main;RGBColor(0,0,255);"));
        QCOMPARE(s.pageTableModel.index(5, 1).data().toString(), QString("Main"));
        QCOMPARE(s.pageLines, lines);
        // The clone's file is the BOM, then the lines joined by CRLF, then a final CRLF. The
        // source file stays untouched.
        QCOMPARE(bytesOf(file("Plugin/Page0005.cfg")), pageBom + lines.join("\r\n").toUtf8() + "\r\n");
        QCOMPARE(bytesOf(file("Plugin/Page0002.cfg")), sourceFile);
        for (const char *stale : {"Plugin/Page0005.cfg.bak", "Plugin/Page0005.cfg.bak1", "Plugin/Page0005.cfb7"})
            QVERIFY2(!QFile::exists(file(stale)), stale);
        if (sourceTable)
            QCOMPARE(bytesOf(file("MultiLanguage/Page0005.csv")), QByteArray("label_1,0x0010,2,A,B\n"));
        else
            QVERIFY(!QFile::exists(file("MultiLanguage/Page0005.csv")));
        QVERIFY(log().contains("Clone Page_View_ID: 5"));
        // The new page starts with no snapshots.
        QCOMPARE(int(s.snapshotCounters[5]), 0);
        // The unsaved label in slot 7 is drawn on the canvas of the clone.
        QVERIFY(canvasWidgetAt(*kindByPrefix("label"), 7) != nullptr);
        QCOMPARE(w->openProjectSettings().startPageCount, 6);
    }

    void deletePageOpensThePageBeforeAndKeepsTheFiles()
    {
        openProject(4);
        menuOnRow(3, QString());
        // With No, nothing is removed and page 3 stays open.
        dialogs->answerButton(QMessageBox::No);
        w->deletePage();
        QCOMPARE(w->projectSession().pageInfoList.size(), 4);
        QCOMPARE(w->projectSession().currentPageIndex, 3);

        dialogs->answerButton(QMessageBox::Yes);
        // With Yes, the last page goes and page 2, the one before it, opens with its four lines
        // and is marked modified. The start page count drops to 3, but Page0003.cfg stays on disk.
        menuOnRow(3, "DeletePage");
        const ProjectSession &s = w->projectSession();
        QCOMPARE(s.pageInfoList.size(), 3);
        QCOMPARE(s.pageTableModel.rowCount(), 3);
        QCOMPARE(s.currentPageIndex, 2);
        QCOMPARE(s.pageProperties.pageId, 2);
        QCOMPARE(s.pageLines.size(), 4);
        QCOMPARE(s.pageModified, 1);
        QCOMPARE(w->openProjectSettings().startPageCount, 3);
        QVERIFY(QFile::exists(file("Plugin/Page0003.cfg")));
        // The log lists every remaining entry, along with the path and size of the page that was
        // opened.
        for (const QString &entry : s.pageInfoList)
            QVERIFY(log().contains(entry));
        QVERIFY(log().contains("cfg name: " + file("Plugin/Page0002.cfg")));
        QVERIFY(log().contains("Page W,H: 800,480"));

        // The id comes back for the next new page, blank.
        menuOnRow(2, "NewPage");
        // The freed id 3 is reused, and its kept file is overwritten to BOM only.
        QCOMPARE(s.currentPageIndex, 3);
        QCOMPARE(s.pageLines, QStringList());
        QCOMPARE(bytesOf(file("Plugin/Page0003.cfg")), pageBom);
    }

    void pageIdsStayEqualToRowsThroughAddCloneDeleteAdd()
    {
        // Pages go 2, then 3 (new), 4 (clone of row 0), 3 (delete row 3) and 4 (new). Every
        // entry's id and column-0 text must still equal its row, for example "Page0003:" and
        // "0003" at row 3.
        openProject(2);
        menuOnRow(1, "NewPage");
        menuOnRow(0, "ClonePage");
        dialogs->answerButton(QMessageBox::Yes);
        menuOnRow(3, "DeletePage");
        menuOnRow(2, "NewPage");
        const ProjectSession &s = w->projectSession();
        QCOMPARE(s.pageInfoList.size(), 4);
        for (int row = 0; row < s.pageInfoList.size(); ++row) {
            QVERIFY2(s.pageInfoList.at(row).startsWith(QString("Page%1:").arg(row, 4, 10, QChar('0'))),
                     qPrintable(s.pageInfoList.at(row)));
            QCOMPARE(s.pageTableModel.index(row, 0).data().toString(), QString("%1").arg(row, 4, 10, QChar('0')));
        }
        QCOMPARE(s.pageLines, QStringList());
    }

    void clickingARowShowsItsNewestStateAndRemembersIt()
    {
        openProject(3);
        // An edit of page 0 recorded as a snapshot; the page is left modified.
        w->projectSession().pageLines << labelLine(5, 200);
        w->fillWidgetTable(w->projectSession().pageLines);
        w->projectSession().pageModified = 1;
        const QStringList edited = w->projectSession().pageLines;

        pageTable()->setCurrentIndex(w->projectSession().pageTableModel.index(1, 1));
        // The slot is invoked by name with the current index, as a click would deliver it. The
        // returned bool checks that the slot exists with that signature.
        QVERIFY(QMetaObject::invokeMethod(w.get(), "on_tableView_Page_clicked",
                                          Q_ARG(QModelIndex, pageTable()->currentIndex())));
        QCOMPARE(w->projectSession().currentPageIndex, 1);
        QCOMPARE(w->projectSession().pageModified, 0);
        // LastPage.txt records the clicked row; the log line gives the id of the page left and the
        // row clicked.
        QCOMPARE(bytesOf(file("Plugin/LastPage.txt")), QByteArray("1"));
        QVERIFY(log().startsWith("Page_View_ID: 0, row: 1"));

        pageTable()->setCurrentIndex(w->projectSession().pageTableModel.index(0, 1));
        QVERIFY(QMetaObject::invokeMethod(w.get(), "on_tableView_Page_clicked",
                                          Q_ARG(QModelIndex, pageTable()->currentIndex())));
        // Page 0 comes back with the edit, read from its snapshot.
        QCOMPARE(w->projectSession().pageLines, edited);
        QVERIFY(canvasWidgetAt(*kindByPrefix("label"), 5) != nullptr);
        // A click on the open page reloads nothing but still writes the file.
        QFile::remove(file("Plugin/LastPage.txt"));
        QVERIFY(QMetaObject::invokeMethod(w.get(), "on_tableView_Page_clicked",
                                          Q_ARG(QModelIndex, pageTable()->currentIndex())));
        // The log text is exactly this line, so the click replaced the earlier log text.
        QCOMPARE(log(), QString("Page_View_ID: 0, row: 0"));
        QCOMPARE(bytesOf(file("Plugin/LastPage.txt")), QByteArray("0"));
    }
};

QTEST_MAIN(TestPageWindow)
#include "tst_pagewindow.moc"
