/*
 * Tests the label kind: reading and writing its config line, compiling it into a page or vice-page
 * element, and the bytes that compiling leaves in a ParameterArea. Each test builds a line from
 * exampleLine, either as it is or edited through lineWith. It compiles that line against a
 * CompileContext made by context(), then checks the element bytes, the area's bytes and the area's
 * errorLog. The area starts all zero, so counting its zero bytes proves that nothing was written
 * outside the span under test. Element fields are little-endian words, while initial texts go byte
 * by byte into the area.
 */
#include "designer/kinds/label/label.h"

#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// The reference line has slot 3, write address 0x10, default text label_3 and parameterAddr
// 0xFFFF. lineRoundTrip proves that it is written back unchanged, which lets lineWith edit one
// field and keep all the rest.
const QString exampleLine = QStringLiteral(
    "label_3:0x0010,20,100,40,80,24,32,32,0,0,0,0,0xD3D3D3,0x000000,*Hex:6C6162656C5F33,0xFFFF,label_3,Disable,0,0,0,"
    "0xFFFF,1;");

// A context with fonts 0..5: font 0 is 16 x 32 GB2312, font 3 is 24 x 24 Unicode.
CompileContext context(ParameterArea *area)
{
    CompileContext c;
    c.area = area;
    c.pagePictureWidth = 800;
    c.pagePictureHeight = 480;
    // There are six fonts, so font id 7 in unknownFontIsLogged lies past the end of the table.
    // Only fonts 0 and 3 are filled in for these tests.
    c.fontCount = 6;
    c.fonts[0] = {16, 32, 0};
    c.fonts[3] = {24, 24, 3};
    return c;
}

// Reads the reference line into a record, lets the caller change fields, and writes the record
// back. The resulting line differs from exampleLine only where the lambda edited it.
QString lineWith(const std::function<void(LabelRecord &)> &change)
{
    LabelRecord r;
    label_fromCfgLine(r, exampleLine);
    change(r);
    QString line;
    label_toCfgLine(line, r);
    return line;
}

// Keeps only the n bytes that label_compilePage reports, so the element's length is part of every
// golden comparison.
QByteArray compile(const QString &line, CompileContext &c)
{
    uchar out[labelElementSize];
    const int n = label_compilePage(out, line, c);
    return QByteArray(reinterpret_cast<const char *>(out), n);
}

}  // namespace

class TestLabel : public QObject {
    Q_OBJECT
private slots:
    void lineRoundTrip();
    void lineReading_data();
    void lineReading();
    void emptyLineDefaults();
    void pageElementGoldenBytes();
    void elementFields_data();
    void elementFields();
    void unknownFontIsLogged();
    void initialText_data();
    void initialText();
    void staticTextWritesNoBlockNoText();
    void parameterBlockAndViceElement();
    void parameterBlockRefusedAtTheLimit();
};

// The text must match byte for byte after reading and writing, because every lineWith edit relies
// on this.
void TestLabel::lineRoundTrip()
{
    LabelRecord r;
    label_fromCfgLine(r, exampleLine);
    QCOMPARE(int(r.slot), 3);
    QCOMPARE(int(r.writeAddr), 0x10);
    QCOMPARE(r.defaultText, QStringLiteral("label_3"));
    QCOMPARE(int(r.parameterAddr), 0xFFFF);
    QString line;
    label_toCfgLine(line, r);
    QCOMPARE(line, exampleLine);
}

