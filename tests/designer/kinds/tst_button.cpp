// The button kind: its line, its 21-byte touch element at every rotation and in the host
// form, its property table and how a table edit sizes it by its released picture.
#include "designer/common/designerstate.h"
#include "designer/kinds/button/button.h"
#include "designer/kinds/canvasslots.h"
#include "tests/designer/kinds/kindtests.h"

#include <QImage>
#include <QLabel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// Fields in order: x, y, w, h, return value 0x0020, released icon, pressed icon, page, name,
// report option, host option, trigger value, overlap group 0xFFFF (none) and lock 1.
const QString newLine = QStringLiteral("button_0:100,50,80,40,0x0020,,,,button_0,Disable,Disable,0x0000,0xFFFF,1;");

// The worked button: (100, 50) 80 x 40, value 0x0020, icons 12 and 13, Page3, reported.
QString workedLine(const std::function<void(ButtonRecord &)> &change = {})
{
    // The caller's change runs after the worked settings, so it can override any of them.
    return kindtests::lineWith(newLine, button_fromCfgLine, button_toCfgLine, [&](ButtonRecord &r) {
        r.unpressedIcon = QStringLiteral("0012_up.png");
        r.pressedIcon = QStringLiteral("0013_down.png");
        r.pageGoto = QStringLiteral("Page3");
        r.reportToHost = QStringLiteral("Enable");
        // An empty std::function is skipped here, because calling it would throw
        // std::bad_function_call.
        if (change)
            change(r);
    });
}

using kindtests::cell;

}  // namespace

class TestButton : public QObject {
    Q_OBJECT

    QLabel m_canvas;

    NewWidgetRequest request()
    {
        // Every new button asks for (100, 50) 80 x 40 on m_canvas. The rows below start from this
        // rectangle.
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        r.rect = QRect(100, 50, 80, 40);
        return r;
    }

    // Applies the table of the work record with one cell changed.
    void edit(int row, const QString &text, const PageFrame &frame = PageFrame{800, 480, 1.0f})
    {
        QStandardItemModel model;
        // The table is built in language 0, and the frame defaults to 800 x 480, which bounds the
        // rectangles that applyTable keeps.
        buttonKind.paramTable(&model, 0);
        model.setData(model.index(row, 1), text);
        QStringList lines;
        buttonKind.applyTable(&model, lines, frame);
    }

private slots:
    void init()
    {
        // Each case starts with no widgets, so the first createWidget takes slot 0 and the name
        // button_0.
        resetDesignerState();
        deleteCanvasWidgets();
    }
    void cleanup() { deleteCanvasWidgets(); }

    void newButton();
    void fullPage();
    void lineReading_data();
    void lineReading();
    void lineRoundTrip();
    void element_data();
    void element();
    void tableRows_data();
    void tableRows();
    void tableEdits_data();
    void tableEdits();
    void sizeOfReleasedPicture_data();
    void sizeOfReleasedPicture();
};

void TestButton::newButton()
{
    QCOMPARE(buttonKind.createWidget(request()), 1);
    QCOMPARE(buttonKind.workRecordLine(), newLine);
    QStringList lines{QStringLiteral("Page:x"), QStringLiteral("label_0:y;")};
    // The button's line goes after both existing lines, at index 2.
    buttonKind.storeLine(QStringLiteral("button_0"), lines);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(2), newLine);
    QCOMPARE(canvasWidgetAt(buttonKind, 0)->geometry(), QRect(100, 50, 80, 40));
    QVERIFY(buttonKind.takeFreshAddresses == nullptr);  // a button takes no variable
}

void TestButton::fullPage()
{
    // 128 buttons fill every slot, named button_0 to button_127.
    for (int i = 0; i < 128; ++i)
        QCOMPARE(buttonKind.createWidget(request()), 1);
    QVERIFY(buttonKind.workRecordLine().startsWith(QStringLiteral("button_127:")));
    QCOMPARE(freeSlot(buttonKind), -1);
    // The 129th request returns 0 and leaves the work record at button_127.
    QCOMPARE(buttonKind.createWidget(request()), 0);
    QVERIFY(buttonKind.workRecordLine().startsWith(QStringLiteral("button_127:")));
    QCOMPARE(QString::fromLatin1(buttonKind.fullMessage), QStringLiteral("New Button id is over the maximum"));
}

