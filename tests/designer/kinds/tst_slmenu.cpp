// The slmenu kind: a new widget's line, the line reader, the touch element at every
// rotation with its initial value, the property table and the band picture.
#include "designer/kinds/slmenu/slmenu.h"

#include "designer/common/designerstate.h"
#include "designer/flash/linereferences.h"
#include "designer/kinds/canvasslots.h"
#include "tests/designer/kinds/kindtests.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// The line a fresh widget gets, field by field: object name and slot, write address 0x0010, x 120,
// y 40, w 80, h 200, L1 and L2 30, direction, two empty picture names (foreground, then
// background), minimum 0, maximum 10, default 0, step 1, name, reportToHost, lock state 1.
const QString newLine = QStringLiteral("slmenu_3:0x0010,120,40,80,200,30,30,Vertical,,,0,10,0,1,slmenu_3,Disable,1;");

// Builds a variant of newLine by handing change to kindtests::lineWith together with the slmenu
// reader and writer, so each data row names only the field it alters.
QString lineWith(const std::function<void(SlmenuRecord &)> &change)
{
    return kindtests::lineWith(newLine, slmenu_fromCfgLine, slmenu_toCfgLine, change);
}

// Compiles one line as a page element with slmenu_compilePage; the returned bytes are the element,
// and c collects whatever the compile writes elsewhere, such as the parameter area.
QByteArray compile(const QString &line, CompileContext &c)
{
    return kindtests::compiled(slmenu_compilePage, line, c);
}

// Renders one record field as text so data-driven rows can name the field they check. A field name
// missing from the map yields an empty string, the same text an empty objectName gives.
QString fieldOf(const SlmenuRecord &r, const QString &field)
{
    const QMap<QString, QString> values{
        {"objectName", r.objectName},         {"slot", QString::number(r.slot)},
        {"writeAddr", QString::number(r.writeAddr)}, {"x", QString::number(r.x)},
        {"L1", QString::number(r.L1)},         {"direction", r.direction},
        {"minValue", QString::number(r.minValue)}, {"maxValue", QString::number(r.maxValue)},
        {"defaultValue", QString::number(r.defaultValue)}, {"adjStep", QString::number(r.adjStep)},
        {"name", r.name},                      {"reportToHost", r.reportToHost},
        {"lockState", QString::number(r.lockState)},
    };
    return values.value(field);
}

// A picture of one colour saved as PNG.
QString savePicture(const QString &path, int w, int h, QColor colour)
{
    // ARGB32 keeps the alpha channel, so Qt::transparent stays transparent when saved.
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path);
    return path;
}

// The band parameters of a menu over a red background picture and a blue foreground
// picture saved in icons (an empty foreground size: no foreground file).
SlmenuBandParams bandParams(const QString &icons, int horizontal, const QSize &menu, int L1, int L2,
                            const QSize &background, const QSize &foreground)
{
    SlmenuBandParams params;
    params.W = quint16(menu.width());
    params.H = quint16(menu.height());
    params.L1 = quint16(L1);
    params.L2 = quint16(L2);
    params.horizontal = quint8(horizontal);
    params.backgroundPath = savePicture(icons + "bg.png", background.width(), background.height(), Qt::red);
    // An empty QSize (the default one is -1 x -1) points at a file that is never written, so the
    // band has no foreground picture to load.
    params.foregroundPath = foreground.isEmpty() ? icons + "missing.png"
                                                 : savePicture(icons + "fg.png", foreground.width(),
                                                               foreground.height(), Qt::blue);
    return params;
}

// The first pixel that is not blue in the band, red elsewhere on the background picture
// and transparent beyond it; empty when there is none.
QString bandPixelFault(const QImage &image, const QRect &band, const QSize &background)
{
    // Scans row by row, so the fault reported is the first wrong pixel in reading order.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // The band test comes first, so band pixels must be blue even where they lie outside
            // the background picture; an empty QRect contains no point, so no blue is expected at
            // all.
            const QRgb expected = band.contains(x, y)                                  ? qRgb(0, 0, 255)
                                  : QRect(QPoint(0, 0), background).contains(x, y) ? qRgb(255, 0, 0)
                                                                                   : qRgba(0, 0, 0, 0);
            // The whole QRgb is compared, alpha included, so a transparent pixel must be exactly 0
            // and a half-transparent or premultiplied colour counts as wrong.
            if (image.pixel(x, y) != expected)
                return QStringLiteral("pixel %1,%2: %3").arg(x).arg(y).arg(image.pixel(x, y), 8, 16);
        }
    return QString();
}

}  // namespace