void TestLabel::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<int>("overlay");
    QTest::addColumn<int>("lockState");
    QTest::addColumn<int>("constantNum");
    QTest::addColumn<QString>("name");
    // The reader clamps values: an encoding of 9 becomes 5.
    QTest::newRow("encoding above 6 reads 5")
        << "label_1:0x0000,20,0,0,1,1,32,32,0,9,0,0,0x0,0x0,*Hex:,0xFFFF,n,Disable,0,0,0,0xFFFF,2;" << 5 << 0xFFFF
        << 2 << 0 << "n";
    // An overlay of 0x9000 is held at 0x7FFF, a lock of 0 reads as 1, and an empty name falls back
    // to the line's prefix label_1.
    QTest::newRow("overlay above 0x7FFF, lock 0, empty name")
        << "label_1:0x0000,20,0,0,1,1,32,32,0,3,0,0,0x0,0x0,*Hex:,0xFFFF,,Disable,0,1,7,0x9000,0;" << 3 << 0x7FFF << 1
        << 7 << "label_1";
    // An overlay of 12, written without 0x, reads as 0xFFFF, the same value an empty field gives.
    QTest::newRow("overlay without x")
        << "label_1:0x0000,20,0,0,1,1,32,32,0,3,0,0,0x0,0x0,*Hex:,0xFFFF,n,Disable,0,1,7,12,1;" << 3 << 0xFFFF << 1
        << 7 << "n";
}

void TestLabel::lineReading()
{
    QFETCH(QString, line);
    LabelRecord r;
    label_fromCfgLine(r, line);
    QTEST(int(r.encoding), "encoding");
    QTEST(int(r.overlay), "overlay");
    QTEST(int(r.lockState), "lockState");
    QTEST(int(r.Constant_Num), "constantNum");
    QTEST(r.name, "name");
}

void TestLabel::emptyLineDefaults()
{
    LabelRecord r;
    // With nothing after the colon, the slot still comes from the prefix and every field takes its
    // default.
    label_fromCfgLine(r, QStringLiteral("label_7:"));
    QCOMPARE(int(r.slot), 7);
    QCOMPARE(int(r.writeAddr), 0);
    QCOMPARE(int(r.wordLength), 0);
    QCOMPARE(int(r.parameterAddr), 0xFFFF);
    QCOMPARE(int(r.overlay), 0xFFFF);
    QCOMPARE(r.defaultText, QString());
    QCOMPARE(r.passwordMode, QStringLiteral("Disable"));
    QCOMPARE(int(r.lockState), 1);
    // A variable text writes Constant_Num as 0 whatever the record held.
    r.Constant_Num = 9;
    QString line;
    label_toCfgLine(line, r);
    QVERIFY(line.endsWith(QStringLiteral(",0,0,0,0xFFFF,1;")));
}

void TestLabel::pageElementGoldenBytes()
{
    ParameterArea area;
    CompileContext c = context(&area);
    // Bytes 9-16 hold x 100 and y 40, then right 179 (100 + 80 - 1) and bottom 63 (40 + 24 - 1).
    // Bytes 17-20 take width 16 and height 32 from font 0, and bytes 22-27 are the colours
    // converted to RGB565. The whole element is 34 bytes.
    QCOMPARE(compile(exampleLine, c), QByteArray::fromHex("0100ffff1d" "1000" "1400" "6400" "2800" "b300" "3f00"
                                                          "1020000000" "9ad600" "000000" "00" "ffff" "00" "0000"));
    // The initial text in GBK at byte 2 * 0x10, nothing else.
    QCOMPARE(area.bytes.mid(0x20, 7), QByteArray("label_3"));
    // Every other byte of the area stays zero: the text was written, and with parameterAddr 0xFFFF
    // no parameter block was.
    QCOMPARE(area.bytes.count('\0'), area.bytes.size() - 7);
    QVERIFY(area.errorLog.isEmpty());
    // With these settings byte 1 becomes 1, and bytes 22-27 carry the record's 24-bit colours as
    // they stand.
    c.colourFormat = 1;
    c.pagePassFlag = 1;
    c.vicePageWidth = 800;
    c.vicePageHeight = 480;
    const QByteArray flagged = compile(exampleLine, c);
    QCOMPARE(flagged.mid(0, 2), QByteArray::fromHex("0101"));
    QCOMPARE(flagged.mid(22, 6), QByteArray::fromHex("d3d3d3000000"));
}

