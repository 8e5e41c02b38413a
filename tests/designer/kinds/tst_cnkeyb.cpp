// The cnkeyB kind: its line, its 48-byte touch element with the keyboard page placed on the
// panel and the text, letter and candidate points turned within that page, and its property
// table.
#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/cnkeyb/cnkeyb.h"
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

// The line createWidget writes in slot 0 for request()'s rectangle. The rectangle is fields 2 to 5
// after the ':', and the last field is the lock state 1.
const QString newLine = QStringLiteral(
    "cnkeyB_0:0xFFFF,16,100,50,200,40,,16,16,,16,16,White,0x000000,0,0,0x000000,10,24,10,48,,0,0,New,3,cnkeyB_0,"
    "Disable,,Disable,0x0000,1;");

// Changes go through a CnkeyBRecord and the kind's reader and writer, so a row names the member it
// alters instead of counting fields.
QString lineWith(const std::function<void(CnkeyBRecord &)> &change)
{
    return kindtests::lineWith(newLine, cnkeyB_fromCfgLine, cnkeyB_toCfgLine, change);
}

using kindtests::cell;

// These fields are not changed by any tableEdits row. Each expected line there is the row's head,
// this text, the lock state and ';'.
const QString tableEnd = QStringLiteral(",New,3,cnkeyB_0,Disable,,Disable,0x0000,");

}  // namespace

// m_canvas parents the widgets. m_project is the project folder where init writes the keyboard
// picture and fontCellsFromFiles writes its font file.
class TestCnkeyB : public QObject {
    Q_OBJECT

    QLabel m_canvas;
    QTemporaryDir m_project;

    // Only the canvas and the rectangle (100, 50, 200, 40) are set; newLine was written for that
    // rectangle.
    NewWidgetRequest request()
    {
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        r.rect = QRect(100, 50, 200, 40);
        return r;
    }

private slots:
    // The work record is reset so a line loaded by an earlier test can't carry its input colour
    // into createWidget. An 800 x 480 design screen and a 480 x 272 Picture/kb.png are set up for
    // every test.
    void init()
    {
        resetDesignerState();
        resetResourceLists();
        deleteCanvasWidgets();
        cnkeyB_workRecord = CnkeyBRecord();
        QVERIFY(m_project.isValid());
        projectDir = m_project.path() + QLatin1Char('/');
        QVERIFY(QDir(m_project.path()).mkpath(QStringLiteral("Picture")));
        QVERIFY(QImage(480, 272, QImage::Format_RGB32).save(projectDir + QStringLiteral("Picture/kb.png")));
        designWidth = 800;
        designHeight = 480;
    }
    void cleanup() { deleteCanvasWidgets(); }

    void newCnkeyB();
    void newEntryKeepsTheLastTextColour();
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
    void fontCellsFromFiles();
};

void TestCnkeyB::newCnkeyB()
{
    // The default element is given byte for byte, 48 bytes in all, compiled on an ordinary page.
    QCOMPARE(cnkeyBKind.createWidget(request()), 1);
    QCOMPARE(cnkeyBKind.workRecordLine(), newLine);
    QStringList lines{QStringLiteral("Page:x")};
    cnkeyBKind.storeLine(QStringLiteral("cnkeyB_0"), lines);
    QCOMPARE(lines, QStringList({QStringLiteral("Page:x"), newLine}));
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    QCOMPARE(kindtests::compiled(cnkeyB_compilePage, newLine, c).toHex(' '),
             QByteArray("0a 80 2d 64 00 32 00 2b 01 59 00 ff ff 10 00 00 ff 10 10 ff 10 10 01 00 00 00 00 00 00 00 "
                        "00 00 00 0a 00 18 00 0a 00 30 00 03 ff ff 00 00 00 00"));
    // The cnkeyB kind sets no takeFreshAddresses function.
    QVERIFY(cnkeyBKind.takeFreshAddresses == nullptr);
}

