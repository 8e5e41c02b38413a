// The slidemenuPro kind: the page's one menu and its line, the line reader, the touch
// element at every rotation with its initial value, and the property table, whose edits
// keep every field that has no row.
#include "designer/kinds/slidemenupro/slidemenupro.h"

#include "designer/flash/linereferences.h"
#include "designer/kinds/canvasslots.h"
#include "tests/designer/kinds/kindtests.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QDir>
#include <QImage>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// The line a fresh 100 x 200 menu at (10, 20) gets in onePerPage with write address 0x10: ID 1,
// the optional fields empty or zero, and the object name repeated as the name field. Most tests
// below change one field of it through kindtests::lineWith.
const QString newLine = QStringLiteral(
    "slidemenuPro_0:0x0010,10,20,100,200,1,,,Vertical,Disable,0,0,,,0,0,slidemenuPro_0,Disable,1;");
// A menu with every field that has no table row set.
const QString fullLine = QStringLiteral(
    "slidemenuPro_0:0x0010,10,20,100,200,258,0003_strip.png,Page3,Horizontal-Loop,Enable,40,50,0012_up.png,"
    "0013_down.png,6,7,menu,Enable,1;");

// Compiles one line through slidemenuPro_compilePage with the given context, so parameter-area
// writes and error log entries land in the area that context was built on.
QByteArray compile(const QString &line, CompileContext &c)
{
    return kindtests::compiled(slidemenuPro_compilePage, line, c);
}

// Maps a field name used by lineReading_data to the record member as text. A name missing from
// this map yields an empty string, so a misspelt field in a data row fails against any non-empty
// expected value.
QString fieldOf(const SlidemenuProRecord &r, const QString &field)
{
    const QMap<QString, QString> values{
        {"slot", QString::number(r.slot)},   {"writeAddr", QString::number(r.writeAddr)},
        {"x", QString::number(r.x)},         {"ID", QString::number(r.ID)},
        {"pageGoto", r.pageGoto},            {"direction", r.direction},
        {"stop", r.stop},                    {"sIcon", r.sIcon},
        {"intervalH", QString::number(r.intervalH)}, {"name", r.name},
        {"reportToHost", r.reportToHost},    {"lockState", QString::number(r.lockState)},
    };
    return values.value(field);
}

}  // namespace

class TestSlidemenuPro : public QObject {
    Q_OBJECT
private slots:
    void iconReferences();
    void init() { deleteCanvasWidgets(); }
    void cleanup() { deleteCanvasWidgets(); }
    void onePerPage();
    void lineReading_data();
    void lineReading();
    void lineRoundTrip();
    void elementGoldenBytes();
    void fullElement();
    void rotations_data();
    void rotations();
    void directionCode_data();
    void directionCode();
    void targetPage_data();
    void targetPage();
    void targetPageSetsTheViceFrame_data();
    void targetPageSetsTheViceFrame();
    void initialValueOutsideTheArea();
    void tableRows();
    void tableEditKeepsRowlessFields_data();
    void tableEditKeepsRowlessFields();
    void applyTable_data();
    void applyTable();
};

// The canvas is a bare QLabel and next starts at 0x10, the address newLine carries; creating the
// menu must consume exactly one address, moving next from 0x10 to 0x11.
void TestSlidemenuPro::onePerPage()
{
    QLabel canvas;
    quint16 next = 0x10;
    NewWidgetRequest request;
    request.canvas = &canvas;
    request.rect = QRect(10, 20, 100, 200);
    request.zoom = 1.0f;
    request.nextWriteAddress = &next;
    // createWidget returns how many widgets it made: 1 here. The work record's line must then
    // equal newLine character for character.
    QCOMPARE(slidemenuProKind.createWidget(request), 1);
    QCOMPARE(slidemenuProKind.workRecordLine(), newLine);
    QCOMPARE(int(next), 0x11);
    const CanvasSlots &table = canvasSlotsOf(slidemenuProKind);
    QVERIFY(table.widgets[0]);
    QVERIFY(table.iconLabels[0]);
    // The slot's icon label is made together with the widget but stays hidden for a new menu.
    QVERIFY(table.iconLabels[0]->isHidden());
    // freeSlot is already -1 after a single menu: the kind has one slot per page, which is what
    // the second request below runs into.
    QCOMPARE(freeSlot(slidemenuProKind), -1);

    // A second menu on the page: nothing is made, the address stays.
    const int children = canvas.children().size();
    QCOMPARE(slidemenuProKind.createWidget(request), 0);
    QCOMPARE(int(next), 0x11);
    QCOMPARE(canvas.children().size(), children);
}

