// Each built executable starts headless and keeps running its event loop.
#include <QProcess>
#include <QtTest>

class TestProgramStartup : public QObject
{
    Q_OBJECT
private slots:
    void startsAndRuns_data()
    {
        QTest::addColumn<QString>("program");
        // Each name is an executable file looked up directly in PELMORA_BIN_DIR, and each becomes
        // one data row.
        for (const char *name : {"Kestrune", "Vimbrel", "Talquist", "Glyvar", "Sondrel", "Cadrith"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void startsAndRuns()
    {
        QFETCH(QString, program);
        const QString binDir = qEnvironmentVariable("PELMORA_BIN_DIR");
        QVERIFY2(!binDir.isEmpty(), "PELMORA_BIN_DIR is not set");
        QTemporaryDir workDir;
        QProcess process;
        // Files a program writes by relative path land in a temporary folder that is removed when
        // the row ends, so rows do not see each other's files.
        process.setWorkingDirectory(workDir.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets GUI programs create windows with no display, for example on
        // a build server.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.start(binDir + QLatin1Char('/') + program, QStringList());
        QVERIFY2(process.waitForStarted(10000), qPrintable(process.errorString()));
        // Still running after its start-up: it did not crash or quit on its own.
        QVERIFY2(!process.waitForFinished(1500), qPrintable(process.readAllStandardError()));
        QCOMPARE(process.state(), QProcess::Running);
        process.terminate();
        // terminate() only asks the program to end; if it is still running after 5 seconds it is
        // killed, so no started program outlives its row.
        if (!process.waitForFinished(5000))
            process.kill();
    }
};

QTEST_GUILESS_MAIN(TestProgramStartup)
#include "tst_program_startup.moc"
