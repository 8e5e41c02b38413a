// The designer killed mid-edit and started again: the real program, driven by a command
// script, opens a project, edits a page line (which writes a design snapshot), is killed
// with SIGKILL; the next start offers to restore, and restoring brings the edit back.
#include "tests/designer/window/projectfixture.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

using namespace projecttest;

namespace {

QString kestruneProgram()
{
    QString bin = qEnvironmentVariable("PELMORA_BIN_DIR");
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath() + "/../bin";
    return bin + "/Kestrune";
}

// Starts the program (a copy in its own folder, so that the files it keeps beside itself
// stay out of the build) with the script; waits until the script has run. The output so
// far is returned; the process keeps running.
bool startWithScript(QProcess &process, const QString &program, const QString &script, QString *output)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KESTRUNE_SCRIPT", script);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, QStringList());
    if (!process.waitForStarted(30000))
        return false;
    QByteArray seen;
    // Bounded by the script's own end, not by a guess of how long it takes.
    QElapsedTimer limit;
    limit.start();
    while (!seen.contains("script done\n") && limit.elapsed() < 120000) {
        if (process.state() != QProcess::Running)
            break;
        process.waitForReadyRead(1000);
        seen += process.readAllStandardOutput();
    }
    *output = QString::fromUtf8(seen);
    return seen.contains("script done\n");
}

void killHard(QProcess &process)
{
    ::kill(pid_t(process.processId()), SIGKILL);
    process.waitForFinished(30000);
}

}  // namespace

class TestProjectKill : public QObject
{
    Q_OBJECT

private slots:
    void killedEditIsRestored()
    {
        QTemporaryDir programDir, work;
        const QString program = programDir.filePath("Kestrune");
        QVERIFY(QFile::copy(kestruneProgram(), program));
        const QString folder = work.path() + "/demo";
        const QString uiprj = makeProject(folder, {pageOf("1"), pageOf("2")});
        const QString edited = pageOf("123").last();

        const QString first = work.filePath("first.script");
        writeBytes(first, ("answer-text " + uiprj + "\ntrigger actionInput_uiprj\nedit " + edited + "\n").toUtf8());
        QProcess run;
        QString output;
        QVERIFY2(startWithScript(run, program, first, &output), qPrintable(output + run.readAllStandardError()));
        // The edit is in a snapshot that the recovery file names.
        const QByteArray recovery = bytesOf(folder + "/backup.txt");
        QCOMPARE(recovery, (folder + "/Plugin/Page0000.cfb1\n").toUtf8());
        QVERIFY(bytesOf(folder + "/Plugin/Page0000.cfb1").contains(edited.toUtf8()));
        QVERIFY(!bytesOf(folder + "/Plugin/Page0000.cfg").contains(edited.toUtf8()));
        killHard(run);
        QCOMPARE(run.exitStatus(), QProcess::CrashExit);
        QVERIFY(QFile::exists(folder + "/backup.txt"));

        const QString second = work.filePath("second.script");
        writeBytes(second,
                   ("answer-text " + uiprj + "\nanswer Yes\ntrigger actionInput_uiprj\ntrigger actionSave_All\n").toUtf8());
        QProcess again;
        QVERIFY2(startWithScript(again, program, second, &output), qPrintable(output + again.readAllStandardError()));
        QVERIFY2(output.contains("dialog|Message|<font color='blue'>Last abnormal exit, need to restore the last "
                                 "state?    </font>"),
                 qPrintable(output));
        // Restored and saved: the page file now holds the edit.
        QVERIFY(bytesOf(folder + "/Plugin/Page0000.cfg").contains(edited.toUtf8()));
        QVERIFY(!bytesOf(folder + "/Plugin/Page0001.cfg").contains(edited.toUtf8()));
        killHard(again);
    }
};

QTEST_GUILESS_MAIN(TestProjectKill)
#include "tst_projectkill.moc"
