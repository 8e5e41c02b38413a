// The label and the number on the emulated screen: texts of variables and static texts,
// masking, parameter blocks, buffers, the number's digits and its remembered width.

#include "tests/emulator/elements/elementfixture.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/textelements.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/variables.h"

#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::elements;
using namespace vimbrel::test;

namespace {

// The colour the page is filled with; pixels outside any drawn box must still show it.
constexpr quint16 kPage = 0x0010;   // dark page colour
constexpr quint16 kWhite = 0xFFFF;
constexpr quint16 kBlue = 0x001F;
// A variable word address; the functions that take a byte address are passed 2 * kTextAddr.
constexpr int kTextAddr = 0x0010;

// A label record: text at kTextAddr, box (x, y)-(x + 39, y + 7), white on blue.
QByteArray labelPayload(int x, int y, int flags, int labelMode = 0, int constantNum = 0, int wordLength = 8)
{
    return PayloadWriter()
        .u16(kTextAddr).u16(wordLength).u16(x).u16(y).u16(x + 39).u16(y + 7)
        .u8(8).u8(8).u8(0).u8(4).u8(0)
        .u24(kBlue).u24(kWhite).u8(flags).u16(0xFFFF).u8(labelMode).u16(constantNum)
        .data();
}

// The unit's length byte is followed by its bytes. Alignment 2 right-aligns the digits before x,
// and 0 starts them at x.
QByteArray numberPayload(int x, int y, int alignment, int integerDigits, int decimalDigits, int dataType,
                         const QByteArray &unit = QByteArray())
{
    return PayloadWriter()
        .u16(kTextAddr).u16(x).u16(y).u24(kWhite).u8(0).u8(8).u8(alignment)
        .u8(integerDigits).u8(decimalDigits).u8(dataType).u8(unit.size()).bytes(unit).u16(0xFFFF)
        .data();
}

QRgb pixel(int x, int y)
{
    return engine.layers.displayLayer.pixel(x, y);
}

// The static texts become the image's table, where constantNum 1 is the first entry.
void start(const QVector<QByteArray> &constantTexts = {})
{
    ElementImageParts parts;
    parts.constantTexts = constantTexts;
    startElements(buildElementImage(parts), kPage);
}

}  // namespace

class TestElementsText : public QObject
{
    Q_OBJECT

private slots:
    // Restarts the elements on an empty static-text table before each test.
    void init() { start(); }

    void numberText_data();
    void numberText();
    void numberViceText_data();
    void numberViceText();
    void numberTextStaysInItsBuffer();

    void labelDrawsItsVariable();
    void labelMasksWithStars();
    void labelMovedThroughItsParameterBlock();
    void labelStaticText();
    void labelStaticTextModeFromItsFontsTag_data();
    void labelStaticTextModeFromItsFontsTag();
    void labelTextsCutAtTheirBuffer();
    void labelAddressBeyondTheVariablesDrawsNothing();

    void numberRemembersItsWidestBox();
};