// Each row reads one line and checks a single record field, so each row pins one parsing rule of
// slidemenuPro_fromCfgLine on its own.
void TestSlidemenuPro::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("slot 1") << "slidemenuPro_1:0x10,1,2,3,4,1,,,Vertical,Disable,0,0,,,0,0,n,Disable,1;" << "slot"
                            << "1";
    // An object name with no digit after the underscore gives slot 65535, not 0.
    QTest::newRow("no digit in the name") << "slidemenuPro_:0x10,1,2,3,4,1,,,V,Disable,0,0,,,0,0,n,Disable,1;"
                                          << "slot" << "65535";
    // X is read without its sign: -7 becomes 7.
    QTest::newRow("minus of X dropped") << "slidemenuPro_0:0x10,-7,2,3,4,1,,,V,Disable,0,0,,,0,0,n,Disable,1;"
                                        << "x" << "7";
    // 70000 is above 65535, so this row fails if the ID is ever read into 16 bits.
    QTest::newRow("ID keeps 32 bits") << "slidemenuPro_0:0x10,1,2,3,4,70000,,,V,Disable,0,0,,,0,0,n,Disable,1;"
                                      << "ID" << "70000";
    // When the line stops without a final ';', the direction field takes everything up to the next
    // comma, ';' included, and the field after it is still read as stop.
    QTest::newRow("direction runs past ;") << "slidemenuPro_0:0x10,1,2,3,4,1,,,Vertical;x,Enable" << "direction"
                                           << "Vertical;x";
    QTest::newRow("stop after a ; direction") << "slidemenuPro_0:0x10,1,2,3,4,1,,,Vertical;x,Enable" << "stop"
                                              << "Enable";
    // The next four rows cut the line right after direction. Each later field then falls back to
    // the value newLine carries: stop Disable, the object name as name, lock 1 and report Disable.
    QTest::newRow("ends after direction: stop") << "slidemenuPro_0:0x10,1,2,3,4,1,,,Vertical" << "stop"
                                                << "Disable";
    QTest::newRow("ends after direction: name") << "slidemenuPro_0:0x10,1,2,3,4,1,,,Vertical" << "name"
                                                << "slidemenuPro_0";
    QTest::newRow("ends after direction: lock") << "slidemenuPro_0:0x10,1,2,3,4,1,,,Vertical" << "lockState" << "1";
    QTest::newRow("ends after direction: report") << "slidemenuPro_0:0x10,1,2,3,4,1,,,Vertical" << "reportToHost"
                                                  << "Disable";
    // The stop word is matched case-sensitively: only "Enable" enables, so "enable" reads as
    // Disable.
    QTest::newRow("lower-case stop") << "slidemenuPro_0:0x10,1,2,3,4,1,,,V,enable,0,0,,,0,0,n,Disable,1;"
                                     << "stop" << "Disable";
    QTest::newRow("pageGoto ends at ;") << "slidemenuPro_0:0x10,1,2,3,4,1,,Page2;" << "pageGoto" << "Page2";
    QTest::newRow("lock 2") << "slidemenuPro_0:0x10,1,2,3,4,1,,,V,Disable,0,0,,,0,0,n,Disable,2;" << "lockState"
                            << "2";
    // Lock 0 is not kept and reads as 1, while lock 2 is kept, as the row above shows.
    QTest::newRow("lock 0 reads 1") << "slidemenuPro_0:0x10,1,2,3,4,1,,,V,Disable,0,0,,,0,0,n,Disable,0;"
                                    << "lockState" << "1";
    // The write address needs its 0x prefix; "10" without it reads as 0.
    QTest::newRow("no x in writeAddr") << "slidemenuPro_0:10,1,2,3,4,1,,,V,Disable,0,0,,,0,0,n,Disable,1;"
                                       << "writeAddr" << "0";
}

