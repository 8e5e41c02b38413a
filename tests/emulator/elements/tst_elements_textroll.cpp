// The textroll: texts that fit stand still, aligned; texts that do not (or with scrollMode)
// scroll through a strip one pixel per step, in two pieces when the window wraps; the
// text ends at its zero byte; the background is the page's or the element's colour.

#include "tests/emulator/elements/elementfixture.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/registration.h"
#include "emulator/elements/textroll.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/variables.h"
#include "shared/fontbinformat.h"

#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::elements;
using namespace vimbrel::test;

namespace {

constexpr quint16 kPage = 0x0010;
constexpr quint16 kWhite = 0xFFFF;
constexpr quint16 kBlue = 0x001F;
constexpr int kTextAddr = 0x0050;
constexpr int kTop = 10;

// Box (0, 10)-(99, 17); 'A' takes 6 strip pixels (4 inked).
QByteArray textrollRecord(int alignment, int scrollMode, int trailing, int opaque, int interval = 5,
                          int wordLength = 40)
{
    return displayRecord(9, PayloadWriter()
                                .u16(kTextAddr).u16(0).u16(kTop).u16(99).u16(kTop + 7).u16(wordLength)
                                .u8(0).u8(8).u8(8).u8(4).u8(alignment).u8(scrollMode)
                                .u24(kWhite).u8(interval).u24(kBlue).u16(trailing).u8(opaque)
                                .data());
}

QRgb pixel(int x)
{
    return engine.layers.displayLayer.pixel(x, kTop + 2);
}

void load(const QByteArray &text, const QByteArray &record)
{
    putVariableBytes(kTextAddr, text + QByteArray(2, '\0'));
    textroll_load(0, record);
    ++elementRuntime.textrollCount;
}

// What screen column x shows of an all-'A' strip at a window offset.
QRgb expectedAt(int offset, int x, int textWidth, quint16 background)
{
    const int column = offset + x;
    const bool ink = column < textWidth && column % 6 < 4;
    return rgbOf565(ink ? kWhite : background);
}

}  // namespace

class TestElementsTextroll : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        ElementImageParts parts;
        parts.width = 120;
        parts.height = 40;
        startElements(buildElementImage(parts), kPage);
    }

    void stripWidthAndScrolling_data();
    void stripWidthAndScrolling();
    void fittingTextStandsStillAligned();
    void stepsScrollOnePixelAndWrap();
    void everyStepShowsTheStripWindowInTheBox();
    void textEndsAtItsZeroByte();
    void transparentShowsThePage();
    void ticksStepDueEntries();
    void keyboardOverTheBoxFreezesIt();
    void moreTextrollsThanTheTableHolds();
    void boxIsCutToTheScreen();
    void changeTestCoversTheWholeWindow_data();
    void changeTestCoversTheWholeWindow();
    void customListFontTakesTheFirstEntryOfACode();
};

void TestElementsTextroll::stripWidthAndScrolling_data()
{
    QTest::addColumn<int>("letters");
    QTest::addColumn<int>("scrollMode");
    QTest::addColumn<int>("stripWidth");
    QTest::addColumn<int>("scrolling");
    QTest::newRow("fits") << 5 << 0 << 100 << 0;
    QTest::newRow("fits, always scrolls") << 5 << 1 << 120 << 1;
    QTest::newRow("fits without its gap") << 15 << 0 << 120 << 1;
    QTest::newRow("wider than the box") << 50 << 0 << 320 << 1;
}

void TestElementsTextroll::stripWidthAndScrolling()
{
    QFETCH(int, letters);
    QFETCH(int, scrollMode);
    QFETCH(int, stripWidth);
    QFETCH(int, scrolling);
    load(QByteArray(letters, 'A'), textrollRecord(0, scrollMode, 20, 1));
    QCOMPARE(textroll_textWidth(0), letters * 6);
    QCOMPARE(int(elementRuntime.textrolls[0].stripWidth), stripWidth);
    QCOMPARE(int(elementRuntime.textrolls[0].scrolling), scrolling);
}

