// The rtouch kind: a new widget's line, the line reader, the touch element at every
// rotation and in the cross-page pass with its initial value, the property table and the
// previews (ring, slide button, prompt number, dialog pictures).
#include "designer/kinds/rtouch/rtouch.h"

#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "tests/designer/kinds/kindtests.h"

#include <QLabel>
#include <QPolygon>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// Line that createWidget produces for a 100 x 100 rectangle at (10, 20) with next address 0x0010;
// the other tests compile it directly or edit copies of it through lineWith.
const QString newLine = QStringLiteral(
    "rtouch_0:0x0010,10,20,100,100,,,,50,50,0,100,0,0,359,50,50,3,0,Left,0,0x000000,,,NULL,rtouch_0,Disable,1,"
    "0xFFFF,1;");

QString lineWith(const std::function<void(RtouchRecord &)> &change)
{
    return kindtests::lineWith(newLine, rtouch_fromCfgLine, rtouch_toCfgLine, change);
}

QByteArray compile(const QString &line, CompileContext &c)
{
    return kindtests::compiled(rtouch_compilePage, line, c);
}

// Gives one record field as text so a data-driven row can name the field it checks; fontColor and
// overlay come out in lower-case hex without 0x, and a name missing from the map gives an empty
// string from QMap::value.
QString fieldOf(const RtouchRecord &r, const QString &field)
{
    const QMap<QString, QString> values{
        {"objectName", r.objectName},
        {"slot", QString::number(r.slot)},
        {"writeAddr", QString::number(r.writeAddr)},
        {"x", QString::number(r.x)},
        {"foreground", r.foreground},
        {"slideButton", r.slideButton},
        {"slide_R", QString::number(r.slide_R)},
        {"touch_R", QString::number(r.touch_R)},
        {"minValue", QString::number(r.minValue)},
        {"maxValue", QString::number(r.maxValue)},
        {"defaultValue", QString::number(r.defaultValue)},
        {"startAngle", QString::number(r.startAngle)},
        {"finalAngle", QString::number(r.finalAngle)},
        {"promptNum_x", QString::number(r.promptNum_x)},
        {"integerDigit", QString::number(r.integerDigit)},
        {"alignment", r.alignment},
        {"fontID", QString::number(r.fontID)},
        {"fontColor", QString::number(r.fontColor, 16)},
        {"digitDisplayMode", r.digitDisplayMode},
        {"name", r.name},
        {"reportToHost", r.reportToHost},
        {"touch", QString::number(r.touch)},
        {"overlay", QString::number(r.overlay, 16)},
        {"lockState", QString::number(r.lockState)},
    };
    return values.value(field);
}

// Writes a solid-colour ARGB picture of w x h to path and hands the path back, so tests can place
// pictures in the project's Icon folder.
QString savePicture(const QString &path, int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path);
    return path;
}

// The colour letters of the preview tests: r ring, b background, g slide button,
// t transparent, 5 the digit picture of 5.
QRgb colourOf(QChar letter)
{
    switch (letter.toLatin1()) {
    case 'r': return qRgba(255, 0, 0, 255);
    case 'b': return qRgba(0, 0, 255, 255);
    case 'g': return qRgba(0, 255, 0, 255);
    case '5': return qRgba(50, 100, 150, 255);
    default: return qRgba(0, 0, 0, 0);
    }
}

// Points and colour letters pair up by index, so their counts must match; each point must lie
// inside the image, and colours are compared as #AARRGGBB text so a failure prints both.
void comparePixels(const QImage &image, const QPolygon &points, const QString &colours)
{
    QCOMPARE(points.size(), colours.size());
    for (int i = 0; i < points.size(); ++i) {
        const QPoint p = points.at(i);
        QVERIFY2(image.valid(p), qPrintable(QStringLiteral("(%1, %2) outside").arg(p.x()).arg(p.y())));
        QCOMPARE(QColor::fromRgba(image.pixel(p)).name(QColor::HexArgb),
                 QColor::fromRgba(colourOf(colours.at(i))).name(QColor::HexArgb));
    }
}

}  // namespace

class TestRtouch : public QObject {
    Q_OBJECT
private slots:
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
    void elementFields_data();
    void elementFields();
    void initialValue_data();
    void initialValue();
    void tableRows();
    void applyTable_data();
    void applyTable();
    void fontRow();
    void preview_data();
    void preview();
    void promptNumber_data();
    void promptNumber();
    void dialogPreview();
    void lookTakesThePreviewSize();

private:
    // Canvas handed to every createWidget request.
    QLabel m_canvas;
    // Project folder shared by all tests of the object; init and cleanup manage its Icon and
    // FontBin subfolders.
    QTemporaryDir m_dir;
};

void TestRtouch::init()
{
    // Empties the canvas table so each test starts with free slots, and points the global
    // projectDir at the temporary folder with a trailing slash, since pictures are looked up below
    // it.
    deleteCanvasWidgets();
    projectDir = m_dir.path() + QLatin1Char('/');
    QDir(m_dir.path()).mkpath(QStringLiteral("Icon"));
}

void TestRtouch::cleanup()
{
    deleteCanvasWidgets();
    // Pictures and font files are removed after each test because the temporary folder lives as
    // long as the test object.
    QDir(m_dir.path() + QStringLiteral("/Icon")).removeRecursively();
    QDir(m_dir.path() + QStringLiteral("/FontBin")).removeRecursively();
}

