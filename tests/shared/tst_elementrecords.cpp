/*
 * Checks how element records are laid out as bytes and read back. Kind tables give each type code
 * its prefix, sizes, capacity and flags. Writers build display, touch and vice headers and packed
 * colours, and readers walk a list record by record. Two reader families are covered: strict ones
 * that refuse a record cut short, and stepping ones that still return the declared size so a walk
 * keeps moving. ParameterArea is checked for where a block or initial value may land in variable
 * memory and for the error line it logs when refused.
 */
#include "shared/elementrecords.h"
#include "tests/support/elementrecordreader.h"

#include <QSet>
#include <QtTest>

using namespace pelmora::elements;

namespace {

// Copies n raw bytes into a QByteArray so buffers can be compared and fed to the readers.
QByteArray bytesOf(const uchar *p, int n) { return QByteArray(reinterpret_cast<const char *>(p), n); }

// A label element as the compile step lays it out: payload bytes numbered 0x10.. so that
// every byte's place shows, overlay 0x1234 at payload 24-25.
QByteArray labelElement(int pagePass, quint16 parameterAddr)
{
    // A 5-byte display header plus 29 payload bytes, 34 in all.
    uchar out[34];
    writeDisplayHeader(out, *displayKind(Label), pagePass, parameterAddr, 29);
    for (int i = 0; i < 29; ++i)
        out[5 + i] = uchar(0x10 + i);
    // putU16 writes the low byte first, so payload bytes 24 and 25 become 0x34 and 0x12. The vice
    // test relies on this.
    putU16(out + 5 + 24, 0x1234);
    return bytesOf(out, 34);
}

}  // namespace

class TestElementRecords : public QObject {
    Q_OBJECT
private slots:
    void kindTable_data();
    void kindTable();
    void everyPrefixOnce();
    void displayHeader_data();
    void displayHeader();
    void touchTypeWord_data();
    void touchTypeWord();
    void viceElementOfLabel();
    void viceRefusesBadElements();
    void colours_data();
    void colours();
    void listWalkRoundTrip();
    void readersRefuseTruncatedElements_data();
    void readersRefuseTruncatedElements();
    void recordsCutByTheListStillStep_data();
    void recordsCutByTheListStillStep();
    void parameterBlock_data();
    void parameterBlock();
    void initialValues();
};

// elementBytes is the header plus the payload, so a label is 5 + 29 = 34. word is the kind's
// message word, empty when it has none, as for wav.
void TestElementRecords::kindTable_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("elementBytes");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QString>("word");
    QTest::newRow("label") << 1 << "label" << 34 << 512 << true << "label";
    QTest::newRow("icon") << 3 << "icon" << 21 << 128 << true << "Icon";
    QTest::newRow("gif") << 5 << "gif" << 60 << 32 << true << "Gif";
    QTest::newRow("qrcode") << 7 << "qrcode" << 14 << 16 << true << "PRCode";
    QTest::newRow("wav") << 10 << "wav" << 7 << 32 << true << "";
    QTest::newRow("rProgress") << 12 << "rProgress" << 41 << 32 << false << "RingTouch";
    QTest::newRow("bitIcon") << 15 << "bitIcon" << 19 << 128 << true << "bitIcon";
    QTest::newRow("needle") << 18 << "needle" << 64 << 16 << false << "Needle";
    QTest::newRow("camera") << 32 << "camera" << 23 << 4 << false << "camera";
    QTest::newRow("video") << 34 << "video" << 49 << 1 << false << "video";
}

void TestElementRecords::kindTable()
{
    QFETCH(int, code);
    QFETCH(QString, prefix);
    const DisplayKindInfo *k = displayKind(code);
    QVERIFY(k);
    QCOMPARE(QString::fromLatin1(k->prefix), prefix);
    // Looking up by prefix must return the very same table entry as looking up by code.
    QCOMPARE(displayKindByPrefix(prefix.toLatin1().constData()), k);
    QTEST(kDisplayHeaderSize + k->payloadLength, "elementBytes");
    QTEST(k->capacity, "capacity");
    QTEST(k->pagePassFlag, "flag");
    QTEST(QString::fromLatin1(k->messageWord ? k->messageWord : ""), "word");
}

