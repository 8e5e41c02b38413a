// The device configuration block: exact field bytes, the filler, the keyed check pair and
// the field reader the emulator reads through (round trip, damaged blocks, values outside
// their lists, blocks cut short).
#include "shared/packedtext.h"
#include "shared/settingsblock.h"
#include "tests/support/fstree.h"

#include <QtEndian>
#include <QtTest>

using namespace pelmora;
namespace sb = pelmora::settingsblock;

namespace {

// Reads the four bytes at offset as a little-endian word; the caller keeps offset + 4 within the
// array.
quint32 u32At(const QByteArray &b, int offset)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(b.constData() + offset));
}

DeviceSettings sampleSettings()
{
    DeviceSettings s;
    s.yearOffset = 3;
    s.month = 3;
    s.day = 1;
    // 36000 seconds, written as the three little-endian bytes A0 8C 00.
    s.secondsOfDay = 10 * 3600;
    s.modelIndex = 10;
    s.colourFormat = 1;
    s.rotation = 1;
    s.autoDimming = true;
    s.initVariables = true;
    s.modbusMaster = true;
    s.parity = Parity::Odd;
    s.baudIndex = 4;
    s.header[0] = 0x5A;
    s.header[1] = 0xA5;
    s.flashSizeIndex = 5;
    s.nandFlash = true;
    s.hsyncHigh = true;
    s.bgr = true;
    s.panelWidth = 800;
    s.panelHeight = 480;
    s.vbpd = 23;
    s.hspw = 1;
    s.supplierKey = 0x12345678;
    // Version texts are padded with '0' or cut to 8 bytes, as versionBytesPadAndCut shows.
    s.supplierVersion = versionBytes(QStringLiteral("V3.20"));
    s.userKey = 0x5E17A9C3;
    s.userVersion = versionBytes(QStringLiteral("V1.0.0.12"));
    s.startPage = 2;
    s.gestureData = 7;
    s.backlightNormal = 63;
    s.backlightSleep = 5;
    s.dimmingHoldSeconds = 300;
    s.volume = 12;
    s.deviceAddress = 0x21;
    s.languageCount = 2;
    return s;
}

}  // namespace

class TestSettingsBlock : public QObject
{
    Q_OBJECT
private slots:
    void fieldBytes()
    {
        const QByteArray b = writeSettingsBlock(sampleSettings(), defaultProjectKey);
        QCOMPARE(b.size(), sb::kSize);
        // 1 March 2026, 10:00:00
        QCOMPARE(b.left(6), test::hexBytes("03 03 01 A0 8C 00"));
        QCOMPARE(quint8(b[sb::kModel]), quint8(10));
        QCOMPARE(quint8(b[sb::kColourFormat]), quint8(1));
        QCOMPARE(quint8(b[sb::kRotation]), quint8(1));
        // The two application flags the sample sets, autoDimming and initVariables, give 0x05.
        QCOMPARE(quint8(b[sb::kAppFlags]), quint8(0x05));
        // 0x19 is the master bit 0x01 plus 0x18 for odd parity in bits 3 and 4.
        QCOMPARE(quint8(b[sb::kCommFlags]), quint8(0x19));
        QCOMPARE(b.mid(sb::kHeader, 2), test::hexBytes("5A A5"));
        // The size index 5 sits in the low bits and NAND adds 0x80.
        QCOMPARE(quint8(b[sb::kFlash]), quint8(0x85));
        // 0x12 comes from the two polarity flags the sample sets, hsyncHigh and bgr.
        QCOMPARE(quint8(b[sb::kPolarity]), quint8(0x12));
        // 800, 480 and vbpd 23 as consecutive little-endian 16-bit words.
        QCOMPARE(b.mid(sb::kPanelWidth, 6), test::hexBytes("20 03 E0 01 17 00"));
        QCOMPARE(b.mid(sb::kSupplierKey, 4), test::hexBytes("78 56 34 12"));
        QCOMPARE(b.mid(sb::kSupplierVersion, 8), QByteArray("V3.20000"));
        QCOMPARE(b.mid(sb::kUserVersion, 8), QByteArray("V1.0.0.1"));
        // Start page 2 as a little-endian word, then gestureData 7, backlight 63 (3F) and 5, the
        // 300-second hold as 2C 01, and volume 12.
        QCOMPARE(b.mid(sb::kStartPage, 8), test::hexBytes("02 00 07 3F 05 2C 01 0C"));
        // Device address 0x21, then the language count 2.
        QCOMPARE(b.mid(sb::kDeviceAddress, 2), test::hexBytes("21 02"));
        QCOMPARE(quint8(b[sb::kFillerStart]), quint8(0xBC));  // low byte of CRC-32 table[66]
        // The block's last 12 bytes are all 0xFF.
        QCOMPARE(b.mid(sb::kTail), QByteArray(12, char(0xFF)));
    }

