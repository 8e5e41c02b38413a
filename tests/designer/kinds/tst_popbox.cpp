// The popbox kind: its line, its 24-byte touch element with the pop-up box placed on the
// panel at every rotation and in every pass, the host form, and its property table.
#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/popbox/popbox.h"
#include "tests/designer/kinds/kindtests.h"

#include <QImage>
#include <QLabel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// An 800 x 480 panel whose page 0 is a colour page and page 1 the 200 x 100 picture box.png
// of the project folder.
CompileContext popupContext(ParameterArea *area)
{
    // Starts from the shared page context and adds the panel size, the project folder and the page
    // backgrounds, so box sizes can come from pictures.
    CompileContext c = kindtests::pageContext(area);
    c.panelWidth = 800;
    c.panelHeight = 480;
    // projectDir is set in init to the temporary project, so box.png is found under its Picture
    // folder.
    c.projectFolder = projectDir;
    // The list index is the page number: Page0 gets a colour, Page1 the picture whose 200 x 100
    // size the element rows below expect.
    c.pageBackgrounds = QStringList{QStringLiteral("RGBColor(0,0,0)"), QStringLiteral("box.png")};
    return c;
}

// The line createWidget produces for the rectangle in request(), as newPopbox checks.
const QString newLine =
    QStringLiteral("popbox_0:100,50,80,40,0x0000,,,,0,0,Disable,popbox_0,Disable,Disable,Disable,0x0000,,1;");

QString lineWith(const std::function<void(PopboxRecord &)> &change)
{
    // The default line is read, changed and written again, so a case names only the fields it
    // alters.
    return kindtests::lineWith(newLine, popbox_fromCfgLine, popbox_toCfgLine, change);
}

// A key at (10, 20) 80 x 40 that opens Page1 (a 200 x 100 picture) at (50, 40), dimming
// and clearing the last box.
QString workedLine(const std::function<void(PopboxRecord &)> &change = {})
{
    return lineWith([&](PopboxRecord &r) {
        r.x = 10;
        r.y = 20;
        r.pageGoto = QStringLiteral("Page1");
        r.box_X = 50;
        r.box_Y = 40;
        r.dimming = QStringLiteral("Enable");
        r.clearLastPopupBox = QStringLiteral("Enable");
        // The change runs after the worked values are set, so it can override any of them.
        if (change)
            change(r);
    });
}

using kindtests::cell;

}  // namespace

class TestPopbox : public QObject {
    Q_OBJECT

    QLabel m_canvas;
    // Holds the project folder; QTemporaryDir deletes it when the fixture is destroyed.
    QTemporaryDir m_project;

    // Every new widget gets the same canvas and the rectangle written into newLine.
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
        // Clears the designer's shared state and canvas widgets so slot numbers start again at
        // popbox_0 in each test.
        resetDesignerState();
        deleteCanvasWidgets();
        // Page 0 is a colour page, page 1 the 200 x 100 picture of the box.
        QVERIFY(m_project.isValid());
        // The trailing slash lets paths be joined by plain concatenation.
        projectDir = m_project.path() + QLatin1Char('/');
        QVERIFY(QDir(m_project.path()).mkpath(QStringLiteral("Picture")));
        // The picture's size, not its content, decides the box size used by the element rows.
        QVERIFY(QImage(200, 100, QImage::Format_RGB32).save(projectDir + QStringLiteral("Picture/box.png")));
        // Same as the panel size, which the no-page row relies on when the box turns.
        designWidth = 800;
        designHeight = 480;
    }
    void cleanup()
    {
        deleteCanvasWidgets();
    }

    void newPopbox();
    void fullPage();
    void lineReading_data();
    void lineReading();
    void lineRoundTrip();
    void element_data();
    void element();
    void designOnlyFieldsAreNotBuilt();
    void tableRows_data();
    void tableRows();
    void tableEdits_data();
    void tableEdits();
};

