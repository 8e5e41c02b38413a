// Saving a project (open page, edited pages from their snapshots, page list, settings),
// "Save all", "New project" and the question when the window closes.
#include "designer/common/designerstate.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsave.h"
#include "designer/project/projectsession.h"
#include "designer/project/projectsettings.h"
#include "tests/designer/project/pagebytes.h"
#include "tests/support/fstree.h"
#include "tests/support/scripteddialogs.h"

#include <QtTest>

using namespace kestrune;
using pelmora::test::readAll;
using pelmora::test::snapshotFolder;
using pelmora::test::writeFixture;

namespace {

// Written into every page file at setup, so a page file that still holds these exact bytes after a
// save was left untouched.
const QByteArray kOldPage = "\xEF\xBB\xBFPage:old;\r\n";

// Three pages, the second open, the third edited earlier (snapshot counter 4).
struct Project {
    // The temporary folder holds every file a test writes and is removed when the Project goes out
    // of scope.
    QTemporaryDir dir;
    ProjectSession session;
    StringListLog log;
    ProjectSettings settings;

    // The unqualified names assigned here are shared designer state. resetDesignerState runs first
    // so values a previous test changed, such as a cleared projectFilePath, don't carry over.
    Project()
    {
        resetDesignerState();
        projectDir = dir.path() + "/";
        projectFilePath = dir.path() + "/Demo.uiprj";
        compileDateTime = QDateTime::currentDateTime();
        session.setLog(&log);
        session.pageInfoList = QStringList{"Page0000:a.png;A;RGBColor(0,0,0);", "Page0001:b.png;B;RGBColor(0,0,0);",
                                           "Page0002:c.png;C;RGBColor(0,0,0);"};
        // Called only after pageInfoList is set, so the table is built from these three entries.
        session.fillPageTable();
        // Page index 1 is the open page, and its contents are pageLines rather than a file.
        session.currentPageIndex = 1;
        session.pageLines = QStringList{"Page:open;", "label_1:x;"};
        // A counter on page 2 marks it as edited. The save then looks for its snapshot under the
        // page id with the counter as suffix, here Page0002.cfb4.
        session.snapshotCounters[2] = 4;
        for (const char *id : {"0000", "0001", "0002"})
            writeFixture(dir.path(), QStringLiteral("Plugin/Page%1.cfg").arg(id), kOldPage);
        // An empty backup file whose later existence tells the close tests whether the window was
        // allowed to close.
        session.backupFilePath = writeFixture(dir.path(), "backup.txt", "");
    }
    QString path(const QString &relative) const { return dir.path() + "/" + relative; }
};

}  // namespace

// Each slot builds its own Project, so no test depends on files or state left by another.
class TestProjectSave : public QObject
{
    Q_OBJECT
private slots:
    // The open page is written from pageLines and the edited page from its snapshot. The untouched
    // page keeps kOldPage, the project file is written from pageInfoList and the settings file
    // gets an [INFO] header. Saving doesn't reset the snapshot counter.
    void savesOpenAndEditedPages()
    {
        Project p;
        writeFixture(p.dir.path(), "Plugin/Page0002.cfb4", plainPageBytes({"Page:snap;", "icon_3:y;"}));
        QVERIFY(saveProject(p.session, p.settings));
        QCOMPARE(readAll(p.path("Plugin/Page0001.cfg")), plainPageBytes(p.session.pageLines));
        QCOMPARE(readAll(p.path("Plugin/Page0002.cfg")), plainPageBytes({"Page:snap;", "icon_3:y;"}));
        QCOMPARE(readAll(p.path("Plugin/Page0000.cfg")), kOldPage);
        QCOMPARE(readAll(p.path("Demo.uiprj")), plainPageBytes(p.session.pageInfoList));
        QVERIFY(readAll(p.path("Demo.ini")).startsWith("\xEF\xBB\xBF[INFO]\r\nUserID: "));
        QCOMPARE(int(p.session.snapshotCounters[2]), 4);
    }

    // Without Page0002.cfb4 the save still succeeds and logs the missing name. It keeps the old
    // page file and still writes the open page.
    void missingSnapshotIsLogged()
    {
        Project p;
        QVERIFY(saveProject(p.session, p.settings));
        QVERIFY(p.log.lines.contains("Page0002.cfb4 isn't exists"));
        QCOMPARE(readAll(p.path("Plugin/Page0002.cfg")), kOldPage);
        QCOMPARE(readAll(p.path("Plugin/Page0001.cfg")), plainPageBytes(p.session.pageLines));
    }

