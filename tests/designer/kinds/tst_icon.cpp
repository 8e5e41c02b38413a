// The icon kind: its line and repairs, its page and vice elements, the initial value and
// the parameter block with their bounds, its property table and label table, and the
// pictures it shows and measures from the project's Icon folder.
#include "designer/kinds/icon/icon.h"

#include "designer/common/designerstate.h"
#include "designer/kinds/biticon/biticon.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/cfgline.h"
#include "designer/project/pagefiles.h"
#include "designer/window/canvasmodel.h"
#include "designer/window/mainwindow.h"
#include "shared/flashimage.h"
#include "tests/designer/flash/buildfixture.h"
#include "tests/designer/kinds/kindtests.h"
#include "tests/support/flashimagereader.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QRegularExpression>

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

// The reference line that most tests start from or compare against; lineRoundTrip expects reading
// it and writing it back to give exactly this text. It names slot 0 and asks for no parameter
// block (0xFFFF) and no owner id (0xFFFF).
const QString goldenLine = QStringLiteral(
    "icon_0:0xFFFF,2,0x0020,2,10,20,40,40,0010_a.png,0019_a.png,aRGB4444,,0,9,icon_0,Disable,0xFFFF,1;");

// Builds a variant of goldenLine: the shared helper reads it into an IconRecord, lets the caller
// change fields, and writes the record back. Any repair the reader applies is therefore already in
// the returned line.
QString lineWith(const std::function<void(IconRecord &)> &change)
{
    return kindtests::lineWith(goldenLine, icon_fromCfgLine, icon_toCfgLine, change);
}

// Compiles one line with the page compiler or, when vice is set, the vice compiler. Both share the
// same context, so its parameter area and error log gather the output of every call.
QByteArray compile(const QString &line, CompileContext &c, bool vice = false)
{
    return kindtests::compiled(vice ? icon_compileVicePage : icon_compilePage, line, c);
}

using kindtests::cell;

}  // namespace

class TestIcon : public QObject {
    Q_OBJECT

    QLabel m_canvas;
    // Next write address handed to createWidget through the request; each widget added takes it
    // and advances it by one. init resets it to 0x0010.
    quint16 m_next = 0x0010;
    // Temporary project folder whose Icon subfolder holds a 30 x 20 red 0010_a.png. Icon names
    // starting 0011 have no file there, which gives the tests an unreadable picture.
    std::unique_ptr<QTemporaryDir> m_project;

    // The default rectangle 100,50 40 x 40 is the one newWidgetLine expects in the new line and on
    // the label.
    NewWidgetRequest request(const QRect &rect = QRect(100, 50, 40, 40))
    {
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        r.rect = rect;
        r.nextWriteAddress = &m_next;
        return r;
    }

    // Applies the table of the work record with one cell changed.
    void edit(int row, const QString &text)
    {
        QStandardItemModel model;
        // The table is built from the work record currently loaded in iconKind, in language 0.
        // Column 1 holds the values, so the edited cell is (row, 1).
        iconKind.paramTable(&model, 0);
        model.setData(model.index(row, 1), text);
        QStringList lines;
        // The page frame is 800 x 480 at scale 1, which is the width the oversize edit in
        // tableEdits is cut to. The output lines are thrown away; only the work record's line is
        // checked afterwards.
        iconKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    }

private slots:
    // Runs once: the picture is made here, not in init, so every test sees the same project. init
    // only points projectDir at it.
    void initTestCase()
    {
        m_project = std::make_unique<QTemporaryDir>();
        QVERIFY(m_project->isValid());
        QVERIFY(QDir(m_project->path()).mkpath(QStringLiteral("Icon")));
        QImage picture(30, 20, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(m_project->path() + QStringLiteral("/Icon/0010_a.png")));
    }
    void init()
    {
        // Clears the state that tests share, then points projectDir at the temporary project.
        // Picture lookups (preview, sizes taken from the first icon) resolve Icon/ names against
        // this folder.
        resetDesignerState();
        projectDir = m_project->path() + QLatin1Char('/');
        deleteCanvasWidgets();
        m_next = 0x0010;
    }
    // Removes the labels this test added so the next test's slot counting starts from an empty
    // page.
    void cleanup() { deleteCanvasWidgets(); }

    void newWidgetLine();
    void fullPageAddsNothing();
    void lineRoundTrip();
    void lineReading_data();
    void lineReading();
    void shortLineIsWrittenWhole();
    void elementGoldenBytes();
    void overlapSetsBit7();
    void positionUsesTheFirstIconSize_data();
    void positionUsesTheFirstIconSize();
    void initialValue_data();
    void initialValue();
    void parameterBlock_data();
    void parameterBlock();
    void labelTable();
    void tableRows_data();
    void tableRows();
    void tableEdits();
    void lockedIconKeepsItsRectangle();
    void editTakesTheFirstIconSize();
    void previewPictures_data();
    void previewPictures();
    void dragRewritesThePosition_data();
    void dragRewritesThePosition();
    void iconKindsThroughTheWindow_data();
    void iconKindsThroughTheWindow();
};