void TestPopbox::newPopbox()
{
    QCOMPARE(popboxKind.createWidget(request()), 1);
    QCOMPARE(popboxKind.workRecordLine(), newLine);
    QStringList lines{QStringLiteral("Page:x")};
    popboxKind.storeLine(QStringLiteral("popbox_0"), lines);
    QCOMPARE(lines, QStringList({QStringLiteral("Page:x"), newLine}));
    QVERIFY(popboxKind.takeFreshAddresses == nullptr);
}

void TestPopbox::fullPage()
{
    // 64 slots fill; the 65th call returns 0, no free slot is left, and the work record stays on
    // the last widget made.
    for (int i = 0; i < 64; ++i)
        QCOMPARE(popboxKind.createWidget(request()), 1);
    QCOMPARE(popboxKind.createWidget(request()), 0);
    QCOMPARE(freeSlot(popboxKind), -1);
    QVERIFY(popboxKind.workRecordLine().startsWith(QStringLiteral("popbox_63:")));
    QCOMPARE(QString::fromLatin1(popboxKind.fullMessage), QStringLiteral("New PopBox id is over the maximum"));
}

void TestPopbox::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // Only the geometry is given, so every later field takes its default.
    const QString shortLine = QStringLiteral("popbox_3:10,20,30,40;");
    QTest::newRow("short: height") << shortLine << "h" << "40";
    QTest::newRow("short: value") << shortLine << "returnValue" << "0";
    QTest::newRow("short: box") << shortLine << "box" << "0,0";
    QTest::newRow("short: dimming") << shortLine << "dimming" << "Disable";
    QTest::newRow("short: name") << shortLine << "name" << "popbox_3";
    QTest::newRow("short: clear") << shortLine << "clearLastPopupBox" << "Disable";
    QTest::newRow("short: trigger") << shortLine << "trigger" << "0";
    QTest::newRow("short: background page") << shortLine << "backgroundPage" << "";
    QTest::newRow("short: lock") << shortLine << "lockState" << "1";
    // %1 and %2 are the box place, %3 the dimming word and %4 the lock state; the clear field
    // holds a lower-case enable.
    const QString base = QStringLiteral("popbox_3:10,20,30,40,0x12,a.png,b.png,\"Page2\",%1,%2,%3,n,Enable,enable,"
                                        "Enable,0x1A,Page5,%4;");
    QTest::newRow("negative box kept") << base.arg("-20", "7", "Enable", "1") << "box" << "-20,7";
    // A second minus makes the box X no number, so it reads 0, while x3 drops its letter and reads
    // 3.
    QTest::newRow("two minus signs are no number") << base.arg("--5", "x3", "Enable", "1") << "box" << "0,3";
    // Only the exact word dim turns dimming on; Dim and normal read as Disable.
    QTest::newRow("dim is on") << base.arg("0", "0", "dim", "1") << "dimming" << "Enable";
    QTest::newRow("normal is off") << base.arg("0", "0", "normal", "1") << "dimming" << "Disable";
    QTest::newRow("Dim is off") << base.arg("0", "0", "Dim", "1") << "dimming" << "Disable";
    // The page name keeps its quotes.
    QTest::newRow("page kept as written") << base.arg("0", "0", "dim", "1") << "pageGoto" << "\"Page2\"";
    QTest::newRow("lower-case enable is off") << base.arg("0", "0", "dim", "1") << "clearLastPopupBox" << "Disable";
    // 0x1A reads as 26.
    QTest::newRow("trigger") << base.arg("0", "0", "dim", "1") << "trigger" << "26";
    QTest::newRow("background page") << base.arg("0", "0", "dim", "2") << "backgroundPage" << "Page5";
    QTest::newRow("lock 2") << base.arg("0", "0", "dim", "2") << "lockState" << "2";
    // x loses its minus sign, unlike the box place above.
    QTest::newRow("minus dropped from X") << "popbox_3:-5,20,30,40;" << "x" << "5";
    // The slot is the number after the underscore, read even when it is past the 64 slots.
    QTest::newRow("slot") << "popbox_70:1,2,3,4;" << "slot" << "70";
}