void TestElementRecords::everyPrefixOnce()
{
    // 20 display kinds and 12 touch kinds make the 32 kinds; the page records are no kind.
    // Every code is a type byte.
    QSet<QString> prefixes;
    int display = 0, touch = 0;
    for (int code = 0; code < 256; ++code) {
        if (const DisplayKindInfo *k = displayKind(code)) {
            prefixes.insert(QString::fromLatin1(k->prefix));
            ++display;
        }
        if (const TouchKindInfo *k = touchKind(code); k && !k->pageRecord) {
            prefixes.insert(QString::fromLatin1(k->prefix));
            ++touch;
        }
    }
    QCOMPARE(display, 20);
    QCOMPARE(touch, 12);
    // 32 distinct prefixes from 32 kinds means no prefix is shared between any two kinds.
    QCOMPARE(prefixes.size(), 32);
    for (int unused : {0, 19, 25, 31, 33, 35})
        QVERIFY2(!displayKind(unused), qPrintable(QString::number(unused)));
    QVERIFY(!touchKind(13));
    QVERIFY(!touchKind(14));
    // Touch codes 12 and 15 exist on either side of the gap at 13 and 14.
    QCOMPARE(touchKind(15)->payloadLength, 27);
    QCOMPARE(touchKind(12)->payloadLength, 20);
    QVERIFY(!touchKindByPrefix("sliding page"));
    // The encoder's length field is a u16 rather than one byte, as the list walk below shows.
    QCOMPARE(displayKind(Encoder)->bit7, LengthBit7::U16Length);
    QVERIFY(displayKind(Number)->variablePayload);
}

void TestElementRecords::displayHeader_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("pagePass");
    QTest::addColumn<bool>("bit7");
    QTest::addColumn<QByteArray>("expected");
    // Header bytes are the code, the page-pass flag, the parameter address (ffff for none) and the
    // payload length byte. For a label that is 01 00 ffff 1d, with 0x1d = 29.
    QTest::newRow("label, pass 0") << 1 << 0 << false << QByteArray::fromHex("0100ffff1d");
    QTest::newRow("label, pass 1") << 1 << 1 << false << QByteArray::fromHex("0101ffff1d");
    // bitIcon's payload is 19 - 5 = 14 = 0x0e, and a page pass of 3 is written as 1.
    QTest::newRow("bitIcon writes 1 for any flag") << 15 << 3 << false << QByteArray::fromHex("0f01ffff0e");
    // Bit 7 is ORed into the length byte: icon 16 = 0x10 becomes 0x90, and gif 55 = 0x37 becomes
    // 0xb7. A label ignores the request.
    QTest::newRow("icon overlap") << 3 << 0 << true << QByteArray::fromHex("0300ffff90");
    QTest::newRow("gif effects") << 5 << 0 << true << QByteArray::fromHex("0500ffffb7");
    QTest::newRow("label ignores bit 7") << 1 << 0 << true << QByteArray::fromHex("0100ffff1d");
    // Needle has no page-pass flag, so its flag byte stays 0 even with a pass of 1. Its length is
    // 64 - 5 = 59 = 0x3b.
    QTest::newRow("needle carries no flag") << 18 << 1 << false << QByteArray::fromHex("1200ffff3b");
}

void TestElementRecords::displayHeader()
{
    QFETCH(int, code);
    QFETCH(int, pagePass);
    QFETCH(bool, bit7);
    const DisplayKindInfo *k = displayKind(code);
    uchar out[5];
    writeDisplayHeader(out, *k, pagePass, kNoAddress, k->payloadLength, bit7);
    QTEST(bytesOf(out, 5), "expected");
}

