// The camera kind: its line and the repairs its reader makes, its element, the control
// variable's initial value, the bounds of the variable and the parameter block, and its
// property table.
#include "designer/common/designerstate.h"
#include "designer/kinds/camera/camera.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/kindsupport.h"
#include "shared/dialogs.h"
#include "tests/designer/kinds/kindtests.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// A camera dropped into slot 0 at (100, 50), 320 x 240, when the next free variable was 0x0010.
const QString exampleLine =
    QStringLiteral("camera_0:0xFFFF,0x0010,100,50,320,240,0,0,0,0,0,0,0,0,camera_0,ON;1;");

// Hands the camera reader and writer to kindtests::lineWith along with change, so a test names
// only the fields it alters and all other fields come from exampleLine.
QString lineWith(const std::function<void(CameraRecord &)> &change)
{
    return kindtests::lineWith(exampleLine, camera_fromCfgLine, camera_toCfgLine, change);
}

// Runs camera_compilePage on line through kindtests::compiled; the result is the element's bytes,
// and c carries the parameter area that the compile also writes into.
QByteArray compile(const QString &line, CompileContext &c)
{
    return kindtests::compiled(camera_compilePage, line, c);
}

using kindtests::cell;

}  // namespace

// Each test starts from a reset designer state with no canvas widgets, the variable counter at
// 0x0010 and no recorded messages, so every test's first camera is camera_0 at 0x0010 and its line
// matches exampleLine.
class TestCamera : public QObject {
    Q_OBJECT
    QLabel m_canvas;
    // Handed to createWidget by pointer; each camera made takes this address and advances it by
    // one, 0x0010 then 0x0011 in newWidget.
    quint16 m_next = 0x0010;
    QStringList m_messages;  // the texts of the message boxes shown

    // The default rectangle is exampleLine's position and size, so a camera made with it writes
    // exactly that line.
    NewWidgetRequest request(const QRect &rect = QRect(100, 50, 320, 240))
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
        // paramTable with index 0 gives the labels checked in tableRows; column 1 holds the values
        // that applyTable reads back into the work record, and lines is a scratch list.
        QStandardItemModel model;
        cameraKind.paramTable(&model, 0);
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            model.setData(model.index(it.key(), 1), it.value());
        QStringList lines;
        // The 800 x 480 frame is what the rectangle cases in tableEdits are clamped against.
        cameraKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    }

private slots:
    void initTestCase()
    {
        // Each dialog request is recorded and answered with a default Answer instead of being
        // shown, so tests run without a user and tableEdits can require that no message appeared.
        pelmora::dialogs::setHandler([this](QWidget *, const pelmora::dialogs::Request &request) {
            m_messages << request.text;
            return pelmora::dialogs::Answer();
        });
    }
    void init()
    {
        // The work record and the slot numbering are shared state, so they are reset here;
        // otherwise slot numbers would carry over from earlier tests.
        resetDesignerState();
        deleteCanvasWidgets();
        m_next = 0x0010;
        m_messages.clear();
    }
    void cleanup() { deleteCanvasWidgets(); }
    // Removes the handler, whose lambda captures this, once all tests have run.
    void cleanupTestCase() { pelmora::dialogs::setHandler(nullptr); }

    void newWidget();
    void fifthCameraAddsNothing();
    void lineReading_data();
    void lineReading();
    void element();
    void defaultState_data();
    void defaultState();
    void direction_data();
    void direction();
    void bounds_data();
    void bounds();
    void parameterBlock();
    void tableRows();
    void tableEdits_data();
    void tableEdits();
};

void TestCamera::newWidget()
{
    // A return of 1 means a widget was made; the work record then holds exampleLine, and the
    // counter has moved from 0x0010 to 0x0011.
    QCOMPARE(cameraKind.createWidget(request()), 1);
    QCOMPARE(cameraKind.workRecordLine(), exampleLine);
    QCOMPARE(int(m_next), 0x0011);
    QCOMPARE(canvasWidgetAt(cameraKind, 0)->text(), QStringLiteral("camera_0"));
    // The next camera takes the next slot and the next variable.
    QCOMPARE(cameraKind.createWidget(request()), 1);
    // camera_workRecord follows the latest camera: slot 1 and variable 0x0011.
    QCOMPARE(camera_workRecord.objectName, QStringLiteral("camera_1"));
    QCOMPARE(int(camera_workRecord.writeAddr), 0x0011);
}

