// The batVar kind: its line with eight write pairs, its 51-byte touch element at every
// rotation and in the host form, and its property table.
#include "designer/common/designerstate.h"
#include "designer/kinds/batvar/batvar.h"
#include "designer/kinds/canvasslots.h"
#include "tests/designer/kinds/kindtests.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// Builds sixteen "0xFFFF," fields, which are the eight address/value pairs of a new record, all
// marked unused. Each field keeps its trailing comma, so the name field follows directly after it.
QString unusedPairs()
{
    QString s;
    for (int i = 0; i < 16; ++i)
        s += QStringLiteral("0xFFFF,");
    return s;
}

// The line of a fresh widget at slot 0. It holds x, y, w and h of request(), then an empty
// released icon, pressed icon and page, then the sixteen unused pair fields. After those come the
// name, two Disable options, trigger value 0x0000, overlap group 0xFFFF (none) and lock state 1.
// newBatVar compares createWidget's output with it, so it must track the kind's defaults.
const QString newLine = QStringLiteral("batVar_0:100,50,80,40,,,,") + unusedPairs()
                        + QStringLiteral("batVar_0,Disable,Disable,0x0000,0xFFFF,1;");

QString lineWith(const std::function<void(BatVarRecord &)> &change)
{
    // Hands newLine to the helper together with the kind's own reader and writer, so each case
    // names only the fields it changes.
    return kindtests::lineWith(newLine, batVar_fromCfgLine, batVar_toCfgLine, change);
}

// Icons 12 and 13, Page3, pairs 0 (0x0010 = 1) and 7 (0x0200 = 0xABCD), reported.
QString workedLine(const std::function<void(BatVarRecord &)> &change = {})
{
    // These settings run first and the caller's change runs last, so a data row can override any
    // of them.
    return lineWith([&](BatVarRecord &r) {
        r.unpressedIcon = QStringLiteral("0012_up.png");
        r.pressedIcon = QStringLiteral("0013_down.png");
        r.pageGoto = QStringLiteral("Page3");
        r.writeAddr[0] = 0x0010;
        r.writeAddr_value[0] = 1;
        r.writeAddr[7] = 0x0200;
        r.writeAddr_value[7] = 0xABCD;
        r.reportToHost = QStringLiteral("Enable");
        // An empty std::function is skipped here, because calling it would throw
        // std::bad_function_call.
        if (change)
            change(r);
    });
}

// Payload bytes 8-49 of the worked line: icons, page, pairs, no overlay group.
QByteArray workedTail()
{
    // Each pair is two little-endian 16-bit words. So 1000 0100 is address 0x0010 with value 1,
    // and 0002 cdab is address 0x0200 with value 0xABCD.
    QByteArray pairs = QByteArray::fromHex("1000" "0100");
    // Pairs 1 to 6 are unused, so their address and value both come out as ffff.
    for (int i = 1; i < 7; ++i)
        pairs += QByteArray::fromHex("ffffffff");
    pairs += QByteArray::fromHex("0002" "cdab");
    // Icon ids 12 and 13 and page 3 take 6 bytes, the eight pairs take 32 bytes, and the closing
    // ffff (no overlap group) takes 2. With the 3 header bytes and 8 coordinate bytes of each row,
    // this gives the 51 bytes that element() checks.
    return QByteArray::fromHex("0c00" "0d00" "0300") + pairs + QByteArray::fromHex("ffff");
}

using kindtests::cell;

}  // namespace

class TestBatVar : public QObject {
    Q_OBJECT

    QLabel m_canvas;

    // Every new widget asks for (100, 50) 80 x 40 on m_canvas. The table edits below start from
    // this rectangle.
    NewWidgetRequest request()
    {
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        r.rect = QRect(100, 50, 80, 40);
        return r;
    }

private slots:
    void init()
    {
        // Each case starts from reset designer state and an empty canvas. That way the first
        // createWidget takes slot 0 and names it batVar_0, as newLine expects.
        resetDesignerState();
        deleteCanvasWidgets();
    }
    void cleanup() { deleteCanvasWidgets(); }

    void newBatVar();
    void fullPage();
    void lineReading_data();
    void lineReading();
    void lineRoundTrip();
    void element_data();
    void element();
    void tableRows_data();
    void tableRows();
    void tableEdits_data();
    void tableEdits();
};

