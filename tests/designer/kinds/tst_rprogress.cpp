// The rProgress kind: a new widget's line, the line reader's rules, the element with its
// turned corner and anchor, the initial value and parameter block with their bounds, the
// ring cut to the swept angle, the prompt number and the property table.
#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/rprogress/rprogress.h"
#include "tests/designer/kinds/kindtests.h"
#include "tests/designer/window/texteditorsfixture.h"
#include "shared/flashimage.h"
#include "tests/support/elementrecordreader.h"
#include "tests/support/flashimagereader.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// A freshly made widget: no parameterAddr, writeAddr 0x0010, corner (10, 20), 100 by 80, no
// pictures, range 0 to 100, angles 0 to 359, anchor offset (50, 40), mode NULL and lock 1.
const QString newLine = QStringLiteral(
    "rProgress_0:0xFFFF,0x0010,10,20,100,80,,,0,100,0,0,359,50,40,3,0,Left,0,0x000000,,,NULL,rProgress_0,0xFFFF,1;");
// Every field is set: name Ring, parameterAddr 0x0100, writeAddr 0x0200, range -10 to 90 with
// value 5, angles 30 to 300, decimalDigit 1, fontID 2, digit pictures 0020 to 0030, IconNum mode
// and overlay 0x0005.
const QString busyLine = QStringLiteral(
    "rProgress_1:0x0100,0x0200,10,20,100,80,0012_ring.png,0013_bg.png,-10,90,5,30,300,50,40,3,1,Middle,2,0xFF0000,"
    "0020_d0.png,0030_dp.png,IconNum,Ring,0x0005,1;");

QString lineWith(const std::function<void(RProgressRecord &)> &change)
{
    return kindtests::lineWith(newLine, rProgress_fromCfgLine, rProgress_toCfgLine, change);
}

QByteArray compile(const QString &line, CompileContext &c)
{
    return kindtests::compiled(rProgress_compilePage, line, c);
}

// Solid pictures let a single pixel show which picture was drawn where.
QImage filled(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

const QRgb ringColour = qRgb(0, 0, 255);
const QRgb backgroundColour = qRgb(255, 255, 0);

// The colour of digit picture k (10: the point).
QRgb digitColour(int k)
{
    // Each of the eleven pictures gets its own colour, so a pixel names the digit it came from.
    return qRgb(20 * k, 100, 200 - 10 * k);
}

}  // namespace

class TestRProgress : public QObject {
    Q_OBJECT

    QTemporaryDir m_project;
    // Parent for the widgets that createWidget puts on the canvas.
    QLabel m_canvas;

