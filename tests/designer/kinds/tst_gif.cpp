// The gif kind: its line and the repairs its reader makes, its element, the control
// variable's initial value, the parameter block's bounds, its property table and label
// table, and the first frame it shows.
#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/gif/gif.h"
#include "tests/designer/codecs/gifwriter.h"
#include "tests/designer/kinds/kindtests.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// A widget dropped into slot 0 at (40, 60), 120 x 90, when the next free variable was 0x0010.
const QString exampleLine = QStringLiteral(
    "gif_0:0xFFFF,2,0x0010,2,40,60,120,90,10,100,0,5,,,Run,gif_0,11,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,"
    "0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,0xFFFF,Disable,0xFFFF,1;");

// The example line with fields (0 = the first after the ":") replaced.
QString exampleWith(const QMap<int, QString> &fields)
{
    // Splits the text between ":" and the closing ";" into its 36 fields, so a test can swap
    // fields by index while the key stays.
    const int colon = exampleLine.indexOf(QLatin1Char(':'));
    QString body = exampleLine.mid(colon + 1);
    // Drops the trailing ";" so the last field, the lock state, does not carry it.
    body.chop(1);
    QStringList f = body.split(QLatin1Char(','));
    // Keys must be below 36, the field count of exampleLine.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        f[it.key()] = it.value();
    return exampleLine.left(colon + 1) + f.join(QLatin1Char(',')) + QLatin1Char(';');
}

// Changes fields by record member instead of by index, and goes through the reader and writer so
// the result is in the writer's format.
QString lineWith(const std::function<void(GifRecord &)> &change)
{
    return kindtests::lineWith(exampleLine, gif_fromCfgLine, gif_toCfgLine, change);
}

// Compiles on a context the caller keeps, so tests can inspect the parameter area and error log
// the compile left behind.
QByteArray compile(const QString &line, CompileContext &c)
{
    return kindtests::compiled(gif_compilePage, line, c);
}

using kindtests::cell;

}  // namespace

class TestGif : public QObject {
    Q_OBJECT

    QLabel m_canvas;
    // Next free variable address. request passes a pointer to it, and createWidget takes one
    // address and advances it.
    quint16 m_next = 0x0010;
    QTemporaryDir m_dir;

    // The default rectangle matches exampleLine: (40, 60), 120 x 90.
    NewWidgetRequest request(const QRect &rect = QRect(40, 60, 120, 90))
    {
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        r.rect = rect;
        r.nextWriteAddress = &m_next;
        return r;
    }

    // The table of the work record with cells changed, applied on an 800 x 480 page.
    void edit(const QMap<int, QString> &cells)
    {
        // Builds the work record's table, overwrites column 1 of the given rows and applies it as
        // a user edit would. Row numbers depend on gif_mcuTypeIndex, which can remove the effects
        // row.
        QStandardItemModel model;
        gifKind.paramTable(&model, 0);
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            model.setData(model.index(it.key(), 1), it.value());
        QStringList lines;
        gifKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    }

private slots:
    void init()
    {
        resetDesignerState();
        deleteCanvasWidgets();
        // The table layout depends on this global. It is reset here and in cleanup because some
        // tests change it.
        gif_mcuTypeIndex = 0;
        m_next = 0x0010;
        QVERIFY(m_dir.isValid());
        projectDir = m_dir.path() + QLatin1Char('/');
    }
    void cleanup()
    {
        deleteCanvasWidgets();
        gif_mcuTypeIndex = 0;
    }

    void newWidget();
    void fullPageAddsNothing();
    void lineRoundTrip();
    void lineReading_data();
    void lineReading();
    void textFields();
    void element();
    void initialValue_data();
    void initialValue();
    void bounds_data();
    void bounds();
    void tableRows_data();
    void tableRows();
    void labelTable();
    void applyTable();
    void lockedKeepsRectangle();
    void firstFrame();
    void restoreBeyondTable();
    void freshAddress();
};