// createWidget returns 1 for a widget added. The new line takes slot 0, the next write address
// 0x0010, and the request's rectangle; the icon and range fields stay empty and 0,0.
void TestIcon::newWidgetLine()
{
    QCOMPARE(iconKind.createWidget(request()), 1);
    QCOMPARE(iconKind.workRecordLine(),
             QStringLiteral("icon_0:0xFFFF,2,0x0010,2,100,50,40,40,,,,,0,0,icon_0,Disable,0xFFFF,1;"));
    // The write address taken for the widget moves the shared counter on by one.
    QCOMPARE(int(m_next), 0x0011);
    QLabel *label = canvasWidgetAt(iconKind, 0);
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("icon_0"));
    QCOMPARE(label->geometry(), QRect(100, 50, 40, 40));
}

// A page holds 128 icon slots, icon_0 to icon_127. Once they are all taken, createWidget returns
// 0, leaves the last line as it was and takes no write address.
void TestIcon::fullPageAddsNothing()
{
    for (int i = 0; i < 128; ++i)
        QCOMPARE(iconKind.createWidget(request()), 1);
    const QString last = iconKind.workRecordLine();
    QVERIFY(last.startsWith(QStringLiteral("icon_127:")));
    QCOMPARE(freeSlot(iconKind), -1);
    QCOMPARE(iconKind.createWidget(request()), 0);
    QCOMPARE(iconKind.workRecordLine(), last);
    // 128 widgets added, so the counter has advanced 128 times and never a 129th.
    QCOMPARE(int(m_next), 0x0010 + 128);
}

// A negative X is written as is. The reader drops the minus, so -5 comes back as 5, while
// spareWord survives the round trip.
void TestIcon::lineRoundTrip()
{
    IconRecord r;
    icon_fromCfgLine(r, goldenLine);
    QString line;
    icon_toCfgLine(line, r);
    QCOMPARE(line, goldenLine);
    r.x = -5;
    r.spareWord = 7;
    icon_toCfgLine(line, r);
    QVERIFY(line.contains(QStringLiteral(",-5,")));
    icon_fromCfgLine(r, line);
    QCOMPARE(int(r.x), 5);
    QCOMPARE(int(r.spareWord), 7);  // carried unchanged
}

// Each row gives a line, the field to look at, and its expected text after reading. The rows cover
// how the reader repairs or defaults fields that are bad or missing.
void TestIcon::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    const QString head = QStringLiteral("icon_4:0x0100,2,0x0020,2,10,20,40,40,");
    const QString range = QStringLiteral("a.png,b.png,aRGB4444,,");
    // When max is not above min it is set to min + 1: 10,5 becomes 10-11. An equal pair stays as
    // it is.
    QTest::newRow("max below min") << head + range + "10,5,n,Disable,0xFFFF,1;" << "range" << "10-11";
    QTest::newRow("max equal to min") << head + range + "10,10,n,Disable,0xFFFF,1;" << "range" << "10-10";
    // min 65535 cannot have min + 1, so min becomes 65534 and max 65535.
    QTest::newRow("min 65535") << head + range + "65535,0,n,Disable,0xFFFF,1;" << "range" << "65534-65535";
    // Only the digits of a number field are kept: "1x2" reads as 12 and "-30" as 30.
    QTest::newRow("min digits only") << head + range + "1x2,-30,n,Disable,0xFFFF,1;" << "range" << "12-30";
    QTest::newRow("minus dropped from X") << "icon_4:0x0100,2,0x0020,2,-5,20,40,40," + range + "0,9,n"
                                          << "X" << "5";
    // An empty parameterAddr reads as 65535 (no block), but a value without the 0x prefix reads as
    // 0. Likewise an empty writeAddr reads as 0.
    QTest::newRow("empty parameterAddr") << "icon_4:,2,0x0020,2,10,20,40,40," + range << "parameterAddr"
                                         << "65535";
    QTest::newRow("parameterAddr without x") << "icon_4:100,2,0x0020" << "parameterAddr" << "0";
    QTest::newRow("writeAddr empty") << "icon_4:0x0100,2,,2" << "writeAddr" << "0";
    // Semicolons inside the icon fields are kept as text; only a comma separates them.
    QTest::newRow("first icon keeps a semicolon") << head + "a;1.png,b;2.png,fmt;x,,0,9,n,Disable,0xFFFF,1;"
                                                  << "icons" << "a;1.png|b;2.png|fmt";
    // Only the exact word Enable turns overlap on, so "enable" reads as Disable. The Enable row
    // shows a semicolon ending the field.
    QTest::newRow("overlap word is case-sensitive") << head + range + "0,9,n,enable,0xFFFF,1;" << "overlap"
                                                    << "Disable";
    QTest::newRow("overlap ends at semicolon") << head + range + "0,9,n,Enable;" << "overlap" << "Enable";
    QTest::newRow("empty name") << head + range + "0,9,,Disable,0xFFFF,1;" << "name" << "icon_4";
    QTest::newRow("owner 0x0005") << head + range + "0,9,n,Disable,0x0005,1;" << "owner" << "5";
    // The owner id is capped at 0x7FFF = 32767. Without the 0x prefix, or when the line ends
    // before it, it reads as 65535 (none).
    QTest::newRow("owner above 0x7FFF") << head + range + "0,9,n,Disable,0x9000,1;" << "owner" << "32767";
    QTest::newRow("owner without x") << head + range + "0,9,n,Disable,12,1;" << "owner" << "65535";
    // A missing or 0 lock state reads as 1; 2 (locked) is kept.
    QTest::newRow("ends after overlap") << head + range + "0,9,n,Disable" << "owner+lock" << "65535+1";
    QTest::newRow("ends after owner") << head + range + "0,9,n,Disable,0x0003" << "owner+lock" << "3+1";
    QTest::newRow("lock 0") << head + range + "0,9,n,Disable,0xFFFF,0;" << "owner+lock" << "65535+1";
    QTest::newRow("locked") << head + range + "0,9,n,Disable,0xFFFF,2;" << "owner+lock" << "65535+2";
    QTest::newRow("slot") << QStringLiteral("icon_127:") << "slot" << "127";
    // The slot number comes from the digits after the prefix; no digits read as 65535.
    QTest::newRow("slot without digits") << QStringLiteral("icon_:") << "slot" << "65535";
}