    // Saves into the project's Icon folder; a failed save fails the running test.
    void putIcon(const QString &name, const QImage &image)
    {
        QVERIFY(image.save(m_project.filePath(QStringLiteral("Icon/") + name)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_project.isValid());
        QDir dir(m_project.path());
        QVERIFY(dir.mkpath(QStringLiteral("Icon")) && dir.mkpath(QStringLiteral("FontBin")));
        // The ring is 100 by 100 and the background 200 by 200, so the preview size shows which
        // one sets it.
        putIcon(QStringLiteral("0012_ring.png"), filled(100, 100, ringColour));
        putIcon(QStringLiteral("0013_bg.png"), filled(200, 200, backgroundColour));
        // Digits 0 to 9 go in files 0020 to 0029 and the point in 0030, so a digit's file number
        // is the first picture's number plus the digit, and the point's is plus 10.
        for (int k = 0; k <= 10; ++k)
            putIcon(QStringLiteral("%1_d%2.png").arg(20 + k, 4, 10, QLatin1Char('0')).arg(k < 10 ? QString::number(k)
                                                                                               : QStringLiteral("p")),
                    filled(8, 12, digitColour(k)));
        // The font files are made empty; the table tests look them up by name.
        for (const char *font : {"02_FontA.bin", "02_FontB.bin", "05_FontC.bin"}) {
            QFile file(m_project.filePath(QStringLiteral("FontBin/") + QLatin1String(font)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    void init()
    {
        // State shared between tests is reset, and any leftover canvas widgets are deleted, before
        // each test.
        resetDesignerState();
        deleteCanvasWidgets();
        // Folder paths are built by appending to projectDir, so it needs the trailing slash.
        projectDir = m_project.path() + QLatin1Char('/');
    }
    void cleanup() { deleteCanvasWidgets(); }

    void newWidget();
    void lineReading_data();
    void lineReading();
    void lineRoundTrip();
    void element_data();
    void element();
    void initialValueAndBlock();
    void blockBounds_data();
    void blockBounds();
    void sweptAngle_data();
    void sweptAngle();
    void ringCut_data();
    void ringCut();
    void previewSize_data();
    void previewSize();
    void dialogPreview();
    void numberText_data();
    void numberText();
    void iconNumber_data();
    void iconNumber();
    void table();
    void applyTable_data();
    void applyTable();
    void throughTheWindow();
};

void TestRProgress::newWidget()
{
    quint16 next = 0x0010;
    NewWidgetRequest request;
    request.canvas = &m_canvas;
    request.rect = QRect(10, 20, 100, 80);
    request.nextWriteAddress = &next;
    // A new widget takes a slot, gets the next write address and leaves `next` one address further
    // on.
    QCOMPARE(rProgressKind.createWidget(request), 1);
    QCOMPARE(rProgressKind.workRecordLine(), newLine);
    QCOMPARE(int(next), 0x11);
    // Slots 1 to 31 fill the remaining 31 of the 32.
    for (int i = 1; i < 32; ++i)
        QCOMPARE(rProgressKind.createWidget(request), 1);
    // With no slot free, creation returns 0 and does not advance `next`.
    QCOMPARE(rProgressKind.createWidget(request), 0);
    QCOMPARE(int(next), 0x10 + 32);
    QCOMPARE(freeSlot(rProgressKind), -1);
}

void TestRProgress::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // Builds a line whose middle seven fields are min, max, default, start, final, promptNum_X and
    // promptNum_Y; fontID is 7 and fontColor 0x123456, and rows append overlay and lock as needed.
    const auto line = [](const char *middle) {
        return QStringLiteral("rProgress_4:0x0001,0x0002,1,2,3,4,f.png,b.png,%1,3,0,Left,7,0x123456,a,b,IconNum,n,")
                   .arg(QLatin1String(middle));
    };
    // min 0 and max -20: max becomes min + 1 = 1, and the default of 5 is then held to 1.
    QTest::newRow("max below min") << line("0,-20,5,0,359,1,2") + "0xFFFF,1;" << "maxValue" << "1";
    QTest::newRow("default clamped to max") << line("0,-20,5,0,359,1,2") + "0xFFFF,1;" << "defaultValue" << "1";
    // The default -5 is held to the min of 10.
    QTest::newRow("default clamped to min") << line("10,20,-5,0,359,1,2") + "0xFFFF,1;" << "defaultValue" << "10";
    QTest::newRow("max at the top of 16 bits") << line("32767,0,0,0,359,1,2") + ";" << "maxValue" << "32767";
    // start 400 is held to 359 and final 500 to 360.
    QTest::newRow("start above 359") << line("0,100,0,400,500,1,2") + ";" << "startAngle" << "359";
    QTest::newRow("final above 360") << line("0,100,0,400,500,1,2") + ";" << "finalAngle" << "360";
    // final 100 below start 200 becomes start + 1 = 201, while an equal final is kept.
    QTest::newRow("final below start") << line("0,100,0,200,100,1,2") + ";" << "finalAngle" << "201";
    QTest::newRow("final equal to start") << line("0,100,0,200,200,1,2") + ";" << "finalAngle" << "200";
    QTest::newRow("start beyond 16 bits") << line("0,100,0,70000,100,1,2") + ";" << "startAngle" << "359";
    QTest::newRow("angle minus dropped") << line("0,100,0,-30,100,1,2") + ";" << "startAngle" << "30";
    // promptNum_X -1 wraps to 65535 in 16 bits instead of losing its minus.
    QTest::newRow("anchor in 16 bits") << line("0,100,0,0,1,-1,2") + ";" << "promptNum_X" << "65535";
    // overlay 0x9000 is held to 0x7FFF = 32767; a value without "0x" or an empty one reads as
    // 65535.
    QTest::newRow("overlay above 0x7FFF") << line("0,100,0,0,1,1,2") + "0x9000,1;" << "overlay" << "32767";
    QTest::newRow("overlay without x") << line("0,100,0,0,1,1,2") + "12,1;" << "overlay" << "65535";
    QTest::newRow("overlay empty") << line("0,100,0,0,1,1,2") + ",1;" << "overlay" << "65535";
    // Lines that stop after the name take overlay 65535 and lock 1.
    QTest::newRow("ends after name: overlay") << line("0,100,0,0,1,1,2") << "overlay" << "65535";
    QTest::newRow("ends after name: lock") << line("0,100,0,0,1,1,2") << "lockState" << "1";
    QTest::newRow("lock 2") << line("0,100,0,0,1,1,2") + "0x0001,2;" << "lockState" << "2";
    QTest::newRow("fontID") << line("0,100,0,0,1,1,2") + ";" << "fontID" << "7";
    // "7x" is not a number, so fontID reads 0.
    QTest::newRow("fontID not a number")
        << "rProgress_4:,,1,2,3,4,,,0,100,0,0,359,1,2,3,0,Left,7x,0,,,NULL,n,,1;" << "fontID" << "0";
    // 0x123456 is 1193046.
    QTest::newRow("fontColor") << line("0,100,0,0,1,1,2") + ";" << "fontColor" << "1193046";
    // Text fields differ: alignment keeps a ';' inside it, while foreground stops at the first
    // ';'.
    QTest::newRow("alignment keeps ;")
        << "rProgress_4:,,1,2,3,4,,,0,100,0,0,359,1,2,3,0,Le;ft,7,0,,,NULL,n,,1;" << "alignment" << "Le;ft";
    QTest::newRow("foreground ends at ;") << "rProgress_4:,,1,2,3,4,f;g.png" << "foreground" << "f";
    QTest::newRow("X minus dropped") << "rProgress_4:,,-5,2,3,4,,,0,100,0,0,359,1,2,3,0,Left,0,0,,,NULL,n,,1;"
                                     << "x" << "5";
    QTest::newRow("empty parameterAddr") << "rProgress_4:,16,1,2,3,4;" << "parameterAddr" << "65535";
    // Without "0x", parameterAddr and writeAddr read 0, unlike an empty parameterAddr, which reads
    // 65535.
    QTest::newRow("parameterAddr without x") << "rProgress_4:1234,16,1,2,3,4;" << "parameterAddr" << "0";
    QTest::newRow("writeAddr without x") << "rProgress_4:1234,16,1,2,3,4;" << "writeAddr" << "0";
    // decimalDigit 30 is held to 18.
    QTest::newRow("decimals at most 18")
        << "rProgress_4:,,1,2,3,4,,,0,100,0,0,359,1,2,3,30,Left,0,0,,,NULL,n,,1;" << "decimalDigit" << "18";
    QTest::newRow("empty name") << "rProgress_4:,,1,2,3,4,,,0,100,0,0,359,1,2,3,0,Left,0,0,,,NULL,,,1;"
                                << "name" << "rProgress_4";
}

void TestRProgress::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    RProgressRecord r;
    rProgress_fromCfgLine(r, line);
    const QMap<QString, QString> values{
        {"parameterAddr", QString::number(r.parameterAddr)}, {"writeAddr", QString::number(r.writeAddr)},
        {"x", QString::number(r.x)},                         {"foreground", r.foreground},
        {"maxValue", QString::number(r.maxValue)},           {"defaultValue", QString::number(r.defaultValue)},
        {"startAngle", QString::number(r.startAngle)},       {"finalAngle", QString::number(r.finalAngle)},
        {"promptNum_X", QString::number(r.promptNum_X)},     {"decimalDigit", QString::number(r.decimalDigit)},
        {"alignment", r.alignment},                          {"fontID", QString::number(r.fontID)},
        {"fontColor", QString::number(r.fontColor)},         {"name", r.name},
        {"overlay", QString::number(r.overlay)},             {"lockState", QString::number(r.lockState)},
    };
    // Guards against a data row naming a field the map lacks, which would otherwise compare
    // against an empty string.
    QVERIFY(values.contains(field));
    QTEST(values.value(field), "value");
}

void TestRProgress::lineRoundTrip()
{
    // Both a bare line and one with every field set must survive reading and writing unchanged.
    for (const QString &line : {newLine, busyLine}) {
        RProgressRecord r;
        rProgress_fromCfgLine(r, line);
        QString again;
        rProgress_toCfgLine(again, r);
        QCOMPARE(again, line);
    }
}

void TestRProgress::element_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("colourFormat");
    QTest::addColumn<QByteArray>("bytes");
    // Two header bytes, parameterAddr 0x0100 little-endian, payload length 0x24 = 36, then
    // writeAddr 0x0200: 5 header bytes and 36 payload bytes make 41.
    const QByteArray head = QByteArray::fromHex("0C00" "0001" "24" "0002");
    // Pictures 12 and 13 from the file names 0012 and 0013, then -10 (F6FF), 90, 30 and 300; the
    // value 5 is not in the element.
    const QByteArray pictures = QByteArray::fromHex("0C00" "0D00" "F6FF" "5A00" "1E00" "2C01");
    const QByteArray digits = QByteArray::fromHex("03" "01" "01" "02");
    // The first and last digit pictures, 20 and 30, a byte, then overlay 0x0005.
    const QByteArray tail = QByteArray::fromHex("1400" "1E00" "02" "0500");
    // Upright: corner (10, 20), anchor (60, 60); 0xFF0000 as RGB565 0xF800.
    QTest::newRow("upright, RGB565") << 0 << 0
        << head + QByteArray::fromHex("0A00" "1400") + pictures + QByteArray::fromHex("3C00" "3C00") + digits
               + QByteArray::fromHex("00F800") + tail;
    // Turned 180: corner (800 - 10 - 100, 480 - 20 - 80), anchor (800 - 60, 480 - 60); blue, green, red.
    QTest::newRow("turned, RGB888") << 2 << 1
        << head + QByteArray::fromHex("B202" "7C01") + pictures + QByteArray::fromHex("E402" "A401") + digits
               + QByteArray::fromHex("0000FF") + tail;
}

void TestRProgress::element()
{
    QFETCH(int, rotation);
    QFETCH(int, colourFormat);
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    c.screenRotation = rotation;
    c.colourFormat = colourFormat;
    QTEST(compile(busyLine, c), "bytes");
    QVERIFY(area.errorLog.isEmpty());
    // No page-pass flag in byte 1, and "NULL" compiles to no number.
    c.pagePassFlag = 1;
    c.vicePageWidth = 800;
    c.vicePageHeight = 480;
    const QByteArray plain = compile(newLine, c);
    QCOMPARE(plain.at(1), char(0));
    // Byte 38 is the payload byte after the two digit pictures, which is 0 for "NULL".
    QCOMPARE(plain.at(38), char(0));
    // Bytes 11 to 14 are the two picture numbers; a line without pictures gives 0xFFFF for each.
    QCOMPARE(plain.mid(11, 4), QByteArray::fromHex("FFFFFFFF"));
}

void TestRProgress::initialValueAndBlock()
{
    ParameterArea area;
    area.bytes.fill(char(0x55));
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray element = compile(busyLine, c);
    // The block: 34 and the payload before the overlay pair; the bytes after it untouched.
    QCOMPARE(area.bytes.mid(0x200, 35), QByteArray::fromHex("22") + element.mid(5, 34));
    // 0x200 + 35 = 0x223 still holds 0x55, so the block stops there.
    QCOMPARE(area.bytes.mid(0x223, 2), QByteArray::fromHex("5555"));
    // writeAddr 0x0200 gives byte 0x400, which holds the value 5 high byte first.
    QCOMPARE(area.bytes.mid(0x400, 2), QByteArray::fromHex("0005"));
    QVERIFY(area.errorLog.isEmpty());
}

void TestRProgress::blockBounds_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("parameterAddr");
    QTest::addColumn<int>("writeAddr");
    QTest::addColumn<QString>("log");
    const QString blockLine = QStringLiteral("rProgress_0: RingTouch parameterAddr + datas are more than Max value\n");
    const QString valueLine = QStringLiteral("rProgress_0: write address is more than Max value\n");
    // 0x6FEE starts the 35-byte block at byte 0xDFDC, so it ends at 0xDFFE; 0x6FEF starts at
    // 0xDFDE and its last byte would be 0xE000, the limit.
    QTest::newRow("last block below 0xE000") << 0xE000 << 0x6FEE << 0x10 << "";
    QTest::newRow("block reaching 0xE000") << 0xE000 << 0x6FEF << 0x10 << blockLine;
    QTest::newRow("block reaching 0xC000") << 0xC000 << 0x5FEF << 0x10 << blockLine;
    // writeAddr 0x7000 is byte 0xE000, at the limit, and 0xFFFF, with no variable, logs the same
    // line.
    QTest::newRow("value at 0xE000") << 0xE000 << 0xFFFF << 0x7000 << valueLine;
    QTest::newRow("no variable") << 0xE000 << 0xFFFF << 0xFFFF << valueLine;
}

void TestRProgress::blockBounds()
{
    QFETCH(int, limit);
    QFETCH(int, parameterAddr);
    QFETCH(int, writeAddr);
    ParameterArea area(limit);
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray element = compile(lineWith([&](RProgressRecord &r) {
        r.parameterAddr = quint16(parameterAddr);
        r.writeAddr = quint16(writeAddr);
    }), c);
    // The element keeps its full 41 bytes even when the block or value is refused.
    QCOMPARE(element.size(), 41);
    QTEST(area.errorLog, "log");
    if (parameterAddr != 0xFFFF)
        QCOMPARE(area.bytes.at(2 * parameterAddr), area.errorLog.isEmpty() ? char(34) : char(0));
}

void TestRProgress::sweptAngle_data()
{
    QTest::addColumn<int>("startAngle");
    QTest::addColumn<int>("finalAngle");
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("defaultValue");
    QTest::addColumn<int>("angle");
    // The expected angles fit (final - start) × value ÷ (max - min), truncated and held to 0..360.
    // For example, 360 × 100 ÷ 50 = 720 is held at 360, and 359 × 50 ÷ 100 = 179.5 becomes 179.
    QTest::newRow("full range, full value") << 0 << 360 << 0 << 100 << 100 << 360;
    QTest::newRow("beyond a turn is held at 360") << 0 << 360 << 50 << 100 << 100 << 360;
    QTest::newRow("quarter") << 0 << 360 << 0 << 100 << 25 << 90;
    QTest::newRow("truncated") << 0 << 359 << 0 << 100 << 50 << 179;
    QTest::newRow("start not added") << 100 << 200 << 0 << 100 << 50 << 50;
    QTest::newRow("equal angles") << 200 << 200 << 0 << 100 << 50 << 0;
    // 360 × -50 ÷ 200 = -90 is held at 0.
    QTest::newRow("negative value is held at 0") << 0 << 360 << -100 << 100 << -50 << 0;
}

void TestRProgress::sweptAngle()
{
    RProgressRecord r;
    QFETCH(int, startAngle);
    QFETCH(int, finalAngle);
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, defaultValue);
    r.startAngle = qint16(startAngle);
    r.finalAngle = qint16(finalAngle);
    r.minValue = qint16(minValue);
    r.maxValue = qint16(maxValue);
    r.defaultValue = qint16(defaultValue);
    QTEST(rProgress_sweptAngle(r), "angle");
}

