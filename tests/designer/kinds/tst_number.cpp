/*
 * Tests the number element: reading and writing its configuration line, compiling it into page and
 * vice-page element bytes, and storing its initial value and parameter block in a ParameterArea.
 * Most tests start from exampleLine, change a few fields through lineWith, compile with a context
 * for an 800 x 480 page picture, and then check the element bytes, the area's bytes and its error
 * log. lineRoundTrip is what makes lineWith work: a record read from a line writes back the same
 * line.
 */
#include "designer/kinds/number/number.h"

#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// Read by lineRoundTrip as slot 3, write address 0x10 and data type short. Its x, y, w and h of
// 100, 40, 80 and 24 appear again in the anchor bytes.
const QString exampleLine =
    QStringLiteral("number_3:0x0010,2,100,40,80,24,32,0,0,0,4,0,short,0,0x000000,,0,0xFFFF,number_3,Disable,0xFFFF,1;");

// Only the area and the page picture size are set; every other context field keeps its default.
CompileContext context(ParameterArea *area)
{
    CompileContext c;
    c.area = area;
    c.pagePictureWidth = 800;
    c.pagePictureHeight = 480;
    return c;
}

// Each variant line differs from exampleLine only in the fields that change sets, because reading
// and writing the example line is a round trip.
QString lineWith(const std::function<void(NumberRecord &)> &change)
{
    NumberRecord r;
    number_fromCfgLine(r, exampleLine);
    change(r);
    QString line;
    number_toCfgLine(line, r);
    return line;
}

// out is sized by numberMaxElementSize and only the n bytes that the compile function reports are
// kept. vice selects the vice-page compiler instead of the page one.
QByteArray compile(const QString &line, CompileContext &c, bool vice = false)
{
    uchar out[numberMaxElementSize];
    const int n = vice ? number_compileVicePage(out, line, c) : number_compilePage(out, line, c);
    return QByteArray(reinterpret_cast<const char *>(out), n);
}

}  // namespace

class TestNumber : public QObject {
    Q_OBJECT
private slots:
    void lineRoundTrip();
    void lineReading();
    void pageElementGoldenBytes();
    void anchorAndFlags_data();
    void anchorAndFlags();
    void unit_data();
    void unit();
    void initialValue_data();
    void initialValue();
    void initialValueStored_data();
    void initialValueStored();
    void initialValueThatDoesNotFitIsLogged();
    void parameterBlockAndViceElement();
};

void TestNumber::lineRoundTrip()
{
    NumberRecord r;
    number_fromCfgLine(r, exampleLine);
    QCOMPARE(int(r.slot), 3);
    QCOMPARE(int(r.writeAddr), 0x10);
    QCOMPARE(r.dataType, QStringLiteral("short"));
    QString line;
    number_toCfgLine(line, r);
    QCOMPARE(line, exampleLine);
}

void TestNumber::lineReading()
{
    NumberRecord r;
    // The line stops after the default number, so the later fields take the values checked below:
    // parameter address 0xFFFF, name from the key, overlay 0xFFFF and lock state 1.
    number_fromCfgLine(r, QStringLiteral("number_1:0x0000,8,0,0,1,1,32,0,8,0,4,0,long,0,0x0,,a-1x-2.5.9;"));
    QCOMPARE(r.dataType, QStringLiteral("longlong"));
    QCOMPARE(int(r.encoding), 5);
    QCOMPARE(r.defaultNumber, QStringLiteral("-12.5"));  // a "-" after a digit is dropped, a second "." ends it
    QCOMPARE(int(r.parameterAddr), 0xFFFF);
    QCOMPARE(r.name, QStringLiteral("number_1"));
    QCOMPARE(int(r.overlay), 0xFFFF);
    QCOMPARE(int(r.lockState), 1);
    // An overlay of 0x9000 is read back as 0x7FFF.
    number_fromCfgLine(r, QString(exampleLine).replace(QStringLiteral("Disable,0xFFFF"), QStringLiteral("Enable,0x9000")));
    QCOMPARE(r.leadingZero, QStringLiteral("Enable"));
    QCOMPARE(int(r.overlay), 0x7FFF);
    // At most 18 decimals, at most 42 digits in all.
    number_fromCfgLine(r, QStringLiteral("number_1:0x0000,8,0,0,1,1,32,0,8,0,3,250,short,0,0x0,,1;"));
    QCOMPARE(int(r.integerDigit), 3);
    QCOMPARE(int(r.decimalDigit), 18);
    number_fromCfgLine(r, QStringLiteral("number_1:0x0000,8,0,0,1,1,32,0,8,0,99,4,short,0,0x0,,1;"));
    QCOMPARE(int(r.integerDigit), 38);
    QCOMPARE(int(r.decimalDigit), 4);
}