// Every field in the map is computed from one read, and the row's "field" column picks which one
// is compared with "value".
void TestIcon::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    IconRecord r;
    icon_fromCfgLine(r, line);
    // The "range" and "owner+lock" entries join two fields so that one row can check a repair that
    // involves both.
    const QMap<QString, QString> values{
        {"range", QStringLiteral("%1-%2").arg(r.minDisplayID).arg(r.maxDisplayID)},
        {"X", QString::number(r.x)},
        {"parameterAddr", QString::number(r.parameterAddr)},
        {"writeAddr", QString::number(r.writeAddr)},
        {"icons", r.firstIcon + QLatin1Char('|') + r.lastIcon + QLatin1Char('|') + r.dataFormat},
        {"overlap", r.overlap},
        {"name", r.name},
        {"owner", QString::number(r.overlay)},
        {"owner+lock", QStringLiteral("%1+%2").arg(r.overlay).arg(r.lockState)},
        {"slot", QString::number(r.slot)},
    };
    QVERIFY(values.contains(field));
    QTEST(values.value(field), "value");
}

// A line that ends after overlap is written back whole: the writer adds the owner id 0xFFFF, lock
// 1 and the closing semicolon.
void TestIcon::shortLineIsWrittenWhole()
{
    IconRecord r;
    icon_fromCfgLine(r, QStringLiteral("icon_1:0xFFFF,2,0x0020,2,10,20,40,40,,,,,0,9,n,Enable"));
    QString line;
    icon_toCfgLine(line, r);
    QCOMPARE(line, QStringLiteral("icon_1:0xFFFF,2,0x0020,2,10,20,40,40,,,,,0,9,n,Enable,0xFFFF,1;"));
}

// The page element of goldenLine is compared byte for byte with a fixed 21-byte reference.
void TestIcon::elementGoldenBytes()
{
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    // With parameterAddr 0xFFFF and an empty initial value, nothing reaches the area; the count of
    // zero bytes equal to the size shows it holds only zeros.
    QCOMPARE(compile(goldenLine, c), QByteArray::fromHex("0300ffff1020000a0014000a0013000000090" "0ffff"));
    // No block, no initial value: the area stays empty and nothing is reported.
    QCOMPARE(area.bytes.count('\0'), area.bytes.size());
    QVERIFY(area.errorLog.isEmpty());

    // The vice pass: the owner first, the type as a 16-bit word without the page-pass byte.
    c.pagePassFlag = 1;
    // The vice compiler is given an 800 x 480 vice page for this pass.
    c.vicePageWidth = 800;
    c.vicePageHeight = 480;
    QCOMPARE(compile(goldenLine, c, true), QByteArray::fromHex("ffff0300ffff1020000a0014000a00130000000900"));
    // The page form of the same pass carries the flag.
    QCOMPARE(compile(goldenLine, c).left(2), QByteArray::fromHex("0301"));
}

// With overlap on, the length byte 16 of the block gets bit 7: 16 | 0x80 = 0x90. This holds in the
// page element (byte 4), in the block placed at 2 x 0x0100 = 0x200, and in the vice element (byte
// 6).
void TestIcon::overlapSetsBit7()
{
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    const QString line = lineWith([](IconRecord &r) {
        r.overlap = QStringLiteral("Enable");
        r.parameterAddr = 0x0100;
        r.overlay = 0x0004;
    });
    const QByteArray page = compile(line, c);
    // Page element layout as these checks use it: byte 4 is the length byte, bytes 5 to 18 are the
    // 14-byte payload, and bytes 19 and 20 hold the owner id 0x0004 low byte first.
    QCOMPARE(int(uchar(page.at(4))), 0x90);
    QCOMPARE(int(uchar(area.bytes.at(0x200))), 0x90);
    const QByteArray vice = compile(line, c, true);
    QCOMPARE(vice.size(), 21);
    // The vice element starts with the owner id, 0x0004 low byte first.
    QCOMPARE(vice.left(2), QByteArray::fromHex("0400"));
    QCOMPARE(int(uchar(vice.at(6))), 0x90);
    QCOMPARE((uchar(vice.at(6)) & 0x7F) + 5, vice.size());  // a reader steps by its length byte
    // Page and vice form carry the same values.
    QCOMPARE(vice.mid(7), page.mid(5, 14));
    // The page form puts the same owner id at its end, bytes 19 and 20.
    QCOMPARE(page.mid(19), QByteArray::fromHex("0400"));
}

