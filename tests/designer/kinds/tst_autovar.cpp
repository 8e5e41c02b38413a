// The autoVar kind: the new widget's line and element, the reader's repairs, the limits as
// big-endian numbers, the parameter block's bound, and edits through the property table.
#include "designer/common/designerstate.h"
#include "designer/kinds/autovar/autovar.h"
#include "designer/kinds/canvasslots.h"

#include "tests/designer/kinds/kindtests.h"
#include "tests/support/scripteddialogs.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// Builds sixteen "0xFFFF" values joined by commas; in the line they fill indexes 18 to 33, the
// write address and value pairs, which the table shows alternating as "writeAddrN" and "
// _value".
QString emptyPairs()
{
    QStringList pairs;
    for (int i = 0; i < 16; ++i)
        pairs << QStringLiteral("0xFFFF");
    return pairs.join(QLatin1Char(','));
}

// The 36 values of a new widget's line: indexes 0 to 17, the sixteen pair values, the name at 34
// and the lock state at 35. X, Y, W and H at indexes 1 to 4 match request()'s rectangle, and the
// 0x0010 at index 5 is the value init() puts in m_next.
const QString newLine = QStringLiteral("autoVar_0:0xFFFF,100,50,80,30,0x0010,0,0,1,2,1,1,0xFFFF,short,0,100,+,Disable,")
                        + emptyPairs() + QStringLiteral(",autoVar_0,1;");

// Goes through the reader and writer, so every field comes out in the writer's form;
// lineWithFields, by contrast, can produce text the reader still has to repair.
QString lineWith(const std::function<void(AutoVarRecord &)> &change)
{
    return kindtests::lineWith(newLine, autoVar_fromCfgLine, autoVar_toCfgLine, change);
}

// A negative count from autoVar_compilePage gives an empty array.
QByteArray compile(const QString &line, CompileContext &c)
{
    return kindtests::compiled(autoVar_compilePage, line, c);
}

// The values of a line (after the ":"), the lock's ";" dropped.
QStringList fieldsOf(const QString &line)
{
    // With no ":" indexOf gives -1, so the whole line is kept; chop(1) drops the last character
    // whether or not it is the ";".
    QString values = line.mid(line.indexOf(QLatin1Char(':')) + 1);
    values.chop(1);
    return values.split(QLatin1Char(','));
}

// The new widget's line with some values replaced: "index=text" (0 = parameterAddr).
QString lineWithFields(const QStringList &changes)
{
    QStringList fields = fieldsOf(newLine);
    for (const QString &change : changes) {
        const int eq = change.indexOf(QLatin1Char('='));
        // Each index must be 0 to 35; the text is all after the first "=", so "0=" empties
        // parameterAddr.
        fields[change.left(eq).toInt()] = change.mid(eq + 1);
    }
    return QStringLiteral("autoVar_0:") + fields.join(QLatin1Char(',')) + QLatin1Char(';');
}

}  // namespace

// Each test starts from a reset designer state, no canvas widgets, next write address 0x0010 and
// no scripted dialog answers, so no slot count or work record carries over between tests.
class TestAutoVar : public QObject {
    Q_OBJECT

    QLabel m_canvas;
    quint16 m_next = 0;
    // tableEdits checks that this stays at zero, so no edit it runs opens a dialog.
    pelmora::test::ScriptedDialogs m_dialogs;

    NewWidgetRequest request()
    {
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        r.rect = QRect(100, 50, 80, 30);
        r.nextWriteAddress = &m_next;
        return r;
    }

    // Applies the row's text through the table of the work record.
    void edit(int row, const QString &text, int pageWidth = 800)
    {
        // Builds the table from the work record, changes column 1 of one row and applies it with a
        // page pageWidth wide, 480 high, at zoom 1; the lines the apply fills are not looked at.
        QStandardItemModel model;
        autoVarKind.paramTable(&model, 0);
        model.setData(model.index(row, 1), text);
        QStringList lines;
        autoVarKind.applyTable(&model, lines, PageFrame{pageWidth, 480, 1.0f});
    }

private slots:
    void init()
    {
        resetDesignerState();
        deleteCanvasWidgets();
        m_next = 0x0010;
        m_dialogs.clear();
    }
    void cleanup() { deleteCanvasWidgets(); }