void TestNumber::pageElementGoldenBytes()
{
    ParameterArea area;
    CompileContext c = context(&area);
    // The example's default number field is empty. The area stays all zero and nothing is logged.
    QCOMPARE(compile(exampleLine, c),
             QByteArray::fromHex("0200ffff12" "1000" "6400" "2800" "000000" "00" "20" "00" "04" "00" "81" "00" "ffff"));
    QCOMPARE(area.bytes, QByteArray(pelmora::elements::kVariableMemorySize, '\0'));
    QVERIFY(area.errorLog.isEmpty());
}

void TestNumber::anchorAndFlags_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("expected");
    // Anchor x is at byte 7 and y at byte 9, both little-endian. The example's left anchor is 100.
    // Middle gives 100 + 81 / 2 = 140 (0x8c) and right gives 100 + 80 = 180 (0xb4). y stays 40.
    QTest::newRow("middle") << lineWith([](NumberRecord &r) { r.alignment = 1; r.w = 81; }) << 7
                            << QByteArray::fromHex("8c002800");
    QTest::newRow("right") << lineWith([](NumberRecord &r) { r.alignment = 2; }) << 7 << QByteArray::fromHex("b4002800");
    QTest::newRow("leading zero") << lineWith([](NumberRecord &r) {
        r.leadingZero = QStringLiteral("Enable");
        r.alignment = 2;
    }) << 16 << QByteArray::fromHex("82");
    QTest::newRow("colour, font") << lineWith([](NumberRecord &r) {
        r.fontColor = 0xFF8000;
        r.fontID = 7;
        // Only the low byte of a font width of 0x118 is kept, as 0x18 at byte 15.
        r.fontWidth = 0x118;
    }) << 11 << QByteArray::fromHex("00fc000718");
}

void TestNumber::anchorAndFlags()
{
    QFETCH(QString, line);
    QFETCH(int, byte);
    QFETCH(QByteArray, expected);
    ParameterArea area;
    CompileContext c = context(&area);
    QCOMPARE(compile(line, c).mid(byte, expected.size()), expected);
}

void TestNumber::unit_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("logged");
    // For "kg" with length 5, the element is 23 + 5 = 28 bytes, byte 4 holds 18 + 5 = 23, byte 20
    // holds 5, and bytes 21 to 25 are "kg" padded with three zeros.
    QTest::newRow("kg") << "kg" << 2 << 2 << QByteArray("kg") << false;
    QTest::newRow("first bytes only") << "km/h" << 2 << 2 << QByteArray("km") << false;
    QTest::newRow("zero-filled past the text") << "kg" << 5 << 5 << QByteArray("kg\0\0\0", 5) << false;
    QTest::newRow("limited to 109") << "x" << 120 << 109 << QByteArray("x") + QByteArray(108, '\0') << true;
}

void TestNumber::unit()
{
    QFETCH(QString, unit);
    QFETCH(int, length);
    QFETCH(int, stored);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, logged);
    ParameterArea area;
    CompileContext c = context(&area);
    const QByteArray element = compile(lineWith([&](NumberRecord &r) {
        r.unitSymbol = unit;
        r.unitSymbol_length = quint8(length);
        r.overlay = 0x0102;
    }), c);
    // The element is 23 fixed bytes plus the stored unit. Byte 4 holds 18 plus the unit length
    // with its high bit clear, and the last two bytes are the overlay 0x0102 in little-endian
    // order.
    QCOMPARE(element.size(), 23 + stored);
    QCOMPARE(int(uchar(element.at(4))), 18 + stored);
    QVERIFY(!(uchar(element.at(4)) & 0x80));
    QCOMPARE(int(uchar(element.at(20))), stored);
    QCOMPARE(element.mid(21, stored), bytes);
    QCOMPARE(element.right(2), QByteArray::fromHex("0201"));
    QCOMPARE(area.errorLog.contains(QStringLiteral("number_3: unit is longer than 109 bytes\n")), logged);
}

void TestNumber::initialValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint64>("value");
    // The text is scaled by 10 to the power of the decimals and cut, not rounded. For example,
    // 12.345 with 2 decimals gives 1234, and 1.5 with 3 decimals gives 1500.
    QTest::newRow("-0.5, one decimal") << "-0.5" << 1 << true << qint64(-5);
    QTest::newRow("12.345, two decimals") << "12.345" << 2 << true << qint64(1234);
    QTest::newRow("1.5, three decimals") << "1.5" << 3 << true << qint64(1500);
    QTest::newRow("7, two decimals") << "7" << 2 << true << qint64(700);
    QTest::newRow("no digits") << "-" << 2 << true << qint64(0);
    // 10^18 still fits in a qint64. 19 decimals do not fit, and neither does 10 x 10^18.
    QTest::newRow("18 decimals") << "1" << 18 << true << qint64(1000000000000000000LL);
    QTest::newRow("19 decimals") << "1" << 19 << false << qint64(0);
    QTest::newRow("too large scaled") << "10" << 18 << false << qint64(0);
    QTest::newRow("int64 max") << "9223372036854775807" << 0 << true << qint64(9223372036854775807LL);
}