void TestButton::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // This line has 32 without 0x, a lower-case enable, an empty overlap field and lock 0, and
    // each row below checks how one of them reads.
    const QString odd = QStringLiteral("button_7:10,20,30,40,32,a.png,b.png,Page2,,enable,Enable,0x1A,,0;");
    QTest::newRow("slot") << odd << "slot" << "7";
    QTest::newRow("value without 0x reads 0") << odd << "returnValue" << "0";
    QTest::newRow("empty name is the object name") << odd << "name" << "button_7";
    QTest::newRow("lower-case enable is off") << odd << "reportToHost" << "Disable";
    QTest::newRow("host control on") << odd << "hostControl" << "Enable";
    QTest::newRow("trigger") << odd << "trigger" << "26";
    QTest::newRow("empty overlay is none") << odd << "overlay" << "65535";
    QTest::newRow("lock 0 reads 1") << odd << "lockState" << "1";
    // Lock 2 is kept, while lock 0 reads as 1.
    QTest::newRow("lock 2 stays") << "button_1:1,2,3,4,0x1,,,,n,Disable,Disable,0x0,0xFFFF,2;" << "lockState" << "2";
    // The quotes around the page name are dropped.
    QTest::newRow("quoted page") << "button_1:1,2,3,4,0x1,,,\"Page4\",n;" << "pageGoto" << "Page4";
    QTest::newRow("minus sign dropped") << "button_1:-5,2,3,4;" << "x" << "5";
    QTest::newRow("overlay 0x9000 is 0x7FFF") << "button_1:1,2,3,4,0x1,,,,n,Disable,Disable,0x0,0x9000,1;"
                                              << "overlay" << "32767";
    QTest::newRow("overlay 0x7FFF stays") << "button_1:1,2,3,4,0x1,,,,n,Disable,Disable,0x0,0x7FFF,1;"
                                          << "overlay" << "32767";
    // 12 without 0x reads as no group, 0xFFFF, while 0x9000 is capped to 0x7FFF.
    QTest::newRow("overlay without x is none") << "button_1:1,2,3,4,0x1,,,,n,Disable,Disable,0x0,12,1;"
                                               << "overlay" << "65535";
    // With no digits after "button_", the slot reads as 0xFFFF.
    QTest::newRow("no digits in the name") << "button_:1,2,3,4;" << "slot" << "65535";
    // A line that ends after H reads every later field at its default.
    const QString shortLine = QStringLiteral("button_2:1,2,3,4;");
    // A line that ends after H leaves every later field at its default.
    QTest::newRow("short: height") << shortLine << "h" << "4";
    QTest::newRow("short: value") << shortLine << "returnValue" << "0";
    QTest::newRow("short: icon") << shortLine << "unpressedIcon" << "";
    QTest::newRow("short: name") << shortLine << "name" << "button_2";
    QTest::newRow("short: host") << shortLine << "hostControl" << "Disable";
    QTest::newRow("short: overlay") << shortLine << "overlay" << "65535";
    QTest::newRow("short: lock") << shortLine << "lockState" << "1";
}

void TestButton::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    ButtonRecord r;
    button_fromCfgLine(r, line);
    // Maps each field name used in the data rows to its value as text. The QVERIFY below catches a
    // field missing here.
    const QMap<QString, QString> values{
        {"slot", QString::number(r.slot)},
        {"x", QString::number(r.x)},
        {"h", QString::number(r.h)},
        {"returnValue", QString::number(r.returnValue)},
        {"unpressedIcon", r.unpressedIcon},
        {"pageGoto", r.pageGoto},
        {"name", r.name},
        {"reportToHost", r.reportToHost},
        {"hostControl", r.hostControl},
        {"trigger", QString::number(r.hostControl_triggerValue)},
        {"overlay", QString::number(r.overlay)},
        {"lockState", QString::number(r.lockState)},
    };
    QVERIFY(values.contains(field));
    QTEST(values.value(field), "value");
}

void TestButton::lineRoundTrip()
{
    // A UTF-8 name survives the cycle. Overlap group 3 is written as 0x0003 and the trigger as
    // 0x1234.
    const QString line = workedLine([](ButtonRecord &r) {
        r.name = QString::fromUtf8("启动");
        r.hostControl = QStringLiteral("Enable");
        r.hostControl_triggerValue = 0x1234;
        r.overlay = 3;
        r.lockState = 2;
    });
    QCOMPARE(line, QString::fromUtf8("button_0:100,50,80,40,0x0020,0012_up.png,0013_down.png,Page3,启动,Enable,Enable,"
                                     "0x1234,0x0003,2;"));
    ButtonRecord r;
    button_fromCfgLine(r, line);
    QString again;
    button_toCfgLine(again, r);
    QCOMPARE(again, line);
}

