// The qrcode kind: its line, its element, its initial content and its preview, which
// a QR reader decodes back to the content.
#include "designer/kinds/qrcode/qrcode.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTextCodec>
#include "tests/designer/kinds/kindtests.h"

#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// Fields in order: parameterAddr 0xFFFF, 2, writeAddr 0x0010, byteLength 200, x 10, y 20, a 100 by
// 100 box, size 2, the content, the name and lockState; the reading rows below tie each position
// to its field.
const QString defaultLine =
    QStringLiteral("qrcode_0:0xFFFF,2,0x0010,200,10,20,100,100,2,https://www.example.com,qrcode_0,1;");

CompileContext context(ParameterArea *area)
{
    return kindtests::pageContext(area);
}

// Yields defaultLine with only the record fields that `change` sets altered, so each test names
// just what it varies.
QString lineWith(const std::function<void(QrcodeRecord &)> &change)
{
    return kindtests::lineWith(defaultLine, qrcode_fromCfgLine, qrcode_toCfgLine, change);
}

// Returns the element bytes of one compiled line; the parameter bytes and any error log land in
// the ParameterArea held by `c`.
QByteArray compile(const QString &line, CompileContext &c)
{
    return kindtests::compiled(qrcode_compilePage, line, c);
}

}  // namespace

class TestQrcode : public QObject {
    Q_OBJECT
private slots:
    void lineRoundTrip();
    void lineReading_data();
    void lineReading();
    void elementGoldenBytes();
    void content_data();
    void content();
    void contentIsUtf8WhateverTheLocaleCodec();
    void parameterBlock();
    void previewBorder_data();
    void previewBorder();
    void tooLongForAnyCode();
    void previewDecodesToItsContent_data();
    void previewDecodesToItsContent();
};

void TestQrcode::lineRoundTrip()
{
    QrcodeRecord r;
    qrcode_fromCfgLine(r, defaultLine);
    QCOMPARE(int(r.byteLength), 200);
    QCOMPARE(int(r.size), 2);
    QCOMPARE(r.content, QStringLiteral("https://www.example.com"));
    QString line;
    qrcode_toCfgLine(line, r);
    // Writing the record back must give the same text character for character, so nothing in the
    // default line is lost in reading.
    QCOMPARE(line, defaultLine);
}

void TestQrcode::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // An empty first field reads as 65535 (0xFFFF); the same line shows that a leading minus on x
    // is dropped, giving 5, not a wrapped value.
    QTest::newRow("empty parameterAddr") << "qrcode_1:,2,0x10,200,-5,1,1,1,2,a,n,1;" << "parameterAddr" << "65535";
    QTest::newRow("minus dropped") << "qrcode_1:,2,0x10,200,-5,1,1,1,2,a,n,1;" << "x" << "5";
    // A size of 60 is held to 50.
    QTest::newRow("size at most 50") << "qrcode_1:,2,0x10,200,1,1,1,1,60,a,n,1;" << "size" << "50";
    // An empty name falls back to the text before the colon, "qrcode_1", and a lock of 0 reads as
    // 1.
    QTest::newRow("empty name") << "qrcode_1:,2,0x10,200,1,1,1,1,2,a,,0;" << "name" << "qrcode_1";
    QTest::newRow("lock 0 reads 1") << "qrcode_1:,2,0x10,200,1,1,1,1,2,a,,0;" << "lockState" << "1";
    // When the line ends inside the content, the content runs up to the ';' and keeps its space.
    QTest::newRow("content ends at ;") << "qrcode_1:,2,0x10,200,1,1,1,1,2,a b;" << "content" << "a b";
    QTest::newRow("content as UTF-8") << QString::fromUtf8("qrcode_1:,2,0x10,200,1,1,1,1,2,漢字,n,1;") << "content"
                                      << QString::fromUtf8("漢字");
}

void TestQrcode::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    QrcodeRecord r;
    qrcode_fromCfgLine(r, line);
    // Maps each field name to its read value, so one data row checks one field chosen by name.
    const QMap<QString, QString> values{
        {"parameterAddr", QString::number(r.parameterAddr)}, {"x", QString::number(r.x)},
        {"size", QString::number(r.size)},                   {"name", r.name},
        {"lockState", QString::number(r.lockState)},         {"content", r.content},
    };
    QTEST(values.value(field), "value");
}

