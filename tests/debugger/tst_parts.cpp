// The window's parts that work without it: debuggerConfig.ini and lastCommand_path.ini
// as a settings record, and the frames and notices of "Send selected items".
#include "debugger/debuggersettings.h"
#include "debugger/selectedsend.h"
#include "tests/support/fstree.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace talquist;

class TestParts : public QObject
{
    Q_OBJECT
private slots:
    // Keys are read from the [set] group. A missing file reads as all zero. Any nonzero
    // debuggerMode reads as 1, so 7 gives 1. Values that are not numbers count 0, and
    // noAppendLength, never set here, stays 0.
    void readSettings_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("editor");
        QTest::addColumn<int>("noHeader");
        QTest::addColumn<QString>("loadFolder");
        QTest::newRow("no file") << QByteArray() << 0 << 0 << 0 << QString();
        QTest::newRow("all set") << QByteArray("[set]\nLastLoadPath=/a/b\ndebuggerMode=1\nisEditorFun=1\nnoAppendHeader=1\n")
                                 << 1 << 1 << 1 << QStringLiteral("/a/b");
        QTest::newRow("other mode is HID") << QByteArray("[set]\ndebuggerMode=7\n") << 1 << 0 << 0 << QString();
        QTest::newRow("no numbers count 0")
            << QByteArray("[set]\ndebuggerMode=x\nisEditorFun=yes\nnoAppendHeader=\n") << 0 << 0 << 0 << QString();
    }
    void readSettings()
    {
        QFETCH(QByteArray, ini);
        QFETCH(int, mode);
        QFETCH(int, editor);
        QFETCH(int, noHeader);
        QFETCH(QString, loadFolder);
        QTemporaryDir dir;
        // The "no file" row writes nothing, so the read covers a missing file.
        if (!ini.isEmpty())
            pelmora::test::writeFixture(dir.path(), QStringLiteral("debuggerConfig.ini"), ini);
        const DebuggerSettings read = readDebuggerSettings(dir.filePath(QStringLiteral("debuggerConfig.ini")));
        QCOMPARE(read.debuggerMode, mode);
        QCOMPARE(read.isEditorFun, editor);
        QCOMPARE(read.noAppendHeader, noHeader);
        QCOMPARE(read.noAppendLength, 0);
        QCOMPARE(read.lastLoadPath, loadFolder);
    }

    // Writing keeps unrelated groups ([other] kept=5) and round-trips both paths and the flags.
    void writtenSettingsReadBack()
    {
        QTemporaryDir dir;
        const QString path = pelmora::test::writeFixture(dir.path(), QStringLiteral("debuggerConfig.ini"),
                                                         "[other]\nkept=5\n");
        DebuggerSettings settings;
        settings.lastLoadPath = QStringLiteral("/load");
        settings.lastSavePath = QStringLiteral("/save");
        settings.debuggerMode = 1;
        settings.noAppendLength = 1;
        QVERIFY(writeDebuggerSettings(path, settings));
        const DebuggerSettings read = readDebuggerSettings(path);
        QCOMPARE(read.lastLoadPath, settings.lastLoadPath);
        QCOMPARE(read.lastSavePath, settings.lastSavePath);
        QCOMPARE(read.debuggerMode, 1);
        QCOMPARE(read.noAppendLength, 1);
        QCOMPARE(read.noAppendHeader, 0);
        QSettings ini(path, QSettings::IniFormat);
        QCOMPARE(ini.value(QStringLiteral("other/kept")).toInt(), 5);
        // A file in the place of the folder: the write fails and says so.
        pelmora::test::writeFixture(dir.path(), QStringLiteral("blocker"), "x");
        QVERIFY(!writeDebuggerSettings(dir.filePath(QStringLiteral("blocker/debuggerConfig.ini")), settings));
    }

    // A missing file gives an empty folder. Kinds 0 and 1 are stored apart. Kind 2 is not written,
    // so reading kind 0 still gives "/loaded".
    void lastCommandFolders()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("lastCommand_path.ini"));
        QCOMPARE(readLastCommandFolder(file, 0), QString());
        writeLastCommandFolder(file, QStringLiteral("/saved"), 1);
        writeLastCommandFolder(file, QStringLiteral("/loaded"), 0);
        writeLastCommandFolder(file, QStringLiteral("/ignored"), 2);
        QCOMPARE(readLastCommandFolder(file, 0), QStringLiteral("/loaded"));
        QCOMPARE(readLastCommandFolder(file, 1), QStringLiteral("/saved"));
    }

    void selectedFrames_data()
    {
        QTest::addColumn<int>("frameSize");
        QTest::addColumn<int>("commands");
        QTest::addColumn<int>("sent");
        QTest::addColumn<bool>("tooMany");
        // Frames are collected while their total stays under kSendAllCapacity. Two half-capacity
        // frames reach it exactly, so nothing is sent and tooMany is set.
        QTest::newRow("fits") << 100 << 3 << 3 << false;
        QTest::newRow("one byte under the capacity") << kSendAllCapacity / 2 - 1 << 2 << 2 << false;
        QTest::newRow("reaching the capacity sends nothing") << kSendAllCapacity / 2 << 2 << 0 << true;
    }
    void selectedFrames()
    {
        QFETCH(int, frameSize);
        QFETCH(int, commands);
        QFETCH(int, sent);
        QFETCH(bool, tooMany);
        QList<PlannedCommand> plan;
        for (int i = 0; i < commands; ++i)
            plan.append({QStringLiteral("10"), {i}, false});
        int calls = 0;
        const SelectedFrames built = collectSelectedFrames(
            plan, [frameSize](const QString &, bool *) { return QByteArray(frameSize, 'x'); }, [&calls] { ++calls; });
        QCOMPARE(built.frames.size(), sent);
        QCOMPARE(built.tooMany, tooMany);
        // The third callback runs once per command when everything fits. When the capacity is
        // reached at the second command, it has run only once.
        QCOMPARE(calls, tooMany ? commands - 1 : commands);
    }

    void unbuiltFramesAreLeftOutOrPassedOver()
    {
        const QList<PlannedCommand> plan{{QStringLiteral("long"), {2, 3}, false},
                                         {QStringLiteral("empty"), {4}, false},
                                         {QStringLiteral("ok"), {5}, false}};
        // An empty frame with tooLong set puts the command's rows into leftOut. An empty frame
        // without it is passed over silently.
        const SelectedFrames built = collectSelectedFrames(plan, [](const QString &text, bool *tooLong) {
            if (text == QLatin1String("ok"))
                return QByteArray("\x55\xAA", 2);
            *tooLong = text == QLatin1String("long");
            return QByteArray();
        });
        QCOMPARE(built.frames, QList<QByteArray>{QByteArray("\x55\xAA", 2)});
        QCOMPARE(built.leftOut, (QList<int>{2, 3}));
        QVERIFY(!built.tooMany);
        // The notice numbers rows from one, so rows 2 and 3 read "Rows 3, 4".
        QCOMPARE(leftOutRowsNotice(built.leftOut).left(10), QStringLiteral("Rows 3, 4 "));
    }

    void notices()
    {
        // Empty lists give empty notices. longCommandNotice stays empty at 255 and speaks from
        // 256. TooLong's notice names kFrameAreaSize.
        QCOMPARE(longRowsNotice({}), QString());
        QVERIFY(longRowsNotice({QStringLiteral("2"), QStringLiteral("5")}).startsWith(QStringLiteral("row: 2 5 ")));
        QCOMPARE(leftOutRowsNotice({}), QString());
        QCOMPARE(longCommandNotice(255), QString());
        QVERIFY(longCommandNotice(256).startsWith(QStringLiteral("Instruction length 256 ")));
        QCOMPARE(unbuiltFrameNotice(FrameProblem::None), QStringLiteral("No thing to send!"));
        QVERIFY(unbuiltFrameNotice(FrameProblem::TooLong).contains(QString::number(kFrameAreaSize)));
    }
};

QTEST_GUILESS_MAIN(TestParts)
#include "tst_parts.moc"
