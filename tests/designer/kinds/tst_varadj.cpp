// The varAdj kind: its line, its touch element at every rotation and in every frame, the
// limits fitted to the data type, and the key added, edited and restored through its
// descriptor, taking the size of its unpressed picture only when that picture loads.
#include "designer/common/designerstate.h"
#include "designer/common/picturepreview.h"
#include "designer/flash/iconrefcheck.h"
#include "designer/flash/linereferences.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/varadj/varadj.h"
#include "designer/window/canvasmouse.h"

#include "tests/designer/kinds/kindtests.h"
#include "tests/support/scripteddialogs.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// The exact line that createWidget records for a key drawn at (100, 50), 80 × 40, when the next
// write address is 0x0010. newKeyLine compares against it, and the other helpers derive their
// lines from it.
const QString newLine = QStringLiteral(
    "varAdj_0:100,50,80,40,0x0010,1,0,100,uchar,+,Loop,Once,,,varAdj_0,Disable,Disable,0x0000,1;");

// Parse newLine, let the lambda change the record, and write it back, so each row varies only in
// the fields it sets.
QString lineWith(const std::function<void(VarAdjRecord &)> &change)
{
    return kindtests::lineWith(newLine, varAdj_fromCfgLine, varAdj_toCfgLine, change);
}

QByteArray compile(const QString &line, CompileContext &c)
{
    return kindtests::compiled(varAdj_compilePage, line, c);
}

using kindtests::cell;

}  // namespace

// varAdjKind is shared by all tests. Its slots, work record and canvas widgets persist between
// slots unless init clears them. m_canvas is the parent of every key label.
class TestVarAdj : public QObject {
    Q_OBJECT

    QLabel m_canvas;
    // The address counter that createWidget reads and advances through request(). init resets it
    // to 0x0010 so that every new key takes 0x0010.
    quint16 m_next = 0;
    // A fresh temporary project for each test, so pictures saved under Icon/ in one test are never
    // seen by another.
    std::unique_ptr<QTemporaryDir> m_dir;
    pelmora::test::ScriptedDialogs m_dialogs;

    // This rect matches the 100,50,80,40 fields of newLine.
    NewWidgetRequest request()
    {
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        r.rect = QRect(100, 50, 80, 40);
        r.nextWriteAddress = &m_next;
        return r;
    }

    // The work record after the row's text is applied through the table.
    void edit(int row, const QString &text)
    {
        // Builds the table from slot 0's work record, edits column 1 of the given row, and applies
        // the whole table back. applyTable gets an 800 × 480 frame at scale 1, which is the page
        // that keepsOnThePageUnlessLocked clamps against. The list of lines it fills is not
        // checked.
        QStandardItemModel model;
        varAdjKind.paramTable(&model, 0);
        model.setData(model.index(row, 1), text);
        QStringList lines;
        varAdjKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    }

private slots:
    void init()
    {
        // Clears the kind's slots and work record. Without this, the 256 keys made by
        // fullPageAddsNothing would leave later tests with no free slot.
        resetDesignerState();
        deleteCanvasWidgets();
        m_next = 0x0010;
        m_dialogs.clear();
        m_dir.reset(new QTemporaryDir);
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Icon")));
        // projectDir needs its trailing slash, because callers append "Icon/..." directly.
        projectDir = m_dir->path() + QLatin1Char('/');
    }
    void cleanup() { deleteCanvasWidgets(); }

    void newKeyLine();
    void fullPageAddsNothing();
    void lineReading_data();
    void lineReading();
    void newKeyGoldenBytes();
    void typeWordBits_data();
    void typeWordBits();
    void rotations_data();
    void rotations();
    void hostTriggeredForm();
    void optionBytes_data();
    void optionBytes();
    void limitsFittedToTheDataType_data();
    void limitsFittedToTheDataType();
    void tableEdits_data();
    void tableEdits();
    void keepsOnThePageUnlessLocked();
    void takesTheSizeOnlyOfAPictureThatLoads();
    void dragResizeTakesOnlyALoadedPicture_data();
    void dragResizeTakesOnlyALoadedPicture();
    void restoreErrors_data();
    void restoreErrors();
    void freshAddressAndIcons();
};