void TestBatVar::newBatVar()
{
    // createWidget returns 1 when it places a widget and 0 when every slot is taken (see
    // fullPage).
    QCOMPARE(batVarKind.createWidget(request()), 1);
    QCOMPARE(batVarKind.workRecordLine(), newLine);
    QStringList lines{QStringLiteral("Page:x")};
    // storeLine appends the work record's line after the lines already in the list, so "Page:x"
    // stays first.
    batVarKind.storeLine(QStringLiteral("batVar_0"), lines);
    QCOMPARE(lines, QStringList({QStringLiteral("Page:x"), newLine}));
    // A new batVar hands out no write addresses, which matches its pairs starting unused.
    QVERIFY(batVarKind.takeFreshAddresses == nullptr);  // its pairs start unused
}

void TestBatVar::fullPage()
{
    // 128 widgets fill every slot, and the last one is named batVar_127.
    for (int i = 0; i < 128; ++i)
        QCOMPARE(batVarKind.createWidget(request()), 1);
    // The 129th request gets 0 and leaves the work record at batVar_127, which the next checks
    // confirm.
    QCOMPARE(batVarKind.createWidget(request()), 0);
    QCOMPARE(freeSlot(batVarKind), -1);
    QVERIFY(batVarKind.workRecordLine().startsWith(QStringLiteral("batVar_127:")));
    QCOMPARE(QString::fromLatin1(batVarKind.fullMessage), QStringLiteral("New batVar id is over the maximum"));
}

void TestBatVar::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // This line ends after H, so every later field reads at its default: pair 7's address is
    // 0xFFFF, the trigger is 0, the overlap group is 0xFFFF and the lock state is 1.
    const QString shortLine = QStringLiteral("batVar_4:1,2,3,4;");
    QTest::newRow("short: height") << shortLine << "h" << "4";
    QTest::newRow("short: pair") << shortLine << "addr7" << "65535";
    QTest::newRow("short: name") << shortLine << "name" << "batVar_4";
    QTest::newRow("short: option") << shortLine << "reportToHost" << "Disable";
    QTest::newRow("short: trigger") << shortLine << "trigger" << "0";
    QTest::newRow("short: overlay") << shortLine << "overlay" << "65535";
    QTest::newRow("short: lock") << shortLine << "lockState" << "1";
    // The first pair is 0x20/1234 and the second is empty/0x7, followed by twelve empty pair
    // fields. The name field holds n;x.
    const QString typed = QStringLiteral("batVar_4:1,2,3,4,a.png,b.png,Page2,0x20,1234,,0x7,")
                          + QStringLiteral(",,,,,,,,,,,,n;x,enable,Enable,0x1A,0x9000,2;");
    QTest::newRow("pair address") << typed << "addr0" << "32";
    // 1234 has no 0x prefix, so it reads as 0. An empty address reads as 0xFFFF, the unused mark.
    QTest::newRow("pair value without 0x reads 0") << typed << "value0" << "0";
    QTest::newRow("empty pair address is unused") << typed << "addr1" << "65535";
    QTest::newRow("a ; ends the name") << typed << "name" << "n";
    // The reader ignores the sign, so -7 reads as 7.
    QTest::newRow("minus sign dropped") << "batVar_4:-7,2,3,4;" << "x" << "7";
    const QString overlaid = lineWith([](BatVarRecord &r) { r.overlay = 0x9000; });
    // An overlap group above 0x7FFF, here 0x9000, is capped to 0x7FFF (32767).
    QTest::newRow("overlay 0x9000 is 0x7FFF") << overlaid << "overlay" << "32767";
    // With no digits after "batVar_", the slot reads as 0xFFFF.
    QTest::newRow("no digits in the name") << "batVar_:1,2,3,4;" << "slot" << "65535";
}

void TestBatVar::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    BatVarRecord r;
    batVar_fromCfgLine(r, line);
    // Maps each field name used by the data rows to its value as text.
    const QMap<QString, QString> values{
        {"slot", QString::number(r.slot)},
        {"x", QString::number(r.x)},
        {"h", QString::number(r.h)},
        {"addr0", QString::number(r.writeAddr[0])},
        {"value0", QString::number(r.writeAddr_value[0])},
        {"addr1", QString::number(r.writeAddr[1])},
        {"addr7", QString::number(r.writeAddr[7])},
        {"name", r.name},
        {"reportToHost", r.reportToHost},
        {"trigger", QString::number(r.hostControl_triggerValue)},
        {"overlay", QString::number(r.overlay)},
        {"lockState", QString::number(r.lockState)},
    };
    // This catches a data row that names a field missing from the map, which QMap::value would
    // otherwise turn into an empty string and a misleading mismatch.
    QVERIFY(values.contains(field));
    QTEST(values.value(field), "value");
}

