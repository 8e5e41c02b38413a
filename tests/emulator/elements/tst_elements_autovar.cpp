// The autoVar element with the kinds registered as the program does: loop and once runs
// over the bounds, the stop code, its pairs and one report at the end of a once run, the
// byte-wide types, the interval counted in injected device ticks, and the bounds as the
// record stores them.

#include "tests/emulator/elements/elementfixture.h"

#include "emulator/elements/autovar.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/enginewiring.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"
#include "shared/kindrecords.h"

#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::elements;
using namespace vimbrel::test;

namespace fl = pelmora::flash;
namespace av = pelmora::records::autoVar;

namespace {

// The target variable; a 64-bit target spans four 16-bit variables, 0x0030 to 0x0033, because
// target() and setTarget() step kTarget + i for i from 0 to 3.
constexpr quint16 kTarget = 0x0030;
constexpr quint16 kControl = 0x0038;  // clear of a 64-bit target
// These codes go into the record's loop, once and stop fields, and the tests write kLoop or kOnce
// into kControl to start a run; after a once run reaches its bound, the tests expect kControl to
// hold kStopCode.
constexpr quint16 kLoop = 5, kOnce = 6, kStopCode = 9;

// Codes for the record's dataType field; target() has no case for Uint, so it reads Uint like Int,
// as a signed 32-bit value.
enum Type : int { Uchar = 0x00, Ushort = 0x01, Uint = 0x02, Char = 0x80, Short = 0x81, Int = 0x82, LongLong = 0x83 };

// The defaults give a signed 16-bit run from 0 to 100 in steps of 30, adding (gradation 1), on
// every pass (interval 0), with no report.
struct AutoVarParts {
    int type = Short;
    qint64 min = 0;
    qint64 max = 100;
    int step = 30;
    int interval = 0;
    int gradation = 1;
    int report = 0;
    // These are address and value writes; each record slot past pairs.size() gets address 0xFFFF
    // and value 0.
    QVector<QPair<int, int>> pairs;
};

// The most significant byte comes first: 100 gives seven zero bytes and then 0x64, and -10 gives
// seven 0xFF bytes and then 0xF6.
QByteArray bigEndian8(qint64 v)
{
    QByteArray b(8, '\0');
    for (int i = 0; i < 8; ++i)
        b[i] = char(quint64(v) >> (56 - 8 * i));
    return b;
}

// Only the fields in AutoVarParts vary. The target and control addresses and the three codes
// always come from the constants above.
QByteArray autoVarRecord(const AutoVarParts &s)
{
    QByteArray p(av::layout.payloadLength, '\0');
    auto *d = reinterpret_cast<uchar *>(p.data());
    using pelmora::records::putField;
    putField(d, av::targetAddr, kTarget);
    putField(d, av::dataType, quint32(s.type));
    putField(d, av::presetAddr, kControl);
    putField(d, av::loopCode, kLoop);
    putField(d, av::onceCode, kOnce);
    putField(d, av::stopCode, kStopCode);
    const QByteArray lo = bigEndian8(s.min), hi = bigEndian8(s.max);
    // The record stores each bound as eight one-byte fields, indexed 0 to 7 in bigEndian8's order.
    for (int i = 0; i < 8; ++i) {
        putField(d, av::minValue, quint8(lo.at(i)), i);
        putField(d, av::maxValue, quint8(hi.at(i)), i);
    }
    putField(d, av::stepValue, quint32(s.step));
    putField(d, av::interval, quint32(s.interval));
    // Every one of the kWritePairs slots is filled, so unused slots never keep stale bytes.
    for (int i = 0; i < av::kWritePairs; ++i) {
        putField(d, av::writeAddr, i < s.pairs.size() ? quint32(s.pairs.at(i).first) : 0xFFFFu, i);
        putField(d, av::writeValue, i < s.pairs.size() ? quint32(s.pairs.at(i).second) : 0u, i);
    }
    putField(d, av::gradation, quint32(s.gradation));
    putField(d, av::reportToHost, quint32(s.report));
    return displayRecord(17, p);
}

// Builds a 32x16 image with two pages and a zeroed page table, then sets up the engine as the
// program does. Dispatch is reset before the kinds and hooks are registered, so the reset cannot
// drop them. Host reports are drained last, so each test starts with none.
void start()
{
    ImageBuilder b;
    b.settings.panelWidth = 32;
    b.settings.panelHeight = 16;
    // Appends two zeroed page entries and stores where they start at PagePartStart.
    b.setWord(fl::PagePartStart, b.append(QByteArray(2 * fl::kPageEntrySize, '\0')));
    b.setWord(fl::PageCount, 2);
    b.setWord(fl::PictureCount, 2);
    ElementImage image;
    image.image = b.build();
    startElements(image);
    resetElementDispatch();
    registerKinds();
    registerFrameLoopHooks();
    resetTouchTables();
    installPageOps(nullptr);
    takeHostReports();
}

// One engine pass 20 ms after the last.
void pass()
{
    // Two device ticks per 20 ms pass means one tick is 10 ms, the unit intervalCountsDeviceTicks
    // relies on.
    frameHooks.deviceTicks(2);
    frameHooks.animatedTicks();
}

// Mirrors setTarget's layout. The byte-wide types read only the low byte, and Char is
// sign-extended. Ushort and Short read one variable. The 32-bit types join two variables, and
// LongLong joins four, high word first.
qint64 target(int type)
{
    switch (type) {
    case Uchar: return variableLowByte(kTarget);
    case Char: return qint8(variableLowByte(kTarget));
    case Ushort: return readVariable(kTarget);
    case Short: return qint16(readVariable(kTarget));
    case LongLong: {
        quint64 v = 0;
        for (quint16 i = 0; i < 4; ++i)
            v = v << 16 | readVariable(kTarget + i);
        return qint64(v);
    }
    default: return qint32(quint32(readVariable(kTarget)) << 16 | readVariable(kTarget + 1));
    }
}

// The byte-wide types set only the low byte, so the high byte of the variable is left alone.
void setTarget(int type, qint64 v)
{
    if (type == LongLong) {
        for (quint16 i = 0; i < 4; ++i)
            writeVariable(kTarget + i, quint16(quint64(v) >> (48 - 16 * i)));
    } else if (type == Uint || type == Int) {
        writeVariable(kTarget, quint16(quint64(v) >> 16));
        writeVariable(kTarget + 1, quint16(v));
    } else if (type == Uchar || type == Char) {
        setVariableLowByte(kTarget, quint8(v));
    } else {
        writeVariable(kTarget, quint16(v));
    }
}

}  // namespace