void TestSlidemenuPro::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    QFETCH(QString, value);
    SlidemenuProRecord r;
    slidemenuPro_fromCfgLine(r, line);
    QCOMPARE(fieldOf(r, field), value);
}

// Both the minimal and the full line must come back unchanged after a read and a write. This pins
// the writer's field order and its four-digit 0x address format.
void TestSlidemenuPro::lineRoundTrip()
{
    for (const QString &line : {newLine, fullLine}) {
        SlidemenuProRecord r;
        slidemenuPro_fromCfgLine(r, line);
        QString back;
        slidemenuPro_toCfgLine(back, r);
        QCOMPARE(back, line);
    }
}

// The expected hex is a fixed snapshot of newLine's element. A change to the element layout has to
// update it together with rotations, targetPage and tableEditKeepsRowlessFields, which read single
// offsets of the same element.
void TestSlidemenuPro::elementGoldenBytes()
{
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray element = compile(newLine, c);
    QCOMPARE(element.toHex(' ').toUpper(),
             QByteArray("0F 80 1B 10 00 0A 00 14 00 6D 00 DB 00 01 FF FF 00 00 00 00 00 00 FF FF FF FF 00 00 00 00"));
    // The initial value goes into the area at twice the write address: 0x10 gives byte 0x20, where
    // ID 1 appears as 00 01, high byte first.
    QCOMPARE(area.bytes.mid(0x20, 2).toHex(' '), QByteArray("00 01"));
    // maxElementSize must equal the real element length. initialValueOutsideTheArea checks that
    // length too: 30 bytes.
    QCOMPARE(slidemenuProKind.maxElementSize, element.size());
}

// ID 258: its low byte in the element, all 16 bits as the initial value.
void TestSlidemenuPro::fullElement()
{
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray element = compile(fullLine, c);
    // A second snapshot with every field of fullLine set, covering the bytes that newLine leaves
    // at their defaults.
    QCOMPARE(element.toHex(' ').toUpper(),
             QByteArray("0F C0 1B 10 00 0A 00 14 00 6D 00 DB 00 02 03 00 81 01 28 00 32 00 0C 00 0D 00 06 00 07 00"));
    // 258 is 0x0102, so the word at 0x20 reads 01 02.
    QCOMPARE(area.bytes.mid(0x20, 2).toHex(' '), QByteArray("01 02"));
}

void TestSlidemenuPro::rotations_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QSize>("frame");  // the page in the panel's own orientation
    QTest::addColumn<QRect>("edges");  // left, top, right, bottom as x, y, width, height
    QTest::addColumn<int>("direction");
    // Expected edges for the 100 x 200 menu at (10, 20). At 0 they are 10 to 109 and 20 to 219. At
    // 1 on a 480-wide frame, left is 480 - 20 - 200 = 260 and right 459. At 2, left is 800 - 10 -
    // 100 = 690 and top 480 - 20 - 200 = 260. At 3, top is 800 - 10 - 100 = 690 and bottom 789.
    QTest::newRow("0") << 0 << QSize(800, 480) << QRect(10, 20, 109, 219) << 0x00;
    QTest::newRow("1") << 1 << QSize(480, 800) << QRect(260, 10, 459, 109) << 0x01;
    QTest::newRow("2") << 2 << QSize(800, 480) << QRect(690, 260, 789, 459) << 0x00;
    QTest::newRow("3") << 3 << QSize(480, 800) << QRect(20, 690, 219, 789) << 0x01;
}