void TestElementRecords::touchTypeWord_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("pagePass");
    QTest::addColumn<int>("word");
    // The low byte is the kind code and every row sets bit 15. Bit 14 marks a report of exactly
    // "Enable" (lower case does not count), and bit 8 is the page-pass flag, except for slmenu.
    // For example, button with Enable and pass 1 gives 0x8000 | 0x4000 | 0x0100 | 0x01 = 0xC101.
    QTest::newRow("button report, flagged") << "button" << "Enable" << 1 << 0xC101;
    QTest::newRow("button lower-case enable") << "button" << "enable" << 1 << 0x8101;
    QTest::newRow("button plain") << "button" << "Disable" << 0 << 0x8001;
    QTest::newRow("slmenu never carries the flag") << "slmenu" << "Enable" << 1 << 0xC006;
    QTest::newRow("slidemenuPro") << "slidemenuPro" << "Disable" << 1 << 0x800F;
    QTest::newRow("batVar") << "batVar" << "Enable" << 0 << 0xC00B;
}

void TestElementRecords::touchTypeWord()
{
    QFETCH(QString, prefix);
    QFETCH(QString, report);
    QFETCH(int, pagePass);
    QFETCH(int, word);
    const TouchKindInfo *k = touchKindByPrefix(prefix.toLatin1().constData());
    QVERIFY(k);
    QCOMPARE(int(pelmora::elements::touchTypeWord(*k, report, pagePass)), word);
    uchar out[3];
    // The touch header is the type word, low byte first, followed by a one-byte payload length.
    writeTouchHeader(out, *k, report, pagePass, k->payloadLength);
    QCOMPARE(int(getU16(out)), word);
    QCOMPARE(int(out[2]), k->payloadLength);
    // A reader gets the kind back through the mask and keeps the flags apart.
    QByteArray element = bytesOf(out, 3) + QByteArray(k->payloadLength, '\0');
    TouchView v;
    QVERIFY(readTouchElement(element, 0, &v));
    QCOMPARE(v.code, k->code);
    // The reader keeps the report bit (bit 14) and flags (bits 8 to 11) apart from the code, which
    // it recovers through a mask.
    QCOMPARE(v.report, (word & 0x4000) != 0);
    QCOMPARE(v.flags, (word >> 8) & 0xF);
    QCOMPARE(v.size, 3 + k->payloadLength);
}

// The vice record moves the overlay u16 from payload offset 24 to the front as its owner id (34
// 12). Code, flag, parameter address (0002 for 0x0200) and the length byte 0x1d follow. The
// payload comes next with those two bytes removed, 27 bytes, so the record is 7 + 27 = 34 bytes.
// Its size therefore reads as 5 + 29, with the owner id counted within the length byte.
void TestElementRecords::viceElementOfLabel()
{
    const QByteArray page = labelElement(1, 0x0200);
    uchar vice[64];
    const int n = writeViceFromDisplay(vice, reinterpret_cast<const uchar *>(page.constData()), page.size(), 24);
    QCOMPARE(n, 34);
    QByteArray expected = QByteArray::fromHex("3412" "01" "01" "0002" "1d");
    for (int i = 0; i < 24; ++i)
        expected.append(char(0x10 + i));
    expected.append(char(0x10 + 26)).append(char(0x10 + 27)).append(char(0x10 + 28));
    QCOMPARE(bytesOf(vice, n), expected);
    ViceView v;
    QVERIFY(readViceElement(bytesOf(vice, n), 0, &v));
    QCOMPARE(int(v.ownerId), 0x1234);
    QCOMPARE(v.code, 1);
    QCOMPARE(v.flag, 1);
    QCOMPARE(int(v.parameterAddr), 0x0200);
    QCOMPARE(v.payloadLength, 29);
    QCOMPARE(v.size, 34);
}

void TestElementRecords::viceRefusesBadElements()
{
    const QByteArray page = labelElement(0, kNoAddress);
    const auto *p = reinterpret_cast<const uchar *>(page.constData());
    uchar vice[64];
    QCOMPARE(writeViceFromDisplay(vice, p, 33, 24), 0);  // shorter than its length byte says
    QCOMPARE(writeViceFromDisplay(vice, p, 34, 28), 0);  // overlay past the payload
    // Four bytes do not even hold the 5-byte display header.
    QCOMPARE(writeViceFromDisplay(vice, p, 4, 0), 0);
}

