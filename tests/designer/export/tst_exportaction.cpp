// The window's "Export variable" action: nothing without a project, the lists and the log
// line with one, and no success line after a failed write.
#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/export/variablelist.h"
#include "designer/kinds/canvasslots.h"
#include "designer/window/mainwindow.h"
#include "tests/designer/window/projectfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using namespace kestrune;
using namespace projecttest;

// Tests the main window's "Export variable" action by triggering actions by object name and
// checking the list files on disk and the window's log text. Each test builds its own window over
// new temporary folders. A project is opened through the input action, with the scripted dialog
// answering the project file's path, before the export runs.
class TestExportAction : public QObject
{
    Q_OBJECT

    QTemporaryDir *programDir = nullptr;
    // Holds the project folders. Like the program folder it is created in init and deleted in
    // cleanup, so every test starts from an empty folder.
    QTemporaryDir *work = nullptr;

    void trigger(MainWindow &w, const char *name) { w.findChild<QAction *>(QLatin1String(name))->trigger(); }

    QString openProject(MainWindow &w, pelmora::test::ScriptedDialogs &dialogs)
    {
        const QString folder = work->path() + "/demo";
        const QString uiprj = makeProject(folder, {pageOf("10")});
        // The scripted dialogs hand this path to the next text request, which the input action
        // relies on to find the project file.
        dialogs.answerText(uiprj);
        trigger(w, "actionInput_uiprj");
        // The trailing slash lets callers append list file names directly, as in folder +
        // "DisplayWidget.csv".
        return folder + "/";
    }

private slots:
    void init()
    {
        // Clears the shared designer state and resource lists so a project opened by an earlier
        // test is not still current.
        resetDesignerState();
        resetResourceLists();
        programDir = new QTemporaryDir;
        work = new QTemporaryDir;
    }
    void cleanup()
    {
        deleteCanvasWidgets();
        delete programDir;
        delete work;
    }

    void withoutProjectNothingHappens()
    {
        MainWindow w(nullptr, programDir->path());
        // projectDir points at a real, empty folder here, so the test shows that with no project
        // open nothing is written there and the log stays empty.
        projectDir = work->path() + "/";
        w.textEdit()->clear();
        trigger(w, "actionExport_variable");
        QVERIFY(!QFile::exists(projectDir + "TouchWidget.csv"));
        QVERIFY(!QFile::exists(projectDir + "DisplayWidget.csv"));
        QCOMPARE(w.textEdit()->toPlainText(), QString());
    }

    void exportWritesTheListsAndSaysSo()
    {
        pelmora::test::ScriptedDialogs dialogs;
        MainWindow w(nullptr, programDir->path());
        const QString folder = openProject(w, dialogs);
        // A page index of 0 or more confirms that the input action opened the project before the
        // export runs.
        QVERIFY(w.projectSession().currentPageIndex >= 0);
        trigger(w, "actionExport_variable");
        // The one page holds one label, which gives a single display row after the header; the
        // touch list holds its header alone.
        QCOMPARE(bytesOf(folder + "DisplayWidget.csv"),
                 QByteArray(displayListHeader) + "0,label_1,label_1,0x1000,20,0xFFFF,24,0\n");
        QCOMPARE(bytesOf(folder + "TouchWidget.csv"), QByteArray(touchListHeader));
        QVERIFY(w.textEdit()->toPlainText().endsWith("CSV files are ready!"));
    }

    void failedWriteIsNotReportedAsReady()
    {
        pelmora::test::ScriptedDialogs dialogs;
        MainWindow w(nullptr, programDir->path());
        const QString folder = openProject(w, dialogs);
        // A folder under the touch list's name makes writing that file fail.
        QVERIFY(QDir(folder).mkdir("TouchWidget.csv"));
        w.textEdit()->clear();
        trigger(w, "actionExport_variable");
        const QString log = w.textEdit()->toPlainText();
        QVERIFY2(log.startsWith("Fail to write " + folder + "TouchWidget.csv"), qPrintable(log));
        // The failure must end the run before the success line is logged.
        QVERIFY(!log.contains("CSV files are ready!"));
    }
};

QTEST_MAIN(TestExportAction)
#include "tst_exportaction.moc"