class TestElementsAutoVar : public QObject
{
    Q_OBJECT

private slots:
    // start() runs before every test function, so no test sees another's records, variables or
    // reports.
    void init() { start(); }

    void steps_data();
    void steps();
    void onceRunEndsWithStopCodePairsAndOneReport();
    void onceRunPageWriteComesAfterThePairs();
    void ucharStepsOnlyTheLowByte();
    void intervalCountsDeviceTicks();
    void boundsSignExtendTheLowHalf_data();
    void boundsSignExtendTheLowHalf();
    void reportSinkKeepsTheNewest();
};

// Each row gives a starting value and the target expected after each pass. With min and max
// reached, a loop run wraps to the other bound, a once run stays put, gradation 1 adds, gradation
// 0 subtracts, and any other gradation changes nothing.
void TestElementsAutoVar::steps_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("gradation");
    QTest::addColumn<qint64>("min");
    QTest::addColumn<qint64>("max");
    QTest::addColumn<int>("step");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<QVector<qint64>>("values");
    using V = QVector<qint64>;
    // Worked example: from 0 the steps give 30, 60 and 90. Then 120 passes max, so the value is
    // clamped to 100. From max the loop wraps to min 0, then steps to 30.
    QTest::newRow("short loop adding") << int(Short) << int(kLoop) << 1 << qint64(0) << qint64(100) << 30
                                       << qint64(0) << V{30, 60, 90, 100, 0, 30};
    // From 5, subtracting 30 falls below 0, so the value is clamped to 0. From min it wraps to max
    // 100, then goes to 70.
    QTest::newRow("short loop subtracting") << int(Short) << int(kLoop) << 0 << qint64(0) << qint64(100) << 30
                                            << qint64(5) << V{0, 100, 70};
    QTest::newRow("once adding stops at max") << int(Short) << int(kOnce) << 1 << qint64(0) << qint64(100) << 30
                                              << qint64(50) << V{80, 100, 100, 100};
    QTest::newRow("once subtracting stops at min") << int(Short) << int(kOnce) << 0 << qint64(-10) << qint64(100)
                                                   << 30 << qint64(40) << V{10, -10, -10};
    QTest::newRow("other gradation keeps the value") << int(Short) << int(kLoop) << 2 << qint64(0) << qint64(100)
                                                     << 30 << qint64(40) << V{40, 40};
    QTest::newRow("char loop below zero") << int(Char) << int(kLoop) << 0 << qint64(-100) << qint64(100) << 60
                                          << qint64(-20) << V{-80, -100, 100};
    // From 30000: 70000, then 110000 is clamped to 100000, then it wraps to -5, and -5 + 40000
    // gives 39995. This needs both variables of the 32-bit target.
    QTest::newRow("int loop beyond 16 bits") << int(Int) << int(kLoop) << 1 << qint64(-5) << qint64(100000)
                                             << 40000 << qint64(30000) << V{70000, 100000, -5, 39995};
    QTest::newRow("longlong loop beyond 32 bits")
        << int(LongLong) << int(kLoop) << 1 << qint64(0) << qint64(0x100010000LL) << 50000 << qint64(0x100000000LL)
        << V{0x10000C350LL, 0x100010000LL, 0, 50000};
    // A control value of 0 matches neither code, so the target never moves.
    QTest::newRow("control idle") << int(Short) << 0 << 1 << qint64(0) << qint64(100) << 30 << qint64(7)
                                  << V{7, 7};
}