void TestVarAdj::newKeyLine()
{
    // A return of 1 means a key was added; fullPageAddsNothing shows that 0 means none was.
    QCOMPARE(varAdjKind.createWidget(request()), 1);
    QCOMPARE(varAdjKind.workRecordLine(), newLine);
    QCOMPARE(int(m_next), 0x11);  // one word, whatever the data type
    QVERIFY(canvasWidgetAt(varAdjKind, 0));
    // The new canvas label shows the object name.
    QCOMPARE(canvasWidgetAt(varAdjKind, 0)->text(), QStringLiteral("varAdj_0"));
    VarAdjRecord r;
    varAdj_fromCfgLine(r, newLine);
    QString again;
    varAdj_toCfgLine(again, r);
    QCOMPARE(again, newLine);
}

void TestVarAdj::fullPageAddsNothing()
{
    // 256 keys fill slots 0 to 255.
    for (int i = 0; i < 256; ++i)
        QCOMPARE(varAdjKind.createWidget(request()), 1);
    QCOMPARE(freeSlot(varAdjKind), -1);
    const quint16 next = m_next;
    // With no free slot, createWidget adds nothing: it takes no address, creates no label, and
    // sets fullMessage.
    QCOMPARE(varAdjKind.createWidget(request()), 0);
    QCOMPARE(m_next, next);
    QCOMPARE(m_canvas.findChildren<QLabel *>().size(), 256);
    QCOMPARE(QString::fromLatin1(varAdjKind.fullMessage), QStringLiteral("New varAdj id is over the maximum"));
}

void TestVarAdj::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // %1 is x, %2 writeAddr, %3 adjStep, %4 minValue, and %5 covers everything from the name to
    // the lock state.
    const QString base = QStringLiteral("varAdj_4:%1,50,80,40,%2,%3,%4,100,uchar,+,Loop,Once,a.png,b.png,%5;");
    QTest::newRow("minus of X dropped") << base.arg("-5", "0x10", "1", "0", "n,Disable,Disable,0x0,1") << "x" << "5";
    QTest::newRow("minValue keeps its minus") << base.arg("1", "0x10", "1", "-5", "n,Disable,Disable,0x0,1")
                                              << "minValue" << "-5";
    // "1-2" is not a whole number and reads as 0.
    QTest::newRow("minValue 1-2 is no number") << base.arg("1", "0x10", "1", "1-2", "n,Disable,Disable,0x0,1")
                                               << "minValue" << "0";
    // Without the "0x" prefix, the address reads as 0 rather than as decimal 12.
    QTest::newRow("writeAddr without x") << base.arg("1", "12", "1", "0", "n,Disable,Disable,0x0,1")
                                         << "writeAddr" << "0";
    QTest::newRow("adjStep minus dropped") << base.arg("1", "0x10", "-3", "0", "n,Disable,Disable,0x0,1")
                                           << "adjStep" << "3";
    // An empty name falls back to the line's key.
    QTest::newRow("empty name") << base.arg("1", "0x10", "1", "0", ",Disable,Disable,0x0,1") << "name"
                                << "varAdj_4";
    // Only the exact word "Enable" is kept for reportToHost; the lower-case form reads as Disable.
    QTest::newRow("enable in lower case") << base.arg("1", "0x10", "1", "0", "n,enable,Enable,0x5,1")
                                          << "reportToHost" << "Disable";
    QTest::newRow("hostControl Enable") << base.arg("1", "0x10", "1", "0", "n,enable,Enable,0x5,1")
                                        << "hostControl" << "Enable";
    QTest::newRow("trigger value") << base.arg("1", "0x10", "1", "0", "n,enable,Enable,0x5,1") << "trigger"
                                   << "5";
    // Lock 0 reads as 1, while lock 2, the locked state, is kept.
    QTest::newRow("lock 0 reads 1") << base.arg("1", "0x10", "1", "0", "n,Disable,Disable,0x0,0") << "lock" << "1";
    QTest::newRow("locked") << base.arg("1", "0x10", "1", "0", "n,Disable,Disable,0x0,2") << "lock" << "2";
    // Older lines end early.
    const QString older = QStringLiteral("varAdj_4:1,50,80,40,0x10,1,0,100,uchar,+,Loop,Once,a.png,b.png,n,Enable;");
    QTest::newRow("ends after reportToHost: hostControl") << older << "hostControl" << "Disable";
    QTest::newRow("ends after reportToHost: trigger") << older << "trigger" << "0";
    QTest::newRow("ends after reportToHost: lock") << older << "lock" << "1";
    QTest::newRow("ends after reportToHost: report") << older << "reportToHost" << "Enable";
    // A line with no ';' and no name still takes its name from the key.
    QTest::newRow("ends after the pictures") << "varAdj_4:1,50,80,40,0x10,1,0,100,uchar,+,Loop,Once,a.png,b.png"
                                             << "name" << "varAdj_4";
    // When the line ends at ';' after the first picture, the pressed picture is empty.
    QTest::newRow("pictures end at ;") << "varAdj_4:1,50,80,40,0x10,1,0,100,uchar,+,Loop,Once,a.png;" << "pictures"
                                       << "a.png|";
    QTest::newRow("no digit in the name") << "varAdj_x:1,2,3,4,0x10;" << "slot" << "65535";
}

