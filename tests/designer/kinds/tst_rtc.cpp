// The RTC kind: its line, its page and vice elements, its block and its sample text.
#include "designer/kinds/previewclock.h"
#include "designer/kinds/rtc/rtc.h"

#include "tests/designer/kinds/kindtests.h"

#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// Reference line that reads and writes back unchanged; lineWith edits copies of it, and its
// parameterAddr of 0xFFFF writes nothing into the parameter area.
const QString defaultLine = QStringLiteral("RTC_0:0xFFFF,2,100,50,80,40,,,YY/MM/DD HH:MM:SS,RTC_0,0xFFFF,1;");

CompileContext context(ParameterArea *area)
{
    return kindtests::pageContext(area);
}

QString lineWith(const std::function<void(RTCRecord &)> &change)
{
    return kindtests::lineWith(defaultLine, RTC_fromCfgLine, RTC_toCfgLine, change);
}

// Picks the vice-page compiler when vice is set, so one test can check both element forms.
QByteArray compile(const QString &line, CompileContext &c, bool vice = false)
{
    return kindtests::compiled(vice ? RTC_compileVicePage : RTC_compilePage, line, c);
}

}  // namespace

class TestRtc : public QObject {
    Q_OBJECT
private slots:
    // Restores the default time source after every test so the fixed preview time of sampleText
    // does not reach later tests.
    void cleanup() { setPreviewTimeSource({}); }
    void lineRoundTrip();
    void lineReading();
    void elementGoldenBytes();
    void elementFields_data();
    void elementFields();
    void parameterBlock_data();
    void parameterBlock();
    void viceElement();
    void sampleText_data();
    void sampleText();
};

void TestRtc::lineRoundTrip()
{
    RTCRecord r;
    RTC_fromCfgLine(r, defaultLine);
    QCOMPARE(int(r.reserved), 2);
    QCOMPARE(r.displayFormat, QStringLiteral("YY/MM/DD HH:MM:SS"));
    QString line;
    RTC_toCfgLine(line, r);
    QCOMPARE(line, defaultLine);
}

void TestRtc::lineReading()
{
    RTCRecord r;
    RTC_fromCfgLine(r, QStringLiteral("RTC_3:100,2,-5,7"));
    QCOMPARE(int(r.parameterAddr), 0);  // a field without "x" reads 0
    // A leading minus is dropped, so -5 reads 5.
    QCOMPARE(int(r.x), 5);
    // Fields missing from a short line read empty, the name falls back to the text before the
    // colon, overlay to 0xFFFF and lockState to 1.
    QVERIFY(r.firstIcon.isEmpty());
    QCOMPARE(r.displayFormat, QString());
    QCOMPARE(r.name, QStringLiteral("RTC_3"));
    QCOMPARE(int(r.overlay), 0xFFFF);
    QCOMPARE(int(r.lockState), 1);
    // A ";" belongs to an icon's name; a "," ends it.
    RTC_fromCfgLine(r, QStringLiteral("RTC_3:,2,1,2,3,4,a;b.png,c,Week,,0x8000,0;"));
    QCOMPARE(r.firstIcon, QStringLiteral("a;b.png"));
    QCOMPARE(r.lastIcon, QStringLiteral("c"));
    // An empty parameterAddr reads 0xFFFF, unlike the 100 above that reads 0; an overlay of 0x8000
    // is capped at 0x7FFF and a lockState of 0 becomes 1.
    QCOMPARE(int(r.parameterAddr), 0xFFFF);
    QCOMPARE(int(r.overlay), 0x7FFF);
    QCOMPARE(int(r.lockState), 1);
}

void TestRtc::elementGoldenBytes()
{
    ParameterArea area;
    CompileContext c = context(&area);
    QCOMPARE(compile(defaultLine, c), QByteArray::fromHex("0600ffff0b64003200ffffffff00ffff"));
    // Every byte of the area is still zero, since parameterAddr 0xFFFF writes no parameter block.
    QCOMPARE(area.bytes.count('\0'), area.bytes.size());
}

