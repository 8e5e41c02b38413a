// The curve kind: the new widget's line and element, the scale and its equal-range guard,
// the reader's fallbacks, the parameter block's bound, the preview and table edits.
#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/curve/curve.h"

#include "tests/designer/kinds/kindtests.h"
#include "tests/support/scripteddialogs.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>

using namespace kestrune;
using pelmora::elements::ParameterArea;

namespace {

// The new widget's line as createWidget writes it for request(): after the "curve_0:" key come 17
// comma fields counted from 0, parameterAddr 0xFFFF first, then X 100, Y 50, W 200 and H 100 as in
// the request's rectangle, and the lock state 1 last.
const QString newLine = QStringLiteral("curve_0:0xFFFF,100,50,200,100,50,50,256,0x00B400,0,1,1,curve_0,R-L,256,0,1;");

// Reads newLine into a CurveRecord, lets the caller change members and writes the record back, so
// a row names what it alters instead of a field index.
QString lineWith(const std::function<void(CurveRecord &)> &change)
{
    return kindtests::lineWith(newLine, curve_fromCfgLine, curve_toCfgLine, change);
}

// The context's parameter area receives any parameter block and any logged error, which the tests
// read after the call.
QByteArray compile(const QString &line, CompileContext &c)
{
    return kindtests::compiled(curve_compilePage, line, c);
}

QStringList fieldsOf(const QString &line)
{
    // Takes the text after the first colon and drops the closing ';', so index 0 is parameterAddr;
    // a line without the trailing ';' would lose its last character instead.
    QString values = line.mid(line.indexOf(QLatin1Char(':')) + 1);
    values.chop(1);
    return values.split(QLatin1Char(','));
}

// The new widget's line with some values replaced: "index=text" (0 = parameterAddr); a
// negative count of fields cuts the line to that many.
QString lineWithFields(const QStringList &changes, int keep = 17)
{
    QStringList fields = fieldsOf(newLine);
    for (const QString &change : changes) {
        const int eq = change.indexOf(QLatin1Char('='));
        fields[change.left(eq).toInt()] = change.mid(eq + 1);
    }
    // With keep 17 every field stays; keep 16 drops the lock state, which the reader then has to
    // supply, as the "no lock" row checks.
    return QStringLiteral("curve_0:") + fields.mid(0, keep).join(QLatin1Char(',')) + QLatin1Char(';');
}

void compareFields(const QString &line, const QStringList &expected)
{
    // The written line must still hold all 17 fields; only the listed indexes are compared, the
    // rest may hold anything.
    const QStringList fields = fieldsOf(line);
    QCOMPARE(fields.size(), 17);
    for (const QString &e : expected) {
        const int eq = e.indexOf(QLatin1Char('='));
        QCOMPARE(fields.at(e.left(eq).toInt()), e.mid(eq + 1));
    }
}

}  // namespace

class TestCurve : public QObject {
    Q_OBJECT

    QLabel m_canvas;
    // Write-address counter handed to createWidget through request(); init sets it to 0x0010 so a
    // test can see whether a curve took an address.
    quint16 m_next = 0;
    // Records the dialogs the code under test would show; tableEdits expects none.
    pelmora::test::ScriptedDialogs m_dialogs;

    NewWidgetRequest request()
    {
        // The rectangle matches newLine's X, Y, W and H, so a fresh curve writes exactly newLine.
        NewWidgetRequest r;
        r.canvas = &m_canvas;
        r.rect = QRect(100, 50, 200, 100);
        r.nextWriteAddress = &m_next;
        return r;
    }

    void edit(int row, const QString &text)
    {
        // Builds the work record's parameter table in language 0, changes the value column of one
        // row and applies the table back at an 800 x 480 page of scale 1.0; the page width is what
        // clips the "W 900 at X 100" row, and the out-list of lines is not checked.
        QStandardItemModel model;
        curveKind.paramTable(&model, 0);
        model.setData(model.index(row, 1), text);
        QStringList lines;
        curveKind.applyTable(&model, lines, PageFrame{800, 480, 1.0f});
    }

private slots:
    void init()
    {
        resetDesignerState();
        deleteCanvasWidgets();
        m_next = 0x0010;
        m_dialogs.clear();
    }
    void cleanup() { deleteCanvasWidgets(); }

    void newWidgetLineAndBytes();
    void fullPageAddsNothing();
    void scale_data();
    void scale();
    void equalRangeLogged();
    void elementFields_data();
    void elementFields();
    void lineReading_data();
    void lineReading();
    void parameterBlockBound_data();
    void parameterBlockBound();
    void preview();
    void tableEdits_data();
    void tableEdits();
    void restore_data();
    void restore();
};

