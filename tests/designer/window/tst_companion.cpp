/*
 * Tests how a companion program is found in a folder and started. launchCompanion picks a file by
 * name prefix, logs the chosen name and reports Started, AlreadyRunning, Missing or StartFailed.
 * companionFileName and isProgramRunning are checked on their own, and the tool menu actions of
 * MainWindow are checked to start their program the same way. Each test copies the
 * COMPANION_STANDIN program into a temporary folder under the names it needs. StartedProcesses
 * sends SIGTERM to every recorded process id when it goes out of scope.
 */
#include "designer/project/storagelog.h"
#include "designer/window/companionlaunch.h"
#include "designer/window/mainwindow.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <signal.h>

using namespace kestrune;

namespace {

// Processes started by a test, ended by their id when the test is over.
struct StartedProcesses {
    QList<qint64> pids;
    ~StartedProcesses()
    {
        for (qint64 pid : pids)
            ::kill(pid_t(pid), SIGTERM);
    }
};

// Copies the stand-in program into the folder under the given name.
bool placeStandIn(const QTemporaryDir &dir, const QString &name)
{
    const QString target = dir.filePath(name);
    // QFile::copy fails if the target already exists. The owner execute bit is added so the file
    // counts as an executable of the folder.
    return QFile::copy(QStringLiteral(COMPANION_STANDIN), target)
        && QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
}

int runningCopies(const QString &path)
{
    // isProgramRunning answers only yes or no, so this count is 0 or 1.
    return isProgramRunning(path) ? 1 : 0;
}

}  // namespace

class TestCompanion : public QObject
{
    Q_OBJECT

private slots:
    void startsOnceFromTheProgramFolder()
    {
        QTemporaryDir dir;
        QVERIFY(placeStandIn(dir, "Vimbrel"));
        QVERIFY(placeStandIn(dir, "Vimbrel_old"));  // a stray copy is never chosen
        const QString path = dir.filePath("Vimbrel");
        QVERIFY(!isProgramRunning(path));

        // Created before the first launch, so the started process is ended even when a later check
        // returns from the test early.
        StartedProcesses started;
        StringListLog log;
        const CompanionLaunch first = launchCompanion(dir.path(), "Vimbrel", log);
        QCOMPARE(first.outcome, CompanionLaunch::Started);
        QVERIFY(first.pid > 0);
        started.pids << first.pid;
        QVERIFY(isProgramRunning(path));
        QVERIFY(!isProgramRunning(dir.filePath("Vimbrel_old")));

        const CompanionLaunch second = launchCompanion(dir.path(), "Vimbrel", log);
        QCOMPARE(second.outcome, CompanionLaunch::AlreadyRunning);
        // Both launches log the chosen name, including the one that finds the program already
        // running.
        QCOMPARE(log.lines, QStringList({"Vimbrel", "Vimbrel"}));
        QCOMPARE(runningCopies(path), 1);
    }