// With screen rotation 2 the position is mirrored from the page's far corner, using the first
// icon's picture size. For 30 x 20: 800 - 10 - 30 = 760 = 0x02F8 and 480 - 20 - 20 = 440 = 0x01B8,
// stored low byte first as f802 b801.
void TestIcon::positionUsesTheFirstIconSize_data()
{
    QTest::addColumn<QString>("firstIcon");
    QTest::addColumn<QByteArray>("position");  // bytes 7 to 10, turned by 180 degrees
    // 800 - 10 - w, 480 - 20 - h
    QTest::newRow("30 x 20 picture") << "0010_a.png" << QByteArray::fromHex("f802b801");
    // A first icon with no readable file counts as 0 x 0: 790 = 0x0316 and 460 = 0x01CC. With no
    // first icon at all, the line's 40 x 40 gives 750 and 420.
    QTest::newRow("unreadable picture: size 0") << "0011_missing.png" << QByteArray::fromHex("1603cc01");
    QTest::newRow("no picture: the line's 40 x 40") << "" << QByteArray::fromHex("ee02a401");
}

void TestIcon::positionUsesTheFirstIconSize()
{
    QFETCH(QString, firstIcon);
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    // Rotation 2 is the setting the mirrored positions in the data rows are computed for.
    // projectFolder lets the compiler find Icon/0010_a.png.
    c.screenRotation = 2;
    c.projectFolder = projectDir;
    const QByteArray page = compile(lineWith([&](IconRecord &r) { r.firstIcon = firstIcon; }), c);
    QTEST(page.mid(7, 4), "position");
}

// The initial value is stored big-endian at byte 2 x writeAddr in the parameter area. Every row
// sets minDisplayID 100 and maxDisplayID 210.
void TestIcon::initialValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("writeAddr");
    QTest::addColumn<QByteArray>("bytes");  // at 2 * writeAddr
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("shown");  // the table's row 11
    QTest::newRow("decimal 7") << "7" << 0x0100 << QByteArray::fromHex("0007") << "" << "7";
    QTest::newRow("empty writes nothing") << "" << 0x0100 << QByteArray::fromHex("0000") << "" << "";
    QTest::newRow("no number gives 0") << "abc" << 0x0100 << QByteArray::fromHex("0000") << "" << "0";
    QTest::newRow("low 16 bits") << "65537" << 0x0100 << QByteArray::fromHex("0001") << "" << "1";
    // An icon name maps to min + (id - first id), where the first icon is 0010: 0012 gives 100 + 2
    // = 102 = 0x66, and 0010 gives 100.
    QTest::newRow("icon 12 of 10..19 from 100") << "0012_a.png" << 0x0100 << QByteArray::fromHex("0066") << ""
                                                << "102";
    QTest::newRow("first icon of the range") << "0010.png" << 0x0100 << QByteArray::fromHex("0064") << ""
                                             << "100";
    // An id past the last icon (0019), or a name without an id, gives max + 1 = 211 = 0xD3.
    QTest::newRow("icon 25 beyond the range") << "0025_a.png" << 0x0100 << QByteArray::fromHex("00d3") << ""
                                              << "211";
    QTest::newRow("name without id") << "x.png" << 0x0100 << QByteArray::fromHex("00d3") << "" << "211";
    QTest::newRow("last word below the limit") << "7" << 0x6FFF << QByteArray::fromHex("0007") << "" << "7";
    // Word address 0x7000 is refused with the logged message and nothing is written, while 0x6FFF
    // is still accepted. For 0xFFFF the offset lies past the area, so the slice compared is empty.
    QTest::newRow("word at the limit") << "7" << 0x7000 << QByteArray::fromHex("0000")
                                             << "icon_0: write address is more than Max value\n" << "7";
    QTest::newRow("writeAddr 0xFFFF") << "7" << 0xFFFF << QByteArray()
                                      << "icon_0: write address is more than Max value\n" << "7";
}

// Beyond the bytes, this checks that the table's row 11 shows the same computed number, or the raw
// text when it is empty.
void TestIcon::initialValue()
{
    QFETCH(QString, text);
    QFETCH(int, writeAddr);
    QFETCH(QByteArray, bytes);
    const QString line = lineWith([&](IconRecord &r) {
        r.defaultDisplayID = text;
        r.writeAddr = quint16(writeAddr);
        r.minDisplayID = 100;
        r.maxDisplayID = 210;
    });
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray page = compile(line, c);
    // The element stays 21 bytes whether the value was written or refused.
    QCOMPARE(page.size(), 21);  // the element is written whatever the value did
    QCOMPARE(area.bytes.mid(2 * writeAddr, bytes.size()), bytes);
    // Counting non-zero bytes on both sides makes sure the value is the only thing written, with
    // no block.
    QCOMPARE(area.bytes.size() - area.bytes.count('\0'), bytes.size() - bytes.count('\0'));  // nothing else written
    QTEST(area.errorLog, "log");

    // loadWorkRecord makes this line the one paramTable reads, so row 11 reflects the same value.
    iconKind.loadWorkRecord(line);
    QStandardItemModel model;
    iconKind.paramTable(&model, 0);
    QTEST(cell(model, 11), "shown");
}

