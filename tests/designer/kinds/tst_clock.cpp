// The Clock kind: its line and how its reader takes each field, its element in both colour
// forms, the parameter block's bounds, its property table and label table, the preview of
// its hands over the dial, and its pictures in the build's icon check.
#include "designer/common/designerstate.h"
#include "designer/flash/iconrefcheck.h"
#include "designer/flash/linereferences.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/clock/clock.h"
#include "designer/project/storagelog.h"
#include "tests/designer/kinds/kindtests.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// A widget dropped into slot 0 with the rectangle (100, 50, 120, 120) at zoom 1.
const QString newLine = QStringLiteral(
    "Clock_0:0xFFFF,0,100,50,120,120,40,15,10,0xB49600,50,15,6,0xB4FF00,65,20,3,0x00B400,,,,0xFFFF,Clock_0,1;");

// The line with fields (0 = the first after the ":") replaced.
QString lineWithFields(const QMap<int, QString> &fields)
{
    // Works on the text after the first ':' only, so indices count the body's fields: 0 is
    // writeAddr, 2 is X, 21 is parameterAddr and 23 is the lock state. The ';' is chopped before
    // splitting and put back after joining, so the last field splits as '1' rather than '1;'.
    const int colon = newLine.indexOf(QLatin1Char(':'));
    QString body = newLine.mid(colon + 1);
    body.chop(1);
    QStringList f = body.split(QLatin1Char(','));
    // Each key replaces one whole field. For example, {{2, "-5"}} turns the X field '100' into
    // '-5' and leaves the other 23 fields as they stand.
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        f[it.key()] = it.value();
    return newLine.left(colon + 1) + f.join(QLatin1Char(',')) + QLatin1Char(';');
}

// Edits through a ClockRecord rather than by field index, handing newLine and the kind's reader
// and writer to the shared helper, so callers name the member they change.
QString lineWith(const std::function<void(ClockRecord &)> &change)
{
    return kindtests::lineWith(newLine, Clock_fromCfgLine, Clock_toCfgLine, change);
}

using kindtests::cell;

// QImage::save picks the file format from the path's suffix and returns false on failure, which
// the caller's QVERIFY turns into a failed setup.
bool writePicture(const QString &path, int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(path);
}

}  // namespace

// m_canvas parents every widget the kind creates, m_next is the write-address counter handed to
// createWidget, and m_dir is the project folder whose Icon/ pictures the preview and icon tests
// read.
class TestClock : public QObject {
    Q_OBJECT

    QLabel m_canvas;
    // Reset to 0x0010 in init, so newWidget can tell whether creating a clock moved the counter.
    quint16 m_next = 0x0010;
    QTemporaryDir m_dir;

    // The rectangle is the one newLine was written for, so a widget made from this request has
    // newLine as its work line.
    NewWidgetRequest request()
    {
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        r.rect = QRect(100, 50, 120, 120);
        r.nextWriteAddress = &m_next;
        return r;
    }

    // Rebuilds the English property table from the current work record, types each value into
    // column 1 of its row, and applies the table to an 800 x 480 page at zoom 1. The lines list is
    // thrown away, since callers only read the work record and the canvas afterwards.
    void edit(const QMap<int, QString> &cells)
    {
        QStandardItemModel model;
        ClockKind.paramTable(&model, 0);
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            model.setData(model.index(it.key(), 1), it.value());
        QStringList lines;
        ClockKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    }

private slots:
    // Runs once for the whole class: writes a 200 x 160 white dial and a 10 x 10 red centre icon
    // under Icon/, whose sizes and colours the preview rows and takesTheDialSize expect.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Icon")));
        const QString icons = m_dir.path() + QStringLiteral("/Icon/");
        QVERIFY(writePicture(icons + QStringLiteral("0001_dial.png"), 200, 160, qRgb(255, 255, 255)));
        QVERIFY(writePicture(icons + QStringLiteral("0002_centre.png"), 10, 10, qRgb(255, 0, 0)));
    }
    // Each test starts with empty slots, the default counter and projectDir pointing at the folder
    // that holds the pictures.
    void init()
    {
        resetDesignerState();
        deleteCanvasWidgets();
        m_next = 0x0010;
        projectDir = m_dir.path() + QLatin1Char('/');
    }
    // Widgets are deleted after each test as well as before, so none is left in a slot when the
    // run ends.
    void cleanup() { deleteCanvasWidgets(); }

    void newWidget();
    void fullPageAddsNothing();
    void lineReading_data();
    void lineReading();
    void textFields();
    void element_data();
    void element();
    void bounds_data();
    void bounds();
    void tableRows_data();
    void tableRows();
    void labelTable();
    void applyTable();
    void preview_data();
    void preview();
    void takesTheDialSize();
    void restoreBeyondTable();
    void iconReferences();
};

