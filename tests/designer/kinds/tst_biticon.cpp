// The bitIcon kind: its line and repairs, its page and vice elements, the parameter block
// with its bound, its property table and label table, and the pictures it shows and
// measures from the project's Icon folder.
#include "designer/kinds/biticon/biticon.h"

#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "tests/designer/kinds/kindtests.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSet>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// Fields in order: parameterAddr 0x0100, writeAddr 0x0010, bitIndex 3, x 10, y 20, w 32, h 32,
// off-state icon, on-state icon, overlap Enable, name b, overlap owner 0x0005 and lock 1.
const QString goldenLine =
    QStringLiteral("bitIcon_3:0x0100,0x0010,3,10,20,32,32,0012_off.png,0002_on.png,Enable,b,0x0005,1;");

QString lineWith(const std::function<void(BitIconRecord &)> &change)
{
    // Hands goldenLine to the helper with the kind's reader and writer, so each case names only
    // the fields it changes.
    return kindtests::lineWith(goldenLine, bitIcon_fromCfgLine, bitIcon_toCfgLine, change);
}

QByteArray compile(const QString &line, CompileContext &c, bool vice = false)
{
    // Choosing the page or vice compiler by one flag lets parameterBlock run both builds on the
    // same line and context setup.
    return kindtests::compiled(vice ? bitIcon_compileVicePage : bitIcon_compilePage, line, c);
}

using kindtests::cell;

}  // namespace

class TestBitIcon : public QObject {
    Q_OBJECT

    QLabel m_canvas;
    // The next free write address, handed to createWidget through request(). init puts it back to
    // 0x0010, and newWidgetLine shows one widget taking it and advancing it by one.
    quint16 m_next = 0x0010;
    // The temporary project folder lives for the whole run, so the picture saved in initTestCase
    // is there for every case. Its destructor removes the folder.
    std::unique_ptr<QTemporaryDir> m_project;

    NewWidgetRequest request()
    {
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        r.rect = QRect(100, 50, 40, 40);
        // createWidget reads and advances this counter through the pointer, so it must outlive the
        // call.
        r.nextWriteAddress = &m_next;
        return r;
    }

    void edit(int row, const QString &text)
    {
        // Builds the English table for the current work record, changes one data cell and applies
        // it. The line list passed to applyTable is not looked at.
        QStandardItemModel model;
        bitIconKind.paramTable(&model, 0);
        model.setData(model.index(row, 1), text);
        QStringList lines;
        bitIconKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    }

    BitIconRecord work()
    {
        BitIconRecord r;
        // Reads the work record back from its line, so the checks see only what the line keeps.
        bitIcon_fromCfgLine(r, bitIconKind.workRecordLine());
        return r;
    }

private slots:
    void initTestCase()
    {
        m_project = std::make_unique<QTemporaryDir>();
        QVERIFY(m_project->isValid());
        QVERIFY(QDir(m_project->path()).mkpath(QStringLiteral("Icon")));
        // Saves a 24 x 16 blue picture as Icon/0012_off.png, the off-state icon of goldenLine.
        // tableEdits and previewPictures read back its size and colour.
        QImage picture(24, 16, QImage::Format_ARGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(m_project->path() + QStringLiteral("/Icon/0012_off.png")));
    }
    void init()
    {
        resetDesignerState();
        // Set after resetDesignerState, so the kind looks for pictures in this run's temporary
        // project.
        projectDir = m_project->path() + QLatin1Char('/');
        deleteCanvasWidgets();
        m_next = 0x0010;
    }
    void cleanup() { deleteCanvasWidgets(); }

    void newWidgetLine();
    void fullPageAddsNothing();
    void lineRoundTrip();
    void lineReading_data();
    void lineReading();
    void elementGoldenBytes();
    void elementFields_data();
    void elementFields();
    void parameterBlock_data();
    void parameterBlock();
    void labelTable();
    void tableRows_data();
    void tableRows();
    void bitIndexCell_data();
    void bitIndexCell();
    void tableEdits();
    void previewPictures_data();
    void previewPictures();
};