// Tests slmenuKind and the slmenu_ functions. State shared between tests lives in globals
// (projectDir, designWidth and designHeight, slmenu_workRecord, the canvas widgets), so init and
// cleanup reset it around every test function.
class TestSlmenu : public QObject {
    Q_OBJECT
private slots:
    void iconReferences();
    void init();
    void cleanup();
    void newWidgetLine();
    void fullTableCreatesNothing();
    void lineReading_data();
    void lineReading();
    void lineRoundTrip();
    void elementGoldenBytes();
    void rotations_data();
    void rotations();
    void directionCode_data();
    void directionCode();
    void typeByte_data();
    void typeByte();
    void initialValue_data();
    void initialValue();
    void iconIds();
    void tableRows();
    void applyTable_data();
    void applyTable();
    void bandImage_data();
    void bandImage();
    void outsizeBandIsMadeOnlyWhereThePageReaches_data();
    void outsizeBandIsMadeOnlyWhereThePageReaches();
    void lookTakesTheBandSize();

private:
    // Parent for the widgets createWidget makes.
    QLabel m_canvas;
    // One temporary project directory for the whole run; it is deleted when the test object goes,
    // and projectDir points into it.
    QTemporaryDir m_dir;
};

void TestSlmenu::init()
{
    // Drops widgets left by an earlier test, so slot numbers and the 64-entry table start empty.
    deleteCanvasWidgets();
    // The trailing slash matters because picture paths are built by plain concatenation onto
    // projectDir.
    projectDir = m_dir.path() + QLatin1Char('/');
    QDir(m_dir.path()).mkpath(QStringLiteral("Icon"));
}

void TestSlmenu::cleanup()
{
    deleteCanvasWidgets();
    // Undoes the 800 x 480 design size set by the outsize test, so later tests see no page limit.
    designWidth = designHeight = 0;
}

void TestSlmenu::newWidgetLine()
{
    // Each creation takes the current address and advances it: 0x0D, 0x0E, 0x0F, then 0x10 for the
    // fourth widget, leaving next at 0x11.
    quint16 next = 0x0D;
    NewWidgetRequest request;
    request.canvas = &m_canvas;
    request.rect = QRect(120, 40, 80, 200);
    request.zoom = 1.0f;
    request.nextWriteAddress = &next;
    for (int i = 0; i < 4; ++i)
        QCOMPARE(slmenuKind.createWidget(request), 1);
    // The fourth widget is slot 3, so its line names slmenu_3 and carries address 0x0010, which is
    // newLine.
    QCOMPARE(slmenuKind.workRecordLine(), newLine);
    QCOMPARE(int(next), 0x11);
    QVERIFY(canvasWidgetAt(slmenuKind, 3));

    // At zoom 2 the label's canvas rectangle halves into design pixels.
    request.zoom = 2.0f;
    QCOMPARE(slmenuKind.createWidget(request), 1);
    // 120, 40, 80, 200 divided by the zoom 2 gives 60, 20, 40, 100.
    QCOMPARE(slmenuKind.workRecordRect(), QRect(60, 20, 40, 100));
}

void TestSlmenu::fullTableCreatesNothing()
{
    quint16 next = 0;
    NewWidgetRequest request;
    request.canvas = &m_canvas;
    request.rect = QRect(0, 0, 30, 30);
    request.nextWriteAddress = &next;
    // Sixty-four widgets fill the table; the sixty-fifth must return 0, leave the address counter
    // at 64 and leave the work record as it was.
    for (int i = 0; i < 64; ++i)
        QCOMPARE(slmenuKind.createWidget(request), 1);
    const QString last = slmenuKind.workRecordLine();
    QCOMPARE(slmenuKind.createWidget(request), 0);
    QCOMPARE(int(next), 64);
    QCOMPARE(slmenuKind.workRecordLine(), last);
}