void TestCamera::fifthCameraAddsNothing()
{
    // Four cameras fill slots 0 to 3 and take variables 0x0010 to 0x0013.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(cameraKind.createWidget(request()), 1);
    const QString before = cameraKind.workRecordLine();
    // The fifth returns 0 and changes neither the work record nor the counter, which stays at
    // 0x0014.
    QCOMPARE(cameraKind.createWidget(request()), 0);
    QCOMPARE(cameraKind.workRecordLine(), before);
    QCOMPARE(int(m_next), 0x0014);
}

void TestCamera::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");  // the line the record gives back
    QTest::newRow("example") << exampleLine << exampleLine;
    // writeAddr "16" has no x marker, so it reads as 0 rather than as 16 or 0x16; an empty
    // parameterAddr reads as 0xFFFF.
    QTest::newRow("empty parameterAddr, no x in writeAddr")
        << "camera_1:,16,1,2,3,4,5,6,7,8,9,10,11,12,c,ON;2;"
        << "camera_1:0xFFFF,0x0000,1,2,3,4,5,6,7,8,9,10,11,12,c,ON;2;";
    // Number fields keep only their digits: -5 gives 5 and 1a2 gives 12.
    QTest::newRow("minus dropped, digits only")
        << "camera_1:0xFFFF,0x0010,-5,1a2,3,4,0,0,0,0,0,0,0,0,c,ON;1;"
        << "camera_1:0xFFFF,0x0010,5,12,3,4,0,0,0,0,0,0,0,0,c,ON;1;";
    // Direction 300 is kept whole in the record, while system 256 and channel 257 keep their low
    // byte, giving 0 and 1.
    QTest::newRow("settings keep their low byte")
        << "camera_1:0xFFFF,0x0010,1,2,3,4,300,256,257,0,0,0,0,0,c,ON;1;"
        << "camera_1:0xFFFF,0x0010,1,2,3,4,300,0,1,0,0,0,0,0,c,ON;1;";
    // Only the exact text ON stays ON; lower-case on, like any other text, is written back as OFF.
    QTest::newRow("state other than ON") << "camera_1:0xFFFF,0x0010,1,2,3,4,0,0,0,0,0,0,0,0,c,on;1;"
                                         << "camera_1:0xFFFF,0x0010,1,2,3,4,0,0,0,0,0,0,0,0,c,OFF;1;";
    // An empty name is replaced by the object name, and lock 0 comes back as 1.
    QTest::newRow("empty name, lock 0") << "camera_2:0xFFFF,0x0010,1,2,3,4,0,0,0,0,0,0,0,0,,ON;0;"
                                        << "camera_2:0xFFFF,0x0010,1,2,3,4,0,0,0,0,0,0,0,0,camera_2,ON;1;";
    QTest::newRow("lock missing") << "camera_2:0xFFFF,0x0010,1,2,3,4,0,0,0,0,0,0,0,0,n,ON;"
                                  << "camera_2:0xFFFF,0x0010,1,2,3,4,0,0,0,0,0,0,0,0,n,ON;1;";
    // A comma before the lock is read like the semicolon, and the lock is written back in the
    // semicolon form.
    QTest::newRow("table form: comma before the lock")
        << "camera_2:0xFFFF,0x0010,1,2,3,4,0,0,0,0,0,0,0,0,n,OFF,2;"
        << "camera_2:0xFFFF,0x0010,1,2,3,4,0,0,0,0,0,0,0,0,n,OFF;2;";
    QTest::newRow("UTF-8 name") << QString::fromUtf8("camera_3:0xFFFF,0x0010,1,2,3,4,0,0,0,0,0,0,0,0,摄像,ON;1;")
                                << QString::fromUtf8("camera_3:0xFFFF,0x0010,1,2,3,4,0,0,0,0,0,0,0,0,摄像,ON;1;");
}

