// The curve element with the kinds registered as the program does: where samples land
// (reference line, scale, the rectangle's limits, either direction), a spacing of 0 from
// the record or a parameter block, and groups redrawn together when a channel has new data.

#include "tests/emulator/elements/elementfixture.h"

#include "emulator/elements/curve.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/kindrecords.h"

#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::elements;
using namespace vimbrel::test;

namespace cv = pelmora::records::curve;

namespace {

// The page colour is passed to startElements. The zero-spacing test expects it inside the
// rectangle where no line was drawn.
constexpr quint16 kPageColour = 0x0010;
constexpr quint16 kLine = 0xFFE0;
// Corners are inclusive: 49 - 10 + 1 = 40 columns and 34 - 5 + 1 = 30 rows.
constexpr int kX1 = 10, kY1 = 5, kX2 = 49, kY2 = 34;  // 40 x 30

struct CurveParts {
    int channel = 0;
    bool fromLeft = false;
    int spacing = 4;
    int lineWidth = 1;
    int referenceLine = 20;
    int referenceValue = 0;
    int scale = 256;
    quint16 colour = kLine;
};

// fromLeft is packed into the channel field as bit 0x80.
QByteArray curvePayload(const CurveParts &s)
{
    QByteArray p(cv::layout.payloadLength, '\0');
    auto *d = reinterpret_cast<uchar *>(p.data());
    using pelmora::records::putField;
    putField(d, cv::x1, kX1);
    putField(d, cv::y1, kY1);
    putField(d, cv::x2, kX2);
    putField(d, cv::y2, kY2);
    putField(d, cv::referenceLine, quint32(s.referenceLine));
    putField(d, cv::referenceValue, quint32(s.referenceValue));
    putField(d, cv::scale, quint32(s.scale));
    putField(d, cv::lineColor, s.colour);
    putField(d, cv::channel, quint32(s.channel | (s.fromLeft ? 0x80 : 0)));
    putField(d, cv::spacing, quint32(s.spacing));
    putField(d, cv::lineWidth, quint32(s.lineWidth));
    return p;
}

QByteArray curveRecord(const CurveParts &s) { return displayRecord(13, curvePayload(s)); }

// Newest sample last.
void feed(int channel, const QVector<quint16> &samples)
{
    CurveChannel &c = curveChannel(channel);
    for (quint16 s : samples) {
        c.samples[c.writeIndex] = s;
        c.writeIndex = quint16((c.writeIndex + 1) % kCurveRing);
    }
    c.newData = 1;
}

bool lineAt(int x, int y) { return engine.layers.displayLayer.pixel(x, y) == rgbOf565(kLine); }

// Rows of column x inside the rectangle that hold the line colour.
QVector<int> lineRows(int x)
{
    QVector<int> rows;
    for (int y = kY1; y <= kY2; ++y)
        if (lineAt(x, y))
            rows.append(y);
    return rows;
}

// Counts line-coloured pixels over the whole screen, not just the rectangle.
int linePixels()
{
    int n = 0;
    for (int y = 0; y < engine.screenHeight; ++y)
        for (int x = 0; x < engine.screenWidth; ++x)
            n += lineAt(x, y) ? 1 : 0;
    return n;
}

}  // namespace

class TestElementsCurve : public QObject
{
    Q_OBJECT

private slots:
    // A 64x40 screen holds the 40x30 rectangle with free columns on both sides.
    void init()
    {
        ElementImageParts parts;
        parts.width = 64;
        parts.height = 40;
        startElements(buildElementImage(parts), kPageColour);
        resetElementDispatch();
        registerKinds();
        registerFrameLoopHooks();
        resetTouchTables();
    }

    void samplesLand_data();
    void samplesLand();
    void zeroSpacingDrawsNoSegment_data();
    void zeroSpacingDrawsNoSegment();
    void groupRedrawnOnNewData();
};

// Worked example: the baseline row is 5 + 20 + referenceValue. A newest sample of 2 lands on row
// 23 and an older sample of 0 on row 25. A sample of 500 is clamped to the top row 5. With
// referenceValue 20 the baseline would be row 45, so it is clamped to the lowest row 34.
void TestElementsCurve::samplesLand_data()
{
    QTest::addColumn<bool>("fromLeft");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<int>("referenceValue");
    QTest::addColumn<int>("older");
    QTest::addColumn<int>("newest");
    QTest::addColumn<int>("column");  // of the newest sample
    QTest::addColumn<QVector<int>>("rows");
    QTest::addColumn<int>("olderRow");
    using V = QVector<int>;
    // Reference line 20: the baseline is y1 + 20 + referenceValue, sample s lies s pixels above it.
    QTest::newRow("R-L: newest at the right edge") << false << 1 << 0 << 0 << 2 << kX2 << V{kY1 + 18} << kY1 + 20;
    QTest::newRow("L-R: newest at the left edge") << true << 1 << 0 << 0 << 2 << kX1 << V{kY1 + 18} << kY1 + 20;
    QTest::newRow("the reference value on the reference line") << false << 1 << 3 << 3 << 3 << kX2 << V{kY1 + 20}
                                                               << kY1 + 20;
    QTest::newRow("above the rectangle: its top row") << false << 1 << 0 << 500 << 500 << kX2 << V{kY1} << kY1;
    QTest::newRow("below the rectangle: its lowest row") << false << 1 << 20 << 0 << 0 << kX2 << V{kY2} << kY2;
    QTest::newRow("R-L, width 3: from the third column in") << false << 3 << 0 << 0 << 2 << kX2 - 2
                                                            << V{kY1 + 18, kY1 + 19, kY1 + 20} << kY1 + 20;
}