void TestSlmenu::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // Everything up to the two empty picture names; each row appends minimum, maximum, default,
    // step, name, report and lock.
    const QString head = QStringLiteral("slmenu_2:0x0020,10,20,80,200,30,30,Vertical,,,");
    // A maximum 5 under a minimum 9 is read as 10.
    QTest::newRow("max below min") << head + "9,5,0,1,n,Disable,1;" << "maxValue" << "10";
    // A default of 20 above the maximum 10 is lowered to 10; the next row shows a default below
    // the minimum is raised to the minimum, 3.
    QTest::newRow("default above max") << head + "0,10,20,1,n,Disable,1;" << "defaultValue" << "10";
    QTest::newRow("default below min") << head + "3,10,0,1,n,Disable,1;" << "defaultValue" << "3";
    QTest::newRow("minus of X dropped") << "slmenu_2:0x0020,-5,20,80,200,30,30,V,,,0,10,0,1,n,Disable,1;" << "x"
                                        << "5";
    QTest::newRow("L1 -1 is 65535") << "slmenu_2:0x0020,5,20,80,200,-1,30,V,,,0,10,0,1,n,Disable,1;" << "L1"
                                    << "65535";
    // With the lock field and the ';' missing, the lock state reads as 1.
    QTest::newRow("ends after report") << head + "0,10,0,1,n,Enable" << "lockState" << "1";
    QTest::newRow("report read") << head + "0,10,0,1,n,Enable" << "reportToHost" << "Enable";
    QTest::newRow("empty name") << head + "0,10,0,1,,Disable,1;" << "name" << "slmenu_2";
    // Without a colon the object name stays empty, the slot reads 65535 and the fields are taken
    // from the start of the line.
    QTest::newRow("no colon: object name") << "0x0020,10,20,80,200,30,30,Vertical,,,0,10,0,1,n,Disable,1;"
                                           << "objectName" << "";
    QTest::newRow("no colon: slot") << "0x0020,10,20,80,200,30,30,Vertical,,,0,10,0,1,n,Disable,1;" << "slot"
                                    << "65535";
    QTest::newRow("no colon: fields from the start") << "0x0020,10,20,80,200,30,30,Vertical,,,0,10,0,1,n,Disable,1;"
                                                     << "writeAddr" << "32";
    // Only the exact text Enable turns reporting on; any other spelling reads as Disable.
    QTest::newRow("lower-case enable") << head + "0,10,0,1,n,enable,1;" << "reportToHost" << "Disable";
    QTest::newRow("name cut at ;") << head + "0,10,0,1,a;b,Disable,1;" << "name" << "a";
    // Only the low 16 bits are kept: 70000 - 65536 = 4464.
    QTest::newRow("low 16 bits") << head + "0,70000,0,1,n,Disable,1;" << "maxValue" << "4464";
    // A step too long for 32 bits reads as 0, and a step of 0 is kept as it is rather than raised.
    QTest::newRow("too long for 32 bits") << head + "0,10,0,99999999999,n,Disable,1;" << "adjStep" << "0";
    QTest::newRow("step not checked") << head + "0,10,0,0,n,Disable,1;" << "adjStep" << "0";
    QTest::newRow("direction ends at ;") << "slmenu_2:0x0020,10,20,80,200,30,30,Horizontal;" << "direction"
                                         << "Horizontal";
    QTest::newRow("lock 2") << head + "0,10,0,1,n,Disable,2;" << "lockState" << "2";
}

void TestSlmenu::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    QFETCH(QString, value);
    SlmenuRecord r;
    // A fresh record per row, so the checked field comes from this line alone.
    slmenu_fromCfgLine(r, line);
    QCOMPARE(fieldOf(r, field), value);
}

void TestSlmenu::lineRoundTrip()
{
    SlmenuRecord r;
    slmenu_fromCfgLine(r, newLine);
    QString line;
    slmenu_toCfgLine(line, r);
    QCOMPARE(line, newLine);
    // An L1 of -1 is written back as 65535.
    const QString negative = lineWith([](SlmenuRecord &m) { m.L1 = 0xFFFF; });
    QVERIFY(negative.contains(QLatin1String(",65535,30,Vertical,")));
}