void TestRtouch::newWidgetLine()
{
    quint16 next = 0x0010;
    NewWidgetRequest request;
    request.canvas = &m_canvas;
    request.rect = QRect(10, 20, 100, 100);
    request.zoom = 1.0f;
    request.nextWriteAddress = &next;
    // createWidget returns 1 when a widget is made, writes its record line and moves the next
    // write address on by one.
    QCOMPARE(rtouchKind.createWidget(request), 1);
    QCOMPARE(rtouchKind.workRecordLine(), newLine);
    QCOMPARE(int(next), 0x11);
    QVERIFY(canvasWidgetAt(rtouchKind, 0));

    // At zoom 2 the canvas rectangle halves; the anchor is the middle of the design size.
    request.zoom = 2.0f;
    request.rect = QRect(10, 20, 101, 61);
    // Integer halving: 101 / 2 = 50 and 61 / 2 = 30.
    QCOMPARE(rtouchKind.createWidget(request), 1);
    QCOMPARE(rtouchKind.workRecordRect(), QRect(5, 10, 50, 30));
    QCOMPARE(int(rtouch_workRecord.promptNum_x), 25);
    QCOMPARE(int(rtouch_workRecord.promptNum_y), 15);
    // The first widget holds slot 0, so this one takes slot 1 and its name ends in 1.
    QCOMPARE(rtouch_workRecord.objectName, QStringLiteral("rtouch_1"));
}

void TestRtouch::fullTableCreatesNothing()
{
    quint16 next = 0;
    NewWidgetRequest request;
    request.canvas = &m_canvas;
    request.rect = QRect(0, 0, 30, 30);
    request.nextWriteAddress = &next;
    // Thirty-two widgets fill the table, each taking the next address counted from 0.
    for (int i = 0; i < 32; ++i)
        QCOMPARE(rtouchKind.createWidget(request), 1);
    const QString last = rtouchKind.workRecordLine();
    // The 33rd request returns 0, leaves the next address at 32 and keeps the last record line.
    QCOMPARE(rtouchKind.createWidget(request), 0);
    QCOMPARE(int(next), 32);
    QCOMPARE(rtouchKind.workRecordLine(), last);
    // What paste and clone see then.
    QCOMPARE(freeSlot(rtouchKind), -1);
    QCOMPARE(QString::fromLatin1(rtouchKind.fullMessage), QStringLiteral("New RTouch id is over the maximum"));
}

