// The slider kind: its line, its touch element at every rotation and in the cross-page
// frame, the variable's initial value, its previews and the slider added, edited and
// restored through its descriptor.
#include "designer/common/designerstate.h"
#include "designer/flash/iconrefcheck.h"
#include "designer/flash/linereferences.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/slider/slider.h"

#include "tests/designer/kinds/kindtests.h"
#include "tests/support/scripteddialogs.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// The line of a new slider at (100, 50), 200 x 40, with address 0x0012. Its touch area sits at
// offset 5, 5 and is 190 x 30. Its range is 0 to 100 with default 0, it names no pictures and its
// direction is L_to_R.
const QString newLine =
    QStringLiteral("slider_0:0x0012,100,50,200,40,5,5,190,30,0,100,0,0,0,,,,L_to_R,slider_0,Disable,1;");

// Reads newLine into a record, applies the change and writes the record back; fields the lambda
// leaves alone keep newLine's values.
QString lineWith(const std::function<void(SliderRecord &)> &change)
{
    return kindtests::lineWith(newLine, slider_fromCfgLine, slider_toCfgLine, change);
}

QByteArray compile(const QString &line, CompileContext &c)
{
    return kindtests::compiled(slider_compilePage, line, c);
}

// Pictures go under projectDir + "Icon/", so init must already have pointed projectDir at the
// fresh folder. A failing QVERIFY here only returns from this helper, not from the test.
void savePicture(const QString &name, const QSize &size, const QColor &colour)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    QVERIFY(picture.save(projectDir + QStringLiteral("Icon/") + name));
}

// The first column of a row of the image that holds the colour; -1 when none does.
int firstColumnOf(const QImage &image, int row, QRgb colour)
{
    // Scans left to right, so the left edge of the coloured run is found first.
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, row) == colour)
            return x;
    return -1;
}

}  // namespace

class TestSlider : public QObject {
    Q_OBJECT

    QLabel m_canvas;
    // init resets this to 0x0012, the address newLine carries.
    quint16 m_next = 0;
    // Each test gets a fresh folder, so pictures saved by one test never reach the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    pelmora::test::ScriptedDialogs m_dialogs;

    // The default rectangle matches newLine, so a create with no arguments yields that line
    // exactly.
    NewWidgetRequest request(const QRect &rect = QRect(100, 50, 200, 40), float zoom = 1.0f)
    {
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        r.rect = rect;
        r.zoom = zoom;
        r.nextWriteAddress = &m_next;
        return r;
    }

    // Fills the table in mode 0, changes one cell through setData and applies it against an 800 x
    // 480 page. Every other row keeps what paramTable wrote, so only the edited field can change.
    void edit(int row, const QString &text)
    {
        QStandardItemModel model;
        sliderKind.paramTable(&model, 0);
        model.setData(model.index(row, 1), text);
        QStringList lines;
        sliderKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    }

private slots:
    void init()
    {
        resetDesignerState();
        deleteCanvasWidgets();
        m_next = 0x0012;
        m_dialogs.clear();
        m_dir.reset(new QTemporaryDir);
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Icon")));
        projectDir = m_dir->path() + QLatin1Char('/');
    }
    void cleanup() { deleteCanvasWidgets(); }

    void newSliderLine();
    void narrowSliderTouchArea();
    void fullPageAddsNothing();
    void lineReading_data();
    void lineReading();
    void newSliderGoldenBytes();
    void typeWords_data();
    void typeWords();
    void rotations_data();
    void rotations();
    void directionTurnsWithTheScreen_data();
    void directionTurnsWithTheScreen();
    void initialValue_data();
    void initialValue();
    void previewKnob_data();
    void previewKnob();
    void previewMarksTheTouchArea();
    void dialogPreviews();
    void tableEdits_data();
    void tableEdits();
    void keepsOnThePageUnlessLocked();
    void restoreErrors_data();
    void restoreErrors();
    void restoredPicture();
    void buildColumns();
};