void TestPopbox::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    PopboxRecord r;
    popbox_fromCfgLine(r, line);
    const QMap<QString, QString> values{
        {"slot", QString::number(r.slot)},
        {"x", QString::number(r.x)},
        {"h", QString::number(r.h)},
        {"returnValue", QString::number(r.returnValue)},
        {"box", QStringLiteral("%1,%2").arg(r.box_X).arg(r.box_Y)},
        {"dimming", r.dimming},
        {"pageGoto", r.pageGoto},
        {"name", r.name},
        {"clearLastPopupBox", r.clearLastPopupBox},
        {"trigger", QString::number(r.hostControl_triggerValue)},
        {"backgroundPage", r.backgroundPage},
        {"lockState", QString::number(r.lockState)},
    };
    // Stops a field name that is missing from the map from comparing an empty string.
    QVERIFY(values.contains(field));
    QTEST(values.value(field), "value");
}

void TestPopbox::lineRoundTrip()
{
    const QString line = workedLine([](PopboxRecord &r) {
        r.box_X = -30;
        r.returnValue = 0x00FE;
        r.unpressedIcon = QStringLiteral("0012_open.png");
        r.backgroundPage = QStringLiteral("Page0");
        r.hostControl = QStringLiteral("Enable");
        r.lockState = 2;
    });
    // returnValue 0x00FE is written as four hex digits and box_X keeps its minus sign.
    QCOMPARE(line, QStringLiteral("popbox_0:10,20,80,40,0x00FE,0012_open.png,,Page1,-30,40,Enable,popbox_0,Disable,"
                                  "Enable,Enable,0x0000,Page0,2;"));
    PopboxRecord r;
    popbox_fromCfgLine(r, line);
    QString again;
    popbox_toCfgLine(again, r);
    // Reading the line and writing it again changes nothing.
    QCOMPARE(again, line);
}

void TestPopbox::element_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("pass");
    QTest::addColumn<QByteArray>("bytes");
    // With Page1 the eight bytes after the key's rectangle are the same in every row: a zero word,
    // the two icon ids (0xFFFF, none named) and the page number 1, low byte first.
    const QByteArray keyTail = QByteArray::fromHex("0000" "ffff" "ffff" "0100");
    // Upright the key spans 10 to 90 and 20 to 60 (5a00 and 3c00 are x + w and y + h) and the box
    // sits at 50, 40.
    QTest::newRow("upright") << workedLine() << 0 << 0
                             << QByteArray::fromHex("088015" "0a00" "1400" "5a00" "3c00") + keyTail
                                    + QByteArray::fromHex("3200" "2800" "03");
    // Rotation 1 maps a point to (800 - y, x): the key runs 800 - 60 = 740 to 800 - 20 = 780
    // across and 10 to 90 down, and the 200 x 100 box starts at 800 - 40 - 100 = 660, 50.
    QTest::newRow("rotation 1") << workedLine() << 1 << 0
                                << QByteArray::fromHex("088015" "e402" "0a00" "0c03" "5a00") + keyTail
                                       + QByteArray::fromHex("9402" "3200" "03");
    // Rotation 2 flips both axes: the key runs 800 - 90 = 710 to 790 and 480 - 60 = 420 to 460,
    // and the box starts at 800 - 250 = 550, 480 - 140 = 340.
    QTest::newRow("rotation 2") << workedLine() << 2 << 0
                                << QByteArray::fromHex("088015" "c602" "a401" "1603" "cc01") + keyTail
                                       + QByteArray::fromHex("2602" "5401" "03");
    // Rotation 3 maps to (y, 480 - x): the key runs 20 to 60 and 480 - 90 = 390 to 470, and the
    // box starts at 40, 480 - 250 = 230.
    QTest::newRow("rotation 3") << workedLine() << 3 << 0
                                << QByteArray::fromHex("088015" "1400" "8601" "3c00" "d601") + keyTail
                                       + QByteArray::fromHex("2800" "e600" "03");
    // In the cross-page pass the key turns in the 400 x 300 strip, the box still on the panel.
    QTest::newRow("cross-page pass") << workedLine([](PopboxRecord &r) { r.reportToHost = QStringLiteral("Enable"); })
                                     << 2 << 1
                                     << QByteArray::fromHex("08c115" "3601" "f000" "8601" "1801") + keyTail
                                            + QByteArray::fromHex("2602" "5401" "03");
    // With host control on, the key's left becomes 0xFFFF and its top the trigger 9, while right
    // and bottom stay 90 and 60; the last byte is 03 with dimming and clearing, 02 here with
    // clearing alone, and 01 in the next row with dimming alone.
    QTest::newRow("host form, clear only") << workedLine([](PopboxRecord &r) {
        r.hostControl = QStringLiteral("Enable");
        r.hostControl_triggerValue = 0x0009;
        r.dimming = QStringLiteral("Disable");
    }) << 0 << 0 << QByteArray::fromHex("088015" "ffff" "0900" "5a00" "3c00") + keyTail
                        + QByteArray::fromHex("3200" "2800" "02");
    // No page: the box turns with the design screen size.
    QTest::newRow("no page at rotation 2") << workedLine([](PopboxRecord &r) {
        // With no page the box takes the 800 x 480 design size: 800 - 50 - 800 = -50 (ceff) and
        // 480 - 40 - 480 = -40 (d8ff); 0012_open gives icon id 12 while 12_shut gives none.
        r.pageGoto.clear();
        r.clearLastPopupBox = QStringLiteral("Disable");
        r.unpressedIcon = QStringLiteral("0012_open.png");
        r.pressedIcon = QStringLiteral("12_shut.png");
    }) << 2 << 0 << QByteArray::fromHex("088015" "c602" "a401" "1603" "cc01" "0000" "0c00" "ffff" "ffff" "ceff" "d8ff" "01");
    // Page0 is the colour page: the word before the box is its number 0, and upright the box place
    // stays 50, 40.
    QTest::newRow("colour page upright") << workedLine([](PopboxRecord &r) { r.pageGoto = QStringLiteral("Page0"); })
                                         << 0 << 0
                                         << QByteArray::fromHex("088015" "0a00" "1400" "5a00" "3c00" "0000" "ffff"
                                                                "ffff" "0000" "3200" "2800" "03");
}