// A block is 16 bytes, a length byte plus the 14-byte payload, starting at byte 2 x parameterAddr.
// It is placed only if it ends below the area's limit. 0x6FF8 covers words up to 0x6FFF, and one
// word more reaches the limit.
void TestIcon::parameterBlock_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("parameterAddr");
    QTest::addColumn<bool>("placed");
    QTest::newRow("0x0100") << pelmora::elements::kWidgetAreaLimit << 0x0100 << true;
    QTest::newRow("0x6FF8 ends at 0xDFFE") << pelmora::elements::kWidgetAreaLimit << 0x6FF8 << true;
    QTest::newRow("0x6FF9 reaches 0xE000") << pelmora::elements::kWidgetAreaLimit << 0x6FF9 << false;
    // The Modbus limit is lower, so the last block start that fits moves down to 0x5FF8.
    QTest::newRow("Modbus 0x5FF8") << pelmora::elements::kWidgetAreaLimitModbus << 0x5FF8 << true;
    QTest::newRow("Modbus 0x5FF9") << pelmora::elements::kWidgetAreaLimitModbus << 0x5FF9 << false;
    QTest::newRow("0x7FFF") << pelmora::elements::kWidgetAreaLimit << 0x7FFF << false;
}

void TestIcon::parameterBlock()
{
    QFETCH(int, limit);
    QFETCH(int, parameterAddr);
    QFETCH(bool, placed);
    const QString line = lineWith([&](IconRecord &r) {
        r.parameterAddr = quint16(parameterAddr);
        r.overlay = 0x0003;
    });
    // The page and vice compilers are checked alike, each with a fresh area so that the results do
    // not mix.
    for (const bool vice : {false, true}) {
        ParameterArea area(limit);
        CompileContext c = kindtests::pageContext(&area);
        const QByteArray element = compile(line, c, vice);
        QCOMPARE(element.size(), 21);
        // The payload sits at offset 5 in the page form and at offset 7 in the vice form; the
        // block must copy it exactly.
        const QByteArray payload = element.mid(vice ? 7 : 5, 14);
        const int start = 2 * parameterAddr;
        if (placed) {
            QVERIFY(area.errorLog.isEmpty());
            // Without overlap the length byte is plain 16, with bit 7 clear.
            QCOMPARE(int(uchar(area.bytes.at(start))), 16);
            QCOMPARE(area.bytes.mid(start + 1, 14), payload);
            QCOMPARE(area.bytes.at(start + 15), '\0');  // the owner id is not part of the block
        } else {
            // A block that does not fit logs one line and leaves the whole area zero; the element
            // is still produced at full size.
            QCOMPARE(area.errorLog, QStringLiteral("icon_0: Icon parameterAddr + datas are more than Max value\n"));
            QCOMPARE(area.bytes.count('\0'), area.bytes.size());
        }
    }
}

// The label table has 18 rows with distinct keys. Each English label equals its key, and lookup by
// key returns null for a key the table does not hold.
void TestIcon::labelTable()
{
    QCOMPARE(int(std::size(icon_paramNames)), 18);
    QSet<QString> keys;
    for (const ParamRow &row : icon_paramNames) {
        keys.insert(QString::fromLatin1(row.key));
        QCOMPARE(QString::fromUtf8(row.english), QString::fromLatin1(row.key));
    }
    QCOMPARE(keys.size(), 18);
    QVERIFY(icon_paramName("overlay"));
    QCOMPARE(QString::fromUtf8(icon_paramName("overlap")->chinese), QStringLiteral("叠加使能"));
    QVERIFY(!icon_paramName("bitIndex"));
}

// Both languages show the same 15 rows in the same order; only the header and label texts differ.
void TestIcon::tableRows_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("English") << 0 << QStringList{"Parameter", "Data"}
                             << QStringList{"name", "parameterAddr", "writeAddr", "byteLength", "X", "Y", "W", "H",
                                            "firstIcon", "lastIcon", "dataFormat", "defaultDisplayID",
                                            "minDisplayID", "maxDisplayID", "overlap"};
    QTest::newRow("Chinese") << 1 << QStringList{"参数", "数据"}
                             << QStringList{"控件名称", "参数地址", "变量地址", "数据长度(byte)", "X坐标", "Y坐标",
                                            "宽度", "高度", "首张图片", "末张图片", "图片取模格式", "变量初始值",
                                            "首张图片映射值", "末张图片映射值", "叠加使能"};
}

