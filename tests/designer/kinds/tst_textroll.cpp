// The textroll kind: its line, its element bytes, its initial text and its preview.
#include "designer/common/designerstate.h"
#include "designer/kinds/textroll/textroll.h"
#include "shared/fontbinformat.h"
#include "tests/support/fstree.h"

#include "tests/designer/kinds/kindtests.h"

#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;
namespace fb = pelmora::fontbin;

namespace {

// The line a new textroll in slot 0 carries; every other test line here is this one with some
// fields changed.
const QString defaultLine = QStringLiteral(
    "textroll_0:0x0010,10,20,200,30,32,24,24,0,0,0x000000,0x0000FF,64,50,Left,Enable,"
    "*Hex:74657874726F6C6C5F30,Disable,0xFFFF,textroll_0,0,1;");

// One font at index 0, 16x24, in the given encoding (3 unless a test asks otherwise). A record
// whose fontID is 1 or more finds no font.
CompileContext context(ParameterArea *area, int encoding = 3)
{
    CompileContext c = kindtests::pageContext(area);
    c.fontCount = 1;
    c.fonts[0] = BuildFont{16, 24, encoding};
    return c;
}

// Reads defaultLine into a record, applies the change, and writes the record back out as a line.
QString lineWith(const std::function<void(TextrollRecord &)> &change)
{
    return kindtests::lineWith(defaultLine, textroll_fromCfgLine, textroll_toCfgLine, change);
}

QByteArray compile(const QString &line, CompileContext &c)
{
    return kindtests::compiled(textroll_compilePage, line, c);
}

}  // namespace

class TestTextroll : public QObject {
    Q_OBJECT
private slots:
    // Designer state is global, so each test starts from the reset state.
    void init() { resetDesignerState(); }
    void lineRoundTrip();
    void lineReading_data();
    void lineReading();
    void elementGoldenBytes();
    void elementOptions_data();
    void elementOptions();
    void initialText_data();
    void initialText();
    void parameterBlock();
    void preview();
};

void TestTextroll::lineRoundTrip()
{
    TextrollRecord r;
    textroll_fromCfgLine(r, defaultLine);
    // The slot is read from the digits after the underscore in the line's name.
    QCOMPARE(int(r.slot), 0);
    QCOMPARE(r.defaultText, QStringLiteral("textroll_0"));
    QCOMPARE(int(r.backgroundColor), 0x0000FF);
    QString line;
    textroll_toCfgLine(line, r);
    QCOMPARE(line, defaultLine);
    // A text with the line's separators survives as a free text.
    r.defaultText = QStringLiteral("a,b;c");
    textroll_toCfgLine(line, r);
    TextrollRecord back;
    textroll_fromCfgLine(back, line);
    QCOMPARE(back.defaultText, r.defaultText);
}

void TestTextroll::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    const QString base = QStringLiteral("textroll_5:0x0010,-5,20,100,30,32,24,24,0,%1,0x0,0x0,%2,%3,Left,Enable,*Hex:,Disable");
    // W is 100 here. A trailing space of 300 is cut to 100, and -1 wraps to a large value and is
    // then cut to 100. A value that is not a number reads as 0.
    QTest::newRow("trailing space cut to W") << base.arg(0).arg(300).arg(50) << "trailingSpace" << 100;
    QTest::newRow("negative trailing space wraps, then W") << base.arg(0).arg(-1).arg(50) << "trailingSpace" << 100;
    QTest::newRow("trailing space not a number") << base.arg(0).arg("1a").arg(50) << "trailingSpace" << 0;
    QTest::newRow("interval at most 255") << base.arg(0).arg(64).arg(300) << "interval" << 255;
    // An encoding of 9 reads as 5, and an x of "-5" reads as 5.
    QTest::newRow("encoding 9 reads 5") << base.arg(9).arg(64).arg(50) << "encoding" << 5;
    QTest::newRow("minus dropped") << base.arg(0).arg(64).arg(50) << "x" << 5;
    QTest::newRow("no parameterAddr") << base.arg(0).arg(64).arg(50) << "parameterAddr" << 0xFFFF;
    QTest::newRow("lock 1 when missing") << base.arg(0).arg(64).arg(50) << "lockState" << 1;
    // The appended fields include a 7, and multiLanguage stays 0 because only 1 is taken.
    QTest::newRow("multiLanguage only 1") << base.arg(0).arg(64).arg(50) + ",0x0001,n,7,0;" << "multiLanguage" << 0;
    QTest::newRow("no name field") << base.arg(0).arg(64).arg(50) << "nameIsObjectName" << 1;
    QTest::newRow("empty name field") << base.arg(0).arg(64).arg(50) + ",0x0001,,1,0;" << "nameIsObjectName" << 1;
    // A name with no digit gives slot 0xFFFF.
    QTest::newRow("no digit in name") << QStringLiteral("textroll_x:0x0") << "slot" << 0xFFFF;
}