void TestRProgress::ringCut_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<QList<QPoint>>("shown");
    QTest::addColumn<QList<QPoint>>("cleared");
    // A 100 x 100 ring around (50, 50); 0 points down, 90 left, 180 up, 270 right.
    const QPoint bottomLeft(25, 75), topLeft(25, 25), topRight(75, 25), bottomRight(75, 75);
    QTest::newRow("0: nothing") << 0 << QList<QPoint>{}
                                << QList<QPoint>{bottomLeft, topLeft, topRight, bottomRight, QPoint(45, 95)};
    QTest::newRow("negative: nothing") << -30 << QList<QPoint>{} << QList<QPoint>{bottomLeft, QPoint(45, 95)};
    // 30 degrees from straight down reaches (45, 95), just left of the bottom, but not (10, 90).
    QTest::newRow("30") << 30 << QList<QPoint>{QPoint(45, 95)} << QList<QPoint>{QPoint(10, 90), topLeft, bottomRight};
    // At 90 the polygon has no area: only the centre row is cleared.
    QTest::newRow("90") << 90 << QList<QPoint>{bottomLeft, QPoint(10, 51)}
                        << QList<QPoint>{QPoint(10, 50), topLeft, topRight, bottomRight};
    QTest::newRow("120") << 120 << QList<QPoint>{bottomLeft, QPoint(5, 40)} << QList<QPoint>{QPoint(40, 5), topRight};
    QTest::newRow("180") << 180 << QList<QPoint>{bottomLeft, topLeft} << QList<QPoint>{topRight, bottomRight};
    QTest::newRow("200") << 200 << QList<QPoint>{topLeft, QPoint(55, 5)} << QList<QPoint>{QPoint(95, 5), bottomRight};
    QTest::newRow("250") << 250 << QList<QPoint>{topRight, QPoint(95, 20)} << QList<QPoint>{QPoint(95, 40), bottomRight};
    QTest::newRow("300") << 300 << QList<QPoint>{topRight, QPoint(90, 60)} << QList<QPoint>{QPoint(60, 95)};
    QTest::newRow("340") << 340 << QList<QPoint>{bottomRight, QPoint(75, 95)} << QList<QPoint>{QPoint(60, 95)};
    QTest::newRow("360: all") << 360 << QList<QPoint>{bottomLeft, topLeft, topRight, bottomRight, QPoint(52, 95)}
                              << QList<QPoint>{};
    // Angles past 360 reveal the whole ring, as negative ones reveal none of it.
    QTest::newRow("above 360: all") << 500 << QList<QPoint>{bottomLeft, QPoint(52, 95)} << QList<QPoint>{};
}