void TestButton::element_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("pass");
    QTest::addColumn<QByteArray>("bytes");
    // The tail holds return value 0x0020, icon ids 12 and 13, page 3 and overlap group ffff, each
    // a little-endian 16-bit word. With 3 header bytes and 8 coordinate bytes, the element is 21
    // bytes.
    const QByteArray tail = QByteArray::fromHex("2000" "0c00" "0d00" "0300" "ffff");
    // Left, top, right and bottom read 100, 50, 179 and 89, where 179 = 100 + 80 - 1 and 89 = 50 +
    // 40 - 1.
    QTest::newRow("upright") << workedLine() << 0 << 0
                             << QByteArray::fromHex("01c012" "6400" "3200" "b300" "5900") + tail;
    // The page frame is 800 x 480 in every pass of this test.
    QTest::newRow("rotation 1") << workedLine() << 1 << 0
                                << QByteArray::fromHex("01c012" "c602" "6400" "ed02" "b300") + tail;
    QTest::newRow("rotation 2") << workedLine() << 2 << 0
                                << QByteArray::fromHex("01c012" "6c02" "8601" "bb02" "ad01") + tail;
    QTest::newRow("rotation 3") << workedLine() << 3 << 0
                                << QByteArray::fromHex("01c012" "3200" "2c01" "5900" "7b01") + tail;
    // With hostControl Enable, the left word becomes ffff and the top word holds the trigger value
    // 5.
    QTest::newRow("host form") << workedLine([](ButtonRecord &r) {
        r.hostControl = QStringLiteral("Enable");
        r.hostControl_triggerValue = 0x0005;
    }) << 0 << 0 << QByteArray::fromHex("01c012" "ffff" "0500" "b300" "5900") + tail;
    // Pass 1 sets the low bit of the second header byte, turning c0 into c1.
    QTest::newRow("cross-page pass, reported") << workedLine() << 0 << 1
                                               << QByteArray::fromHex("01c112" "6400" "3200" "b300" "5900") + tail;
    // newLine reports nothing and names no icons, page or group. So the second header byte is 81
    // and every word after the value is ffff.
    QTest::newRow("cross-page pass, silent") << newLine << 0 << 1
        << QByteArray::fromHex("018112" "6400" "3200" "b300" "5900" "2000" "ffff" "ffff" "ffff" "ffff");
    // The lower-case enable drops 0x40 from the second header byte, giving 80. 12_up.png and Home
    // give no id (ffff), while 0013_down.png still gives 0d00, and overlap group 2 closes the
    // element.
    QTest::newRow("lower-case enable, short ids") << workedLine([](ButtonRecord &r) {
        r.reportToHost = QStringLiteral("enable");
        r.unpressedIcon = QStringLiteral("12_up.png");
        r.pageGoto = QStringLiteral("Home");
        r.overlay = 2;
    }) << 0 << 0 << QByteArray::fromHex("018012" "6400" "3200" "b300" "5900" "2000" "ffff" "0d00" "ffff" "0200");
}

void TestButton::element()
{
    QFETCH(QString, line);
    QFETCH(int, rotation);
    QFETCH(int, pass);
    ParameterArea area;
    // Filling the area with 0x55 makes a write of any value, zero included, differ from the copy.
    area.bytes.fill(char(0x55));
    const QByteArray before = area.bytes;
    CompileContext c = kindtests::pageContext(&area);
    c.screenRotation = rotation;
    c.pagePassFlag = pass;
    c.vicePageWidth = 800;
    c.vicePageHeight = 480;
    QTEST(kindtests::compiled(button_compilePage, line, c), "bytes");
    QVERIFY(area.bytes == before);  // a button puts nothing into the variables
}

void TestButton::tableRows_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value");
    QTest::newRow("name") << 0 << 0 << "name" << "button_0";
    QTest::newRow("value") << 0 << 5 << "returnValue" << "0x0020";
    QTest::newRow("page in Chinese") << 1 << 8 << QString::fromUtf8("跳转页面") << "";
    QTest::newRow("trigger sub-row") << 0 << 11 << "    _triggerValue" << "0x0000";
    QTest::newRow("trigger sub-row in Chinese") << 1 << 11 << QString::fromUtf8("    _键码触发值") << "0x0000";
}

void TestButton::tableRows()
{
    QFETCH(int, language);
    QFETCH(int, row);
    // createWidget supplies the work record that paramTable lists.
    QCOMPARE(buttonKind.createWidget(request()), 1);
    QStandardItemModel model;
    buttonKind.paramTable(&model, language);
    QCOMPARE(model.rowCount(), 12);  // no overlay and no lock row
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(),
             language == 0 ? QStringLiteral("Parameter") : QString::fromUtf8("参数"));
    QTEST(cell(model, row, 0), "label");
    QTEST(cell(model, row), "value");
}

