// The keypad kind: its line, its 42-byte touch element with the keypad page placed on the
// panel and the typed text turned within that page, and its property table.
#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/keypad/keypad.h"
#include "designer/window/propertyapply.h"
#include "shared/fontbinformat.h"
#include "tests/designer/kinds/kindtests.h"
#include "tests/support/fstree.h"

#include <QImage>
#include <QLabel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;
namespace fb = pelmora::fontbin;

namespace {

// The line a new keypad's work record gives, read by position as lineReading and lineRoundTrip
// show. After the name come 0xFFFF and the byte length 8. Then the rectangle 100,50,80,30, kpad_X
// and kpad_Y, input_X and input_Y 20,10, input_Max and input_Min, and integerDigit 20. Then a 0,
// fontWidth 16, inputLimit, alignment, cursor colour, fontID, dataType, pageID, reservedText,
// fontColor, name, reportToHost, backgroundPage, hostControl, the trigger value and the lock state
// 1.
const QString newLine = QStringLiteral(
    "keypad_0:0xFFFF,8,100,50,80,30,0,0,20,10,0,0,20,0,16,false,Left,Black,,short,,,0x000000,keypad_0,Disable,,"
    "Disable,0x0000,1;");

// Reads newLine into a KeypadRecord, lets `change` edit it and writes it back with the kind's own
// line functions, so each row states only the fields it changes.
QString lineWith(const std::function<void(KeypadRecord &)> &change)
{
    return kindtests::lineWith(newLine, keypad_fromCfgLine, keypad_toCfgLine, change);
}

using kindtests::cell;

}  // namespace

// Drives the keypad kind through its shared state: each test function starts from reset designer
// state, resource lists and canvas widgets, with a temporary project that holds a Picture folder.
class TestKeypad : public QObject {
    Q_OBJECT

    QLabel m_canvas;
    // Lives for the whole run; init points projectDir at it, and fontWidthFromFile writes its font
    // file under it.
    QTemporaryDir m_project;

    // The 80 x 30 rectangle at (100, 50) on m_canvas is the one newLine carries, so a fresh
    // keypad's line equals newLine.
    NewWidgetRequest request()
    {
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        r.rect = QRect(100, 50, 80, 30);
        return r;
    }

private slots:
    void init()
    {
        // Without these resets the slot count would run on from the previous test function:
        // newKeypad expects keypad_0, and fullPage expects keypad_127 after exactly 128 creations.
        resetDesignerState();
        resetResourceLists();
        deleteCanvasWidgets();
        QVERIFY(m_project.isValid());
        // projectDir ends in '/' because relative paths such as "Picture/kb.png" are appended to
        // it directly.
        projectDir = m_project.path() + QLatin1Char('/');
        QVERIFY(QDir(m_project.path()).mkpath(QStringLiteral("Picture")));
        // A 272 x 480 picture, the size of the keypad page that the element rows describe.
        QVERIFY(QImage(272, 480, QImage::Format_RGB32).save(projectDir + QStringLiteral("Picture/kb.png")));
        // The 800 x 480 design screen; an element with no keypad page turns its text within it.
        designWidth = 800;
        designHeight = 480;
    }
    // Removes the widgets a test made, so none is left on m_canvas.
    void cleanup() { deleteCanvasWidgets(); }

    void newKeypad();
    void fullPage();
    void colourBit_data();
    void colourBit();
    void lineReading_data();
    void lineReading();
    void lineRoundTrip();
    void element_data();
    void element();
    void tableRows_data();
    void tableRows();
    void adjustRows_data();
    void adjustRows();
    void tableEdits_data();
    void tableEdits();
    void fontWidthFromFile();
};

