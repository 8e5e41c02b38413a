// The device configuration block: exact field bytes, the filler, the keyed check pair and
// the checked reader (round trip, damaged blocks, values outside their lists).
#include "shared/packedtext.h"
#include "shared/settingsblock.h"
#include "tests/support/fstree.h"

#include <QtEndian>
#include <QtTest>

using namespace pelmora;
namespace sb = pelmora::settingsblock;

namespace {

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
        QCOMPARE(quint8(b[sb::kAppFlags]), quint8(0x05));
        QCOMPARE(quint8(b[sb::kCommFlags]), quint8(0x19));
        QCOMPARE(b.mid(sb::kHeader, 2), test::hexBytes("5A A5"));
        QCOMPARE(quint8(b[sb::kFlash]), quint8(0x85));
        QCOMPARE(quint8(b[sb::kPolarity]), quint8(0x12));
        QCOMPARE(b.mid(sb::kPanelWidth, 6), test::hexBytes("20 03 E0 01 17 00"));
        QCOMPARE(b.mid(sb::kSupplierKey, 4), test::hexBytes("78 56 34 12"));
        QCOMPARE(b.mid(sb::kSupplierVersion, 8), QByteArray("V3.20000"));
        QCOMPARE(b.mid(sb::kUserVersion, 8), QByteArray("V1.0.0.1"));
        QCOMPARE(b.mid(sb::kStartPage, 8), test::hexBytes("02 00 07 3F 05 2C 01 0C"));
        QCOMPARE(b.mid(sb::kDeviceAddress, 2), test::hexBytes("21 02"));
        QCOMPARE(quint8(b[sb::kFillerStart]), quint8(0xBC));  // low byte of CRC-32 table[66]
        QCOMPARE(b.mid(sb::kTail), QByteArray(12, char(0xFF)));
    }

    void parityAndVolume_data()
    {
        QTest::addColumn<int>("parity");
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("commByte");
        QTest::addColumn<int>("volumeByte");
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
        DeviceSettings back;
        QCOMPARE(readSettingsBlock(b, defaultProjectKey, &back), SettingsBlockRead::Ok);
        QCOMPARE(back.rowPadding(), padding);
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
        QCOMPARE(u32At(b, sb::kCheckComplement) ^ u32At(b, sb::kCheckCrc), 0xFFFFFFFFu);
        QByteArray keyed = b.left(sb::kCheckComplement);
        keyed += test::hexBytes("44 33 22 11");
        keyed += test::hexBytes("72 F3 6E 3C");  // crcTemplateWord little-endian
        QCOMPARE(crcTemplateWord, 0x3C6EF372u);
        QCOMPARE(u32At(b, sb::kCheckCrc), pelmora::crc32(keyed));
        QVERIFY(settingsBlockVerifies(b, stamp));
        QVERIFY(!settingsBlockVerifies(b, stamp + 1));
    }

    void fillerIsCrcTableLowBytes()
    {
        const QByteArray b = writeSettingsBlock(DeviceSettings(), defaultProjectKey);
        for (int k = sb::kFillerStart; k < sb::kCheckComplement; ++k) {
            // table[k] is the CRC-32 register after one byte k from a zero register.
            const char one = char(k);
            QCOMPARE(quint8(b[k]), quint8(crc32Update(0, &one, 1) & 0xFF));
        }
    }

    void roundTrip()
    {
        const DeviceSettings s = sampleSettings();
        DeviceSettings back;
        QString error;
        QCOMPARE(readSettingsBlock(writeSettingsBlock(s, 7), 7, &back, &error), SettingsBlockRead::Ok);
        QVERIFY(error.isEmpty());
        QCOMPARE(writeSettingsBlock(back, 7), writeSettingsBlock(s, 7));
        QCOMPARE(back.modelIndex, 10);
        QCOMPARE(back.parity, Parity::Odd);
        QCOMPARE(back.panelWidth, quint16(800));
        QCOMPARE(back.languageCount, 2);
        QCOMPARE(back.userVersion, QByteArray("V1.0.0.1"));
    }

    void damagedBlocksAreRefused_data()
    {
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<int>("result");
        const QByteArray good = writeSettingsBlock(sampleSettings(), defaultProjectKey);
        QByteArray flipped = good;
        flipped[20] = char(flipped[20] ^ 0x01);
        QByteArray badComplement = good;
        badComplement[sb::kCheckComplement] = char(badComplement[sb::kCheckComplement] ^ 0x01);
        QTest::newRow("short") << good.left(255) << int(SettingsBlockRead::WrongSize);
        QTest::newRow("empty") << QByteArray() << int(SettingsBlockRead::WrongSize);
        QTest::newRow("field byte changed") << flipped << int(SettingsBlockRead::CheckFailed);
        QTest::newRow("complement changed") << badComplement << int(SettingsBlockRead::CheckFailed);
        const int offsets[] = {sb::kModel, sb::kColourFormat, sb::kRotation, sb::kBaud, sb::kVolume};
        const int values[] = {11, 2, 4, 10, 17};
        for (int i = 0; i < 5; ++i) {
            QByteArray b = good;
            b[offsets[i]] = char(values[i]);
            sealSettingsBlock(b, defaultProjectKey);
            QTest::newRow(qPrintable(QStringLiteral("byte %1 = %2").arg(offsets[i]).arg(values[i])))
                << b << int(SettingsBlockRead::BadValue);
        }
        QByteArray flash = good;
        flash[sb::kFlash] = char(0x89);
        sealSettingsBlock(flash, defaultProjectKey);
        QTest::newRow("flash size 9") << flash << int(SettingsBlockRead::BadValue);
    }
    void damagedBlocksAreRefused()
    {
        QFETCH(QByteArray, block);
        QFETCH(int, result);
        DeviceSettings out;
        out.panelWidth = 1234;
        QString error;
        QCOMPARE(int(readSettingsBlock(block, defaultProjectKey, &out, &error)), result);
        QVERIFY(!error.isEmpty());
        QCOMPARE(out.panelWidth, quint16(1234));
    }

    void languageCountBelowOneCountsOne()
    {
        QCOMPARE(effectiveLanguageCount(0), 1);
        QCOMPARE(effectiveLanguageCount(-3), 1);
        QCOMPARE(effectiveLanguageCount(3), 3);
    }
};

QTEST_GUILESS_MAIN(TestSettingsBlock)
#include "tst_settingsblock.moc"