void TestSlider::newSliderLine()
{
    QCOMPARE(sliderKind.createWidget(request()), 1);
    QCOMPARE(sliderKind.workRecordLine(), newLine);
    QCOMPARE(int(m_next), 0x13);
    QVERIFY(canvasWidgetAt(sliderKind, 0));
    SliderRecord r;
    slider_fromCfgLine(r, newLine);
    QString again;
    slider_toCfgLine(again, r);
    QCOMPARE(again, newLine);
}

void TestSlider::narrowSliderTouchArea()
{
    // 20 canvas pixels at zoom 2.8 are 7 design pixels: the touch area is 7 - 10 in 16 bits.
    QCOMPARE(sliderKind.createWidget(request(QRect(28, 28, 20, 20), 2.8f)), 1);
    QCOMPARE(slider_workRecord.w, qint16(7));
    // -3 as an unsigned 16-bit value is 65536 - 3 = 65533.
    QCOMPARE(int(slider_workRecord.touch_W), 65533);
    QCOMPARE(int(slider_workRecord.touch_H), 65533);
}

void TestSlider::fullPageAddsNothing()
{
    // 32 creates fill every slot. The 33rd returns 0, keeps the address and leaves fullMessage for
    // the caller.
    for (int i = 0; i < 32; ++i)
        QCOMPARE(sliderKind.createWidget(request()), 1);
    const quint16 next = m_next;
    QCOMPARE(sliderKind.createWidget(request()), 0);
    QCOMPARE(m_next, next);
    QCOMPARE(freeSlot(sliderKind), -1);
    QCOMPARE(QString::fromLatin1(sliderKind.fullMessage), QStringLiteral("New Slider id is over the maximum"));
}

void TestSlider::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    const QString base = QStringLiteral("slider_2:0x0012,%1,50,200,40,5,5,190,30,%2,%3,%4,0,0,%5");
    const QString tail = QStringLiteral("bar.png,knob.png,bg.png,U_to_D,s,Disable,1;");
    // base fills X, minValue, maxValue and defaultValue and then the last fields; tail names three
    // pictures and the direction U_to_D.
    QTest::newRow("X minus dropped") << base.arg("-5", "0", "100", "0", tail) << "x" << "5";
    // A ';' inside X is skipped: 1;2 reads as 12.
    QTest::newRow("X semicolon skipped") << base.arg("1;2", "0", "100", "0", tail) << "x" << "12";
    QTest::newRow("minValue keeps its minus") << base.arg("1", "-5", "100", "0", tail) << "minValue" << "-5";
    // A minus counts only as a leading sign; 1-2 is no number and reads as 0.
    QTest::newRow("minValue 1-2 is no number") << base.arg("1", "1-2", "100", "0", tail) << "minValue" << "0";
    // When maxValue is not above minValue it becomes minValue + 1: 10 and 5 give 11.
    QTest::newRow("maxValue not above minValue") << base.arg("1", "10", "5", "10", tail) << "maxValue" << "11";
    // With minValue 32767, minValue + 1 wraps in 16 bits to -32768.
    QTest::newRow("maxValue wraps in 16 bits") << base.arg("1", "32767", "5", "0", tail) << "maxValue" << "-32768";
    QTest::newRow("empty maxValue") << base.arg("1", "0", "", "0", tail) << "maxValue" << "100";
    // defaultValue is clamped into the range: 200 becomes 100, and -3 becomes 0.
    QTest::newRow("defaultValue above the range") << base.arg("1", "0", "100", "200", tail) << "defaultValue"
                                                  << "100";
    QTest::newRow("defaultValue below the range") << base.arg("1", "0", "100", "-3", tail) << "defaultValue"
                                                  << "0";
    QTest::newRow("barIcon keeps a semicolon") << base.arg("1", "0", "100", "0", "a;b.png,k.png,,L_to_R,s,Disable,1;")
                                               << "barIcon" << "a;b.png";
    // The report word is matched case-sensitively; enable reads as Disable.
    QTest::newRow("enable in lower case") << base.arg("1", "0", "100", "0", "b,k,g,L_to_R,s,enable,1;")
                                          << "reportToHost" << "Disable";
    QTest::newRow("ends after direction: name") << base.arg("1", "0", "100", "0", "b,k,g,L_to_R;") << "name"
                                                << "slider_2";
    QTest::newRow("ends after direction: report") << base.arg("1", "0", "100", "0", "b,k,g,L_to_R;")
                                                  << "reportToHost" << "Disable";
    QTest::newRow("ends after direction: lock") << base.arg("1", "0", "100", "0", "b,k,g,L_to_R;") << "lock"
                                                << "1";
    // A line cut after Y still gets maxValue 100 and an empty direction.
    QTest::newRow("ends early: maxValue") << "slider_2:0x0012,1,2" << "maxValue" << "100";
    QTest::newRow("ends early: direction") << "slider_2:0x0012,1,2" << "direction" << "";
    QTest::newRow("locked") << base.arg("1", "0", "100", "0", tail).replace(",1;", ",2;") << "lock" << "2";
}

