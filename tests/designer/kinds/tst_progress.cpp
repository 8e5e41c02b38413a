// The progress kind: a new widget's line, the line reader's rules, the element and its
// turned corners and direction, the initial value and parameter block with their bounds,
// the preview and the property table.
#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/progress/progress.h"
#include "tests/designer/kinds/kindtests.h"
#include "tests/designer/window/texteditorsfixture.h"
#include "shared/flashimage.h"
#include "tests/support/elementrecordreader.h"
#include "tests/support/flashimagereader.h"

#include <QDir>
#include <QLabel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// The line a fresh widget at (100, 50) 200 x 30 produces with write address 0x0010; lineWith and
// the golden bytes start from it.
const QString newLine = QStringLiteral("progress_0:0xFFFF,0x0010,100,50,200,30,0,0,L_to_R,,0,100,0,,progress_0,1;");

QString lineWith(const std::function<void(ProgressRecord &)> &change)
{
    // Reads newLine, applies the change and writes it back, so a case names only the fields it
    // alters.
    return kindtests::lineWith(newLine, progress_fromCfgLine, progress_toCfgLine, change);
}

QByteArray compile(const QString &line, CompileContext &c)
{
    // Builds the page element; the initial value and the parameter block land in the area held by
    // c.
    return kindtests::compiled(progress_compilePage, line, c);
}

QImage filled(int w, int h, QRgb colour)
{
    // A solid colour lets a single pixel tell the green bar from the red background in the
    // previews.
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

}  // namespace

// Qt Test runs each private slot as a test; init and cleanup wrap each one, and each _data slot
// fills the rows for the slot of the same name.
class TestProgress : public QObject {
    Q_OBJECT

    QTemporaryDir m_project;
    // Parent canvas for the widgets that createWidget makes.
    QLabel m_canvas;

    // Saves into the project's Icon folder; a failed save marks the test failed but returns only
    // from this helper.
    void putIcon(const QString &name, const QImage &image)
    {
        QVERIFY(image.save(m_project.filePath(QStringLiteral("Icon/") + name)));
    }

private slots:
    void initTestCase()
    {
        // Runs once for the whole fixture, so icons saved by one test stay in place for the next.
        QVERIFY(m_project.isValid());
        QVERIFY(QDir(m_project.path()).mkpath(QStringLiteral("Icon")));
    }
    void init()
    {
        resetDesignerState();
        deleteCanvasWidgets();
        // The trailing slash lets icon paths be joined by concatenation.
        projectDir = m_project.path() + QLatin1Char('/');
    }
    void cleanup() { deleteCanvasWidgets(); }

    void newWidget();
    void lineReading_data();
    void lineReading();
    void lineRoundTrip();
    void elementGoldenBytes();
    void direction_data();
    void direction();
    void pictureIds_data();
    void pictureIds();
    void turnedCornersUseTheBarPicture();
    void initialValueAndBlock();
    void blockBounds_data();
    void blockBounds();
    void preview_data();
    void preview();
    void table();
    void applyTable_data();
    void applyTable();
    void throughTheWindow();
};

void TestProgress::newWidget()
{
    // createWidget takes the next write address from here and advances it.
    quint16 next = 0x0010;
    NewWidgetRequest request;
    request.canvas = &m_canvas;
    request.rect = QRect(100, 50, 200, 30);
    request.nextWriteAddress = &next;
    QCOMPARE(progressKind.createWidget(request), 1);
    QCOMPARE(progressKind.workRecordLine(), newLine);
    // The new widget took 0x0010 and left 0x0011 for the next one.
    QCOMPARE(int(next), 0x11);
    QVERIFY(canvasWidgetAt(progressKind, 0));

    // At zoom 2 the record holds the design rectangle.
    request.zoom = 2.0f;
    request.rect = QRect(101, 51, 41, 21);
    QCOMPARE(progressKind.createWidget(request), 1);
    // The second widget is numbered 1.
    QCOMPARE(progress_workRecord.objectName, QStringLiteral("progress_1"));
    // The canvas rectangle is halved with truncation: 101 / 2 = 50, 51 / 2 = 25, 41 / 2 = 20, 21 /
    // 2 = 10.
    QCOMPARE(QRect(progress_workRecord.x, progress_workRecord.y, progress_workRecord.w, progress_workRecord.h),
             QRect(50, 25, 20, 10));

    // Slots 2 to 31 fill all 32 slots.
    for (int i = 2; i < 32; ++i)
        QCOMPARE(progressKind.createWidget(request), 1);
    const QString work = progressKind.workRecordLine();
    // The 33rd call fails, leaves the work record on the last widget and takes no address, so next
    // advanced exactly 32 times.
    QCOMPARE(progressKind.createWidget(request), 0);
    QCOMPARE(progressKind.workRecordLine(), work);
    QCOMPARE(int(next), 0x10 + 32);
}