void TestRtouch::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // The reader takes the number after rtouch_ in the prefix as the slot, as the first row
    // checks.
    const auto with = [](const QString &fields) { return QStringLiteral("rtouch_7:") + fields; };
    // Fields 1 to 8, then slide_R ... finalAngle, then the rest of a fresh line.
    const QString head = QStringLiteral("0x0010,10,20,100,100,f.png,b.png,s.png,50,50,");
    // Each row puts minValue, maxValue, defaultValue, startAngle and finalAngle between head and
    // tail.
    const QString tail = QStringLiteral(",50,50,3,0,Left,0,0x000000,,,NULL,n,Disable,1,0xFFFF,1;");
    QTest::newRow("slot") << with(head + "0,100,0,0,359" + tail) << "slot" << "7";
    // With min 20 above max 10, max becomes min + 1 = 21; the default is then held inside 20..21,
    // so 50 reads 21 and 5 reads 20.
    QTest::newRow("max below min") << with(head + "20,10,15,0,359" + tail) << "maxValue" << "21";
    QTest::newRow("default above the corrected max") << with(head + "20,10,50,0,359" + tail) << "defaultValue" << "21";
    QTest::newRow("default below min") << with(head + "20,10,5,0,359" + tail) << "defaultValue" << "20";
    // 32767 is kept as max with min 0, the top of a signed 16-bit value.
    QTest::newRow("max at the top of 16 bits") << with(head + "32767,0,0,0,359" + tail) << "maxValue" << "32767";
    // Negative ranges keep their order: -70 below min -50 is raised to -50.
    QTest::newRow("negative range") << with(head + "-50,-10,-70,0,359" + tail) << "defaultValue" << "-50";
    // Angles are capped, start at 359 and final at 360; a final below start becomes start + 1 (10
    // after 90 gives 91), while equal angles are kept.
    QTest::newRow("start above 359") << with(head + "0,100,0,400,500" + tail) << "startAngle" << "359";
    QTest::newRow("final above 360") << with(head + "0,100,0,0,500" + tail) << "finalAngle" << "360";
    QTest::newRow("final below start") << with(head + "0,100,0,90,10" + tail) << "finalAngle" << "91";
    QTest::newRow("equal angles stay") << with(head + "0,100,0,90,90" + tail) << "finalAngle" << "90";
    // A minus sign is dropped from angles and X rather than refused: -30 reads 30 and -5 reads 5.
    QTest::newRow("minus of an angle dropped") << with(head + "0,100,0,-30,359" + tail) << "startAngle" << "30";
    QTest::newRow("minus of X dropped") << with("0x0010,-5,20,100,100,,,,50,50,0,100,0,0,359" + tail) << "x" << "5";
    // promptNum_x and slide_R wrap as unsigned 16-bit values instead: -5 reads 65536 - 5 = 65531
    // and -1 reads 65535.
    QTest::newRow("promptNum_x -5") << with(head + "0,100,0,0,359,-5,50,3,0,Left,0,0x0,,,NULL,n,Disable,1,0xFFFF,1;")
                                    << "promptNum_x" << "65531";
    QTest::newRow("slide_R -1") << with("0x0010,10,20,100,100,,,,-1,50,0,100,0,0,359" + tail) << "slide_R" << "65535";
    // A number mixed with other text, such as 1-2 here or 4a below, reads 0, whereas a ';' inside
    // a number is skipped, so 1;00 reads 100.
    QTest::newRow("touch_R not a number") << with("0x0010,10,20,100,100,,,,50,1-2,0,100,0,0,359" + tail) << "touch_R"
                                          << "0";
    QTest::newRow("; skipped in a number") << with(head + "0,1;00,0,0,359" + tail) << "maxValue" << "100";
    // writeAddr needs the 0x prefix: the decimal 16 reads 0.
    QTest::newRow("writeAddr without x") << with("16,10,20,100,100,,,,50,50,0,100,0,0,359" + tail) << "writeAddr"
                                         << "0";
    // At the end of a short line ';' ends the text field, yet a ';' inside a full line stays part
    // of the alignment text.
    QTest::newRow("text ends at ;") << with("0x0010,10,20,100,100,f.png;s.png,b.png") << "foreground" << "f.png";
    QTest::newRow("alignment keeps ;") << with(head + "0,100,0,0,359,50,50,3,0,Le;ft,0,0x0,,,NULL,n,Disable,1,0x1,1;")
                                       << "alignment" << "Le;ft";
    QTest::newRow("fontID not a number") << with(head + "0,100,0,0,359,50,50,3,0,Left,4a,0x0,,,NULL,n,Disable,1,0x1,1;")
                                         << "fontID" << "0";
    QTest::newRow("fontColor") << with(head + "0,100,0,0,359,50,50,3,0,Left,4,0xFF0000,,,NULL,n,Disable,1,0x1,1;")
                               << "fontColor" << "ff0000";
    // An empty name falls back to the text before the colon.
    QTest::newRow("empty name") << with(head + "0,100,0,0,359,50,50,3,0,Left,0,0x0,,,NULL,,Disable,1,0xFFFF,1;")
                                << "name" << "rtouch_7";
    // Only the exact spelling Enable turns reporting on; enable reads as Disable.
    QTest::newRow("lower-case enable") << with(head + "0,100,0,0,359,50,50,3,0,Left,0,0x0,,,NULL,n,enable,1,0x1,1;")
                                       << "reportToHost" << "Disable";
    QTest::newRow("touch off") << with(head + "0,100,0,0,359,50,50,3,0,Left,0,0x0,,,NULL,n,Enable,0,0x1,1;")
                               << "touch" << "0";
    // overlay is capped at 0x7FFF except for 0xFFFF, which is kept; written without 0x, or missing
    // altogether, it reads 0xFFFF.
    QTest::newRow("overlay 0x9000") << with(head + "0,100,0,0,359,50,50,3,0,Left,0,0x0,,,NULL,n,Enable,1,0x9000,1;")
                                    << "overlay" << "7fff";
    QTest::newRow("overlay 0xFFFF") << with(head + "0,100,0,0,359,50,50,3,0,Left,0,0x0,,,NULL,n,Enable,1,0xFFFF,1;")
                                    << "overlay" << "ffff";
    QTest::newRow("overlay without x") << with(head + "0,100,0,0,359,50,50,3,0,Left,0,0x0,,,NULL,n,Enable,1,12,1;")
                                       << "overlay" << "ffff";
    QTest::newRow("ends after touch: overlay") << with(head + "0,100,0,0,359,50,50,3,0,Left,0,0x0,,,NULL,n,Enable,1")
                                               << "overlay" << "ffff";
    // lockState reads 1 when missing or 0, while other values such as 2 are kept.
    QTest::newRow("ends after touch: lock") << with(head + "0,100,0,0,359,50,50,3,0,Left,0,0x0,,,NULL,n,Enable,1")
                                            << "lockState" << "1";
    QTest::newRow("lock 0") << with(head + "0,100,0,0,359,50,50,3,0,Left,0,0x0,,,NULL,n,Enable,1,0x1,0;")
                            << "lockState" << "1";
    QTest::newRow("lock 2") << with(head + "0,100,0,0,359,50,50,3,0,Left,0,0x0,,,NULL,n,Enable,1,0x1,2;")
                            << "lockState" << "2";
    // Fields past the end of a short line read as empty text or 0.
    QTest::newRow("short line: texts empty") << with("0x0010,10,20") << "digitDisplayMode" << "";
    QTest::newRow("short line: numbers 0") << with("0x0010,10,20") << "maxValue" << "0";
}

void TestRtouch::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    QFETCH(QString, value);
    RtouchRecord r;
    rtouch_fromCfgLine(r, line);
    QCOMPARE(fieldOf(r, field), value);
}

void TestRtouch::lineRoundTrip()
{
    RtouchRecord r;
    rtouch_fromCfgLine(r, newLine);
    QString line;
    rtouch_toCfgLine(line, r);
    QCOMPARE(line, newLine);
    // Every field away from its default comes back.
    const QString busy = QStringLiteral(
        "rtouch_3:0x0123,1,2,3,4,0001_f.png,0002_b.png,0003_s.png,65531,7,-20,30,-5,10,300,65531,9,4,2,Right,12,"
        "0xABCDEF,0010_0.png,0019_9.png,IconNum,user,Enable,0,0x0005,2;");
    // The busy line holds 65531 for slide_R and promptNum_x and negative min and default, so the
    // writer must print each field in the form the reader takes back.
    rtouch_fromCfgLine(r, busy);
    rtouch_toCfgLine(line, r);
    QCOMPARE(line, busy);
}

void TestRtouch::elementGoldenBytes()
{
    ParameterArea area;
    // Bytes 0x20 and 0x21, the word at writeAddr 0x0010, are preset so the test sees the compile
    // write the default value 0 over them.
    area.bytes[0x20] = char(0xAA);
    area.bytes[0x21] = char(0xAA);
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray element = compile(newLine, c);
    QCOMPARE(element.toHex(' ').toUpper(),
             QByteArray("07 80 2A 10 00 0A 00 14 00 FF FF FF FF FF FF 32 00 32 00 00 64 00 00 00 67 01 3C 00 46 00 "
                        "03 00 00 00 00 00 00 FF FF FF FF 00 01 FF FF"));
    // The kind's maxElementSize must equal the 45 bytes one element takes.
    QCOMPARE(rtouchKind.maxElementSize, element.size());
    QCOMPARE(int(uchar(area.bytes.at(0x20))), 0);
    QCOMPARE(int(uchar(area.bytes.at(0x21))), 0);
}

