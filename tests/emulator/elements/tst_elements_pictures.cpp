// The icon, bitIcon and pngNumber on the emulated screen, and vice elements drawn over an
// icon that owns them.

#include "tests/emulator/elements/elementfixture.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/pictureelements.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"

#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::elements;
using namespace vimbrel::test;

namespace {

constexpr quint16 kPage = 0x0010;
constexpr int kVar = 0x0020;

// Icon i is 4 x 4 (digits 3 wide), colour 0x0800 * (i + 1).
quint16 iconColour(int i)
{
    return quint16(0x0800 * (i + 1) + 0x20);
}

ElementImageParts pictureImageParts()
{
    ElementImageParts parts;
    for (int i = 0; i < 12; ++i)
        parts.icons.append(FixtureIcon{3, 4, iconColour(i)});
    for (int i = 12; i < 20; ++i)
        parts.icons.append(FixtureIcon{4, 4, iconColour(i)});
    return parts;
}

QByteArray iconPayload(int x, int y, int firstIcon, int minId, int maxId, int owner = 0xFFFF)
{
    return PayloadWriter().u16(kVar).u16(x).u16(y).u16(firstIcon).u16(firstIcon + 4).u16(minId).u16(maxId)
        .u16(owner).data();
}

QByteArray pngPayload(int x, int y, int dataType, int integerDigits, int decimalDigits, int alignment,
                      int lastIcon = 11)
{
    return PayloadWriter().u16(kVar).u8(dataType).u16(x).u16(y).u8(integerDigits).u8(decimalDigits)
        .u8(alignment).u16(0).u16(lastIcon).u16(0xFFFF).data();
}

namespace er = pelmora::elements;

// An icon (code 3) or bitIcon (code 15) element as the designer lays it out, its header
// written through the shared record header: the icon's payload is writeAddr, x, y, first
// and last icon, minDisplayID, maxDisplayID and its owner id; the bitIcon's writeAddr, x, y,
// bit index, off and on icon, a reserved byte and its owner id. The parameter block is the
// length byte and the payload without the owner id.
struct DesignerRecord {
    QByteArray element;
    QByteArray block;
};

DesignerRecord designerRecord(int code, quint16 parameterAddr, int x, int y, int icon, int owner, bool overlap)
{
    const er::DisplayKindInfo *kind = er::displayKind(code);
    QByteArray payload = code == er::Icon
                             ? PayloadWriter().u16(kVar).u16(x).u16(y).u16(icon).u16(icon).u16(0).u16(0).data()
                             : PayloadWriter().u16(kVar).u16(x).u16(y).u8(0).u16(icon).u16(icon).u8(0).data();
    DesignerRecord r;
    r.element = QByteArray(er::kDisplayHeaderSize, '\0');
    er::writeDisplayHeader(reinterpret_cast<uchar *>(r.element.data()), *kind, 0, parameterAddr, kind->payloadLength,
                           overlap);
    r.block = r.element.right(1) + payload;
    r.element += payload + PayloadWriter().u16(owner).data();
    return r;
}

// The picture image and icon 20, a blue 40 x 20 panel, whose vice list holds a label of
// owner 7 that shows "A"; the variable of the pictures 0.
void startWithViceLabel()
{
    ElementImageParts parts = pictureImageParts();
    parts.icons.append(FixtureIcon{40, 20, 0x001F});   // icon 20: a blue panel
    const QByteArray label = PayloadWriter()
                                 .u16(0x40).u16(4).u16(62).u16(32).u16(81).u16(39)
                                 .u8(8).u8(8).u8(0).u8(4).u8(0).u24(0).u24(0xFFFF).u8(0).u8(0).u16(0)
                                 .data();
    parts.viceList = viceRecord(7, 1, label, 29);
    startElements(buildElementImage(parts), kPage);
    resetElementDispatch();
    registerTextPictureKinds();
    readViceList(0);
    putVariableBytes(0x40, "A");
    writeVariable(kVar, 0);
}

QRgb pixel(int x, int y)
{
    return engine.layers.displayLayer.pixel(x, y);
}

}  // namespace

class TestElementsPictures : public QObject
{
    Q_OBJECT

private slots:
    void init() { startElements(buildElementImage(pictureImageParts()), kPage); }

    void iconShowsThePictureOfItsValue_data();
    void iconShowsThePictureOfItsValue();
    void iconAboveTheLastNumberDrawsNothing();
    void bitIconFollowsItsBit();
    void pngNumberGlyphs_data();
    void pngNumberGlyphs();
    void pngNumberClearsTheWiderOldNumber();
    void pngNumberWithoutAMinusPicture();
    void viceLabelDrawnOverItsIcon();
    void designerRecordsOfIconAndBitIcon_data();
    void designerRecordsOfIconAndBitIcon();
};