void TestCnkeyB::newEntryKeepsTheLastTextColour()
{
    // createWidget starts from the work record. Of the two loaded colours, the input text colour
    // 0x00FF00 carries into the new line, while the hint colour goes back to 0x000000.
    cnkeyBKind.loadWorkRecord(lineWith([](CnkeyBRecord &r) {
        r.inputTextColor = 0x00FF00;
        r.hintColor = 0x0000FF;
    }));
    QCOMPARE(cnkeyBKind.createWidget(request()), 1);
    QVERIFY(cnkeyBKind.workRecordLine().contains(QStringLiteral(",White,0x00FF00,0,0,0x000000,")));
}

void TestCnkeyB::fullPage()
{
    // There are 128 slots: the 129th createWidget returns 0, and deleting the widget in slot 5
    // makes freeSlot give 5 again.
    for (int i = 0; i < 128; ++i)
        QCOMPARE(cnkeyBKind.createWidget(request()), 1);
    QCOMPARE(cnkeyBKind.createWidget(request()), 0);
    QCOMPARE(freeSlot(cnkeyBKind), -1);
    delete canvasWidgetAt(cnkeyBKind, 5);  // the delete action
    QCOMPARE(freeSlot(cnkeyBKind), 5);
}

void TestCnkeyB::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // An older line of 28 fields that ends after reportToHost.
    const QString shortLine = QStringLiteral("cnkeyB_5:0x0010,8,-5,2,3,4,03_Font16.bin,16,16,04_Font24.bin,24,24,Black,"
                                             "0x00FF00,1,2,0x0000FF,3,4,5,6,1,7,8,Modify,300,,enable;");
    // The short line's name field is empty, so the name comes from the line's key, 'cnkeyB_5'.
    QTest::newRow("short: name") << shortLine << "name" << "cnkeyB_5";
    // 'enable' in lower case is not read as enabled, so reportToHost becomes 'Disable'.
    QTest::newRow("short: lower-case enable") << shortLine << "reportToHost" << "Disable";
    // The fields after reportToHost are missing from the short line, so these rows show their
    // defaults: no background page, hostControl 'Disable', trigger 0 and lock state 1.
    QTest::newRow("short: background page") << shortLine << "backgroundPage" << "";
    QTest::newRow("short: host control") << shortLine << "hostControl" << "Disable";
    QTest::newRow("short: trigger") << shortLine << "trigger" << "0";
    QTest::newRow("short: lock") << shortLine << "lockState" << "1";
    // The spacing is read whole as 300 here; only the compiled element keeps just its low byte.
    QTest::newRow("short: spacing") << shortLine << "textSpacing" << "300";
    // The four hint coordinates are fields 17 to 20, read as pinyin X and Y, then candidate X and
    // Y.
    QTest::newRow("short: hints") << shortLine << "hints" << "3,4,5,6";
    QTest::newRow("minus dropped from X") << shortLine << "x" << "5";
    // A line that ends at displayMode reads 'Modify' without the ';'.
    QTest::newRow("display mode ends at a semicolon") << "cnkeyB_5:0x0010,8,1,2,3,4,,16,16,,16,16,Black,0x000000,0,0,"
                                                         "0x000000,3,4,5,6,1,7,8,Modify;"
                                                      << "displayMode" << "Modify";
    // A trigger of '0x0012' reads as 18.
    QTest::newRow("host control") << "cnkeyB_5:0x0010,8,1,2,3,4,,16,16,,16,16,Black,0x000000,0,0,0x000000,3,4,5,6,1,"
                                     "7,8,New,3,n,Enable,2,Enable,0x0012,2;"
                                  << "trigger" << "18";
    // A key with no slot digits gives slot 65535, even when nothing follows the address.
    QTest::newRow("slot without digits") << "cnkeyB_x:0xFFFF;" << "slot" << "65535";
}