void TestElementsAutoVar::steps()
{
    QFETCH(int, type);
    QFETCH(int, control);
    QFETCH(int, gradation);
    QFETCH(qint64, min);
    QFETCH(qint64, max);
    QFETCH(int, step);
    QFETCH(qint64, from);
    QFETCH(QVector<qint64>, values);
    AutoVarParts s;
    s.type = type;
    s.gradation = gradation;
    s.min = min;
    s.max = max;
    s.step = step;
    setTarget(type, from);
    writeVariable(kControl, quint16(control));
    // The target and control are set before the record loads, so the first pass already sees them.
    autoVar_load(0, autoVarRecord(s));
    QVector<qint64> seen;
    for (int i = 0; i < values.size(); ++i) {
        pass();
        seen.append(target(type));
    }
    QCOMPARE(seen, values);
}

// The first pass takes 50 to 80 with no report. The second pass reaches max 100, which ends the
// once run. The test expects the stop code in kControl, the plain-address pairs written and
// exactly one report of five bytes carrying 0x0030 and 0x0064. Five more passes then change
// nothing and report nothing.
void TestElementsAutoVar::onceRunEndsWithStopCodePairsAndOneReport()
{
    AutoVarParts s;
    s.report = 1;
    s.pairs = {{0x0040, 11}, {0x7100, 12}, {0x7200, 13}, {0x0041, 14}};
    setTarget(Short, 50);
    writeVariable(kControl, kOnce);
    autoVar_load(0, autoVarRecord(s));
    pass();
    QCOMPARE(target(Short), qint64(80));
    QCOMPARE(readVariable(kControl), kOnce);
    QVERIFY(takeHostReports().isEmpty());
    pass();
    QCOMPARE(target(Short), qint64(100));
    QCOMPARE(readVariable(kControl), kStopCode);
    QCOMPARE(readVariable(0x0040), quint16(11));
    QCOMPARE(readVariable(0x0041), quint16(14));
    const QVector<QByteArray> reports = takeHostReports();
    QCOMPARE(reports, QVector<QByteArray>{QByteArray::fromHex("4100300064")});
    for (int i = 0; i < 5; ++i)
        pass();
    QCOMPARE(target(Short), qint64(100));
    QVERIFY(takeHostReports().isEmpty());
}