void TestRtouch::rotations_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QSize>("frame");   // the page in the panel's own orientation
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<QPoint>("anchor");  // of (X + 50, Y + 50) = (60, 70)
    QTest::newRow("0") << 0 << QSize(800, 480) << QPoint(10, 20) << QPoint(60, 70);
    // Rotation 1 uses the 480 x 800 frame: the corner (10, 20) of the 100 x 100 widget goes to
    // (480 - 20 - 100, 10) = (360, 10) and the anchor (60, 70) to (480 - 70, 60) = (410, 60).
    QTest::newRow("1") << 1 << QSize(480, 800) << QPoint(360, 10) << QPoint(410, 60);
    // Rotation 2 mirrors both axes: (800 - 10 - 100, 480 - 20 - 100) = (690, 360) and (800 - 60,
    // 480 - 70) = (740, 410).
    QTest::newRow("2") << 2 << QSize(800, 480) << QPoint(690, 360) << QPoint(740, 410);
    // Rotation 3: (20, 800 - 10 - 100) = (20, 690) and (70, 800 - 60) = (70, 740).
    QTest::newRow("3") << 3 << QSize(480, 800) << QPoint(20, 690) << QPoint(70, 740);
}

// The corner and the anchor turn in the page frame in both passes; the cross-page pass
// (whose strip frame here is 300 x 300) only sets the page-pass bit.
void TestRtouch::rotations()
{
    QFETCH(int, rotation);
    QFETCH(QSize, frame);
    QFETCH(QPoint, corner);
    QFETCH(QPoint, anchor);
    // Both passes must give the same corner and anchor; only the header word differs.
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
        // The first word is 0x8007 on the page pass and 0x8107 on the cross-page pass.
        QCOMPARE(int(pelmora::elements::getU16(p)), pass ? 0x8107 : 0x8007);
        // The corner is read at offsets 5 and 7, the anchor at 26 and 28.
        QCOMPARE(QPoint(pelmora::elements::getU16(p + 5), pelmora::elements::getU16(p + 7)), corner);
        QCOMPARE(QPoint(pelmora::elements::getU16(p + 26), pelmora::elements::getU16(p + 28)), anchor);
    }
}

void TestRtouch::elementFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("colourFormat");
    QTest::addColumn<int>("offset");
    // Hex text with spaces; QByteArray::fromHex skips the spaces, and the comparison uses toHex('
    // ') so a failure prints readable bytes.
    QTest::addColumn<QByteArray>("bytes");
    using R = RtouchRecord;
    // Only the exact Enable changes the first two bytes; lower-case enable leaves them as in the
    // golden element.
    QTest::newRow("report Enable") << lineWith([](R &r) { r.reportToHost = QStringLiteral("Enable"); }) << 0 << 0
                                   << QByteArray("07 c0");
    QTest::newRow("report enable") << lineWith([](R &r) { r.reportToHost = QStringLiteral("enable"); }) << 0 << 0
                                   << QByteArray("07 80");
    // Icon ids come from the number before the underscore: 0012 gives 12 and 0300 gives 300, while
    // 12_b.png does not give 12 the way 0012_f.png does.
    QTest::newRow("icon ids") << lineWith([](R &r) {
        r.foreground = QStringLiteral("0012_f.png");
        r.background = QStringLiteral("12_b.png");
        r.slideButton = QStringLiteral("0300_s.png");
    }) << 0 << 9 << QByteArray("0c 00 ff ff 2c 01");
    // touch_R and fontID keep only their low byte: 300 is 0x12C, so 0x2C is written.
    QTest::newRow("touch_R one byte") << lineWith([](R &r) { r.touch_R = 300; }) << 0 << 17 << QByteArray("2c 00 00");
    // min and max take two bytes each, low byte first, and follow one another from offset 18.
    QTest::newRow("negative range") << lineWith([](R &r) { r.minValue = -2, r.maxValue = -1; }) << 0 << 18
                                    << QByteArray("fe ff ff ff");
    QTest::newRow("fontID low byte") << lineWith([](R &r) { r.fontID = 300; }) << 0 << 33 << QByteArray("2c");
    QTest::newRow("Middle") << lineWith([](R &r) { r.alignment = QStringLiteral("Middle"); }) << 0 << 32
                            << QByteArray("01");
    QTest::newRow("Right") << lineWith([](R &r) { r.alignment = QStringLiteral("Right"); }) << 0 << 32
                           << QByteArray("02");
    // colourFormat 0 and 1 encode the same red differently, as the row names say.
    QTest::newRow("RGB565 red") << lineWith([](R &r) { r.fontColor = 0xFF0000; }) << 0 << 34 << QByteArray("00 f8 00");
    QTest::newRow("RGB888 red") << lineWith([](R &r) { r.fontColor = 0xFF0000; }) << 1 << 34 << QByteArray("00 00 ff");
    // The first and last digit icons 0010 and 0019 give ids 10 and 19.
    QTest::newRow("digit icons") << lineWith([](R &r) {
        r.firstIcon = QStringLiteral("0010_0.png");
        r.lastIcon = QStringLiteral("0019_9.png");
    }) << 0 << 37 << QByteArray("0a 00 13 00");
    for (const char *mode : {"NULL", "Null", "FontNum", "IconNum", "fontnum"}) {
        // Display modes match exactly: FontNum gives 1, IconNum 2 and any other spelling, fontnum
        // and Null included, gives 0; rightJustified turns the code into two hex digits.
        const int code = qstrcmp(mode, "FontNum") == 0 ? 1 : qstrcmp(mode, "IconNum") == 0 ? 2 : 0;
        QTest::addRow("mode %s", mode) << lineWith([=](R &r) { r.digitDisplayMode = QLatin1String(mode); }) << 0 << 41
                                       << QByteArray::number(code).rightJustified(2, '0');
    }
    // touch 0 and overlay 5 fill the last three bytes.
    QTest::newRow("touch off, overlay 5") << lineWith([](R &r) { r.touch = 0, r.overlay = 5; }) << 0 << 42
                                          << QByteArray("00 05 00");
}