    void parityAndVolume_data()
    {
        QTest::addColumn<int>("parity");
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("commByte");
        QTest::addColumn<int>("volumeByte");
        // Volumes above 16 or below 0 are written as 16, so -1 becomes 16, not 0; even parity adds
        // 0x08 and odd 0x18 to the master bit 0x01.
        QTest::newRow("none, 16 kept") << 0 << 16 << 0x01 << 16;
        QTest::newRow("even, 17 limited") << 1 << 17 << 0x09 << 16;
        QTest::newRow("odd, -1 limited") << 2 << -1 << 0x19 << 16;
        QTest::newRow("odd, 0") << 2 << 0 << 0x19 << 0;
    }
    void parityAndVolume()
    {
        QFETCH(int, parity);
        QFETCH(int, volume);
        QFETCH(int, commByte);
        QFETCH(int, volumeByte);
        DeviceSettings s;
        s.modbusMaster = true;
        s.parity = Parity(parity);
        s.volume = volume;
        const QByteArray b = writeSettingsBlock(s, defaultProjectKey);
        QCOMPARE(int(quint8(b[sb::kCommFlags])), commByte);
        QCOMPARE(int(quint8(b[sb::kVolume])), volumeByte);
    }

    void rowPadding_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("nand");
        QTest::addColumn<bool>("padding");
        // Row padding holds only for models 3 and 4 on NAND; the NAND bit is written whatever the
        // model, and the read-back fields give the same answer.
        QTest::newRow("RV305 NAND") << 3 << true << true;
        QTest::newRow("RV306 NAND") << 4 << true << true;
        QTest::newRow("RV305 NOR") << 3 << false << false;
        QTest::newRow("RV410 NAND") << 5 << true << false;
        QTest::newRow("index 10 NAND") << 10 << true << false;
    }
    void rowPadding()
    {
        QFETCH(int, model);
        QFETCH(bool, nand);
        QFETCH(bool, padding);
        DeviceSettings s;
        s.modelIndex = model;
        s.nandFlash = nand;
        QCOMPARE(s.rowPadding(), padding);
        const QByteArray b = writeSettingsBlock(s, defaultProjectKey);
        QCOMPARE(bool(quint8(b[sb::kFlash]) & sb::kNandFlashBit), nand);
        QCOMPARE(settingsBlockFields(b).rowPadding(), padding);
    }

    void versionBytesPadAndCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("short") << QStringLiteral("V3.20") << QByteArray("V3.20000");
        QTest::newRow("nine") << QStringLiteral("V1.0.0.12") << QByteArray("V1.0.0.1");
        QTest::newRow("empty") << QString() << QByteArray("00000000");
    }
    void versionBytesPadAndCut()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(versionBytes(text), bytes);
    }

    void checkPairIsKeyedCrc()
    {
        const quint32 stamp = 0x11223344;
        const QByteArray b = writeSettingsBlock(sampleSettings(), stamp);
        // The complement word is the bitwise NOT of the CRC word, so their XOR is all ones.
        QCOMPARE(u32At(b, sb::kCheckComplement) ^ u32At(b, sb::kCheckCrc), 0xFFFFFFFFu);
        // The CRC covers the block up to the complement word, followed by the stamp and
        // crcTemplateWord, both little-endian, where the pair stands.
        QByteArray keyed = b.left(sb::kCheckComplement);
        keyed += test::hexBytes("44 33 22 11");
        keyed += test::hexBytes("72 F3 6E 3C");  // crcTemplateWord little-endian
        QCOMPARE(crcTemplateWord, 0x3C6EF372u);
        QCOMPARE(u32At(b, sb::kCheckCrc), pelmora::crc32(keyed));
        QVERIFY(settingsBlockVerifies(b, stamp));
        // Another stamp gives another CRC, so the block fails to verify under it.
        QVERIFY(!settingsBlockVerifies(b, stamp + 1));
    }

    void fillerIsCrcTableLowBytes()
    {
        const QByteArray b = writeSettingsBlock(DeviceSettings(), defaultProjectKey);
        // Every byte from kFillerStart up to the complement word is filler, so the check pair
        // follows it directly.
        for (int k = sb::kFillerStart; k < sb::kCheckComplement; ++k) {
            // table[k] is the CRC-32 register after one byte k from a zero register.
            const char one = char(k);
            QCOMPARE(quint8(b[k]), quint8(crc32Update(0, &one, 1) & 0xFF));
        }
    }

    void roundTrip()
    {
        const DeviceSettings s = sampleSettings();
        // The stamp given when writing must be given again when verifying.
        const QByteArray b = writeSettingsBlock(s, 7);
        QVERIFY(settingsBlockVerifies(b, 7));
        const DeviceSettings back = settingsBlockFields(b);
        // Writing the read-back fields reproduces the block byte for byte, so reading loses
        // nothing that writing stores.
        QCOMPARE(writeSettingsBlock(back, 7), b);
        QCOMPARE(back.modelIndex, 10);
        QCOMPARE(back.parity, Parity::Odd);
        // parityBits is the raw two-bit value, 3 for odd.
        QCOMPARE(back.parityBits, 3);
        QCOMPARE(back.panelWidth, quint16(800));
        QCOMPARE(back.languageCount, 2);
        // The cut version comes back cut: only its first 8 characters were stored.
        QCOMPARE(back.userVersion, QByteArray("V1.0.0.1"));
    }

    void damagedBlocksDoNotVerify_data()
    {
        QTest::addColumn<QByteArray>("block");
        const QByteArray good = writeSettingsBlock(sampleSettings(), defaultProjectKey);
        QByteArray flipped = good;
        // One flipped bit in byte 20 leaves the stored CRC no longer matching the fields.
        flipped[20] = char(flipped[20] ^ 0x01);
        QByteArray badComplement = good;
        // The CRC word is untouched, but the complement no longer matches it.
        badComplement[sb::kCheckComplement] = char(badComplement[sb::kCheckComplement] ^ 0x01);
        // Blocks shorter than kSize, down to empty, do not verify.
        QTest::newRow("short") << good.left(255);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("field byte changed") << flipped;
        QTest::newRow("complement changed") << badComplement;
    }
    void damagedBlocksDoNotVerify()
    {
        QFETCH(QByteArray, block);
        QVERIFY(!settingsBlockVerifies(block, defaultProjectKey));
    }

    // Whether a block carries a check pair at all, whatever the stamp: the emulator loads a
    // block without one unchecked.
    void checkPairPresence_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<bool>("carries");
        const QByteArray sealed = writeSettingsBlock(sampleSettings(), 0x11223344);
        QByteArray otherStamp = sealed;
        otherStamp[20] = char(otherStamp[20] ^ 0x01);  // no longer verifies, still a pair
        QByteArray halfPair = sealed;
        // Flipping the top bit of the last CRC byte leaves the complement no longer its NOT.
        halfPair[sb::kCheckCrc + 3] = char(halfPair[sb::kCheckCrc + 3] ^ 0x80);
        QByteArray zeros(sb::kSize, '\0');
        QByteArray zeroPair = zeros;
        // A zero CRC with an all-ones complement satisfies the pair rule, so it counts as a pair
        // though the fields were never checked.
        zeroPair.replace(sb::kCheckComplement, 4, QByteArray(4, char(0xFF)));
        QTest::newRow("sealed") << sealed << true;
        QTest::newRow("sealed, a field changed") << otherStamp << true;
        QTest::newRow("crc changed") << halfPair << false;
        QTest::newRow("all zero") << zeros << false;
        QTest::newRow("FF FF FF FF then 0") << zeroPair << true;
        QTest::newRow("short") << sealed.left(sb::kSize - 1) << false;
    }
    void checkPairPresence()
    {
        QFETCH(QByteArray, block);
        QFETCH(bool, carries);
        QCOMPARE(settingsBlockCarriesCheck(block), carries);
    }

    // Values outside their lists are read as stored: the engine bounds what it uses (volume
    // 16) and the window's views fall back to fixed entries.
    void fieldsOutsideTheirListsAreReadAsStored()
    {
        QByteArray b = writeSettingsBlock(sampleSettings(), defaultProjectKey);
        // The reader keeps these raw: volume 17 comes back as 17 though writing limits it to 16,
        // and flash byte 0x89 gives index 9 with the NAND bit.
        b[sb::kModel] = char(11);
        b[sb::kColourFormat] = char(2);
        b[sb::kRotation] = char(4);
        b[sb::kBaud] = char(10);
        b[sb::kFlash] = char(0x89);
        b[sb::kVolume] = char(17);
        b[sb::kLanguageCount] = char(0);
        const DeviceSettings s = settingsBlockFields(b);
        QCOMPARE(s.modelIndex, 11);
        QCOMPARE(s.colourFormat, 2);
        QCOMPARE(s.rotation, 4);
        QCOMPARE(s.baudIndex, 10);
        QCOMPARE(s.flashSizeIndex, 9);
        QVERIFY(s.nandFlash);
        QCOMPARE(s.volume, 17);
        QCOMPARE(s.languageCount, 0);
    }

    void parityBitsAsStored_data()
    {
        QTest::addColumn<int>("commByte");
        QTest::addColumn<int>("parity");
        QTest::addColumn<int>("bits");
        QTest::newRow("none") << 0x01 << int(Parity::None) << 0;
        // The parity bits are bits 3 and 4: 0x08 gives 1, 0x10 gives 2, 0x18 gives 3; the 0x04 bit
        // and the master bit do not change them.
        QTest::newRow("even") << 0x08 << int(Parity::Even) << 1;
        // The stored value 2 has no parity of its own and reads as None, while parityBits still
        // shows the 2.
        QTest::newRow("bit 4 alone") << 0x14 << int(Parity::None) << 2;
        QTest::newRow("odd") << 0x18 << int(Parity::Odd) << 3;
    }
    void parityBitsAsStored()
    {
        QFETCH(int, commByte);
        QFETCH(int, parity);
        QFETCH(int, bits);
        QByteArray b(sb::kSize, '\0');
        // The rest of the block is zero and carries no check pair, yet its fields are read.
        b[sb::kCommFlags] = char(commByte);
        const DeviceSettings s = settingsBlockFields(b);
        QCOMPARE(int(s.parity), parity);
        QCOMPARE(s.parityBits, bits);
    }

    // The block of an image that ends inside it: the fields it holds, 0 for the rest.
    void blocksCutShortReadZeros_data()
    {
        QTest::addColumn<int>("imageSize");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("languages");
        QTest::newRow("whole") << sb::kImageOffset + sb::kSize << 800 << 480 << 2;
        // A cut inside panelHeight keeps only its low byte 0xE0, so the height reads 224; the
        // language count lies further on and reads 0.
        QTest::newRow("cut inside the height") << sb::kImageOffset + sb::kPanelHeight + 1 << 800 << 0xE0 << 0;
        QTest::newRow("cut before the width") << sb::kImageOffset + sb::kPanelWidth << 0 << 0 << 0;
        QTest::newRow("directory only") << sb::kImageOffset << 0 << 0 << 0;
    }
    void blocksCutShortReadZeros()
    {
        QFETCH(int, imageSize);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, languages);
        // The block sits after kImageOffset bytes of 0x11 and is followed by 0x22 bytes, so a
        // whole image yields exactly the written block.
        const QByteArray image = QByteArray(sb::kImageOffset, char(0x11))
                                 + writeSettingsBlock(sampleSettings(), defaultProjectKey) + QByteArray(64, char(0x22));
        // settingsBlockOf always returns kSize bytes, zero where the image ended early.
        const QByteArray block = settingsBlockOf(image.left(imageSize));
        QCOMPARE(block.size(), sb::kSize);
        const DeviceSettings s = settingsBlockFields(block);
        QCOMPARE(int(s.panelWidth), width);
        QCOMPARE(int(s.panelHeight), height);
        QCOMPARE(s.languageCount, languages);
        // Reading the short block directly gives the same height, so settingsBlockFields itself
        // treats missing bytes as 0.
        QCOMPARE(settingsBlockFields(block.left(imageSize - sb::kImageOffset)).panelHeight, s.panelHeight);
    }
};

QTEST_GUILESS_MAIN(TestSettingsBlock)
#include "tst_settingsblock.moc"
