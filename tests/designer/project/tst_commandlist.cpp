// The Modbus command list: line parsing, the 16-byte records, selection by the flag
// right after the eleven fields, the area bound, and the flash directory words.
#include "designer/project/commandlist.h"
#include "designer/project/storagelog.h"
#include "tests/support/fstree.h"

#include <QTextCodec>
#include <QtTest>

using namespace kestrune;
using pelmora::test::hexBytes;
using pelmora::test::writeFixture;

namespace {

QString row(const QString &function, const QString &flag, const QString &description = "d",
            const QString &reg = "0x0010")
{
    return "0xA5,0x01," + function + "," + reg + ",0x0002,0x0000,0x0064,0x03,0x00,0x0000,0x00;" + flag + ";"
           + description;
}

struct Build {
    QTemporaryDir dir;
    QByteArray parameterArea = QByteArray(0x10000, '\0');
    std::array<quint32, 32> directory{};
    QString errors;
    StringListLog log;

    Build() { directory[0] = 384; directory[18] = 0xFFFFFFFF; directory[19] = 0; }
    void run(const QByteArray &file, bool write = true)
    {
        if (write)
            writeFixture(dir.path(), "command.list", file);
        CommandListTarget target;
        target.parameterArea = &parameterArea;
        target.flashDirectory = &directory;
        target.buildErrorText = &errors;
        readCommandList(dir.path() + "/", target, log);
    }
    QByteArray record(int n) const { return parameterArea.mid(0xC000 + 16 * n, 16); }
};

}  // namespace

class TestCommandList : public QObject
{
    Q_OBJECT
private slots:
    void parsesFields()
    {
        const ModbusCommand c = parseCommandLine("0xA5,0x02,0x10,0x1234,0x0005,0x2000,0x00C8,0x04,0x01,0xBEEF,0x1FF;0;x");
        QCOMPARE(int(c.item), 0xA5);
        QCOMPARE(int(c.address), 2);
        QCOMPARE(int(c.function), 0x10);
        QCOMPARE(int(c.reg), 0x1234);
        QCOMPARE(int(c.quantity), 5);
        QCOMPARE(int(c.writeAddr), 0x2000);
        QCOMPARE(int(c.response), 200);
        QCOMPARE(int(c.repeat), 4);
        QCOMPARE(int(c.operation), 1);
        QCOMPARE(int(c.parameter), 0xBEEF);
        QCOMPARE(int(c.reserve), 0x1FF);
        QCOMPARE(c.selectFlag, QStringLiteral("0"));
        QCOMPARE(modbusCommandRecord(c), hexBytes("A5 02 10 12 34 00 05 20 00 00 C8 04 01 BE EF FF"));
        const ModbusCommand decimal = parseCommandLine("0xA5,0x01,0x03,100");
        QCOMPARE(int(decimal.reg), 0);
        QCOMPARE(int(decimal.quantity), 0);
    }

    void twoSelectedRowsAndOneUnselected()
    {
        Build b;
        b.run((row("0x03", "0", "d", "0x1234") + "\r\n" + row("0x04", "1") + "\r\n" + row("0x10", "0") + "\r\n").toUtf8());
        QCOMPARE(b.directory[19], 32u);
        QCOMPARE(b.directory[18], 384u + 0xC000);
        QCOMPARE(b.record(0).left(5), hexBytes("A5 01 03 12 34"));
        QCOMPARE(int(uchar(b.record(1)[2])), 0x10);
        QCOMPARE(b.record(2), QByteArray(16, '\0'));
        QVERIFY(b.errors.isEmpty());
    }

    void wrongFunctionIsReported()
    {
        Build b;
        const QString bad = row("0x07", "0");
        b.run((bad + "\n" + row("0x01", "0") + "\n").toUtf8());
        QCOMPARE(b.errors, "Wrong command index: " + bad + "\n");
        QCOMPARE(b.directory[19], 16u);
        QCOMPARE(int(uchar(b.record(0)[2])), 1);
    }

    void selectFlag_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("taken");
        QTest::newRow("selected") << row("0x03", "0") << true;
        QTest::newRow("not selected") << row("0x03", "1") << false;
        QTest::newRow("description ending in 1;") << row("0x03", "0", "pump 1;") << true;
        QTest::newRow("unselected, description with ;0") << row("0x03", "1", "a;0;b") << false;
        QTest::newRow("no flag") << "0xA5,0x01,0x03,0x0001,0x0001,0x0000,0x0064,0x01,0x00,0x0000,0x00" << true;
    }
    void selectFlag()
    {
        QFETCH(QString, line);
        QFETCH(bool, taken);
        Build b;
        b.run((line + "\n").toUtf8());
        QCOMPARE(b.directory[19], taken ? 16u : 0u);
        if (!taken)
            QCOMPARE(b.log.lines, QStringList{"Command.list have nothing!"});
    }

    void areaHoldsAtMost512Records()
    {
        Build b;
        QByteArray file;
        for (int i = 0; i < 600; ++i)
            file += row("0x03", "0").toUtf8() + "\n";
        b.run(file);
        QCOMPARE(b.directory[19], 8192u);
        QCOMPARE(b.parameterArea.size(), 0x10000);
    }

    void areaBeyondBufferIsBounded()
    {
        Build b;
        b.parameterArea.resize(0xC000 + 40);  // room for two records only
        QByteArray file;
        for (int i = 0; i < 5; ++i)
            file += row("0x03", "0").toUtf8() + "\n";
        b.run(file);
        QCOMPARE(b.directory[19], 32u);
        QCOMPARE(b.parameterArea.size(), 0xC000 + 40);
    }

    void emptyLineIsTakenAndReported()
    {
        Build b;
        b.run(("\n" + row("0x03", "0") + "\n").toUtf8());
        QCOMPARE(b.errors, QStringLiteral("Wrong command index: \n"));
        QCOMPARE(b.directory[19], 16u);
    }

    void nothingToRead_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("missing") << false << QByteArray() << "Open fail: ";
        QTest::newRow("empty") << true << QByteArray() << "Command.list have nothing!";
        QTest::newRow("all unselected") << true << (row("0x03", "1") + "\n").toUtf8() << "Command.list have nothing!";
    }
    void nothingToRead()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        QFETCH(QString, logLine);
        Build b;
        b.run(content, exists);
        QVERIFY(b.log.lines.value(0).startsWith(logLine));
        QCOMPARE(b.directory[18], 0xFFFFFFFFu);
        QCOMPARE(b.directory[19], 0u);
        QCOMPARE(b.parameterArea, QByteArray(0x10000, '\0'));
    }

    void gbkFileIsRead()
    {
        Build b;
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        const QString wrong = row("0x07", "0", QString::fromUtf8("流量"));
        b.run(gbk->fromUnicode(row("0x03", "0", QString::fromUtf8("温度")) + "\r\n" + row("0x05", "1", QString::fromUtf8("压力")) + "\r\n"
                               + wrong + "\r\n"));
        QCOMPARE(b.directory[19], 16u);
        QCOMPARE(b.errors, "Wrong command index: " + wrong + "\n");
    }
};

QTEST_GUILESS_MAIN(TestCommandList)
#include "tst_commandlist.moc"