void TestRtc::elementFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("icons and week") << lineWith([](RTCRecord &r) {
        r.firstIcon = "0100_0.png";
        r.lastIcon = "0120_w6.png";
        r.displayFormat = "Week";
    }) << 0 << 9 << QByteArray::fromHex("6400780007");
    QTest::newRow("format 9") << lineWith([](RTCRecord &r) { r.displayFormat = "YY/MM/DD/"; }) << 0 << 13
                              << QByteArray::fromHex("09");
    // Format names match case-sensitively: the lower-case spelling gives 0 at byte 13.
    QTest::newRow("misspelt format") << lineWith([](RTCRecord &r) { r.displayFormat = "yy/mm"; }) << 0 << 13
                                     << QByteArray::fromHex("00");
    QTest::newRow("rotation 2 turns the corner only") << defaultLine << 2 << 5 << QByteArray::fromHex("bc02ae01");
    // The overlay fills the last two bytes of the 16-byte element, low byte first: 2 becomes 02
    // 00.
    QTest::newRow("overlay last") << lineWith([](RTCRecord &r) { r.overlay = 2; }) << 0 << 14
                                  << QByteArray::fromHex("0200");
}

void TestRtc::elementFields()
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

void TestRtc::parameterBlock_data()
{
    QTest::addColumn<bool>("vice");
    QTest::newRow("page") << false;
    QTest::newRow("vice") << true;
}

void TestRtc::parameterBlock()
{
    QFETCH(bool, vice);
    // parameterAddr counts 16-bit words, so 0x0100 puts the block at byte 0x200.
    ParameterArea area(0x10000);
    CompileContext c = context(&area);
    const QByteArray element = compile(lineWith([](RTCRecord &r) {
        r.parameterAddr = 0x0100;
        r.overlay = 1;
    }), c, vice);
    // The block is a byte 9 followed by the nine element bytes from offset 5 on a page or 7 on a
    // vice page, ten bytes in all; the two bytes after it stay zero.
    QCOMPARE(area.bytes.mid(0x200, 10), QByteArray::fromHex("09") + element.mid(vice ? 7 : 5, 9));
    QCOMPARE(area.bytes.mid(0x20A, 2), QByteArray(2, '\0'));

    area = ParameterArea(0x10000);
    // Word 0x7FFB starts at byte 0xFFF6 and its ten bytes end exactly at 0x10000, so the block
    // fits with no error.
    compile(lineWith([](RTCRecord &r) { r.parameterAddr = 0x7FFB; }), c, vice);
    QCOMPARE(int(uchar(area.bytes.at(0xFFF6))), 9);
    QVERIFY(area.errorLog.isEmpty());
    area = ParameterArea(0x10000);
    // One word further, 0xFFF8 plus ten passes 0x10000, and the compile logs the overflow under
    // the element's name.
    compile(lineWith([](RTCRecord &r) { r.parameterAddr = 0x7FFC; }), c, vice);
    QCOMPARE(area.errorLog, QStringLiteral("RTC_0: RTC parameterAddr + datas are more than Max value\n"));
}

void TestRtc::viceElement()
{
    ParameterArea area;
    CompileContext c = context(&area);
    // pagePassFlag 1 with a 400 x 240 vice page selects the cross-page form of the element.
    c.pagePassFlag = 1;
    c.vicePageWidth = 400;
    c.vicePageHeight = 240;
    const QString line = lineWith([](RTCRecord &r) { r.overlay = 2; });
    const QByteArray vice = compile(line, c, true);
    QCOMPARE(vice.size(), 16);
    QCOMPARE(vice.left(4), QByteArray::fromHex("02000601"));
    // Byte 6 holds the element size less five: 11 for the 16-byte vice element.
    QCOMPARE(int(uchar(vice.at(6))) + 5, 16);
    c.pagePassFlag = 0;
    // On the normal page pass the overlay 2 still closes the element.
    QCOMPARE(compile(line, c).right(2), QByteArray::fromHex("0200"));
}

void TestRtc::sampleText_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0u << "2026/03/07 14:05:09";
    QTest::newRow("3") << 3u << "03/07";
    QTest::newRow("6") << 6u << "05:09";
    QTest::newRow("week") << 7u << "Sat";
    // Codes 8 and 40 both fall back to the full text of code 0.
    QTest::newRow("8 as 0") << 8u << "2026/03/07 14:05:09";
    QTest::newRow("12 and above as 0") << 40u << "2026/03/07 14:05:09";
}

void TestRtc::sampleText()
{
    QFETCH(uint, code);
    // A fixed time and the C locale keep the week name and digits the same on every machine;
    // cleanup clears it.
    setPreviewTimeSource([] {
        return PreviewTime{QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)), QLocale::c()};
    });
    QTEST(RTC_sampleText(code), "text");
}

QTEST_GUILESS_MAIN(TestRtc)
#include "tst_rtc.moc"