void TestElementRecords::colours_data()
{
    QTest::addColumn<int>("colour");
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("565 red 255 green 128") << 0xFF8000 << 0 << QByteArray::fromHex("00fc00");
    QTest::newRow("888 red 255 green 128") << 0xFF8000 << 1 << QByteArray::fromHex("0080ff");
    QTest::newRow("565 white") << 0xFFFFFF << 0 << QByteArray::fromHex("ffff00");
    QTest::newRow("565 blue") << 0x0000FF << 0 << QByteArray::fromHex("1f0000");
    QTest::newRow("888 any non-zero format") << 0x123456 << 2 << QByteArray::fromHex("563412");
}

void TestElementRecords::colours()
{
    QFETCH(int, colour);
    QFETCH(int, format);
    uchar out[3];
    putColour(out, quint32(colour), format);
    QTEST(bytesOf(out, 3), "expected");
}

void TestElementRecords::listWalkRoundTrip()
{
    // A display list of a label, an icon with overlap (length byte 0x90), an encoder whose
    // u16 length says 10 more bytes follow its header, and a number with a 3-byte unit.
    QByteArray list = labelElement(0, kNoAddress);
    uchar icon[21] = {};
    writeDisplayHeader(icon, *displayKind(Icon), 0, 0x0010, 16, true);
    list += bytesOf(icon, 21);
    // The encoder's header is code 0e, flag 00 and address ffff, then the u16 length 10 written
    // low byte first. That gives 6 + 10 = 16 bytes.
    QByteArray encoder = QByteArray::fromHex("0e00ffff0a00") + QByteArray(10, '\x7f');
    list += encoder;
    uchar number[26] = {};
    writeDisplayHeader(number, *displayKind(Number), 1, kNoAddress, 21);
    list += bytesOf(number, 26);

    QVector<int> codes, sizes;
    int offset = 0;
    DisplayView v;
    // Each step advances by the size the reader reports. Ending exactly at the list's size shows
    // that every record's size came out right.
    while (offset < list.size() && readDisplayElement(list, offset, &v)) {
        codes << v.code;
        sizes << v.size;
        offset += v.size;
    }
    QCOMPARE(offset, list.size());
    QCOMPARE(codes, (QVector<int>{1, 3, 14, 2}));
    QCOMPARE(sizes, (QVector<int>{34, 21, 16, 26}));
    // Offset 34 is the icon, whose 0x90 length byte gives bit7 and whose address 0x0010 reads
    // back.
    QVERIFY(readDisplayElement(list, 34, &v));
    QVERIFY(v.bit7);
    QCOMPARE(int(v.parameterAddr), 0x10);
    // Offset 71 is the number, written with page pass 1, so its flags read 1.
    QVERIFY(readDisplayElement(list, 34 + 21 + 16, &v));
    QCOMPARE(v.flags, 1);
}

void TestElementRecords::readersRefuseTruncatedElements_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("which");  // 0 display, 1 touch, 2 vice
    // The label row's length byte says 29, but only 2 payload bytes follow. The touch row's says
    // 0x12 = 18, and again only 2 follow.
    QTest::newRow("display header cut") << QByteArray::fromHex("0100ff") << 0;
    QTest::newRow("display payload cut") << QByteArray::fromHex("0100ffff1d0000") << 0;
    QTest::newRow("encoder header cut") << QByteArray::fromHex("0e00ffff0a") << 0;
    QTest::newRow("encoder items cut") << QByteArray::fromHex("0e00ffff0a000000") << 0;
    QTest::newRow("touch payload cut") << QByteArray::fromHex("018012" "0000") << 1;
    // Five bytes fall short of the vice record's 7-byte header.
    QTest::newRow("vice header cut") << QByteArray::fromHex("3412010100") << 2;
    QTest::newRow("vice payload cut") << QByteArray::fromHex("34120101ffff1d00") << 2;
    // A length byte of 1 is refused, as it cannot even hold the 2-byte owner id counted inside it.
    QTest::newRow("vice length below its owner") << QByteArray::fromHex("34120101ffff01") << 2;
}