// Twelve older samples come before the newest one, so the older value fills the whole width. With
// spacing 4, five segments is 20 columns, so width 1 from the right puts the check at column 29.
// Loading draws at once and clears the channel's newData.
void TestElementsCurve::samplesLand()
{
    QFETCH(bool, fromLeft);
    QFETCH(int, lineWidth);
    QFETCH(int, referenceValue);
    QFETCH(int, older);
    QFETCH(int, newest);
    QFETCH(int, column);
    QFETCH(QVector<int>, rows);
    QFETCH(int, olderRow);
    QVector<quint16> samples(12, quint16(older));
    samples.append(quint16(newest));
    feed(0, samples);
    CurveParts s;
    s.fromLeft = fromLeft;
    s.lineWidth = lineWidth;
    s.referenceValue = referenceValue;
    curve_load(0, curveRecord(s));
    QCOMPARE(lineRows(column), rows);
    // Five segments along, an older sample.
    const int along = fromLeft ? kX1 + 20 : kX2 - lineWidth + 1 - 20;
    QVERIFY(lineAt(along, olderRow));
    // Nothing leaves the rectangle.
    QCOMPARE(lineRows(kX1 - 1), QVector<int>());
    QCOMPARE(lineRows(kX2 + 1), QVector<int>());
    QCOMPARE(int(curveChannel(0).newData), 0);
}

void TestElementsCurve::zeroSpacingDrawsNoSegment_data()
{
    QTest::addColumn<bool>("block");
    QTest::newRow("spacing 0 in the record") << false;
    QTest::newRow("spacing 0 in a parameter block") << true;
}

// With a parameter block, the memory at byte address 2 * kBlock holds the block count and then a
// payload with spacing 0. The record's own payload keeps spacing 4, yet spacing 0 is expected in
// the table, which shows the block is what gets read.
void TestElementsCurve::zeroSpacingDrawsNoSegment()
{
    QFETCH(bool, block);
    feed(0, {1, 2, 3});
    CurveParts s;
    s.spacing = 0;
    constexpr quint16 kBlock = 0x0100;
    if (block) {
        QByteArray memory(1, char(cv::layout.blockCount));
        memory += curvePayload(s);
        writeVariableBytes(2u * kBlock, memory.constData(), memory.size());
        s.spacing = 4;  // the record's own payload is not read
    }
    // With no block, the block address passed is 0xFFFF.
    curve_load(block ? 1 : 0, displayRecord(13, curvePayload(s), block ? kBlock : 0xFFFF));
    QCOMPARE(int(curveTable().count), 1);
    QCOMPARE(int(curveTable().entries[0].spacing), 0);
    QCOMPARE(linePixels(), 0);
    // The rectangle shows the page background.
    QCOMPARE(engine.layers.displayLayer.pixel(kX1 + 5, kY1 + 20), rgbOf565(kPageColour));
}

// Both curves share a rectangle and a group. A tick without new data leaves the second curve
// covering the first. New data on channel 1 redraws the whole group, so the line at row 15 comes
// back alongside the line at row 30.
void TestElementsCurve::groupRedrawnOnNewData()
{
    CurveParts a;
    a.channel = 0;
    a.referenceLine = 10;
    CurveParts b = a;
    b.channel = 1;
    b.referenceLine = 25;
    curve_load(0, curveRecord(a));
    QVERIFY(lineAt(kX1 + 8, kY1 + 10));
    curve_load(0, curveRecord(b));
    // The later curve over the same rectangle covers the earlier one.
    QVERIFY(!lineAt(kX1 + 8, kY1 + 10));
    QVERIFY(lineAt(kX1 + 8, kY1 + 25));
    QCOMPARE(int(curveTable().entries[0].group), int(curveTable().entries[1].group));

    // No new data: a tick redraws nothing.
    frameHooks.deviceTicks(2);
    frameHooks.animatedTicks();
    QVERIFY(!lineAt(kX1 + 8, kY1 + 10));

    feed(1, {0});
    frameHooks.deviceTicks(2);
    frameHooks.animatedTicks();
    QVERIFY(lineAt(kX1 + 8, kY1 + 10));
    QVERIFY(lineAt(kX1 + 8, kY1 + 25));
    QCOMPARE(int(curveChannel(1).newData), 0);
}

QTEST_MAIN(TestElementsCurve)
#include "tst_elements_curve.moc"