void TestProgress::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // Both addresses, the range, the default, the name and the lock are left empty.
    const QString sparse = QStringLiteral("progress_3:,,10,20,30,40,5,6,R_to_L,0001_bar.png,,,,,,;");
    // An empty parameterAddr reads as 0xFFFF while an empty writeAddr reads as 0.
    QTest::newRow("empty parameterAddr") << sparse << "parameterAddr" << "65535";
    QTest::newRow("empty writeAddr") << sparse << "writeAddr" << "0";
    QTest::newRow("bar_Y") << sparse << "bar_Y" << "6";
    QTest::newRow("empty minValue") << sparse << "minValue" << "0";
    QTest::newRow("empty maxValue") << sparse << "maxValue" << "100";
    QTest::newRow("empty name") << sparse << "name" << "progress_3";
    QTest::newRow("empty lock") << sparse << "lockState" << "1";
    QTest::newRow("slot") << sparse << "slot" << "3";
    // Without digits after the underscore the slot is 65535.
    QTest::newRow("no digits in name") << "progress_x:,,1,1,1,1,0,0,,,0,1,0,,n,1;" << "slot" << "65535";
    // Addresses are read as hex only after 0x; a plain 16 reads as 0.
    QTest::newRow("parameterAddr without x") << "progress_1:16,16,1,1,1,1,0,0,,,0,1,0,,n,1;" << "parameterAddr" << "0";
    QTest::newRow("writeAddr without x") << "progress_1:16,16,1,1,1,1,0,0,,,0,1,0,,n,1;" << "writeAddr" << "0";
    // x loses its minus sign, minValue keeps it.
    QTest::newRow("minus dropped from X") << "progress_1:,,-7,1,1,1,0,0,,,-7,1,0,,n,1;" << "x" << "7";
    QTest::newRow("minus kept in minValue") << "progress_1:,,-7,1,1,1,0,0,,,-7,1,0,,n,1;" << "minValue" << "-7";
    // A reversed range is swapped to 20 to 80 and the default is then held inside it: 90 becomes
    // 80 and -5 becomes 20.
    QTest::newRow("reversed range: min") << "progress_1:,,1,1,1,1,0,0,,,80,20,90,,n,1;" << "minValue" << "20";
    QTest::newRow("reversed range: max") << "progress_1:,,1,1,1,1,0,0,,,80,20,90,,n,1;" << "maxValue" << "80";
    QTest::newRow("default above the range") << "progress_1:,,1,1,1,1,0,0,,,80,20,90,,n,1;" << "defaultValue" << "80";
    QTest::newRow("default below the range") << "progress_1:,,1,1,1,1,0,0,,,80,20,-5,,n,1;" << "defaultValue" << "20";
    // A minus with no digits reads as 0.
    QTest::newRow("a lone minus is no number") << "progress_1:,,1,1,1,1,0,0,,,0,-,0,,n,1;" << "maxValue" << "0";
    // direction and barIcon keep a semicolon inside them, while maxValue and background stop at
    // the first one.
    QTest::newRow("direction keeps ;") << "progress_1:,,1,1,1,1,0,0,a;b,c;d,0,1,0,,n,1;" << "direction" << "a;b";
    QTest::newRow("barIcon keeps ;") << "progress_1:,,1,1,1,1,0,0,a;b,c;d,0,1,0,,n,1;" << "barIcon" << "c;d";
    QTest::newRow("maxValue ends at ;") << "progress_1:,,1,1,1,1,0,0,,,0,50;9" << "maxValue" << "50";
    QTest::newRow("background ends at ;") << "progress_1:,,1,1,1,1,0,0,,,0,1,0,0002_b.png;x" << "background"
                                          << "0002_b.png";
    QTest::newRow("lock 2") << "progress_1:,,1,1,1,1,0,0,,,0,1,0,,n,2;" << "lockState" << "2";
    // Lock 0 reads as 1, the same as an empty lock.
    QTest::newRow("lock 0 reads 1") << "progress_1:,,1,1,1,1,0,0,,,0,1,0,,n,0;" << "lockState" << "1";
    // A line cut after the first field leaves maxValue at its default 100.
    QTest::newRow("short line") << "progress_1:0x0001" << "maxValue" << "100";
}