void TestBitIcon::newWidgetLine()
{
    QVERIFY(bitIconKind.createWidget(request()));
    // writeAddr takes m_next (0x0010), parameterAddr and the overlap owner start at 0xFFFF,
    // bitIndex is 0, and the size is the request's 40 x 40.
    QCOMPARE(bitIconKind.workRecordLine(),
             QStringLiteral("bitIcon_0:0xFFFF,0x0010,0,100,50,40,40,,,Disable,bitIcon_0,0xFFFF,1;"));
    QCOMPARE(int(m_next), 0x0011);
    QLabel *label = canvasWidgetAt(bitIconKind, 0);
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("bitIcon_0"));
}

void TestBitIcon::fullPageAddsNothing()
{
    for (int i = 0; i < 128; ++i)
        QVERIFY(bitIconKind.createWidget(request()));
    const QString last = bitIconKind.workRecordLine();
    QVERIFY(last.startsWith(QStringLiteral("bitIcon_127:")));
    QCOMPARE(freeSlot(bitIconKind), -1);
    // Once every slot is taken, createWidget returns false.
    QVERIFY(!bitIconKind.createWidget(request()));
    // The refused request leaves the work record as it was.
    QCOMPARE(bitIconKind.workRecordLine(), last);
}

void TestBitIcon::lineRoundTrip()
{
    BitIconRecord r;
    bitIcon_fromCfgLine(r, goldenLine);
    QString line;
    bitIcon_toCfgLine(line, r);
    QCOMPARE(line, goldenLine);
    // A negative x is written with its sign but read back without it, so -5 becomes 5.
    r.x = -5;
    bitIcon_toCfgLine(line, r);
    QVERIFY(line.contains(QStringLiteral(",-5,")));
    bitIcon_fromCfgLine(r, line);
    QCOMPARE(int(r.x), 5);
}

void TestBitIcon::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("value");  // parameterAddr writeAddr bitIndex overlap name owner lock
    // An empty parameterAddr reads 0xFFFF and a lower-case enable reads Disable. An empty name
    // becomes the object name, an owner without 0x reads 0xFFFF, and lock 0 reads 1.
    QTest::newRow("garbled fields") << "bitIcon_3:,0x0010,3,10,20,32,32,0001_off.png,0002_on.png,enable,,12,0;"
                                    << "65535 16 3 Disable bitIcon_3 65535 1";
    // A line without its last three fields takes the default name, owner 0xFFFF and lock 1.
    QTest::newRow("without the last three fields") << "bitIcon_3:0x0001,0x0002,4,1,2,3,4,a,b,Enable"
                                                   << "1 2 4 Enable bitIcon_3 65535 1";
    // Only the low 8 bits of 300 are kept: 300 - 256 = 44.
    QTest::newRow("bitIndex 300 keeps 8 bits") << "bitIcon_3:0x0001,0x0002,300,1,2,3,4,a,b,Enable,n,0x0005,2;"
                                               << "1 2 44 Enable n 5 2";
    // A bitIndex too large for int reads as 0.
    QTest::newRow("bitIndex beyond int") << "bitIcon_3:0x0001,0x0002,99999999999,1,2,3,4,a,b,Enable,n"
                                         << "1 2 0 Enable n 65535 1";
    QTest::newRow("owner above 0x7FFF") << "bitIcon_3:0x0001,0x0002,1,1,2,3,4,a,b,Disable,n,0x9000,1;"
                                        << "1 2 1 Disable n 32767 1";
    QTest::newRow("owner 0xFFFF") << "bitIcon_3:0x0001,0x0002,1,1,2,3,4,a,b,Disable,n,0xFFFF,1;"
                                  << "1 2 1 Disable n 65535 1";
    // "12" has no 0x prefix, so parameterAddr reads 0, and the empty writeAddr also reads 0. This
    // differs from the empty parameterAddr of the garbled row, which reads 0xFFFF.
    QTest::newRow("parameterAddr without x") << "bitIcon_3:12,,1" << "0 0 1 Disable bitIcon_3 65535 1";
    QTest::newRow("overlap ends at semicolon") << "bitIcon_3:0x0001,0x0002,1,1,2,3,4,a,b,Enable;"
                                               << "1 2 1 Enable bitIcon_3 65535 1";
}