// The window turns in the page frame, also in the cross-page pass, and never carries the
// page-pass bit.
void TestSlidemenuPro::rotations()
{
    QFETCH(int, rotation);
    QFETCH(QSize, frame);
    QFETCH(QRect, edges);
    QFETCH(int, direction);
    // Both passes are checked against the same edges, so the 300 x 300 vice page set below must
    // not move the window.
    for (int pass : {0, 1}) {
        ParameterArea area;
        CompileContext c = kindtests::pageContext(&area);
        c.screenRotation = rotation;
        c.pagePictureWidth = frame.width();
        c.pagePictureHeight = frame.height();
        c.vicePageWidth = 300;
        c.vicePageHeight = 300;
        c.pagePassFlag = pass;
        const QByteArray e = compile(newLine, c);
        const auto *p = reinterpret_cast<const uchar *>(e.constData());
        // The offsets checked are the type byte 1, four 16-bit edges read with getU16 from bytes
        // 5, 7, 9 and 11, and the direction code at byte 16.
        QCOMPARE(int(p[1]), 0x80);
        QCOMPARE(int(pelmora::elements::getU16(p + 5)), edges.x());
        QCOMPARE(int(pelmora::elements::getU16(p + 7)), edges.y());
        QCOMPARE(int(pelmora::elements::getU16(p + 9)), edges.width());
        QCOMPARE(int(pelmora::elements::getU16(p + 11)), edges.height());
        QCOMPARE(int(p[16]), direction);
    }
}

void TestSlidemenuPro::directionCode_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<int>("upright");  // rotation 0 and 2
    QTest::addColumn<int>("turned");   // rotation 1 and 3
    // The two Loop words add 0x80. The low bit swaps between the upright and the turned rotations,
    // so a Vertical menu on a turned screen gets the code of an upright Horizontal one.
    QTest::newRow("Vertical") << "Vertical" << 0x00 << 0x01;
    QTest::newRow("Vertical-Loop") << "Vertical-Loop" << 0x80 << 0x81;
    QTest::newRow("Horizontal-Loop") << "Horizontal-Loop" << 0x81 << 0x80;
    QTest::newRow("Horizontal") << "Horizontal" << 0x01 << 0x00;
    // A word the code does not match, here lower-case vertical, gets the Horizontal codes.
    QTest::newRow("lower case") << "vertical" << 0x01 << 0x00;
}

void TestSlidemenuPro::directionCode()
{
    QFETCH(QString, direction);
    QFETCH(int, upright);
    QFETCH(int, turned);
    QCOMPARE(slidemenuPro_directionCode(direction, 0), upright);
    QCOMPARE(slidemenuPro_directionCode(direction, 2), upright);
    QCOMPARE(slidemenuPro_directionCode(direction, 1), turned);
    QCOMPARE(slidemenuPro_directionCode(direction, 3), turned);
}

void TestSlidemenuPro::targetPage_data()
{
    QTest::addColumn<QString>("pageGoto");
    QTest::addColumn<QByteArray>("bytes");
    // The target page number comes from the digits in pageGoto and lands in element bytes 14 and
    // 15, low byte first: Page12 gives 0c 00. An empty value or one without digits gives ff ff.
    QTest::newRow("Page3") << "Page3" << QByteArray("03 00");
    QTest::newRow("Page12") << "Page12" << QByteArray("0c 00");
    QTest::newRow("empty") << "" << QByteArray("ff ff");
    QTest::newRow("no digit") << "Page" << QByteArray("ff ff");
}

void TestSlidemenuPro::targetPage()
{
    QFETCH(QString, pageGoto);
    QFETCH(QByteArray, bytes);
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    // lineWith reads newLine, applies the change and writes the line back, so only pageGoto
    // differs from newLine.
    const QString line = kindtests::lineWith(newLine, slidemenuPro_fromCfgLine, slidemenuPro_toCfgLine,
                                             [&](SlidemenuProRecord &r) { r.pageGoto = pageGoto; });
    QCOMPARE(compile(line, c).mid(14, 2).toHex(' '), bytes);
}

void TestSlidemenuPro::targetPageSetsTheViceFrame_data()
{
    QTest::addColumn<QString>("pageGoto");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QString>("log");
    // The page frame is 800 x 480; page 1's picture is the 2000 x 480 strip.
    QTest::newRow("picture page") << "Page1" << QSize(2000, 480) << "";
    QTest::newRow("colour page") << "Page0" << QSize(800, 480)
                                 << "slidemenuPro_0: its page 0 has no picture, the strip takes the page size\n";
    QTest::newRow("missing picture") << "Page2" << QSize(800, 480)
                                     << "slidemenuPro_0: its page 2 has no picture, the strip takes the page size\n";
    QTest::newRow("no such page") << "Page9" << QSize(7, 9) << "";
    QTest::newRow("no target") << "" << QSize(7, 9) << "";
}