void TestElementRecords::readersRefuseTruncatedElements()
{
    QFETCH(QByteArray, data);
    QFETCH(int, which);
    DisplayView d;
    TouchView t;
    ViceView v;
    const bool read = which == 0 ? readDisplayElement(data, 0, &d)
                    : which == 1 ? readTouchElement(data, 0, &t)
                                 : readViceElement(data, 0, &v);
    QVERIFY(!read);
    // Offset -1 and an offset equal to the data size are refused for any data.
    QVERIFY(!readDisplayElement(data, -1, &d));
    QVERIFY(!readDisplayElement(data, data.size(), &d));
}

// The headers as the emulator steps its lists: a record cut by the list's end still has its
// declared size, the bytes beyond the list reading 0, and no size is below the header's.
void TestElementRecords::recordsCutByTheListStillStep_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("which");  // 0 display, 1 touch, 2 vice
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("payloadLength");
    QTest::addColumn<int>("size");
    // Missing bytes read as 0. A cut header therefore gives length 0 and the 5-byte minimum, and a
    // cut high byte leaves the encoder's 0x0a, so 6 + 10 = 16. Past the end, every byte is 0,
    // giving code 0 and size 5. Touch sizes are 3 + length, so 18 gives 21. Vice sizes are 5 +
    // length, so 29 gives 34.
    QTest::newRow("display payload cut") << QByteArray::fromHex("0100ffff1d0000") << 0 << 0 << 1 << 29 << 34;
    QTest::newRow("display header cut") << QByteArray::fromHex("0100ff") << 0 << 0 << 1 << 0 << 5;
    QTest::newRow("encoder with flags, items cut") << QByteArray::fromHex("0e01ffff0a00") << 0 << 0 << 14 << 10 << 16;
    QTest::newRow("encoder length byte cut") << QByteArray::fromHex("0e00ffff0a") << 0 << 0 << 14 << 10 << 16;
    QTest::newRow("display past the end") << QByteArray::fromHex("0100") << 2 << 0 << 0 << 0 << 5;
    QTest::newRow("touch payload cut") << QByteArray::fromHex("058012" "0000") << 0 << 1 << 5 << 18 << 21;
    QTest::newRow("touch length cut") << QByteArray::fromHex("0580") << 0 << 1 << 5 << 0 << 3;
    QTest::newRow("vice payload cut") << QByteArray::fromHex("34120101ffff1d00") << 0 << 2 << 1 << 29 << 34;
    QTest::newRow("vice length cut") << QByteArray::fromHex("34120101ffff") << 0 << 2 << 1 << 0 << 5;
}

void TestElementRecords::recordsCutByTheListStillStep()
{
    QFETCH(QByteArray, data);
    QFETCH(int, offset);
    QFETCH(int, which);
    QFETCH(int, code);
    QFETCH(int, payloadLength);
    QFETCH(int, size);
    int readCode = 0, readLength = 0, readSize = 0;
    if (which == 0) {
        // The stepping readers return a view by value and report no failure. A caller can always
        // advance by v.size.
        const DisplayView v = displayRecordAt(data, offset);
        readCode = v.code, readLength = v.payloadLength, readSize = v.size;
    } else if (which == 1) {
        const TouchView v = touchRecordAt(data, offset);
        readCode = v.code, readLength = v.payloadLength, readSize = v.size;
    } else {
        const ViceView v = viceRecordAt(data, offset);
        readCode = v.code, readLength = v.payloadLength, readSize = v.size;
    }
    QCOMPARE(readCode, code);
    QCOMPARE(readLength, payloadLength);
    QCOMPARE(readSize, size);
}