void TestBitIcon::lineReading()
{
    QFETCH(QString, line);
    BitIconRecord r;
    bitIcon_fromCfgLine(r, line);
    // The two-string arg fills %4 with overlap and %5 with name in one call.
    const QString value = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                              .arg(r.parameterAddr)
                              .arg(r.writeAddr)
                              .arg(r.bitIndex)
                              .arg(r.overlap, r.name)
                              .arg(r.overlay)
                              .arg(r.lockState);
    QTEST(value, "value");
}

void TestBitIcon::elementGoldenBytes()
{
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    // The 19-byte page element holds parameterAddr 0x0100 little-endian in bytes 2-3 (00 01) and
    // the length byte 8e in byte 4. It then holds writeAddr 0x0010, x 10 and y 20 as 16-bit words,
    // bitIndex 3 in byte 11, icon ids 12 and 2 at bytes 12 and 14, and the owner 5 at bytes 17-18.
    QCOMPARE(compile(goldenLine, c), QByteArray::fromHex("0f0000018e10000a001400030c000200" "00" "0500"));
    // The block: the length byte with bit 7, then the payload from writeAddr to the reserved byte.
    QCOMPARE(area.bytes.mid(0x200, 14), QByteArray::fromHex("8e10000a001400030c0002000000"));
    // The block starts at 0x200 = 2 x parameterAddr. Its seven non-zero bytes (8e 10 0a 14 03 0c
    // 02) are the only ones in the whole area, so the build writes nothing else.
    QCOMPARE(area.bytes.size() - area.bytes.count('\0'), 7);
    QVERIFY(area.errorLog.isEmpty());

    c.pagePassFlag = 1;
    c.vicePageWidth = 800;
    c.vicePageHeight = 480;
    // The vice element has two more bytes in front, so the same block payload starts at byte 7
    // instead of 5.
    QCOMPARE(compile(goldenLine, c, true), QByteArray::fromHex("05000f0100018e10000a001400030c00020000"));
}

void TestBitIcon::elementFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("expected");
    // With overlap off, byte 4 loses bit 7 and reads 0e instead of 8e.
    QTest::newRow("overlap off") << lineWith([](BitIconRecord &r) { r.overlap = "Disable"; }) << 4
                                 << QByteArray::fromHex("0e");
    QTest::newRow("empty on-state icon") << lineWith([](BitIconRecord &r) { r.onStateIcon.clear(); }) << 14
                                         << QByteArray::fromHex("ffff");
    // An icon name with only two leading digits gives no id, so the bytes read ffff.
    QTest::newRow("two digits are no id") << lineWith([](BitIconRecord &r) { r.offStateIcon = "12_off.png"; })
                                          << 12 << QByteArray::fromHex("ffff");
    // parameterAddr 0xFFFF shows as ffff in bytes 2-3.
    QTest::newRow("no parameter block") << lineWith([](BitIconRecord &r) { r.parameterAddr = 0xFFFF; }) << 2
                                        << QByteArray::fromHex("ffff");
    QTest::newRow("bitIndex") << lineWith([](BitIconRecord &r) { r.bitIndex = 15; }) << 11
                              << QByteArray::fromHex("0f");
}

void TestBitIcon::elementFields()
{
    QFETCH(QString, line);
    QFETCH(int, byte);
    QFETCH(QByteArray, expected);
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray page = compile(line, c);
    // Every variant keeps the page element at 19 bytes.
    QCOMPARE(page.size(), 19);
    QCOMPARE(page.mid(byte, expected.size()), expected);
}