// A new clock returns 1, leaves the write-address counter where it was and fills slot 0. Its
// stored line is appended after the page's existing line rather than replacing it.
void TestClock::newWidget()
{
    QCOMPARE(ClockKind.createWidget(request()), 1);
    QCOMPARE(ClockKind.workRecordLine(), newLine);
    QCOMPARE(int(m_next), 0x0010);  // a clock takes no variable
    QStringList lines{QStringLiteral("Page:x")};
    ClockKind.storeLine(QStringLiteral("Clock_0"), lines);
    QCOMPARE(lines, QStringList({QStringLiteral("Page:x"), newLine}));
    QVERIFY(canvasWidgetAt(ClockKind, 0));
    // takeFreshAddresses is unset for the clock kind.
    QVERIFY(!ClockKind.takeFreshAddresses);
}

void TestClock::fullPageAddsNothing()
{
    // The clock has 8 slots. After eight widgets freeSlot gives -1, a ninth createWidget returns
    // 0, and the work record stays exactly as the eighth widget left it.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(ClockKind.createWidget(request()), 1);
    QCOMPARE(freeSlot(ClockKind), -1);
    const QString work = ClockKind.workRecordLine();
    QCOMPARE(ClockKind.createWidget(request()), 0);
    QCOMPARE(ClockKind.workRecordLine(), work);
}

void TestClock::lineReading_data()
{
    // Each row reads a line with some fields replaced and checks one member, named in the field
    // column, against its expected value.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<qint64>("value");
    QTest::newRow("minus dropped") << lineWithFields({{2, "-5"}}) << "x" << qint64(5);
    // Only the low 8 bits of the hand length are kept: 300 - 256 = 44.
    QTest::newRow("hand length kept to 8 bits") << lineWithFields({{6, "300"}}) << "hourHand_L" << qint64(44);
    // A colour needs its '0x' prefix, so 'B49600' reads as 0. Lower-case hex digits after '0x' are
    // accepted, as the next row shows.
    QTest::newRow("colour without 0x") << lineWithFields({{9, "B49600"}}) << "hourHandColor" << qint64(0);
    QTest::newRow("colour in lower case") << lineWithFields({{13, "0xb49600"}}) << "minuteHandColor"
                                          << qint64(0xB49600);
    // A writeLength too large for an int is read as 0 rather than cut down.
    QTest::newRow("writeLength beyond int") << lineWithFields({{1, "99999999999"}}) << "writeLength" << qint64(0);
    QTest::newRow("writeAddr without x") << lineWithFields({{0, "16"}}) << "writeAddr" << qint64(0);
    // An empty parameterAddr reads as 0xFFFF, the same as newLine's own value. Digits without an
    // 'x' read as 0, here and for writeAddr.
    QTest::newRow("empty parameterAddr") << lineWithFields({{21, ""}}) << "parameterAddr" << qint64(0xFFFF);
    QTest::newRow("parameterAddr without x") << lineWithFields({{21, "1234"}}) << "parameterAddr" << qint64(0);
    // A lock state of 0 reads as 1, the same as a line that ends before the lock field, while 2 is
    // kept.
    QTest::newRow("lock 0") << lineWithFields({{23, "0"}}) << "lockState" << qint64(1);
    QTest::newRow("lock 2") << lineWithFields({{23, "2"}}) << "lockState" << qint64(2);
    QTest::newRow("no lock field") << QString(newLine).replace(",Clock_0,1;", ",Clock_0;") << "lockState" << qint64(1);
    // A key with no slot digits gives slot 65535.
    QTest::newRow("name without digits") << QString(newLine).replace("Clock_0:", "Clock_x:") << "slot"
                                         << qint64(65535);
}

