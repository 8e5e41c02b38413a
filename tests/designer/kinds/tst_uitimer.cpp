// The uitimer kind: its line, its control texts, its element and its start values.
#include "designer/kinds/uitimer/uitimer.h"

#include "tests/designer/kinds/kindtests.h"

#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// Builds sixteen comma-joined "0xFFFF" fields, the unset write pairs that sit between the object
// name and the lock state in defaultLine; the element later carries them as 32 bytes of 0xFF.
QString emptyPairs()
{
    QStringList pairs;
    for (int i = 0; i < 16; ++i)
        pairs << QStringLiteral("0xFFFF");
    return pairs.join(QLatin1Char(','));
}

// Reference line for the uitimer tests. lineRoundTrip checks that uitimer_toCfgLine reproduces it
// character for character from the parsed record, so its spellings are the ones the writer emits:
// four-digit hex, "Disable" and the trailing ",1;".
const QString defaultLine = QStringLiteral("uitimer_0:0xFFFF,10,20,80,40,0x0010,120,0x0011,0,0x0012,1,,,MM:SS,+,"
                                           "Disable,Disable,uitimer_0,")
                            + emptyPairs() + QStringLiteral(",1;");

// Every compile stores the timer's start values and any parameter block in the given area, and
// reports faults to its errorLog; the tests read both after compiling.
CompileContext context(ParameterArea *area)
{
    return kindtests::pageContext(area);
}

// Parses defaultLine, lets the lambda change the record, then writes it back. A row's line
// therefore differs from the default only in the fields the lambda sets.
QString lineWith(const std::function<void(UitimerRecord &)> &change)
{
    return kindtests::lineWith(defaultLine, uitimer_fromCfgLine, uitimer_toCfgLine, change);
}

// Returns only the element bytes; anything written to the parameter area goes through c.
QByteArray compile(const QString &line, CompileContext &c)
{
    return kindtests::compiled(uitimer_compilePage, line, c);
}

}  // namespace

class TestUitimer : public QObject {
    Q_OBJECT
private slots:
    void lineRoundTrip();
    void lineReading();
    void controlCodes_data();
    void controlCodes();
    void elementGoldenBytes();
    void elementFields_data();
    void elementFields();
    void parameterBlock();
};

void TestUitimer::lineRoundTrip()
{
    UitimerRecord r;
    uitimer_fromCfgLine(r, defaultLine);
    // The count variable's address is read as 0x11 from the eighth field.
    QCOMPARE(int(r.countAddr), 0x11);
    QCOMPARE(r.name, QStringLiteral("uitimer_0"));
    QString line;
    uitimer_toCfgLine(line, r);
    QCOMPARE(line, defaultLine);
    // Each widget keeps its own write pairs.
    r.writeAddr[3] = 0x0100;
    r.writeAddr_value[3] = 0x0005;
    // The round trip drops the minus of x, so -5 comes back as 5.
    r.x = -5;
    uitimer_toCfgLine(line, r);
    UitimerRecord back;
    uitimer_fromCfgLine(back, line);
    QCOMPARE(int(back.writeAddr[3]), 0x0100);
    QCOMPARE(int(back.writeAddr_value[3]), 5);
    // Pairs that were not set keep 0xFFFF, so changing pair 3 leaves its neighbours alone.
    QCOMPARE(int(back.writeAddr[2]), 0xFFFF);
    QCOMPARE(int(back.x), 5);
}

void TestUitimer::lineReading()
{
    UitimerRecord r;
    // A short line: the empty first field, no pairs, no name and no lock state. Missing trailing
    // fields fall back to defaults.
    uitimer_fromCfgLine(r, QStringLiteral("uitimer_4:,1,2,3,4,,5,0x1,6,0x2,7,a,b,SS,-,Enable,Enable,"));
    QCOMPARE(int(r.parameterAddr), 0xFFFF);
    // The empty presetAddr reads 0, while the empty parameterAddr above reads 0xFFFF.
    QCOMPARE(int(r.presetAddr), 0);
    QCOMPARE(r.name, QStringLiteral("uitimer_4"));
    QCOMPARE(r.displayFormat, QStringLiteral("SS"));
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(int(r.writeAddr[size_t(i)]), 0xFFFF);
        QCOMPARE(int(r.writeAddr_value[size_t(i)]), 0xFFFF);
    }
    // With no lock field, the lock state reads 1, the same value the default line writes.
    QCOMPARE(int(r.lockState), 1);
    // Reusing the same record: a key with no digits after the underscore sets slot to 0xFFFF.
    uitimer_fromCfgLine(r, QStringLiteral("uitimer_x:"));
    QCOMPARE(int(r.slot), 0xFFFF);
}

void TestUitimer::controlCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("pause") << "0:Pause the timer" << 0;
    QTest::newRow("start") << "1:Start the timer" << 1;
    QTest::newRow("cancel") << "2:Cancel the timer" << 2;
    QTest::newRow("show") << "3:Show timer at pause state" << 3;
    // Any text other than the four numbered ones parses as 3, including a bare word.
    QTest::newRow("any other") << "start" << 3;
    // The digit must be the first character; a leading space is enough to fall back to 3.
    QTest::newRow("prefix not first") << " 0:Pause" << 3;
}