void TestCnkeyB::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    CnkeyBRecord r;
    cnkeyB_fromCfgLine(r, line);
    // Numbers are turned into text so text and numeric members share one value column. The hints
    // entry packs four members into one string.
    const QMap<QString, QString> values{
        {"slot", QString::number(r.slot)},
        {"x", QString::number(r.x)},
        {"name", r.name},
        {"reportToHost", r.reportToHost},
        {"backgroundPage", r.backgroundPage},
        {"hostControl", r.hostControl},
        {"trigger", QString::number(r.hostControl_triggerValue)},
        {"lockState", QString::number(r.lockState)},
        {"textSpacing", QString::number(r.textSpacing)},
        {"hints", QStringLiteral("%1,%2,%3,%4").arg(r.pinyinHint_X).arg(r.pinyinHint_Y).arg(r.charHint_X)
                      .arg(r.charHint_Y)},
        {"displayMode", r.displayMode},
    };
    QVERIFY(values.contains(field));
    QTEST(values.value(field), "value");
}

void TestCnkeyB::lineRoundTrip()
{
    const QString line = lineWith([](CnkeyBRecord &r) {
        r.writeAddr = 0x0300;
        r.textFont = QStringLiteral("03_Font16.bin");
        r.pinyinFont = QStringLiteral("04_Font24.bin");
        r.inputTextColor = 0x112233;
        r.hintColor = 0x445566;
        r.pageID = QStringLiteral("1");
        r.displayMode = QStringLiteral("Modify");
        r.name = QString::fromUtf8("姓名");
        r.backgroundPage = QStringLiteral("0");
        r.hostControl = QStringLiteral("Enable");
        r.hostControl_triggerValue = 0x12;
        r.lockState = 2;
    });
    // Setting every text member, including a Chinese name, gives this exact line. Reading it and
    // writing it again then reproduces it character for character.
    QCOMPARE(line, QString::fromUtf8("cnkeyB_0:0x0300,16,100,50,200,40,03_Font16.bin,16,16,04_Font24.bin,16,16,White,"
                                     "0x112233,0,0,0x445566,10,24,10,48,1,0,0,Modify,3,姓名,Disable,0,Enable,0x0012,2;"));
    CnkeyBRecord r;
    cnkeyB_fromCfgLine(r, line);
    QString again;
    cnkeyB_toCfgLine(again, r);
    QCOMPARE(again, line);
}