void TestProgress::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    ProgressRecord r;
    progress_fromCfgLine(r, line);
    const QMap<QString, QString> values{
        {"parameterAddr", QString::number(r.parameterAddr)}, {"writeAddr", QString::number(r.writeAddr)},
        {"x", QString::number(r.x)},                         {"bar_Y", QString::number(r.bar_Y)},
        {"minValue", QString::number(r.minValue)},           {"maxValue", QString::number(r.maxValue)},
        {"defaultValue", QString::number(r.defaultValue)},   {"direction", r.direction},
        {"barIcon", r.barIcon},                              {"background", r.background},
        {"name", r.name},                                    {"lockState", QString::number(r.lockState)},
        {"slot", QString::number(r.slot)},
    };
    QVERIFY(values.contains(field));
    QTEST(values.value(field), "value");
}

void TestProgress::lineRoundTrip()
{
    // Negative min and default, a name with a space and lock 2 all survive the round trip.
    const QString line = QStringLiteral(
        "progress_7:0x0123,0x0456,11,22,33,44,5,6,D_to_U,0001_bar.png,-10,250,-3,0002_bg.png,Tank level,2;");
    ProgressRecord r;
    progress_fromCfgLine(r, line);
    QString again;
    progress_toCfgLine(again, r);
    QCOMPARE(again, line);
}

void TestProgress::elementGoldenBytes()
{
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    // 24 bytes; byte 4 is 0x13, the count of the 19 payload bytes that follow, and as the tests
    // below read them, writeAddr 0x0010 sits at 5, the bar's place 100, 50 at 7, the bar picture
    // at 11, the direction code at 13, the widget's place at 18 and the background picture at 22.
    QCOMPARE(compile(newLine, c),
             QByteArray::fromHex("0B00FFFF13" "1000" "6400" "3200" "FFFF" "00" "6400" "0000" "6400" "3200" "FFFF"));
    // defaultValue 0 leaves zeros at byte 0x20, twice writeAddr.
    QCOMPARE(area.bytes.mid(0x20, 2), QByteArray(2, '\0'));
    QVERIFY(area.errorLog.isEmpty());
    // The vice pass marks byte 1.
    c.pagePassFlag = 1;
    c.vicePageWidth = 800;
    c.vicePageHeight = 480;
    QCOMPARE(compile(newLine, c).at(1), char(1));
}

void TestProgress::direction_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QList<int>>("codes");  // for rotations 0 to 3
    QTest::newRow("L_to_R") << "L_to_R" << QList<int>{0, 2, 1, 3};
    QTest::newRow("R_to_L") << "R_to_L" << QList<int>{1, 3, 0, 2};
    QTest::newRow("U_to_D") << "U_to_D" << QList<int>{2, 1, 3, 0};
    QTest::newRow("D_to_U") << "D_to_U" << QList<int>{3, 0, 2, 1};
    // An unknown direction gives the same codes as L_to_R.
    QTest::newRow("unknown reads as L_to_R") << "sideways" << QList<int>{0, 2, 1, 3};
}

void TestProgress::direction()
{
    QFETCH(QString, direction);
    QFETCH(QList<int>, codes);
    const QString line = lineWith([&](ProgressRecord &r) { r.direction = direction; });
    for (int rotation = 0; rotation < 4; ++rotation) {
        // A fresh area for each rotation, so no earlier build's bytes stay behind.
        ParameterArea area;
        CompileContext c = kindtests::pageContext(&area);
        c.screenRotation = rotation;
        // Byte 13 holds the direction code after turning.
        QCOMPARE(int(uchar(compile(line, c).at(13))), codes.at(rotation));
    }
}

void TestProgress::pictureIds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("id");
    QTest::newRow("numbered") << "0012_bar.png" << QByteArray::fromHex("0C00");
    // 12_bar.png gives no id, the same as an empty name, while 0012_bar.png gives 12.
    QTest::newRow("two digits") << "12_bar.png" << QByteArray::fromHex("FFFF");
    QTest::newRow("none") << "" << QByteArray::fromHex("FFFF");
}