    void newWidgetLineAndBytes();
    void fullPageAddsNothing();
    void lineReading_data();
    void lineReading();
    void elementFields_data();
    void elementFields();
    void parameterBlockBound_data();
    void parameterBlockBound();
    void controlStartValue();
    void tableRows();
    void tableEdits_data();
    void tableEdits();
    void restoreErrors_data();
    void restoreErrors();
};

void TestAutoVar::newWidgetLineAndBytes()
{
    // createWidget returns 1 when it places a widget, and it uses up one write address.
    QCOMPARE(autoVarKind.createWidget(request()), 1);
    QCOMPARE(autoVarKind.workRecordLine(), newLine);
    QCOMPARE(int(m_next), 0x0011);
    // The kind takes no fresh addresses when pasted.
    QVERIFY(!autoVarKind.takeFreshAddresses);

    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    c.pagePassFlag = 1;  // never carried by this kind
    const QByteArray expected = QByteArray::fromHex("1100ffff41ffff811000000001000200") + QByteArray(15, '\0')
                                + QByteArray::fromHex("6401000100") + QByteArray(32, char(0xFF))
                                + QByteArray::fromHex("0100");
    // The size is compared first so that a length mismatch shows apart from a content mismatch;
    // the 32 bytes of 0xFF are the sixteen 0xFFFF pair values.
    QCOMPARE(expected.size(), autoVarElementSize);
    QCOMPARE(compile(newLine, c), expected);
    // parameterAddr 0xFFFF in newLine places no parameter block and logs nothing.
    QVERIFY(area.errorLog.isEmpty());
}

void TestAutoVar::fullPageAddsNothing()
{
    // 64 widgets fit, slots 0 to 63; the 65th call returns 0 and leaves both the address counter
    // and the work record as they were.
    for (int i = 0; i < 64; ++i)
        QCOMPARE(autoVarKind.createWidget(request()), 1);
    QCOMPARE(int(m_next), 0x0010 + 64);
    const QString last = autoVarKind.workRecordLine();
    QCOMPARE(autoVarKind.createWidget(request()), 0);
    QCOMPARE(int(m_next), 0x0010 + 64);
    QCOMPARE(autoVarKind.workRecordLine(), last);
}

void TestAutoVar::lineReading_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("expected");  // "index=text" of the line written back
    // Fields 7, 8 and 9 end up distinct. In "then past once", 3,5,3 moves field 9 by 2 to 5, where
    // it meets field 8 and moves once more to 6.
    QTest::newRow("codes 0,0,0") << QStringList{"7=0", "8=0", "9=0"} << QStringList{"7=0", "8=1", "9=2"};
    QTest::newRow("codes 5,5,6") << QStringList{"7=5", "8=5", "9=6"} << QStringList{"7=5", "8=6", "9=7"};
    QTest::newRow("codes 3,4,4") << QStringList{"7=3", "8=4", "9=4"} << QStringList{"7=3", "8=4", "9=5"};
    QTest::newRow("stop equal to loop moves by 2") << QStringList{"7=3", "8=7", "9=3"}
                                                   << QStringList{"7=3", "8=7", "9=5"};
    QTest::newRow("then past once") << QStringList{"7=3", "8=5", "9=3"} << QStringList{"7=3", "8=5", "9=6"};
    QTest::newRow("interval 0") << QStringList{"11=0"} << QStringList{"11=1"};
    QTest::newRow("minus dropped from X") << QStringList{"1=-5"} << QStringList{"1=5"};
    QTest::newRow("empty parameterAddr") << QStringList{"0="} << QStringList{"0=0x0000"};
    QTest::newRow("empty pair field") << QStringList{"18=", "19="} << QStringList{"18=0xFFFF", "19=0xFFFF"};
    QTest::newRow("max below min") << QStringList{"14=10", "15=5"} << QStringList{"14=10", "15=11"};
    // With min at the largest 64-bit value, max cannot become min + 1 as it does for 10 and 5
    // (giving 11), so it is set equal to min.
    QTest::newRow("largest min keeps max equal") << QStringList{"14=9223372036854775807", "15=5"}
                                                 << QStringList{"14=9223372036854775807", "15=9223372036854775807"};
    QTest::newRow("X of eleven digits reads 0") << QStringList{"1=12345678901"} << QStringList{"1=0"};
    QTest::newRow("negative max below min") << QStringList{"14=-3", "15=-9"} << QStringList{"14=-3", "15=-2"};
    // The reader keeps digits and a single leading minus: "1.5" becomes 15 and "x-2-0" becomes
    // -20.
    QTest::newRow("decimal point dropped") << QStringList{"14=1.5"} << QStringList{"14=15"};
    QTest::newRow("minus only first") << QStringList{"14=x-2-0"} << QStringList{"14=-20"};
    QTest::newRow("lock 0") << QStringList{"35=0"} << QStringList{"35=1"};
    QTest::newRow("texts kept") << QStringList{"13=int", "16=down", "17=enable"}
                                << QStringList{"13=int", "16=down", "17=enable"};
}