void TestCnkeyB::element_data()
{
    // Each row compiles a line under a rotation, a page pass and a colour form, then checks only
    // the bytes starting at offset at. So each row covers one group of fields.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("colourFormat");
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("bytes");
    // The keyboard page (480 x 272) at (0, 0) of the 800 x 480 panel, the input text at (10, 20).
    const QString onPage1 = lineWith([](CnkeyBRecord &r) {
        r.pageID = QStringLiteral("1");
        r.inputText_X = 10;
        r.inputText_Y = 20;
    });
    // The same input point under the four rotations. Upright it is written as given; the other
    // rotations turn it within the keyboard page.
    QTest::newRow("input upright") << onPage1 << 0 << 0 << 0 << 26 << QByteArray::fromHex("0a00 1400");
    QTest::newRow("input at rotation 1") << onPage1 << 1 << 0 << 0 << 26 << QByteArray::fromHex("fc00 0a00");
    QTest::newRow("input at rotation 2") << onPage1 << 2 << 0 << 0 << 26 << QByteArray::fromHex("d601 fc00");
    QTest::newRow("input at rotation 3") << onPage1 << 3 << 0 << 0 << 26 << QByteArray::fromHex("1400 d601");
    QTest::newRow("hints at rotation 1") << onPage1 << 1 << 0 << 0 << 33
                                         << QByteArray::fromHex("f800 0a00 e000 0a00");
    QTest::newRow("page and corner at rotation 1") << onPage1 << 1 << 0 << 0 << 42
                                                   << QByteArray::fromHex("0100 1002 0000");
    QTest::newRow("page and corner at rotation 2") << onPage1 << 2 << 0 << 0 << 42
                                                   << QByteArray::fromHex("0100 4001 d000");
    QTest::newRow("page and corner at rotation 3") << onPage1 << 3 << 0 << 0 << 42
                                                   << QByteArray::fromHex("0100 0000 0000");
    // Without a page the points turn within the design screen.
    QTest::newRow("no page at rotation 2") << newLine << 2 << 0 << 0 << 26 << QByteArray::fromHex("2003 e001");
    // With hostControl enabled, the four words from offset 3 are checked with the trigger value
    // set.
    QTest::newRow("host form") << lineWith([](CnkeyBRecord &r) {
        r.hostControl = QStringLiteral("Enable");
        r.hostControl_triggerValue = 0x0012;
    }) << 0 << 0 << 0 << 3 << QByteArray::fromHex("ffff 1200 2b01 5900");
    // reportToHost is checked in page pass 1, the cross-page pass, on the element's first three
    // bytes.
    QTest::newRow("report in the cross-page pass")
        << lineWith([](CnkeyBRecord &r) { r.reportToHost = QStringLiteral("Enable"); }) << 0 << 1 << 0 << 0
        << QByteArray::fromHex("0ac12d");
    QTest::newRow("modify, fonts, black cursor") << lineWith([](CnkeyBRecord &r) {
        r.displayMode = QStringLiteral("Modify");
        r.textFont = QStringLiteral("03_Font16.bin");
        r.pinyinFont = QStringLiteral("04_Font24.bin");
        r.pinyinWidth = 24;
        r.pinyinHeight = 24;
        r.cursorColor = QStringLiteral("Black");
    }) << 0 << 0 << 0 << 15 << QByteArray::fromHex("01 03 10 10 04 18 18 00");
    // Only the low byte of the spacing goes into the element: 300 - 256 = 44, which is 0x2C.
    QTest::newRow("spacing keeps its low byte")
        << lineWith([](CnkeyBRecord &r) { r.textSpacing = 300; }) << 0 << 0 << 0 << 41 << QByteArray::fromHex("2c");
    const QString red = lineWith([](CnkeyBRecord &r) {
        r.inputTextColor = 0xFF0000;
        r.hintColor = 0x00FF00;
    });
    // The same red input text is checked at offset 23 under RGB565 and RGB888, and the green hint
    // colour at offset 30.
    QTest::newRow("input text red in RGB565") << red << 0 << 0 << 0 << 23 << QByteArray::fromHex("00f800");
    QTest::newRow("input text red in RGB888") << red << 0 << 0 << 1 << 23 << QByteArray::fromHex("0000ff");
    QTest::newRow("hint green in RGB565") << red << 0 << 0 << 0 << 30 << QByteArray::fromHex("e00700");
}

void TestCnkeyB::element()
{
    QFETCH(QString, line);
    QFETCH(int, rotation);
    QFETCH(int, pass);
    QFETCH(int, colourFormat);
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);
    ParameterArea area;
    const QByteArray before = area.bytes;
    // The context places a keyboard page on the panel at the row's rotation, with the vice page
    // size set as well. Compiling must keep the element's fixed size and leave the parameter area
    // as it was.
    CompileContext c = kindtests::keyboardPageContext(&area, rotation);
    c.pagePassFlag = pass;
    c.colourFormat = colourFormat;
    c.vicePageWidth = 400;
    c.vicePageHeight = 300;
    const QByteArray element = kindtests::compiled(cnkeyB_compilePage, line, c);
    QCOMPARE(element.size(), cnkeyBElementSize);
    // Comparing hex text makes a failure print readable bytes.
    QCOMPARE(element.mid(at, bytes.size()).toHex(), bytes.toHex());
    QVERIFY(area.bytes == before);
}