void TestKeypad::newKeypad()
{
    // createWidget returns 1 when it found a free slot; fullPage sees 0 once every slot is taken.
    QCOMPARE(keypadKind.createWidget(request()), 1);
    QCOMPARE(keypadKind.workRecordLine(), newLine);
    QStringList lines{QStringLiteral("Page:x")};
    // storeLine appends the work record's line after the lines already there, here a page line.
    keypadKind.storeLine(QStringLiteral("keypad_0"), lines);
    QCOMPARE(lines, QStringList({QStringLiteral("Page:x"), newLine}));
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    // The 42-byte element of newLine has a 3-byte head, then the rectangle: left 100, top 50,
    // right 179 (100 + 80 - 1) and bottom 79 (50 + 30 - 1). Next come 0xFFFF, the type byte 0x81
    // for short, integerDigit 20 and a 0. Then the page corner 0,0, the text at 20,10, 0xFF for no
    // font, font width 16, cursor bit 0 for Black and 0xFFFF for no page. The last 13 zero bytes
    // are where the limit flag, both limits, the alignment and the colour go.
    QCOMPARE(kindtests::compiled(keypad_compilePage, newLine, c),
             QByteArray::fromHex("028027" "6400" "3200" "b300" "4f00" "ffff" "81" "14" "00" "0000" "0000" "1400"
                                 "0a00" "ff" "10" "00" "ffff") + QByteArray(13, '\0'));
    // A pasted keypad takes its variable at the next address and spans the words of its
    // byte length (8 bytes: 4 words).
    QCOMPARE(keypadKind.takeFreshAddresses(0x0020), 0x0020 + 4);
    // writeAddr holds the address that takeFreshAddresses started from.
    QCOMPARE(keypad_workRecord.writeAddr, quint16(0x0020));
}

void TestKeypad::fullPage()
{
    // The capacity is 128: each of these calls must succeed.
    for (int i = 0; i < 128; ++i)
        QCOMPARE(keypadKind.createWidget(request()), 1);
    // The 129th call returns 0, and freeSlot reports -1 for a full kind.
    QCOMPARE(keypadKind.createWidget(request()), 0);
    QCOMPARE(freeSlot(keypadKind), -1);
    // After the failed call the work record still holds the last keypad made.
    QVERIFY(keypadKind.workRecordLine().startsWith(QStringLiteral("keypad_127:")));
}

void TestKeypad::colourBit_data()
{
    // Only the exact text "Black" gives bit 0. The lower-case spelling, other colours and an empty
    // text all give 1, so the match is case-sensitive.
    QTest::addColumn<QString>("colour");
    QTest::addColumn<int>("bit");
    QTest::newRow("Black") << "Black" << 0;
    QTest::newRow("black") << "black" << 1;
    QTest::newRow("White") << "White" << 1;
    QTest::newRow("empty") << "" << 1;
}

void TestKeypad::colourBit()
{
    QFETCH(QString, colour);
    QTEST(keypad_colourBit(colour), "bit");
}