void TestVarAdj::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    VarAdjRecord r;
    varAdj_fromCfgLine(r, line);
    const QMap<QString, QString> values{
        {"x", QString::number(r.x)},
        {"minValue", QString::number(r.minValue)},
        {"writeAddr", QString::number(r.writeAddr)},
        {"adjStep", QString::number(r.adjStep)},
        {"name", r.name},
        {"reportToHost", r.reportToHost},
        {"hostControl", r.hostControl},
        {"trigger", QString::number(r.hostControl_triggerValue)},
        {"lock", QString::number(r.lockState)},
        {"pictures", r.unpressedIcon + QLatin1Char('|') + r.pressedIcon},
        {"slot", QString::number(r.slot)},
    };
    // Guards against a misspelled field in a row; otherwise value() would return an empty string
    // and the comparison would fail for the wrong reason.
    QVERIFY(values.contains(field));
    QTEST(values.value(field), "value");
}

void TestVarAdj::newKeyGoldenBytes()
{
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    // Golden element for newLine, 27 bytes in all, which the next line ties to varAdjElementSize.
    QCOMPARE(compile(newLine, c),
             QByteArray::fromHex("038018" "64003200b3005900" "1000" "00" "01" "01" "0100" "6400" "0000" "ffff" "ffff"
                                 "00"));
    QCOMPARE(int(varAdjElementSize), 27);
    QVERIFY(area.errorLog.isEmpty());
}

void TestVarAdj::typeWordBits_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("pass");
    QTest::addColumn<int>("highByte");
    // Byte 1 starts at 0x80. "Enable" for reportToHost adds 0x40 and the cross-page pass adds
    // 0x01, giving 0xC1 with both.
    QTest::newRow("plain") << "Disable" << 0 << 0x80;
    QTest::newRow("report") << "Enable" << 0 << 0xC0;
    QTest::newRow("report in the cross-page pass") << "Enable" << 1 << 0xC1;
    QTest::newRow("cross-page pass") << "Disable" << 1 << 0x81;
    QTest::newRow("enable in lower case") << "enable" << 0 << 0x80;
}

void TestVarAdj::typeWordBits()
{
    QFETCH(QString, report);
    QFETCH(int, pass);
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    c.pagePassFlag = pass;
    // The vice page size is set because the cross-page pass takes its frame from it.
    c.vicePageWidth = 800;
    c.vicePageHeight = 480;
    const QByteArray bytes = compile(lineWith([&](VarAdjRecord &r) { r.reportToHost = report; }), c);
    QCOMPARE(int(uchar(bytes.at(0))), 0x03);
    QTEST(int(uchar(bytes.at(1))), "highByte");
}