// A round trip through reader and writer; only the listed indexes are compared, and the line must
// still have 36 values.
void TestAutoVar::lineReading()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, expected);
    AutoVarRecord r;
    autoVar_fromCfgLine(r, lineWithFields(changes));
    QString line;
    autoVar_toCfgLine(line, r);
    const QStringList fields = fieldsOf(line);
    QCOMPARE(fields.size(), 36);
    for (const QString &e : expected) {
        const int eq = e.indexOf(QLatin1Char('='));
        QCOMPARE(fields.at(e.left(eq).toInt()), e.mid(eq + 1));
    }
}

void TestAutoVar::elementFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("expected");
    // The limits are 8-byte big-endian two's complement at bytes 16 and 24, so -20 fills with 0xff
    // and ends in 0xec.
    QTest::newRow("min -20") << lineWith([](AutoVarRecord &r) { r.minValue = "-20"; }) << 16
                             << QByteArray::fromHex("ffffffffffffffec");
    QTest::newRow("max beyond 32 bits") << lineWith([](AutoVarRecord &r) { r.maxValue = "4294967296"; }) << 24
                                        << QByteArray::fromHex("0000000100000000");
    QTest::newRow("lone minus reads 0") << lineWith([](AutoVarRecord &r) { r.minValue = "-"; }) << 16
                                        << QByteArray(8, '\0');
    // The target address is little-endian at bytes 5 and 6 (0x1234 as 34 12), followed by the type
    // byte.
    QTest::newRow("int target") << lineWith([](AutoVarRecord &r) {
        r.dataType = "int";
        r.targetAddr = 0x1234;
    }) << 5 << QByteArray::fromHex("341282");
    // The type text is matched case by case, so "Short" is not taken as the line's "short".
    QTest::newRow("unknown type as ushort") << lineWith([](AutoVarRecord &r) { r.dataType = "Short"; }) << 7
                                            << QByteArray::fromHex("01");
    QTest::newRow("down, report") << lineWith([](AutoVarRecord &r) {
        r.gradation = "-";
        r.reportToHost = "Enable";
    }) << 68 << QByteArray::fromHex("0001");
    // Only "-" counts as down, and the report byte is set only for "Enable" spelt that way;
    // "enable" leaves it 0.
    QTest::newRow("up by any other text, report lower case") << lineWith([](AutoVarRecord &r) {
        r.gradation = "down";
        r.reportToHost = "enable";
    }) << 68 << QByteArray::fromHex("0100");
    // Step and interval are 16-bit little-endian at bytes 32 and 34: 500 is 0x01F4, written f4 01.
    QTest::newRow("step and interval") << lineWith([](AutoVarRecord &r) {
        r.stepValue = 0x0203;
        r.interval = 500;
    }) << 32 << QByteArray::fromHex("0302f401");
    // The pairs are 4 bytes each from byte 36, so pair 7 starts at 36 + 7 × 4 = 64.
    QTest::newRow("write pair 7") << lineWith([](AutoVarRecord &r) {
        r.writeAddr[7] = 0x1234;
        r.writeAddr_value[7] = 0xABCD;
    }) << 64 << QByteArray::fromHex("3412cdab");
}