void TestProgress::pictureIds()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, id);
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray bar = compile(lineWith([&](ProgressRecord &r) { r.barIcon = name; }), c);
    // The bar picture id sits at bytes 11 and 12 and the background's at 22 and 23, and both
    // follow the same naming rule.
    QCOMPARE(bar.mid(11, 2), id);
    const QByteArray background = compile(lineWith([&](ProgressRecord &r) { r.background = name; }), c);
    QCOMPARE(background.mid(22, 2), id);
}

void TestProgress::turnedCornersUseTheBarPicture()
{
    // A 60 x 10 bar picture, so the turned bar corner depends on its real size and not on the
    // widget's 200 x 30.
    putIcon(QStringLiteral("0003_bar.png"), filled(60, 10, qRgb(0, 0, 255)));
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    // Rotation 2 flips both axes of the 800 x 480 page, so each corner is measured from the
    // opposite edge.
    c.screenRotation = 2;
    c.projectFolder = projectDir;
    const auto line = [](const QString &bar) {
        return lineWith([&](ProgressRecord &r) {
            r.bar_X = 5;
            r.bar_Y = 7;
            r.barIcon = bar;
        });
    };
    // Bar at (105, 57): x = 800 - 105 - 60, y = 480 - 57 - 10; widget: 800 - 100 - 200, 480 - 50 - 30.
    QCOMPARE(compile(line(QStringLiteral("0003_bar.png")), c).mid(7, 4), QByteArray::fromHex("7B029D01"));
    // The widget corner turns with the widget's own size, giving 500 and 400.
    QCOMPARE(compile(line(QStringLiteral("0003_bar.png")), c).mid(18, 4), QByteArray::fromHex("F4019001"));
    // A missing picture turns as the 20 x 20 placeholder: 800 - 105 - 20, 480 - 57 - 20.
    QCOMPARE(compile(line(QStringLiteral("0004_gone.png")), c).mid(7, 4), QByteArray::fromHex("A3029301"));
}

void TestProgress::initialValueAndBlock()
{
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray element = compile(lineWith([](ProgressRecord &r) {
        r.parameterAddr = 0x0100;
        r.writeAddr = 0x0200;
        r.minValue = -500;
        r.maxValue = 500;
        r.defaultValue = -300;  // 0xFED4
    }), c);
    // The block starts at twice parameterAddr 0x0100 with the length 0x13, then the 19 payload
    // bytes of the element from offset 5.
    QCOMPARE(area.bytes.mid(0x200, 20), QByteArray::fromHex("13") + element.mid(5));
    // The default value goes to twice writeAddr 0x0200, high byte first.
    QCOMPARE(area.bytes.mid(0x400, 2), QByteArray::fromHex("FED4"));
    QVERIFY(area.errorLog.isEmpty());
}

void TestProgress::blockBounds_data()
{
    // limit is the area's size in bytes.
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("parameterAddr");
    QTest::addColumn<int>("writeAddr");
    QTest::addColumn<QString>("log");
    const QString blockLine = QStringLiteral("progress_0: Progress parameterAddr + datas are more than Max value\n");
    const QString valueLine = QStringLiteral("progress_0: write address is more than Max value\n");
    // The 20-byte block at 2 * 0x6FF6 = 0xDFEC ends exactly at 0xE000; one word further, 0xDFEE +
    // 20 = 0xE002 runs past and is logged.
    QTest::newRow("last block below 0xE000") << 0xE000 << 0x6FF6 << 0x10 << "";
    QTest::newRow("block reaching 0xE000") << 0xE000 << 0x6FF7 << 0x10 << blockLine;
    // The same edge for a 0xC000 area: 2 * 0x5FF6 + 20 = 0xC000.
    QTest::newRow("last block below 0xC000") << 0xC000 << 0x5FF6 << 0x10 << "";
    QTest::newRow("block reaching 0xC000") << 0xC000 << 0x5FF7 << 0x10 << blockLine;
    // A value at 2 * 0x6FFF = 0xDFFE fills the last two bytes; word 0x7000 starts at 0xE000, past
    // the end.
    QTest::newRow("last value below 0xE000") << 0xE000 << 0xFFFF << 0x6FFF << "";
    QTest::newRow("value at 0xE000") << 0xE000 << 0xFFFF << 0x7000 << valueLine;
    // writeAddr 0xFFFF is logged like any other address past the end.
    QTest::newRow("no variable") << 0xE000 << 0xFFFF << 0xFFFF << valueLine;
}