void TestBitIcon::parameterBlock_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("parameterAddr");
    QTest::addColumn<bool>("placed");
    // Under each limit, the first refused address is one past the last accepted one:
    // 0x6FF9/0x6FFA, 0x5FF9/0x5FFA and 0x7FF9/0x7FFA.
    QTest::newRow("0x6FF9 ends at 0xDFFE") << pelmora::elements::kWidgetAreaLimit << 0x6FF9 << true;
    QTest::newRow("0x6FFA reaches 0xE000") << pelmora::elements::kWidgetAreaLimit << 0x6FFA << false;
    QTest::newRow("Modbus 0x5FF9") << pelmora::elements::kWidgetAreaLimitModbus << 0x5FF9 << true;
    QTest::newRow("Modbus 0x5FFA") << pelmora::elements::kWidgetAreaLimitModbus << 0x5FFA << false;
    QTest::newRow("whole memory 0x7FF9") << pelmora::elements::kVariableMemorySize << 0x7FF9 << true;
    QTest::newRow("whole memory 0x7FFA") << pelmora::elements::kVariableMemorySize << 0x7FFA << false;
}

void TestBitIcon::parameterBlock()
{
    QFETCH(int, limit);
    QFETCH(int, parameterAddr);
    QFETCH(bool, placed);
    const QString line = lineWith([&](BitIconRecord &r) { r.parameterAddr = quint16(parameterAddr); });
    // Each build gets a fresh area, and both builds must place or refuse the block the same way.
    for (const bool vice : {false, true}) {
        ParameterArea area(limit);
        CompileContext c = kindtests::pageContext(&area);
        const QByteArray element = compile(line, c, vice);
        QCOMPARE(element.size(), 19);
        // The block starts at byte 2 x parameterAddr, so parameter addresses count 16-bit words.
        const int start = 2 * parameterAddr;
        if (placed) {
            QVERIFY(area.errorLog.isEmpty());
            QCOMPARE(int(uchar(area.bytes.at(start))), 0x8E);
            // After the length byte, the block repeats element bytes 5-16 of the page build or
            // 7-18 of the vice build.
            QCOMPARE(area.bytes.mid(start + 1, 12), element.mid(vice ? 7 : 5, 12));
        } else {
            // A refused block adds one error line, leaves the area all zero and still yields a
            // 19-byte element.
            QCOMPARE(area.errorLog,
                     QStringLiteral("bitIcon_3: bitIcon parameterAddr + datas are more than Max value\n"));
            QCOMPARE(area.bytes.count('\0'), area.bytes.size());
        }
    }
}

void TestBitIcon::labelTable()
{
    // The label table has 14 entries with distinct keys, and each English label equals its key.
    QCOMPARE(int(std::size(bitIcon_paramNames)), 14);
    QSet<QString> keys;
    for (const ParamRow &row : bitIcon_paramNames) {
        keys.insert(QString::fromLatin1(row.key));
        QCOMPARE(QString::fromUtf8(row.english), QString::fromLatin1(row.key));
    }
    QCOMPARE(keys.size(), 14);
    QVERIFY(bitIcon_paramName("overlay"));
    // The lookup returns null for a key that is not in the table.
    QVERIFY(!bitIcon_paramName("byteLength"));
    QCOMPARE(QString::fromUtf8(bitIcon_paramName("overlap")->chinese), QStringLiteral("叠加使能"));
}

void TestBitIcon::tableRows_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("labels");  // the headers, then the rows
    QTest::newRow("English") << 0
                             << QStringList{"Parameter", "Data", "name", "parameterAddr", "writeAddr", "bitIndex", "X",
                                            "Y", "W", "H", "offStateIcon", "onStateIcon", "overlap"};
    QTest::newRow("Chinese") << 1
                             << QStringList{"参数", "数据", "控件名称", "参数地址", "变量地址", "状态位选择", "X坐标",
                                            "Y坐标", "宽度", "高度", "关状态图标", "开状态图标", "叠加使能"};
}

void TestBitIcon::tableRows()
{
    QFETCH(int, language);
    bitIconKind.loadWorkRecord(goldenLine);
    QStandardItemModel model;
    bitIconKind.paramTable(&model, language);
    QStringList labels{model.headerData(0, Qt::Horizontal).toString(), model.headerData(1, Qt::Horizontal).toString()};
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row) {
        labels << cell(model, row, 0);
        values << cell(model, row);
    }
    QTEST(labels, "labels");
    // bitIndex is shown as "bit3" and addresses as 0x followed by four hex digits.
    QCOMPARE(values, (QStringList{"b", "0x0100", "0x0010", "bit3", "10", "20", "32", "32", "0012_off.png",
                                  "0002_on.png", "Enable"}));
}

