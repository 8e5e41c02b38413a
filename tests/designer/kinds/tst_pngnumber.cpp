// The pngNumber kind: its line, its page and vice elements, its initial value and block.
#include "designer/kinds/pngnumber/pngnumber.h"

#include "tests/designer/kinds/kindtests.h"

#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// Reference line for every case: pngNumber_fromCfgLine followed by pngNumber_toCfgLine gives the
// same text back, and lineWith and the golden bytes below start from it, so changing any field
// here moves those expectations too.
const QString defaultLine =
    QStringLiteral("pngNumber_0:0xFFFF,0x0010,2,100,50,80,40,4,0,short,Left,,,100,pngNumber_0,Disable,0xFFFF,1;");

// Each build writes its initial value and parameter block into the given area, so each test passes
// its own ParameterArea and reads the bytes back from it.
CompileContext context(ParameterArea *area)
{
    return kindtests::pageContext(area);
}

// Hands the default line, the reader, the writer and the change to the shared helper, so a case
// names only the fields in which it differs from defaultLine.
QString lineWith(const std::function<void(PngNumberRecord &)> &change)
{
    return kindtests::lineWith(defaultLine, pngNumber_fromCfgLine, pngNumber_toCfgLine, change);
}

// The same line and context go to either builder; vice picks pngNumber_compileVicePage, whose
// element wraps the same payload in a longer head, as parameterBlockAndViceElement checks.
QByteArray compile(const QString &line, CompileContext &c, bool vice = false)
{
    return kindtests::compiled(vice ? pngNumber_compileVicePage : pngNumber_compilePage, line, c);
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the rows that the slot of
// the same name fetches with QFETCH and QTEST.
class TestPngNumber : public QObject {
    Q_OBJECT
private slots:
    void lineRoundTrip();
    void lineReading_data();
    void lineReading();
    void elementGoldenBytes();
    void elementFields_data();
    void elementFields();
    void initialValue_data();
    void initialValue();
    void parameterBlockAndViceElement();
};

void TestPngNumber::lineRoundTrip()
{
    PngNumberRecord r;
    pngNumber_fromCfgLine(r, defaultLine);
    QCOMPARE(int(r.writeAddr), 0x10);
    QCOMPARE(r.defaultNumber, QStringLiteral("100"));
    QString line;
    pngNumber_toCfgLine(line, r);
    QCOMPARE(line, defaultLine);
    // A negative x is written with its minus sign, but reading drops the sign, so x comes back as
    // 7 and only non-negative coordinates survive the round trip.
    r.x = -7;
    pngNumber_toCfgLine(line, r);
    QVERIFY(line.contains(QStringLiteral(",-7,")));
    pngNumber_fromCfgLine(r, line);
    QCOMPARE(int(r.x), 7);
}

void TestPngNumber::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // parameterAddr is left empty and writeAddr is 0x0010, so each row varies only the text from
    // dataType on, and a line cut short leaves the later fields at their defaults.
    const QString head = QStringLiteral("pngNumber_2:,0x0010,2,1,2,3,4,4,0,");
    QTest::newRow("long is longlong") << head + "long,Left,a,b,1" << "dataType" << "longlong";
    QTest::newRow("empty parameterAddr") << head + "short" << "parameterAddr" << "65535";
    // An overlay above 0x7FFF is cut to 0x7FFF, while 0xFFFF itself is kept, as the next row
    // shows.
    QTest::newRow("overlay above 0x7FFF") << head + "short,Left,,,1,n,Enable,0x9000,1;" << "overlay" << "32767";
    QTest::newRow("overlay 0xFFFF stays") << head + "short,Left,,,1,n,Enable,0xFFFF,1;" << "overlay" << "65535";
    QTest::newRow("ends after leadingZero") << head + "short,Left,,,1,n,Enable" << "overlay" << "65535";
    QTest::newRow("lock 0 reads 1") << head + "short,Left,,,1,n,Enable,0x0001,0;" << "lockState" << "1";
    QTest::newRow("leading zero word") << head + "short,Left,,,1,n,enable" << "leadingZero" << "Disable";
    // Letters are dropped and the text stops at the second point: a-1x2.5.9 becomes -12.5.
    QTest::newRow("number text cleaned") << head + "short,Left,,,a-1x2.5.9" << "defaultNumber" << "-12.5";
    // An empty name falls back to the key in front of the colon.
    QTest::newRow("empty name") << head + "short,Left,,,1,,Enable" << "name" << "pngNumber_2";
    // Digit counts: at most 18 decimals, at most 42 digits in all.
    const QString digits = QStringLiteral("pngNumber_2:,0x0010,2,1,2,3,4,%1,%2,short,Left,,,1,n,Enable");
    QTest::newRow("4 + 200 digits") << digits.arg(4).arg(200) << "digits" << "4+18";
    QTest::newRow("64 integer digits") << digits.arg(64).arg(0) << "digits" << "42+0";
    // 300 held in 8 bits is 300 - 256 = 44; 44 integer digits and 2 decimals pass the total of 42,
    // so the integer count is lowered to 40 and the decimals stay 2.
    QTest::newRow("300 keeps its low 8 bits, then the bound") << digits.arg(300).arg(2) << "digits" << "40+2";
    QTest::newRow("30 + 12 stay") << digits.arg(30).arg(12) << "digits" << "30+12";
}