void TestSlider::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    SliderRecord r;
    slider_fromCfgLine(r, line);
    const QMap<QString, QString> values{
        {"x", QString::number(r.x)},
        {"minValue", QString::number(r.minValue)},
        {"maxValue", QString::number(r.maxValue)},
        {"defaultValue", QString::number(r.defaultValue)},
        {"barIcon", r.barIcon},
        {"reportToHost", r.reportToHost},
        {"name", r.name},
        {"lock", QString::number(r.lockState)},
        {"direction", r.direction},
    };
    // A field name missing from the map fails here instead of comparing an empty string.
    QVERIFY(values.contains(field));
    QTEST(values.value(field), "value");
}

void TestSlider::newSliderGoldenBytes()
{
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    // A fixed snapshot of newLine's element; typeWords, rotations and directionTurnsWithTheScreen
    // read single offsets of the same layout.
    QCOMPARE(compile(newLine, c), QByteArray::fromHex("04801d" "64003200" "ffff" "1200" "6900370026015400" "ffff" "00"
                                                      "6400" "0000" "64003200" "ffff"));
    QCOMPARE(int(sliderElementSize), 32);
}

void TestSlider::typeWords_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("pass");
    QTest::addColumn<QByteArray>("word");
    // Against the plain second byte 0x80, report Enable adds 0x40 and the cross-page pass adds
    // 0x01; with both it becomes 0xc1.
    QTest::newRow("plain") << "Disable" << 0 << QByteArray::fromHex("0480");
    QTest::newRow("report") << "Enable" << 0 << QByteArray::fromHex("04c0");
    QTest::newRow("cross-page pass") << "Disable" << 1 << QByteArray::fromHex("0481");
    QTest::newRow("report in the cross-page pass") << "Enable" << 1 << QByteArray::fromHex("04c1");
}

void TestSlider::typeWords()
{
    QFETCH(QString, report);
    QFETCH(int, pass);
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    c.pagePassFlag = pass;
    QTEST(compile(lineWith([&](SliderRecord &r) { r.reportToHost = report; }), c).left(2), "word");
}

void TestSlider::rotations_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("pass");
    QTest::addColumn<QByteArray>("bar");     // bytes 3 to 6
    QTest::addColumn<QByteArray>("touch");   // bytes 11 to 18
    QTest::addColumn<QByteArray>("widget");  // bytes 26 to 29
    // The slider (100, 50) 200 x 40 with its 20 x 20 stand-in bar at (100, 50) and its touch
    // area (105, 55) 190 x 30, on an 800 x 480 page (480 x 800 on the panel at 1 and 3).
    QTest::newRow("1") << 1 << 0 << QByteArray::fromHex("9a016400") << QByteArray::fromHex("8b016900a8012601")
                       << QByteArray::fromHex("86016400");
    QTest::newRow("2") << 2 << 0 << QByteArray::fromHex("a8029a01") << QByteArray::fromHex("f9018b01b602a801")
                       << QByteArray::fromHex("f4018601");
    QTest::newRow("3") << 3 << 0 << QByteArray::fromHex("3200a802") << QByteArray::fromHex("3700f9015400b602")
                       << QByteArray::fromHex("3200f401");
    // The cross-page pass turns all three rectangles in the vice page (300 x 500 turned).
    QTest::newRow("1 in the vice page") << 1 << 1 << QByteArray::fromHex("e6006400")
                                        << QByteArray::fromHex("d7006900f4002601") << QByteArray::fromHex("d2006400");
}