// Row order differs from the line: name comes first here, while in the line it follows
// maxDisplayID.
void TestIcon::tableRows()
{
    QFETCH(int, language);
    QFETCH(QStringList, headers);
    QFETCH(QStringList, labels);
    iconKind.loadWorkRecord(lineWith([](IconRecord &r) {
        r.name = QStringLiteral("shown");
        r.parameterAddr = 0x0100;
        r.x = -5;
    }));
    QStandardItemModel model;
    iconKind.paramTable(&model, language);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), headers.at(0));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), headers.at(1));
    QStringList shownLabels, values;
    for (int row = 0; row < model.rowCount(); ++row) {
        shownLabels << cell(model, row, 0);
        values << cell(model, row);
    }
    QCOMPARE(shownLabels, labels);
    // Addresses are shown as 0x with four hex digits, and X shows 5 because the reader dropped the
    // minus of -5.
    QCOMPARE(values, (QStringList{"shown", "0x0100", "0x0020", "2", "5", "20", "40", "40", "0010_a.png",
                                  "0019_a.png", "aRGB4444", "", "0", "9", "Disable"}));
}

// Each edit rebuilds the table from the current work record and applies it, so later edits start
// from the record the earlier ones left.
void TestIcon::tableEdits()
{
    // An edit writes the owner id back as none and keeps the spare word.
    iconKind.loadWorkRecord(lineWith([](IconRecord &r) {
        r.overlay = 0x0005;
        r.spareWord = 9;
    }));
    // Row 12 is minDisplayID. Setting 30 above the old max of 9 triggers the reader's repair,
    // giving max = 31.
    edit(12, QStringLiteral("30"));
    IconRecord r;
    icon_fromCfgLine(r, iconKind.workRecordLine());
    QCOMPARE(int(r.overlay), 0xFFFF);
    QCOMPARE(int(r.spareWord), 9);
    QCOMPARE(int(r.minDisplayID), 30);
    QCOMPARE(int(r.maxDisplayID), 31);  // the repair of the reader

    // A separator in a text cell keeps the old text; the other fields stay in place.
    edit(0, QStringLiteral("a,b"));
    edit(9, QStringLiteral("x;y.png"));
    edit(4, QStringLiteral("1,2"));
    icon_fromCfgLine(r, iconKind.workRecordLine());
    QCOMPARE(r.name, QStringLiteral("icon_0"));
    QCOMPARE(r.lastIcon, QStringLiteral("0019_a.png"));
    QCOMPARE(int(r.x), 10);
    QCOMPARE(r.overlap, QStringLiteral("Disable"));

    // An icon name in row 11 is kept; the table shows its value (id 12 of 10..19 from 30),
    // which the next edit stores.
    edit(11, QStringLiteral("0012_b.png"));
    icon_fromCfgLine(r, iconKind.workRecordLine());
    QCOMPARE(r.defaultDisplayID, QStringLiteral("0012_b.png"));
    edit(5, QStringLiteral("21"));
    icon_fromCfgLine(r, iconKind.workRecordLine());
    QCOMPARE(r.defaultDisplayID, QStringLiteral("32"));

    // Too wide for the page: W is cut to the page and X moves to 0.
    edit(8, QString());
    edit(6, QStringLiteral("900"));
    icon_fromCfgLine(r, iconKind.workRecordLine());
    QCOMPARE(QRect(r.x, r.y, r.w, r.h), QRect(0, 21, 800, 20));
}

// With lock state 2, edits to X (row 4) and H (row 7) are ignored. A non-geometry edit such as
// maxDisplayID (row 13) still applies, and the lock state is kept.
void TestIcon::lockedIconKeepsItsRectangle()
{
    iconKind.loadWorkRecord(lineWith([](IconRecord &r) {
        r.lockState = 2;
        r.firstIcon.clear();
    }));
    edit(4, QStringLiteral("300"));
    edit(7, QStringLiteral("90"));
    edit(13, QStringLiteral("50"));
    IconRecord r;
    icon_fromCfgLine(r, iconKind.workRecordLine());
    QCOMPARE(QRect(r.x, r.y, r.w, r.h), QRect(10, 20, 40, 40));
    QCOMPARE(int(r.maxDisplayID), 50);
    QCOMPARE(int(r.lockState), 2);
}

// Choosing a first icon in row 8 resizes the work record to that picture, 30 x 20, and keeps its
// position.
void TestIcon::editTakesTheFirstIconSize()
{
    QCOMPARE(iconKind.createWidget(request()), 1);
    edit(8, QStringLiteral("0010_a.png"));
    QCOMPARE(iconKind.workRecordRect(), QRect(100, 50, 30, 20));
    // An unreadable picture gives the 20 x 20 stand-in.
    edit(8, QStringLiteral("0011_missing.png"));
    // A first icon without a readable file gives a 20 x 20 rectangle.
    QCOMPARE(iconKind.workRecordRect(), QRect(100, 50, 20, 20));
}

// The preview is the first icon's picture; a missing file gives a 20 x 20 picture transparent at
// (5, 5), and no first icon gives a null image.
void TestIcon::previewPictures_data()
{
    QTest::addColumn<QString>("firstIcon");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRgb>("pixel");  // at (5, 5)
    QTest::newRow("picture of the file") << "0010_a.png" << QSize(30, 20) << qRgba(255, 0, 0, 255);
    QTest::newRow("stand-in for a missing file") << "0011_missing.png" << QSize(20, 20) << qRgba(0, 0, 0, 0);
    QTest::newRow("none before an icon is chosen") << "" << QSize() << QRgb(0);
}