void TestGif::newWidget()
{
    // The counter's 0x0010 becomes the widget's WriteAddr, which is why exampleLine carries 0x0010
    // in field 2.
    QCOMPARE(gifKind.createWidget(request()), 1);
    QCOMPARE(gifKind.workRecordLine(), exampleLine);
    // One address was taken, so the counter moved on to 0x0011.
    QCOMPARE(int(m_next), 0x0011);
    QStringList lines{QStringLiteral("Page:x")};
    gifKind.storeLine(QStringLiteral("gif_0"), lines);
    QCOMPARE(lines, QStringList({QStringLiteral("Page:x"), exampleLine}));
    QVERIFY(canvasWidgetAt(gifKind, 0));
}

void TestGif::fullPageAddsNothing()
{
    // Fills all 32 slots, after which freeSlot finds none.
    for (int i = 0; i < 32; ++i)
        QCOMPARE(gifKind.createWidget(request()), 1);
    QCOMPARE(freeSlot(gifKind), -1);
    const QString work = gifKind.workRecordLine();
    const quint16 next = m_next;
    // A refused create must take no address and leave the work record untouched.
    QCOMPARE(gifKind.createWidget(request()), 0);
    QCOMPARE(m_next, next);
    QCOMPARE(gifKind.workRecordLine(), work);
}

void TestGif::lineRoundTrip()
{
    // Fields set all along the line, including a non-ASCII file name and the eighth write action,
    // so a shifted or lost column shows up.
    const QString busy = lineWith([](GifRecord &r) {
        r.parameterAddr = 0x0123;
        r.spareWord = 7;
        r.x = -5;
        r.playAtStart = 1;
        r.gifName = QString::fromUtf8("0003_漢.gif");
        r.dataFormat = QStringLiteral("RGB565");
        r.defaultStatus = QStringLiteral("RunOnce");
        r.name = QStringLiteral("anim");
        r.writeAddr[7] = 0x0042;
        r.writeAddr_value[7] = 0x0009;
        r.effects = QStringLiteral("Enable");
        r.overlay = 0x0005;
        r.lockState = 2;
    });
    GifRecord r;
    gif_fromCfgLine(r, busy);
    QString again;
    gif_toCfgLine(again, r);
    // The reader drops the minus, so the rewritten line has 5 where the input had -5. Every other
    // field must come back exactly as written.
    QCOMPARE(again, QString(busy).replace(QStringLiteral(",-5,"), QStringLiteral(",5,")));
    QCOMPARE(r.gifName, QString::fromUtf8("0003_漢.gif"));
    QCOMPARE(int(r.writeAddr_value[7]), 9);
}