    // The boxes column is the expected number of message boxes. Unparsable plain text shows none,
    // while packed data that fails to load shows one. These rows leave projectStamp as Project
    // sets it, unlike packedSnapshotOfThisStampIsSaved, which sets it to the stamp used here.
    void unreadableSnapshotKeepsThePageFile_data()
    {
        QTest::addColumn<QByteArray>("snapshot");
        QTest::addColumn<int>("boxes");
        const QByteArray packed = pelmora::packText("Page:snap;\n", 0x77777777);
        QTest::newRow("empty file") << QByteArray() << 0;
        QTest::newRow("no record") << QByteArray("junk\n") << 0;
        QTest::newRow("other stamp") << packed << 1;
        // Cutting the last two bytes off an otherwise valid packed snapshot.
        QTest::newRow("truncated packed") << packed.left(packed.size() - 2) << 1;
    }
    // The return value of saveProject is not checked. The test only requires that the page file
    // survives, that the log explains why and that the dialog count matches the row.
    void unreadableSnapshotKeepsThePageFile()
    {
        QFETCH(QByteArray, snapshot);
        QFETCH(int, boxes);
        Project p;
        writeFixture(p.dir.path(), "Plugin/Page0002.cfb4", snapshot);
        pelmora::test::ScriptedDialogs dialogs;
        saveProject(p.session, p.settings);
        QCOMPARE(readAll(p.path("Plugin/Page0002.cfg")), kOldPage);
        QVERIFY(p.log.lines.contains("Page0002.cfb4 can't be read, Page0002.cfg is kept"));
        QCOMPARE(dialogs.count(), boxes);
    }

    void snapshotThatCannotBeOpenedKeepsThePageFile()
    {
        Project p;
        // A folder at the snapshot's path makes the name exist but fail to open as a file, which
        // exercises the open-failure branch rather than the missing-file one.
        writeFixture(p.dir.path(), "Plugin/Page0002.cfb4/inner", "x");  // the snapshot's name is a folder
        pelmora::test::ScriptedDialogs dialogs;
        saveProject(p.session, p.settings);
        QCOMPARE(readAll(p.path("Plugin/Page0002.cfg")), kOldPage);
        // Two log lines are expected in this case: the open failure with the full path, then the
        // same kept-page message as for unreadable content.
        QVERIFY(p.log.lines.contains("Can't open this file: " + p.path("Plugin/Page0002.cfb4")));
        QVERIFY(p.log.lines.contains("Page0002.cfb4 can't be read, Page0002.cfg is kept"));
        QCOMPARE(readAll(p.path("Plugin/Page0001.cfg")), plainPageBytes(p.session.pageLines));
    }

    // When projectStamp equals the stamp given to packText, the packed snapshot is accepted as the
    // page's new contents.
    void packedSnapshotOfThisStampIsSaved()
    {
        Project p;
        p.session.projectStamp = 0x77777777;
        writeFixture(p.dir.path(), "Plugin/Page0002.cfb4", pelmora::packText("Page:snap;\nlabel_2:z;\n", 0x77777777));
        QVERIFY(saveProject(p.session, p.settings));
        // The result is compared through readPageCfgLines instead of raw bytes, so the check holds
        // whether the written file is plain or packed.
        QCOMPARE(readPageCfgLines(p.session, p.path("Plugin/Page0002.cfg")), (QStringList{"Page:snap;", "label_2:z;"}));
        QCOMPARE(readPageCfgLines(p.session, p.path("Demo.uiprj")), p.session.pageInfoList);
    }

    // With currentPageIndex at -1 no page or project file is written. Removing Demo.ini from the
    // after-listing and matching the before-listing shows it is the only new or changed file.
    void noPageOpenWritesOnlySettings()
    {
        Project p;
        p.session.currentPageIndex = -1;
        const auto before = snapshotFolder(p.dir.path());
        QVERIFY(saveProject(p.session, p.settings));
        auto after = snapshotFolder(p.dir.path());
        QVERIFY(after.contains("Demo.ini"));
        after.remove("Demo.ini");
        QCOMPARE(after, before);
    }