void TestRtouch::elementFields()
{
    QFETCH(QString, line);
    QFETCH(int, colourFormat);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    c.colourFormat = colourFormat;
    const QByteArray e = compile(line, c);
    // Every variation keeps the element at 45 bytes.
    QCOMPARE(e.size(), 45);
    const QByteArray expected = QByteArray::fromHex(bytes);
    QCOMPARE(e.mid(offset, expected.size()).toHex(' '), expected.toHex(' '));
}

void TestRtouch::initialValue_data()
{
    // limit is the area size in bytes; writeAddr counts 16-bit words, so the word lands at byte 2
    // * writeAddr.
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("writeAddr");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("written");
    QTest::newRow("0x0010") << 0x10000 << 0x0010 << 7 << true;
    QTest::newRow("negative value") << 0x10000 << 0x0010 << -2 << true;
    // Word 0x7FFF takes bytes 0xFFFE and 0xFFFF, the last of a 0x10000-byte area; 0x8000 would
    // start at 0x10000.
    QTest::newRow("last word 0x7FFF") << 0x10000 << 0x7FFF << 7 << true;
    QTest::newRow("0x8000 outside") << 0x10000 << 0x8000 << 7 << false;
    QTest::newRow("no address 0xFFFF") << 0x10000 << 0xFFFF << 7 << false;
    // In a 0xC000-byte area the last word is 0x5FFF, at bytes 0xBFFE and 0xBFFF.
    QTest::newRow("Modbus area: 0x5FFF") << 0xC000 << 0x5FFF << 7 << true;
    QTest::newRow("Modbus area: 0x6000 outside") << 0xC000 << 0x6000 << 7 << false;
}

void TestRtouch::initialValue()
{
    QFETCH(int, limit);
    QFETCH(int, writeAddr);
    QFETCH(int, value);
    QFETCH(bool, written);
    ParameterArea area(limit);
    CompileContext c = kindtests::pageContext(&area);
    const QString line = lineWith([&](RtouchRecord &r) {
        r.writeAddr = quint16(writeAddr);
        // minValue -10 keeps the negative default -2 from being raised to the minimum when the
        // line is read again.
        r.minValue = -10;
        r.defaultValue = qint16(value);
    });
    const ParameterArea before = area;
    QCOMPARE(compile(line, c).size(), 45);
    if (written) {
        // The value is stored high byte first: -2 gives 0xFF then 0xFE.
        QCOMPARE(int(uchar(area.bytes.at(2 * writeAddr))), (value >> 8) & 0xFF);
        QCOMPARE(int(uchar(area.bytes.at(2 * writeAddr + 1))), value & 0xFF);
    } else {
        // An address outside the area, or 0xFFFF, leaves every byte as it was and logs nothing.
        QCOMPARE(area.bytes, before.bytes);
    }
    QVERIFY(area.errorLog.isEmpty());
}

void TestRtouch::tableRows()
{
    // paramTable reads the shared work record, so it is loaded from newLine first.
    rtouch_fromCfgLine(rtouch_workRecord, newLine);
    QStandardItemModel model;
    const struct {
        int row;
        const char *english;
        const char *chinese;
    } labels[] = {{0, "name", "控件名称"},           {1, "writeAddr", "变量地址"},      {8, "slideButton", "滑动按钮图标"},
                  {9, "slide_R", "slide_R"},         {10, "touch_R", "touch_R"},         {16, "promptNum_x", "数字显示X坐标"},
                  {21, "fontID", "字库ID"},           {25, "digitDisplayMode", "数字显示模式"},
                  {26, "reportToHost", "串口返回使能"}, {27, "Touch Ctrl", "触控功能"}};
    // Both languages must give 28 rows, translated labels in column 0 and the same values in
    // column 1.
    for (int language : {0, 1}) {
        rtouchKind.paramTable(&model, language);
        QCOMPARE(model.rowCount(), 28);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(),
                 language == 0 ? QStringLiteral("Data") : QString::fromUtf8("数据"));
        for (const auto &l : labels)
            QCOMPARE(model.item(l.row, 0)->text(), QString::fromUtf8(language == 0 ? l.english : l.chinese));
        // The touch row shows Enable for touch 1 rather than the number.
        QCOMPARE(model.item(27, 1)->text(), QStringLiteral("Enable"));
    }
    // The values are read after the second language's fill; the font row 21 is empty as this test
    // has no FontBin folder.
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.item(row, 1)->text();
    QCOMPARE(values, (QStringList{"rtouch_0", "0x0010", "10",  "20", "100", "100", "",         "",  "",  "50",
                                  "50",       "0",      "100", "0",  "0",   "359", "50",       "50", "3", "0",
                                  "Left",     "",       "0x000000", "", "",  "NULL", "Disable", "Enable"}));
    // The rows that the adjustment dialog writes.
    QCOMPARE(rtouchKind.adjustModeCount, 2);
    // Row 9 (slide_R) for the first mode, and rows 16 and 17, starting at promptNum_x, for the
    // second.
    QCOMPARE(rtouchKind.adjustModes[0].rows[0], 9);
    QCOMPARE(rtouchKind.adjustModes[1].rows[0], 16);
    QCOMPARE(rtouchKind.adjustModes[1].rows[1], 17);
}