void TestCamera::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    CameraRecord r;
    // Reading and then writing is the check, so each row tests the reader's repairs through what
    // the writer produces.
    camera_fromCfgLine(r, line);
    QString back;
    camera_toCfgLine(back, r);
    QCOMPARE(back, expected);
}

void TestCamera::element()
{
    ParameterArea area;
    // pageContext binds the compile to area, where the control variable and any parameter block
    // are written.
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray bytes = compile(exampleLine, c);
    QCOMPARE(bytes.toHex(' '),
             QByteArray("20 00 ff ff 12 10 00 64 00 32 00 a3 01 21 01 00 00 00 00 00 00 00 00"));
    // The control variable sits at byte 2 x writeAddr, here 0x10 x 2 = 0x20; with state ON it
    // holds 00 01.
    QCOMPARE(area.bytes.mid(0x20, 2), QByteArray("\x00\x01", 2));
    QVERIFY(area.errorLog.isEmpty());
    // No parameter block: the area holds only the control variable.
    QCOMPARE(area.bytes.count('\0'), area.bytes.size() - 1);

    // The seven settings get the values 1 to 7, which shows that they fill the element's last
    // seven bytes, from byte 16, in table order.
    const QByteArray settings =
        compile(lineWith([](CameraRecord &r) {
                    r.system = 1, r.channel = 2, r.contrast = 3, r.bright = 4, r.saturation = 5, r.hue = 6,
                    r.blueMode = 7;
                }),
                c);
    QCOMPARE(settings.mid(16).toHex(' '), QByteArray("01 02 03 04 05 06 07"));
}

void TestCamera::defaultState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("initial");
    QTest::newRow("ON") << "ON" << 1;
    QTest::newRow("OFF") << "OFF" << 0;
    QTest::newRow("on") << "on" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestCamera::defaultState()
{
    QFETCH(QString, state);
    QFETCH(int, initial);
    ParameterArea area;
    // The area is filled with 0x55 first, so both checked bytes prove that the compile wrote them.
    area.bytes.fill('\x55');
    CompileContext c = kindtests::pageContext(&area);
    // writeAddr 0x0100 puts the variable at bytes 0x200 and 0x201: the high byte is 0, and the low
    // byte is 1 only for exactly ON.
    compile(QStringLiteral("camera_0:0xFFFF,0x0100,1,2,3,4,0,0,0,0,0,0,0,0,c,%1;1;").arg(state), c);
    QCOMPARE(int(uchar(area.bytes.at(0x200))), 0);
    QCOMPARE(int(uchar(area.bytes.at(0x201))), initial);
}

void TestCamera::direction_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("byte");
    QTest::newRow("0") << 0 << 0x00;
    QTest::newRow("90") << 90 << 0x5A;
    QTest::newRow("180") << 180 << 0xB4;
    QTest::newRow("270") << 270 << 0xFA;
    // The low-byte rows: 300 - 256 = 44 = 0x2C, and 526 - 512 = 14 = 0x0E.
    QTest::newRow("300, low byte") << 300 << 0x2C;
    QTest::newRow("526, low byte") << 526 << 0x0E;
}

void TestCamera::direction()
{
    QFETCH(int, direction);
    QFETCH(int, byte);
    // No area is given; only the element is checked, and its byte 15 holds the direction.
    CompileContext c = kindtests::pageContext(nullptr);
    const QByteArray bytes = compile(lineWith([=](CameraRecord &r) { r.direction = quint16(direction); }), c);
    QCOMPARE(int(uchar(bytes.at(15))), byte);
}