void TestTextroll::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    TextrollRecord r;
    textroll_fromCfgLine(r, line);
    const QMap<QString, int> values{
        {"trailingSpace", r.trailingSpace}, {"interval", r.interval}, {"encoding", r.encoding},
        {"x", r.x},                         {"parameterAddr", r.parameterAddr},
        {"lockState", r.lockState},         {"multiLanguage", r.multiLanguage},
        {"slot", r.slot},                   {"nameIsObjectName", r.name == r.objectName},
    };
    QTEST(values.value(field), "value");
}

void TestTextroll::elementGoldenBytes()
{
    ParameterArea area;
    CompileContext c = context(&area);
    QCOMPARE(compile(defaultLine, c), QByteArray::fromHex("0900ffff1c" "1000" "0a00" "1400" "d100" "3100" "2000"
                                                          "00" "10" "18" "03" "00" "01" "000000" "32" "1f0000"
                                                          "4000" "01"));
    // The default line compiles without any error logged.
    QVERIFY(area.errorLog.isEmpty());
    // The initial text in UTF-16 units, high byte first, from byte 2 * writeAddr.
    QCOMPARE(area.bytes.mid(0x20, 22), QByteArray::fromHex("00740065007800740072006f006c006c005f00300000"));
}

void TestTextroll::elementOptions_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("expected");
    // Byte 32 holds the fill flag. Only the exact word "Enable" gives 00; "enable" counts as
    // neither word and fills, giving 01.
    QTest::newRow("transparent") << lineWith([](TextrollRecord &r) { r.transparency = "Enable"; }) << 32
                                 << QByteArray::fromHex("00");
    QTest::newRow("neither word fills") << lineWith([](TextrollRecord &r) { r.transparency = "enable"; }) << 32
                                        << QByteArray::fromHex("01");
    QTest::newRow("middle, no scroll") << lineWith([](TextrollRecord &r) {
        r.alignment = "Middle";
        r.scrollMode = "Disable";
    }) << 21 << QByteArray::fromHex("0100");
    // Byte 21 holds the alignment and the next byte the scroll flag. An alignment the textroll
    // does not know gives 00, the same as Left.
    QTest::newRow("right") << lineWith([](TextrollRecord &r) { r.alignment = "Right"; }) << 21
                           << QByteArray::fromHex("0201");
    QTest::newRow("unknown alignment") << lineWith([](TextrollRecord &r) { r.alignment = "T-Left"; }) << 21
                                       << QByteArray::fromHex("00");
    // fontCount is 1, so id 3 has no font. The test expects the id followed by 00 00 and then 05.
    QTest::newRow("font id without font") << lineWith([](TextrollRecord &r) { r.fontID = 3; }) << 17
                                          << QByteArray::fromHex("03000005");
    // The parameter address is written low byte first.
    QTest::newRow("parameterAddr") << lineWith([](TextrollRecord &r) { r.parameterAddr = 0x1234; }) << 2
                                   << QByteArray::fromHex("3412");
}