void TestProgress::blockBounds()
{
    QFETCH(int, limit);
    QFETCH(int, parameterAddr);
    QFETCH(int, writeAddr);
    QFETCH(QString, log);
    ParameterArea area(limit);
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray element = compile(lineWith([&](ProgressRecord &r) {
        r.parameterAddr = quint16(parameterAddr);
        r.writeAddr = quint16(writeAddr);
        r.defaultValue = 7;
    }), c);
    QCOMPARE(element.size(), 24);  // the element is written in every case
    QCOMPARE(area.errorLog, log);
    // The block fits only when an address is set and no block error was logged.
    const bool blockFits = parameterAddr != 0xFFFF && !log.contains(QLatin1String("parameterAddr"));
    if (parameterAddr != 0xFFFF)
        QCOMPARE(area.bytes.at(2 * parameterAddr), blockFits ? char(0x13) : char(0));
    // The initial value 7 is the only 0x07 byte in the area, so one is found exactly when no
    // write-address error was logged.
    QCOMPARE(area.bytes.count(char(7)), log.contains(QLatin1String("write address")) ? 0 : 1);
}

void TestProgress::preview_data()
{
    QTest::addColumn<QString>("background");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("barAt");  // the bar's top-left pixel
    // With a background the image takes its 200 x 40 and the bar is drawn at bar_X, bar_Y.
    QTest::newRow("over a background") << "0002_bg.png" << QSize(200, 40) << QPoint(10, 15);
    // Without one the image is the bar picture itself, from 0, 0.
    QTest::newRow("without background") << "" << QSize(180, 20) << QPoint(0, 0);
    // A background smaller than the bar still sets the image size, and the bar is drawn from 0, 0.
    QTest::newRow("background smaller than the bar") << "0005_small.png" << QSize(100, 10) << QPoint(0, 0);
}

void TestProgress::preview()
{
    QFETCH(QString, background);
    QFETCH(QSize, size);
    QFETCH(QPoint, barAt);
    // All three pictures are saved in every row, so only the line decides which ones are used.
    putIcon(QStringLiteral("0002_bg.png"), filled(200, 40, qRgb(255, 0, 0)));
    putIcon(QStringLiteral("0005_small.png"), filled(100, 10, qRgb(255, 0, 0)));
    putIcon(QStringLiteral("0001_bar.png"), filled(180, 20, qRgb(0, 255, 0)));
    ProgressRecord r;
    progress_fromCfgLine(r, lineWith([&](ProgressRecord &rec) {
        rec.background = background;
        rec.barIcon = QStringLiteral("0001_bar.png");
        rec.bar_X = 10;
        rec.bar_Y = 15;
        rec.defaultValue = 0;  // the whole bar shows whatever the value
    }));
    // Draws from the record read back from the line, not from the line itself.
    const QImage image = progress_drawPreview(r);
    QCOMPARE(image.size(), size);
    QCOMPARE(image.pixel(barAt), qRgb(0, 255, 0));
    // Only with a background: the pixel diagonally before the bar is red, the bar's last pixel is
    // (10 + 180 - 1, 15 + 20 - 1) = (189, 34), and (190, 35) is red again.
    if (barAt.x() > 0) {
        QCOMPARE(image.pixel(barAt - QPoint(1, 1)), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(189, 34), qRgb(0, 255, 0));
        QCOMPARE(image.pixel(190, 35), qRgb(255, 0, 0));
    }

    // The canvas draws nothing until a bar picture is named; the dialog shows the background alone.
    QVERIFY(progress_previewOfLine(lineWith([&](ProgressRecord &rec) { rec.background = background; })).isNull());
    const QImage dialog = progress_dialogPreview(r, projectDir);
    // Without a background the dialog shows a fully transparent image of the widget's 200 x 30.
    if (background.isEmpty()) {
        QCOMPARE(dialog.size(), QSize(200, 30));
        QCOMPARE(qAlpha(dialog.pixel(0, 0)), 0);
    } else {
        QCOMPARE(dialog.size(), size);
        QCOMPARE(dialog.pixel(0, 0), qRgb(255, 0, 0));
    }
}