void TestVarAdj::rotations_data()
{
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("pass");
    QTest::addColumn<QByteArray>("edges");  // bytes 3 to 10
    // The key (100, 50) 80 x 40 on an 800 x 480 page (480 x 800 on the panel at 1 and 3).
    QTest::newRow("0") << 0 << 0 << QByteArray::fromHex("64003200b3005900");
    QTest::newRow("1") << 1 << 0 << QByteArray::fromHex("86016400ad01b300");
    QTest::newRow("2") << 2 << 0 << QByteArray::fromHex("6c028601bb02ad01");
    QTest::newRow("3") << 3 << 0 << QByteArray::fromHex("32006c025900bb02");
    // In the cross-page pass the frame is the vice page (200 x 300; 300 x 200 turned).
    QTest::newRow("1 in the vice page") << 1 << 1 << QByteArray::fromHex("6e0064009500b300");
    QTest::newRow("2 in the vice page") << 2 << 1 << QByteArray::fromHex("1400d2006300f900");
}

void TestVarAdj::rotations()
{
    QFETCH(int, rotation);
    QFETCH(int, pass);
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    c.screenRotation = rotation;
    // At odd rotations the page picture is turned, so its width and height swap to give the 480 ×
    // 800 frame described in the data.
    if (rotation % 2 == 1)
        std::swap(c.pagePictureWidth, c.pagePictureHeight);
    c.pagePassFlag = pass;
    c.vicePageWidth = 200;
    c.vicePageHeight = 300;
    QTEST(compile(newLine, c).mid(3, 8), "edges");
}

void TestVarAdj::hostTriggeredForm()
{
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    const QString line = lineWith([](VarAdjRecord &r) {
        r.hostControl = QStringLiteral("Enable");
        r.hostControl_triggerValue = 0x0005;
    });
    // With host control enabled, the first four edge bytes become 0xFFFF followed by the trigger
    // value in place of the top-left corner.
    QCOMPARE(compile(line, c).mid(3, 8), QByteArray::fromHex("ffff0500b3005900"));
    c.screenRotation = 2;
    // The remaining four bytes still follow the rotation; they match the rotation-2 row of
    // rotations_data.
    QCOMPARE(compile(line, c).mid(3, 8), QByteArray::fromHex("ffff0500bb02ad01"));
}

void TestVarAdj::optionBytes_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    const auto with = [](const std::function<void(VarAdjRecord &)> &change) { return lineWith(change); };
    // A gradation of "-" gives 0, and any other text gives 1.
    QTest::newRow("gradation -") << with([](VarAdjRecord &r) { r.gradation = "-"; }) << 14 << QByteArray("\x00", 1);
    QTest::newRow("gradation other") << with([](VarAdjRecord &r) { r.gradation = "x"; }) << 14 << QByteArray("\x01");
    // Both "Stop" and the lower-case "loop" give 0; only the exact "Loop" keeps the default byte.
    QTest::newRow("Stop") << with([](VarAdjRecord &r) { r.cyclicalCounting = "Stop"; }) << 15 << QByteArray("\x00", 1);
    QTest::newRow("loop in lower case") << with([](VarAdjRecord &r) { r.cyclicalCounting = "loop"; }) << 15
                                        << QByteArray("\x00", 1);
    // Both "Repeat" and the lower-case "once" give 1; only the exact "Once" keeps the default
    // byte.
    QTest::newRow("Repeat") << with([](VarAdjRecord &r) { r.longPress = "Repeat"; }) << 26 << QByteArray("\x01");
    QTest::newRow("once in lower case") << with([](VarAdjRecord &r) { r.longPress = "once"; }) << 26
                                        << QByteArray("\x01");
    QTest::newRow("char") << with([](VarAdjRecord &r) { r.dataType = "char"; }) << 13 << QByteArray("\x80");
    QTest::newRow("bit3") << with([](VarAdjRecord &r) { r.dataType = "bit3"; }) << 13 << QByteArray("\x43");
    // Compiling does not fit the limits to uchar. Max comes first, then min, each as 16 bits low
    // byte first: 65535 is ff ff and -127 is 81 ff.
    QTest::newRow("limits in 16 bits, max first")
        << with([](VarAdjRecord &r) { r.minValue = -127; r.maxValue = 65535; }) << 18
        << QByteArray::fromHex("ffff81ff");
    // Step 300 is 0x012C, stored low byte first as 2c 01.
    QTest::newRow("step") << with([](VarAdjRecord &r) { r.adjStep = 300; }) << 16 << QByteArray::fromHex("2c01");
    QTest::newRow("icons") << with([](VarAdjRecord &r) {
        r.unpressedIcon = "0012_up.png";
        r.pressedIcon = "bad.png";
    }) << 22 << QByteArray::fromHex("0c00ffff");
}