void TestClock::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    ClockRecord r;
    Clock_fromCfgLine(r, line);
    // Every member is widened to qint64, so one data column can hold members of different types.
    // The QVERIFY catches a field name the map lacks, which would otherwise compare against a
    // default 0.
    const QMap<QString, qint64> values{
        {"x", r.x}, {"hourHand_L", r.hourHand_L}, {"hourHandColor", r.hourHandColor},
        {"minuteHandColor", r.minuteHandColor}, {"writeLength", r.writeLength}, {"writeAddr", r.writeAddr},
        {"parameterAddr", r.parameterAddr}, {"lockState", r.lockState}, {"slot", r.slot},
    };
    QVERIFY(values.contains(field));
    QTEST(values.value(field), "value");
}

// The dial's name ends at "," only; the reserved text, the centre icon and the name end
// at ";" too (a ";" there starts the next field); an empty name is the object name;
// every text comes back as written.
void TestClock::textFields()
{
    ClockRecord r;
    // The ';' inside field 19 ends the reserved text at 'r' and starts the centre icon. Every
    // later field is then read one place early: '0x0005' lands in parameterAddr, the empty field
    // in name and '2' in the lock state.
    Clock_fromCfgLine(r, lineWithFields({{18, "0001_a;b.png"}, {19, QString::fromUtf8("r;0002_中.png")},
                                         {20, "0x0005"}, {21, ""}, {22, "2"}}));
    QCOMPARE(r.background, QStringLiteral("0001_a;b.png"));
    QCOMPARE(r.reservedText, QStringLiteral("r"));
    QCOMPARE(r.centerIcon, QString::fromUtf8("0002_中.png"));
    QCOMPARE(int(r.parameterAddr), 5);
    QCOMPARE(r.name, QStringLiteral("Clock_0"));
    QCOMPARE(int(r.lockState), 2);

    // Members set directly on the record, not through a line; the writer puts X's minus into the
    // line as it stands.
    r.reservedText = QStringLiteral("kept");
    r.name = QStringLiteral("dial");
    r.x = -5;
    QString line;
    Clock_toCfgLine(line, r);
    QVERIFY(line.contains(QStringLiteral(",-5,")));
    // Reading that line back drops the minus, so writing again gives the same line with ',5,' in
    // place of ',-5,'. Every other field, including the changed name and reserved text, comes
    // through the round trip.
    ClockRecord again;
    Clock_fromCfgLine(again, line);
    QString back;
    Clock_toCfgLine(back, again);
    QCOMPARE(back, QString(line).replace(QStringLiteral(",-5,"), QStringLiteral(",5,")));
}

void TestClock::element_data()
{
    // Each row gives a line, a colour form and the whole element expected. The first two rows
    // differ only in the colour form, and the third sets the dial and centre icon names that
    // newLine leaves empty.
    QTest::addColumn<int>("colourFormat");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("RGB565") << 0 << newLine
        << QByteArray::fromHex("0800FFFF1A640032 00FFFF280F0AA0B4 00320F06E0B70041 1403A00500FFFF");
    QTest::newRow("RGB888") << 1 << newLine
        << QByteArray::fromHex("0800FFFF1A640032 00FFFF280F0A0096 B4320F0600FFB441 140300B400FFFF");
    QTest::newRow("icon ids") << 0 << lineWith([](ClockRecord &r) {
        r.background = QStringLiteral("0012_dial.png");
        r.centerIcon = QStringLiteral("0300_c.png");
    }) << QByteArray::fromHex("0800FFFF1A640032 000C00280F0AA0B4 00320F06E0B70041 1403A005002C01");
}

void TestClock::element()
{
    QFETCH(int, colourFormat);
    QFETCH(QString, line);
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    c.colourFormat = colourFormat;
    // With newLine's parameterAddr of 0xFFFF, nothing is written into the parameter area, unlike
    // the fitting rows of bounds.
    QTEST(kindtests::compiled(Clock_compilePage, line, c), "bytes");
    QVERIFY(area.errorLog.isEmpty());
    QCOMPARE(area.bytes, ParameterArea().bytes);  // no block, no initial value
}