void TestCamera::bounds_data()
{
    // The last variable is 0x6FFF without Modbus and 0x5FFF with it; a block is 19 bytes and so
    // takes 10 words, which makes the last start 0x6FF6 (0x6FF6 + 10 = 0x7000) or 0x5FF6.
    QTest::addColumn<bool>("modbus");
    QTest::addColumn<int>("writeAddr");
    QTest::addColumn<int>("parameterAddr");
    QTest::addColumn<QString>("log");
    const QString write = QStringLiteral("camera_0: write address is more than Max value\n");
    const QString block = QStringLiteral("camera_0: camera parameterAddr + datas are more than Max value\n");
    // parameterAddr 0xFFFF means no block, so only writeAddr is checked in these rows.
    QTest::newRow("last variable") << false << 0x6FFF << 0xFFFF << "";
    QTest::newRow("first system variable") << false << 0x7000 << 0xFFFF << write;
    QTest::newRow("Modbus last variable") << true << 0x5FFF << 0xFFFF << "";
    QTest::newRow("Modbus first command word") << true << 0x6000 << 0xFFFF << write;
    QTest::newRow("last block") << false << 0x0010 << 0x6FF6 << "";
    QTest::newRow("block one word on") << false << 0x0010 << 0x6FF7 << block;
    QTest::newRow("Modbus last block") << true << 0x0010 << 0x5FF6 << "";
    QTest::newRow("Modbus block one word on") << true << 0x0010 << 0x5FF7 << block;
    // When both are out of range, both messages are logged, the write message first.
    QTest::newRow("both") << false << 0xFFFF << 0x7FFF << write + block;
}

// What does not fit is logged, and the element is still written whole.
void TestCamera::bounds()
{
    QFETCH(bool, modbus);
    QFETCH(int, writeAddr);
    QFETCH(int, parameterAddr);
    QFETCH(QString, log);
    // The area is built with the limit for the chosen protocol, which the compile checks against.
    ParameterArea area(pelmora::elements::widgetAreaLimit(modbus));
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray bytes = compile(lineWith([=](CameraRecord &r) {
                                         r.writeAddr = quint16(writeAddr);
                                         r.parameterAddr = quint16(parameterAddr);
                                     }),
                                     c);
    // Even when errors are logged, the element keeps its full cameraElementSize.
    QCOMPARE(bytes.size(), cameraElementSize);
    QCOMPARE(area.errorLog, log);
    // The variable is set only when no write error was logged; the check is skipped when its byte
    // lies beyond the area, as with 0xFFFF.
    const bool written = !log.startsWith(QLatin1String("camera_0: write"));
    if (writeAddr * 2 + 1 < area.bytes.size())
        QCOMPARE(int(uchar(area.bytes.at(2 * writeAddr + 1))), written ? 1 : 0);
}

// The block is the payload's 18 bytes after the byte 18, at byte 2 x parameterAddr.
void TestCamera::parameterBlock()
{
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray bytes = compile(lineWith([](CameraRecord &r) {
                                         r.parameterAddr = 0x0300;
                                         r.direction = 270;
                                         r.hue = 9;
                                     }),
                                     c);
    // parameterAddr is stored low byte first at element bytes 2 and 3, so 0x0300 gives 00 03.
    QCOMPARE(bytes.mid(2, 2), QByteArray("\x00\x03", 2));
    // The block starts at 0x300 x 2 = 0x600 with its length, 18, followed by element bytes 5 to
    // 22.
    QCOMPARE(int(uchar(area.bytes.at(0x600))), 18);
    QCOMPARE(area.bytes.mid(0x601, 18), bytes.mid(5));
    // Nothing is written past the block's 18 bytes.
    QCOMPARE(int(uchar(area.bytes.at(0x601 + 18))), 0);
}