    // The companion's program file is the first listed name that begins with its name,
    // case counting, among the executable files of the folder in name order.
    void programFileByPrefix_data()
    {
        QTest::addColumn<QStringList>("executables");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("the name itself") << QStringList{"Vimbrel_old", "Vimbrel"} << "Vimbrel" << "Vimbrel";
        // Files are taken in name order, not in the order they were copied: Vimbrel_V1.0 sorts
        // before Vimbrel_V2.1.
        QTest::newRow("two versions") << QStringList{"Vimbrel_V2.1", "Vimbrel_V1.0"} << "Vimbrel"
                                      << "Vimbrel_V1.0";
        QTest::newRow("other case") << QStringList{"cadrith", "CADRITH_V1"} << "Cadrith" << "";
        QTest::newRow("name inside") << QStringList{"old_Sondrel"} << "Sondrel" << "";
        // The whole given prefix must match, so "Glyvar" is passed over for "Glyvar_V" and
        // "Glyvar_V3.10" is chosen.
        QTest::newRow("longer prefix") << QStringList{"Glyvar", "Glyvar_V3.10"} << "Glyvar_V" << "Glyvar_V3.10";
        QTest::newRow("empty folder") << QStringList{} << "Talquist" << "";
    }
    void programFileByPrefix()
    {
        QFETCH(QStringList, executables);
        QFETCH(QString, prefix);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        for (const QString &name : executables)
            QVERIFY(placeStandIn(dir, name));
        // Neither a file that cannot run nor a link is a program file.
        QFile notes(dir.filePath(prefix + ".txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        // The link's name begins with the prefix and it points at a runnable file, yet it must
        // still be skipped.
        QVERIFY(QFile::link(QStringLiteral(COMPANION_STANDIN), dir.filePath(prefix + "0")));
        QCOMPARE(companionFileName(dir.path(), prefix), chosen);
    }

    void startsTheListedVersion()
    {
        QTemporaryDir dir;
        QVERIFY(placeStandIn(dir, "Talquist_V2"));
        QVERIFY(placeStandIn(dir, "Talquist_V1"));
        StartedProcesses started;
        StringListLog log;
        const CompanionLaunch launch = launchCompanion(dir.path(), "Talquist", log);
        QCOMPARE(launch.outcome, CompanionLaunch::Started);
        started.pids << launch.pid;
        // The log holds only the name of the file that was chosen.
        QCOMPARE(log.lines, QStringList{"Talquist_V1"});
        QVERIFY(isProgramRunning(dir.filePath("Talquist_V1")));
        QVERIFY(!isProgramRunning(dir.filePath("Talquist_V2")));
    }

    void missingProgramIsLogged()
    {
        QTemporaryDir dir;
        QVERIFY(placeStandIn(dir, "cadrith"));
        QVERIFY(placeStandIn(dir, "old_Cadrith"));
        StringListLog log;
        const CompanionLaunch launch = launchCompanion(dir.path(), "Cadrith", log);
        QCOMPARE(launch.outcome, CompanionLaunch::Missing);
        // Neither "cadrith" (case differs) nor "old_Cadrith" (name not at the start) counts. The
        // log gives the asked name, then the path under that name.
        QCOMPARE(log.lines, QStringList({"Cadrith", "Cannot find the program " + dir.filePath("Cadrith")}));
    }

    void fileThatCannotRunIsLogged()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("Sondrel"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a program");
        file.close();
        // The file is executable by permission but holds text, so it is chosen and the start
        // fails.
        QVERIFY(QFile::setPermissions(file.fileName(), QFile::permissions(file.fileName()) | QFileDevice::ExeOwner));
        StringListLog log;
        const CompanionLaunch launch = launchCompanion(dir.path(), "Sondrel", log);
        QCOMPARE(launch.outcome, CompanionLaunch::StartFailed);
        QCOMPARE(log.lines.last(), "Fail to start " + dir.filePath("Sondrel"));
    }

    void folderWithBlanks()
    {
        QTemporaryDir parent;
        QVERIFY(QDir(parent.path()).mkdir("program folder"));
        // A blank in the folder path must still reach the start as part of one path.
        const QString folder = parent.filePath("program folder");
        QVERIFY(QFile::copy(QStringLiteral(COMPANION_STANDIN), folder + "/Talquist"));
        StartedProcesses started;
        StringListLog log;
        const CompanionLaunch launch = launchCompanion(folder, "Talquist", log);
        QCOMPARE(launch.outcome, CompanionLaunch::Started);
        started.pids << launch.pid;
        QVERIFY(isProgramRunning(folder + "/Talquist"));
    }

    void toolMenuActionsStartTheirProgram_data()
    {
        QTest::addColumn<QString>("actionName");
        QTest::addColumn<QString>("program");
        QTest::newRow("debugger") << "actionUartDebug" << "Talquist";
        QTest::newRow("font maker") << "actionFont_tool" << "Glyvar";
        QTest::newRow("renumbering") << "actionImageNumber" << "Cadrith";
        QTest::newRow("wav converter") << "actionSondrel" << "Sondrel";
        QTest::newRow("emulator") << "actionEmulator" << "Vimbrel";
    }

    void toolMenuActionsStartTheirProgram()
    {
        QFETCH(QString, actionName);
        QFETCH(QString, program);
        QTemporaryDir dir;
        QVERIFY(placeStandIn(dir, program));
        const QString path = dir.filePath(program);
        MainWindow window(nullptr, dir.path());
        QAction *action = window.findChild<QAction *>(actionName);
        QVERIFY(action);

        // Cleared so the pane holds only the lines the two triggers write.
        window.textEdit()->clear();
        action->trigger();
        QVERIFY(isProgramRunning(path));
        // The second trigger finds the program running, yet still logs its name.
        action->trigger();
        QCOMPARE(window.textEdit()->toPlainText(), program + "\n" + program);

        // The process started by the first trigger is the only one: end it by its id.
        qint64 pid = 0;
        // Each /proc entry's cmdline begins with the program path and a NUL, so this finds
        // processes started from exactly this file and expects just one.
        const QDir proc("/proc");
        for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile cmdline(proc.filePath(entry) + "/cmdline");
            if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().startsWith(path.toLocal8Bit() + '\0')) {
                QCOMPARE(pid, qint64(0));  // one process only
                pid = entry.toLongLong();
            }
        }
        QVERIFY(pid > 0);
        StartedProcesses started;
        started.pids << pid;
    }
};

QTEST_MAIN(TestCompanion)
#include "tst_companion.moc"