    // With projectFilePath cleared and compileDateTime invalid, saveProject still returns true. It
    // logs exactly "Open fail:", refreshes compileDateTime, shows no dialog and leaves the folder
    // unchanged.
    void withoutProjectPathBothWritersStillRun()
    {
        Project p;
        p.session.currentPageIndex = -1;
        projectFilePath.clear();
        compileDateTime = QDateTime();
        // Taken one second early so that a time stored at second precision still compares as not
        // older.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        const auto folder = snapshotFolder(p.dir.path());
        pelmora::test::ScriptedDialogs dialogs;
        QVERIFY(saveProject(p.session, p.settings));
        QCOMPARE(p.log.lines, QStringList{"Open fail:"});
        QVERIFY(compileDateTime.isValid() && compileDateTime >= before);
        QCOMPARE(dialogs.count(), 0);
        QCOMPARE(snapshotFolder(p.dir.path()), folder);
    }

    void failedPageWriteIsReported()
    {
        Project p;
        // Replacing the open page's file with a folder makes writing it fail.
        QFile::remove(p.path("Plugin/Page0001.cfg"));
        writeFixture(p.dir.path(), "Plugin/Page0001.cfg/inner", "x");
        pelmora::test::ScriptedDialogs dialogs;
        // A failed page write makes saveProject return false and show one message box, but the
        // save continues with the project file.
        QVERIFY(!saveProject(p.session, p.settings));
        QCOMPARE(dialogs.count(), 1);
        QVERIFY(QFile::exists(p.path("Demo.uiprj")));  // the save goes on with the rest
    }