void TestPopbox::element()
{
    QFETCH(QString, line);
    QFETCH(int, rotation);
    QFETCH(int, pass);
    ParameterArea area;
    // Snapshot to show that the build writes nothing into the parameter area.
    const QByteArray before = area.bytes;
    CompileContext c = popupContext(&area);
    c.screenRotation = rotation;
    c.pagePassFlag = pass;
    // The strip size only matters in pass 1: there the key turns within 400 x 300, running 400 -
    // 90 = 310 to 390 and 300 - 60 = 240 to 280, while the box keeps its panel place 550, 340.
    c.vicePageWidth = 400;
    c.vicePageHeight = 300;
    const QByteArray bytes = kindtests::compiled(popbox_compilePage, line, c);
    QCOMPARE(bytes.size(), 24);
    QTEST(bytes, "bytes");
    QVERIFY(area.bytes == before);
}

// Changing name and backgroundPage leaves the 24 built bytes as they were, so neither field
// reaches the element.
void TestPopbox::designOnlyFieldsAreNotBuilt()
{
    ParameterArea area;
    CompileContext c = popupContext(&area);
    const QByteArray plain = kindtests::compiled(popbox_compilePage, workedLine(), c);
    const QByteArray named = kindtests::compiled(popbox_compilePage, workedLine([](PopboxRecord &r) {
        r.name = QStringLiteral("Settings");
        r.backgroundPage = QStringLiteral("Page0");
    }), c);
    QCOMPARE(named, plain);
}

void TestPopbox::tableRows_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::newRow("box X") << 0 << 9 << "box_X" << "50";
    QTest::newRow("box Y in Chinese") << 1 << 10 << QString::fromUtf8("弹窗Y坐标") << "40";
    QTest::newRow("dimming") << 0 << 11 << "dimming" << "Enable";
    QTest::newRow("clear") << 0 << 13 << "clearLastPopupBox" << "Enable";
    // The label is kept with its four leading spaces.
    QTest::newRow("trigger") << 0 << 15 << "    _triggerValue" << "0x0000";
    QTest::newRow("background page in Chinese") << 1 << 16 << QString::fromUtf8("弹窗弹出背景页") << "";
}