void TestClock::bounds_data()
{
    // Addresses count 16-bit words, since bounds finds the block at byte 2 * parameterAddr. For
    // 0xC000, 0x5FF2 starts at byte 0xBFE4 and its 27 bytes end at 0xBFFE. 0x5FF3 starts at
    // 0xBFE6, so its last byte would fall on 0xC000 itself.
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("parameterAddr");
    QTest::addColumn<bool>("fits");
    QTest::newRow("Modbus: last") << 0xC000 << 0x5FF2 << true;
    QTest::newRow("Modbus: one beyond") << 0xC000 << 0x5FF3 << false;
    QTest::newRow("last") << 0xE000 << 0x6FF2 << true;
    QTest::newRow("one beyond") << 0xE000 << 0x6FF3 << false;
    QTest::newRow("start of the area") << 0xE000 << 0 << true;
}

void TestClock::bounds()
{
    QFETCH(int, limit);
    QFETCH(int, parameterAddr);
    QFETCH(bool, fits);
    ParameterArea area(limit);
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray element = kindtests::compiled(
        Clock_compilePage, lineWith([&](ClockRecord &r) { r.parameterAddr = quint16(parameterAddr); }), c);
    // The element is 31 bytes whatever the address. When it fits, the area holds everything after
    // its first 4 bytes at byte 2 * parameterAddr. When it doesn't, one error line naming the
    // widget is logged and the area stays as a fresh one.
    QCOMPARE(element.size(), 31);
    if (fits) {
        QVERIFY(area.errorLog.isEmpty());
        QCOMPARE(area.bytes.mid(2 * parameterAddr, 27), element.mid(4));
    } else {
        QCOMPARE(area.errorLog, QStringLiteral("Clock_0: Clock parameterAddr + datas are more than Max value\n"));
        QCOMPARE(area.bytes, ParameterArea().bytes);
    }
}

void TestClock::tableRows_data()
{
    // Language 0 gives the English labels and 1 the Chinese. The rows show the table order: name,
    // parameterAddr, then X onward in the line's own field order.
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("data");
    QTest::newRow("name") << 0 << 0 << "name" << "Clock_0";
    QTest::newRow("parameterAddr") << 1 << 1 << QString::fromUtf8("参数地址") << "0xFFFF";
    QTest::newRow("X") << 0 << 2 << "X" << "100";
    QTest::newRow("hour colour") << 1 << 9 << QString::fromUtf8("时针颜色") << "0xB49600";
    QTest::newRow("minute width") << 0 << 12 << "minuteHand_W" << "6";
    QTest::newRow("second colour") << 0 << 17 << "secondHandColor" << "0x00B400";
    QTest::newRow("centre icon") << 1 << 19 << QString::fromUtf8("时钟中心图标") << "";
}

void TestClock::tableRows()
{
    QFETCH(int, language);
    QFETCH(int, row);
    // paramTable reads Clock_workRecord, so newLine is loaded into it first. The table has 20
    // rows, and its data column's header follows the language.
    Clock_fromCfgLine(Clock_workRecord, newLine);
    QStandardItemModel model;
    ClockKind.paramTable(&model, language);
    QCOMPARE(model.rowCount(), 20);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(),
             language == 0 ? QStringLiteral("Data") : QString::fromUtf8("数据"));
    QTEST(cell(model, row, 0), "label");
    QTEST(cell(model, row), "data");
}

void TestClock::labelTable()
{
    // There are 22 label names. writeAddr, which has no table row, gets an empty label.
    QCOMPARE(clockParamNameCount, 22);
    QCOMPARE(Clock_paramLabel("hourHand_L", 0), QStringLiteral("hourHand_L"));
    QCOMPARE(Clock_paramLabel("background", 1), QString::fromUtf8("背景图"));
    QCOMPARE(Clock_paramLabel("Parameter", 1), QString::fromUtf8("参数"));
    QCOMPARE(Clock_paramLabel("writeAddr", 0), QString());
}