void TestVarAdj::optionBytes()
{
    QFETCH(QString, line);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    QCOMPARE(compile(line, c).mid(offset, bytes.size()), bytes);
}

void TestVarAdj::limitsFittedToTheDataType_data()
{
    QTest::addColumn<QString>("dataType");
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("fittedMin");
    QTest::addColumn<int>("fittedMax");
    QTest::addColumn<int>("fittedStep");
    // A bit type fits the range to 0 to 1 and forces the step to 1; the other types keep their
    // step.
    QTest::newRow("bit3") << "bit3" << -50 << 900 << 7 << 0 << 1 << 1;
    QTest::newRow("char") << "char" << -200 << 300 << 2 << -127 << 127 << 2;
    QTest::newRow("short") << "short" << -40000 << 40000 << 2 << -32767 << 32767 << 2;
    QTest::newRow("uchar") << "uchar" << -1 << 1000 << 2 << 0 << 255 << 2;
    // When the minimum is above the maximum, both values are left untouched, not clamped.
    QTest::newRow("uchar minimum above maximum stays") << "uchar" << 300 << 100 << 2 << 300 << 100 << 2;
    QTest::newRow("ushort") << "ushort" << -5 << 70000 << 2 << 0 << 65535 << 2;
    // An unknown type name is treated like ushort, 0 to 65535.
    QTest::newRow("no type name") << "float" << -5 << 70000 << 2 << 0 << 65535 << 2;
}

void TestVarAdj::limitsFittedToTheDataType()
{
    QFETCH(QString, dataType);
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, step);
    VarAdjRecord r;
    r.dataType = dataType;
    r.minValue = minValue;
    r.maxValue = maxValue;
    r.adjStep = qint16(step);
    varAdj_fitLimits(r);
    QTEST(int(r.minValue), "fittedMin");
    QTEST(int(r.maxValue), "fittedMax");
    QTEST(int(r.adjStep), "fittedStep");
}

void TestVarAdj::tableEdits_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shownRow");
    QTest::addColumn<QString>("shown");
    QTest::newRow("name") << 0 << "speed" << 0 << "speed";
    // Typed without "0x", the address becomes 0. Addresses are shown as four upper-case hex
    // digits.
    QTest::newRow("writeAddr without x") << 5 << "12" << 5 << "0x0000";
    QTest::newRow("writeAddr") << 5 << "0x2a" << 5 << "0x002A";
    // Switching to char keeps minValue 0, since it is already within char's range. Switching to
    // bit3 lowers maxValue from 100 to 1.
    QTest::newRow("char limits") << 9 << "char" << 7 << "0";
    QTest::newRow("bit type sets the upper limit") << 9 << "bit3" << 8 << "1";
    // The typed minValue -7 is fitted to the key's uchar type and shown as 0.
    QTest::newRow("minValue typed") << 7 << "-7" << 7 << "0";  // uchar
    QTest::newRow("trigger value") << 17 << "0x5" << 17 << "0x0005";
    QTest::newRow("hostControl") << 16 << "Enable" << 16 << "Enable";
    // Any word other than "Enable" is shown as Disable.
    QTest::newRow("hostControl other word") << 16 << "on" << 16 << "Disable";
}