void TestSlmenu::elementGoldenBytes()
{
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray element = compile(newLine, c);
    // Sixteen-bit values are low byte first. Bytes 5 to 12 are the edges 120, 40, 200, 240 (right
    // = x + w, bottom = y + h), 13 to 16 L1 and L2, 17 the direction code, and 18 to 21 two icon
    // ids, FFFF each with no picture.
    QCOMPARE(element.toHex(' ').toUpper(),
             QByteArray("06 80 19 10 00 78 00 28 00 C8 00 F0 00 1E 00 1E 00 80 FF FF FF FF 00 00 0A 00 01 00"));
    // The kind's declared maximum element size must match the 28 bytes actually written.
    QCOMPARE(slmenuKind.maxElementSize, element.size());
}

void TestSlmenu::rotations_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QSize>("frame");  // the page in the panel's own orientation
    QTest::addColumn<QRect>("edges");  // left, top, right, bottom as x, y, width, height
    QTest::addColumn<int>("direction");
    QTest::newRow("0") << 0 << QSize(800, 480) << QRect(120, 40, 200, 240) << 0x80;
    // Rotation 1 turns the edges in a 480-wide frame: left = 480 - 240 = 240, top = 120, right =
    // 480 - 40 = 440, bottom = 200.
    QTest::newRow("1") << 1 << QSize(480, 800) << QRect(240, 120, 440, 200) << 0x81;
    // Rotation 2 mirrors both axes in 800 x 480: left = 800 - 200 = 600, top = 480 - 240 = 240,
    // right = 680, bottom = 440.
    QTest::newRow("2") << 2 << QSize(800, 480) << QRect(600, 240, 680, 440) << 0x80;
    QTest::newRow("3") << 3 << QSize(480, 800) << QRect(40, 600, 240, 680) << 0x81;
}

// The rectangle turns in the page frame, also in the cross-page pass, and never carries
// the page-pass bit.
void TestSlmenu::rotations()
{
    QFETCH(int, rotation);
    QFETCH(QSize, frame);
    QFETCH(QRect, edges);
    QFETCH(int, direction);
    for (int pass : {0, 1}) {
        ParameterArea area;
        CompileContext c = kindtests::pageContext(&area);
        c.screenRotation = rotation;
        c.pagePictureWidth = frame.width();
        c.pagePictureHeight = frame.height();
        // A 300 x 300 vice page unlike the frame shows that the turn uses the page picture size in
        // both passes.
        c.vicePageWidth = 300;
        c.vicePageHeight = 300;
        c.pagePassFlag = pass;
        const QByteArray e = compile(newLine, c);
        const auto *p = reinterpret_cast<const uchar *>(e.constData());
        QCOMPARE(int(p[1]), 0x80);
        QCOMPARE(int(pelmora::elements::getU16(p + 5)), edges.x());
        QCOMPARE(int(pelmora::elements::getU16(p + 7)), edges.y());
        QCOMPARE(int(pelmora::elements::getU16(p + 9)), edges.width());
        QCOMPARE(int(pelmora::elements::getU16(p + 11)), edges.height());
        QCOMPARE(int(p[17]), direction);
    }
}

void TestSlmenu::directionCode_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<int>("upright");  // rotation 0 and 2
    QTest::addColumn<int>("turned");   // rotation 1 and 3
    QTest::newRow("Vertical-Loop") << "Vertical-Loop" << 0x00 << 0x01;
    // Upright rotations give Vertical 0x80 and turned ones 0x81. The low bit flips with the turn,
    // and the Loop variants clear 0x80.
    QTest::newRow("Vertical") << "Vertical" << 0x80 << 0x81;
    QTest::newRow("Horizontal-Loop") << "Horizontal-Loop" << 0x01 << 0x00;
    QTest::newRow("Horizontal") << "Horizontal" << 0x81 << 0x80;
    // Matching is exact, so lower-case vertical falls to the horizontal codes.
    QTest::newRow("other text") << "vertical" << 0x81 << 0x80;
}

void TestSlmenu::directionCode()
{
    QFETCH(QString, direction);
    QFETCH(int, upright);
    QFETCH(int, turned);
    QCOMPARE(slmenu_directionCode(direction, 0), upright);
    QCOMPARE(slmenu_directionCode(direction, 2), upright);
    QCOMPARE(slmenu_directionCode(direction, 1), turned);
    QCOMPARE(slmenu_directionCode(direction, 3), turned);
}