void TestRtouch::applyTable_data()
{
    QTest::addColumn<int>("lock");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString mid = QStringLiteral(",,,,50,50,0,100,0,0,359,50,50,3,0,Left,0,0x000000,,,NULL,");
    // Builds a line from X, Y, W, H and the fields from name on; everything in between matches
    // newLine.
    const auto line = [&](const QString &geometry, const QString &rest) {
        return QStringLiteral("rtouch_0:0x0010,") + geometry + mid + rest;
    };
    const QString same = line("10,20,100,100", "rtouch_0,Disable,1,0xFFFF,1;");
    // Row 1 is writeAddr: as in the reader, a decimal 16 becomes 0 while 0x20 is taken.
    QTest::newRow("writeAddr 16 reads 0") << 1 << 1 << "16" << QString(same).replace("0x0010", "0x0000");
    QTest::newRow("writeAddr 0x20") << 1 << 1 << "0x20" << QString(same).replace("0x0010", "0x0020");
    // Row 2 is X; with lockState 1 the widget moves, with lockState 2 it keeps X 10.
    QTest::newRow("moved") << 1 << 2 << "300" << line("300,20,100,100", "rtouch_0,Disable,1,0xFFFF,1;");
    QTest::newRow("locked keeps its place") << 2 << 2 << "300" << line("10,20,100,100", "rtouch_0,Disable,1,0xFFFF,2;");
    // Row 4 is W: 900 is cut to the 800-pixel page and X pulled back to 0; an X of 750 with W 100
    // is pulled back to 700 so the right edge stays at 800.
    QTest::newRow("wider than the page") << 1 << 4 << "900" << line("0,20,800,100", "rtouch_0,Disable,1,0xFFFF,1;");
    QTest::newRow("past the right edge") << 1 << 2 << "750" << line("700,20,100,100", "rtouch_0,Disable,1,0xFFFF,1;");
    // Edits that are empty or hold a separator, ',' in a name or number or ';' in a picture name,
    // are refused and leave the line as it was apart from the overlay.
    QTest::newRow("empty name") << 1 << 0 << "" << same;
    QTest::newRow("name with , refused") << 1 << 0 << "a,Enable" << same;
    QTest::newRow("picture with ; refused") << 1 << 6 << "x;y.png" << same;
    QTest::newRow("number with , refused") << 1 << 9 << "5,5" << same;
    // The touch row takes only the exact Enable, so enable turns touch off.
    QTest::newRow("touch enable (lower case)") << 1 << 27 << "enable" << line("10,20,100,100", "rtouch_0,Disable,0,0xFFFF,1;");
    QTest::newRow("report on") << 1 << 26 << "Enable" << line("10,20,100,100", "rtouch_0,Enable,1,0xFFFF,1;");
    // Row 12 is maxValue: -5 below min 0 becomes 1; row 14 is startAngle: 400 is capped at 359,
    // equal to the final angle, which is kept.
    QTest::newRow("max below min") << 1 << 12 << "-5"
                                   << QString(same).replace(",0,100,0,0,359,", ",0,1,0,0,359,");
    QTest::newRow("start above 359") << 1 << 14 << "400" << QString(same).replace(",0,0,359,", ",0,359,359,");
}

void TestRtouch::applyTable()
{
    QFETCH(int, lock);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The stored line's overlay group is dropped by any edit.
    rtouch_fromCfgLine(rtouch_workRecord, QString(newLine).replace("0xFFFF", "0x0004"));
    // lock 2 rows check that a locked widget keeps its position.
    rtouch_workRecord.lockState = quint16(lock);
    QStandardItemModel model;
    rtouchKind.paramTable(&model, 0);
    model.item(row, 1)->setText(text);
    QStringList lines;
    // The 800 x 480 page at zoom 1 bounds X and W.
    rtouchKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    QCOMPARE(rtouchKind.workRecordLine(), expected);
    QVERIFY(lines.isEmpty());
    // The refilled table shows the corrected values.
    rtouchKind.paramTable(&model, 0);
    RtouchRecord shown;
    rtouch_fromCfgLine(shown, expected);
    // The max, final angle and touch rows must show the corrected values, read back from the
    // expected line.
    QCOMPARE(model.item(12, 1)->text(), QString::number(shown.maxValue));
    QCOMPARE(model.item(15, 1)->text(), QString::number(shown.finalAngle));
    QCOMPARE(model.item(27, 1)->text(), shown.touch ? QStringLiteral("Enable") : QStringLiteral("Disable"));
}