void TestRProgress::ringCut()
{
    QFETCH(int, angle);
    QFETCH(QList<QPoint>, shown);
    QFETCH(QList<QPoint>, cleared);
    const QImage cut = rProgress_cutRing(filled(100, 100, ringColour), angle);
    QCOMPARE(cut.size(), QSize(100, 100));
    for (const QPoint &p : shown)
        QVERIFY2(cut.pixel(p) == ringColour, qPrintable(QStringLiteral("(%1, %2) shown").arg(p.x()).arg(p.y())));
    for (const QPoint &p : cleared)
        QVERIFY2(qAlpha(cut.pixel(p)) == 0, qPrintable(QStringLiteral("(%1, %2) cleared").arg(p.x()).arg(p.y())));
}

void TestRProgress::previewSize_data()
{
    QTest::addColumn<QString>("foreground");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QSize>("size");
    QTest::newRow("background's size") << "0012_ring.png" << "0013_bg.png" << QSize(200, 200);
    QTest::newRow("ring's size") << "0012_ring.png" << "" << QSize(100, 100);
    // With no background and a ring file missing from Icon, the preview takes the record's W × H,
    // 100 by 80.
    QTest::newRow("neither: W x H") << "0099_gone.png" << "" << QSize(100, 80);
}

void TestRProgress::previewSize()
{
    QFETCH(QString, foreground);
    QFETCH(QString, background);
    RProgressRecord r;
    rProgress_fromCfgLine(r, lineWith([&](RProgressRecord &rec) {
        rec.foreground = foreground;
        rec.background = background;
        // With range 0 to 100 and angles 0 to 359, 25 sweeps 359 × 25 ÷ 100 = 89 degrees, from
        // straight down to the left.
        rec.defaultValue = 25;  // a quarter: the lower-left of the ring
    }));
    const QImage preview = rProgress_drawPreview(r, projectDir);
    QTEST(preview.size(), "size");
    // Both pictures stand at (0, 0); the ring is cut around its own centre (50, 50).
    const bool ring = foreground == QLatin1String("0012_ring.png");
    // 0u is a fully transparent pixel, drawn when neither the ring nor a background covers the
    // point.
    QCOMPARE(preview.pixel(25, 75), ring ? ringColour : background.isEmpty() ? 0u : backgroundColour);
    // (75, 25), upper right, is never reached at a quarter, so only the background can show there.
    QCOMPARE(preview.pixel(75, 25), background.isEmpty() ? 0u : backgroundColour);
    if (!background.isEmpty())
        QCOMPARE(preview.pixel(150, 150), backgroundColour);
}