void TestKeypad::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // A line with input_Max at %1, input_Min at %2 and the data type at %3; it ends before pageID,
    // so the later fields take their defaults.
    const QString limits = QStringLiteral("keypad_2:0x0010,2,1,2,3,4,0,0,20,10,%1,%2,3,1,16,true,Left,Black,,%3,,;");
    // When max is below min it becomes min + 1: max 5 with min 10 reads back as 11,10.
    QTest::newRow("max below min") << limits.arg("5", "10", "int") << "limits" << "11,10";
    QTest::newRow("equal limits stay") << limits.arg("10", "10", "int") << "limits" << "10,10";
    // Here max -5 is above min -20, so both stay as written.
    QTest::newRow("negative limits kept") << limits.arg("-5", "-20", "int") << "limits" << "-5,-20";
    // With min 2147483647, min + 1 wraps in 32 bits to -2147483648, and that value is the max
    // read.
    QTest::newRow("max below the largest min wraps") << limits.arg("0", "2147483647", "int") << "limits"
                                                     << "-2147483648,2147483647";
    // Only lower-case "long" is renamed to "longlong"; "Long" stays as written.
    QTest::newRow("long reads as longlong") << limits.arg("1", "0", "long") << "dataType" << "longlong";
    QTest::newRow("other type kept") << limits.arg("1", "0", "Long") << "dataType" << "Long";
    // Ends right after reportToHost, so backgroundPage, hostControl, trigger and lock state take
    // their defaults. Its X field is "-5", its colour 0x00FF00 (65280) and its reportToHost the
    // lower-case "enable".
    const QString shortLine = QStringLiteral("keypad_2:0x0010,2,-5,2,3,4,0,0,20,10,0,0,3,1,16,true,Left,Black,,"
                                             "int,5,r,0x00FF00,Price,enable;");
    QTest::newRow("minus dropped from X") << shortLine << "x" << "5";
    // The lower-case "enable" reads as Disable.
    QTest::newRow("short: report") << shortLine << "reportToHost" << "Disable";
    QTest::newRow("short: background page") << shortLine << "backgroundPage" << "";
    QTest::newRow("short: host control") << shortLine << "hostControl" << "Disable";
    QTest::newRow("short: trigger") << shortLine << "trigger" << "0";
    QTest::newRow("short: lock") << shortLine << "lockState" << "1";
    QTest::newRow("short: name") << shortLine << "name" << "Price";
    QTest::newRow("short: colour") << shortLine << "fontColor" << "65280";
    QTest::newRow("short: reserved text") << shortLine << "reservedText" << "r";
    // An empty name field takes the object name before the colon, keypad_4.
    QTest::newRow("empty name") << "keypad_4:0xFFFF,8,1,2,3,4,0,0,20,10,0,0,20,0,16,false,Left,Black,,short,,,"
                                   "0x000000,,Enable,3,Enable,0x0031,2;"
                                << "name" << "keypad_4";
    // integerDigit keeps its low 8 bits: 300 - 256 = 44.
    QTest::newRow("digits kept in 8 bits") << "keypad_4:0xFFFF,8,1,2,3,4,0,0,20,10,0,0,300,0,16;"
                                           << "integerDigit" << "44";
    // A line with one field and a name without digits still reads, and its slot is 65535.
    QTest::newRow("slot without digits") << "keypad_x:0xFFFF;" << "slot" << "65535";
}

void TestKeypad::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    KeypadRecord r;
    keypad_fromCfgLine(r, line);
    // Each row names one field of the read record through this map, written as text so that every
    // field compares the same way.
    const QMap<QString, QString> values{
        {"slot", QString::number(r.slot)},
        {"x", QString::number(r.x)},
        {"limits", QStringLiteral("%1,%2").arg(r.input_Max).arg(r.input_Min)},
        {"dataType", r.dataType},
        {"reportToHost", r.reportToHost},
        {"backgroundPage", r.backgroundPage},
        {"hostControl", r.hostControl},
        {"trigger", QString::number(r.hostControl_triggerValue)},
        {"lockState", QString::number(r.lockState)},
        {"name", r.name},
        {"fontColor", QString::number(r.fontColor)},
        {"reservedText", r.reservedText},
        {"integerDigit", QString::number(r.integerDigit)},
    };
    // Fails a row whose field name is not in the map, instead of comparing the value with an empty
    // default.
    QVERIFY(values.contains(field));
    QTEST(values.value(field), "value");
}

void TestKeypad::lineRoundTrip()
{
    const QString line = lineWith([](KeypadRecord &r) {
        r.input_Max = 99999;
        r.input_Min = -300;
        r.reservedText = QStringLiteral("keep");
        r.fontID = QStringLiteral("03_Digits.bin");
        r.pageID = QStringLiteral("1");
        r.backgroundPage = QStringLiteral("0");
        r.hostControl = QStringLiteral("Enable");
        r.hostControl_triggerValue = 0x31;
        r.lockState = 2;
    });
    // The trigger is written as four hex digits (0x0031) and the colour as six; every edited field
    // lands in its own position.
    QCOMPARE(line, QStringLiteral("keypad_0:0xFFFF,8,100,50,80,30,0,0,20,10,99999,-300,20,0,16,false,Left,Black,"
                                  "03_Digits.bin,short,1,keep,0x000000,keypad_0,Disable,0,Enable,0x0031,2;"));
    KeypadRecord r;
    keypad_fromCfgLine(r, line);
    QString again;
    // Reading the line and writing it again gives the same text, so no field is lost or
    // reformatted on the way.
    keypad_toCfgLine(again, r);
    QCOMPARE(again, line);
}