void TestCamera::tableRows()
{
    QCOMPARE(cameraKind.createWidget(request()), 1);
    // These fields are set directly on the work record to show that the table reads its current
    // values.
    camera_workRecord.direction = 270;
    camera_workRecord.parameterAddr = 0x0200;
    QStandardItemModel model;
    cameraKind.paramTable(&model, 0);
    // The rows follow the line's field order, except that the name comes first and the state last.
    QCOMPARE(model.rowCount(), 16);
    const QStringList labels = {"name",   "parameterAddr", "writeAddr", "X",     "Y",          "W",
                                "H",      "direction",     "system",    "channel", "contrast", "bright",
                                "saturation", "hue",       "blueMode",  "defaultState"};
    const QStringList values = {"camera_0", "0x0200", "0x0010", "100", "50", "320", "240", "270",
                                "0",        "0",      "0",      "0",   "0",  "0",   "0",   "ON"};
    for (int row = 0; row < 16; ++row) {
        QCOMPARE(cell(model, row, 0), labels.at(row));
        QCOMPARE(cell(model, row), values.at(row));
    }
    // Index 1 changes only the labels; rows 2 and 15 are spot checks.
    cameraKind.paramTable(&model, 1);
    QCOMPARE(cell(model, 2, 0), QString::fromUtf8("变量地址"));
    QCOMPARE(cell(model, 15, 0), QString::fromUtf8("默认状态"));
}

void TestCamera::tableEdits_data()
{
    QTest::addColumn<int>("lockState");
    QTest::addColumn<QVariantMap>("cells");  // row -> text
    QTest::addColumn<QString>("expected");   // the work record's line afterwards
    QTest::addColumn<QRect>("label");        // the canvas label's geometry afterwards
    // Keys are row numbers as text, because QVariantMap keys are strings: row 2 is writeAddr, 7
    // direction, 14 blueMode and 15 the state.
    QTest::newRow("settings and state")
        << 1 << QVariantMap{{"2", "0x0020"}, {"7", "90"}, {"14", "3"}, {"15", "OFF"}}
        << "camera_0:0xFFFF,0x0020,100,50,320,240,90,0,0,0,0,0,0,3,camera_0,OFF;1;" << QRect(100, 50, 320, 240);
    // X 10 with W 900 on an 800-wide page: the width is cut to 800 and X moves to 0.
    QTest::newRow("wider than the page")
        << 1 << QVariantMap{{"3", "10"}, {"5", "900"}}
        << "camera_0:0xFFFF,0x0010,0,50,800,240,0,0,0,0,0,0,0,0,camera_0,ON;1;" << QRect(0, 50, 800, 240);
    // Y 400 + H 240 passes 480, so Y moves back to 480 - 240 = 240.
    QTest::newRow("past the bottom edge")
        << 1 << QVariantMap{{"4", "400"}}
        << "camera_0:0xFFFF,0x0010,100,240,320,240,0,0,0,0,0,0,0,0,camera_0,ON;1;" << QRect(100, 240, 320, 240);
    // With lockState 2, rows 3 to 6 are ignored while the name and channel (row 9) still apply.
    QTest::newRow("locked keeps its rectangle")
        << 2 << QVariantMap{{"3", "1"}, {"4", "2"}, {"5", "3"}, {"6", "4"}, {"0", "cam"}, {"9", "2"}}
        << "camera_0:0xFFFF,0x0010,100,50,320,240,0,0,2,0,0,0,0,0,cam,ON;2;" << QRect(100, 50, 320, 240);
    // An empty name falls back to the object name, camera_0, without any message.
    QTest::newRow("empty name") << 1 << QVariantMap{{"0", ""}}
                                << "camera_0:0xFFFF,0x0010,100,50,320,240,0,0,0,0,0,0,0,0,camera_0,ON;1;"
                                << QRect(100, 50, 320, 240);
}

void TestCamera::tableEdits()
{
    QFETCH(int, lockState);
    QFETCH(QVariantMap, cells);
    QFETCH(QString, expected);
    QFETCH(QRect, label);
    QCOMPARE(cameraKind.createWidget(request()), 1);
    // The lock is set before the edit because applyTable decides from it whether the rectangle may
    // change.
    camera_workRecord.lockState = quint16(lockState);
    QMap<int, QString> edits;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        edits.insert(it.key().toInt(), it.value().toString());
    edit(edits);
    QCOMPARE(cameraKind.workRecordLine(), expected);
    QCOMPARE(canvasWidgetAt(cameraKind, 0)->geometry(), label);
    // None of these cases shows a dialog, the clamped rectangles included.
    QVERIFY(m_messages.isEmpty());
}

QTEST_MAIN(TestCamera)
#include "tst_camera.moc"