void TestSlider::rotations()
{
    QFETCH(int, rotation);
    QFETCH(int, pass);
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    c.screenRotation = rotation;
    // At odd rotations the page picture is swapped to 480 x 800 as the panel sees it. The 300 x
    // 500 vice page is set for every row, and the pass decides which frame the rectangles turn in.
    if (rotation % 2 == 1)
        std::swap(c.pagePictureWidth, c.pagePictureHeight);
    c.pagePassFlag = pass;
    c.vicePageWidth = 300;
    c.vicePageHeight = 500;
    const QByteArray bytes = compile(newLine, c);
    QTEST(bytes.mid(3, 4), "bar");
    QTEST(bytes.mid(11, 8), "touch");
    QTEST(bytes.mid(26, 4), "widget");
}

void TestSlider::directionTurnsWithTheScreen_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QList<int>>("codes");  // at rotations 0 to 3
    // The codes for rotations 0 to 3: L_to_R is 0 upright, 2 at rotation 1 and 1 at rotation 2.
    QTest::newRow("L_to_R") << "L_to_R" << QList<int>{0, 2, 1, 3};
    QTest::newRow("R_to_L") << "R_to_L" << QList<int>{1, 3, 0, 2};
    QTest::newRow("U_to_D") << "U_to_D" << QList<int>{2, 1, 3, 0};
    QTest::newRow("D_to_U") << "D_to_U" << QList<int>{3, 0, 2, 1};
    // A word the code does not match is coded like L_to_R.
    QTest::newRow("other word") << "up" << QList<int>{0, 2, 1, 3};
}

void TestSlider::directionTurnsWithTheScreen()
{
    QFETCH(QString, direction);
    QFETCH(QList<int>, codes);
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    for (int rotation = 0; rotation < 4; ++rotation) {
        c.screenRotation = rotation;
        const QByteArray bytes = compile(lineWith([&](SliderRecord &r) { r.direction = direction; }), c);
        // Byte 21 of the element holds the direction code.
        QCOMPARE(int(bytes.at(21)), codes.at(rotation));
    }
}

void TestSlider::initialValue_data()
{
    QTest::addColumn<int>("writeAddr");
    QTest::addColumn<int>("defaultValue");
    QTest::addColumn<int>("at");
    QTest::addColumn<QByteArray>("bytes");
    // The value is written at byte writeAddr * 2, high byte first: 0x0010 gives byte 32 and 300
    // gives 01 2c; 0x7FFF gives the last word, at 0xFFFE.
    QTest::newRow("300 at 0x0010") << 0x0010 << 300 << 32 << QByteArray::fromHex("012c");
    QTest::newRow("-1 at 0x0020") << 0x0020 << -1 << 64 << QByteArray::fromHex("ffff");
    QTest::newRow("last word") << 0x7FFF << 7 << 0xFFFE << QByteArray::fromHex("0007");
    // Address 0xFFFF writes nothing, so the filler 55 55 stays.
    QTest::newRow("no variable") << 0xFFFF << 7 << 0xFFFE << QByteArray::fromHex("5555");
}

void TestSlider::initialValue()
{
    QFETCH(int, writeAddr);
    QFETCH(int, defaultValue);
    QFETCH(int, at);
    QFETCH(QByteArray, bytes);
    ParameterArea area(0x10000);
    // Filling the area with 0x55 makes any stray write show up in the count below.
    area.bytes.fill(char(0x55));
    CompileContext c = kindtests::pageContext(&area);
    compile(lineWith([&](SliderRecord &r) {
        r.writeAddr = quint16(writeAddr);
        // The range -100 to 1000 leaves both defaults, 300 and -1, unclamped.
        r.minValue = -100;
        r.maxValue = 1000;
        r.defaultValue = qint16(defaultValue);
    }), c);
    QCOMPARE(area.bytes.mid(at, 2), bytes);
    // Exactly two bytes change when a value is written, and none when the expected bytes are the
    // filler "UU".
    QCOMPARE(area.bytes.count(char(0x55)), area.bytes.size() - (bytes == "UU" ? 0 : 2));
}