void TestUitimer::controlCodes()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QCOMPARE(uitimer_parseControlCode(text), code);
    // Only rows whose text begins with their own code's digit are the canonical spellings, so only
    // those check the reverse mapping. "start" and " 0:Pause" skip it.
    if (text.at(0) == QLatin1Char('0' + code))
        QCOMPARE(uitimer_controlCodeText(code), text);
    // A code outside 0 to 3 gets the text of code 3.
    QCOMPARE(uitimer_controlCodeText(5), QStringLiteral("3:Show timer at pause state"));
}

void TestUitimer::elementGoldenBytes()
{
    ParameterArea area;
    CompileContext c = context(&area);
    // Golden element for defaultLine: 21 bytes of fields, then 32 bytes of 0xFF for the sixteen
    // unset pair words.
    QCOMPARE(compile(defaultLine, c), QByteArray::fromHex("1000ffff30" "100011001200" "0a001400" "ffff" "03" "010000")
                                          + QByteArray(32, char(0xFF)));
    // The start values, high byte first; the write pairs get none.
    QCOMPARE(area.bytes.mid(0x20, 6), QByteArray::fromHex("007800000001"));
    // Exactly two bytes of the whole area are non-zero, both within the six start-value bytes, so
    // nothing else is written.
    QCOMPARE(area.bytes.count('\0'), area.bytes.size() - 2);
    QVERIFY(area.errorLog.isEmpty());
}

void TestUitimer::elementFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("count down, enabled lower case") << lineWith([](UitimerRecord &r) {
        r.countMode = "-";
        // Only "Enable" turns a flag on: the lower-case "enable" for globalCounting leaves its
        // byte as in the default.
        r.globalCounting = "enable";
        r.reportToHost = "Enable";
    }) << 0 << 18 << QByteArray::fromHex("000001");
    // The icon id is taken from the file name's leading digits and stored low byte first:
    // "0042_0.png" gives 42, which is 2a 00 at byte 15.
    QTest::newRow("first icon id") << lineWith([](UitimerRecord &r) { r.firstIcon = "0042_0.png"; }) << 0 << 15
                                   << QByteArray::fromHex("2a00");
    QTest::newRow("format HH:MM:SS") << lineWith([](UitimerRecord &r) { r.displayFormat = "HH:MM:SS"; }) << 0 << 17
                                     << QByteArray::fromHex("01");
    QTest::newRow("rotation 2, corner only") << defaultLine << 2 << 11 << QByteArray::fromHex("1603cc01");
    // Pairs start at byte 21, four bytes each, address then value, low byte first: pair 7 begins
    // at 21 + 7 × 4 = 49.
    QTest::newRow("write pair 7") << lineWith([](UitimerRecord &r) {
        r.writeAddr[7] = 0x1234;
        r.writeAddr_value[7] = 0xABCD;
    }) << 0 << 49 << QByteArray::fromHex("3412cdab");
}

void TestUitimer::elementFields()
{
    QFETCH(QString, line);
    QFETCH(int, rotation);
    QFETCH(int, byte);
    QFETCH(QByteArray, expected);
    ParameterArea area;
    CompileContext c = context(&area);
    c.screenRotation = rotation;
    QCOMPARE(compile(line, c).mid(byte, expected.size()), expected);
}

void TestUitimer::parameterBlock()
{
    // An area of 0x10000 bytes, so that a block can be made to end exactly at its limit.
    ParameterArea area(0x10000);
    CompileContext c = context(&area);
    // A block that covers the timer's own count variable keeps its byte there.
    const QByteArray element = compile(lineWith([](UitimerRecord &r) { r.parameterAddr = 0x0011; }), c);
    // The block's length byte, 48, lands at byte 0x22 (= 2 × 0x11). The element's 48 bytes from
    // offset 5 follow it at 0x23.
    QCOMPARE(int(uchar(area.bytes.at(0x22))), 48);
    QCOMPARE(area.bytes.mid(0x23, 48), element.mid(5, 48));

    area = ParameterArea(0x10000);
    compile(lineWith([](UitimerRecord &r) { r.parameterAddr = 0x7FE8; }), c);  // 0xFFD0 + 48 = 0x10000
    // A block that would reach the end of the area is refused with one error line, and none of its
    // bytes are written.
    QCOMPARE(area.errorLog, QStringLiteral("uitimer_0: UITimer parameterAddr + datas are more than Max value\n"));
    QCOMPARE(area.bytes.mid(0xFFD0), QByteArray(48, '\0'));

    // Start values outside the area are dropped with one error line; the others are stored.
    area = ParameterArea(0x10000);
    // A preset at address 0xFFFF has no place in the area. The count value, moved to 0x0010, is
    // stored at byte 0x20, high byte first.
    compile(lineWith([](UitimerRecord &r) {
        r.presetAddr = 0xFFFF;
        r.countAddr = 0x0010;
        r.countAddr_value = 0x1234;
    }), c);
    QCOMPARE(area.errorLog, QStringLiteral("uitimer_0: write address is more than Max value\n"));
    QCOMPARE(area.bytes.mid(0x20, 2), QByteArray::fromHex("1234"));
    QCOMPARE(area.bytes.mid(0xFFFE, 2), QByteArray(2, '\0'));
}

QTEST_GUILESS_MAIN(TestUitimer)
#include "tst_uitimer.moc"