void TestPopbox::tableRows()
{
    QFETCH(int, language);
    popboxKind.loadWorkRecord(workedLine());
    QStandardItemModel model;
    popboxKind.paramTable(&model, language);
    QCOMPARE(model.rowCount(), 17);
    QFETCH(int, row);
    QTEST(cell(model, row, 0), "label");
    QTEST(cell(model, row), "value");
    // The adjustment dialog writes the box's place into rows 9 and 10.
    QCOMPARE(popboxKind.adjustModeCount, 1);
    QCOMPARE(popboxKind.adjustModes[0].rows[0], 9);
    QCOMPARE(popboxKind.adjustModes[0].rows[1], 10);
}

void TestPopbox::tableEdits_data()
{
    QTest::addColumn<int>("lock");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    // A box place off the page is written as typed.
    QTest::newRow("box off the page is kept") << 1 << 9 << "-900"
        << "popbox_0:100,50,80,40,0x0000,,,,-900,0,Disable,popbox_0,Disable,Disable,Disable,0x0000,,1;";
    // At lock state 2 a size edit is ignored and the line only gains the lock.
    QTest::newRow("locked keeps its size") << 2 << 3 << "10"
        << "popbox_0:100,50,80,40,0x0000,,,,0,0,Disable,popbox_0,Disable,Disable,Disable,0x0000,,2;";
    // A width of 1000 is cut to the 800 of the page frame and x moves to 0 so the widget stays
    // inside.
    QTest::newRow("wider than the page") << 1 << 3 << "1000"
        << "popbox_0:0,50,800,40,0x0000,,,,0,0,Disable,popbox_0,Disable,Disable,Disable,0x0000,,1;";
    // Typing dim sets dimming to Enable.
    QTest::newRow("dim typed") << 1 << 11 << "dim"
        << "popbox_0:100,50,80,40,0x0000,,,,0,0,Enable,popbox_0,Disable,Disable,Disable,0x0000,,1;";
    // A name holding a comma is refused and popbox_0 stays, since commas separate the fields of
    // the line.
    QTest::newRow("name with a comma kept") << 1 << 0 << "a,Enable"
        << "popbox_0:100,50,80,40,0x0000,,,,0,0,Disable,popbox_0,Disable,Disable,Disable,0x0000,,1;";
    // Likewise a semicolon, which ends the line.
    QTest::newRow("background page with a semicolon kept") << 1 << 16 << "Page1;2"
        << "popbox_0:100,50,80,40,0x0000,,,,0,0,Disable,popbox_0,Disable,Disable,Disable,0x0000,,1;";
    // A picture that can't be found leaves the size at 80 x 40, while its name is still stored.
    QTest::newRow("missing picture keeps the size") << 1 << 6 << "0031_gone.png"
        << "popbox_0:100,50,80,40,0x0000,0031_gone.png,,,0,0,Disable,popbox_0,Disable,Disable,Disable,0x0000,,1;";
}

void TestPopbox::tableEdits()
{
    QFETCH(int, lock);
    QFETCH(int, row);
    QFETCH(QString, text);
    QCOMPARE(popboxKind.createWidget(request()), 1);
    // The lock is set on the work record before the table is built, so the edit is applied under
    // it.
    popboxKind.setWorkRecordLockState(lock);
    QStandardItemModel model;
    popboxKind.paramTable(&model, 0);
    model.setData(model.index(row, 1), text);
    QStringList lines;
    // The 800 x 480 page at zoom 1 bounds the edited rectangle.
    popboxKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    QTEST(popboxKind.workRecordLine(), "line");
    // The canvas widget follows the record's rectangle after the edit.
    QCOMPARE(canvasWidgetAt(popboxKind, 0)->geometry(), popboxKind.workRecordRect());
}

// QTEST_MAIN creates a full application, which the QLabel canvas needs.
QTEST_MAIN(TestPopbox)
#include "tst_popbox.moc"