void TestIcon::previewPictures()
{
    QFETCH(QString, firstIcon);
    QFETCH(QSize, size);
    const QImage picture = iconKind.preview(lineWith([&](IconRecord &r) { r.firstIcon = firstIcon; }));
    // An invalid expected size marks the row where no picture is expected.
    if (!size.isValid()) {
        QVERIFY(picture.isNull());
        return;
    }
    QCOMPARE(picture.size(), size);
    QTEST(picture.pixel(5, 5), "pixel");
}

// A multi-selection drag writes X and Y into the line by the kind's place field.
void TestIcon::dragRewritesThePosition_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("moved");
    // placeField lets one routine rewrite X and Y for different kinds. For an icon they are the
    // 5th and 6th fields after the colon, for bitIcon the 4th and 5th; all other fields stay as
    // they are.
    QTest::newRow("icon") << goldenLine
                          << "icon_0:0xFFFF,2,0x0020,2,7,8,40,40,0010_a.png,0019_a.png,aRGB4444,,0,9,icon_0,Disable,0xFFFF,1;";
    QTest::newRow("bitIcon") << "bitIcon_3:0x0100,0x0010,3,10,20,32,32,a.png,b.png,Enable,b,0x0005,1;"
                             << "bitIcon_3:0x0100,0x0010,3,7,8,32,32,a.png,b.png,Enable,b,0x0005,1;";
}

void TestIcon::dragRewritesThePosition()
{
    QFETCH(QString, line);
    // The kind is found from the line's prefix, in the order used for kind tests.
    const KindDescriptor *kind = kindOf(line, kindTestOrder()).kind;
    QVERIFY(kind);
    const QString moved = lineWithPlace(line, kind->placeField, 7, 8);
    QTEST(moved, "moved");
    WidgetPlacement place;
    // Reading the placement back checks that the kind finds X and Y where lineWithPlace put them.
    QVERIFY(kind->readPlacement(moved, &place));
    QCOMPARE(QPoint(place.x, place.y), QPoint(7, 8));
}

// Both picture kinds through the real window, offscreen: added on the canvas, edited in
// the property table, locked, copied and pasted, built (which saves the page) and
// restored from the saved page.
void TestIcon::iconKindsThroughTheWindow_data()
{
    // pictureRow is the table row for the first picture in both kinds. elementSize is the
    // display-list element length and blockCount the payload length after the block's length byte.
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("addAction");
    QTest::addColumn<int>("pictureRow");
    QTest::addColumn<int>("elementSize");
    QTest::addColumn<int>("blockCount");
    QTest::newRow("icon") << "icon" << "AddIcon" << 8 << 21 << 14;
    QTest::newRow("bitIcon") << "bitIcon" << "AddbitIcon" << 8 << 19 << 12;
}