void TestRProgress::dialogPreview()
{
    RProgressRecord r;
    rProgress_fromCfgLine(r, busyLine);
    const QImage dialog = rProgress_dialogPreview(r, projectDir);
    // The dialog picture has the background's 200 by 200 size.
    QCOMPARE(dialog.size(), QSize(200, 200));
    QCOMPARE(dialog.pixel(25, 75), ringColour);
    QCOMPARE(dialog.pixel(25, 25), backgroundColour);
    QCOMPARE(dialog.pixel(75, 75), backgroundColour);
    r.background.clear();
    // Without a background the dialog preview is a null image.
    QVERIFY(rProgress_dialogPreview(r, projectDir).isNull());
}

void TestRProgress::numberText_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    // -35 with one decimal is 3.5; in IconNum mode the minus is dropped.
    QTest::newRow("icons drop the sign") << "IconNum" << -35 << 1 << "3.5";
    QTest::newRow("font keeps the sign") << "FontNum" << -35 << 0 << "-35";
    QTest::newRow("two decimals") << "FontNum" << 1234 << 2 << "12.34";
    // Missing leading digits are padded with zeros: -5 with 3 decimals is -0.005.
    QTest::newRow("more decimals than digits") << "FontNum" << -5 << 3 << "-0.005";
}