void TestQrcode::elementGoldenBytes()
{
    ParameterArea area;
    CompileContext c = context(&area);
    // After five header bytes, with 0xFFFF as the parameterAddr, come writeAddr 0x0010 as 1000,
    // byteLength 200 as c800, x 10 as 0a00, y 20 as 1400 and size 02, all little-endian.
    QCOMPARE(compile(defaultLine, c), QByteArray::fromHex("0700ffff09" "1000" "c800" "0a00" "1400" "02"));
    // writeAddr 0x0010 puts the content at byte 0x20, two bytes per address; the 23 characters and
    // their zero make 24 bytes.
    QCOMPARE(area.bytes.mid(0x20, 24), QByteArray("https://www.example.com") + '\0');
    QVERIFY(area.errorLog.isEmpty());
    c.screenRotation = 2;  // the box turns as a rectangle: x = 800 - 10 - 100, y = 480 - 20 - 100
    // Bytes 9 to 12 are x and y: 690 is 0x02b2 (b202) and 360 is 0x0168 (6801).
    QCOMPARE(compile(defaultLine, c).mid(9, 4), QByteArray::fromHex("b2026801"));
}

void TestQrcode::content_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("byteLength");
    QTest::addColumn<QByteArray>("bytes");  // at 0x200, then zeros
    QTest::addColumn<QString>("log");
    QTest::newRow("six letters") << "abcdef" << 200 << QByteArray("abcdef\0", 7) << "";
    QTest::newRow("exactly fits") << "abc" << 4 << QByteArray("abc\0", 4) << "";
    // byteLength 4 holds three characters and the terminating zero, so "abcdef" keeps only "abc".
    QTest::newRow("cut with its zero") << "abcdef" << 4 << QByteArray("abc\0", 4)
                                       << "qrcode_0: content is longer than 4 bytes, cut to 3 bytes\n";
    // "aé€" is 1 + 2 + 3 = 6 bytes. With byteLength 5 there is room for 4 bytes and the zero, but
    // 4 bytes would split the €, so the cut falls back to 3 bytes.
    QTest::newRow("cut between characters") << QString::fromUtf8("aé€") << 5 << QByteArray("a\xc3\xa9\0", 4)
                                            << "qrcode_0: content is longer than 5 bytes, cut to 3 bytes\n";
    // With byteLength 0 nothing is written; content() swaps this row's bytes for untouched 0x55
    // bytes.
    QTest::newRow("no room at all") << "a" << 0 << QByteArray(2, '\0')
                                    << "qrcode_0: content is longer than 0 bytes, cut to 0 bytes\n";
}

void TestQrcode::content()
{
    QFETCH(QString, content);
    QFETCH(int, byteLength);
    QFETCH(QByteArray, bytes);
    ParameterArea area;
    // Filling with 0x55 tells written zeros apart from bytes the compile never touched.
    area.bytes.fill(char(0x55));
    CompileContext c = context(&area);
    compile(lineWith([&](QrcodeRecord &r) {
        r.content = content;
        r.byteLength = quint16(byteLength);
        // writeAddr 0x0100 places the content at byte 0x200.
        r.writeAddr = 0x0100;
    }), c);
    const QByteArray written = byteLength == 0 ? QByteArray(2, char(0x55)) : bytes;
    QCOMPARE(area.bytes.mid(0x200, written.size()), written);
    // Even with byteLength 200, only the text and its zero are written; the rest of the variable
    // keeps 0x55.
    QCOMPARE(area.bytes.at(0x200 + written.size()), char(0x55));  // nothing past the variable
    QTEST(area.errorLog, "log");
}

void TestQrcode::contentIsUtf8WhateverTheLocaleCodec()
{
    QTextCodec *const before = QTextCodec::codecForLocale();
    // Latin-1 cannot hold 漢, so a compile that used the locale codec would lose it.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    ParameterArea area;
    CompileContext c = context(&area);
    compile(lineWith([](QrcodeRecord &r) { r.content = QString::fromUtf8("é漢"); }), c);
    // The compile must not change the locale codec.
    QCOMPARE(QTextCodec::codecForLocale()->name(), QByteArray("ISO-8859-1"));  // left as it was
    QTextCodec::setCodecForLocale(before);
    // é is c3 a9 and 漢 is e6 bc a2, then the zero.
    QCOMPARE(area.bytes.mid(0x20, 6), QByteArray("\xc3\xa9\xe6\xbc\xa2\0", 6));
}

