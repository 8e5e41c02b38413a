// The enkeyB kind: its line, its 34-byte touch element with the keyboard page placed on the
// panel and the entry box turned within that page, and its property table.
#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/enkeyb/enkeyb.h"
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

// The line a fresh widget gets in slot 0 at (40, 60), 120 x 30, with the work record at its
// defaults. Tests compare whole lines against it, so a change to any default field must be matched
// in the literal lines of tableEdits_data too.
const QString newLine = QStringLiteral(
    "enkeyB_0:0xFFFF,16,40,60,120,30,,16,16,White,0x000000,0,0,,0,0,New,normal,enkeyB_0,Disable,,Disable,0x0000,1;");

// Reads newLine into a record, lets the callback change it and writes it back. A test states only
// the fields it cares about, and the rest keep the new-widget values.
QString lineWith(const std::function<void(EnkeyBRecord &)> &change)
{
    return kindtests::lineWith(newLine, enkeyB_fromCfgLine, enkeyB_toCfgLine, change);
}

using kindtests::cell;

}  // namespace

class TestEnkeyB : public QObject {
    Q_OBJECT

    QLabel m_canvas;
    // Temporary project folder. init points projectDir at it, so the pictures and font files the
    // kind looks up are found under it and are gone after the run.
    QTemporaryDir m_project;

    // Each call gives the same 120 x 30 rectangle at (40, 60) on m_canvas. No write-address
    // counter is passed, unlike the gif tests.
    NewWidgetRequest request()
    {
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        r.rect = QRect(40, 60, 120, 30);
        return r;
    }

private slots:
    // Each test starts from blank global designer state, resource lists, canvas widgets and work
    // record. The kind keeps its record and slots in globals that the previous test changed.
    void init()
    {
        resetDesignerState();
        resetResourceLists();
        deleteCanvasWidgets();
        enkeyB_workRecord = EnkeyBRecord();
        QVERIFY(m_project.isValid());
        projectDir = m_project.path() + QLatin1Char('/');
        QVERIFY(QDir(m_project.path()).mkpath(QStringLiteral("Picture")));
        // A 272 x 480 keyboard picture written into the project's Picture folder. The element rows
        // that place the keyboard page use a page of this size.
        QVERIFY(QImage(272, 480, QImage::Format_RGB32).save(projectDir + QStringLiteral("Picture/kb.png")));
        // The 800 x 480 design screen is the panel the keyboard page is placed on.
        designWidth = 800;
        designHeight = 480;
    }
    // Removing canvas widgets after each test frees the slots again, since fullPage fills all of
    // them.
    void cleanup() { deleteCanvasWidgets(); }

    void newEnkeyB();
    void newEntryKeepsTheLastFontColour();
    void fullPage();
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
    void fontSizeFromFile();
};

void TestEnkeyB::newEnkeyB()
{
    // A return of 1 means a widget was placed, and the work record then matches newLine exactly.
    QCOMPARE(enkeyBKind.createWidget(request()), 1);
    QCOMPARE(enkeyBKind.workRecordLine(), newLine);
    QStringList lines{QStringLiteral("Page:x")};
    // storeLine appends the work record's line after the lines already in the list rather than
    // replacing them.
    enkeyBKind.storeLine(QStringLiteral("enkeyB_0"), lines);
    QCOMPARE(lines, QStringList({QStringLiteral("Page:x"), newLine}));
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    // The element compiled from the fresh line on a plain page context must match byte for byte,
    // so any change to the element layout fails here first.
    QCOMPARE(kindtests::compiled(enkeyB_compilePage, newLine, c).toHex(' '),
             QByteArray("09 80 1f 28 00 3c 00 9f 00 59 00 ff ff 10 00 00 ff 10 10 01 00 00 00 00 00 00 00 ff ff 00 "
                        "00 00 00 00"));
    // This kind hands out no fresh addresses, unlike gif, whose takeFreshAddresses is tested.
    QVERIFY(enkeyBKind.takeFreshAddresses == nullptr);
}

void TestEnkeyB::newEntryKeepsTheLastFontColour()
{
    // A record with green text is loaded before the new widget. This shows that createWidget keeps
    // the previous work record's font colour instead of the default.
    enkeyBKind.loadWorkRecord(lineWith([](EnkeyBRecord &r) { r.fontColor = 0x00FF00; }));
    QCOMPARE(enkeyBKind.createWidget(request()), 1);
    QVERIFY(enkeyBKind.workRecordLine().contains(QStringLiteral(",White,0x00FF00,")));
}