void TestElementsText::numberText_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<QByteArray>("value");   // big-endian bytes at the variable
    QTest::addColumn<int>("integerDigits");
    QTest::addColumn<int>("decimalDigits");
    QTest::addColumn<bool>("leadingZero");
    QTest::addColumn<QByteArray>("unit");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray none;
    // The value is read big-endian: 0x3039 = 12345 keeps its last three digits, "345". The type's
    // low bits select the size (0 byte, 1 16-bit, 2 32-bit, 3 64-bit) and 0x80 makes it signed, as
    // the row names show.
    QTest::newRow("digits cut from the left") << 0x01 << QByteArray::fromHex("3039") << 3 << 0 << false << none << QByteArray("345");
    QTest::newRow("zero") << 0x01 << QByteArray::fromHex("0000") << 3 << 0 << false << none << QByteArray("0");
    QTest::newRow("leading zeros") << 0x01 << QByteArray::fromHex("0007") << 3 << 0 << true << none << QByteArray("007");
    // 0x04D2 = 1234 with two decimals gives 12.34, and 0x007B = 123 gives 1.23, padded to 01.23
    // when leadingZero is set.
    QTest::newRow("two decimals") << 0x01 << QByteArray::fromHex("04D2") << 2 << 2 << false << none << QByteArray("12.34");
    QTest::newRow("one integer digit") << 0x01 << QByteArray::fromHex("007B") << 2 << 2 << false << none << QByteArray("1.23");
    QTest::newRow("one integer digit, zeros") << 0x01 << QByteArray::fromHex("007B") << 2 << 2 << true << none << QByteArray("01.23");
    QTest::newRow("below one") << 0x01 << QByteArray::fromHex("0022") << 2 << 2 << false << none << QByteArray("0.34");
    QTest::newRow("below one, zeros") << 0x01 << QByteArray::fromHex("0022") << 2 << 2 << true << none << QByteArray("00.34");
    QTest::newRow("small decimal") << 0x01 << QByteArray::fromHex("0007") << 2 << 2 << false << none << QByteArray("0.07");
    // 0xFFFB read as a signed 16-bit value is -5, which with one decimal shows as -0.5.
    QTest::newRow("negative short") << 0x81 << QByteArray::fromHex("FFFB") << 3 << 1 << false << none << QByteArray("-0.5");
    QTest::newRow("unit after the digits") << 0x01 << QByteArray::fromHex("0019") << 2 << 0 << false << QByteArray("kg") << QByteArray("25kg");
    // Only the low byte 0x34 = 52 is taken for the byte type.
    QTest::newRow("uchar takes the low byte") << 0x00 << QByteArray::fromHex("1234") << 3 << 0 << false << none << QByteArray("52");
    QTest::newRow("char") << 0x80 << QByteArray::fromHex("00FE") << 3 << 0 << false << none << QByteArray("-2");
    QTest::newRow("int") << 0x82 << QByteArray::fromHex("FFFFFF85") << 4 << 0 << false << none << QByteArray("-123");
    QTest::newRow("uint") << 0x02 << QByteArray::fromHex("000186A0") << 6 << 0 << false << none << QByteArray("100000");
    QTest::newRow("longlong") << 0x83 << QByteArray::fromHex("FFFFFFE34185F1EC") << 12 << 0 << false << none << QByteArray("-123454754324");
    QTest::newRow("bit type shows 0") << 0x43 << QByteArray::fromHex("FFFF") << 3 << 0 << false << none << QByteArray("0");
    // 20 digits exceed what 64 bits hold, yet the value 5 with five decimals still reads 0.00005.
    QTest::newRow("more digits than 64 bits") << 0x01 << QByteArray::fromHex("0005") << 15 << 5 << false << none << QByteArray("0.00005");
}

void TestElementsText::numberText()
{
    QFETCH(int, dataType);
    QFETCH(QByteArray, value);
    QFETCH(int, integerDigits);
    QFETCH(int, decimalDigits);
    QFETCH(bool, leadingZero);
    QFETCH(QByteArray, unit);
    QFETCH(QByteArray, expected);
    putVariableBytes(kTextAddr, value);
    QCOMPARE(elements::numberText(quint8(dataType), 2 * kTextAddr, integerDigits, decimalDigits, leadingZero, unit),
             expected);
}

void TestElementsText::numberViceText_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("integerDigits");
    QTest::addColumn<int>("decimalDigits");
    QTest::addColumn<bool>("leadingZero");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("no integer digits") << QByteArray::fromHex("0005") << 0 << 2 << false << QByteArray("0.05");
    // 0x34 = 52 with one decimal is 5.2; the last integer place is kept, so 3 shows as 0.3.
    QTest::newRow("zeros left out") << QByteArray::fromHex("0034") << 3 << 1 << false << QByteArray("5.2");
    QTest::newRow("zeros kept") << QByteArray::fromHex("0034") << 3 << 1 << true << QByteArray("005.2");
    QTest::newRow("last integer place always") << QByteArray::fromHex("0003") << 3 << 1 << false << QByteArray("0.3");
    QTest::newRow("integers only") << QByteArray::fromHex("3039") << 3 << 0 << false << QByteArray("345");
}

void TestElementsText::numberViceText()
{
    QFETCH(QByteArray, value);
    QFETCH(int, integerDigits);
    QFETCH(int, decimalDigits);
    QFETCH(bool, leadingZero);
    QFETCH(QByteArray, expected);
    putVariableBytes(kTextAddr, value);
    QCOMPARE(elements::numberViceText(0x01, 2 * kTextAddr, integerDigits, decimalDigits, leadingZero, QByteArray()),
             expected);
}

void TestElementsText::numberTextStaysInItsBuffer()
{
    putVariableBytes(kTextAddr, QByteArray::fromHex("0001"));
    const QByteArray longUnit(120, 'u');
    // 200 integer digits, 50 decimals and a 120-byte unit overflow the buffer, so both texts stop
    // at kNumberTextBuffer - 1 bytes and begin with padding zeros.
    const QByteArray text = elements::numberText(0x01, 2 * kTextAddr, 200, 50, true, longUnit);
    QCOMPARE(text.size(), kNumberTextBuffer - 1);
    QVERIFY(text.startsWith("000"));
    const QByteArray vice = elements::numberViceText(0x01, 2 * kTextAddr, 200, 50, true, longUnit);
    QCOMPARE(vice.size(), kNumberTextBuffer - 1);
}