void TestSlmenu::typeByte_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("byte1");
    QTest::newRow("Disable") << "Disable" << 0 << 0x80;
    // Exact Enable adds 0x40 to the type byte (0x80 becomes 0xC0); the cross-page pass leaves the
    // byte unchanged.
    QTest::newRow("Enable") << "Enable" << 0 << 0xC0;
    QTest::newRow("enable") << "enable" << 0 << 0x80;
    QTest::newRow("Enable, cross-page pass") << "Enable" << 1 << 0xC0;
}

void TestSlmenu::typeByte()
{
    QFETCH(QString, report);
    QFETCH(int, pass);
    QFETCH(int, byte1);
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    c.pagePassFlag = pass;
    const QByteArray e = compile(lineWith([&](SlmenuRecord &r) { r.reportToHost = report; }), c);
    QCOMPARE(int(uchar(e.at(1))), byte1);
}

void TestSlmenu::initialValue_data()
{
    QTest::addColumn<int>("writeAddr");
    QTest::addColumn<bool>("written");
    QTest::newRow("0x0010") << 0x0010 << true;
    QTest::newRow("last word 0x7FFF") << 0x7FFF << true;
    QTest::newRow("0x8000 outside") << 0x8000 << false;
    QTest::newRow("no address 0xFFFF") << 0xFFFF << false;
}

void TestSlmenu::initialValue()
{
    QFETCH(int, writeAddr);
    QFETCH(bool, written);
    // Room for every word address up to 0x7FFF, since a word at address a occupies bytes 2a and 2a
    // + 1.
    ParameterArea area(0x10000);
    CompileContext c = kindtests::pageContext(&area);
    const QString line = lineWith([&](SlmenuRecord &r) {
        r.writeAddr = quint16(writeAddr);
        r.minValue = 0x100;
        r.maxValue = 0x300;
        r.defaultValue = 0x1234;  // lowered to maxValue when read
    });
    // A copy taken before compiling, so the addresses outside the area can be shown to write
    // nothing.
    const ParameterArea before = area;
    // The element keeps its 28 bytes whether or not an initial value is written.
    QCOMPARE(compile(line, c).size(), 28);
    if (written) {
        // The default 0x1234 is lowered to the maximum 0x0300 and stored high byte first: 0x03,
        // then 0x00.
        QCOMPARE(int(uchar(area.bytes.at(2 * writeAddr))), 0x03);
        QCOMPARE(int(uchar(area.bytes.at(2 * writeAddr + 1))), 0x00);
    } else {
        // Addresses 0x8000 and 0xFFFF would lie at byte 0x10000 or beyond, so the area is left
        // untouched and, per the next check, no error is logged.
        QCOMPARE(area.bytes, before.bytes);
    }
    QVERIFY(area.errorLog.isEmpty());
}

void TestSlmenu::iconIds()
{
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray e = compile(lineWith([](SlmenuRecord &r) {
        r.foreground = QStringLiteral("0012_up.png");
        r.background = QStringLiteral("12_down.png");
    }), c);
    // The foreground 0012_up.png yields id 12 (0C 00), while the background 12_down.png yields
    // FFFF, the same as no picture.
    QCOMPARE(e.mid(18, 4).toHex(' ').toUpper(), QByteArray("0C 00 FF FF"));
}

void TestSlmenu::tableRows()
{
    // paramTable reads the shared work record, so it is loaded from newLine first.
    slmenu_fromCfgLine(slmenu_workRecord, newLine);
    QStandardItemModel model;
    for (int language : {0, 1}) {
        slmenuKind.paramTable(&model, language);
        // Sixteen rows after both calls on the same model, so a second call does not append rows;
        // the lock state has no row.
        QCOMPARE(model.rowCount(), 16);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(),
                 language == 0 ? QStringLiteral("Parameter") : QString::fromUtf8("参数"));
        QCOMPARE(model.item(8, 0)->text(), language == 0 ? QStringLiteral("direction") : QString::fromUtf8("滑动方向"));
        QCOMPARE(model.item(6, 0)->text(), QStringLiteral("L1"));
        QCOMPARE(model.item(15, 0)->text(),
                 language == 0 ? QStringLiteral("reportToHost") : QString::fromUtf8("串口返回使能"));
    }
    // Every row's value, in line order.
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.item(row, 1)->text();
    // The rows follow the line's field order from object name to reportToHost, with the two empty
    // picture names at rows 9 and 10.
    QCOMPARE(values, (QStringList{"slmenu_3", "0x0010", "120", "40", "80", "200", "30", "30", "Vertical", "", "",
                                  "0", "10", "0", "1", "Disable"}));
}