void TestPngNumber::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    PngNumberRecord r;
    pngNumber_fromCfgLine(r, line);
    // Each field is turned into text so one table of rows can check fields of different types by
    // name.
    const QMap<QString, QString> values{
        {"dataType", r.dataType},
        {"parameterAddr", QString::number(r.parameterAddr)},
        {"overlay", QString::number(r.overlay)},
        {"lockState", QString::number(r.lockState)},
        {"leadingZero", r.leadingZero},
        {"defaultNumber", r.defaultNumber},
        {"name", r.name},
        {"digits", QStringLiteral("%1+%2").arg(r.integerDigit).arg(r.decimalDigit)},
    };
    QTEST(values.value(field), "value");
}

void TestPngNumber::elementGoldenBytes()
{
    ParameterArea area;
    CompileContext c = context(&area);
    // The element built from defaultLine; x 100 and y 50 show as 6400 and 3200, low byte first.
    QCOMPARE(compile(defaultLine, c), QByteArray::fromHex("0400ffff10100081640032000400" "00ffffffffffff"));
    // The initial value 100 lands at byte 0x20, twice writeAddr 0x10, high byte first.
    QCOMPARE(area.bytes.mid(0x20, 2), QByteArray::fromHex("0064"));
    // With parameterAddr 0xFFFF no parameter block is written, so the 0x64 of the initial value is
    // the only non-zero byte in the area.
    QCOMPARE(area.bytes.count('\0'), area.bytes.size() - 1);
    QVERIFY(area.errorLog.isEmpty());
}

void TestPngNumber::elementFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("expected");
    // With Middle, byte 8 holds x + w / 2 in whole numbers: 10 + 17 = 27, written 1b00.
    QTest::newRow("middle") << lineWith([](PngNumberRecord &r) {
        r.alignment = "Middle";
        r.x = 10;
        r.w = 35;
    }) << 8 << QByteArray::fromHex("1b00");
    // With Right it holds x + w = 45 (2d00), the first column past the box rather than its last.
    QTest::newRow("right edge exclusive") << lineWith([](PngNumberRecord &r) {
        r.alignment = "Right";
        r.x = 10;
        r.w = 35;
    }) << 8 << QByteArray::fromHex("2d00");
    QTest::newRow("leading zero, right") << lineWith([](PngNumberRecord &r) {
        r.alignment = "Right";
        r.leadingZero = "Enable";
    }) << 14 << QByteArray::fromHex("82");
    // The icon id is the number in front of the underscore: 0100 gives 100 (6400) and 0111 gives
    // 111 (6f00).
    QTest::newRow("icon ids") << lineWith([](PngNumberRecord &r) {
        r.firstIcon = "0100_0.png";
        r.lastIcon = "0111_minus.png";
    }) << 15 << QByteArray::fromHex("64006f00");
    // A name without a number in front gives 0xFFFF.
    QTest::newRow("icon without id") << lineWith([](PngNumberRecord &r) { r.firstIcon = "zero.png"; }) << 15
                                     << QByteArray::fromHex("ffff");
    QTest::newRow("data type code") << lineWith([](PngNumberRecord &r) { r.dataType = "uint"; }) << 7
                                    << QByteArray::fromHex("02");
    // The overlay is stored low byte first at byte 19.
    QTest::newRow("overlay") << lineWith([](PngNumberRecord &r) { r.overlay = 0x0203; }) << 19
                             << QByteArray::fromHex("0302");
}

void TestPngNumber::elementFields()
{
    QFETCH(QString, line);
    QFETCH(int, byte);
    QFETCH(QByteArray, expected);
    ParameterArea area;
    CompileContext c = context(&area);
    // Only the slice at byte is compared, so each row pins one field and ignores the rest of the
    // element.
    QCOMPARE(compile(line, c).mid(byte, expected.size()), expected);
}