void TestElementsText::labelDrawsItsVariable()
{
    putVariableBytes(kTextAddr, "AB");
    // The box spans x 10..49 and y 10..17. 'A' inks 10..13 and 'B' starts at 16, and the rest of
    // the box is filled blue.
    label_show(0, displayRecord(1, labelPayload(10, 10, 1)));
    // Cells of 6 pixels: 4 inked columns, then 2 of background.
    QCOMPARE(pixel(10, 12), rgbOf565(kWhite));
    QCOMPARE(pixel(13, 12), rgbOf565(kWhite));
    QCOMPARE(pixel(14, 12), rgbOf565(kBlue));
    QCOMPARE(pixel(16, 12), rgbOf565(kWhite));
    QCOMPARE(pixel(30, 12), rgbOf565(kBlue));     // the rest of the box is filled
    QCOMPARE(pixel(49, 17), rgbOf565(kBlue));
    QCOMPARE(pixel(50, 12), rgbOf565(kPage));     // outside the box
    QCOMPARE(pixel(10, 18), rgbOf565(kPage));
}

void TestElementsText::labelMasksWithStars()
{
    putVariableBytes(kTextAddr, "AB");
    // With stars, the first inks 10..12 and the second 15..17.
    label_show(0, displayRecord(1, labelPayload(10, 10, 3)));
    // A star inks 3 columns where a letter inks 4.
    QCOMPARE(pixel(12, 12), rgbOf565(kWhite));
    QCOMPARE(pixel(13, 12), rgbOf565(kBlue));
    QCOMPARE(pixel(15, 12), rgbOf565(kWhite));
    QCOMPARE(pixel(17, 12), rgbOf565(kWhite));
    QCOMPARE(pixel(18, 12), rgbOf565(kBlue));
}

void TestElementsText::labelMovedThroughItsParameterBlock()
{
    putVariableBytes(kTextAddr, "A");
    constexpr quint16 block = 0x0200;
    const QByteArray payload = labelPayload(50, 30, 1);
    // The block holds the length byte 24, then the first 24 payload bytes (address through flags)
    // of a label placed at (50, 30).
    putVariableBytes(block, QByteArray(1, char(24)) + payload.left(24));
    // Drawing at (50, 30) rather than (10, 10) shows that the block's geometry replaced the
    // record's.
    label_show(1, displayRecord(1, labelPayload(10, 10, 1), block));
    QCOMPARE(pixel(50, 32), rgbOf565(kWhite));
    QCOMPARE(pixel(10, 12), rgbOf565(kPage));
    // Mode 1 reads no static-text fields: the record's static mode is not taken.
    putVariableBytes(kTextAddr, "W");
    label_show(1, displayRecord(1, labelPayload(10, 10, 1, 1, 1), block));
    // The table is empty here, so a static text would draw nothing; a 'W' inked at 55 is the
    // variable, drawn in the block's plain mode.
    QCOMPARE(pixel(55, 32), rgbOf565(kWhite));
}

void TestElementsText::labelStaticText()
{
    start({QByteArray("W")});
    putVariableBytes(kTextAddr, "A");
    label_show(0, displayRecord(1, labelPayload(10, 10, 1, 1, 1)));
    // A variable 'A' inks only 10..13, so ink at 15 can come only from the static 'W'.
    QCOMPARE(pixel(15, 12), rgbOf565(kWhite));  // 'W' inks 6 columns
    QCOMPARE(pixel(16, 12), rgbOf565(kBlue));

    // A missing text (number 0 or beyond the table) draws nothing on the page...
    for (int missing : {0, 2}) {
        label_show(0, displayRecord(1, labelPayload(10, 30, 1, 1, missing)));
        QCOMPARE(pixel(10, 32), rgbOf565(kPage));
        // With no static text, label_text yields an empty text, matching the blank page.
        QCOMPARE(elements::label_text(0, displayRecord(1, labelPayload(10, 30, 1, 1, missing))), QByteArray());
    }
    // ...while a vice label shows its variable instead.
    QCOMPARE(elements::label_text(0, displayRecord(1, labelPayload(10, 30, 1, 1, 2).remove(24, 2)), true).left(1),
             QByteArray("A"));
}

// A static text is drawn in the mode its font's tag gives by the label's own table (GB GK BG
// AS un SS); any other tag keeps the record's encoding (4 here, in which "W" draws).
void TestElementsText::labelStaticTextModeFromItsFontsTag_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("AS") << QByteArray("AS") << true;
    QTest::newRow("un: two-byte units") << QByteArray("un") << false;
    QTest::newRow("SS: two-byte units") << QByteArray("SS") << false;
    QTest::newRow("UN keeps the record's encoding") << QByteArray("UN") << true;
    QTest::newRow("TF keeps the record's encoding") << QByteArray("TF") << true;
    QTest::newRow("unknown tag keeps the record's encoding") << QByteArray("XY") << true;
}