void TestEnkeyB::fullPage()
{
    // 128 slots, 0 to 127, and each create fills the next one.
    for (int i = 0; i < 128; ++i)
        QCOMPARE(enkeyBKind.createWidget(request()), 1);
    // With every slot taken, a create returns 0 and the work record stays on the last slot,
    // enkeyB_127.
    QCOMPARE(enkeyBKind.createWidget(request()), 0);
    QCOMPARE(freeSlot(enkeyBKind), -1);
    QVERIFY(enkeyBKind.workRecordLine().startsWith(QStringLiteral("enkeyB_127:")));
}

void TestEnkeyB::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // An older line that ends after the keyboard position.
    const QString shortLine =
        QStringLiteral("enkeyB_5:0x0010,8,-5,2,3,4,05_Font8.bin,300,16,Black,0x00FF00,3,4,2,10,20;");
    // shortLine has no fields after the keyboard position, so these rows check the defaults the
    // reader fills in. The name falls back to the line's own key and the flags to Disable.
    QTest::newRow("short: name") << shortLine << "name" << "enkeyB_5";
    QTest::newRow("short: report") << shortLine << "reportToHost" << "Disable";
    QTest::newRow("short: background page") << shortLine << "backgroundPage" << "";
    QTest::newRow("short: host control") << shortLine << "hostControl" << "Disable";
    QTest::newRow("short: trigger") << shortLine << "trigger" << "0";
    // A missing lock state reads as 1, the same value a written 0 becomes.
    QTest::newRow("short: lock") << shortLine << "lockState" << "1";
    QTest::newRow("short: keyboard") << shortLine << "keyboard" << "10,20";
    // "-5" reads as 5: the sign is dropped, not clamped to 0.
    QTest::newRow("minus dropped from X") << shortLine << "x" << "5";
    // Only the low 8 bits of 300 are kept: 300 - 256 = 44.
    QTest::newRow("font width kept in 8 bits") << shortLine << "fontWidth" << "44";
    const QString full = QStringLiteral("enkeyB_6:0x0010,8,1,2,3,4,,16,16,White,0x000000,0,0,1,0,0,Modify,Star,"
                                        "%1,%2,Page1,Enable,0x0012,%3;");
    // The last field before ";" must not carry the semicolon into the value.
    QTest::newRow("input mode ends at a semicolon")
        << "enkeyB_6:0x0010,8,1,2,3,4,,16,16,White,0x000000,0,0,1,0,0,Modify;" << "inputMode" << "Modify";
    // Only "Enable" in exactly that case switches reporting on; anything else reads as Disable.
    QTest::newRow("lower-case enable is off") << full.arg("n", "enable", "2") << "reportToHost" << "Disable";
    // The trigger field 0x0012 reads as 18.
    QTest::newRow("trigger") << full.arg("n", "Enable", "2") << "trigger" << "18";
    QTest::newRow("lock 0 reads 1") << full.arg("n", "Enable", "0") << "lockState" << "1";
    // A key with no digits after "enkeyB_" gives slot 65535, so such a line is not taken as slot
    // 0.
    QTest::newRow("slot without digits") << "enkeyB_x:0xFFFF;" << "slot" << "65535";
}

void TestEnkeyB::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    EnkeyBRecord r;
    enkeyB_fromCfgLine(r, line);
    // Each checked field is turned into text, so one string column covers both numeric and text
    // fields.
    const QMap<QString, QString> values{
        {"slot", QString::number(r.slot)},
        {"x", QString::number(r.x)},
        {"name", r.name},
        {"reportToHost", r.reportToHost},
        {"backgroundPage", r.backgroundPage},
        {"hostControl", r.hostControl},
        {"trigger", QString::number(r.hostControl_triggerValue)},
        {"lockState", QString::number(r.lockState)},
        {"keyboard", QStringLiteral("%1,%2").arg(r.keyboard_X).arg(r.keyboard_Y)},
        {"fontWidth", QString::number(r.fontWidth)},
        {"inputMode", r.inputMode},
    };
    // Catches a misspelt field name in the data table, which would otherwise compare against an
    // empty string.
    QVERIFY(values.contains(field));
    QTEST(values.value(field), "value");
}