void TestVarAdj::tableEdits()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(int, shownRow);
    QCOMPARE(varAdjKind.createWidget(request()), 1);
    edit(row, text);
    QStandardItemModel model;
    varAdjKind.paramTable(&model, 0);
    // The table has 18 rows. The trigger value sits at row 17, indented under hostControl.
    QCOMPARE(model.rowCount(), 18);
    QCOMPARE(model.index(17, 0).data().toString(), QStringLiteral("    _triggerValue"));
    QTEST(cell(model, shownRow), "shown");
    // The line keeps the lock state and the object name.
    QVERIFY(varAdjKind.workRecordLine().startsWith(QStringLiteral("varAdj_0:")));
    QVERIFY(varAdjKind.workRecordLine().endsWith(QStringLiteral(",1;")));
}

void TestVarAdj::keepsOnThePageUnlessLocked()
{
    QCOMPARE(varAdjKind.createWidget(request()), 1);
    // Row 3 is W. A width of 900 is cut to the 800-wide page and the key moves to x = 0.
    edit(3, QStringLiteral("900"));  // W above the page width
    QCOMPARE(varAdjKind.workRecordRect(), QRect(0, 50, 800, 40));
    edit(1, QStringLiteral("790"));  // past the right edge
    // With W at 800, any x past 0 would overflow the page, so x = 790 is pulled back to 0.
    QCOMPARE(varAdjKind.workRecordRect(), QRect(0, 50, 800, 40));
    edit(3, QStringLiteral("80"));
    edit(1, QStringLiteral("790"));
    // With W at 80, x is limited to 800 − 80 = 720, and the canvas label follows the record.
    QCOMPARE(varAdjKind.workRecordRect(), QRect(720, 50, 80, 40));
    QCOMPARE(canvasWidgetAt(varAdjKind, 0)->geometry(), QRect(720, 50, 80, 40));
    varAdjKind.setWorkRecordLockState(2);
    // At lock state 2, position and size edits are ignored.
    edit(1, QStringLiteral("10"));
    edit(4, QStringLiteral("90"));
    QCOMPARE(varAdjKind.workRecordRect(), QRect(720, 50, 80, 40));
    QCOMPARE(varAdjKind.workRecordLockState(), 2);
}