void TestCurve::newWidgetLineAndBytes()
{
    // createWidget returns 1 when the curve is placed and 0 when the page has no room.
    QCOMPARE(curveKind.createWidget(request()), 1);
    QCOMPARE(curveKind.workRecordLine(), newLine);
    // A curve takes no variable, now or when pasted.
    QCOMPARE(int(m_next), 0x0010);
    QVERIFY(!curveKind.takeFreshAddresses);

    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    c.pagePassFlag = 1;  // never carried by this kind
    QCOMPARE(compile(newLine, c), QByteArray::fromHex("0d00ffff14" "640032002b019500" "320032006400" "a00500" "000101"));
    // With parameterAddr 0xFFFF no parameter block is placed and nothing is logged, so the whole
    // area stays zero.
    QVERIFY(area.errorLog.isEmpty());
    QCOMPARE(area.bytes.count('\0'), area.bytes.size());
}

void TestCurve::fullPageAddsNothing()
{
    // Twelve curves fill a page; the thirteenth is refused with 0 and the work record keeps the
    // last placed curve's line.
    for (int i = 0; i < 12; ++i)
        QCOMPARE(curveKind.createWidget(request()), 1);
    const QString last = curveKind.workRecordLine();
    QCOMPARE(curveKind.createWidget(request()), 0);
    QCOMPARE(curveKind.workRecordLine(), last);
}

void TestCurve::scale_data()
{
    QTest::addColumn<int>("h");
    QTest::addColumn<QString>("maxData");
    QTest::addColumn<QString>("minData");
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("equal");
    // The scale is H * 256 / (maxData - minData) rounded on the tenth: 100 * 256 / 300 = 85.3
    // gives 85 and 48 * 256 / 100 = 122.9 gives 123, while with H 1 the tenth 5 of 256 / 170 =
    // 1.50 keeps 1 and the 6 of 256 / 160 = 1.6 gives 2. Only the difference counts, so 1256 and
    // 1000 act as 256 and 0; an empty range falls back to 256 and sets the flag.
    QTest::newRow("H 100, 256/0") << 100 << "256" << "0" << 100 << false;
    QTest::newRow("H 100, 300/0") << 100 << "300" << "0" << 85 << false;
    QTest::newRow("H 48, 100/0") << 48 << "100" << "0" << 123 << false;
    QTest::newRow("tenth 5 stays") << 1 << "170" << "0" << 1 << false;    // q = 15
    QTest::newRow("tenth 6 rounds up") << 1 << "160" << "0" << 2 << false;  // q = 16
    QTest::newRow("offset range") << 100 << "1256" << "1000" << 100 << false;
    QTest::newRow("equal") << 100 << "50" << "50" << 256 << true;
    QTest::newRow("both 0") << 100 << "0" << "0" << 256 << true;
}

void TestCurve::scale()
{
    QFETCH(int, h);
    QFETCH(QString, maxData);
    QFETCH(QString, minData);
    QFETCH(bool, equal);
    bool said = !equal;  // the call must set it either way
    // QTEST compares the result with the row's "scale" column; the flag must then say whether the
    // range was empty.
    QTEST(int(curve_scale(h, maxData, minData, &said)), "scale");
    QCOMPARE(said, equal);
}

void TestCurve::equalRangeLogged()
{
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    // An equal range still yields a full element; the two bytes at offset 17 hold the fallback
    // scale 256 low byte first, and the widget's name and the reason go to the error log.
    const QByteArray element = compile(lineWith([](CurveRecord &r) {
        r.maxData = "70";
        r.minData = "70";
    }), c);
    QCOMPARE(element.size(), curveElementSize);
    QCOMPARE(element.mid(17, 2), QByteArray::fromHex("0001"));
    QCOMPARE(area.errorLog, QStringLiteral("curve_0: maxData equals minData\n"));
}

void TestCurve::elementFields_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("colourFormat");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QByteArray>("expected");
    // Each row picks the offset and width compared in the compiled element: L-R sets the top bit
    // of the channel byte (3 becomes 0x83) while R-L leaves 0x03, colour format 1 copies the three
    // colour bytes as written, X spacing and line width sit side by side at 23, and both reference
    // values are stored low byte first from 13.
    QTest::newRow("channel 3 L-R") << lineWith([](CurveRecord &r) {
        r.channel = 3;
        r.direction = "L-R";
    }) << 0 << 0 << 22 << QByteArray::fromHex("83");
    QTest::newRow("channel 3 R-L") << lineWith([](CurveRecord &r) { r.channel = 3; }) << 0 << 0 << 22
                                   << QByteArray::fromHex("03");
    QTest::newRow("colour RGB888") << newLine << 1 << 0 << 19 << QByteArray::fromHex("00b400");
    QTest::newRow("spacing, width") << lineWith([](CurveRecord &r) {
        r.x_Spacing = 4;
        r.lineWidth = 3;
    }) << 0 << 0 << 23 << QByteArray::fromHex("0403");
    QTest::newRow("reference unrotated") << lineWith([](CurveRecord &r) {
        r.y_ReferenceLine = 0x0102;
        r.y_ReferenceLine_referenceValue = 0x0304;
    }) << 0 << 2 << 13 << QByteArray::fromHex("02010403");
    // Upside down on the 800 x 480 page: the rectangle turns, its size stays.
    QTest::newRow("rotation 2") << newLine << 0 << 2 << 5 << QByteArray::fromHex("f401" "4a01" "bb02" "ad01");
}