void TestKeypad::element_data()
{
    // Each row compiles `line` at the given rotation, pass and colour format and compares the
    // bytes at offset `at`. Offset 3 holds the rectangle, 13 the type, 16 the page corner, 20 the
    // text, 24 the font, width, cursor bit and page, 29 the limits and alignment, and 39 the
    // colour.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("colourFormat");
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("bytes");
    // With page 1 at (100, 0), the upright element holds the corner, the text (20, 10), no font
    // (0xFF), width 16, cursor bit 0 and page 1 as 0x0001.
    const QString onPage1 = lineWith([](KeypadRecord &r) {
        r.pageID = QStringLiteral("1");
        r.kpad_X = 100;
        r.kpad_Y = 0;
    });
    // The keypad page (272 x 480) placed at (100, 0) of the 800 x 480 panel, the text at (20, 10).
    QTest::newRow("upright page and text") << onPage1 << 0 << 0 << 0 << 16
                                           << QByteArray::fromHex("6400" "0000" "1400" "0a00" "ff10000100");
    // At rotation 1 the corner becomes (800 - 480, 100) = (320, 100), and the text (480 - 10, 20)
    // = (470, 20) within the page.
    QTest::newRow("rotation 1: corner and text") << onPage1 << 1 << 0 << 0 << 16
                                                 << QByteArray::fromHex("4001" "6400" "d601" "1400");
    // At rotation 2 the corner is (800 - 100 - 272, 480 - 480) = (428, 0) and the text (272 - 20,
    // 480 - 10) = (252, 470).
    QTest::newRow("rotation 2: corner and text") << onPage1 << 2 << 0 << 0 << 16
                                                 << QByteArray::fromHex("ac01" "0000" "fc00" "d601");
    // At rotation 3 the corner is (0, 480 - 100 - 272) = (0, 108) and the text (10, 272 - 20) =
    // (10, 252).
    QTest::newRow("rotation 3: corner and text") << onPage1 << 3 << 0 << 0 << 16
                                                 << QByteArray::fromHex("0000" "6c00" "0a00" "fc00");
    // Without a page the text turns within the design screen.
    QTest::newRow("no page at rotation 2") << newLine << 2 << 0 << 0 << 20 << QByteArray::fromHex("0c03" "d601");
    // Rotation 1 turns the rectangle on the 800-wide screen: left 800 - 1 - 79 = 720 and right 800
    // - 1 - 50 = 749, while top and bottom become the old left 100 and right 179.
    QTest::newRow("rectangle at rotation 1") << newLine << 1 << 0 << 0 << 3
                                             << QByteArray::fromHex("d002" "6400" "ed02" "b300");
    // With host control on, the first two rectangle words hold 0xFFFF and the trigger 0x0031, and
    // the right and bottom edges stay as they are.
    QTest::newRow("host form") << lineWith([](KeypadRecord &r) {
        r.hostControl = QStringLiteral("Enable");
        r.hostControl_triggerValue = 0x0031;
    }) << 0 << 0 << 0 << 3 << QByteArray::fromHex("ffff" "3100" "b300" "4f00");
    // In pass 1 the second head byte is 0x81 without a report and 0xC1 with one; pass 0 in
    // newKeypad gives 0x80.
    QTest::newRow("report in the cross-page pass")
        << lineWith([](KeypadRecord &r) { r.reportToHost = QStringLiteral("Enable"); }) << 0 << 1 << 0 << 0
        << QByteArray::fromHex("02c127");
    // Only the exact text "Enable" turns reporting on.
    QTest::newRow("lower-case enable does not report")
        << lineWith([](KeypadRecord &r) { r.reportToHost = QStringLiteral("enable"); }) << 0 << 1 << 0 << 0
        << QByteArray::fromHex("028127");
    // A dataType of "long" is built as longlong, type byte 0x83.
    QTest::newRow("long is built as longlong") << lineWith([](KeypadRecord &r) { r.dataType = QStringLiteral("long"); })
                                               << 0 << 0 << 0 << 13 << QByteArray::fromHex("83");
    // A data type the kind does not know gives the type byte 0x01.
    QTest::newRow("unknown type") << lineWith([](KeypadRecord &r) { r.dataType = QStringLiteral("word"); })
                                  << 0 << 0 << 0 << 13 << QByteArray::fromHex("01");
    // The font "07_Big.bin" gives the byte 0x07, and width 24 follows. "black" gives cursor bit 1,
    // and "Page12" gives page 12.
    QTest::newRow("font, white cursor, page") << lineWith([](KeypadRecord &r) {
        r.fontID = QStringLiteral("07_Big.bin");
        r.fontWidth = 24;
        r.cursorColor = QStringLiteral("black");
        r.pageID = QStringLiteral("Page12");
    }) << 0 << 0 << 0 << 24 << QByteArray::fromHex("07" "18" "01" "0c00");
    // The upper limit comes before the lower one, both as signed 32-bit values.
    QTest::newRow("limits") << lineWith([](KeypadRecord &r) {
        // inputLimit "true" sets the flag byte to 1, and Right alignment gives the byte 2 after
        // the two limits.
        r.inputLimit = QStringLiteral("true");
        r.input_Max = 1000;
        r.input_Min = -5;
        r.alignment = QStringLiteral("Right");
    }) << 0 << 0 << 0 << 29 << QByteArray::fromHex("01" "e8030000" "fbffffff" "02");
    // Only lower-case "true" turns the limit on.
    QTest::newRow("True is no limit") << lineWith([](KeypadRecord &r) { r.inputLimit = QStringLiteral("True"); })
                                      << 0 << 0 << 0 << 29 << QByteArray::fromHex("00");
    const QString red = lineWith([](KeypadRecord &r) { r.fontColor = 0xFF0000; });
    // Both formats write the colour low byte first. Red 0xFF0000 in RGB565 is 0xF800, written 00
    // F8 and then a zero byte; in RGB888 it is written 00 00 FF.
    QTest::newRow("red in RGB565") << red << 0 << 0 << 0 << 39 << QByteArray::fromHex("00f800");
    QTest::newRow("red in RGB888") << red << 0 << 0 << 1 << 39 << QByteArray::fromHex("0000ff");
}