void TestSlmenu::applyTable_data()
{
    QTest::addColumn<int>("lock");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString tail = QStringLiteral(",30,30,Vertical,,,0,10,0,1,slmenu_3,Disable,");
    // Row 2 is x: unlocked, 300 replaces 120.
    QTest::newRow("moved") << 1 << 2 << "300" << "slmenu_3:0x0010,300,40,80,200" + tail + "1;";
    // Lock state 2 refuses the move and keeps x at 120.
    QTest::newRow("locked keeps its place") << 2 << 2 << "300" << "slmenu_3:0x0010,120,40,80,200" + tail + "2;";
    // Row 4 is w: 900 exceeds the 800 page, so the width becomes 800 and x moves to 0.
    QTest::newRow("wider than the page") << 1 << 4 << "900" << "slmenu_3:0x0010,0,40,800,200" + tail + "1;";
    // Row 3 is y: 400 + 200 passes the 480 page, so y becomes 480 - 200 = 280.
    QTest::newRow("past the bottom") << 1 << 3 << "400" << "slmenu_3:0x0010,120,280,80,200" + tail + "1;";
    // A comma or ';' would break the line's fields, so such text is refused and the line stays as
    // it was.
    QTest::newRow("name with , refused") << 1 << 0 << "a,b" << "slmenu_3:0x0010,120,40,80,200" + tail + "1;";
    QTest::newRow("file name with ; refused")
        << 1 << 9 << "x;y.png" << "slmenu_3:0x0010,120,40,80,200" + tail + "1;";
    QTest::newRow("step and range")
        << 1 << 12 << "5" << "slmenu_3:0x0010,120,40,80,200,30,30,Vertical,,,0,5,0,1,slmenu_3,Disable,1;";
}

void TestSlmenu::applyTable()
{
    QFETCH(int, lock);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The work record is global, so each row starts again from newLine.
    slmenu_fromCfgLine(slmenu_workRecord, newLine);
    slmenu_workRecord.lockState = quint16(lock);
    QStandardItemModel model;
    slmenuKind.paramTable(&model, 0);
    model.item(row, 1)->setText(text);
    QStringList lines;
    PageFrame frame{800, 480, 1.0f};
    // The 800 x 480 frame at zoom 1 is what limits the position and size edits.
    slmenuKind.applyTable(&model, lines, frame);
    QCOMPARE(slmenuKind.workRecordLine(), expected);
}

void TestSlmenu::bandImage_data()
{
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<QSize>("menu");        // W, H
    QTest::addColumn<int>("L1");
    QTest::addColumn<int>("L2");
    QTest::addColumn<QSize>("background");  // empty: no background file
    QTest::addColumn<QSize>("foreground");  // empty: no foreground file
    QTest::addColumn<QSize>("result");
    QTest::addColumn<QRect>("band");        // the pixels taken from the foreground
    // Horizontal: the result is W long and as thick as the background (100 x 40), and the band
    // runs from L1 to W - L2: x 30, width 100 - 30 - 30 = 40.
    QTest::newRow("horizontal") << 1 << QSize(100, 50) << 30 << 30 << QSize(120, 40) << QSize(120, 40)
                                << QSize(100, 40) << QRect(30, 0, 40, 40);
    // Vertical: 40 wide from the background, H 100 long; the band runs from 10 to 100 - 20, height
    // 70.
    QTest::newRow("vertical") << 0 << QSize(50, 100) << 10 << 20 << QSize(40, 120) << QSize(40, 120)
                              << QSize(40, 100) << QRect(0, 10, 40, 70);
    // L1 + L2 = 100 = W leaves no band, so the picture is only background.
    QTest::newRow("margins fill the axis") << 1 << QSize(100, 50) << 50 << 50 << QSize(120, 40) << QSize(120, 40)
                                           << QSize(100, 40) << QRect();
    QTest::newRow("no foreground") << 1 << QSize(100, 50) << 30 << 30 << QSize(120, 40) << QSize()
                                   << QSize(100, 40) << QRect();
    // Band pixels come from the same spot in the foreground, so a 50 x 20 foreground cuts the band
    // to x 30 to 50 and height 20; the background shows elsewhere.
    QTest::newRow("small foreground") << 1 << QSize(100, 50) << 30 << 30 << QSize(120, 40) << QSize(50, 20)
                                      << QSize(100, 40) << QRect(30, 0, 20, 20);
    // The band, 10 to 90, is blue even below the 60-tall background, while rows 90 to 100 outside
    // both are transparent.
    QTest::newRow("vertical past the background") << 0 << QSize(50, 100) << 10 << 10 << QSize(40, 60)
                                                  << QSize(40, 100) << QSize(40, 100) << QRect(0, 10, 40, 80);
}