void TestElementsPictures::iconShowsThePictureOfItsValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("icon");   // -1: the area cleared
    QTest::newRow("smallest") << 5 << 12;
    QTest::newRow("largest") << 9 << 16;
    QTest::newRow("above") << 10 << -1;
    QTest::newRow("below") << 4 << -1;
}

void TestElementsPictures::iconShowsThePictureOfItsValue()
{
    QFETCH(int, value);
    QFETCH(int, icon);
    const QByteArray record = displayRecord(3, iconPayload(20, 10, 12, 5, 9));
    writeVariable(kVar, 7);
    icon_show(0, record);
    QCOMPARE(pixel(23, 13), rgbOf565(iconColour(14)));
    writeVariable(kVar, quint16(value));
    icon_show(0, record);
    const QRgb expected = rgbOf565(icon < 0 ? kPage : iconColour(icon));
    QCOMPARE(pixel(20, 10), expected);
    QCOMPARE(pixel(23, 13), expected);
    QCOMPARE(pixel(24, 13), rgbOf565(kPage));
}

void TestElementsPictures::iconAboveTheLastNumberDrawsNothing()
{
    writeVariable(kVar, 0);
    icon_show(0, displayRecord(3, iconPayload(20, 10, 10000, 0, 9)));
    QCOMPARE(pixel(20, 10), rgbOf565(kPage));
}

void TestElementsPictures::bitIconFollowsItsBit()
{
    const QByteArray record =
        displayRecord(15, PayloadWriter().u16(kVar).u16(30).u16(5).u8(3).u16(12).u16(13).u8(0).u16(0xFFFF).data());
    writeVariable(kVar, 0x0008);
    bitIcon_show(0, record);
    QCOMPARE(pixel(31, 6), rgbOf565(iconColour(13)));
    writeVariable(kVar, 0x0007);
    bitIcon_show(0, record);
    QCOMPARE(pixel(31, 6), rgbOf565(iconColour(12)));
    // A bit index beyond 15 reads as its low four bits.
    const QByteArray wide =
        displayRecord(15, PayloadWriter().u16(kVar).u16(30).u16(5).u8(0x13).u16(12).u16(13).u8(0).u16(0xFFFF).data());
    writeVariable(kVar, 0x0008);
    bitIcon_show(0, wide);
    QCOMPARE(pixel(31, 6), rgbOf565(iconColour(13)));
}

void TestElementsPictures::pngNumberGlyphs_data()
{
    QTest::addColumn<int>("dataType");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("integerDigits");
    QTest::addColumn<int>("decimalDigits");
    QTest::addColumn<bool>("leadingZero");
    QTest::addColumn<QByteArray>("glyphs");
    QTest::newRow("one decimal") << 0x01 << 52 << 3 << 1 << false << QByteArray("\x05\x0A\x02", 3);
    QTest::newRow("zero") << 0x01 << 0 << 3 << 1 << false << QByteArray("\x00\x0A\x00", 3);
    QTest::newRow("leading zeros") << 0x01 << 52 << 3 << 1 << true << QByteArray("\x00\x00\x05\x0A\x02", 5);
    QTest::newRow("negative") << 0x81 << -7 << 2 << 0 << false << QByteArray("\x0B\x07", 2);
    QTest::newRow("no integer digits") << 0x01 << 3 << 0 << 2 << false << QByteArray("\x00\x0A\x00\x03", 4);
    // The decimals are bounded to 18: the point, then the value in 18 places.
    const QByteArray eighteen = QByteArray("\x0A", 1) + QByteArray(17, '\0');
    QTest::newRow("18 decimals") << 0x01 << 5 << 1 << 18 << false << QByteArray(1, '\0') + eighteen + '\x05';
    QTest::newRow("19 decimals") << 0x01 << 5 << 1 << 19 << false << QByteArray(1, '\0') + eighteen + '\x05';
    // More decimals than the digit text holds (a page line of 200, built as it stands).
    QTest::newRow("200 decimals") << 0x01 << 5 << 4 << 200 << false << QByteArray(1, '\0') + eighteen + '\x05';
    QTest::newRow("200 decimals, leading zeros") << 0x01 << 5 << 2 << 200 << true
                                                 << QByteArray(2, '\0') + eighteen + '\x05';
    QTest::newRow("255 decimals, negative") << 0x81 << -7 << 0 << 255 << false
                                            << QByteArray("\x0B\x00", 2) + eighteen + '\x07';
}

void TestElementsPictures::pngNumberGlyphs()
{
    QFETCH(int, dataType);
    QFETCH(int, value);
    QFETCH(int, integerDigits);
    QFETCH(int, decimalDigits);
    QFETCH(bool, leadingZero);
    QFETCH(QByteArray, glyphs);
    writeVariable(kVar, quint16(value));
    QCOMPARE(elements::pngNumberGlyphs(quint8(dataType), 2 * kVar, integerDigits, decimalDigits, leadingZero), glyphs);
}