void TestTextroll::elementOptions()
{
    QFETCH(QString, line);
    QFETCH(int, byte);
    QFETCH(QByteArray, expected);
    ParameterArea area;
    CompileContext c = context(&area);
    QCOMPARE(compile(line, c).mid(byte, expected.size()), expected);
}

void TestTextroll::initialText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("wordLength");
    QTest::addColumn<int>("fontId");      // 0 has a font of the encoding below, 1 has none
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("bytes");  // from byte 0x20, followed by zeros
    QTest::addColumn<QString>("log");
    // The initial text is written at byte 0x20, twice the default writeAddr of 0x10. Its length is
    // limited to wordLength 16-bit words.
    QTest::newRow("unicode A B") << "AB" << 32 << 0 << 3 << QByteArray::fromHex("00410042") << "";
    QTest::newRow("gbk") << QString::fromUtf8("A中") << 32 << 0 << 1 << QByteArray::fromHex("41d6d0") << "";
    QTest::newRow("no font: gbk bytes") << "AB" << 32 << 1 << 3 << QByteArray("AB")
                                        << "textroll_0: fontlib id is more than max value\n";
    // 2 words are 4 bytes, so the GBK text ABCDEF keeps ABCD, and the log records the cut.
    QTest::newRow("cut to its words") << "ABCDEF" << 2 << 0 << 1 << QByteArray("ABCD")
                                      << "textroll_0: initial text is longer than 2 words, cut to 4 bytes\n";
    // 1 word is 2 bytes. "A中" needs 1 + 2 bytes in GBK, so the cut falls inside 中 and only A is
    // kept.
    QTest::newRow("cut between characters") << QString::fromUtf8("A中") << 1 << 0 << 1 << QByteArray("A")
                                            << "textroll_0: initial text is longer than 1 words, cut to 1 bytes\n";
    QTest::newRow("cut in units") << "ABC" << 2 << 0 << 6 << QByteArray::fromHex("00410042")
                                  << "textroll_0: initial text is longer than 2 words, cut to 4 bytes\n";
    // 2 words allow A (2 bytes), but the emoji's surrogate pair needs 4 more, so the pair is left
    // out whole rather than split.
    QTest::newRow("surrogate pair kept whole") << QString::fromUtf8("A😀") << 2 << 0 << 3
                                               << QByteArray::fromHex("0041")
                                               << "textroll_0: initial text is longer than 2 words, cut to 2 bytes\n";
    QTest::newRow("empty") << "" << 32 << 0 << 3 << QByteArray() << "";
}

void TestTextroll::initialText()
{
    QFETCH(QString, text);
    QFETCH(int, wordLength);
    QFETCH(int, fontId);
    QFETCH(int, encoding);
    QFETCH(QByteArray, bytes);
    ParameterArea area;
    CompileContext c = context(&area, encoding);
    compile(lineWith([&](TextrollRecord &r) {
        r.defaultText = text;
        r.wordLength = quint16(wordLength);
        r.fontID = quint8(fontId);
    }), c);
    // Four zero bytes must follow the text, which shows that nothing else was written after it.
    QCOMPARE(area.bytes.mid(0x20, bytes.size() + 4), bytes + QByteArray(4, '\0'));
    QTEST(area.errorLog, "log");
}