void TestKeypad::element()
{
    QFETCH(QString, line);
    QFETCH(int, rotation);
    QFETCH(int, pass);
    QFETCH(int, colourFormat);
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);
    ParameterArea area;
    const QByteArray before = area.bytes;
    CompileContext c = kindtests::keyboardPageContext(&area, rotation);
    c.pagePassFlag = pass;
    c.colourFormat = colourFormat;
    c.vicePageWidth = 400;
    c.vicePageHeight = 300;
    const QByteArray element = kindtests::compiled(keypad_compilePage, line, c);
    // Every row, whatever its rotation or pass, gives a full 42-byte element.
    QCOMPARE(element.size(), keypadElementSize);
    QCOMPARE(element.mid(at, bytes.size()).toHex(), bytes.toHex());
    // Compiling a keypad leaves the parameter area as it was.
    QVERIFY(area.bytes == before);
}

void TestKeypad::tableRows_data()
{
    // Language 0 labels rows with the record's field names, and language 1 with Chinese labels.
    // The trigger row's label starts with four spaces in both languages.
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::newRow("name") << 0 << 0 << "name" << "keypad_0";
    QTest::newRow("byte length in Chinese") << 1 << 2 << QString::fromUtf8("数据长度(byte)") << "8";
    QTest::newRow("keypad X") << 0 << 7 << "kpad_X" << "0";
    QTest::newRow("input Y") << 0 << 10 << "input_Y" << "10";
    QTest::newRow("input min in Chinese") << 1 << 12 << QString::fromUtf8("输入最小值") << "0";
    QTest::newRow("font width in Chinese") << 1 << 15 << QString::fromUtf8("数字字体宽度") << "16";
    QTest::newRow("font colour") << 0 << 22 << "fontColor" << "0x000000";
    QTest::newRow("trigger") << 0 << 26 << "    _triggerValue" << "0x0000";
    QTest::newRow("trigger in Chinese") << 1 << 26 << QString::fromUtf8("    _键码触发值") << "0x0000";
}