void TestSlidemenuPro::targetPageSetsTheViceFrame()
{
    QFETCH(QString, pageGoto);
    QFETCH(QSize, frame);
    QFETCH(QString, log);
    // A temporary project with Picture/strip.png at 2000 x 480, so the size of page 1's picture
    // can really be read.
    QTemporaryDir project;
    QVERIFY(QDir(project.path()).mkpath("Picture"));
    QImage strip(2000, 480, QImage::Format_RGB32);
    strip.fill(Qt::blue);
    QVERIFY(strip.save(project.filePath("Picture/strip.png")));
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    c.pagePictureWidth = 800;
    c.pagePictureHeight = 480;
    c.vicePageWidth = 7;
    c.vicePageHeight = 9;
    c.projectFolder = project.path() + "/";
    c.pageBackgrounds = QStringList{"RGBColor(0,0,0)", "strip.png", "gone.png"};
    const QString line = kindtests::lineWith(newLine, slidemenuPro_fromCfgLine, slidemenuPro_toCfgLine,
                                             [&](SlidemenuProRecord &r) { r.pageGoto = pageGoto; });
    // The vice list and the compile set the frame alike.
    CompileContext vice = c;
    slidemenuPro_targetVicePage(line, vice);
    compile(line, c);
    for (const CompileContext *context : {&c, &vice})
        QCOMPARE(QSize(context->vicePageWidth, context->vicePageHeight), frame);
    // Two identical log lines, one from slidemenuPro_targetVicePage and one from the compile.
    QCOMPARE(area.errorLog, log + log);
}

void TestSlidemenuPro::initialValueOutsideTheArea()
{
    // A 0x10000-byte area; write address 0x8000 maps to byte 0x10000, one past its end.
    ParameterArea area(0x10000);
    CompileContext c = kindtests::pageContext(&area);
    const ParameterArea before = area;
    const QString line = kindtests::lineWith(newLine, slidemenuPro_fromCfgLine, slidemenuPro_toCfgLine,
                                             [](SlidemenuProRecord &r) { r.writeAddr = 0x8000; });
    // The element is still built at full length, and the area stays as it was, byte for byte.
    QCOMPARE(compile(line, c).size(), 30);
    QCOMPARE(area.bytes, before.bytes);
}

void TestSlidemenuPro::tableRows()
{
    // paramTable reads the shared slidemenuPro_workRecord, so that record is loaded from fullLine
    // first.
    slidemenuPro_fromCfgLine(slidemenuPro_workRecord, fullLine);
    QStandardItemModel model;
    // With 1 the table carries the Chinese labels checked next; with 0 the labels are the field
    // names.
    slidemenuProKind.paramTable(&model, 1);
    // Eight rows only: the variable, icons, frames, spacings and options have no row in the table.
    QCOMPARE(model.rowCount(), 8);
    QCOMPARE(model.item(5, 0)->text(), QString::fromUtf8("编号"));
    QCOMPARE(model.item(6, 0)->text(), QString::fromUtf8("对应页面"));
    slidemenuProKind.paramTable(&model, 0);
    QStringList labels, values;
    for (int row = 0; row < model.rowCount(); ++row) {
        labels << model.item(row, 0)->text();
        values << model.item(row, 1)->text();
    }
    QCOMPARE(labels, (QStringList{"name", "X", "Y", "W", "H", "ID", "pageGoto", "direction"}));
    QCOMPARE(values, (QStringList{"menu", "10", "20", "100", "200", "258", "Page3", "Horizontal-Loop"}));
}