void TestBatVar::lineRoundTrip()
{
    // Sets the fields that workedLine leaves at their defaults, so the read-and-write cycle must
    // keep every field, including pair 7 at the end of the pair run.
    const QString line = workedLine([](BatVarRecord &r) {
        r.hostControl = QStringLiteral("Enable");
        r.hostControl_triggerValue = 0x0042;
        r.overlay = 2;
        r.lockState = 2;
    });
    BatVarRecord r;
    batVar_fromCfgLine(r, line);
    QCOMPARE(int(r.writeAddr[7]), 0x0200);
    QCOMPARE(int(r.writeAddr_value[7]), 0xABCD);
    QString again;
    batVar_toCfgLine(again, r);
    QCOMPARE(again, line);
}

void TestBatVar::element_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("pass");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray tail = workedTail();
    // After the three header bytes come little-endian left, top, right and bottom. Here 6400 3200
    // b300 5900 are 100, 50, 179 and 89, where 179 = 100 + 80 - 1 and 89 = 50 + 40 - 1.
    QTest::newRow("upright") << workedLine() << 0 << 0
                             << QByteArray::fromHex("0bc030" "6400" "3200" "b300" "5900") + tail;
    // Read as 710, 100, 749 and 179. Here 710 = 799 - 89 and 749 = 799 - 50, while the upright
    // left and right (100 and 179) become the top and bottom.
    QTest::newRow("rotation 1") << workedLine() << 1 << 0
                                << QByteArray::fromHex("0bc030" "c602" "6400" "ed02" "b300") + tail;
    // Read as 620, 390, 699 and 429, that is 799 - 179, 479 - 89, 799 - 100 and 479 - 50.
    QTest::newRow("rotation 2") << workedLine() << 2 << 0
                                << QByteArray::fromHex("0bc030" "6c02" "8601" "bb02" "ad01") + tail;
    // Read as 50, 300, 89 and 379. The upright top and bottom become left and right, with 300 =
    // 479 - 179 and 379 = 479 - 100.
    QTest::newRow("rotation 3") << workedLine() << 3 << 0
                                << QByteArray::fromHex("0bc030" "3200" "2c01" "5900" "7b01") + tail;
    // With hostControl Enable, the left word becomes ffff and the top word holds the trigger value
    // 7. The right and bottom words stay the same.
    QTest::newRow("host form") << workedLine([](BatVarRecord &r) {
        r.hostControl = QStringLiteral("Enable");
        r.hostControl_triggerValue = 0x0007;
    }) << 0 << 0 << QByteArray::fromHex("0bc030" "ffff" "0700" "b300" "5900") + tail;
    // Only the second header byte changes, from c0 to 81. Pass 1 sets its low bit, and the
    // lower-case "enable" counts as Disable, which clears 0x40.
    QTest::newRow("cross-page pass, silent")
        << workedLine([](BatVarRecord &r) { r.reportToHost = QStringLiteral("enable"); }) << 0 << 1
        << QByteArray::fromHex("0b8130" "6400" "3200" "b300" "5900") + tail;
    // The last two tail bytes are the overlap group, so writing 05 00 gives little-endian 5 for
    // overlay 5.
    QByteArray grouped = tail;
    grouped[grouped.size() - 2] = 5;
    grouped[grouped.size() - 1] = 0;
    QTest::newRow("overlap group") << workedLine([](BatVarRecord &r) { r.overlay = 5; }) << 0 << 0
                                   << QByteArray::fromHex("0bc030" "6400" "3200" "b300" "5900") + grouped;
}

void TestBatVar::element()
{
    QFETCH(QString, line);
    QFETCH(int, rotation);
    QFETCH(int, pass);
    ParameterArea area;
    // The area is copied before the build so that any byte the element compiler writes into it
    // shows in the last comparison.
    const QByteArray before = area.bytes;
    CompileContext c = kindtests::pageContext(&area);
    c.screenRotation = rotation;
    c.pagePassFlag = pass;
    // The 800 x 480 frame is where the rotated rows' 799 and 479 come from.
    c.vicePageWidth = 800;
    c.vicePageHeight = 480;
    const QByteArray bytes = kindtests::compiled(batVar_compilePage, line, c);
    QCOMPARE(bytes.size(), 51);
    QTEST(bytes, "bytes");
    QVERIFY(area.bytes == before);  // the pairs are written by the module, not by the build
}