void TestGif::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::newRow("empty parameterAddr") << exampleWith({{0, ""}}) << "parameterAddr" << 0xFFFF;
    // A hex field without "0x" reads as 0, not as decimal 1234. An empty one reads as 0xFFFF.
    QTest::newRow("parameterAddr without x") << exampleWith({{0, "1234"}}) << "parameterAddr" << 0;
    QTest::newRow("WriteAddr without x") << exampleWith({{2, "16"}}) << "WriteAddr" << 0;
    QTest::newRow("minus dropped") << exampleWith({{4, "-5"}}) << "x" << 5;
    // Only the low 16 bits are kept: 70000 - 65536 = 4464.
    QTest::newRow("X kept to 16 bits") << exampleWith({{4, "70000"}}) << "x" << 4464;
    // The interval keeps its low 8 bits: 300 - 256 = 44.
    QTest::newRow("interval 300") << exampleWith({{11, "300"}}) << "interval" << 44;
    // Start code 65535 is pulled down to 65534.
    QTest::newRow("startCode 65535") << exampleWith({{8, "65535"}}) << "startCode" << 65534;
    // A stop code that is not above the start code becomes start + 1, so 20 gives 21. A stop of
    // 65535, or a start of 65534, gives 0.
    QTest::newRow("stopCode equal to start") << exampleWith({{8, "20"}, {9, "20"}}) << "stopCode" << 21;
    QTest::newRow("stopCode 65535") << exampleWith({{9, "65535"}}) << "stopCode" << 0;
    QTest::newRow("stopCode after start 65534") << exampleWith({{8, "65534"}, {9, "65534"}}) << "stopCode" << 0;
    // An empty play-once code becomes start + 1, which is 11. If that is the stop code it becomes
    // stop + 1, so 12 with stop 11. With start 65534 and stop 7 it becomes 8.
    QTest::newRow("empty playOnce") << exampleWith({{16, ""}}) << "playOnceCode" << 11;
    QTest::newRow("empty playOnce beside stop") << exampleWith({{9, "11"}, {16, ""}}) << "playOnceCode" << 12;
    QTest::newRow("empty playOnce at the top") << exampleWith({{8, "65534"}, {9, "7"}, {16, ""}})
                                               << "playOnceCode" << 8;
    // A play-once code equal to start or stop moves up one, and moves again if it lands on stop.
    // With stop 11, 10 goes to 11 and then to 12.
    QTest::newRow("playOnce equal to start") << exampleWith({{16, "10"}}) << "playOnceCode" << 11;
    QTest::newRow("playOnce moved onto stop") << exampleWith({{9, "11"}, {16, "10"}}) << "playOnceCode" << 12;
    QTest::newRow("playOnce equal to stop") << exampleWith({{16, "100"}}) << "playOnceCode" << 101;
    QTest::newRow("playOnce 65535") << exampleWith({{16, "65535"}}) << "playOnceCode" << 0;
    // The owner id is read into overlay. It is cut to 0x7FFF when above that, except 0xFFFF, which
    // stays. Without "0x" it reads as 0xFFFF.
    QTest::newRow("ownerId above 0x7FFF") << exampleWith({{34, "0x9000"}}) << "ownerId" << 0x7FFF;
    QTest::newRow("ownerId 0xFFFF") << exampleWith({{34, "0xFFFF"}}) << "ownerId" << 0xFFFF;
    QTest::newRow("ownerId without x") << exampleWith({{34, "12"}}) << "ownerId" << 0xFFFF;
    QTest::newRow("write value empty") << exampleWith({{18, ""}}) << "writeAddr_value0" << 0xFFFF;
    QTest::newRow("write address") << exampleWith({{31, "0x0040"}}) << "writeAddr7" << 0x40;
    // A lock of 0 reads as 1, while 2 stays.
    QTest::newRow("lock 0") << exampleWith({{35, "0"}}) << "lockState" << 1;
    QTest::newRow("lock 2") << exampleWith({{35, "2"}}) << "lockState" << 2;
    // Without the last field the line ends at the owner id, which is still read, and the lock
    // defaults to 1.
    const QString overlayForm = exampleLine.left(exampleLine.lastIndexOf(QLatin1Char(','))) + QLatin1Char(';');
    QTest::newRow("overlay form: lock") << overlayForm << "lockState" << 1;
    QTest::newRow("overlay form: ownerId") << QString(overlayForm).replace("Disable,0xFFFF;", "Disable,0x0003;")
                                           << "ownerId" << 3;
    // A line ending after effects gives the owner id and lock their defaults.
    const QString toEffects = exampleLine.left(exampleLine.indexOf(QStringLiteral(",0xFFFF,1;"))) + QLatin1Char(';');
    QTest::newRow("ends after effects: ownerId") << toEffects << "ownerId" << 0xFFFF;
    QTest::newRow("ends after effects: lock") << toEffects << "lockState" << 1;
}

void TestGif::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    GifRecord r;
    gif_fromCfgLine(r, line);
    // Every field is read as an int, so one table covers them all. ownerId is the overlay member.
    const QMap<QString, int> values{
        {"parameterAddr", r.parameterAddr}, {"WriteAddr", r.WriteAddr},   {"x", r.x},
        {"interval", r.interval},           {"startCode", r.startCode},   {"stopCode", r.stopCode},
        {"playOnceCode", r.playOnceCode},   {"ownerId", r.overlay},       {"lockState", r.lockState},
        {"writeAddr_value0", r.writeAddr_value[0]}, {"writeAddr7", r.writeAddr[7]},
    };
    // Catches a misspelt field name in the data table.
    QVERIFY(values.contains(field));
    QTEST(values.value(field), "value");
}

// Texts: the file name ends at "," only; the others at ";" too; words are exact.
void TestGif::textFields()
{
    GifRecord r;
    // The file name keeps its ";". The words are exact: "run" becomes Disappear and "enable"
    // becomes Disable. An empty name falls back to the line's key.
    gif_fromCfgLine(r, exampleWith({{12, "0007_a;b.gif"}, {13, "RGB565"}, {14, "run"}, {15, ""}, {33, "enable"}}));
    QCOMPARE(r.gifName, QStringLiteral("0007_a;b.gif"));
    QCOMPARE(r.dataFormat, QStringLiteral("RGB565"));
    QCOMPARE(r.defaultStatus, QStringLiteral("Disappear"));
    QCOMPARE(r.name, QStringLiteral("gif_0"));
    QCOMPARE(r.effects, QStringLiteral("Disable"));
}