void TestPngNumber::initialValue_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("writeAddr");
    QTest::addColumn<QByteArray>("bytes");  // at 2 * writeAddr
    QTest::addColumn<QString>("log");
    // -12.345 with 2 decimals keeps -1234, written as a 32-bit two's complement value high byte
    // first: 0xFFFFFB2E.
    QTest::newRow("-12.345, 2 decimals") << "int" << "-12.345" << 2 << 0x100 << QByteArray::fromHex("fffffb2e") << "";
    // With 4 decimals the number is padded to -123450, or 0xFFFE1DC6.
    QTest::newRow("-12.345, 4 decimals") << "int" << "-12.345" << 4 << 0x100 << QByteArray::fromHex("fffe1dc6") << "";
    // 7 with one decimal is stored as 70 (0x46).
    QTest::newRow("7, 1 decimal") << "short" << "7" << 1 << 0x100 << QByteArray::fromHex("0046") << "";
    // Extra decimals are cut, not rounded: 3.9 with none gives 3.
    QTest::newRow("3.9 cut") << "short" << "3.9" << 0 << 0x100 << QByteArray::fromHex("0003") << "";
    // Text that starts with the point reads as zero, not as 500.
    QTest::newRow("point first") << "short" << ".5" << 3 << 0x100 << QByteArray::fromHex("0000") << "";
    // Word 0x7FFF is the last word of a 0x10000-byte area; a uchar fills its low byte, the second
    // of the pair.
    QTest::newRow("uchar in the last byte") << "uchar" << "171" << 0 << 0x7FFF << QByteArray::fromHex("00ab") << "";
    QTest::newRow("uchar_H8 high byte") << "uchar_H8" << "171" << 0 << 0x100 << QByteArray::fromHex("ab00") << "";
    // A longlong needs four words, 0x7FFE to 0x8001, so nothing is written and the error is
    // logged.
    QTest::newRow("longlong beyond the end") << "longlong" << "1" << 0 << 0x7FFE << QByteArray(4, '\0')
                                             << "pngNumber_0: write address is more than Max value\n";
    // An int needs two words from 0x7FFF and is refused the same way, under a differently worded
    // message.
    QTest::newRow("int beyond the end") << "int" << "1" << 0 << 0x7FFF << QByteArray(2, '\0')
                                        << "pngNumber_0:  more than Max value\n";
}

void TestPngNumber::initialValue()
{
    QFETCH(QString, type);
    QFETCH(QString, number);
    QFETCH(int, decimals);
    QFETCH(int, writeAddr);
    QFETCH(QByteArray, bytes);
    // 0x10000 bytes hold 0x8000 words, so 0x7FFF is the last word address.
    ParameterArea area(0x10000);
    CompileContext c = context(&area);
    compile(lineWith([&](PngNumberRecord &r) {
        r.dataType = type;
        r.defaultNumber = number;
        r.decimalDigit = quint8(decimals);
        r.writeAddr = quint16(writeAddr);
    }), c);
    // writeAddr counts 16-bit words, so its bytes start at twice its value.
    QCOMPARE(area.bytes.mid(2 * writeAddr, bytes.size()), bytes);
    QTEST(area.errorLog, "log");
}

void TestPngNumber::parameterBlockAndViceElement()
{
    ParameterArea area(0x10000);
    CompileContext c = context(&area);
    const QString line = lineWith([](PngNumberRecord &r) {
        r.parameterAddr = 0x0100;
        r.overlay = 0x0002;
        r.writeAddr = 0x0200;
    });
    const QByteArray page = compile(line, c);
    // The block sits at twice parameterAddr 0x0100: a length byte of 14 followed by the 14 bytes
    // of the page element from offset 5.
    QCOMPARE(int(uchar(area.bytes.at(0x200))), 14);
    QCOMPARE(area.bytes.mid(0x201, 14), page.mid(5, 14));
    // Nothing is written past the block.
    QCOMPARE(area.bytes.at(0x200 + 15), '\0');

    // Pass flag 1 together with a vice page size sets up the vice pass.
    c.pagePassFlag = 1;
    c.vicePageWidth = 800;
    c.vicePageHeight = 480;
    const QByteArray vice = compile(line, c, true);
    QCOMPARE(vice.size(), 21);
    QCOMPARE(vice.left(4), QByteArray::fromHex("02000401"));
    QCOMPARE(int(uchar(vice.at(6))) + 5, vice.size());  // a reader steps by its length byte + 5
    // The vice element carries the same 14 payload bytes after a 7-byte head, where the page
    // element has a 5-byte head.
    QCOMPARE(vice.mid(7), page.mid(5, 14));
    QCOMPARE(area.bytes.mid(0x201, 14), page.mid(5, 14));  // the vice pass writes the same block

    // c was built from &area, so assigning a fresh area clears the bytes and the error log before
    // the next build.
    area = ParameterArea(0x10000);
    compile(lineWith([](PngNumberRecord &r) { r.parameterAddr = 0x7FF9; }), c);  // 0xFFF2 + 14 = 0x10000
    // A 15-byte block starting at byte 0xFFF2 would end one byte past the area, so it is refused
    // and logged.
    QVERIFY(area.errorLog.contains(QStringLiteral("pngNumber_0: PngNumber parameterAddr + datas are more than Max value\n")));
}

// Nothing here creates a widget, so a core application is enough.
QTEST_GUILESS_MAIN(TestPngNumber)
#include "tst_pngnumber.moc"