void TestRProgress::numberText()
{
    QFETCH(QString, mode);
    QFETCH(int, value);
    QFETCH(int, decimals);
    RProgressRecord r;
    r.digitDisplayMode = mode;
    r.minValue = -100;
    r.defaultValue = qint16(value);
    r.decimalDigit = quint8(decimals);
    QTEST(rProgress_numberText(r), "text");
}

void TestRProgress::iconNumber_data()
{
    QTest::addColumn<QString>("alignment");
    QTest::addColumn<int>("left");  // where the 24-pixel number starts in the preview
    QTest::newRow("Left") << "Left" << 50;
    // The 24-pixel number is placed relative to promptNum_X 50: Left starts at 50, Middle at 50 -
    // 24 ÷ 2 = 38 and Right at 50 - 24 = 26.
    QTest::newRow("Middle") << "Middle" << 38;
    QTest::newRow("Right") << "Right" << 26;
}

void TestRProgress::iconNumber()
{
    QFETCH(QString, alignment);
    QFETCH(int, left);
    RProgressRecord r;
    rProgress_fromCfgLine(r, busyLine);
    r.minValue = -100;
    r.defaultValue = -35;
    r.alignment = alignment;
    // "3.5": digit 3, the point (offset 10), digit 5, each 8 pixels wide.
    const QImage number = rProgress_dialogPreviewNumber(r);
    // Three 8 by 12 pictures side by side make 24 by 12.
    QCOMPARE(number.size(), QSize(24, 12));
    QCOMPARE(number.pixel(0, 0), digitColour(3));
    QCOMPARE(number.pixel(8, 11), digitColour(10));
    QCOMPARE(number.pixel(23, 0), digitColour(5));
    const QImage preview = rProgress_drawPreview(r, projectDir);
    // The number's top is promptNum_Y 40, so its last row is 40 + 11 = 51.
    QCOMPARE(preview.pixel(left, 40), digitColour(3));
    QCOMPARE(preview.pixel(left + 23, 51), digitColour(5));
    QVERIFY(preview.pixel(left - 1, 40) != digitColour(3));

    // No number without both pictures, for a first picture not in the folder, or with no mode.
    const QList<std::function<void(RProgressRecord &)>> without = {
        [](RProgressRecord &x) { x.lastIcon.clear(); },
        [](RProgressRecord &x) { x.firstIcon = QStringLiteral("0077_none.png"); },
        [](RProgressRecord &x) { x.digitDisplayMode = QStringLiteral("Null"); },
        [](RProgressRecord &x) { x.digitDisplayMode = QStringLiteral("FontNum"); x.fontID = 9; },
    };
    for (const auto &change : without) {
        RProgressRecord copy = r;
        change(copy);
        QVERIFY(rProgress_dialogPreviewNumber(copy).isNull());
    }
}