void TestAutoVar::elementFields()
{
    QFETCH(QString, line);
    QFETCH(int, byte);
    QFETCH(QByteArray, expected);
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    QCOMPARE(compile(line, c).mid(byte, expected.size()), expected);
}

void TestAutoVar::parameterBlockBound_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("parameterAddr");
    QTest::addColumn<bool>("placed");
    QTest::newRow("0x6FDF fits") << pelmora::elements::kWidgetAreaLimit << 0x6FDF << true;
    QTest::newRow("0x6FE0 beyond") << pelmora::elements::kWidgetAreaLimit << 0x6FE0 << false;
    QTest::newRow("Modbus 0x5FDF fits") << pelmora::elements::kWidgetAreaLimitModbus << 0x5FDF << true;
    QTest::newRow("Modbus 0x5FE0 beyond") << pelmora::elements::kWidgetAreaLimitModbus << 0x5FE0 << false;
}

void TestAutoVar::parameterBlockBound()
{
    QFETCH(int, limit);
    QFETCH(int, parameterAddr);
    QFETCH(bool, placed);
    // The area takes its bound from the row. The 66-byte block is 33 words, so each row pair puts
    // the block's end just at the limit and then one word past it.
    ParameterArea area(limit);
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray element = compile(lineWith([&](AutoVarRecord &r) {
        r.parameterAddr = quint16(parameterAddr);
        r.minValue = "-20";
    }), c);
    // The element is written whole either way.
    QCOMPARE(element.size(), autoVarElementSize);
    // Bytes 2 and 3 hold parameterAddr little-endian; << binds tighter than |, so no brackets are
    // needed.
    QCOMPARE(int(uchar(element.at(2))) | int(uchar(element.at(3))) << 8, parameterAddr);
    // The area is addressed in words, so word parameterAddr starts at byte 2 × parameterAddr.
    const QByteArray block = area.bytes.mid(2 * parameterAddr, 66);
    if (placed) {
        QVERIFY2(area.errorLog.isEmpty(), qPrintable(area.errorLog));
        // The block is the element without its first 4 bytes.
        QCOMPARE(block, element.mid(4));
    } else {
        // When the block does not fit, one message line, ending in a newline, is logged and no
        // byte of the block is written.
        QCOMPARE(area.errorLog, QStringLiteral("autoVar_0: autoVar parameterAddr + datas are more than Max value\n"));
        QCOMPARE(block.count('\0'), block.size());
    }
}

void TestAutoVar::controlStartValue()
{
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    compile(lineWith([](AutoVarRecord &r) {
        r.presetAddr = 0x0040;
        r.presetAddr_value = 0x1234;
    }), c);
    // Word 0x0040 is byte 0x80; the start value is written big-endian, unlike the element's
    // little-endian addresses.
    QCOMPARE(area.bytes.mid(0x80, 2), QByteArray::fromHex("1234"));
    QCOMPARE(area.bytes.count('\0'), area.bytes.size() - 2);

    // A control variable beyond the area gets no start value and no message.
    area = ParameterArea();
    compile(lineWith([](AutoVarRecord &r) {
        r.presetAddr = 0x7000;
        r.presetAddr_value = 0x1234;
    }), c);
    QVERIFY(area.errorLog.isEmpty());
    QCOMPARE(area.bytes.count('\0'), area.bytes.size());
}