void TestSlidemenuPro::tableEditKeepsRowlessFields_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // rest is fullLine's middle, from the strip picture to the field before name, so each expected
    // line differs from fullLine only in the edited field.
    const QString rest = QStringLiteral(",0003_strip.png,Page3,Horizontal-Loop,Enable,40,50,0012_up.png,"
                                        "0013_down.png,6,7,");
    // Setting the name row to its own value must give back fullLine exactly.
    QTest::newRow("nothing changed") << 0 << "menu" << fullLine;
    QTest::newRow("X") << 1 << "30" << "slidemenuPro_0:0x0010,30,20,100,200,258" + rest + "menu,Enable,1;";
    QTest::newRow("ID") << 5 << "9" << "slidemenuPro_0:0x0010,10,20,100,200,9" + rest + "menu,Enable,1;";
    QTest::newRow("name") << 0 << "strip" << "slidemenuPro_0:0x0010,10,20,100,200,258" + rest + "strip,Enable,1;";
}

// The first edit through the table leaves the variable, the icons, frames, spacings and
// options as they were: its line and its element still hold them.
void TestSlidemenuPro::tableEditKeepsRowlessFields()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    slidemenuPro_fromCfgLine(slidemenuPro_workRecord, fullLine);
    QStandardItemModel model;
    slidemenuProKind.paramTable(&model, 0);
    // Only the cell under test changes; every other row keeps the value paramTable put there.
    model.item(row, 1)->setText(text);
    QStringList lines;
    // applyTable writes the table back into the work record against an 800 x 480 page at zoom 1.
    slidemenuProKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    const QString line = slidemenuProKind.workRecordLine();
    QCOMPARE(line, expected);
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray e = compile(line, c);
    // Bytes 3 and 4 and bytes 22 to 25 come from fields that have no table row; after the edit
    // they must still hold fullLine's values.
    QCOMPARE(e.mid(3, 2).toHex(' '), QByteArray("10 00"));
    QCOMPARE(e.mid(22, 4).toHex(' '), QByteArray("0c 00 0d 00"));
}

void TestSlidemenuPro::applyTable_data()
{
    QTest::addColumn<int>("lock");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("pageGoto");
    // Row 1 is X, row 3 W and row 6 pageGoto. A locked record (2) ignores a W of 500. When
    // unlocked, a W of 900 is cut to the 800-wide page and X is pulled to 0, and an X of -40 loses
    // its sign. A page name holding a comma is refused, so Page3 stays.
    QTest::newRow("locked keeps its place") << 2 << 3 << "500" << QRect(10, 20, 100, 200) << "Page3";
    QTest::newRow("wider than the page") << 1 << 3 << "900" << QRect(0, 20, 800, 200) << "Page3";
    QTest::newRow("minus dropped") << 1 << 1 << "-40" << QRect(40, 20, 100, 200) << "Page3";
    QTest::newRow("page with , refused") << 1 << 6 << "Page1,x" << QRect(10, 20, 100, 200) << "Page3";
    QTest::newRow("page picked") << 1 << 6 << "Page1" << QRect(10, 20, 100, 200) << "Page1";
}

void TestSlidemenuPro::applyTable()
{
    QFETCH(int, lock);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QRect, rect);
    QFETCH(QString, pageGoto);
    slidemenuPro_fromCfgLine(slidemenuPro_workRecord, fullLine);
    // The lock is set after reading fullLine, which carries 1, so the row with lock 2 tests a
    // locked record.
    slidemenuPro_workRecord.lockState = quint16(lock);
    QStandardItemModel model;
    slidemenuProKind.paramTable(&model, 0);
    model.item(row, 1)->setText(text);
    QStringList lines;
    slidemenuProKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    QCOMPARE(slidemenuProKind.workRecordRect(), rect);
    QCOMPARE(slidemenuPro_workRecord.pageGoto, pageGoto);
    // Applying the table never changes the lock state itself.
    QCOMPARE(slidemenuProKind.workRecordLockState(), lock);
}

// The build's icon check collects the line's two pictures.
void TestSlidemenuPro::iconReferences()
{
    IconRefWidget widget;
    // Kind index 2 with fullLine yields the up and down pictures; the strip picture in the same
    // line is not among the singles.
    QVERIFY(iconReferencesOf(2, fullLine, &widget));
    QCOMPARE(widget.singles, (QStringList{"0012_up.png", "0013_down.png"}));
}

QTEST_MAIN(TestSlidemenuPro)
#include "tst_slidemenupro.moc"