void TestElementsTextroll::fittingTextStandsStillAligned()
{
    load("AAAAA", textrollRecord(1, 0, 20, 1));
    // 30 pixels of text centred in 100: from 35.
    QCOMPARE(pixel(34), rgbOf565(kBlue));
    QCOMPARE(pixel(35), rgbOf565(kWhite));
    QCOMPARE(pixel(64), rgbOf565(kBlue));
    QCOMPARE(pixel(100), rgbOf565(kPage));
    elementRuntime.textrolls[0].tickCount = 200;
    elementRuntime.textrollTickFlag = 1;
    textroll_tick();
    QCOMPARE(elementRuntime.textrolls[0].offset, quint16(0));
}

void TestElementsTextroll::stepsScrollOnePixelAndWrap()
{
    load(QByteArray(50, 'A'), textrollRecord(0, 0, 20, 1));
    for (int x : {0, 3, 4, 99})
        QCOMPARE(pixel(x), expectedAt(0, x, 300, kBlue));
    textroll_step(0);  // draws offset 0, moves on to 1
    textroll_step(0);
    textroll_step(0);
    QCOMPARE(elementRuntime.textrolls[0].offset, quint16(3));
    for (int x : {0, 1, 2, 3, 50, 99})
        QCOMPARE(pixel(x), expectedAt(2, x, 300, kBlue));
    // From offset 221 on the window wraps: the gap, then the text's start again.
    while (elementRuntime.textrolls[0].offset != 250)
        textroll_step(0);
    textroll_step(0);  // drawn at 250: strip 250..319 then 0..29
    QCOMPARE(pixel(0), expectedAt(250, 0, 300, kBlue));
    QCOMPARE(pixel(50), rgbOf565(kBlue));      // strip 300: the trailing gap
    QCOMPARE(pixel(70), rgbOf565(kWhite));     // strip 0: the text again
    QCOMPARE(pixel(74), rgbOf565(kBlue));
    while (elementRuntime.textrolls[0].offset != 0)
        textroll_step(0);
    QCOMPARE(elementRuntime.textrolls[0].stripWidth, quint16(320));
}

// Over a whole turn of the strip (300 pixels of text, a gap of 20), each step shows in every
// column of the box the strip column (offset + x) mod 320, and composes in composeLayer at the
// box's place: the screen-sized layer keeps its size and what lies away from the box (cut
// glyphs at the box's ends may reach one cell past them).
void TestElementsTextroll::everyStepShowsTheStripWindowInTheBox()
{
    load(QByteArray(50, 'A'), textrollRecord(0, 0, 20, 1));
    QImage &compose = engine.layers.composeLayer;
    const QSize screen = compose.size();
    const QRect box(0, kTop, 100, 8);
    compose.fill(qRgb(1, 2, 3));
    for (int step = 0; step < 320; ++step) {
        const int offset = elementRuntime.textrolls[0].offset;
        textroll_step(0);
        for (int x = 0; x < 100; ++x) {
            const int column = (offset + x) % 320;
            const bool ink = column < 300 && column % 6 < 4;
            QVERIFY2(pixel(x) == rgbOf565(ink ? kWhite : kBlue),
                     qPrintable(QStringLiteral("offset %1 column %2").arg(offset).arg(x)));
        }
    }
    QCOMPARE(compose.size(), screen);
    for (const QPoint &p : {QPoint(0, 0), QPoint(119, kTop + 2), QPoint(110, kTop + 7), QPoint(50, kTop + 8)}) {
        QVERIFY(!box.contains(p));
        QCOMPARE(compose.pixel(p), qRgb(1, 2, 3));
    }
}

void TestElementsTextroll::textEndsAtItsZeroByte()
{
    putVariableBytes(kTextAddr, QByteArray("ABCDE\0XYZ", 9));
    textroll_load(0, textrollRecord(0, 0, 20, 1, 5, 10));
    QCOMPARE(textroll_textWidth(0), 30);
    QCOMPARE(pixel(30), rgbOf565(kBlue));
    // A window of one variable holds two characters, whatever follows.
    putVariableBytes(kTextAddr, "ABCDE");
    textroll_load(0, textrollRecord(0, 0, 20, 1, 5, 1));
    QCOMPARE(textroll_textWidth(0), 12);
}