void TestAutoVar::tableRows()
{
    autoVarKind.loadWorkRecord(lineWith([](AutoVarRecord &r) {
        r.writeAddr[3] = 0x0102;
        r.writeAddr_value[3] = 0x0304;
    }));
    QStandardItemModel model;
    autoVarKind.paramTable(&model, 0);
    // Row 0 is the name and row i shows field i - 1, so 35 rows cover fields 0 to 33: row 25 is
    // field 24, pair 3's address, and row 12 is the interval at field 11.
    QCOMPARE(model.rowCount(), 35);
    QCOMPARE(model.index(25, 0).data().toString(), QStringLiteral("writeAddr3"));
    QCOMPARE(model.index(25, 1).data().toString(), QStringLiteral("0x0102"));
    QCOMPARE(model.index(26, 0).data().toString(), QStringLiteral("    _value"));
    QCOMPARE(model.index(26, 1).data().toString(), QStringLiteral("0x0304"));
    QCOMPARE(model.index(12, 0).data().toString(), QStringLiteral("interval(10ms)"));
    QCOMPARE(autoVarKind.rowEditor(14), RowEditor::DataTypeChooser);
    QCOMPARE(autoVarKind.rowEditor(18), RowEditor::EnableChooser);
    // Applying the table unchanged gives the same line.
    edit(1, QStringLiteral("0xFFFF"));
    QCOMPARE(autoVarKind.workRecordLine(), lineWith([](AutoVarRecord &r) {
        r.writeAddr[3] = 0x0102;
        r.writeAddr_value[3] = 0x0304;
    }));
}

void TestAutoVar::tableEdits_data()
{
    QTest::addColumn<int>("lockState");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");  // "index=text" of the stored line
    // Rows are field index + 1. A lock state of 2 keeps X but still takes the step; W 900 on an
    // 800-wide page gives X 0 and W 800; max -50 below min 0 is repaired to min + 1 as the reader
    // does.
    QTest::newRow("new name") << 1 << 0 << "pump" << QStringList{"34=pump"};
    QTest::newRow("locked keeps X") << 2 << 2 << "300" << QStringList{"1=100", "35=2"};
    QTest::newRow("locked takes the step") << 2 << 11 << "7" << QStringList{"10=7", "1=100"};
    QTest::newRow("free X moves") << 1 << 2 << "300" << QStringList{"1=300"};
    QTest::newRow("wider than page") << 1 << 4 << "900" << QStringList{"1=0", "3=800"};
    QTest::newRow("max below min by table") << 1 << 16 << "-50" << QStringList{"14=0", "15=1"};
}

void TestAutoVar::tableEdits()
{
    QFETCH(int, lockState);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    // Each row edits a freshly created widget, so the values not listed come from newLine.
    QCOMPARE(autoVarKind.createWidget(request()), 1);
    autoVarKind.setWorkRecordLockState(lockState);
    edit(row, text);
    const QStringList fields = fieldsOf(autoVarKind.workRecordLine());
    QCOMPARE(fields.size(), 36);
    for (const QString &e : expected) {
        const int eq = e.indexOf(QLatin1Char('='));
        QCOMPARE(fields.at(e.left(eq).toInt()), e.mid(eq + 1));
    }
    QCOMPARE(m_dialogs.count(), 0);
}

void TestAutoVar::restoreErrors_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error");
    // The slot number follows "autoVar_"; 64 is the first refused, and a name with no digits
    // reports index 65535. The empty text means the restore succeeded.
    QTest::newRow("slot 63 fits") << QString(newLine).replace("autoVar_0:", "autoVar_63:") << "";
    QTest::newRow("slot 64") << QString(newLine).replace("autoVar_0:", "autoVar_64:") << "Error AutoVar index:64";
    QTest::newRow("no digits") << QString(newLine).replace("autoVar_0:", "autoVar_x:") << "Error AutoVar index:65535";
}

void TestAutoVar::restoreErrors()
{
    QFETCH(QString, line);
    // QTEST compares the returned message with the row's "error" column.
    QTEST(restoreCanvasWidget(autoVarKind, line, &m_canvas, 1.0f, QString()), "error");
}

QTEST_MAIN(TestAutoVar)
#include "tst_autovar.moc"