void TestElementsText::labelStaticTextModeFromItsFontsTag()
{
    QFETCH(QByteArray, tag);
    QFETCH(bool, drawn);
    ElementImageParts parts;
    parts.constantTexts = {QByteArray("W")};
    ElementImage image = buildElementImage(parts);
    // Overwrites the two-byte tag at the start of the font so the static text's mode is taken from
    // it.
    image.image.replace(int(image.font), 2, tag);
    startElements(image, kPage);
    label_show(0, displayRecord(1, labelPayload(10, 10, 1, 1, 1)));
    // In the two-byte modes the single byte 'W' does not form a drawable character, so 15 stays
    // unlit.
    QCOMPARE(pixel(15, 12) == rgbOf565(kWhite), drawn);  // 'W' inks 6 columns
}

void TestElementsText::labelTextsCutAtTheirBuffer()
{
    start({QByteArray(1500, 'A')});
    // A 1500-byte static text is cut to exactly kLabelTextBuffer bytes.
    QCOMPARE(elements::label_text(0, displayRecord(1, labelPayload(0, 0, 1, 1, 1))).size(), kLabelTextBuffer);
    // A window of 0x800 variables holds 4,096 bytes; the label takes 1,024 of them.
    putVariableBytes(kTextAddr, QByteArray(3000, 'B'));
    const QByteArray text = elements::label_text(0, displayRecord(1, labelPayload(0, 0, 1, 0, 0, 0x800)));
    QCOMPARE(text, QByteArray(kLabelTextBuffer, 'B'));
    // A window that runs past the end of the variable memory reads zeros there.
    QByteArray nearEnd = labelPayload(0, 0, 1, 0, 0, 0x20);
    // The address is stored low byte first, so these bytes give word 0x70F0.
    nearEnd[0] = char(0xF0);
    nearEnd[1] = char(0x70);
    // writeVariable stores high byte first, so 0x4142 reads back as "AB".
    writeVariable(0x70F0, 0x4142);
    const QByteArray tail = elements::label_text(0, displayRecord(1, nearEnd));
    // 0x20 words give 0x40 bytes. Past word 0x70FF, from byte 0x20 on, the text reads zeros.
    QCOMPARE(tail.size(), 0x40);
    QCOMPARE(tail.left(2), QByteArray("AB"));
    QCOMPARE(tail.mid(0x20), QByteArray(0x20, '\0'));
}

void TestElementsText::labelAddressBeyondTheVariablesDrawsNothing()
{
    // Not even the box's background is filled: pixel 30, inside the box, keeps the page colour.
    for (int address : {0x70FF, 0x7800, 0xFFFF}) {
        QByteArray payload = labelPayload(10, 10, 1);
        payload[0] = char(address & 0xFF);
        payload[1] = char(address >> 8);
        label_show(0, displayRecord(1, payload));
        QCOMPARE(pixel(30, 12), rgbOf565(kPage));
    }
}

void TestElementsText::numberRemembersItsWidestBox()
{
    writeVariable(kTextAddr, 1234);
    const QByteArray record = displayRecord(2, numberPayload(60, 20, 2, 4, 0, 0x01));
    number_show(0, record);
    // Right-aligned at x 60, the four 6-pixel digits of 1234 take the 24 pixels 36..59, which are
    // remembered in the ordinal's slot.
    QCOMPARE(elementRuntime.numberWidthTable[0], quint16(24));
    QCOMPARE(pixel(36, 22), rgbOf565(kWhite));    // "1" starts the 24-pixel box 36..59
    QCOMPARE(pixel(60, 22), rgbOf565(kPage));

    writeVariable(kTextAddr, 7);
    number_show(0, record);
    // The remembered width stays 24, so the whole old box is cleared and '7' fills the last cell,
    // inked 54..57.
    QCOMPARE(elementRuntime.numberWidthTable[0], quint16(24));
    QCOMPARE(pixel(36, 22), rgbOf565(kPage));     // the old digits are gone
    QCOMPARE(pixel(54, 22), rgbOf565(kWhite));    // "7" right-aligned in the box
    QCOMPARE(pixel(57, 22), rgbOf565(kWhite));
    QCOMPARE(pixel(58, 22), rgbOf565(kPage));

    // Another ordinal keeps its own width.
    elementRuntime.numberOrdinal = 1;
    number_show(0, displayRecord(2, numberPayload(10, 40, 0, 4, 0, 0x01)));
    QCOMPARE(elementRuntime.numberWidthTable[1], quint16(6));
    QCOMPARE(pixel(10, 42), rgbOf565(kWhite));
}

QTEST_GUILESS_MAIN(TestElementsText)
#include "tst_elements_text.moc"