void TestGif::element()
{
    const QString line = lineWith([](GifRecord &g) {
        g.parameterAddr = 0x0100;
        g.gifName = QStringLiteral("0007_a.gif");
        g.dataFormat = QStringLiteral("RGB565");
        g.writeAddr[0] = 0x0020;
        g.writeAddr_value[0] = 0x0003;
        g.effects = QStringLiteral("Enable");
    });
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    // parameterAddr 0x0100 puts the block at byte 2 × 0x100 = 0x200, and WriteAddr 0x0010 puts the
    // initial value at byte 0x20.
    const QByteArray element = compile(line, c);
    const QByteArray expected = QByteArray::fromHex("050000 01b7" "1000" "2800 3c00 7800 5a00" "0700" "00" "05"
                                                    "0a00" "6400" "00" "0b00" "2000 0300")
                                + QByteArray::fromHex("ffffffff").repeated(7) + QByteArray::fromHex("ffff");
    QCOMPARE(element, expected);
    QCOMPARE(area.bytes.mid(0x200, 54), element.mid(4, 54));  // the length byte with bit 7, then bytes 5-57
    QCOMPARE(area.bytes.mid(0x20, 2), QByteArray::fromHex("000a"));  // Run: the start code
    // Both the block and the initial value fit in the default area, so nothing is logged.
    QVERIFY(area.errorLog.isEmpty());

    // Without effects, on the page pass, without an id or a known format.
    c.pagePassFlag = 1;
    // Lower-case "rgb565" is not the known format name, and this line has no file id and no
    // effects. The slices below are where those differences show.
    const QByteArray plain = compile(lineWith([](GifRecord &g) { g.dataFormat = QStringLiteral("rgb565"); }), c);
    QCOMPARE(plain.left(5), QByteArray::fromHex("0501ffff37"));
    QCOMPARE(plain.mid(15, 2), QByteArray::fromHex("ffff"));
    QCOMPARE(int(uchar(plain.at(23))), 32);
}

void TestGif::initialValue_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("stop");
    QTest::addColumn<QString>("playOnce");
    QTest::addColumn<int>("value");
    // Run starts at the start code, Stop at the stop code and RunOnce at the play-once code.
    QTest::newRow("Run") << "Run" << 10 << 100 << "11" << 10;
    QTest::newRow("Stop") << "Stop" << 10 << 100 << "11" << 100;
    QTest::newRow("RunOnce") << "RunOnce" << 10 << 100 << "11" << 11;
    // Disappear starts halfway between start and stop, (10 + 100) / 2 = 55, and moves up past any
    // of the three codes it hits.
    QTest::newRow("Disappear, halfway") << "Disappear" << 10 << 100 << "11" << 55;
    // Halfway is the start code, the next two are stop and play-once: the first free one.
    QTest::newRow("Disappear beside the codes") << "Disappear" << 10 << 11 << "" << 13;
    // Halfway, (10 + 20) / 2 = 15, is the play-once code, so the value is 16.
    QTest::newRow("Disappear on the play-once code") << "Disappear" << 10 << 20 << "15" << 16;
    // Halfway is 65533, the start code, and 65534 is the stop code, so the first free value is
    // 65535.
    QTest::newRow("Disappear at the top") << "Disappear" << 65533 << 65534 << "0" << 65535;
    // An unknown status reads as Disappear, so it also goes halfway: 40000 / 2 = 20000.
    QTest::newRow("any other status") << "hide" << 0 << 40000 << "1" << 20000;
}