void TestCnkeyB::tableRows_data()
{
    // Even the English table (language 0) labels some rows in Chinese. The trigger row's label is
    // indented under hostControl with four spaces.
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::newRow("name") << 0 << 0 << "name" << "cnkeyB_0";
    QTest::newRow("text font in English") << 0 << 7 << QString::fromUtf8("显示文本字库") << "";
    QTest::newRow("hint colour in English") << 0 << 17 << QString::fromUtf8("提示文字颜色") << "0x000000";
    QTest::newRow("char hint Y in Chinese") << 1 << 21 << QString::fromUtf8("汉字提示坐标Y") << "48";
    QTest::newRow("page") << 0 << 22 << "pageID" << "";
    QTest::newRow("spacing in English") << 0 << 26 << QString::fromUtf8("文字间距pixel") << "3";
    QTest::newRow("report") << 0 << 27 << "reportToHost" << "Disable";
    QTest::newRow("trigger") << 0 << 30 << "    _triggerValue" << "0x0000";
    QTest::newRow("trigger in Chinese") << 1 << 30 << QString::fromUtf8("    _键码触发值") << "0x0000";
}

void TestCnkeyB::tableRows()
{
    QFETCH(int, language);
    QFETCH(int, row);
    cnkeyBKind.loadWorkRecord(newLine);
    QStandardItemModel model;
    cnkeyBKind.paramTable(&model, language);
    // The table has 31 rows, and the parameter column's header follows the language.
    QCOMPARE(model.rowCount(), 31);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(),
             language == 0 ? QStringLiteral("Parameter") : QString::fromUtf8("参数"));
    QTEST(cell(model, row, 0), "label");
    QTEST(cell(model, row), "value");
}

// The rows that an adjustment answer writes back, mode by mode.
void TestCnkeyB::adjustRows_data()
{
    // Each mode picks the pair of rows for one point: 1 the keyboard, 2 the input text, 3 the
    // pinyin hint, 4 the candidates.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("keyboard") << 1 << QStringList{QString::fromUtf8("键盘坐标X"), QString::fromUtf8("键盘坐标Y")};
    QTest::newRow("input text") << 2
                                << QStringList{QString::fromUtf8("输入文字坐标X"), QString::fromUtf8("输入文字坐标Y")};
    QTest::newRow("pinyin hint") << 3
                                 << QStringList{QString::fromUtf8("拼音提示坐标X"), QString::fromUtf8("拼音提示坐标Y")};
    QTest::newRow("candidates") << 4
                                << QStringList{QString::fromUtf8("汉字提示坐标X"), QString::fromUtf8("汉字提示坐标Y")};
}

void TestCnkeyB::adjustRows()
{
    QFETCH(int, mode);
    cnkeyBKind.loadWorkRecord(newLine);
    QStandardItemModel model;
    cnkeyBKind.paramTable(&model, 0);
    // adjustAnswerOf gets a line key with a coordinate pair and a mode. Its answer names the
    // kind's prefix and the table rows to write, checked here through their labels in the English
    // table.
    const AdjustAnswer answer = adjustAnswerOf(QStringLiteral("cnkeyB_0:1,2"), mode);
    QCOMPARE(QString::fromLatin1(answer.prefix), QStringLiteral("cnkeyB"));
    QStringList labels;
    for (int row : answer.rows)
        labels << cell(model, row, 0);
    QTEST(labels, "labels");
}