void TestIcon::iconKindsThroughTheWindow()
{
    QFETCH(QString, prefix);
    QFETCH(QString, addAction);
    QFETCH(int, pictureRow);
    QFETCH(int, elementSize);
    QFETCH(int, blockCount);
    const KindDescriptor &kind = *kindByPrefix(prefix);
    buildtest::Project p;
    pelmora::test::ScriptedDialogs dialogs;
    // Globals for the project folder, project file and design size are set after the window
    // exists, so the window and the compilers see this project.
    MainWindow window(nullptr, p.programs.path());
    projectDir = p.dir.path() + QLatin1Char('/');
    projectFilePath = p.dir.path() + QStringLiteral("/Demo.uiprj");
    designWidth = 800;
    designHeight = 480;
    // The same 30 x 20 red picture as in initTestCase, now in the build project's Icon folder.
    QVERIFY(QDir(p.dir.path()).mkpath(QStringLiteral("Icon")));
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(p.path(QStringLiteral("Icon/0010_a.png"))));
    ProjectSession &s = window.projectSession();
    s.programDirOverride = p.programs.path();
    // One page, 0000, is set up by hand and reloaded so the canvas and page lines start from just
    // the page header.
    s.pageInfoList = QStringList{QStringLiteral("Page0000:bg.png;A;RGBColor(0,0,0);")};
    s.fillPageTable();
    s.currentPageIndex = 0;
    s.pageProperties.pageWidth = 800;
    s.pageProperties.pageHeight = 480;
    s.pageLines = QStringList{buildtest::pageHeaderLine(QStringLiteral("0000"))};
    window.reloadPageView();
    // The write address is set before drawing so the new line can be checked for ",0x0010,".
    window.setWriteAddress(0x0010);
    window.show();

    // Added: a rectangle drawn with the kind armed.
    QLabel *canvas = window.findChild<QLabel *>(QStringLiteral("label_Show"));
    QVERIFY(canvas);
    window.findChild<QAction *>(addAction)->trigger();
    // Sends synthetic mouse events straight to the canvas label; press, move and release draw the
    // rectangle from 100,50 to 140,90.
    const auto mouse = [&](QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, canvas->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    };
    mouse(QEvent::MouseButtonPress, QPoint(100, 50), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(140, 90), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, QPoint(140, 90), Qt::NoButton);
    const QString name = prefix + QStringLiteral("_0");
    const int index = findWidgetLine(s.pageLines, name);
    QVERIFY(index > 0);
    QVERIFY2(s.pageLines.at(index).contains(QStringLiteral(",0x0010,")), qPrintable(s.pageLines.at(index)));

    // Edited: the picture row gives the widget the picture's size, the block an address.
    QStandardItemModel *table = window.parameterModel();
    // Each cell edit is followed by applyParaTable: first the picture, which resizes the widget,
    // then row 1, the block address 0x0100.
    table->setData(table->index(pictureRow, 1), QStringLiteral("0010_a.png"));
    window.applyParaTable();
    table->setData(table->index(1, 1), QStringLiteral("0x0100"));
    window.applyParaTable();
    WidgetPlacement place;
    QVERIFY(kind.readPlacement(s.pageLines.at(index), &place));
    // The rectangle becomes the picture's 30 x 20 at the drawn corner, both in the line and on the
    // label.
    QCOMPARE(QRect(place.x, place.y, place.w, place.h), QRect(100, 50, 30, 20));
    QLabel *label = canvasWidgetAt(kind, 0);
    QVERIFY(label);
    QCOMPARE(label->size(), QSize(30, 20));

    // Locked, then copied and pasted: the copy comes unlocked in the next slot.
    window.canvas().currentWidget = label;
    window.findChild<QAction *>(QStringLiteral("actionLock"))->trigger();
    QVERIFY(kind.readPlacement(s.pageLines.at(findWidgetLine(s.pageLines, name)), &place));
    QCOMPARE(place.lockState, 2);
    // Copying takes the widgets flagged as selected, together with a valid selection box that
    // encloses the label.
    setSelectedFlag(kind, 0, 1);
    window.canvas().selectionValid = 1;
    window.canvas().selectionBox = QRect(90, 40, 60, 50);
    window.findChild<QAction *>(QStringLiteral("actionWidget_Copy"))->trigger();
    window.findChild<QAction *>(QStringLiteral("actionWidget_Paste"))->trigger();
    // The pasted widget takes the next free slot, _1, and its lock state comes back as 1 even
    // though the source was locked.
    const int pasted = findWidgetLine(s.pageLines, prefix + QStringLiteral("_1"));
    QVERIFY(pasted > 0);
    QVERIFY(kind.readPlacement(s.pageLines.at(pasted), &place));
    QCOMPARE(place.lockState, 1);
    QVERIFY(canvasWidgetAt(kind, 1));

    // Built: the page is saved and both elements stand in its display list; the first
    // one's block lies at 2 x 0x0100, led by its length byte.
    window.findChild<QAction *>(QStringLiteral("actionMake_bin"))->trigger();
    // The build reports through a dialog. On failure the message shows the dialog texts and the
    // log pane.
    QVERIFY2(dialogs.texts().contains(QStringLiteral("Pelmora_Flash.bin is ready!")),
             qPrintable(dialogs.texts().join('|') + window.textEdit()->toPlainText()));
    // The build's overlap pass gives each saved line its owner id (the copy lies on the
    // first widget); every other field is the window's.
    QStringList saved = readPageCfgLines(s, pageCfgPath(projectDir, QStringLiteral("0000")));
    // The build writes an owner id into each saved line, so the regex resets that field to 0xFFFF
    // before comparing. Everything else must match the window's lines exactly.
    saved.replaceInStrings(QRegularExpression(QStringLiteral(",0x[0-9A-F]{4},(\\d+);$")), QStringLiteral(",0xFFFF,\\1;"));
    QCOMPARE(saved.value(index), s.pageLines.at(index));
    QCOMPARE(saved.value(pasted), s.pageLines.at(pasted));
    pelmora::flash::FlashImageReader image(p.image());
    QVERIFY(image.checkFieldsValid());
    const QByteArray list = image.displayList(0);
    // The display list of page 0 holds exactly the two elements.
    QCOMPARE(list.size(), 2 * elementSize);
    // The first byte of the first element is the display code of the kind named by the prefix.
    QCOMPARE(int(uchar(list.at(0))), pelmora::elements::displayKindByPrefix(prefix.toLatin1().constData())->code);
    QCOMPARE(list.mid(2, 2), QByteArray::fromHex("0001"));
    const QByteArray area = image.parameterArea();
    // The block at 2 x 0x0100 = 0x200 matches the element from its byte 4 on: the length byte plus
    // blockCount payload bytes.
    QCOMPARE(area.mid(0x200, 1 + blockCount), list.mid(4, 1 + blockCount));

    // Restored from the saved page: the label shows the picture at its size.
    deleteCanvasWidgets();
    // Reloading rebuilds the labels from the saved page, so size and pixel come only from what the
    // build stored.
    window.reloadPageView();
    label = canvasWidgetAt(kind, 0);
    QVERIFY(label);
    QCOMPARE(label->size(), QSize(30, 20));
    QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage().pixel(5, 5), qRgba(255, 0, 0, 255));
}

// QTEST_MAIN creates the application needed for the widget and window tests and runs every private
// slot in order.
QTEST_MAIN(TestIcon)
#include "tst_icon.moc"