void TestQrcode::parameterBlock()
{
    // The area is 0x10000 bytes, so the bounds below meet its end.
    ParameterArea area(0x10000);
    CompileContext c = context(&area);
    const QByteArray element = compile(lineWith([](QrcodeRecord &r) { r.parameterAddr = 0x0300; }), c);
    // parameterAddr 0x0300 puts the block at byte 0x600: a 9, then the element's 9 payload bytes.
    QCOMPARE(area.bytes.mid(0x600, 10), QByteArray::fromHex("09") + element.mid(5, 9));
    // Assigning into `area` keeps the pointer held by `c` valid while resetting the bytes and the
    // log.
    area = ParameterArea(0x10000);
    compile(lineWith([](QrcodeRecord &r) { r.parameterAddr = 0x7FFB; }), c);  // 0xFFF6 + 9 = 0xFFFF
    QVERIFY(area.errorLog.isEmpty());
    // 0x7FFC starts the block at byte 0xFFF8, one address too far for 10 bytes to fit.
    compile(lineWith([](QrcodeRecord &r) { r.parameterAddr = 0x7FFC; }), c);
    QCOMPARE(area.errorLog, QStringLiteral("qrcode_0: PRCode parameterAddr + datas are more than Max value\n"));
    area = ParameterArea(0x10000);
    // The content variable would start at byte 0xFFF8 and run past the area's end.
    compile(lineWith([](QrcodeRecord &r) { r.writeAddr = 0x7FFC; r.content = "12345678"; }), c);
    QCOMPARE(area.errorLog, QStringLiteral("qrcode_0:  more than Max value\n"));
}

void TestQrcode::previewBorder_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("border");
    QTest::newRow("50") << 50 << 3;
    QTest::newRow("100") << 100 << 5;
    QTest::newRow("150") << 150 << 10;
}

void TestQrcode::previewBorder()
{
    QFETCH(int, side);
    QFETCH(int, border);
    const QImage image = qrcode_drawPreview(QStringLiteral("abc"), side, side);
    // The preview has the requested size whatever the code's module count.
    QCOMPARE(image.size(), QSize(side, side));
    // The finder pattern's dark corner starts right after the white border.
    QCOMPARE(image.pixel(border - 1, border - 1), qRgb(255, 255, 255));
    // Row and column both turn dark exactly at `border`.
    QCOMPARE(image.pixel(border, border), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(border, border - 1), qRgb(255, 255, 255));
}

void TestQrcode::tooLongForAnyCode()
{
    const QString longest = QString(1273, QLatin1Char('\x7f'));  // byte mode: 1273 bytes at level HIGH
    QVERIFY(qrcode_fits(longest));
    // One byte more no longer fits any code.
    QVERIFY(!qrcode_fits(longest + QLatin1Char('\x7f')));
    const QImage image = qrcode_drawPreview(longest + QLatin1Char('\x7f'), 100, 100);
    QCOMPARE(image.size(), QSize(100, 100));
    // Content that fits no code gives a blank white picture of the requested size.
    QCOMPARE(image.pixel(50, 50), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(5, 5), qRgb(255, 255, 255));

    ParameterArea area;
    CompileContext c = context(&area);
    compile(lineWith([&](QrcodeRecord &r) {
        r.content = longest + QLatin1Char('\x7f');
        // byteLength 2000 keeps the content from being cut to the variable first, so the too-long
        // check sees all 1274 bytes.
        r.byteLength = 2000;
    }), c);
    QVERIFY(area.errorLog.contains(QStringLiteral("qrcode_0: content is too long for a QR code\n")));
}

void TestQrcode::previewDecodesToItsContent_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("side");
    QTest::newRow("web address") << "https://www.example.com/kestrune?id=42" << 200;
    QTest::newRow("digits") << "0123456789012345" << 100;
    QTest::newRow("UTF-8") << QString::fromUtf8("Grüße, 漢字") << 250;
}

void TestQrcode::previewDecodesToItsContent()
{
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // The decode check depends on an outside tool, so the test is skipped rather than failed when
    // it is absent.
    if (zbarimg.isEmpty())
        QSKIP("zbarimg (zbar-tools) is not installed: the decode check needs it");
    QFETCH(QString, content);
    QFETCH(int, side);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("code.png"));
    // The PNG lives in a temporary folder that is removed with `dir`.
    QVERIFY(qrcode_drawPreview(content, side, side).save(path));
    QProcess zbar;
    // These options make standard output carry just the decoded data, so it can be compared with
    // the content.
    zbar.start(zbarimg, {QStringLiteral("--quiet"), QStringLiteral("--raw"), QStringLiteral("-Sbinary"), path});
    QVERIFY(zbar.waitForFinished(30000));
    QCOMPARE(zbar.exitCode(), 0);
    QByteArray decoded = zbar.readAllStandardOutput();
    // zbarimg ends its output with a newline, which is not part of the content.
    if (decoded.endsWith('\n'))
        decoded.chop(1);
    QCOMPARE(QString::fromUtf8(decoded), content);
}

QTEST_GUILESS_MAIN(TestQrcode)
#include "tst_qrcode.moc"