void TestCnkeyB::tableEdits_data()
{
    QTest::addColumn<int>("lock");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("head");  // the line up to the keyboard position
    // rest holds newLine's fields from the text font through the keyboard position, which most
    // rows leave unchanged.
    const QString rest = QStringLiteral(",,16,16,,16,16,White,0x000000,0,0,0x000000,10,24,10,48,,0,0");
    // An address needs its '0x': '0x12' is written as 0x0012, while '12' reads as 0.
    QTest::newRow("hex address") << 1 << 1 << "0x12" << "cnkeyB_0:0x0012,16,100,50,200,40" + rest;
    QTest::newRow("address without x") << 1 << 1 << "12" << "cnkeyB_0:0x0000,16,100,50,200,40" + rest;
    // Row 3 is X, and its minus is dropped, giving 20.
    QTest::newRow("minus dropped") << 1 << 3 << "-20" << "cnkeyB_0:0xFFFF,16,20,50,200,40" + rest;
    // A width of 900 on the 800 page is held to 800 and moves X to 0. An X of 700 with width 200
    // would end at 900, so X is pulled back to 600.
    QTest::newRow("wider than the page") << 1 << 5 << "900" << "cnkeyB_0:0xFFFF,16,0,50,800,40" + rest;
    QTest::newRow("moved past the edge") << 1 << 3 << "700" << "cnkeyB_0:0xFFFF,16,600,50,200,40" + rest;
    // With lock state 2, X stays at 100, but row 2 is still taken.
    QTest::newRow("locked keeps X") << 2 << 3 << "300" << "cnkeyB_0:0xFFFF,16,100,50,200,40" + rest;
    QTest::newRow("locked takes the other rows") << 2 << 2 << "8" << "cnkeyB_0:0xFFFF,8,100,50,200,40" + rest;
    // No FontBin file exists for this name, so the typed 16 x 16 cell stays.
    QTest::newRow("font without a file keeps the typed size")
        << 1 << 7 << "09_Font9.bin"
        << "cnkeyB_0:0xFFFF,16,100,50,200,40,09_Font9.bin,16,16,,16,16,White,0x000000,0,0,0x000000,10,24,10,48,,0,0";
    // A page text with a comma leaves pageID empty, as in newLine.
    QTest::newRow("page with a comma kept") << 1 << 22 << "1,2" << "cnkeyB_0:0xFFFF,16,100,50,200,40" + rest;
}

void TestCnkeyB::tableEdits()
{
    QFETCH(int, lock);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, head);
    QCOMPARE(cnkeyBKind.createWidget(request()), 1);
    // The lock is set before the table is built and applied. The expected line ends with tableEnd,
    // the lock as decimal text and ';', and the canvas widget must then have the record's
    // rectangle.
    cnkeyBKind.setWorkRecordLockState(lock);
    QStandardItemModel model;
    cnkeyBKind.paramTable(&model, 0);
    model.setData(model.index(row, 1), text);
    QStringList lines;
    cnkeyBKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    QCOMPARE(cnkeyBKind.workRecordLine(), head + tableEnd + decText(lock) + QLatin1Char(';'));
    QCOMPARE(canvasWidgetAt(cnkeyBKind, 0)->geometry(), cnkeyBKind.workRecordRect());
    // The table shows the values as read back.
    cnkeyBKind.paramTable(&model, 0);
    // Row 3 is X, so the rebuilt table shows the X as stored, whether clamped, kept or typed.
    QCOMPARE(cell(model, 3), decText(cnkeyBKind.workRecordRect().x()));
}

// Each font's file gives its character cell in place of the typed one; an empty name
// (no file) keeps the typed cell.
void TestCnkeyB::fontCellsFromFiles()
{
    // The header has a two-character tag, a 12 x 24 cell, and codes from 0x20 to 0x7E, each 12
    // wide. 0x7E - 0x20 + 1 = 95 codes, the 95 in the data size written after the header.
    fb::Header h;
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
    QCOMPARE(cnkeyBKind.createWidget(request()), 1);
    QStandardItemModel model;
    cnkeyBKind.paramTable(&model, 0);
    // Row 7 is the text font and row 8 its width, typed as 40. Row 11 is the pinyin width, typed
    // as 30, with the pinyin font left empty.
    model.setData(model.index(7, 1), QStringLiteral("05_Font12.bin"));
    model.setData(model.index(8, 1), QStringLiteral("40"));
    model.setData(model.index(11, 1), QStringLiteral("30"));
    QStringList lines;
    cnkeyBKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    // The text cell becomes the file's 12 x 24 in place of the typed 40. The pinyin cell keeps the
    // typed 30 and its height of 16.
    QVERIFY(cnkeyBKind.workRecordLine().contains(QStringLiteral(",05_Font12.bin,12,24,,30,16,White,")));
}

QTEST_MAIN(TestCnkeyB)
#include "tst_cnkeyb.moc"