void TestSlider::previewKnob_data()
{
    QTest::addColumn<QString>("direction");
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("defaultValue");
    QTest::addColumn<int>("knobLeft");
    // A 100 x 10 bar at (10, 5) with a 10 x 10 knob: the knob travels 90 pixels.
    QTest::newRow("start") << "L_to_R" << 0 << 100 << 0 << 10;
    QTest::newRow("half") << "L_to_R" << 0 << 100 << 50 << 55;
    QTest::newRow("end") << "L_to_R" << 0 << 100 << 100 << 100;
    QTest::newRow("value 0 of -50..50 at the start") << "L_to_R" << -50 << 50 << 0 << 10;
    QTest::newRow("value 25 of -50..50 three quarters along") << "L_to_R" << -50 << 50 << 25 << 77;
    // R_to_L puts the minimum at the right end, 100.
    QTest::newRow("R_to_L starts at the right") << "R_to_L" << 0 << 100 << 0 << 100;
    // The shape of the canvas decides: a U_to_D slider wider than high is horizontal.
    QTest::newRow("U_to_D on a wide canvas") << "U_to_D" << 0 << 100 << 0 << 100;
}

void TestSlider::previewKnob()
{
    QFETCH(QString, direction);
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, defaultValue);
    savePicture(QStringLiteral("0001_bar.png"), QSize(100, 10), Qt::blue);
    savePicture(QStringLiteral("0002_knob.png"), QSize(10, 10), Qt::red);
    SliderRecord r;
    slider_fromCfgLine(r, lineWith([&](SliderRecord &s) {
        s.w = 120;
        s.h = 20;
        s.bar_X = 10;
        s.bar_Y = 5;
        s.barIcon = "0001_bar.png";
        s.slideButton = "0002_knob.png";
        s.direction = direction;
        s.minValue = qint16(minValue);
        s.maxValue = qint16(maxValue);
        s.defaultValue = qint16(defaultValue);
        // Moving the touch area out of the picture keeps its marking off the row that is searched.
        s.touch_X = 500;  // outside the picture
    }));
    const QImage image = slider_drawPreview(r, projectDir);
    QCOMPARE(image.size(), QSize(120, 20));
    // A corner outside both bar and knob stays fully transparent.
    QCOMPARE(image.pixel(0, 0), qRgba(0, 0, 0, 0));
    // Row 10 crosses the bar, which covers rows 5 to 14, and the knob; only red pixels count, so
    // the blue bar is not found.
    QTEST(firstColumnOf(image, 10, qRgb(255, 0, 0)), "knobLeft");
}

void TestSlider::previewMarksTheTouchArea()
{
    savePicture(QStringLiteral("0001_bar.png"), QSize(100, 10), Qt::blue);
    SliderRecord r;
    slider_fromCfgLine(r, lineWith([](SliderRecord &s) {
        s.w = 50;
        s.h = 30;  // the bar is wider: the canvas is 100 x 30
        s.barIcon = "0001_bar.png";
        s.bar_Y = 20;
        s.touch_X = 10;
        s.touch_Y = 2;
        s.touch_W = 20;
        s.touch_H = 10;
    }));
    const QImage image = slider_drawPreview(r, projectDir);
    QCOMPARE(image.size(), QSize(100, 30));
    // The touch area spans x 10 to 30 and y 2 to 12 and is drawn with alpha 50 on transparency.
    // (60, 7) lies beside it, and (60, 25) lies on the blue bar placed at y 20.
    QCOMPARE(qAlpha(image.pixel(20, 7)), 50);  // inside the area
    QCOMPARE(qAlpha(image.pixel(60, 7)), 0);   // beside it
    QCOMPARE(image.pixel(60, 25), qRgb(0, 0, 255));
}