// Blue band pixels from the foreground, red background pixels, transparent beyond the
// background picture.
void TestSlmenu::bandImage()
{
    QFETCH(int, horizontal);
    QFETCH(QSize, menu);
    QFETCH(int, L1);
    QFETCH(int, L2);
    QFETCH(QSize, background);
    QFETCH(QSize, foreground);
    QFETCH(QSize, result);
    QFETCH(QRect, band);
    const SlmenuBandParams params =
        bandParams(projectDir + QStringLiteral("Icon/"), horizontal, menu, L1, L2, background, foreground);
    const QImage image = slmenuBandImage(params);
    QCOMPARE(image.size(), result);
    // The result is premultiplied whatever the ARGB32 pictures it was made from.
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    const QString fault = bandPixelFault(image, band, background);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// A band picture longer or wider than the 800 x 480 page is made only as far as the page
// reaches: the part made holds the whole picture's pixels there, and the whole size is
// told apart (the menu's look takes it as W and H).
void TestSlmenu::outsizeBandIsMadeOnlyWhereThePageReaches_data()
{
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<QSize>("menu");        // W, H
    QTest::addColumn<QSize>("background");
    QTest::addColumn<QSize>("foreground");
    QTest::addColumn<QSize>("full");        // the whole band picture
    QTest::addColumn<QSize>("result");      // what is made
    QTest::addColumn<QRect>("band");
    QTest::newRow("horizontal, W 65535") << 1 << QSize(65535, 50) << QSize(100, 50) << QSize(100, 50)
                                         << QSize(65535, 50) << QSize(800, 50) << QRect(30, 0, 70, 50);
    QTest::newRow("horizontal, foreground past the page") << 1 << QSize(65535, 50) << QSize(1000, 50)
                                                          << QSize(1000, 50) << QSize(65535, 50) << QSize(800, 50)
                                                          << QRect(30, 0, 770, 50);
    // H 65535 is cut to 480 rows; the band runs from 30 to 480, 450 tall, and the 60-tall
    // background is transparent beyond its end except inside the band.
    QTest::newRow("vertical, H 65535") << 0 << QSize(50, 65535) << QSize(40, 60) << QSize(40, 1000)
                                       << QSize(40, 65535) << QSize(40, 480) << QRect(0, 30, 40, 450);
    QTest::newRow("horizontal, background taller than the page") << 1 << QSize(200, 50) << QSize(300, 1000)
                                                                 << QSize(300, 1000) << QSize(200, 1000)
                                                                 << QSize(200, 480) << QRect(30, 0, 140, 480);
    QTest::newRow("the band ends where the whole axis ends") << 1 << QSize(900, 50) << QSize(1000, 50)
                                                             << QSize(1000, 50) << QSize(900, 50) << QSize(800, 50)
                                                             << QRect(30, 0, 770, 50);
}

void TestSlmenu::outsizeBandIsMadeOnlyWhereThePageReaches()
{
    QFETCH(int, horizontal);
    QFETCH(QSize, menu);
    QFETCH(QSize, background);
    QFETCH(QSize, foreground);
    QFETCH(QSize, full);
    QFETCH(QSize, result);
    QFETCH(QRect, band);
    // Sets the page limit the band is cut to; cleanup sets it back to 0.
    designWidth = 800;
    designHeight = 480;
    const SlmenuBandParams params =
        bandParams(projectDir + QStringLiteral("Icon/"), horizontal, menu, 30, 30, background, foreground);
    QSize whole;
    // whole receives the uncut size while the image is only the part within the page.
    const QImage image = slmenuBandImage(params, &whole);
    QCOMPARE(image.size(), result);
    QCOMPARE(whole, full);
    const QString fault = bandPixelFault(image, band, background);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    // The look of a menu this size keeps its W and H: those of the whole picture.
    for (const auto &[from, to] : {std::pair(params.backgroundPath, QStringLiteral("Icon/0001_bg.png")),
                                   std::pair(params.foregroundPath, QStringLiteral("Icon/0002_fg.png"))}) {
        // QFile::rename does not overwrite an existing file, so any earlier file with the target
        // name is removed first.
        QFile::remove(projectDir + to);
        QVERIFY(QFile::rename(from, projectDir + to));
    }
    slmenu_fromCfgLine(slmenu_workRecord, newLine);
    slmenu_workRecord.direction = horizontal ? QStringLiteral("Horizontal") : QStringLiteral("Vertical");
    // The record's w and h are signed 16-bit, so 65535 is stored as -1; the rect check below
    // compares through the same conversion.
    slmenu_workRecord.w = qint16(menu.width());
    slmenu_workRecord.h = qint16(menu.height());
    slmenu_workRecord.foreground = QStringLiteral("0002_fg.png");
    slmenu_workRecord.background = QStringLiteral("0001_bg.png");
    // The look is the cut picture, while the rect keeps the whole size.
    QCOMPARE(slmenuKind.look().size(), result);
    QCOMPARE(slmenuKind.workRecordRect().size(), QSize(qint16(full.width()), qint16(full.height())));
}

void TestSlmenu::lookTakesTheBandSize()
{
    const QString icons = projectDir + QStringLiteral("Icon/");
    // Vertical newLine (w 80, h 200, L1 and L2 30): the look is as wide as the 60-wide background
    // and h long, so 60 x 200, and the rect width follows the picture.
    savePicture(icons + "0001_bg.png", 60, 300, Qt::red);
    // A transparent foreground: its pixels replace the background's inside the band.
    savePicture(icons + "0002_fg.png", 60, 300, Qt::transparent);
    slmenu_fromCfgLine(slmenu_workRecord, newLine);
    slmenu_workRecord.foreground = QStringLiteral("0002_fg.png");
    slmenu_workRecord.background = QStringLiteral("0001_bg.png");
    const QImage look = slmenuKind.look();
    QCOMPARE(look.size(), QSize(60, 200));
    QCOMPARE(slmenuKind.workRecordRect(), QRect(120, 40, 60, 200));
    // Pixel 5,100 lies in the band (rows 30 to 170), so it takes the foreground's transparency;
    // pixel 5,10 lies in the L1 margin and stays red.
    QCOMPARE(qAlpha(look.pixel(5, 100)), 0);
    QCOMPARE(look.pixel(5, 10), qRgb(255, 0, 0));

    // A background that does not load leaves the size alone.
    slmenu_workRecord.background = QStringLiteral("0009_none.png");
    slmenu_workRecord.w = 77;
    QVERIFY(slmenuKind.look().isNull());
    QCOMPARE(int(slmenu_workRecord.w), 77);
}

// The build's icon check collects the line's two pictures.
void TestSlmenu::iconReferences()
{
    IconRefWidget widget;
    // The two picture names are collected foreground first, in line order.
    QVERIFY(iconReferencesOf(2, QStringLiteral("slmenu_1:0x0010,1,2,3,4,30,30,Vertical,0012_fg.png,0013_bg.png,0,10,0,1,n,Disable,1;"), &widget));
    QCOMPARE(widget.singles, (QStringList{"0012_fg.png", "0013_bg.png"}));
}

// QTEST_MAIN creates the application before the test object, which the QLabel member needs.
QTEST_MAIN(TestSlmenu)
#include "tst_slmenu.moc"