void TestEnkeyB::lineRoundTrip()
{
    // The changes are spread over the whole line, up to the last text fields, so a reader or
    // writer that shifts a column shows up in the expected literal.
    const QString line = lineWith([](EnkeyBRecord &r) {
        r.writeAddr = 0x0200;
        r.fontID = QStringLiteral("03_Font16.bin");
        r.entryBox_X = 12;
        r.pageID = QStringLiteral("1");
        r.keyboard_Y = 100;
        r.inputMode = QStringLiteral("Modify");
        r.displayFormat = QStringLiteral("Star");
        r.name = QStringLiteral("Password");
        r.backgroundPage = QStringLiteral("0");
        r.lockState = 2;
    });
    QCOMPARE(line, QStringLiteral("enkeyB_0:0x0200,16,40,60,120,30,03_Font16.bin,16,16,White,0x000000,12,0,1,0,100,"
                                  "Modify,Star,Password,Disable,0,Disable,0x0000,2;"));
    EnkeyBRecord r;
    enkeyB_fromCfgLine(r, line);
    QString again;
    // Reading the line and writing it again must give the same text, so no field is lost or
    // reformatted on the way.
    enkeyB_toCfgLine(again, r);
    QCOMPARE(again, line);
}

void TestEnkeyB::element_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("colourFormat");
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("bytes");
    // The keyboard page (272 x 480) at (100, 0) of the 800 x 480 panel, the entry box at (20, 10).
    const QString onPage1 = lineWith([](EnkeyBRecord &r) {
        r.pageID = QStringLiteral("1");
        r.keyboard_X = 100;
        r.entryBox_X = 20;
        r.entryBox_Y = 10;
    });
    // The four rotation rows share one line and only the context's rotation changes. The slice at
    // offset 23 shows where the entry box and keyboard end up.
    QTest::newRow("upright") << onPage1 << 0 << 0 << 0 << 23 << QByteArray::fromHex("1400 0a00 0100 6400 0000");
    QTest::newRow("rotation 1") << onPage1 << 1 << 0 << 0 << 23 << QByteArray::fromHex("d601 1400 0100 4001 6400");
    QTest::newRow("rotation 2") << onPage1 << 2 << 0 << 0 << 23 << QByteArray::fromHex("fc00 d601 0100 ac01 0000");
    QTest::newRow("rotation 3") << onPage1 << 3 << 0 << 0 << 23 << QByteArray::fromHex("0a00 fc00 0100 0000 6c00");
    // Without a page the entry box turns within the design screen.
    QTest::newRow("no page at rotation 2") << newLine << 2 << 0 << 0 << 23
                                           << QByteArray::fromHex("2003 e001 ffff 0000 0000");
    // With host control enabled, the trigger value appears at offset 3.
    QTest::newRow("host form") << lineWith([](EnkeyBRecord &r) {
        r.hostControl = QStringLiteral("Enable");
        r.hostControl_triggerValue = 0x0012;
    }) << 0 << 0 << 0 << 3 << QByteArray::fromHex("ffff 1200 9f00 5900");
    // Reporting to the host changes the first bytes of the element in pass 1.
    QTest::newRow("report in the cross-page pass")
        << lineWith([](EnkeyBRecord &r) { r.reportToHost = QStringLiteral("Enable"); }) << 0 << 1 << 0 << 0
        << QByteArray::fromHex("09c11f");
    QTest::newRow("lower-case enable does not report")
        << lineWith([](EnkeyBRecord &r) { r.reportToHost = QStringLiteral("enable"); }) << 0 << 0 << 0 << 0
        << QByteArray::fromHex("09801f");
    QTest::newRow("modify, font, black cursor") << lineWith([](EnkeyBRecord &r) {
        r.inputMode = QStringLiteral("Modify");
        r.fontID = QStringLiteral("07_Font24.bin");
        r.fontWidth = 12;
        r.fontHeight = 24;
        r.cursorColor = QStringLiteral("Black");
    }) << 0 << 0 << 0 << 15 << QByteArray::fromHex("01 07 0c 18 00");
    QTest::newRow("new in lower case is mode 1")
        << lineWith([](EnkeyBRecord &r) { r.inputMode = QStringLiteral("new"); }) << 0 << 0 << 0 << 15
        << QByteArray::fromHex("01");
    QTest::newRow("star") << lineWith([](EnkeyBRecord &r) { r.displayFormat = QStringLiteral("Star"); }) << 0 << 0 << 0
                          << 33 << QByteArray::fromHex("01");
    QTest::newRow("Normal shows the text")
        << lineWith([](EnkeyBRecord &r) { r.displayFormat = QStringLiteral("Normal"); }) << 0 << 0 << 0 << 33
        << QByteArray::fromHex("00");
    const QString red = lineWith([](EnkeyBRecord &r) { r.fontColor = 0xFF0000; });
    // The same red gives different bytes under colour formats 0 and 1, so the colour is converted
    // at compile time.
    QTest::newRow("red in RGB565") << red << 0 << 0 << 0 << 20 << QByteArray::fromHex("00f800");
    QTest::newRow("red in RGB888") << red << 0 << 0 << 1 << 20 << QByteArray::fromHex("0000ff");
}