void TestLabel::elementFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("expected");
    // right = x + w - 1 = 109 (0x6d) and bottom = y + h - 1 = 49 (0x31).
    QTest::newRow("box 10,20,100,30") << lineWith([](LabelRecord &r) { r.x = 10; r.y = 20; r.w = 100; r.h = 30; })
                                      << 9 << QByteArray::fromHex("0a0014006d003100");
    // At the origin the same rule gives 99 and 29, with no special case for zero.
    QTest::newRow("box at 0,0") << lineWith([](LabelRecord &r) { r.x = 0; r.y = 0; r.w = 100; r.h = 30; }) << 9
                                << QByteArray::fromHex("000000006300" "1d00");
    // Byte 28 packs password Enable and background 1 into 0x03.
    QTest::newRow("password and background") << lineWith([](LabelRecord &r) {
        r.passwordMode = QStringLiteral("Enable");
        r.backgroundColor = 1;
    }) << 28 << QByteArray::fromHex("03");
    // Only the exact word Enable turns the password on. "enable" leaves just the background bit,
    // giving 0x01.
    QTest::newRow("password lower case") << QString(exampleLine).replace(QStringLiteral("Disable"), QStringLiteral("enable"))
                                                .replace(QStringLiteral(",0,0,0,0,0xD3"), QStringLiteral(",0,0,0,1,0xD3"))
                                         << 28 << QByteArray::fromHex("01");
    // Width, height and encoding come from context font 3 (24, 24, 3), not from the record's
    // fontWidth 99 or encoding 0. The alignment of 4 is taken from the record.
    QTest::newRow("font from the build, not the record")
        << lineWith([](LabelRecord &r) { r.fontID = 3; r.fontWidth = 99; r.encoding = 0; r.alignment = 4; }) << 17
        << QByteArray::fromHex("1818030304");
}

void TestLabel::elementFields()
{
    QFETCH(QString, line);
    QFETCH(int, byte);
    QFETCH(QByteArray, expected);
    ParameterArea area;
    CompileContext c = context(&area);
    QCOMPARE(compile(line, c).mid(byte, expected.size()), expected);
}

void TestLabel::unknownFontIsLogged()
{
    ParameterArea area;
    CompileContext c = context(&area);
    // Font 7 is past fontCount 6, so width and height are written as 0, id 7 is kept and byte 20
    // is 5. One line is logged, and the text still goes through GBK.
    const QByteArray element = compile(lineWith([](LabelRecord &r) { r.fontID = 7; }), c);
    QCOMPARE(element.mid(17, 4), QByteArray::fromHex("00000705"));
    QCOMPARE(area.errorLog, QStringLiteral("label_3: fontlib id is more than max value\n"));
    QCOMPARE(area.bytes.mid(0x20, 7), QByteArray("label_3"));  // the GBK path
}