void TestCurve::elementFields()
{
    QFETCH(QString, line);
    QFETCH(int, colourFormat);
    QFETCH(int, rotation);
    QFETCH(int, byte);
    QFETCH(QByteArray, expected);
    ParameterArea area;
    CompileContext c = kindtests::pageContext(&area);
    c.colourFormat = colourFormat;
    c.screenRotation = rotation;
    QCOMPARE(compile(line, c).mid(byte, expected.size()), expected);
}

void TestCurve::lineReading_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");  // "index=text" of the line written back
    // Each row reads a line and writes it back: an empty parameterAddr gives 0xFFFF, a hex value
    // is padded to four digits, one without 0x reads as 0, minus signs and other non-digits are
    // dropped (1a2 gives 12), direction keeps only an exact L-R, empty data gives 256 and 0, a max
    // below min sets min to 0, an empty name takes the key, a lock of 0 or none becomes 1, channel
    // keeps its low byte (259 gives 3) and the stored scale is not recomputed.
    QTest::newRow("empty parameterAddr") << lineWithFields({"0="}) << QStringList{"0=0xFFFF"};
    QTest::newRow("hex parameterAddr") << lineWithFields({"0=0x10"}) << QStringList{"0=0x0010"};
    QTest::newRow("parameterAddr without x") << lineWithFields({"0=16"}) << QStringList{"0=0x0000"};
    QTest::newRow("minus dropped") << lineWithFields({"1=-5"}) << QStringList{"1=5"};
    QTest::newRow("maxData digits") << lineWithFields({"14=1a2"}) << QStringList{"14=12"};
    QTest::newRow("direction l-r") << lineWithFields({"13=l-r"}) << QStringList{"13=R-L"};
    QTest::newRow("direction LR") << lineWithFields({"13=LR"}) << QStringList{"13=R-L"};
    QTest::newRow("direction L-R") << lineWithFields({"13=L-R"}) << QStringList{"13=L-R"};
    QTest::newRow("empty data") << lineWithFields({"14=", "15="}) << QStringList{"14=256", "15=0"};
    QTest::newRow("max below min") << lineWithFields({"14=100", "15=200"}) << QStringList{"14=100", "15=0"};
    QTest::newRow("empty name") << lineWithFields({"12="}) << QStringList{"12=curve_0"};
    QTest::newRow("lock 0") << lineWithFields({"16=0"}) << QStringList{"16=1"};
    QTest::newRow("no lock") << lineWithFields({}, 16) << QStringList{"16=1", "15=0"};
    QTest::newRow("channel low byte") << lineWithFields({"9=259"}) << QStringList{"9=3"};
    QTest::newRow("scale kept") << lineWithFields({"7=77"}) << QStringList{"7=77"};
}

void TestCurve::lineReading()
{
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    CurveRecord r;
    curve_fromCfgLine(r, line);
    QString written;
    curve_toCfgLine(written, r);
    compareFields(written, expected);
}

void TestCurve::parameterBlockBound_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("parameterAddr");
    QTest::addColumn<bool>("placed");
    // The 21-byte block goes at byte 2 * parameterAddr in the area; for either area limit the last
    // address that fits sits one word below the first that does not.
    QTest::newRow("0x6FF5 fits") << pelmora::elements::kWidgetAreaLimit << 0x6FF5 << true;
    QTest::newRow("0x6FF6 beyond") << pelmora::elements::kWidgetAreaLimit << 0x6FF6 << false;
    QTest::newRow("Modbus 0x5FF5 fits") << pelmora::elements::kWidgetAreaLimitModbus << 0x5FF5 << true;
    QTest::newRow("Modbus 0x5FF6 beyond") << pelmora::elements::kWidgetAreaLimitModbus << 0x5FF6 << false;
}