void TestEnkeyB::element()
{
    QFETCH(QString, line);
    QFETCH(int, rotation);
    QFETCH(int, pass);
    QFETCH(int, colourFormat);
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);
    ParameterArea area;
    // Copy of the parameter area before compiling. The last check uses it to prove this kind
    // writes nothing into the area.
    const QByteArray before = area.bytes;
    CompileContext c = kindtests::keyboardPageContext(&area, rotation);
    c.pagePassFlag = pass;
    c.colourFormat = colourFormat;
    // Secondary page sizes are set the same on every row, whatever the line.
    c.vicePageWidth = 400;
    c.vicePageHeight = 300;
    const QByteArray element = kindtests::compiled(enkeyB_compilePage, line, c);
    // The element always has enkeyBElementSize bytes, so each row compares only the slice at its
    // own offset.
    QCOMPARE(element.size(), enkeyBElementSize);
    QCOMPARE(element.mid(at, bytes.size()).toHex(), bytes.toHex());
    QVERIFY(area.bytes == before);
}

void TestEnkeyB::tableRows_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::newRow("name") << 0 << 0 << "name" << "enkeyB_0";
    QTest::newRow("word length in Chinese") << 1 << 2 << QString::fromUtf8("数据长度(word)") << "16";
    QTest::newRow("font colour") << 0 << 11 << "fontColor" << "0x000000";
    QTest::newRow("input mode") << 0 << 17 << "inputMode" << "New";
    QTest::newRow("display format in Chinese") << 1 << 18 << QString::fromUtf8("显示形式") << "normal";
    QTest::newRow("trigger") << 0 << 22 << "    _triggerValue" << "0x0000";
}

void TestEnkeyB::tableRows()
{
    QFETCH(int, language);
    QFETCH(int, row);
    enkeyBKind.loadWorkRecord(newLine);
    QStandardItemModel model;
    // Language 0 gives English labels and 1 the Chinese ones. Column 1 holds the same values in
    // both.
    enkeyBKind.paramTable(&model, language);
    // 23 rows in a fixed order. The row numbers in tableEdits_data and fontSizeFromFile depend on
    // this order.
    QCOMPARE(model.rowCount(), 23);
    QTEST(cell(model, row, 0), "label");
    QTEST(cell(model, row), "value");
}

// The rows that an adjustment answer writes back are the keyboard's and the entry box's.
void TestEnkeyB::adjustRows_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("keyboard") << 1 << QStringList{"keyboard_X", "keyboard_Y"};
    QTest::newRow("entry box") << 2 << QStringList{"entryBox_X", "entryBox_Y"};
}

void TestEnkeyB::adjustRows()
{
    QFETCH(int, mode);
    enkeyBKind.loadWorkRecord(newLine);
    QStandardItemModel model;
    enkeyBKind.paramTable(&model, 0);
    // The answer text names the widget and gives a pair of numbers. The mode picks which pair of
    // table rows receives them.
    const AdjustAnswer answer = adjustAnswerOf(QStringLiteral("enkeyB_0:1,2"), mode);
    // The prefix is the kind part of the widget name, before the underscore and slot.
    QCOMPARE(QString::fromLatin1(answer.prefix), QStringLiteral("enkeyB"));
    QStringList labels;
    // The answer's row numbers are mapped to labels of the real table, so a reordered table that
    // the answer does not follow fails here.
    for (int row : answer.rows)
        labels << cell(model, row, 0);
    QTEST(labels, "labels");
}