void TestGif::initialValue()
{
    QFETCH(QString, status);
    QFETCH(int, start);
    QFETCH(int, stop);
    QFETCH(QString, playOnce);
    QFETCH(int, value);
    // WriteAddr 0x0040 makes the compile store the initial value at byte 0x80.
    const QString line = exampleWith({{8, QString::number(start)}, {9, QString::number(stop)}, {14, status},
                                      {16, playOnce}, {2, "0x0040"}});
    GifRecord r;
    gif_fromCfgLine(r, line);
    QCOMPARE(int(gif_initialValue(r)), value);
    // After the reader's repairs, a Disappear value must differ from all three codes.
    if (r.defaultStatus == QLatin1String("Disappear")) {
        QVERIFY(value != r.startCode && value != r.stopCode && value != r.playOnceCode);
    }
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    compile(line, c);
    // The value is stored high byte first at 2 × 0x40 = 0x80.
    QCOMPARE(int(uchar(area.bytes.at(0x80))) << 8 | int(uchar(area.bytes.at(0x81))), value);
}

void TestGif::bounds_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("parameterAddr");
    QTest::addColumn<int>("writeAddr");
    QTest::addColumn<QString>("log");
    // The whole log is compared, so line endings and the order of lines matter.
    const QString block = QStringLiteral("gif_0: Gif parameterAddr + datas are more than Max value\n");
    const QString write = QStringLiteral("gif_0: write address is more than Max value\n");
    // The 54-byte block sits at 2 × parameterAddr and must end by the limit. 2 × 0x5FE5 + 54 =
    // 0xC000 just fits, while 0x5FE6 runs 2 bytes over.
    QTest::newRow("Modbus: last block") << 0xC000 << 0x5FE5 << 0x10 << "";
    QTest::newRow("Modbus: block one beyond") << 0xC000 << 0x5FE6 << 0x10 << block;
    // The 2-byte initial value sits at 2 × WriteAddr: 2 × 0x5FFF + 2 = 0xC000 fits, and 0x6000
    // does not. A parameterAddr of 0xFFFF writes no block.
    QTest::newRow("Modbus: last initial value") << 0xC000 << 0xFFFF << 0x5FFF << "";
    QTest::newRow("Modbus: initial value beyond") << 0xC000 << 0xFFFF << 0x6000 << write;
    // The same arithmetic under 0xE000: 2 × 0x6FE5 + 54 = 0xE000.
    QTest::newRow("last block") << 0xE000 << 0x6FE5 << 0x10 << "";
    QTest::newRow("block one beyond") << 0xE000 << 0x6FE6 << 0x10 << block;
    // WriteAddr 0xFFFF is also reported as beyond the limit.
    QTest::newRow("no control variable") << 0xE000 << 0xFFFF << 0xFFFF << write;
    // When both are beyond, the write line comes before the block line.
    QTest::newRow("both beyond") << 0xC000 << 0x7000 << 0x7000 << write + block;
}

void TestGif::bounds()
{
    QFETCH(int, limit);
    QFETCH(int, parameterAddr);
    QFETCH(int, writeAddr);
    ParameterArea area(limit);
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray element = compile(lineWith([&](GifRecord &r) {
        r.parameterAddr = quint16(parameterAddr);
        r.WriteAddr = quint16(writeAddr);
    }), c);
    // The element is 60 bytes whether or not an error was logged.
    QCOMPARE(element.size(), 60);
    QTEST(area.errorLog, "log");
    // The written content is checked only when nothing was logged and an address was given.
    if (area.errorLog.isEmpty() && parameterAddr != 0xFFFF)
        QCOMPARE(area.bytes.mid(2 * parameterAddr, 54), element.mid(4, 54));
    if (area.errorLog.isEmpty() && writeAddr != 0xFFFF)
        QCOMPARE(area.bytes.mid(2 * writeAddr, 2), QByteArray::fromHex("000a"));
}