// 90 + 30 reaches max on the first pass. The test expects the 0x0042 pair written, the current
// page switched to 1 by the 0x7000 pair and the autoVar table emptied.
void TestElementsAutoVar::onceRunPageWriteComesAfterThePairs()
{
    AutoVarParts s;
    s.pairs = {{0x7000, 1}, {0x0042, 3}};
    setTarget(Short, 90);
    writeVariable(kControl, kOnce);
    autoVar_load(0, autoVarRecord(s));
    pass();
    QCOMPARE(readVariable(0x0042), quint16(3));
    QCOMPARE(engine.currentPage, quint16(1));
    QCOMPARE(int(autoVarTable().count), 0);
}

// The low byte goes 0xFE, 0xFF, then wraps at max 255 to min 0, then 1. The high byte 0x12 is left
// unchanged throughout.
void TestElementsAutoVar::ucharStepsOnlyTheLowByte()
{
    AutoVarParts s;
    s.type = Uchar;
    s.min = 0;
    s.max = 255;
    s.step = 1;
    writeVariable(kTarget, 0x12FE);
    writeVariable(kControl, kLoop);
    autoVar_load(0, autoVarRecord(s));
    QVector<quint16> seen;
    for (int i = 0; i < 3; ++i) {
        pass();
        seen.append(readVariable(kTarget));
    }
    QCOMPARE(seen, (QVector<quint16>{0x12FF, 0x1200, 0x1201}));
}

// Interval 100 gives steps at 1000, 2000 and 3000 ms, which is every 100 device ticks of 10 ms, or
// every 50 passes.
void TestElementsAutoVar::intervalCountsDeviceTicks()
{
    AutoVarParts s;
    s.interval = 100;
    s.step = 1;
    writeVariable(kControl, kLoop);
    autoVar_load(0, autoVarRecord(s));
    QVector<int> stepsAt;  // ms
    for (int ms = 20; ms <= 3000; ms += 20) {
        const qint64 before = target(Short);
        pass();
        if (target(Short) != before)
            stepsAt.append(ms);
    }
    QCOMPARE(stepsAt, (QVector<int>{1000, 2000, 3000}));
}

// With a zero high half, the low half is read as signed 32-bit, so FFFFFFF6 gives -10. The third
// row shows a nonzero high half kept.
void TestElementsAutoVar::boundsSignExtendTheLowHalf_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("value");
    QTest::newRow("small positive") << QByteArray::fromHex("0000000000000064") << qint64(100);
    QTest::newRow("negative 32-bit") << QByteArray::fromHex("00000000FFFFFFF6") << qint64(-10);
    QTest::newRow("high half kept") << QByteArray::fromHex("0000000100000000") << qint64(0x100000000LL);
}

void TestElementsAutoVar::boundsSignExtendTheLowHalf()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, value);
    QCOMPARE(autoVarBound(reinterpret_cast<const quint8 *>(bytes.constData())), value);
}

// Each report holds bytes 3 to 7 of the frame, so i = 3 shows up as 4100000003. The sink keeps
// only the newest kHostReportRoom reports: the first three sent are dropped, and the last expected
// one, 0x0102, is i = 258.
void TestElementsAutoVar::reportSinkKeepsTheNewest()
{
    for (int i = 0; i < kHostReportRoom + 3; ++i) {
        const quint8 frame[8] = {0, 0, 0, 0x41, 0, 0, quint8(i >> 8), quint8(i)};
        pageOps().sendToHost(frame, 5);
    }
    const QVector<QByteArray> reports = takeHostReports();
    QCOMPARE(reports.size(), kHostReportRoom);
    QCOMPARE(reports.first(), QByteArray::fromHex("4100000003"));
    QCOMPARE(reports.last(), QByteArray::fromHex("4100000102"));
}

QTEST_MAIN(TestElementsAutoVar)
#include "tst_elements_autovar.moc"