    void saveAll_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("written");
        QTest::newRow("page open") << 1 << true;
        QTest::newRow("no page open") << -1 << false;
    }
    // In both rows saveAll logs "Save all" first and resets backupRestoreMode from 1 to 0. Only
    // with a page open are Demo.ini and Demo.uiprj written. Without one, that log line is the only
    // effect.
    void saveAll()
    {
        QFETCH(int, current);
        QFETCH(bool, written);
        Project p;
        p.session.currentPageIndex = current;
        p.session.backupRestoreMode = 1;
        QVERIFY(kestrune::saveAll(p.session, p.settings));
        QCOMPARE(p.log.lines.first(), QStringLiteral("Save all"));
        if (!written)
            QCOMPARE(p.log.lines, QStringList{"Save all"});
        QCOMPARE(p.session.backupRestoreMode, 0);
        QCOMPARE(QFile::exists(p.path("Demo.ini")), written);
        QCOMPARE(QFile::exists(p.path("Demo.uiprj")), written);
    }

    void closeWithoutPage_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
        QTest::newRow("No") << int(QMessageBox::No) << false;
        // Escape is represented by the Cancel button.
        QTest::newRow("Escape") << int(QMessageBox::Cancel) << false;
    }
    // With no page open, the question is a plain quit prompt and only Yes closes. The backup file
    // is kept in every row.
    void closeWithoutPage()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        Project p;
        p.session.currentPageIndex = -1;
        pelmora::test::ScriptedDialogs dialogs;
        dialogs.answerButton(QMessageBox::StandardButton(answer));
        QCOMPARE(confirmClose(p.session, p.settings), closes);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QStringLiteral("Message"));
        QCOMPARE(dialogs.last().text, QStringLiteral("<font color='blue'>Do you want to quit?    </font>"));
        // Buttons take captions through buttonCaptions; "&&" is Qt's escape for a literal
        // ampersand in button text.
        QCOMPARE(dialogs.last().request.buttonCaptions.value(QMessageBox::Yes), QStringLiteral("Yes"));
        QVERIFY(QFile::exists(p.session.backupFilePath));
    }

    void closeWithPage_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Save && Quit") << int(QMessageBox::Yes) << true << true;
        QTest::newRow("Quit") << int(QMessageBox::No) << true << false;
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false << false;
    }
    // With a page open, Yes saves and closes, No closes without saving and Cancel keeps the
    // window. The backup file is removed exactly when the window closes.
    void closeWithPage()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        Project p;
        pelmora::test::ScriptedDialogs dialogs;
        dialogs.answerButton(QMessageBox::StandardButton(answer));
        QCOMPARE(confirmClose(p.session, p.settings), closes);
        QCOMPARE(dialogs.last().text, QStringLiteral("<font color='blue'>Save the current uiprj?</font>"));
        const auto &captions = dialogs.last().request.buttonCaptions;
        QCOMPARE(captions.value(QMessageBox::Yes), QStringLiteral("Save && Quit"));
        QCOMPARE(captions.value(QMessageBox::No), QStringLiteral("Quit"));
        QCOMPARE(captions.value(QMessageBox::Cancel), QStringLiteral("Cancel"));
        QCOMPARE(QFile::exists(p.session.backupFilePath), !closes);
        QCOMPARE(QFile::exists(p.path("Demo.uiprj")), saved);
    }

    // Choosing Save && Quit while the open page can't be written keeps the window open and the
    // backup file in place.
    void closeKeepsWindowWhenSaveFails()
    {
        Project p;
        QFile::remove(p.path("Plugin/Page0001.cfg"));
        writeFixture(p.dir.path(), "Plugin/Page0001.cfg/inner", "x");
        pelmora::test::ScriptedDialogs dialogs;
        dialogs.answerButton(QMessageBox::Yes);
        QVERIFY(!confirmClose(p.session, p.settings));
        QVERIFY(QFile::exists(p.session.backupFilePath));
    }

    void newProjectQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asksPath");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << true << true;
        QTest::newRow("No") << int(QMessageBox::No) << true << false;
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false << false;
    }
    // answerCancel scripts the file dialog that follows the question to be cancelled. Yes and No
    // therefore both reach the path dialog, which returns nothing, so startNewProject returns
    // false and never calls the callback. Cancel stops at the question. Only Yes writes
    // Demo.uiprj, and newProjectPending stays 0 in all rows.
    void newProjectQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, asksPath);
        QFETCH(bool, saved);
        Project p;
        pelmora::test::ScriptedDialogs dialogs;
        dialogs.answerButton(QMessageBox::StandardButton(answer));
        dialogs.answerCancel();
        bool shown = false;
        QVERIFY(!startNewProject(p.session, p.settings, [&shown] { shown = true; }));
        QVERIFY(!shown);
        QCOMPARE(p.log.lines.first(), QStringLiteral("make new"));
        QCOMPARE(dialogs.records().first().text, QStringLiteral("<font color='blue'>Save the current uiprj?</font>"));
        QCOMPARE(dialogs.count(), asksPath ? 2 : 1);
        if (asksPath) {
            QCOMPARE(dialogs.last().kind, pelmora::dialogs::Kind::SaveFile);
            QCOMPARE(dialogs.last().title, QStringLiteral("Save uiprj files"));
            QCOMPARE(dialogs.last().request.filter, QStringLiteral("file(*.uiprj)"));
            QCOMPARE(dialogs.last().request.directory, projectDir);
            // The cancelled path is logged as an empty line.
            QCOMPARE(p.log.lines.last(), QString());
        }
        QCOMPARE(QFile::exists(p.path("Demo.uiprj")), saved);
        QCOMPARE(p.session.newProjectPending, 0);
    }

    // Without an open page, only the path dialog is shown. The callback sees newProjectSettingOpen
    // already at 1 but newProjectPending still 0, so pending is raised only after the callback
    // returns. The chosen path is stored and logged after "make new".
    void newProjectRaisesFlags()
    {
        Project p;
        p.session.currentPageIndex = -1;
        pelmora::test::ScriptedDialogs dialogs;
        dialogs.answerText("/home/u/New/New.uiprj");
        QList<int> flagsWhenShown;
        QVERIFY(startNewProject(p.session, p.settings, [&] {
            flagsWhenShown << p.session.newProjectSettingOpen << p.session.newProjectPending;
        }));
        QCOMPARE(dialogs.count(), 1);  // no question without an open page
        QCOMPARE(flagsWhenShown, (QList<int>{1, 0}));
        QCOMPARE(p.session.newProjectPath, QStringLiteral("/home/u/New/New.uiprj"));
        QCOMPARE(p.session.newProjectSettingOpen, 1);
        QCOMPARE(p.session.newProjectPending, 1);
        QCOMPARE(p.log.lines, (QStringList{"make new", "/home/u/New/New.uiprj"}));
    }

    void chosenPath_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("result");
        QTest::newRow("uiprj file") << "/p/Demo.uiprj" << "/p/Demo.uiprj";
        QTest::newRow("other name") << "/p/Demo.txt" << "";
        QTest::newRow("begins with uiprj") << "uiprj/Demo.uiprj" << "";
    }
    // Only a chosen name ending in .uiprj is returned, others give an empty string. The third row
    // expects a relative path that begins with uiprj to be rejected too, even though it ends in
    // .uiprj.
    void chosenPath()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, result);
        Project p;
        pelmora::test::ScriptedDialogs dialogs;
        dialogs.answerText(chosen);
        QCOMPARE(askUiprjSavePath(p.session), result);
    }
};

// The test runs without a GUI application, and the message boxes and file dialog are answered by
// ScriptedDialogs.
QTEST_GUILESS_MAIN(TestProjectSave)
#include "tst_projectsave.moc"