void TestKeypad::tableRows()
{
    QFETCH(int, language);
    QFETCH(int, row);
    // loadWorkRecord makes newLine the record the table shows, so the values are those of a new
    // keypad.
    keypadKind.loadWorkRecord(newLine);
    QStandardItemModel model;
    keypadKind.paramTable(&model, language);
    // The table always has 27 rows; column 0 holds the label.
    QCOMPARE(model.rowCount(), 27);
    QTEST(cell(model, row, 0), "label");
    QTEST(cell(model, row), "value");
}

// The rows that an adjustment answer writes back are the keypad page's and the typed text's.
void TestKeypad::adjustRows_data()
{
    // `mode` selects which pair of rows the answer names.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("keypad page") << 1 << QStringList{"kpad_X", "kpad_Y"};
    QTest::newRow("typed text") << 2 << QStringList{"input_X", "input_Y"};
}

void TestKeypad::adjustRows()
{
    QFETCH(int, mode);
    keypadKind.loadWorkRecord(newLine);
    QStandardItemModel model;
    // answer.rows index this table, so their labels show which rows the answer writes back.
    keypadKind.paramTable(&model, 0);
    const AdjustAnswer answer = adjustAnswerOf(QStringLiteral("keypad_0:1,2"), mode);
    QCOMPARE(QString::fromLatin1(answer.prefix), QStringLiteral("keypad"));
    QStringList labels;
    for (int row : answer.rows)
        labels << cell(model, row, 0);
    QTEST(labels, "labels");
}

void TestKeypad::tableEdits_data()
{
    // Each row edits one value cell (column 1) of a new keypad's table at the given lock state and
    // expects the line after applyTable.
    QTest::addColumn<int>("lock");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    // The fields from fontColor to the trigger, shared by every row; the lock state follows.
    const QString tail = QStringLiteral(",0x000000,keypad_0,Disable,,Disable,0x0000,");
    // Row 7 is kpad_X. Applying also rewrites the byte length from the data type, so the new
    // keypad's 8 becomes 2 for short.
    QTest::newRow("short makes 2 bytes") << 1 << 7 << "5"
        << "keypad_0:0xFFFF,2,100,50,80,30,5,0,20,10,0,0,20,0,16,false,Left,Black,,short,," + tail + "1;";
    // Row 20 is the data type: int gives 4 bytes.
    QTest::newRow("int makes 4 bytes") << 1 << 20 << "int"
        << "keypad_0:0xFFFF,4,100,50,80,30,0,0,20,10,0,0,20,0,16,false,Left,Black,,int,," + tail + "1;";
    // "long" is stored as longlong, with 8 bytes.
    QTest::newRow("long makes 8 bytes") << 1 << 20 << "long"
        << "keypad_0:0xFFFF,8,100,50,80,30,0,0,20,10,0,0,20,0,16,false,Left,Black,,longlong,," + tail + "1;";
    // Row 11 is input_Max: -9 is below min 0, so it becomes 1.
    QTest::newRow("max below min") << 1 << 11 << "-9"
        << "keypad_0:0xFFFF,2,100,50,80,30,0,0,20,10,1,0,20,0,16,false,Left,Black,,short,," + tail + "1;";
    // At lock state 2 the X edit to 300 is not taken, so X stays 100 and the lock stays 2.
    QTest::newRow("locked keeps X") << 2 << 3 << "300"
        << "keypad_0:0xFFFF,2,100,50,80,30,0,0,20,10,0,0,20,0,16,false,Left,Black,,short,," + tail + "2;";
    // A width of 1000 on the 800-wide page ends as 800, with x moved to 0 so the widget stays on
    // the page.
    QTest::newRow("wider than the page") << 1 << 5 << "1000"
        << "keypad_0:0xFFFF,2,0,50,800,30,0,0,20,10,0,0,20,0,16,false,Left,Black,,short,," + tail + "1;";
    // No file 09_Gone.bin exists in the project, so the id is kept and the width stays at 16.
    QTest::newRow("font without a file keeps the typed width") << 1 << 19 << "09_Gone.bin"
        << "keypad_0:0xFFFF,2,100,50,80,30,0,0,20,10,0,0,20,0,16,false,Left,Black,09_Gone.bin,short,," + tail + "1;";
    // A name with a comma is not taken: the line keeps keypad_0, and no extra separator enters it.
    QTest::newRow("name with a comma kept") << 1 << 0 << "a,b"
        << "keypad_0:0xFFFF,2,100,50,80,30,0,0,20,10,0,0,20,0,16,false,Left,Black,,short,," + tail + "1;";
    // A page with a semicolon is not taken either: pageID stays empty.
    QTest::newRow("page with a semicolon kept") << 1 << 21 << "1;2"
        << "keypad_0:0xFFFF,2,100,50,80,30,0,0,20,10,0,0,20,0,16,false,Left,Black,,short,," + tail + "1;";
}