void TestSlider::dialogPreviews()
{
    savePicture(QStringLiteral("0001_bar.png"), QSize(100, 10), Qt::blue);
    SliderRecord r;
    slider_fromCfgLine(r, lineWith([](SliderRecord &s) {
        s.w = 50;
        s.h = 30;
        s.barIcon = "0001_bar.png";
        s.touch_X = 0;
        s.touch_Y = 0;
    }));
    // Without a background the touch preview is exactly W x H and leaves the area unmarked.
    const QImage touch = slider_dialogPreviewTouch(r, projectDir);
    QCOMPARE(touch.size(), QSize(50, 30));
    // (5, 5) lies on the 100 x 10 bar and in the 190 x 30 touch area from newLine, yet it is pure
    // blue: no overlay is drawn.
    QCOMPARE(touch.pixel(5, 5), qRgb(0, 0, 255));
    QCOMPARE(qAlpha(touch.pixel(5, 20)), 0);
    const QImage background = slider_dialogPreview(r, projectDir);
    QCOMPARE(background.size(), QSize(50, 30));
    // Without a background, the background preview is transparent at the same W x H.
    QCOMPARE(qAlpha(background.pixel(5, 5)), 0);
    // With a background both have its size; the background preview holds it alone.
    savePicture(QStringLiteral("0003_bg.png"), QSize(70, 40), Qt::green);
    r.background = QStringLiteral("0003_bg.png");
    // The touch preview now takes the 70 x 40 background's size, not W x H.
    QCOMPARE(slider_dialogPreviewTouch(r, projectDir).size(), QSize(70, 40));
    const QImage withBackground = slider_dialogPreview(r, projectDir);
    QCOMPARE(withBackground.size(), QSize(70, 40));
    QCOMPARE(withBackground.pixel(5, 5), qRgb(0, 255, 0));
}

void TestSlider::tableEdits_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shownRow");
    QTest::addColumn<QString>("shown");
    QTest::newRow("name") << 0 << "volume" << 0 << "volume";
    // The writeAddr is shown back as 0x and four upper-case hex digits. A maxValue of -4, below
    // minValue 0, becomes 1. A defaultValue of 500 is clamped to maxValue 100. An unknown report
    // word becomes Disable.
    QTest::newRow("writeAddr") << 1 << "0x2a" << 1 << "0x002A";
    QTest::newRow("touch_W") << 8 << "150" << 8 << "150";
    QTest::newRow("maxValue below minValue") << 11 << "-4" << 11 << "1";
    QTest::newRow("defaultValue above maxValue") << 12 << "500" << 12 << "100";
    QTest::newRow("direction") << 18 << "D_to_U" << 18 << "D_to_U";
    QTest::newRow("reportToHost other word") << 19 << "on" << 19 << "Disable";
}

void TestSlider::tableEdits()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(int, shownRow);
    // A slider must exist first, because the edit works on the work record that the create fills.
    QCOMPARE(sliderKind.createWidget(request()), 1);
    edit(row, text);
    QStandardItemModel model;
    // Mode 1 gives 20 rows with Chinese labels; row 13 is checked by its label.
    sliderKind.paramTable(&model, 1);
    QCOMPARE(model.rowCount(), 20);
    QCOMPARE(model.index(13, 0).data().toString(), QString::fromUtf8("滑条前景图X坐标"));
    QTEST(model.index(shownRow, 1).data().toString(), "shown");
    // The object name stays slider_0 even when the name row is edited.
    QVERIFY(sliderKind.workRecordLine().startsWith(QStringLiteral("slider_0:")));
}