void TestButton::tableEdits_data()
{
    QTest::addColumn<int>("lock");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    // Lock 1 lets the X edit to 300 through.
    QTest::newRow("moved") << 1 << 1 << "300"
                           << "button_0:300,50,80,40,0x0020,,,,button_0,Disable,Disable,0x0000,0xFFFF,1;";
    QTest::newRow("locked keeps its place") << 2 << 1 << "300"
                                            << "button_0:100,50,80,40,0x0020,,,,button_0,Disable,Disable,0x0000,"
                                               "0xFFFF,2;";
    // A w of 900 is cut to the 800-wide frame, and x moves to 0.
    QTest::newRow("wider than the page") << 1 << 3 << "900"
                                         << "button_0:0,50,800,40,0x0020,,,,button_0,Disable,Disable,0x0000,0xFFFF,1;";
    // x 750 plus w 80 would pass 800, so x is pulled back to 800 - 80 = 720.
    QTest::newRow("past the right edge") << 1 << 1 << "750"
                                         << "button_0:720,50,80,40,0x0020,,,,button_0,Disable,Disable,0x0000,0xFFFF,1;";
    // A , in a text cell would split fields, so the name keeps button_0.
    QTest::newRow("name with a comma kept") << 1 << 0 << "a,Enable"
                                            << "button_0:100,50,80,40,0x0020,,,,button_0,Disable,Disable,0x0000,0xFFFF,1;";
    QTest::newRow("picture with a semicolon kept") << 1 << 6 << "0012_a;b.png"
                                                   << "button_0:100,50,80,40,0x0020,,,,button_0,Disable,Disable,0x0000,"
                                                      "0xFFFF,1;";
    QTest::newRow("value with a comma kept") << 1 << 5 << "0x1,2"
                                             << "button_0:100,50,80,40,0x0020,,,,button_0,Disable,Disable,0x0000,"
                                                "0xFFFF,1;";
    // A lower-case enable in the report row is stored as Disable.
    QTest::newRow("lower-case option") << 1 << 9 << "enable"
                                       << "button_0:100,50,80,40,0x0020,,,,button_0,Disable,Disable,0x0000,0xFFFF,1;";
    // Row 10 is the host option, and Enable is stored as typed.
    QTest::newRow("host on") << 1 << 10 << "Enable"
                             << "button_0:100,50,80,40,0x0020,,,,button_0,Disable,Enable,0x0000,0xFFFF,1;";
}

void TestButton::tableEdits()
{
    QFETCH(int, lock);
    QFETCH(int, row);
    QFETCH(QString, text);
    QCOMPARE(buttonKind.createWidget(request()), 1);
    // The last build's overlap group goes with any edit.
    button_workRecord.overlay = 4;
    buttonKind.setWorkRecordLockState(lock);
    edit(row, text);
    QTEST(buttonKind.workRecordLine(), "line");
    const QRect r = buttonKind.workRecordRect();
    // The canvas widget follows the record's rectangle after the edit.
    QCOMPARE(canvasWidgetAt(buttonKind, 0)->geometry(), r);
}

void TestButton::sizeOfReleasedPicture_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QRect>("rect");
    // A picture that loads sets w and h to its 64 x 32, while x and y stay.
    QTest::newRow("a picture that loads gives its size") << "0012_up.png" << QRect(100, 50, 64, 32);
    QTest::newRow("a missing picture keeps the typed size") << "0014_gone.png" << QRect(100, 50, 80, 40);
    QTest::newRow("an unreadable picture keeps the typed size") << "0015_bad.png" << QRect(100, 50, 80, 40);
    QTest::newRow("no picture") << "" << QRect(100, 50, 80, 40);
}

void TestButton::sizeOfReleasedPicture()
{
    QFETCH(QString, icon);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    projectDir = dir.path() + QLatin1Char('/');
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Icon")));
    // Saves a 64 x 32 picture as the one that loads. 0015_bad.png holds plain text that no image
    // reader accepts.
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(projectDir + QStringLiteral("Icon/0012_up.png")));
    QFile bad(projectDir + QStringLiteral("Icon/0015_bad.png"));
    QVERIFY(bad.open(QIODevice::WriteOnly) && bad.write("not a picture") > 0);
    bad.close();

    QCOMPARE(buttonKind.createWidget(request()), 1);
    // Row 6 is the released icon, as the next check on unpressedIcon confirms.
    edit(6, icon);
    QCOMPARE(button_workRecord.unpressedIcon, icon);
    QTEST(buttonKind.workRecordRect(), "rect");
    // The touch area is the record's rectangle.
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray bytes = kindtests::compiled(button_compilePage, buttonKind.workRecordLine(), c);
    QFETCH(QRect, rect);
    // Bytes 7-8 of the element hold the right edge: 100 + 64 - 1 = 163 with the loaded picture,
    // and 100 + 80 - 1 = 179 otherwise.
    QCOMPARE(int(pelmora::elements::getU16(reinterpret_cast<const uchar *>(bytes.constData()) + 7)),
             rect.right());
}

QTEST_MAIN(TestButton)
#include "tst_button.moc"