void TestElementsPictures::pngNumberClearsTheWiderOldNumber()
{
    const QByteArray record = displayRecord(4, pngPayload(40, 20, 0x01, 4, 0, 2));
    writeVariable(kVar, 1234);
    pngNumber_show(0, record);
    QCOMPARE(elementRuntime.pngNumberWidthTable[0], quint16(12));
    // X is the exclusive right edge: the box is 28..39.
    QCOMPARE(pixel(28, 21), rgbOf565(iconColour(1)));
    QCOMPARE(pixel(39, 21), rgbOf565(iconColour(4)));
    QCOMPARE(pixel(40, 21), rgbOf565(kPage));
    writeVariable(kVar, 7);
    pngNumber_show(0, record);
    QCOMPARE(pixel(28, 21), rgbOf565(kPage));            // the old digits are gone
    QCOMPARE(pixel(36, 21), rgbOf565(kPage));
    QCOMPARE(pixel(37, 21), rgbOf565(iconColour(7)));    // the 7 at the right end
    QCOMPARE(pixel(39, 21), rgbOf565(iconColour(7)));
    QCOMPARE(pixel(40, 21), rgbOf565(kPage));
    QCOMPARE(elementRuntime.pngNumberWidthTable[0], quint16(3));
}

void TestElementsPictures::pngNumberWithoutAMinusPicture()
{
    // A set of ten digits and the point: a negative value shows its digits only.
    writeVariable(kVar, quint16(-5));
    pngNumber_show(0, displayRecord(4, pngPayload(10, 30, 0x81, 1, 0, 0, 10)));
    QCOMPARE(pixel(10, 31), rgbOf565(iconColour(5)));
    QCOMPARE(pixel(13, 31), rgbOf565(kPage));
    // With the minus picture it comes first.
    pngNumber_show(0, displayRecord(4, pngPayload(10, 40, 0x81, 1, 0, 0, 11)));
    QCOMPARE(pixel(10, 41), rgbOf565(iconColour(11)));
    QCOMPARE(pixel(13, 41), rgbOf565(iconColour(5)));
}

void TestElementsPictures::viceLabelDrawnOverItsIcon()
{
    startWithViceLabel();
    icon_show(0, displayRecord(3, iconPayload(60, 30, 20, 0, 0, 7)));
    QCOMPARE(pixel(60, 30), rgbOf565(0x001F));
    // The label's box starts one pixel in from its position relative to the owner.
    QCOMPARE(pixel(63, 34), rgbOf565(0xFFFF));
    QCOMPARE(pixel(66, 34), rgbOf565(0xFFFF));
    QCOMPARE(pixel(67, 34), rgbOf565(0x001F));
    // Out of range the icon goes, but the vice label stays over the page background.
    writeVariable(kVar, 1);
    icon_show(0, displayRecord(3, iconPayload(60, 30, 20, 0, 0, 7)));
    QCOMPARE(pixel(60, 30), rgbOf565(kPage));
    QCOMPARE(pixel(63, 34), rgbOf565(0xFFFF));
}

void TestElementsPictures::designerRecordsOfIconAndBitIcon_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("parameterAddr");
    QTest::newRow("icon, record") << int(er::Icon) << 0xFFFF;
    QTest::newRow("icon, parameter block") << int(er::Icon) << 0x0300;
    QTest::newRow("bitIcon, record") << int(er::BitIcon) << 0xFFFF;
    QTest::newRow("bitIcon, parameter block") << int(er::BitIcon) << 0x0300;
}

// The records the designer writes for an icon and a bitIcon that own a vice label: the
// element read from the record or from its parameter block shows its picture where the
// designer placed it, with its owner's label over it. The owner id is in the record only.
void TestElementsPictures::designerRecordsOfIconAndBitIcon()
{
    QFETCH(int, code);
    QFETCH(int, parameterAddr);
    startWithViceLabel();

    const DesignerRecord r = designerRecord(code, quint16(parameterAddr), 60, 30, 20, 7, false);
    QCOMPARE(r.element.size(), er::kDisplayHeaderSize + er::displayKind(code)->payloadLength);
    QCOMPARE(quint8(r.element.at(4)), quint8(er::displayKind(code)->payloadLength));
    const quint8 mode = parameterAddr == 0xFFFF ? 0 : 1;
    if (mode == 1)
        putVariableBytes(quint16(parameterAddr), r.block);
    if (code == er::Icon)
        icon_show(mode, r.element);
    else
        bitIcon_show(mode, r.element);
    QCOMPARE(pixel(60, 30), rgbOf565(0x001F));
    QCOMPARE(pixel(99, 49), rgbOf565(0x001F));
    QCOMPARE(pixel(99, 50), rgbOf565(kPage));
    QCOMPARE(pixel(63, 34), rgbOf565(0xFFFF));
    QCOMPARE(pixel(67, 34), rgbOf565(0x001F));
}

QTEST_GUILESS_MAIN(TestElementsPictures)
#include "tst_elements_pictures.moc"