void TestEnkeyB::tableEdits_data()
{
    QTest::addColumn<int>("lock");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    // With lock state 2, the 300 typed into row 3 is ignored and X stays 40.
    QTest::newRow("locked keeps X") << 2 << 3 << "300"
        << "enkeyB_0:0xFFFF,16,40,60,120,30,,16,16,White,0x000000,0,0,,0,0,New,normal,enkeyB_0,Disable,,Disable,0x0000,2;";
    // A width of 900 on the 800-wide page is cut to 800 and X moved to 0.
    QTest::newRow("wider than the page") << 1 << 5 << "900"
        << "enkeyB_0:0xFFFF,16,0,60,800,30,,16,16,White,0x000000,0,0,,0,0,New,normal,enkeyB_0,Disable,,Disable,0x0000,1;";
    // No such font file exists in the project, so the id is stored but the size stays 16 x 16.
    QTest::newRow("font without a file keeps the typed size") << 1 << 7 << "09_Font9.bin"
        << "enkeyB_0:0xFFFF,16,40,60,120,30,09_Font9.bin,16,16,White,0x000000,0,0,,0,0,New,normal,enkeyB_0,Disable,,"
           "Disable,0x0000,1;";
    // An address typed without "0x" becomes 0x0000 rather than being read as hex.
    QTest::newRow("hex without x") << 1 << 1 << "12"
        << "enkeyB_0:0x0000,16,40,60,120,30,,16,16,White,0x000000,0,0,,0,0,New,normal,enkeyB_0,Disable,,Disable,0x0000,1;";
    // An empty name is not stored, and the line keeps enkeyB_0.
    QTest::newRow("cleared name") << 1 << 0 << ""
        << "enkeyB_0:0xFFFF,16,40,60,120,30,,16,16,White,0x000000,0,0,,0,0,New,normal,enkeyB_0,Disable,,Disable,0x0000,1;";
    // The expected line still says New, so the text with a comma does not reach the input mode
    // field.
    QTest::newRow("input mode with a comma kept") << 1 << 17 << "Modify,Star"
        << "enkeyB_0:0xFFFF,16,40,60,120,30,,16,16,White,0x000000,0,0,,0,0,New,normal,enkeyB_0,Disable,,Disable,0x0000,1;";
}

void TestEnkeyB::tableEdits()
{
    QFETCH(int, lock);
    QFETCH(int, row);
    QFETCH(QString, text);
    // A real widget is needed so applyTable has a canvas widget to move. The last check compares
    // that widget's geometry with the record.
    QCOMPARE(enkeyBKind.createWidget(request()), 1);
    // The lock is set before the table is built, so the table reads it.
    enkeyBKind.setWorkRecordLockState(lock);
    QStandardItemModel model;
    enkeyBKind.paramTable(&model, 0);
    model.setData(model.index(row, 1), text);
    QStringList lines;
    enkeyBKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    QTEST(enkeyBKind.workRecordLine(), "line");
    // The canvas widget must match the record after every edit, including edits that were refused
    // or clamped.
    QCOMPARE(canvasWidgetAt(enkeyBKind, 0)->geometry(), enkeyBKind.workRecordRect());
}

// A font file with the id gives its width and height in place of the typed ones.
void TestEnkeyB::fontSizeFromFile()
{
    fb::Header h;
    // Font file header with an 'A','S' tag, a 12 x 24 size and codes 0x20 to 0x7E.
    h.tag[0] = 'A';
    h.tag[1] = 'S';
    h.width = 12;
    h.height = 24;
    h.startCode = 0x20;
    h.endCode = 0x7E;
    for (auto &w : h.asciiWidths)
        w = 12;
    pelmora::test::writeFixture(m_project.path(), QStringLiteral("FontBin/05_Font12.bin"),
                                fb::serializeHeader(h) + QByteArray(95 * 24 * 2, '\0'));
    QCOMPARE(enkeyBKind.createWidget(request()), 1);
    QStandardItemModel model;
    enkeyBKind.paramTable(&model, 0);
    // A typed 40 goes into row 8 before row 7 names the font. When both change in one apply, the
    // file's size wins.
    model.setData(model.index(8, 1), QStringLiteral("40"));
    model.setData(model.index(7, 1), QStringLiteral("05_Font12.bin"));
    QStringList lines;
    enkeyBKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    QVERIFY(enkeyBKind.workRecordLine().contains(QStringLiteral(",05_Font12.bin,12,24,White,")));
}

QTEST_MAIN(TestEnkeyB)
#include "tst_enkeyb.moc"