void TestCurve::parameterBlockBound()
{
    QFETCH(int, limit);
    QFETCH(int, parameterAddr);
    QFETCH(bool, placed);
    ParameterArea area(limit);
    CompileContext c = kindtests::pageContext(&area);
    const QByteArray element = compile(lineWith([&](CurveRecord &r) {
        r.parameterAddr = quint16(parameterAddr);
        r.channel = 5;
    }), c);
    QCOMPARE(element.size(), curveElementSize);
    // Bytes 2 and 3 carry parameterAddr low byte first whether or not the block was placed.
    QCOMPARE(int(uchar(element.at(2))) | int(uchar(element.at(3))) << 8, parameterAddr);
    const QByteArray block = area.bytes.mid(2 * parameterAddr, 21);
    if (placed) {
        QVERIFY2(area.errorLog.isEmpty(), qPrintable(area.errorLog));
        // A placed block is the element from byte 4 on, copied into the area.
        QCOMPARE(block, element.mid(4));
    } else {
        QCOMPARE(area.errorLog, QStringLiteral("curve_0: Curve parameterAddr + datas are more than Max value\n"));
        // Out of bounds nothing is written at that spot and the reason is logged under the
        // widget's name.
        QCOMPARE(block.count('\0'), block.size());
    }
}

void TestCurve::preview()
{
    CurveRecord r;
    curve_fromCfgLine(r, lineWith([](CurveRecord &rec) {
        rec.w = 20;
        rec.h = 10;
        rec.y_ReferenceLine = 4;
        rec.lineColor = 0x0000FF;  // not used by the preview
    }));
    // The preview has the record's W and H; the line colour set above must not change it.
    const QImage image = curve_drawPreview(r);
    QCOMPARE(image.size(), QSize(20, 10));
    QString row;
    int opaque = 0;
    // Only the reference row may be drawn: every opaque pixel must lie at y 4 and be opaque red,
    // everything else fully transparent.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            ++opaque;
            QCOMPARE(y, 4);
            QCOMPARE(p, qRgb(255, 0, 0));
        }
    }
    for (int x = 0; x < image.width(); ++x)
        row += qAlpha(image.pixel(x, 4)) ? QLatin1Char('#') : QLatin1Char('.');
    // Runs of three drawn pixels with gaps of four across 20 columns give 9 opaque pixels.
    QCOMPARE(row, QStringLiteral("###....###....###..."));
    QCOMPARE(opaque, 9);
}

void TestCurve::tableEdits_data()
{
    QTest::addColumn<int>("lockState");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    // Rows give the lock state, the table row edited, its new text and the fields expected after:
    // a locked curve (2) keeps X at 100 and its lock yet still takes a channel, W 900 at X 100 on
    // the 800-wide page gives X 0 and W 800, and the edit at row 6 changes field 5 while the
    // stored scale stays 256.
    QTest::newRow("direction L-R") << 1 << 12 << "L-R" << QStringList{"13=L-R"};
    QTest::newRow("locked keeps X") << 2 << 2 << "300" << QStringList{"1=100", "16=2"};
    QTest::newRow("locked takes channel") << 2 << 9 << "7" << QStringList{"9=7", "1=100"};
    QTest::newRow("W 900 at X 100") << 1 << 4 << "900" << QStringList{"1=0", "3=800"};
    QTest::newRow("colour") << 1 << 8 << "0x123456" << QStringList{"8=0x123456"};
    QTest::newRow("scale kept") << 1 << 6 << "20" << QStringList{"5=20", "7=256"};
}

void TestCurve::tableEdits()
{
    QFETCH(int, lockState);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(curveKind.createWidget(request()), 1);
    curveKind.setWorkRecordLockState(lockState);
    edit(row, text);
    compareFields(curveKind.workRecordLine(), expected);
    // No edit in these rows may raise a dialog.
    QCOMPARE(m_dialogs.count(), 0);
}

void TestCurve::restore_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("error");
    // Slots 0 to 11 exist, as twelve curves fill a page; a key without digits reports index 65535.
    QTest::newRow("slot 11 fits") << QString(newLine).replace("curve_0:", "curve_11:") << "";
    QTest::newRow("slot 12") << QString(newLine).replace("curve_0:", "curve_12:") << "Error edit index:12";
    QTest::newRow("no digits") << QString(newLine).replace("curve_0:", "curve_x:") << "Error edit index:65535";
}

void TestCurve::restore()
{
    QFETCH(QString, line);
    QFETCH(QString, error);
    QCOMPARE(restoreCanvasWidget(curveKind, line, &m_canvas, 1.0f, QString()), error);
    if (!error.isEmpty())
        return;
    // A restored curve shows its preview, not its name.
    const QLabel *label = m_canvas.findChild<QLabel *>(line.left(line.indexOf(QLatin1Char(':'))));
    QVERIFY(label);
    const QPixmap picture = label->pixmap(Qt::ReturnByValue);
    QVERIFY(!picture.isNull());
    // The picture has the line's W and H, as the scale is 1.0.
    QCOMPARE(picture.size(), QSize(200, 100));
}

QTEST_MAIN(TestCurve)
#include "tst_curve.moc"
