// What the Information page and the setting information window show of an image,
// and the check of its settings block.
#include "emulator/window/imagefile.h"
#include "emulator/window/imageinfo.h"

#include "testimage.h"

#include <QtTest>

using namespace vimbrel;
using vimbrel::test::TestImage;

// TestImage starts as 2048 zero bytes, and config(n) writes byte 128 + n, so every setting a test
// does not set reads as zero.
class TestImageInfo : public QObject
{
    Q_OBJECT
private slots:
    // The rows show how values are masked. The model and baud bytes use their low four bits (0x13
    // reads as 3, 0x18 as 8). Flash ignores bit 7 (0x83 reads as 3). Values past a table fall back
    // to RVxxxx, 115200 or 16MB.
    void informationLabels_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("model 3") << 6 << 3 << "icType" << "RV305";
        QTest::newRow("model low four bits") << 6 << 0x13 << "icType" << "RV305";
        QTest::newRow("model beyond the table") << 6 << 10 << "icType" << "RVxxxx";
        QTest::newRow("RGB565") << 7 << 0 << "rgb" << "RGB565";
        QTest::newRow("RGB888") << 7 << 5 << "rgb" << "RGB888";
        QTest::newRow("baud low four bits") << 11 << 0x18 << "baud" << "921600";
        QTest::newRow("baud beyond the table") << 11 << 12 << "baud" << "115200";
        QTest::newRow("flash bit 7 ignored") << 14 << 0x83 << "flash" << "16MB";
        QTest::newRow("flash beyond the table") << 14 << 9 << "flash" << "16MB";
        QTest::newRow("flash 512MB") << 14 << 8 << "flash" << "512MB";
        // The device address is shown as two uppercase hex digits: 16 gives 0x10 and 1 gives 0x01.
        QTest::newRow("device address 16") << 64 << 16 << "address" << "0x10";
        QTest::newRow("device address 1") << 64 << 1 << "address" << "0x01";
    }
    void informationLabels()
    {
        QFETCH(int, byte);
        QFETCH(int, value);
        QFETCH(QString, field);
        QFETCH(QString, text);
        const std::optional<ImageInfo> info = imageInfoOf(TestImage().config(byte, quint8(value)).bytes);
        QVERIFY(info.has_value());
        const QString shown = field == "icType" ? info->icType
            : field == "rgb"                    ? info->rgbFormat
            : field == "baud"                   ? info->baudRate
            : field == "flash"                  ? info->flashSize
                                                : info->deviceAddress;
        QCOMPARE(shown, text);
    }

    // configWord stores low byte first, so 800 and 480 read back as the resolution 800*480. The
    // editor version drops its trailing zeros, while all eight user version bytes are shown. The
    // user id bytes 01 02 03 FF are read low byte first as 0xFF030201.
    void resolutionVersionsAndUserId()
    {
        TestImage image;
        image.configWord(16, 800).configWord(18, 480);
        image.configText(36, QByteArray("V3.20\0\0\0", 8)).configText(48, "ABCDEFGH");
        image.configText(44, QByteArray("\x01\x02\x03\xFF", 4));
        const ImageInfo info = *imageInfoOf(image.bytes);
        QCOMPARE(info.resolution, QStringLiteral("800*480"));
        QCOMPARE(info.screenWidth, 800);
        QCOMPARE(info.screenHeight, 480);
        QCOMPARE(info.editorVersion, QStringLiteral("V3.20"));
        QCOMPARE(info.userVersion, QStringLiteral("ABCDEFGH"));
        QCOMPARE(info.userId, QStringLiteral("0xFF030201"));
    }

    // Length alone decides here: 1024 bytes give no information even with nonzero content, while
    // 1025 zero bytes are enough.
    void shortImagesShowNothing()
    {
        QVERIFY(!imageInfoOf(QByteArray(1024, '\x03')).has_value());
        QVERIFY(!settingsViewOf(QByteArray(1000, '\x03')).has_value());
        QVERIFY(imageInfoOf(QByteArray(1025, '\0')).has_value());
    }

    // Sizes are divided by 1048576 and shown with two decimals: 1572864 is 1.50 MB, and 2048 is
    // about 0.002, shown as 0.00 MB.
    void fileSizeInMegabytes()
    {
        QCOMPARE(fileSizeText(1572864), QStringLiteral("1.50 MB"));
        QCOMPARE(fileSizeText(2048), QStringLiteral("0.00 MB"));
    }

    void settingsView()
    {
        TestImage image;
        // Byte 10 = 0x14 gives parity 2 with no CRC, and start bytes A5 5A give both the list and
        // the header. Byte 14 = 0x83 gives flash index 3 with bit 7 ignored. Volume 17 falls back
        // to 10, and words 20, 30 and 56 supply vbpd, hspw and the start page.
        image.config(6, 12).config(8, 4).config(10, 0x14).config(12, 0xA5).config(13, 0x5A).config(14, 0x83);
        image.configWord(20, 11).configWord(30, 66).configWord(56, 2).config(63, 17).config(64, 0x0A);
        const SettingsView v = *settingsViewOf(image.bytes);
        QCOMPARE(v.icTypeIndex, 3);  // beyond the list: "RV305"
        QCOMPARE(v.rotateIndex, 0);
        QVERIFY(v.noCrc);
        QCOMPARE(v.parityIndex, 2);
        QCOMPARE(v.startBytes, QStringLiteral("0xA5,0x5A"));
        QCOMPARE(v.frameHeader, QStringLiteral("A55A"));
        QCOMPARE(v.flashSizeIndex, 3);
        QCOMPARE(v.flashTypeIndex, 0);  // NandFlash
        QCOMPARE(v.vbpd, QStringLiteral("11"));
        QCOMPARE(v.hspw, QStringLiteral("66"));
        QCOMPARE(v.startPage, 2);
        QCOMPARE(v.volume, QStringLiteral("10"));
        QCOMPARE(v.deviceAddress, QStringLiteral("0x0A"));
    }

    // In these rows noCrc follows bit 0x04 of byte 10: 0x14, 0x0C and 0x1C have it and 0x08 does
    // not. Parity is 2 for 0x14, 1 for 0x0C and 0x08, and 0 for 0x1C.
    void parityAndCrcFromTheSerialByte_data()
    {
        QTest::addColumn<int>("byte10");
        QTest::addColumn<int>("parity");
        QTest::addColumn<bool>("noCrc");
        QTest::newRow("0x14") << 0x14 << 2 << true;
        QTest::newRow("0x0C") << 0x0C << 1 << true;
        QTest::newRow("0x1C") << 0x1C << 0 << true;
        QTest::newRow("0x08") << 0x08 << 1 << false;
    }
    void parityAndCrcFromTheSerialByte()
    {
        QFETCH(int, byte10);
        QFETCH(int, parity);
        QFETCH(bool, noCrc);
        const SettingsView v = *settingsViewOf(TestImage().config(10, quint8(byte10)).bytes);
        QCOMPARE(v.parityIndex, parity);
        QCOMPARE(v.noCrc, noCrc);
    }

    // For model 7 the flash type index is -1 and vbpd is empty even though word 20 holds 11, while
    // xSize still comes from word 16. Model 3 with byte 14 = 0x03 shows flash type index 1.
    void modelsWithoutPanelTimingShowNone()
    {
        TestImage image;
        image.config(6, 7).config(14, 0x83).configWord(16, 480).configWord(20, 11);
        const SettingsView v = *settingsViewOf(image.bytes);
        QCOMPARE(v.flashTypeIndex, -1);
        QCOMPARE(v.vbpd, QString());
        QCOMPARE(v.xSize, QStringLiteral("480"));
        QCOMPARE(settingsViewOf(TestImage().config(6, 3).config(14, 0x03).bytes)->flashTypeIndex, 1);
    }

    // Stored volumes up to 16 are shown as they are; 17 and above show 10.
    void volumeFallsBackToTen_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("16") << 16 << "16";
        QTest::newRow("17") << 17 << "10";
        QTest::newRow("255") << 255 << "10";
    }
    void volumeFallsBackToTen()
    {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QCOMPARE(settingsViewOf(TestImage().config(63, quint8(stored)).bytes)->volume, shown);
    }

    void settingsBlockCheck()
    {
        QVERIFY(settingsBlockGenuine(TestImage().config(6, 3).signedWith().bytes));
        // Complementary pair, taken under another stamp: refused.
        QVERIFY(!settingsBlockGenuine(TestImage().config(6, 3).signedWith(0x12345678).bytes));
        // A pair that is not complementary carries no check.
        QVERIFY(settingsBlockGenuine(TestImage().config(6, 3).bytes));
        // Changing byte 7 after signing makes the stored CRC no longer match the block, so the
        // block is refused.
        TestImage changed = TestImage().signedWith();
        changed.config(7, 1);
        QVERIFY(!settingsBlockGenuine(changed.bytes));
    }

    // The shortest image accepted is 384 bytes; 383 bytes and an empty array are refused. A
    // 384-byte zero image passes because its pair is not complementary, so no check applies.
    void tooShortImagesAreRefused()
    {
        QVERIFY(!settingsBlockGenuine(QByteArray(383, '\0')));
        QVERIFY(!settingsBlockGenuine(QByteArray()));
        QVERIFY(settingsBlockGenuine(QByteArray(384, '\0')));
    }
};

QTEST_GUILESS_MAIN(TestImageInfo)
#include "tst_imageinfo.moc"