void TestVarAdj::takesTheSizeOnlyOfAPictureThatLoads()
{
    QImage picture(80, 40, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(projectDir + QStringLiteral("Icon/0012_up.png")));
    QFile broken(projectDir + QStringLiteral("Icon/0013_broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    NewWidgetRequest r = request();
    r.rect = QRect(100, 50, 150, 90);
    QCOMPARE(varAdjKind.createWidget(r), 1);
    // A missing or unreadable picture leaves the key its drawn size.
    edit(13, QStringLiteral("0099_missing.png"));
    QCOMPARE(varAdjKind.workRecordRect().size(), QSize(150, 90));
    QVERIFY(varAdjKind.preview(varAdjKind.workRecordLine()).isNull());
    edit(13, QStringLiteral("0013_broken.png"));
    QCOMPARE(varAdjKind.workRecordRect().size(), QSize(150, 90));
    // A picture that loads gives the key its size, whatever was drawn.
    edit(13, QStringLiteral("0012_up.png"));
    QCOMPARE(varAdjKind.workRecordRect(), QRect(100, 50, 80, 40));
    QCOMPARE(varAdjKind.preview(varAdjKind.workRecordLine()).size(), QSize(80, 40));
}

void TestVarAdj::dragResizeTakesOnlyALoadedPicture_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");
    // The key is 150 x 90 and dragged to 120 x 70.
    QTest::newRow("loads: its size") << "0012_up.png" << QSize(80, 40);
    QTest::newRow("missing: no 20 x 20 stand-in") << "0099_missing.png" << QSize(150, 90);
    // With no picture named, the dragged size is kept.
    QTest::newRow("none: the drag") << "" << QSize(120, 70);
}

// The window's live resize through the kind's rule, its picture drawn as the window draws
// the rule's source: the kind's preview of the work record's line, or the Icon-folder file
// with its 20 x 20 stand-in.
void TestVarAdj::dragResizeTakesOnlyALoadedPicture()
{
    QFETCH(QString, picture);
    QImage red(80, 40, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(projectDir + QStringLiteral("Icon/0012_up.png")));
    varAdjKind.loadWorkRecord(lineWith([&](VarAdjRecord &r) {
        r.unpressedIcon = picture;
        r.w = 150;
        r.h = 90;
    }));
    LiveResizeHooks hooks;
    // The hooks read and write the kind's work record directly, so the test checks the record that
    // the step leaves behind.
    hooks.rect = varAdjKind.workRecordRect;
    hooks.setRect = varAdjKind.setWorkRecordRect;
    hooks.field = [](const char *field) { return varAdjKind.fieldText(varAdjKind.workRecordLine(), field); };
    hooks.picture = [] {
        const PreviewRule &rule = varAdjKind.liveResize.picture;
        if (rule.source == PreviewSource::IconPicture)
            return loadImageOrPlaceholder(projectDir + QStringLiteral("Icon/")
                                          + varAdjKind.fieldText(varAdjKind.workRecordLine(), rule.fields[0]));
        return varAdjKind.preview(varAdjKind.workRecordLine());
    };
    // Reports the picture's own size as the shown size, without drawing anything.
    hooks.show = [](const QImage &image, int) { return image.size(); };
    hooks.table = [] {};
    hooks.sideIcon = [] {};
    hooks.log = [](const QString &) {};
    // One resize step, dragging the 150 × 90 key to 120 × 70 at the same origin, at scale 1.
    liveResizeStep(varAdjKind.liveResize, QStringLiteral("varAdj_0"), 0, QRect(100, 50, 120, 70), QPoint(100, 50),
                   1.0f, hooks);
    QTEST(varAdjKind.workRecordRect().size(), "size");
}

void TestVarAdj::restoreErrors_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error");
    // An empty result means the line was restored; slots run from 0 to 255.
    QTest::newRow("slot 255 fits") << "varAdj_255:1,2,30,40,0x10;" << "";
    QTest::newRow("slot 256") << "varAdj_256:1,2,30,40,0x10;" << "Error varAdj index:256";
    // A key with no digits reads slot 65535, which is out of range.
    QTest::newRow("no digits") << "varAdj_x:1,2,30,40,0x10;" << "Error varAdj index:65535";
}

void TestVarAdj::restoreErrors()
{
    QFETCH(QString, line);
    QTEST(restoreCanvasWidget(varAdjKind, line, &m_canvas, 1.0f, QString()), "error");
}

void TestVarAdj::freshAddressAndIcons()
{
    varAdjKind.loadWorkRecord(newLine);
    // The key takes one word from 0x0100, so the next free address returned is 0x0101, and its
    // line now carries 0x0100.
    QCOMPARE(varAdjKind.takeFreshAddresses(0x0100), 0x0101);
    QVERIFY(varAdjKind.workRecordLine().contains(QStringLiteral(",0x0100,")));
    // The build's icon check reads both pictures of a key line.
    IconRefWidget w;
    QVERIFY(iconReferencesOf(2, lineWith([](VarAdjRecord &r) {
        r.unpressedIcon = "0012_up.png";
        r.pressedIcon = "0013_down.png";
    }), &w));
    // The reference is keyed by the line's prefix up to the colon. Both pictures are listed,
    // unpressed first.
    QCOMPARE(w.lineKey, QStringLiteral("varAdj_0:"));
    QCOMPARE(w.singles, (QStringList{"0012_up.png", "0013_down.png"}));
}

QTEST_MAIN(TestVarAdj)
#include "tst_varadj.moc"