void TestProgress::table()
{
    progressKind.loadWorkRecord(newLine);
    QStandardItemModel model;
    // Language 1 gives the Chinese header and labels.
    progressKind.paramTable(&model, 1);
    QCOMPARE(model.rowCount(), 15);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString::fromUtf8("参数"));
    QCOMPARE(model.index(7, 0).data().toString(), QString::fromUtf8("进度条X坐标"));
    QCOMPARE(model.index(14, 0).data().toString(), QString::fromUtf8("背景图片"));
    // Building again with language 0 replaces the rows in the same model.
    progressKind.paramTable(&model, 0);
    // The values follow newLine in table order, with the name first.
    const QStringList expected = {"progress_0", "0xFFFF", "0x0010", "100", "50", "200", "30", "0",
                                  "0",          "L_to_R", "",       "0",   "100", "0", ""};
    QStringList labels, values;
    for (int row = 0; row < model.rowCount(); ++row) {
        labels << model.index(row, 0).data().toString();
        values << model.index(row, 1).data().toString();
    }
    QCOMPARE(values, expected);
    QCOMPARE(labels, (QStringList{"name", "parameterAddr", "writeAddr", "X", "Y", "W", "H", "bar_X", "bar_Y",
                                  "direction", "barIcon", "minValue", "maxValue", "defaultValue", "background"}));
}

void TestProgress::applyTable_data()
{
    QTest::addColumn<int>("lockState");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("line");
    // x -10 is stored as 10, the minus dropped as in the line reader.
    QTest::newRow("moved") << 1 << 3 << "-10"
                           << "progress_0:0xFFFF,0x0010,10,50,200,30,0,0,L_to_R,,0,100,0,,progress_0,1;";
    // A width of 900 is cut to the 800 of the page and x moves to 0.
    QTest::newRow("wider than the page") << 1 << 5 << "900"
                                         << "progress_0:0xFFFF,0x0010,0,50,800,30,0,0,L_to_R,,0,100,0,,progress_0,1;";
    // Lock 2 ignores a move but still takes edits to other rows, such as maxValue 60.
    QTest::newRow("locked keeps its place") << 2 << 3 << "7"
                                            << "progress_0:0xFFFF,0x0010,100,50,200,30,0,0,L_to_R,,0,100,0,,progress_0,2;";
    QTest::newRow("locked takes other rows") << 2 << 12 << "60"
                                             << "progress_0:0xFFFF,0x0010,100,50,200,30,0,0,L_to_R,,0,60,0,,progress_0,2;";
    // A maxValue of -20, below minValue 0, swaps the two.
    QTest::newRow("reversed range swaps") << 1 << 12 << "-20"
                                          << "progress_0:0xFFFF,0x0010,100,50,200,30,0,0,L_to_R,,-20,0,0,,progress_0,1;";
    // A picture name with a comma, a name with a semicolon and an emptied address are refused,
    // leaving newLine as it was.
    QTest::newRow("bar picture with a comma keeps the old") << 1 << 10 << "a,b.png" << newLine;
    QTest::newRow("name with a semicolon keeps the old") << 1 << 0 << "a;b" << newLine;
    QTest::newRow("emptied parameterAddr") << 1 << 1 << "" << newLine;
}

void TestProgress::applyTable()
{
    QFETCH(int, lockState);
    QFETCH(int, row);
    QFETCH(QString, typed);
    quint16 next = 0x0010;
    NewWidgetRequest request;
    request.canvas = &m_canvas;
    request.rect = QRect(100, 50, 200, 30);
    request.nextWriteAddress = &next;
    QCOMPARE(progressKind.createWidget(request), 1);
    progressKind.setWorkRecordLockState(lockState);
    QStandardItemModel model;
    progressKind.paramTable(&model, 0);
    model.setData(model.index(row, 1), typed);
    QStringList lines;
    // The page frame at zoom 2 bounds the record in design units.
    progressKind.applyTable(&model, lines, PageFrame{800, 480, 2.0f});
    QTEST(progressKind.workRecordLine(), "line");
    // Applying the table adds no lines to the page.
    QVERIFY(lines.isEmpty());
    // The canvas label follows the record at the zoom.
    const ProgressRecord &r = progress_workRecord;
    QCOMPARE(canvasWidgetAt(progressKind, 0)->geometry(), QRect(r.x * 2, r.y * 2, r.w * 2, r.h * 2));
}