void TestGif::tableRows_data()
{
    QTest::addColumn<int>("mcuType");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("data");
    QTest::newRow("WriteAddr, English") << 0 << 0 << 32 << 2 << "writeAddr" << "0x0010";
    QTest::newRow("WriteAddr, Chinese") << 0 << 1 << 32 << 2 << QString::fromUtf8("变量地址") << "0x0010";
    QTest::newRow("playAtStart") << 0 << 1 << 32 << 10 << QString::fromUtf8("暂停后重新播放") << "Disable";
    QTest::newRow("effects") << 0 << 0 << 32 << 15 << "effects" << "Disable";
    QTest::newRow("first write action") << 0 << 0 << 32 << 16 << "writeAddr0" << "0xFFFF";
    QTest::newRow("its value") << 0 << 0 << 32 << 17 << "    _value" << "0xFFFF";
    QTest::newRow("last write action, Chinese") << 0 << 1 << 32 << 30 << QString::fromUtf8("操作变量地址7") << "0xFFFF";
    QTest::newRow("its value, Chinese") << 0 << 1 << 32 << 31 << QString::fromUtf8("    _赋值") << "0xFFFF";
    // MCU types 6 and 8 have no effects row, so there are 31 rows and the write actions start at
    // row 15. Types 0 and 9 keep the row.
    QTest::newRow("MCU 6: no effects row") << 6 << 0 << 31 << 15 << "writeAddr0" << "0xFFFF";
    QTest::newRow("MCU 8") << 8 << 0 << 31 << 30 << "    _value" << "0xFFFF";
    QTest::newRow("MCU 9") << 9 << 0 << 32 << 15 << "effects" << "Disable";
}

void TestGif::tableRows()
{
    QFETCH(int, mcuType);
    QFETCH(int, language);
    QFETCH(int, row);
    gif_mcuTypeIndex = mcuType;
    gif_fromCfgLine(gif_workRecord, exampleLine);
    QStandardItemModel model;
    gifKind.paramTable(&model, language);
    QTEST(model.rowCount(), "rows");
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(),
             language == 0 ? QStringLiteral("Parameter") : QString::fromUtf8("参数"));
    QTEST(cell(model, row, 0), "label");
    QTEST(cell(model, row), "data");
}

void TestGif::labelTable()
{
    // 24 label names, including keys such as byteLength and overlay that have no table row.
    QCOMPARE(gifParamNameCount, 24);
    QCOMPARE(gif_paramLabel("WriteAddr", 0), QStringLiteral("writeAddr"));
    QCOMPARE(gif_paramLabel("writeAddr", 1), QString::fromUtf8("操作变量地址"));
    QCOMPARE(gif_paramLabel("writeAddr_value", 0), QStringLiteral("    _value"));
    QCOMPARE(gif_paramLabel("effects", 1), QString::fromUtf8("叠加使能"));
    // Keys without a row still have labels; keys are compared case and all.
    QCOMPARE(gif_paramLabel("byteLength", 1), QString::fromUtf8("数据长度(byte)"));
    QCOMPARE(gif_paramLabel("overlay", 1), QString::fromUtf8("叠加"));
    QCOMPARE(gif_paramLabel("writeaddr", 0), QString());
}

void TestGif::applyTable()
{
    QCOMPARE(gifKind.createWidget(request()), 1);
    // Fields that are not in the table are set by hand, to see which of them survive an apply.
    gif_workRecord.overlay = 0x0004;
    gif_workRecord.spareWord = 9;
    gif_workRecord.byteLength = 4;
    // Row 0 is the name, 2 WriteAddr, 7 the play-once code, 10 playAtStart, 11 interval and 15
    // effects. Rows 18 and 19 are the second write action's address and value.
    edit({{0, "anim"}, {2, "0x0030"}, {7, "12"}, {10, "Enable"}, {11, "300"}, {15, "Enable"}, {18, "0x0050"},
          {19, "0x0007"}});
    const GifRecord &r = gif_workRecord;
    QCOMPARE(r.name, QStringLiteral("anim"));
    QCOMPARE(int(r.WriteAddr), 0x30);
    QCOMPARE(int(r.playOnceCode), 12);
    QCOMPARE(int(r.playAtStart), 1);
    // The 300 typed into row 11 is kept to 8 bits, as on reading: 44.
    QCOMPARE(int(r.interval), 44);
    QCOMPARE(r.effects, QStringLiteral("Enable"));
    QCOMPARE(int(r.writeAddr[1]), 0x50);
    QCOMPARE(int(r.writeAddr_value[1]), 7);
    QCOMPARE(int(r.overlay), 0xFFFF);   // the owner id comes again from the next build
    // spareWord survives the apply, while byteLength comes back as 2.
    QCOMPARE(int(r.spareWord), 9);
    QCOMPARE(int(r.byteLength), 2);

    // Without the effects row the write actions move up one row and effects is off.
    gif_mcuTypeIndex = 7;
    edit({{15, "0x0060"}});
    QCOMPARE(int(gif_workRecord.writeAddr[0]), 0x60);
    // The second write action set by the earlier edit is kept.
    QCOMPARE(int(gif_workRecord.writeAddr[1]), 0x50);
    QCOMPARE(gif_workRecord.effects, QStringLiteral("Disable"));

    // Kept inside the page.
    edit({{3, "700"}, {5, "900"}});
    // X 700 and width 900 on an 800-wide page give width 800 at X 0, and the canvas widget
    // follows.
    QCOMPARE(rectOf(gif_workRecord), QRect(0, 60, 800, 90));
    QCOMPARE(canvasWidgetAt(gifKind, 0)->geometry(), QRect(0, 60, 800, 90));
}