void TestLabel::initialText_data()
{
    QTest::addColumn<int>("fontId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("wordLength");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("AB, GB2312") << 0 << "AB" << 20 << QByteArray("AB");
    // With a Unicode font, each character is written high byte first.
    QTest::newRow("AB, Unicode") << 3 << "AB" << 20 << QByteArray::fromHex("00410042");
    // wordLength counts 16-bit words: 10 words hold 20 GB2312 bytes or 10 Unicode characters, so
    // the 30 letters are cut short.
    QTest::newRow("30 letters, GB2312, 10 words") << 0 << QString(30, QLatin1Char('x')) << 10 << QByteArray(20, 'x');
    QTest::newRow("30 letters, Unicode, 10 words") << 3 << QString(30, QLatin1Char('x')) << 10
                                                   << QByteArray::fromHex("0078").repeated(10);
    // A word length of 0 writes no text at all.
    QTest::newRow("word length 0") << 0 << "AB" << 0 << QByteArray();
    QTest::newRow("chinese in GBK") << 0 << QString::fromUtf8("\xe4\xb8\xad") << 20 << QByteArray::fromHex("d6d0");
}

void TestLabel::initialText()
{
    QFETCH(int, fontId);
    QFETCH(QString, text);
    QFETCH(int, wordLength);
    QFETCH(QByteArray, expected);
    ParameterArea area;
    CompileContext c = context(&area);
    // Write address 0x100 places the text at byte 0x200; the word address is doubled.
    compile(lineWith([&](LabelRecord &r) {
        r.fontID = quint8(fontId);
        r.defaultText = text;
        r.wordLength = quint16(wordLength);
        r.writeAddr = 0x100;
    }), c);
    QCOMPARE(area.bytes.mid(0x200, expected.size()), expected);
    // Every byte outside the text is still zero, while zero bytes inside the expected text are
    // allowed for.
    QCOMPARE(area.bytes.count('\0'), area.bytes.size() - expected.count() + expected.count('\0'));
    QVERIFY(area.errorLog.isEmpty());
}

void TestLabel::staticTextWritesNoBlockNoText()
{
    ParameterArea area;
    CompileContext c = context(&area);
    // A static text keeps parameterAddr 0x0200 in bytes 2-3 and staticText 1 with Constant_Num 5
    // in bytes 31-33. It writes neither an initial text nor a block, so the area stays all zero.
    const QByteArray element = compile(lineWith([](LabelRecord &r) {
        r.staticText = 1;
        r.Constant_Num = 5;
        r.parameterAddr = 0x0200;
    }), c);
    QCOMPARE(element.mid(2, 2), QByteArray::fromHex("0002"));
    QCOMPARE(element.mid(31, 3), QByteArray::fromHex("010500"));
    QCOMPARE(area.bytes, QByteArray(pelmora::elements::kVariableMemorySize, '\0'));
}

void TestLabel::parameterBlockAndViceElement()
{
    const QString line = lineWith([](LabelRecord &r) {
        r.parameterAddr = 0x0300;
        r.overlay = 0x0002;
        // Clearing the text leaves the parameter block as the only thing written to the area.
        r.defaultText.clear();
    });
    ParameterArea pageArea;
    CompileContext c = context(&pageArea);
    const QByteArray page = compile(line, c);
    // The block sits at byte 2 * 0x300: a length byte of 24, then the element's 24 bytes starting
    // at offset 5.
    QCOMPARE(int(uchar(pageArea.bytes.at(0x600))), 24);
    QCOMPARE(pageArea.bytes.mid(0x601, 24), page.mid(5, 24));

    ParameterArea viceArea;
    CompileContext v = context(&viceArea);
    uchar out[labelElementSize];
    // The vice element is 34 bytes: its own 7-byte header with parameterAddr in bytes 4-5, the
    // same 24 bytes, then the page's bytes 31-33. It writes the same area bytes as the page pass.
    QCOMPARE(label_compileVicePage(out, line, v), 34);
    const QByteArray vice(reinterpret_cast<const char *>(out), 34);
    QCOMPARE(vice.mid(0, 7), QByteArray::fromHex("0200" "01" "00" "0003" "1d"));
    QCOMPARE(vice.mid(7, 24), page.mid(5, 24));
    QCOMPARE(vice.mid(31, 3), page.mid(31, 3));
    QCOMPARE(viceArea.bytes, pageArea.bytes);
}

void TestLabel::parameterBlockRefusedAtTheLimit()
{
    ParameterArea area(pelmora::elements::kWidgetAreaLimitModbus);
    CompileContext c = context(&area);
    const QByteArray element = compile(lineWith([](LabelRecord &r) {
        // 0x5FF4 doubled is byte 0xBFE8, and the block there is refused as a whole. The area stays
        // zero and one line is logged, while the element still carries the address (f4 5f).
        r.parameterAddr = 0x5FF4;
        r.defaultText.clear();
    }), c);
    QCOMPARE(element.mid(2, 2), QByteArray::fromHex("f45f"));
    QCOMPARE(area.bytes, QByteArray(pelmora::elements::kVariableMemorySize, '\0'));
    QCOMPARE(area.errorLog, QStringLiteral("label_3: label parameterAddr + datas are more than Max value\n"));
}

// QTEST_APPLESS_MAIN runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestLabel)
#include "tst_label.moc"