// The font row names a file of the FontBin folder: the last one with the record's id is
// shown, and the id of the named file is read back (0 for a text that names none).
void TestRtouch::fontRow()
{
    // Empty files suffice; only their names are read.
    QDir(m_dir.path()).mkpath(QStringLiteral("FontBin"));
    for (const char *name : {"03_FontA.bin", "07_FontA.bin", "07_FontB.bin"}) {
        QFile f(m_dir.path() + QStringLiteral("/FontBin/") + QLatin1String(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    rtouch_fromCfgLine(rtouch_workRecord, newLine);
    rtouch_workRecord.fontID = 7;
    QStandardItemModel model;
    rtouchKind.paramTable(&model, 0);
    // Of the two files with id 7, 07_FontB.bin is the one shown.
    QCOMPARE(model.item(21, 1)->text(), QStringLiteral("07_FontB.bin"));
    QStringList unused;
    rtouchKind.applyTable(&model, unused, PageFrame{800, 480, 1.0f});
    // Applying the unchanged table keeps id 7.
    QCOMPARE(int(rtouch_workRecord.fontID), 7);

    const struct {
        const char *cell;
        int id;
    } cases[] = {{"03_FontA.bin", 3}, {"07_FontA.bin", 7}, {"03_fonta.bin", 0}, {"3", 0}};
    for (const auto &c : cases) {
        rtouchKind.paramTable(&model, 0);
        model.item(21, 1)->setText(QLatin1String(c.cell));
        QStringList lines;
        rtouchKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
        QCOMPARE(int(rtouch_workRecord.fontID), c.id);
    }
}

void TestRtouch::preview_data()
{
    QTest::addColumn<bool>("pictures");  // the 100 x 100 ring and background
    // Lists min, max, default, start, final and slide_R; preview puts slide_R first in the line.
    QTest::addColumn<QString>("range");  // min,max,default,start,final,slide_R
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPolygon>("points");
    QTest::addColumn<QString>("colours");
    // a = 180: the left half shows, the button sits at the top of the ring.
    QTest::newRow("half way from 45 to 315") << true << "0,100,50,45,315,30" << QSize(100, 100)
                                             << QPolygon(QVector<QPoint>{QPoint(25, 50), QPoint(75, 50), QPoint(50, 20)}) << "rbg";
    // a = startAngle: the ring shows from 0 to 45 only.
    QTest::newRow("at minValue") << true << "0,100,0,45,315,30" << QSize(100, 100)
                                 << QPolygon(QVector<QPoint>{QPoint(40, 90), QPoint(10, 60), QPoint(75, 50), QPoint(29, 71)})
                                 << "rbbg";
    // a = 0: the lower-left quarter is cleared too, the button is straight below.
    QTest::newRow("equal angles") << true << "0,100,50,90,90,30" << QSize(100, 100)
                                  << QPolygon(QVector<QPoint>{QPoint(25, 75), QPoint(25, 25), QPoint(50, 80)}) << "bbg";
    // a = 360: nothing is cleared, the button is straight below again.
    QTest::newRow("full circle") << true << "0,100,100,0,360,30" << QSize(100, 100)
                                 << QPolygon(QVector<QPoint>{QPoint(75, 50), QPoint(25, 25), QPoint(50, 80)}) << "rrg";
    // One case in each quadrant of the button's table: a = 135, 225 and 315.
    QTest::newRow("a 135") << true << "0,100,50,0,270,30" << QSize(100, 100)
                           << QPolygon(QVector<QPoint>{QPoint(29, 29), QPoint(10, 40), QPoint(40, 10), QPoint(75, 75)})
                           << "grbb";
    QTest::newRow("a 225") << true << "0,100,75,0,300,30" << QSize(100, 100)
                           << QPolygon(QVector<QPoint>{QPoint(71, 29), QPoint(60, 10), QPoint(90, 40), QPoint(75, 75)})
                           << "grbb";
    QTest::newRow("a 315") << true << "0,100,100,0,315,30" << QSize(100, 100)
                           << QPolygon(QVector<QPoint>{QPoint(71, 71), QPoint(60, 90), QPoint(90, 60)}) << "gbr";
    // With slide_R 0 the button sits at the centre (50, 50) while the ring still shows at (25,
    // 50).
    QTest::newRow("slide_R 0") << true << "0,100,50,0,359,0" << QSize(100, 100)
                               << QPolygon(QVector<QPoint>{QPoint(50, 50), QPoint(25, 50)}) << "gr";
    // No ring picture: W x H, the button R pixels below (0, 0).
    QTest::newRow("no ring pictures") << false << "0,100,0,0,359,30" << QSize(60, 40)
                                      << QPolygon(QVector<QPoint>{QPoint(2, 30), QPoint(30, 10)}) << "gt";
}

void TestRtouch::preview()
{
    QFETCH(bool, pictures);
    QFETCH(QString, range);
    QFETCH(QSize, size);
    QFETCH(QPolygon, points);
    QFETCH(QString, colours);
    const QString icons = m_dir.path() + QStringLiteral("/Icon/");
    savePicture(icons + "0001_fg.png", 100, 100, QColor(colourOf('r')));
    savePicture(icons + "0002_bg.png", 100, 100, QColor(colourOf('b')));
    savePicture(icons + "0003_btn.png", 10, 10, QColor(colourOf('g')));
    const QStringList v = range.split(QLatin1Char(','));
    // W x H is 60 x 40 and touch_R 50; the ring and background names are left empty when pictures
    // is false, which gives the 60 x 40 preview.
    const QString line = QStringLiteral("rtouch_0:0x0010,0,0,60,40,%1,%2,0003_btn.png,%3,50,%4,%5,%6,%7,%8,0,0,3,0,"
                                        "Left,0,0x000000,,,NULL,n,Disable,1,0xFFFF,1;")
                             .arg(pictures ? QStringLiteral("0001_fg.png") : QString(),
                                  pictures ? QStringLiteral("0002_bg.png") : QString(), v[5], v[0], v[1], v[2], v[3],
                                  v[4]);
    RtouchRecord r;
    rtouch_fromCfgLine(r, line);
    // Pictures are found below projectDir, which init pointed at the temporary folder.
    const QImage image = rtouch_drawPreview(r, projectDir);
    QCOMPARE(image.size(), size);
    comparePixels(image, points, colours);
    // The canvas draws no preview for a line without ring pictures.
    QCOMPARE(rtouch_previewOfLine(line).isNull(), !pictures);
}

void TestRtouch::promptNumber_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("alignment");
    QTest::addColumn<QSize>("size");     // of the dialog's number picture
    QTest::addColumn<QPolygon>("points");  // in the canvas preview
    QTest::addColumn<QString>("colours");
    // For Left the 6-pixel digit lies right of x 20, for Right left of it and for Middle across
    // it, with the ring showing just beside the digit.
    QTest::newRow("Left") << "IconNum" << "Left" << QSize(6, 8) << QPolygon(QVector<QPoint>{QPoint(21, 31), QPoint(18, 31)}) << "5r";
    QTest::newRow("Middle") << "IconNum" << "Middle" << QSize(6, 8) << QPolygon(QVector<QPoint>{QPoint(18, 31), QPoint(24, 31)})
                            << "5r";
    QTest::newRow("Right") << "IconNum" << "Right" << QSize(6, 8) << QPolygon(QVector<QPoint>{QPoint(15, 31), QPoint(21, 31)})
                           << "5r";
    // In Null mode no digit is drawn, so the ring shows at (21, 31), and the dialog's number
    // picture is 10 x 10.
    QTest::newRow("Null") << "Null" << "Left" << QSize(10, 10) << QPolygon(QVector<QPoint>{QPoint(21, 31)}) << "r";
}

// Defaultvalue 5 drawn with the digit pictures from 0010 on at the anchor (20, 30), over
// the ring; the dialog's number picture is the number alone.
void TestRtouch::promptNumber()
{
    QFETCH(QString, mode);
    QFETCH(QString, alignment);
    QFETCH(QSize, size);
    QFETCH(QPolygon, points);
    QFETCH(QString, colours);
    const QString icons = m_dir.path() + QStringLiteral("/Icon/");
    savePicture(icons + "0001_fg.png", 100, 100, QColor(colourOf('r')));
    // Digit pictures 0010 to 0019 are all black except the 5, so only the right digit shows its
    // colour.
    for (int d = 0; d <= 9; ++d)
        savePicture(icons + QStringLiteral("00%1_d.png").arg(10 + d), 6, 8,
                    d == 5 ? QColor(colourOf('5')) : QColor(Qt::black));
    RtouchRecord r;
    rtouch_fromCfgLine(r, newLine);
    r.foreground = QStringLiteral("0001_fg.png");
    // The fields are set on the record without the reader; max 9 holds the default 5 and
    // finalAngle 360 shows the whole ring behind the number.
    r.maxValue = 9;
    r.defaultValue = 5;
    r.finalAngle = 360;
    r.promptNum_x = 20;
    r.promptNum_y = 30;
    r.alignment = alignment;
    r.digitDisplayMode = mode;
    r.firstIcon = QStringLiteral("0010_d.png");
    r.lastIcon = QStringLiteral("0019_d.png");
    comparePixels(rtouch_drawPreview(r, projectDir), points, colours);
    QCOMPARE(rtouch_dialogPreviewNumber(r).size(), size);
}

void TestRtouch::dialogPreview()
{
    const QString icons = m_dir.path() + QStringLiteral("/Icon/");
    savePicture(icons + "0001_fg.png", 100, 80, QColor(colourOf('r')));
    savePicture(icons + "0003_btn.png", 10, 10, QColor(colourOf('g')));
    RtouchRecord r;
    rtouch_fromCfgLine(r, newLine);
    r.foreground = QStringLiteral("0001_fg.png");
    r.slideButton = QStringLiteral("0003_btn.png");
    r.defaultValue = 100;  // whatever the value, the first quarter shows
    // Without a background the ring gives the size.
    QImage image = rtouch_dialogPreview(r, projectDir);
    QCOMPARE(image.size(), QSize(100, 80));
    comparePixels(image, QPolygon(QVector<QPoint>{QPoint(25, 60), QPoint(75, 60), QPoint(25, 20), QPoint(49, 79)}), "rttr");
    // A background larger than the ring sets the size to 120 x 90 and shows where the ring does
    // not reach, as at (110, 85).
    savePicture(icons + "0002_bg.png", 120, 90, QColor(colourOf('b')));
    r.background = QStringLiteral("0002_bg.png");
    image = rtouch_dialogPreview(r, projectDir);
    QCOMPARE(image.size(), QSize(120, 90));
    comparePixels(image, QPolygon(QVector<QPoint>{QPoint(25, 60), QPoint(75, 60), QPoint(110, 85)}), "rbb");
}

// After an edit a widget with a ring picture takes the preview's size; one whose pictures
// are named but missing keeps its W and H.
void TestRtouch::lookTakesThePreviewSize()
{
    savePicture(m_dir.path() + QStringLiteral("/Icon/0001_fg.png"), 90, 70, QColor(colourOf('r')));
    rtouch_fromCfgLine(rtouch_workRecord, newLine);
    rtouch_workRecord.foreground = QStringLiteral("0009_missing.png");
    // A named but missing picture still gives a non-null look, yet W and H stay 100 x 100.
    QVERIFY(!rtouchKind.look().isNull());
    QCOMPARE(rtouchKind.workRecordRect(), QRect(10, 20, 100, 100));
    rtouch_workRecord.foreground = QStringLiteral("0001_fg.png");
    // With the 90 x 70 ring present, look() and the record's rectangle both take that size.
    QCOMPARE(rtouchKind.look().size(), QSize(90, 70));
    QCOMPARE(rtouchKind.workRecordRect(), QRect(10, 20, 90, 70));
    rtouch_workRecord.foreground.clear();
    // No ring picture name at all gives no look.
    QVERIFY(rtouchKind.look().isNull());
}

QTEST_MAIN(TestRtouch)
#include "tst_rtouch.moc"