void TestRProgress::table()
{
    rProgressKind.loadWorkRecord(busyLine);
    QStandardItemModel model;
    rProgressKind.paramTable(&model, 0);
    // One row per field from name to digitDisplayMode; overlay and lock have no row.
    QCOMPARE(model.rowCount(), 24);
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Data"));
    QStringList labels, values;
    for (int row = 0; row < model.rowCount(); ++row) {
        labels << model.index(row, 0).data().toString();
        values << model.index(row, 1).data().toString();
    }
    QCOMPARE(labels.mid(14, 2), (QStringList{"promptNum_X", "promptNum_Y"}));
    // The fontID 2 is shown as 02_FontB.bin, one of the two files whose names begin with 02.
    QCOMPARE(values, (QStringList{"Ring", "0x0100", "0x0200", "10", "20", "100", "80", "0012_ring.png",
                                  "0013_bg.png", "-10", "90", "5", "30", "300", "50", "40", "3", "1", "Middle",
                                  "02_FontB.bin", "0xFF0000", "0020_d0.png", "0030_dp.png", "IconNum"}));
    // Language 1 swaps the labels and headers for the Chinese ones.
    rProgressKind.paramTable(&model, 1);
    QCOMPARE(model.index(2, 0).data().toString(), QString::fromUtf8("控制地址"));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("参数"));
}

void TestRProgress::applyTable_data()
{
    QTest::addColumn<int>("lockState");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // Row numbers follow the table order: 0 name, 1 parameterAddr, 3 X, 5 W, 7 foreground, 10
    // maxValue, 11 defaultValue, 13 finalAngle, 19 font.
    QTest::newRow("X minus dropped") << 1 << 3 << "-10" << "X" << "10";
    // W 900 on an 800-wide page is held to 800 and X is moved to 0.
    QTest::newRow("wider than the page: W") << 1 << 5 << "900" << "W" << "800";
    QTest::newRow("wider than the page: X") << 1 << 5 << "900" << "X" << "0";
    // Lock 2 keeps X at 10 but still accepts maxValue.
    QTest::newRow("locked keeps X") << 2 << 3 << "70" << "X" << "10";
    QTest::newRow("locked takes maxValue") << 2 << 10 << "70" << "maxValue" << "70";
    // max -20 below the min of -10 becomes min + 1 = -9.
    QTest::newRow("max below min") << 1 << 10 << "-20" << "maxValue" << "-9";
    QTest::newRow("final angle 400") << 1 << 13 << "400" << "finalAngle" << "360";
    // A font file's leading number becomes fontID; a file not in FontBin gives 0.
    QTest::newRow("font file A") << 1 << 19 << "02_FontA.bin" << "fontID" << "2";
    QTest::newRow("font file C") << 1 << 19 << "05_FontC.bin" << "fontID" << "5";
    QTest::newRow("font not in the folder") << 1 << 19 << "07_FontX.bin" << "fontID" << "0";
    QTest::newRow("overlay reset by any edit") << 1 << 11 << "6" << "overlay" << "65535";
    // A comma or semicolon would clash with the line's separators, so such an edit keeps the old
    // value.
    QTest::newRow("picture with a comma keeps the old") << 1 << 7 << "a,b.png" << "foreground" << "0012_ring.png";
    QTest::newRow("name with a semicolon keeps the old") << 1 << 0 << "x;y" << "name" << "Ring";
    QTest::newRow("emptied parameterAddr") << 1 << 1 << "" << "parameterAddr" << "65535";
}

void TestRProgress::applyTable()
{
    QFETCH(int, lockState);
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, field);
    quint16 next = 0x0010;
    NewWidgetRequest request;
    request.canvas = &m_canvas;
    request.rect = QRect(0, 0, 10, 10);
    request.nextWriteAddress = &next;
    QCOMPARE(rProgressKind.createWidget(request), 1);
    // Gives slot 0, which createWidget has just filled, busyLine's fields.
    rProgressKind.loadWorkRecord(QString(busyLine).replace(QLatin1String("rProgress_1:"), QLatin1String("rProgress_0:")));
    rProgressKind.setWorkRecordLockState(lockState);
    QStandardItemModel model;
    rProgressKind.paramTable(&model, 0);
    model.setData(model.index(row, 1), typed);
    QStringList lines;
    // The frame is an 800 by 480 page at scale 1.
    rProgressKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    const RProgressRecord &r = rProgress_workRecord;
    const QMap<QString, QString> values{
        {"X", QString::number(r.x)},           {"W", QString::number(r.w)},
        {"maxValue", QString::number(r.maxValue)}, {"finalAngle", QString::number(r.finalAngle)},
        {"fontID", QString::number(r.fontID)}, {"overlay", QString::number(r.overlay)},
        {"foreground", r.foreground},          {"name", r.name},
        {"parameterAddr", QString::number(r.parameterAddr)},
    };
    QVERIFY(values.contains(field));
    QTEST(values.value(field), "value");
    QCOMPARE(int(r.lockState), lockState);
    // Applying the table also moves the canvas widget to the record's box.
    QCOMPARE(canvasWidgetAt(rProgressKind, 0)->geometry(), QRect(r.x, r.y, r.w, r.h));
}