void TestElementsTextroll::transparentShowsThePage()
{
    load("AA", textrollRecord(0, 0, 20, 0));
    QCOMPARE(pixel(0), rgbOf565(kWhite));
    QCOMPARE(pixel(4), rgbOf565(kPage));
    QCOMPARE(pixel(60), rgbOf565(kPage));
}

void TestElementsTextroll::ticksStepDueEntries()
{
    load(QByteArray(50, 'A'), textrollRecord(0, 0, 20, 1, 5));
    textroll_deviceTick(4);
    textroll_tick();
    QCOMPARE(elementRuntime.textrolls[0].offset, quint16(0));
    textroll_deviceTick(1);
    textroll_tick();
    QCOMPARE(elementRuntime.textrolls[0].offset, quint16(1));
    QCOMPARE(elementRuntime.textrolls[0].tickCount, quint8(0));
    // Without the flag nothing steps.
    elementRuntime.textrolls[0].tickCount = 9;
    textroll_tick();
    QCOMPARE(elementRuntime.textrolls[0].offset, quint16(1));
}

void TestElementsTextroll::keyboardOverTheBoxFreezesIt()
{
    load(QByteArray(50, 'A'), textrollRecord(0, 0, 20, 1));
    elementRuntime.openKeyboardRect = [] { return std::optional<QRect>(QRect(50, 15, 40, 20)); };
    textroll_step(0);
    QCOMPARE(elementRuntime.textrolls[0].offset, quint16(0));
    elementRuntime.openKeyboardRect = [] { return std::optional<QRect>(QRect(0, 30, 40, 5)); };
    textroll_step(0);
    QCOMPARE(elementRuntime.textrolls[0].offset, quint16(1));
}

void TestElementsTextroll::moreTextrollsThanTheTableHolds()
{
    for (int i = 0; i < kTextrollCapacity + 2; ++i) {
        textroll_load(0, textrollRecord(0, 0, 20, 1));
        elementRuntime.textrollCount = quint8(qMin(kTextrollCapacity, elementRuntime.textrollCount + 1));
    }
    QCOMPARE(int(elementRuntime.textrollCount), kTextrollCapacity);
    // An address beyond the variables loads nothing.
    elementRuntime.textrollCount = 0;
    elementRuntime.textrolls[0] = TextrollEntry();
    QByteArray beyond = textrollRecord(0, 0, 20, 1);
    beyond[5] = char(0xFF);
    beyond[6] = char(0x70);
    textroll_load(0, beyond);
    QCOMPARE(elementRuntime.textrolls[0].stripWidth, quint16(0));
}

// A box reaching past the screen (120 x 40) is cut to it: the strip is never taller than the
// screen and the text stands centred in what is left of the box.
void TestElementsTextroll::boxIsCutToTheScreen()
{
    QByteArray record = textrollRecord(0, 0, 20, 1);
    const int payload = 5;
    record[payload + 6] = char(0xFF);  // right
    record[payload + 7] = char(0xFF);
    record[payload + 8] = char(kTop + 13);  // bottom: the box 14 high, centred text from kTop + 3
    record[payload + 9] = char(0);
    load("AAAAA", record);
    const TextrollEntry &e = elementRuntime.textrolls[0];
    QCOMPARE(int(e.width), 120);
    QCOMPARE(int(e.height), 14);
    QCOMPARE(engine.layers.displayLayer.pixel(0, kTop + 4), rgbOf565(kWhite));
    QCOMPARE(engine.layers.displayLayer.pixel(119, kTop + 4), rgbOf565(kBlue));

    record[payload + 8] = char(0xFF);
    record[payload + 9] = char(0xFF);
    elementRuntime.textrollCount = 0;
    load("AAAAA", record);
    QCOMPARE(int(elementRuntime.textrolls[0].height), 40 - kTop);
    QCOMPARE(int(elementRuntime.textrolls[0].bottom), 39);
    QCOMPARE(engine.layers.displayLayer.pixel(0, kTop + (30 - 1 - 8) / 2 + 1), rgbOf565(kWhite));
}