void TestClock::applyTable()
{
    QCOMPARE(ClockKind.createWidget(request()), 1);
    // writeAddr, writeLength and reservedText have no table rows, so values set on the work record
    // before the edit come through it unchanged.
    Clock_workRecord.writeAddr = 0x0020;
    Clock_workRecord.writeLength = 3;
    Clock_workRecord.reservedText = QStringLiteral("kept");
    // Cell by cell: the empty name becomes the object name 'Clock_0', '300' keeps its low byte as
    // 44, 'B49600' without '0x' reads as 0, and the lower-case minute colour is taken as written.
    edit({{0, ""}, {1, "0x0100"}, {6, "300"}, {9, "B49600"}, {13, "0xb4ff01"}, {19, "0002_centre.png"}});
    const ClockRecord &r = Clock_workRecord;
    QCOMPARE(r.name, QStringLiteral("Clock_0"));
    QCOMPARE(int(r.parameterAddr), 0x100);
    QCOMPARE(int(r.hourHand_L), 44);
    QCOMPARE(r.hourHandColor, 0u);
    QCOMPARE(r.minuteHandColor, 0xB4FF01u);
    QCOMPARE(r.centerIcon, QStringLiteral("0002_centre.png"));
    QCOMPARE(int(r.writeAddr), 0x20);
    QCOMPARE(int(r.writeLength), 3);
    QCOMPARE(r.reservedText, QStringLiteral("kept"));

    // Row 4 is the width. 900 is wider than the 800-pixel page, so the rectangle takes the full
    // page width and moves to x 0, and the canvas widget follows.
    edit({{4, "900"}});
    QCOMPARE(rectOf(Clock_workRecord), QRect(0, 50, 800, 120));
    QCOMPARE(canvasWidgetAt(ClockKind, 0)->geometry(), QRect(0, 50, 800, 120));

    // Locked: the rectangle stays, every other field is taken.
    Clock_workRecord.lockState = 2;
    // Rows 2 to 5 hold X, Y, width and height; row 16 is the second hand width.
    edit({{2, "1"}, {3, "2"}, {4, "3"}, {5, "4"}, {16, "9"}});
    QCOMPARE(rectOf(Clock_workRecord), QRect(0, 50, 800, 120));
    QCOMPARE(int(Clock_workRecord.secondHand_W), 9);
    QCOMPARE(int(Clock_workRecord.lockState), 2);
}

void TestClock::preview_data()
{
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("centre");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("colour");
    // The dial written in initTestCase is 200 x 160 and white, so (20, 20), which no hand covers,
    // reads back as white.
    const QString dial = QStringLiteral("0001_dial.png");
    const QSize dialSize(200, 160);
    // Pivot (100, 80): the hour hand up, the minute hand left, the second hand down.
    QTest::newRow("dial: hour hand") << dial << "" << dialSize << QPoint(100, 50) << qRgb(0xB4, 0x96, 0x00);
    QTest::newRow("dial: minute hand") << dial << "" << dialSize << QPoint(60, 80) << qRgb(0xB4, 0xFF, 0x00);
    QTest::newRow("dial: second hand") << dial << "" << dialSize << QPoint(100, 120) << qRgb(0x00, 0xB4, 0x00);
    QTest::newRow("dial: beside the hands") << dial << "" << dialSize << QPoint(20, 20) << qRgb(255, 255, 255);
    // Hour bar (100, 45)-(100, 90), width 10, square ends to y 40; its tip disc from y 35.
    QTest::newRow("dial: hour tip disc") << dial << "" << dialSize << QPoint(100, 37) << qRgb(0xB4, 0x96, 0x00);
    QTest::newRow("dial: above the tip") << dial << "" << dialSize << QPoint(100, 33) << qRgb(255, 255, 255);
    // The bar is 10 wide around x 100, so x 104 is inside it and x 106 outside.
    QTest::newRow("dial: hour bar's edge") << dial << "" << dialSize << QPoint(104, 60) << qRgb(0xB4, 0x96, 0x00);
    QTest::newRow("dial: beside the bar") << dial << "" << dialSize << QPoint(106, 60) << qRgb(255, 255, 255);
    // The centre icon's red covers the pivot where the three hands meet.
    QTest::newRow("dial: centre icon") << dial << "0002_centre.png" << dialSize << QPoint(100, 80)
                                       << qRgb(255, 0, 0);
    // Without a dial: W x H, transparent, the pivot at (60, 60).
    QTest::newRow("no dial: corner") << "" << "" << QSize(120, 120) << QPoint(0, 0) << QRgb(0);
    QTest::newRow("no dial: hour hand") << "" << "" << QSize(120, 120) << QPoint(60, 30) << qRgb(0xB4, 0x96, 0x00);
    // At the pivot all three hands meet and the second hand's colour shows, so it lies over the
    // other two.
    QTest::newRow("no dial: centre") << "" << "" << QSize(120, 120) << QPoint(60, 60) << qRgb(0x00, 0xB4, 0x00);
    // A dial name with no file behind it gives the same 120 x 120 picture as no dial, hands
    // included.
    QTest::newRow("unreadable dial") << "0009_none.png" << "" << QSize(120, 120) << QPoint(60, 30)
                                     << qRgb(0xB4, 0x96, 0x00);
}