void TestBitIcon::bitIndexCell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bitIndex");
    // "bit5" and a plain "12" both yield their digits.
    QTest::newRow("bit5") << "bit5" << 5;
    QTest::newRow("plain 12") << "12" << 12;
    // A cell without a digit gives the line "-1", whose one digit is 1.
    QTest::newRow("no digit") << "bit" << 1;
}

void TestBitIcon::bitIndexCell()
{
    QFETCH(QString, text);
    bitIconKind.loadWorkRecord(goldenLine);
    edit(3, text);
    QTEST(int(work().bitIndex), "bitIndex");
}

void TestBitIcon::tableEdits()
{
    // An edit resets the owner id and takes the off-state icon's size.
    bitIconKind.loadWorkRecord(goldenLine);
    // The size comes from the off-state picture 0012_off.png, 24 x 16, even though the edited cell
    // is the on-state icon. x and y stay 10 and 20.
    edit(9, QStringLiteral("0003_on.png"));
    BitIconRecord r = work();
    QCOMPARE(int(r.overlay), 0xFFFF);
    QCOMPARE(r.onStateIcon, QStringLiteral("0003_on.png"));
    QCOMPARE(QRect(r.x, r.y, r.w, r.h), QRect(10, 20, 24, 16));

    // A separator in a text cell keeps the old text.
    edit(0, QStringLiteral("x;y"));
    // The name and the off-state icon keep "b" and "0012_off.png".
    edit(8, QStringLiteral("a,b.png"));
    r = work();
    QCOMPARE(r.name, QStringLiteral("b"));
    QCOMPARE(r.offStateIcon, QStringLiteral("0012_off.png"));

    // Without an off-state icon: W beyond the page is cut and X moves to 0.
    edit(8, QString());
    // With no off-state picture, the typed W counts: 900 is cut to the 800-wide frame and x moves
    // from 10 to 0. h stays at the 16 taken from the earlier picture.
    edit(6, QStringLiteral("900"));
    r = work();
    QCOMPARE(QRect(r.x, r.y, r.w, r.h), QRect(0, 20, 800, 16));

    // Locked: the rectangle stays, every other field follows the table.
    bitIconKind.setWorkRecordLockState(2);
    // The X edit to 50 is ignored while the lock is 2.
    edit(4, QStringLiteral("50"));
    edit(10, QStringLiteral("Disable"));
    r = work();
    QCOMPARE(QRect(r.x, r.y, r.w, r.h), QRect(0, 20, 800, 16));
    QCOMPARE(r.overlap, QStringLiteral("Disable"));
    // Applying the table keeps lock state 2.
    QCOMPARE(int(r.lockState), 2);
}

void TestBitIcon::previewPictures_data()
{
    QTest::addColumn<QString>("offStateIcon");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRgb>("pixel");  // at (5, 5)
    // A file that loads gives its own 24 x 16 blue picture.
    QTest::newRow("picture of the file") << "0012_off.png" << QSize(24, 16) << qRgba(0, 0, 255, 255);
    // A missing file still yields a 20 x 20 picture whose pixel (5, 5) is fully transparent.
    QTest::newRow("stand-in for a missing file") << "0013_missing.png" << QSize(20, 20) << qRgba(0, 0, 0, 0);
    QTest::newRow("none before an icon is chosen") << "" << QSize() << QRgb(0);
}

void TestBitIcon::previewPictures()
{
    QFETCH(QString, offStateIcon);
    QFETCH(QSize, size);
    // preview works from the line it is given, not from the work record.
    const QImage picture = bitIconKind.preview(lineWith([&](BitIconRecord &r) { r.offStateIcon = offStateIcon; }));
    // Rows with an invalid QSize expect a null image.
    if (!size.isValid()) {
        QVERIFY(picture.isNull());
        return;
    }
    QCOMPARE(picture.size(), size);
    QTEST(picture.pixel(5, 5), "pixel");
}

QTEST_MAIN(TestBitIcon)
#include "tst_biticon.moc"