void TestElementsTextroll::changeTestCoversTheWholeWindow_data()
{
    QTest::addColumn<int>("wordLength");
    QTest::addColumn<int>("changedByte");  // from the text's first byte
    QTest::addColumn<bool>("changed");
    QTest::newRow("256 words, first byte") << 256 << 0 << true;
    QTest::newRow("256 words, last byte") << 256 << 511 << true;
    QTest::newRow("256 words, past the window") << 256 << 512 << false;
    QTest::newRow("300 words, byte 100") << 300 << 100 << true;
    QTest::newRow("300 words, last byte") << 300 << 599 << true;
    QTest::newRow("40 words, past the window") << 40 << 80 << false;
}

// The refresh's change test and shadow span of a textroll cover all 2 x wordLength bytes of
// its text, wordLength being 16 bits in the record as in the parameter block.
void TestElementsTextroll::changeTestCoversTheWholeWindow()
{
    QFETCH(int, wordLength);
    QFETCH(int, changedByte);
    QFETCH(bool, changed);
    registerTextPictureKinds();
    const DisplayKindOps *ops = displayKindOps(9);
    QVERIFY(ops && ops->changed && ops->variableSpan);
    const QByteArray list = textrollRecord(0, 0, 20, 1, 5, wordLength);
    const ElementRecord e = displayElement(list, 0);
    // A long text standing still, its shadow up to date.
    putVariableBytes(kTextAddr, QByteArray(700, 'A'));
    copyRangeToShadow(0, kVariableBytes);
    QVERIFY(!ops->changed(0, e));
    quint32 from = 0;
    QCOMPARE(ops->variableSpan(e, &from), quint32(2 * wordLength));
    QCOMPARE(from, quint32(2 * kTextAddr));
    variableMemory.bytes[2 * kTextAddr + changedByte] = 'B';
    QCOMPARE(ops->changed(0, e), changed);
}

// Mode 9 ("SS"): each character is looked up in the font's code list; of a code listed twice
// the first entry measures and draws, and a code the list lacks ends the text.
void TestElementsTextroll::customListFontTakesTheFirstEntryOfACode()
{
    load("A", textrollRecord(0, 0, 20, 1));
    pelmora::fontbin::StringHeader header;
    header.width = 8;
    header.height = 8;
    header.count = 3;
    QByteArray font = pelmora::fontbin::serializeStringHeader(header);
    font += QByteArray("\x41\x00\x42\x00\x41\x00", 6);
    font += char(3) + QByteArray(8, char(0xE0));  // A, first: 3 columns
    font += char(5) + QByteArray(8, char(0xF8));  // B: 5 columns
    font += char(1) + QByteArray(8, char(0x80));  // A again: 1 column
    TextrollEntry &e = elementRuntime.textrolls[0];
    e.encoding = 9;
    e.fontAddress = quint32(engine.flashImage.size());
    engine.flashImage += font;
    putVariableBytes(kTextAddr, QByteArray("\x00\x41\x00\x42\x00\x43\x00\x41\x00\x00", 10));
    QCOMPARE(textroll_textWidth(0), (3 + 2) + (5 + 2));
    textroll_step(0);
    QCOMPARE(elementRuntime.textrolls[0].scrolling, quint8(0));
    QString ink;
    for (int x = 0; x < 14; ++x)
        ink += pixel(x) == rgbOf565(kWhite) ? '#' : pixel(x) == rgbOf565(kBlue) ? '.' : '?';
    QCOMPARE(ink, QStringLiteral("###..#####...."));
}

QTEST_GUILESS_MAIN(TestElementsTextroll)
#include "tst_elements_textroll.moc"