void TestBatVar::tableRows_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    // Rows 8 to 23 hold the eight pairs, each as an address row followed by an indented _value
    // row. So pair n's address is on row 8 + 2n: pair 7 lands on row 22 and its value on row 23.
    QTest::newRow("first pair") << 0 << 8 << "writeAddr0" << "0x0010";
    QTest::newRow("first value") << 0 << 9 << "    _value" << "0x0001";
    QTest::newRow("last pair in Chinese") << 1 << 22 << QString::fromUtf8("操作变量地址7") << "0x0200";
    QTest::newRow("last value in Chinese") << 1 << 23 << QString::fromUtf8("    _赋值") << "0xABCD";
    QTest::newRow("report") << 0 << 24 << "reportToHost" << "Enable";
    // workedLine leaves the trigger at its default, so the sub-row shows 0x0000.
    QTest::newRow("trigger") << 0 << 26 << "    _triggerValue" << "0x0000";
}

void TestBatVar::tableRows()
{
    QFETCH(int, language);
    batVarKind.loadWorkRecord(workedLine());
    QStandardItemModel model;
    batVarKind.paramTable(&model, language);
    // The table has 27 rows in either language.
    QCOMPARE(model.rowCount(), 27);
    QFETCH(int, row);
    QTEST(cell(model, row, 0), "label");
    QTEST(cell(model, row), "value");
}

void TestBatVar::tableEdits_data()
{
    QTest::addColumn<int>("lock");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // A cleared address cell is stored as 0xFFFF, the unused mark. A value typed without 0x is
    // stored as 0, matching the line reader.
    QTest::newRow("pair address emptied") << 1 << 8 << "" << "addr0" << "65535";
    QTest::newRow("pair value without 0x") << 1 << 9 << "1234" << "value0" << "0";
    // The record is loaded with overlap group 3 and leaves with 0xFFFF, even though the edit
    // re-enters the same Enable.
    QTest::newRow("overlap group reset") << 1 << 24 << "Enable" << "overlay" << "65535";
    // With lock state 2, y stays 50 whatever the cell says. With lock state 1, the same edit moves
    // the widget to 300.
    QTest::newRow("locked keeps its place") << 2 << 2 << "300" << "y" << "50";
    QTest::newRow("moved") << 1 << 2 << "300" << "y" << "300";
    // An h of 500 from y 50 would pass the 480-high frame, so h is cut to 480 and y moves to 0.
    QTest::newRow("taller than the page") << 1 << 4 << "500" << "rect" << "100,0,80,480";
    // A ; ends a record and a , ends a field, so such a cell is refused and the old text stays.
    QTest::newRow("name with a semicolon kept") << 1 << 0 << "a;b" << "name" << "batVar_0";
    QTest::newRow("page with a comma kept") << 1 << 7 << "Page1,2" << "pageGoto" << "Page3";
    // The project folder is empty, so the picture cannot load and the typed 80 x 40 stays.
    QTest::newRow("missing picture keeps the size") << 1 << 5 << "0099_gone.png" << "rect" << "100,50,80,40";
}

void TestBatVar::tableEdits()
{
    QFETCH(int, lock);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QTemporaryDir dir;  // an empty project: no picture loads
    projectDir = dir.path() + QLatin1Char('/');
    QCOMPARE(batVarKind.createWidget(request()), 1);
    // The work record starts with overlap group 3, so the reset to 0xFFFF can be seen, and with no
    // released icon.
    batVarKind.loadWorkRecord(workedLine([](BatVarRecord &r) { r.overlay = 3; }).replace(
        QStringLiteral("0012_up.png"), QString()));
    // The lock is set before the table is built and applied, so applyTable sees it.
    batVarKind.setWorkRecordLockState(lock);
    QStandardItemModel model;
    batVarKind.paramTable(&model, 0);
    // Only column 1, the data column, is edited. Column 0 holds the labels.
    model.setData(model.index(row, 1), text);
    QStringList lines;
    batVarKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    const BatVarRecord &r = batVar_workRecord;
    const QMap<QString, QString> values{
        {"addr0", QString::number(r.writeAddr[0])},
        {"value0", QString::number(r.writeAddr_value[0])},
        {"overlay", QString::number(r.overlay)},
        {"y", QString::number(r.y)},
        {"name", r.name},
        {"pageGoto", r.pageGoto},
        {"rect", QStringLiteral("%1,%2,%3,%4").arg(r.x).arg(r.y).arg(r.w).arg(r.h)},
    };
    QVERIFY(values.contains(field));
    QTEST(values.value(field), "value");
    // applyTable moves and resizes the slot-0 canvas widget to the record's rectangle.
    QCOMPARE(canvasWidgetAt(batVarKind, 0)->geometry(), QRect(r.x, r.y, r.w, r.h));
}

QTEST_MAIN(TestBatVar)
#include "tst_batvar.moc"