void TestNumber::initialValue()
{
    QFETCH(QString, text);
    QFETCH(int, decimals);
    qint64 v = 0;
    // The return value says whether the value fits. v is compared only when it does.
    QTEST(number_initialValue(text, decimals, &v), "fits");
    QFETCH(bool, fits);
    if (fits)
        QTEST(v, "value");
}

void TestNumber::initialValueStored_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("number");
    // Write address 0x100 lands at byte 0x200, twice the address. Values are stored big-endian, so
    // short 300 is 01 2c, and char and uchar_H8 take a 2-byte cell.
    QTest::addColumn<QByteArray>("bytes");  // from byte 0x200
    QTest::newRow("char") << "char" << "-2" << QByteArray::fromHex("00fe");
    QTest::newRow("uchar_H8") << "uchar_H8" << "171" << QByteArray::fromHex("ab00");
    QTest::newRow("short") << "short" << "300" << QByteArray::fromHex("012c");
    QTest::newRow("int") << "int" << "-2" << QByteArray::fromHex("fffffffe");
    QTest::newRow("longlong") << "longlong" << "258" << QByteArray::fromHex("0000000000000102");
}

void TestNumber::initialValueStored()
{
    QFETCH(QString, type);
    QFETCH(QString, number);
    QFETCH(QByteArray, bytes);
    ParameterArea area;
    CompileContext c = context(&area);
    compile(lineWith([&](NumberRecord &r) {
        r.dataType = type;
        r.defaultNumber = number;
        r.writeAddr = 0x100;
    }), c);
    QCOMPARE(area.bytes.mid(0x200, bytes.size()), bytes);
    // Every byte outside the stored value stays zero: the zero count equals the area size minus
    // the value's length plus the zeros inside the value.
    QCOMPARE(area.bytes.count('\0'), area.bytes.size() - bytes.size() + bytes.count('\0'));
}

void TestNumber::initialValueThatDoesNotFitIsLogged()
{
    ParameterArea area;
    CompileContext c = context(&area);
    compile(lineWith([](NumberRecord &r) {
        r.defaultNumber = QStringLiteral("10");  // 10 x 10^18 is beyond 64 bits
        r.decimalDigit = 18;
        r.writeAddr = 0x100;
    }), c);
    compile(lineWith([](NumberRecord &r) {
        r.dataType = QStringLiteral("int");
        r.defaultNumber = QStringLiteral("5");
        // An int at address 0x6FFE starts at byte 0xDFFC and fills up to 0xDFFF. It is stored, as
        // the check below shows.
        r.writeAddr = 0x6FFE;  // last byte 0xDFFF, the last below the limit
    }), c);
    compile(lineWith([](NumberRecord &r) {
        r.dataType = QStringLiteral("int");
        r.defaultNumber = QStringLiteral("5");
        r.writeAddr = 0x6FFF;  // last byte 0xE001
    }), c);
    // Only two lines are logged, in compile order. The third line's value, which would end at
    // 0xE001, is not stored.
    QCOMPARE(area.bytes.mid(0xDFFC, 4), QByteArray::fromHex("00000005"));
    QCOMPARE(area.errorLog, QStringLiteral("number_3: initial value does not fit in 64 bits\n"
                                           "number_3: write address is more than Max value\n"));
}

void TestNumber::parameterBlockAndViceElement()
{
    const QString line = lineWith([](NumberRecord &r) {
        r.parameterAddr = 0x0300;
        r.overlay = 0x0004;
        r.unitSymbol = QStringLiteral("kg");
        r.unitSymbol_length = 2;
    });
    ParameterArea pageArea;
    CompileContext c = context(&pageArea);
    const QByteArray page = compile(line, c);
    // 23 fixed bytes plus 2 unit bytes. Parameter address 0x300 places the block at byte 0x600: a
    // length of 18, then element bytes 5 to 22.
    QCOMPARE(page.size(), 25);
    QCOMPARE(int(uchar(pageArea.bytes.at(0x600))), 18);
    QCOMPARE(pageArea.bytes.mid(0x601, 18), page.mid(5, 18));

    ParameterArea viceArea;
    CompileContext v = context(&viceArea);
    const QByteArray vice = compile(line, v, true);
    QCOMPARE(vice.size(), 25);
    // The page element ends with overlay 0x0004 as 04 00. The vice element moves those two bytes
    // to the front, followed by the page element's first 23 bytes.
    QCOMPARE(vice.left(2), QByteArray::fromHex("0400"));
    QCOMPARE(vice.mid(2), page.left(23));
    QCOMPARE(viceArea.bytes, pageArea.bytes);
}

// The number compile runs without an application object, so the appless main is enough.
QTEST_APPLESS_MAIN(TestNumber)
#include "tst_number.moc"