void TestClock::preview()
{
    QFETCH(QString, background);
    QFETCH(QString, centre);
    QFETCH(QPoint, at);
    ClockRecord r;
    // Every row starts from newLine's record, so only the two picture names vary. Pictures are
    // looked up from projectDir, the temporary folder set in init.
    Clock_fromCfgLine(r, newLine);
    r.background = background;
    r.centerIcon = centre;
    const QImage picture = Clock_drawPreview(r, projectDir);
    QTEST(picture.size(), "size");
    QTEST(picture.pixel(at), "colour");
}

void TestClock::takesTheDialSize()
{
    QCOMPARE(ClockKind.createWidget(request()), 1);
    // Setting row 18 to the dial makes both the look and the record's rectangle take the picture's
    // 200 x 160, keeping the top-left corner (100, 50). The hour hand then shows at (100, 50), the
    // same point as in the dial's hour hand row.
    QVERIFY(ClockKind.preview(ClockKind.workRecordLine()).isNull());  // no dial yet
    edit({{18, "0001_dial.png"}});
    const QImage look = ClockKind.look();
    QCOMPARE(look.size(), QSize(200, 160));
    QCOMPARE(rectOf(Clock_workRecord), QRect(100, 50, 200, 160));
    QCOMPARE(ClockKind.preview(ClockKind.workRecordLine()).pixel(100, 50), qRgb(0xB4, 0x96, 0x00));
}

void TestClock::restoreBeyondTable()
{
    // Slots run from 0 to 7. Slot 8 is refused with an error naming the index, while slot 7
    // returns an empty string and gets a widget with the line's rectangle.
    QCOMPARE(restoreCanvasWidget(ClockKind, QString(newLine).replace("Clock_0:", "Clock_8:"), &m_canvas, 1.0f, {}),
             QStringLiteral("Error edit index:8"));
    QCOMPARE(restoreCanvasWidget(ClockKind, QString(newLine).replace("Clock_0:", "Clock_7:"), &m_canvas, 1.0f, {}),
             QString());
    QCOMPARE(canvasWidgetAt(ClockKind, 7)->geometry(), QRect(100, 50, 120, 120));
}

// The build's icon check marks the dial and the centre icon as used pictures.
void TestClock::iconReferences()
{
    // iconReferencesOf fills w from the line: its key up to and including ':' and both picture
    // names, dial first.
    IconRefWidget w;
    QVERIFY(iconReferencesOf(2, lineWith([](ClockRecord &r) {
        r.background = QStringLiteral("0001_dial.png");
        r.centerIcon = QStringLiteral("0003_c.png");
    }), &w));
    QCOMPARE(w.lineKey, QStringLiteral("Clock_0:"));
    QCOMPARE(w.singles, QStringList({QStringLiteral("0001_dial.png"), QStringLiteral("0003_c.png")}));
    // There is one flag per icon number from 0 to 4. checkIconIds sets bit 0x80 at 1 and 3, the
    // numbers the two names begin with, leaves 2 alone and logs nothing.
    QVector<quint8> flags(5, 0);
    StringListLog log;
    checkIconIds({w}, flags, log);
    QVERIFY(flags.at(1) & 0x80);
    QVERIFY(flags.at(3) & 0x80);
    QVERIFY(!(flags.at(2) & 0x80));
    QVERIFY(log.lines.isEmpty());
}

QTEST_MAIN(TestClock)
#include "tst_clock.moc"