// Added, edited by typing into its rows, locked, copied and pasted, restored from its page
// line and built through the real window.
void TestRProgress::throughTheWindow()
{
    using namespace pelmora::elements;
    texteditorstest::Window w;
    QVERIFY(QDir().mkpath(projectDir + QStringLiteral("Icon")));
    QVERIFY(filled(90, 70, ringColour).save(projectDir + QStringLiteral("Icon/0010_ring.png")));
    // The widget made through the window gets writeAddr 0x0010 and the same defaults as newLine.
    const QString name = w.add("RingProgress", QRect(10, 20, 100, 80));
    QCOMPARE(name, QStringLiteral("rProgress_0"));
    // Cells 14 and 15 hold promptNum_X 50 and promptNum_Y 40.
    QCOMPARE(w.cell(14), QStringLiteral("50"));
    QCOMPARE(w.cell(15), QStringLiteral("40"));

    const QImage plain = w.canvasPicture(name);
    w.type(7, QStringLiteral("0010_ring.png"));
    QVERIFY(w.canvasPicture(name) != plain);
    // The 90 by 70 picture gives the widget its own size, which the line below shows as 90,70.
    QCOMPARE(w.cell(5), QStringLiteral("90"));  // the widget takes its preview's size
    w.type(1, QStringLiteral("0x0500"));
    w.type(2, QStringLiteral("0x0300"));
    // -5 is below the minValue of 0, and 400 is above 360.
    w.type(11, QStringLiteral("-5"));  // below minValue: held to 0
    w.type(13, QStringLiteral("400"));
    QCOMPARE(w.cell(11), QStringLiteral("0"));
    QCOMPARE(w.cell(13), QStringLiteral("360"));
    w.type(11, QStringLiteral("50"));
    QCOMPARE(w.line(name), QStringLiteral("rProgress_0:0x0500,0x0300,10,20,90,70,0010_ring.png,,0,100,50,0,360,50,"
                                          "40,3,0,Left,0,0x000000,,,NULL,rProgress_0,0xFFFF,1;"));

    w.trigger("actionLock");
    // Locking writes 2 as the last field, after which typing 300 into X is ignored.
    QVERIFY(w.line(name).endsWith(QStringLiteral(",2;")));
    w.type(3, QStringLiteral("300"));
    QCOMPARE(w.cell(3), QStringLiteral("10"));

    kestrune::setSelectedFlag(rProgressKind, 0, 1);
    w.window->canvas().selectionValid = 1;
    // The selection is set by hand so that Copy finds the widget.
    w.window->canvas().selectionBox = QRect(0, 10, 120, 100);
    w.trigger("actionWidget_Copy");
    w.trigger("actionWidget_Paste");
    // The pasted copy is named rProgress_1 and comes back unlocked, with lock 1.
    QVERIFY(w.line(QStringLiteral("rProgress_1")).endsWith(QStringLiteral(",1;")));

    // The page drawn again from its lines shows both rings, half revealed.
    w.window->reloadPageView();
    // Runs the deferred deletes that reloading posted, so only the rebuilt widgets are looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QString &ring : {name, QStringLiteral("rProgress_1")}) {
        const QImage look = w.canvasPicture(ring);
        QCOMPARE(look.size(), QSize(90, 70));
        // 50 of 0 to 100 over 0 to 360 sweeps 180 degrees, from the bottom through the left to the
        // top, so the lower right stays cut.
        QCOMPARE(look.pixel(10, 60), ringColour);  // lower left: revealed
        QCOMPARE(qAlpha(look.pixel(80, 60)), 0);   // lower right: not reached
    }

    const pelmora::flash::FlashImageReader image(w.build());
    QVERIFY(image.checkFieldsValid());
    const QByteArray list = image.displayList(0);
    DisplayView view;
    int found = 0;
    // Walks the display list one element at a time, stopping when an element can't be read or has
    // size 0.
    for (int offset = 0; readDisplayElement(list, offset, &view) && view.size > 0; offset += view.size) {
        if (view.code != RProgress)
            continue;
        ++found;
        QCOMPARE(view.payloadLength, 36);
        const QByteArray payload = list.mid(offset + view.payloadOffset, 36);
        // writeAddr 0x0300 as 0003, then from offset 6 the ring picture 0010 and no background as
        // FFFF.
        QCOMPARE(payload.left(2), QByteArray::fromHex("0003"));
        QCOMPARE(payload.mid(6, 4), QByteArray::fromHex("0A00FFFF"));
        // finalAngle sits at payload offset 16, after writeAddr, x, y, two pictures, min, max and
        // start, two bytes each.
        QCOMPARE(payload.mid(16, 2), QByteArray::fromHex("6801"));  // finalAngle 360
    }
    // The copy shares the same addresses, so both rings compile.
    QCOMPARE(found, 2);
    const QByteArray area = image.parameterArea();
    // writeAddr 0x0300 is byte 0x600, holding 50 as 0x0032, and parameterAddr 0x0500 is byte
    // 0xA00, where the block begins with 34.
    QCOMPARE(area.mid(0x600, 2), QByteArray::fromHex("0032"));
    QCOMPARE(int(uchar(area.at(0xA00))), 34);
}

QTEST_MAIN(TestRProgress)
#include "tst_rprogress.moc"