// Addresses count 16-bit words. The block lands at byte 2 × address as a lead byte followed by 24
// payload bytes, 25 in all. The lead is the payload's count unless another lead byte is given.
// Each limit row brackets its boundary: one word further is refused. 0xFFFF means no block and is
// refused without a log line.
void TestElementRecords::parameterBlock_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("parameterAddr");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("leadByte");
    QTest::newRow("none") << kWidgetAreaLimit << 0xFFFF << false << -1;
    QTest::newRow("last that fits") << kWidgetAreaLimit << 0x6FF3 << true << -1;
    QTest::newRow("reaches the system variables") << kWidgetAreaLimit << 0x6FF4 << false << -1;
    QTest::newRow("modbus last that fits") << kWidgetAreaLimitModbus << 0x5FF3 << true << -1;
    QTest::newRow("modbus refused") << kWidgetAreaLimitModbus << 0x5FF4 << false << -1;
    QTest::newRow("top of memory") << kWidgetAreaLimit << 0x7FF4 << false << -1;
    QTest::newRow("length byte with bit 7 first") << kWidgetAreaLimit << 0x100 << true << 0x90;
    QTest::newRow("length byte refused at the limit") << kWidgetAreaLimit << 0x6FF4 << false << 0x90;
}

void TestElementRecords::parameterBlock()
{
    QFETCH(int, limit);
    QFETCH(int, parameterAddr);
    QFETCH(bool, written);
    QFETCH(int, leadByte);
    ParameterArea area(limit);
    const QByteArray element = labelElement(0, quint16(parameterAddr));
    const auto *payload = reinterpret_cast<const uchar *>(element.constData()) + 5;
    QCOMPARE(area.placeBlock(quint16(parameterAddr), payload, 24, QStringLiteral("label_3"), "label", leadByte),
             written);
    if (written) {
        QCOMPARE(int(uchar(area.bytes.at(2 * parameterAddr))), leadByte < 0 ? 24 : leadByte);
        QCOMPARE(area.bytes.mid(2 * parameterAddr + 1, 24), element.mid(5, 24));
        // Payload bytes start at 0x10 and the lead byte is nonzero. So exactly 25 nonzero bytes
        // shows nothing else was written.
        QCOMPARE(area.bytes.count('\0'), area.bytes.size() - 25);
        QVERIFY(area.errorLog.isEmpty());
    } else {
        // A refused block leaves the whole area zero.
        QCOMPARE(area.bytes, QByteArray(kVariableMemorySize, '\0'));
        if (parameterAddr != 0xFFFF)
            QCOMPARE(area.errorLog, QStringLiteral("label_3: label parameterAddr + datas are more than Max value\n"));
        else
            QVERIFY(area.errorLog.isEmpty());
    }
}

// writeInitial takes a byte address. "AB" at 0x200 fills 0x200 and 0x201, while 0x1FF and 0x202
// stay zero. An empty value is accepted and logged nowhere, even at 0xDFFE. "X" fits at 0xDFFD,
// but "XY" at 0xDFFE is refused. A negative address is refused too. Both refusals log the same
// line, and refused bytes stay zero.
void TestElementRecords::initialValues()
{
    ParameterArea area;
    QVERIFY(area.writeInitial(0x200, QByteArray("AB"), QStringLiteral("label_0")));
    QCOMPARE(area.bytes.mid(0x1FF, 4), QByteArray::fromHex("00414200"));
    QVERIFY(area.writeInitial(0xDFFE, QByteArray(), QStringLiteral("label_1")));  // nothing to write, no line
    QVERIFY(area.errorLog.isEmpty());
    QVERIFY(area.writeInitial(0xDFFD, QByteArray("X"), QStringLiteral("label_1")));
    QVERIFY(!area.writeInitial(0xDFFE, QByteArray("XY"), QStringLiteral("label_2")));
    QVERIFY(!area.writeInitial(-4, QByteArray("XY"), QStringLiteral("label_4")));
    QCOMPARE(area.bytes.mid(0xDFFE, 2), QByteArray(2, '\0'));
    QCOMPARE(area.errorLog, QStringLiteral("label_2: write address is more than Max value\n"
                                           "label_4: write address is more than Max value\n"));
}

QTEST_APPLESS_MAIN(TestElementRecords)
#include "tst_elementrecords.moc"