void TestKeypad::tableEdits()
{
    QFETCH(int, lock);
    QFETCH(int, row);
    QFETCH(QString, text);
    QCOMPARE(keypadKind.createWidget(request()), 1);
    // The lock state is set before the table is built, so the edit is applied against it.
    keypadKind.setWorkRecordLockState(lock);
    QStandardItemModel model;
    keypadKind.paramTable(&model, 0);
    model.setData(model.index(row, 1), text);
    QStringList lines;
    // applyTable works against an 800 x 480 page at scale 1.0.
    keypadKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    QTEST(keypadKind.workRecordLine(), "line");
    // After the edit, the canvas widget of slot 0 follows the work record's rectangle.
    QCOMPARE(canvasWidgetAt(keypadKind, 0)->geometry(), keypadKind.workRecordRect());
}

// A font file with the id gives its width in place of the typed one.
void TestKeypad::fontWidthFromFile()
{
    // A font header tagged "AS", 12 x 24, covering codes 0x20 to 0x7E, each with ASCII width 12.
    fb::Header h;
    h.tag[0] = 'A';
    h.tag[1] = 'S';
    h.width = 12;
    h.height = 24;
    h.startCode = 0x20;
    h.endCode = 0x7E;
    for (auto &w : h.asciiWidths)
        w = 12;
    // The header is followed by 95 * 24 * 2 zero bytes of glyph data, 95 being the codes from 0x20
    // to 0x7E.
    pelmora::test::writeFixture(m_project.path(), QStringLiteral("FontBin/05_Font12.bin"),
                                fb::serializeHeader(h) + QByteArray(95 * 24 * 2, '\0'));
    QCOMPARE(keypadKind.createWidget(request()), 1);
    QStandardItemModel model;
    keypadKind.paramTable(&model, 0);
    // Row 15 gets a typed width of 40, and row 19 the font id, whose file exists.
    model.setData(model.index(15, 1), QStringLiteral("40"));
    model.setData(model.index(19, 1), QStringLiteral("05_Font12.bin"));
    QStringList lines;
    keypadKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    QCOMPARE(int(keypad_workRecord.fontWidth), 12);
    // The line holds integerDigit 20, the 0 field and the file's width 12 in place of 40.
    QVERIFY(keypadKind.workRecordLine().contains(QStringLiteral(",20,0,12,false,")));
}

QTEST_MAIN(TestKeypad)
#include "tst_keypad.moc"