// Added, edited by typing into its rows, locked, copied and pasted, restored from its page
// line and built through the real window.
void TestProgress::throughTheWindow()
{
    using namespace pelmora::elements;
    texteditorstest::Window w;
    // The build reads icons from the project's Icon folder; this one is a 60 x 10 bar picture
    // numbered 10.
    QVERIFY(QDir().mkpath(projectDir + QStringLiteral("Icon")));
    QVERIFY(filled(60, 10, qRgb(0, 200, 0)).save(projectDir + QStringLiteral("Icon/0010_bar.png")));
    // The window names the first progress widget progress_0.
    const QString name = w.add("Progress", QRect(100, 50, 200, 30));
    QCOMPARE(name, QStringLiteral("progress_0"));
    QVERIFY(w.line(name).startsWith(QStringLiteral("progress_0:0xFFFF,")));

    // The picture before a bar is named, to show that naming one changes it.
    const QImage plain = w.canvasPicture(name);
    // Row 10 is barIcon, and naming a picture redraws the canvas.
    w.type(10, QStringLiteral("0010_bar.png"));
    QVERIFY(w.canvasPicture(name) != plain);
    QCOMPARE(w.cell(5), QStringLiteral("60"));  // the widget takes its preview's size
    // Rows 1, 2, 9, 12 and 13 are parameterAddr, writeAddr, direction, maxValue and defaultValue,
    // as table() lists them.
    w.type(1, QStringLiteral("0x0400"));
    w.type(2, QStringLiteral("0x0300"));
    w.type(9, QStringLiteral("D_to_U"));
    w.type(12, QStringLiteral("200"));
    w.type(13, QStringLiteral("50"));
    const QString edited = w.line(name);
    // W and H now come from the 60 x 10 picture.
    QCOMPARE(edited, QStringLiteral("progress_0:0x0400,0x0300,100,50,60,10,0,0,D_to_U,0010_bar.png,0,200,50,,"
                                    "progress_0,1;"));

    w.trigger("actionLock");
    QVERIFY(w.line(name).endsWith(QStringLiteral(",2;")));
    // With the lock on, typing X 300 is refused and the cell shows 100 again.
    w.type(3, QStringLiteral("300"));
    QCOMPARE(w.cell(3), QStringLiteral("100"));

    // The widget is marked selected, and the selection box from (90, 40), 100 x 40, holds its 60 x
    // 10 at (100, 50), so copy takes it.
    kestrune::setSelectedFlag(progressKind, 0, 1);
    w.window->canvas().selectionValid = 1;
    w.window->canvas().selectionBox = QRect(90, 40, 100, 40);
    w.trigger("actionWidget_Copy");
    w.trigger("actionWidget_Paste");
    const QString pasted = w.line(QStringLiteral("progress_1"));
    // The pasted copy is progress_1 and is not locked.
    QVERIFY(pasted.endsWith(QStringLiteral(",1;")));
    QVERIFY(canvasWidgetAt(progressKind, 1));

    // The page drawn again from its lines shows both bars.
    w.window->reloadPageView();
    // Deferred deletes are run so the widgets removed by the reload are gone before the pictures
    // are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w.canvasPicture(name).isNull());
    QVERIFY(!w.canvasPicture(QStringLiteral("progress_1")).isNull());

    // Builds the flash image through the window and reads it back.
    const pelmora::flash::FlashImageReader image(w.build());
    QVERIFY(image.checkFieldsValid());
    const QByteArray list = image.displayList(0);
    DisplayView view;
    int found = 0;
    // Elements are walked by each one's size; a failed read or a zero size ends the walk.
    for (int offset = 0; readDisplayElement(list, offset, &view) && view.size > 0; offset += view.size) {
        if (view.code != Progress)
            continue;
        ++found;
        QCOMPARE(view.payloadLength, 19);
        const QByteArray payload = list.mid(offset + view.payloadOffset, 19);
        // Both bars write to 0x0300, stored low byte first.
        QCOMPARE(payload.left(2), QByteArray::fromHex("0003"));
        QCOMPARE(payload.mid(6, 3), QByteArray::fromHex("0A0003"));  // bar picture 10, growing upwards
    }
    // Both the original and the pasted copy are in page 0's list.
    QCOMPARE(found, 2);
    const QByteArray area = image.parameterArea();
    // The default 50 (0x0032) sits at 2 * 0x0300 = 0x600, high byte first.
    QCOMPARE(area.mid(0x600, 2), QByteArray::fromHex("0032"));
    // The block starts at 2 * 0x0400 = 0x800 with its length 0x13.
    QCOMPARE(int(uchar(area.at(0x800))), 0x13);
}

// QTEST_MAIN creates a full application, which the labels and the window need.
QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