void TestSlider::keepsOnThePageUnlessLocked()
{
    QCOMPARE(sliderKind.createWidget(request()), 1);
    // 700 + 200 passes 800, so X is pulled back to 800 - 200 = 600, both in the record and on the
    // canvas widget.
    edit(2, QStringLiteral("700"));  // X past the right edge
    QCOMPARE(sliderKind.workRecordRect(), QRect(600, 50, 200, 40));
    QCOMPARE(canvasWidgetAt(sliderKind, 0)->geometry(), QRect(600, 50, 200, 40));
    // Lock 2 freezes the geometry: the later X and row 5 edits leave the rectangle alone.
    sliderKind.setWorkRecordLockState(2);
    edit(2, QStringLiteral("10"));
    edit(5, QStringLiteral("90"));
    QCOMPARE(sliderKind.workRecordRect(), QRect(600, 50, 200, 40));
    QCOMPARE(sliderKind.workRecordLockState(), 2);
}

void TestSlider::restoreErrors_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error");
    // Slots 0 to 31 restore. Slot 40 is refused with its number in the message, and a name without
    // digits reports 65535.
    QTest::newRow("slot 31 fits") << "slider_31:0x0012,1,2,30,40;" << "";
    QTest::newRow("slot 40") << "slider_40:0x0012,1,2,30,40;" << "Error Slider index:40";
    QTest::newRow("no digits") << "slider_x:0x0012,1,2,30,40;" << "Error Slider index:65535";
}

void TestSlider::restoreErrors()
{
    QFETCH(QString, line);
    // restoreCanvasWidget returns an empty string on success and the error text otherwise.
    QTEST(restoreCanvasWidget(sliderKind, line, &m_canvas, 1.0f, QString()), "error");
}

// A restored slider shows its preview only when it names a bar picture.
void TestSlider::restoredPicture()
{
    savePicture(QStringLiteral("0001_bar.png"), QSize(100, 10), Qt::blue);
    // newLine names no bar, so the restored label has no pixmap.
    QCOMPARE(restoreCanvasWidget(sliderKind, newLine, &m_canvas, 1.0f, QString()), QString());
    QLabel *bare = canvasWidgetAt(sliderKind, 0);
    QVERIFY(bare);
    QVERIFY(bare->pixmap(Qt::ReturnByValue).isNull());
    const QString withBar = lineWith([](SliderRecord &r) {
        // The object name slider_1 puts this widget in slot 1, which is checked below.
        r.objectName = QStringLiteral("slider_1");
        r.barIcon = QStringLiteral("0001_bar.png");
    });
    QCOMPARE(restoreCanvasWidget(sliderKind, withBar, &m_canvas, 1.0f, QString()), QString());
    QLabel *shown = canvasWidgetAt(sliderKind, 1);
    QVERIFY(shown);
    // The pixmap has the widget's 200 x 40, not the bar picture's 100 x 10.
    QCOMPARE(shown->pixmap(Qt::ReturnByValue).size(), QSize(200, 40));
}

void TestSlider::buildColumns()
{
    sliderKind.loadWorkRecord(newLine);
    // takeFreshAddresses gives the slider address 0x0100 and returns the next free address,
    // 0x0101.
    QCOMPARE(sliderKind.takeFreshAddresses(0x0100), 0x0101);
    QVERIFY(sliderKind.workRecordLine().startsWith(QStringLiteral("slider_0:0x0100,")));
    // The build's icon check reads the three pictures of a slider line.
    IconRefWidget w;
    // Kind index 2 with a slider line yields bar, knob and background, in that order.
    QVERIFY(iconReferencesOf(2, lineWith([](SliderRecord &r) {
        r.barIcon = "0001_bar.png";
        r.slideButton = "0002_knob.png";
        r.background = "0003_bg.png";
    }), &w));
    QCOMPARE(w.singles, (QStringList{"0001_bar.png", "0002_knob.png", "0003_bg.png"}));
    // The adjustment dialog answers into the touch-area and bar-position rows.
    QCOMPARE(sliderKind.adjustModeCount, 1);
    QCOMPARE(sliderKind.adjustModes[0].rowCount, 6);
    QCOMPARE(sliderKind.adjustModes[0].rows, (std::array<int, 6>{6, 7, 8, 9, 13, 14}));
    // A drag rewrites X and Y, the second and third fields.
    QCOMPARE(sliderKind.placeField, 1);
}

QTEST_MAIN(TestSlider)
#include "tst_slider.moc"