void TestGif::lockedKeepsRectangle()
{
    QCOMPARE(gifKind.createWidget(request()), 1);
    gif_workRecord.lockState = 2;
    // Rows 3 to 6 hold the rectangle and row 8 the start code.
    edit({{3, "1"}, {4, "2"}, {5, "3"}, {6, "4"}, {8, "30"}});
    // The rectangle stays as created, while the start code change still goes through.
    QCOMPARE(rectOf(gif_workRecord), QRect(40, 60, 120, 90));
    QCOMPARE(int(gif_workRecord.startCode), 30);
}

void TestGif::firstFrame()
{
    QVERIFY(QDir(projectDir).mkpath(QStringLiteral("Gif")));
    QImage red(6, 4, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    QImage blue(6, 4, QImage::Format_ARGB32);
    blue.fill(qRgb(0, 0, 255));
    // Two 6 x 4 frames, red then blue.
    QVERIFY(codectest::writeGif(projectDir + QStringLiteral("Gif/0002_run.gif"), {red, blue}));

    const QImage frame = gif_drawPreview(projectDir + QStringLiteral("Gif/0002_run.gif"));
    QCOMPARE(frame.size(), QSize(6, 4));
    // The preview is the first frame at its own size, so red.
    QCOMPARE(frame.pixel(3, 2), qRgb(255, 0, 0));
    QVERIFY(gif_drawPreview(projectDir + QStringLiteral("Gif/none.gif")).isNull());
    QVERIFY(gif_previewOfLine(exampleLine).isNull());  // no file chosen yet

    // After an edit the widget takes the first frame's size.
    QCOMPARE(gifKind.createWidget(request()), 1);
    // Row 12 is the file name, which is looked up in the project's Gif folder.
    edit({{12, "0002_run.gif"}});
    const QImage look = gifKind.look();
    QCOMPARE(look.pixel(0, 0), qRgb(255, 0, 0));
    // Choosing the file replaces the 120 x 90 size with the frame's 6 x 4.
    QCOMPARE(QSize(gif_workRecord.w, gif_workRecord.h), QSize(6, 4));
    QCOMPARE(gifKind.preview(gifKind.workRecordLine()).size(), QSize(6, 4));
}

void TestGif::restoreBeyondTable()
{
    // Slot 40 is beyond the 32 slots, so an error text comes back and slot 0 stays empty.
    QCOMPARE(restoreCanvasWidget(gifKind, QString(exampleLine).replace("gif_0:", "gif_40:"), &m_canvas, 1.0f, {}),
             QStringLiteral("Error gif index:40"));
    QVERIFY(!canvasWidgetAt(gifKind, 0));
    // A scale of 2.0 doubles position and size: (40, 60, 120, 90) becomes (80, 120, 240, 180).
    QCOMPARE(restoreCanvasWidget(gifKind, exampleLine, &m_canvas, 2.0f, {}), QString());
    QCOMPARE(canvasWidgetAt(gifKind, 0)->geometry(), QRect(80, 120, 240, 180));
}

void TestGif::freshAddress()
{
    gifKind.loadWorkRecord(exampleLine);
    // The given 0x0100 becomes WriteAddr, and the next free address, 0x0101, is returned.
    QCOMPARE(gifKind.takeFreshAddresses(0x0100), 0x0101);
    QCOMPARE(int(gif_workRecord.WriteAddr), 0x0100);
}

QTEST_MAIN(TestGif)
#include "tst_gif.moc"