void TestTextroll::parameterBlock()
{
    // An area of 0x10000 bytes; word addresses are doubled into byte offsets.
    ParameterArea area(0x10000);
    CompileContext c = context(&area);
    // A text that would end exactly at the area's end is refused.
    compile(lineWith([](TextrollRecord &r) {
        r.writeAddr = 0x7FFE;
        r.defaultText = "AB";
    }), c);
    QCOMPARE(area.errorLog, QStringLiteral("textroll_0:  more than Max value\n"));
    QCOMPARE(area.bytes.right(4), QByteArray(4, '\0'));

    area = ParameterArea(0x10000);
    // parameterAddr 0x0100 is byte 0x200. A length byte of 28 goes there, followed by the
    // element's 28 bytes after its 5-byte head, and a zero after them.
    const QByteArray element = compile(lineWith([](TextrollRecord &r) { r.parameterAddr = 0x0100; }), c);
    QCOMPARE(int(uchar(area.bytes.at(0x200))), 28);
    QCOMPARE(area.bytes.mid(0x201, 28), element.mid(5, 28));
    QCOMPARE(area.bytes.at(0x200 + 29), '\0');

    area = ParameterArea(0x10000);
    compile(lineWith([](TextrollRecord &r) { r.parameterAddr = 0x7FF2; }), c);  // 0xFFE4 + 28 = 0x10000
    QCOMPARE(area.errorLog, QStringLiteral("textroll_0: Textroll parameterAddr + datas are more than Max value\n"));
    QCOMPARE(area.bytes.mid(0xFFE4), QByteArray(28, '\0'));
}

void TestTextroll::preview()
{
    // A fresh empty directory, so the first preview finds no font file at all.
    QTemporaryDir dir;
    projectDir = dir.path() + QLatin1Char('/');
    TextrollRecord r;
    textroll_fromCfgLine(r, defaultLine);
    r.w = 40;
    r.h = 12;
    r.defaultText = QStringLiteral("A");
    r.scrollMode = QStringLiteral("Disable");
    r.alignment = QStringLiteral("Right");

    // Without the font file nothing is drawn, not even the background.
    QImage image = textroll_drawPreview(r);
    QCOMPARE(image.size(), QSize(40, 12));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);

    // An ASCII font of 8 x 8 glyphs whose "A" is fully inked.
    fb::Header h;
    h.tag[0] = 'A';
    h.tag[1] = 'S';
    h.width = 8;
    h.height = 8;
    h.startCode = 0x20;
    h.endCode = 0x7E;
    for (auto &w : h.asciiWidths)
        w = 8;
    // The 104-byte head is followed by 95 glyphs, one for each code from 0x20 to 0x7E, of 8 bytes
    // each: one byte per row of 8 pixels.
    QByteArray font = fb::serializeHeader(h) + QByteArray(95 * 8, '\0');
    for (int y = 0; y < 8; ++y)
        font[104 + (0x41 - 0x20) * 8 + y] = char(0xFF);
    // Written with the prefix 00, so it is the file this record's font id finds.
    pelmora::test::writeFixture(dir.path(), QStringLiteral("FontBin/00_Font8.bin"), font);
    r.fontColor = 0xFF0000;

    image = textroll_drawPreview(r);
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 255));       // the background
    // Right-aligned in W 40, the 8-wide glyph covers x 32 to 39. Centred in H 12, it covers rows 2
    // to 9. So (36,6) is ink, while (36,1) and (3,6) are background.
    QCOMPARE(image.pixel(36, 6), qRgb(255, 0, 0));  // ink near the right edge, vertically centred
    QCOMPARE(image.pixel(36, 1), qRgb(0, 0, 255));  // above the centred glyph
    QCOMPARE(image.pixel(3, 6), qRgb(0, 0, 255));

    // With scrolling on, the glyph starts at x 0, so (3,6) becomes ink.
    r.scrollMode = QStringLiteral("Enable");  // a scrolling text starts at the left
    image = textroll_drawPreview(r);
    QCOMPARE(image.pixel(3, 6), qRgb(255, 0, 0));

    r.transparency = QStringLiteral("Enable");
    image = textroll_drawPreview(r);
    // With transparency on, the background is not drawn, so (30,0) stays transparent.
    QCOMPARE(qAlpha(image.pixel(30, 0)), 0);
}

QTEST_GUILESS_MAIN(TestTextroll)
#include "tst_textroll.moc"
