// Engine state, flash image access, the start-up readers and the variable memory.

#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"
#include "tests/emulator/engine/imagebuilder.h"

#include <QtTest>

using namespace vimbrel;
using vimbrel::test::ImageBuilder;
using vimbrel::test::startEngine;

class TestEngineCore : public QObject
{
    Q_OBJECT

private slots:
    // Engine state and variable memory are reset before every test function and data row.
    void init()
    {
        resetEngineState();
        resetVariables();
    }

    void readsOutsideTheImageAreZeros()
    {
        // A 4-byte image. The buffer is filled with 0xAA first, so the checks show that bytes past
        // the image are written as zeros rather than left as they were.
        engine.flashImage = QByteArray("\x11\x22\x33\x44", 4);
        quint8 buffer[6];
        std::memset(buffer, 0xAA, sizeof buffer);
        flashRead(buffer, 2, 6);
        QCOMPARE(QByteArray(reinterpret_cast<char *>(buffer), 6), QByteArray("\x33\x44\0\0\0\0", 6));
        // The offset is 16 bytes below the 32-bit limit. The read yields zeros instead of wrapping
        // round to the start of the image.
        flashRead(buffer, 0xFFFFFFF0u, 6);
        QCOMPARE(QByteArray(reinterpret_cast<char *>(buffer), 6), QByteArray(6, '\0'));
        // The word at offset 2 reads 0x33 0x44 0 0; little-endian, that is 0x4433.
        QCOMPARE(flashU32(2), 0x4433u);
        QVERIFY(flashSpanInside(0, 4));
        // A zero-length span at the very end counts as inside, while 3 + 2 > 4 does not. The
        // all-ones offset is refused rather than wrapping round to a small sum.
        QVERIFY(flashSpanInside(4, 0));
        QVERIFY(!flashSpanInside(3, 2));
        QVERIFY(!flashSpanInside(0xFFFFFFFFFFFFFFFFull, 2));
        QVERIFY(!flashPointer(1, 4));
    }

    void directorySkipsWords14And15()
    {
        ImageBuilder builder;
        // Each of the 26 directory words holds 1000 + its index, so every entry shows which word
        // it came from.
        for (int i = 0; i < 26; ++i)
            builder.setWord(i, 1000u + i);
        startEngine(builder.build());
        // The IconCount entry holds word 13's value. Entries 14 and 15 stay 0 even though the
        // image holds 1014 and 1015 there. Entry 25 still matches word 25, so the words after the
        // gap keep their indices.
        QCOMPARE(engine.directory[pelmora::flash::IconCount], 1013u);
        QCOMPARE(engine.directory[14], 0u);
        QCOMPARE(engine.directory[15], 0u);
        QCOMPARE(engine.directory[25], 1025u);
    }

    // Row padding of 1 appears only for models 3 and 4 on NAND. The volume level is capped at 16,
    // so 20 gives 16, while 0x700B keeps the raw byte 20. Model 10 is still accepted.
    void settings_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("nand");
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("padding");
        QTest::addColumn<int>("volumeLevel");
        QTest::newRow("RV305 on NAND pads rows") << 3 << true << 5 << 1 << 5;
        QTest::newRow("RV306 on NAND pads rows") << 4 << true << 16 << 1 << 16;
        QTest::newRow("RV305 on NOR") << 3 << false << 0 << 0 << 0;
        QTest::newRow("RV410 on NAND does not") << 5 << true << 20 << 0 << 16;
        QTest::newRow("model 10 accepted") << 10 << true << 1 << 0 << 1;
    }

    void settings()
    {
        QFETCH(int, model);
        QFETCH(bool, nand);
        QFETCH(int, volume);
        QFETCH(int, padding);
        QFETCH(int, volumeLevel);
        ImageBuilder builder;
        builder.settings.modelIndex = model;
        builder.settings.nandFlash = nand;
        builder.settings.volume = volume;
        builder.settings.languageCount = 3;
        builder.settings.startPage = 0x0102;
        builder.settings.colourFormat = 1;
        builder.settings.rotation = 2;
        builder.settings.backlightNormal = 40;
        QByteArray image = builder.build();
        image[128 + 63] = char(volume);  // the writer cuts the volume; the reader limits it
        startEngine(image);
        QCOMPARE(int(engine.modelIndex), model);
        QCOMPARE(int(engine.pictureRowPadding), padding);
        QCOMPARE(int(engine.volumeLevel), volumeLevel);
        QCOMPARE(int(engine.appliedVolume), volumeLevel);
        QCOMPARE(int(variableLowByte(0x700B)), volume);
        QCOMPARE(int(engine.languageCount), 3);
        QCOMPARE(int(engine.startPage), 0x0102);
        QCOMPARE(int(engine.colourFormat), 1);
        QCOMPARE(int(engine.screenRotation), 2);
        QCOMPARE(int(engine.screenWidth), 64);
        QCOMPARE(int(engine.screenHeight), 48);
        // The normal backlight level from the settings lands in the low byte of 0x7001.
        QCOMPARE(int(variableLowByte(0x7001)), 40);
    }

    // An image that ends inside its settings block: the fields it holds, 0 for the rest.
    void settingsOfAnImageCutInsideItsBlock()
    {
        ImageBuilder builder;
        builder.settings.panelWidth = 320;
        builder.settings.panelHeight = 240;
        builder.settings.modelIndex = 5;
        builder.settings.startPage = 3;
        builder.settings.languageCount = 2;
        builder.settings.volume = 9;
        builder.settings.backlightNormal = 40;
        // Only the first 20 bytes of the settings block survive. Model and panel size come
        // through; start page, language count, volume and backlight read 0.
        startEngine(builder.build().left(128 + 20));
        QCOMPARE(int(engine.modelIndex), 5);
        QCOMPARE(int(engine.screenWidth), 320);
        QCOMPARE(int(engine.screenHeight), 240);
        QVERIFY(imageGivesScreenSize());
        QCOMPARE(int(engine.startPage), 0);
        QCOMPARE(int(engine.languageCount), 0);
        QCOMPARE(int(engine.volumeLevel), 0);
        QCOMPARE(int(variableLowByte(0x7001)), 0);
    }

    // With dimming off, the engine ignores the image's sleep level 7 and hold of 300. It uses 10
    // and 60 instead, and the backlight is not marked awake.
    void autoDimming_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("awake");
        QTest::addColumn<int>("sleepLevel");
        QTest::addColumn<int>("hold");
        QTest::newRow("on") << true << 1 << 7 << 300;
        QTest::newRow("off ignores bytes 60-62") << false << 0 << 10 << 60;
    }

    void autoDimming()
    {
        QFETCH(bool, on);
        QFETCH(int, awake);
        QFETCH(int, sleepLevel);
        QFETCH(int, hold);
        ImageBuilder builder;
        builder.settings.autoDimming = on;
        builder.settings.backlightSleep = 7;
        builder.settings.dimmingHoldSeconds = 300;
        startEngine(builder.build());
        QCOMPARE(int(variableLowByte(0x700E)), on ? 1 : 0);
        QCOMPARE(int(engine.backlightAwake), awake);
        QCOMPARE(int(variableLowByte(0x700F)), sleepLevel);
        QCOMPARE(int(readVariable(0x7010)), hold);
    }

    void initialVariablesOrThePreviousRun()
    {
        ImageBuilder builder;
        // 0xE000 bytes hold 0x7000 big-endian variables, two bytes each. Variable 0x1234 therefore
        // sits at byte 2 × 0x1234, and AB CD reads back as 0xABCD, both live and in the shadow
        // copy.
        QByteArray area(0xE000, '\0');
        area[2 * 0x1234] = char(0xAB);
        area[2 * 0x1234 + 1] = char(0xCD);
        builder.setWord(pelmora::flash::ParameterAreaStart, builder.append(area));
        builder.settings.initVariables = true;
        startEngine(builder.build());
        QCOMPARE(readVariable(0x1234), quint16(0xABCD));
        QCOMPARE(readShadowVariable(0x1234), quint16(0xABCD));

        // Without initial variables the values of the previous run stay.
        writeVariable(0x0010, 77);
        ImageBuilder plain;
        engine.flashImage = plain.build();
        // The config is reloaded from a plain image without initial variables. Variable 0x0010
        // keeps its 77 in both copies.
        loadDeviceConfig();
        QCOMPARE(readVariable(0x0010), quint16(77));
        QCOMPARE(readShadowVariable(0x0010), quint16(77));
    }

    void initialVariablesCutByTheImage()
    {
        // The directory names an area that runs past the image: the part outside reads 0.
        ImageBuilder builder;
        const quint32 at = builder.append(QByteArray("\x12\x34", 2));
        builder.setWord(pelmora::flash::ParameterAreaStart, at);
        builder.settings.initVariables = true;
        // Variable 1 is set to 99 beforehand, so reading 0 shows that the part past the image is
        // zeroed rather than left over from before.
        writeVariable(1, 99);
        startEngine(builder.build());
        QCOMPARE(readVariable(0), quint16(0x1234));
        QCOMPARE(readVariable(1), quint16(0));
    }

    void variableAddressesAreBounded()
    {
        // 0x70FF is the highest variable. It occupies bytes 0xE1FE and 0xE1FF, high byte first.
        writeVariable(0x70FF, 0x1122);
        QCOMPARE(readVariable(0x70FF), quint16(0x1122));
        QCOMPARE(int(variableMemory.bytes[0xE1FE]), 0x11);
        // Every address above 0x70FF is dropped on write and reads as 0, including the all-ones
        // address.
        writeVariable(0x7100, 0x3344);
        writeVariable(0xFFFF, 0x5566);
        writeVariable(0xFFFFFFFFu, 0x7788);
        QCOMPARE(readVariable(0x7100), quint16(0));
        QCOMPARE(readVariable(0xFFFF), quint16(0));
        setVariableLowByte(0x71FF, 9);
        QCOMPARE(variableLowByte(0x71FF), quint8(0));
        writeShadowVariable(0x8000, 1);
        QCOMPARE(readShadowVariable(0x8000), quint16(0));

        const quint8 bytes[4] = {1, 2, 3, 4};
        // The write starts 2 bytes before the end of memory, so only 1 and 2 land. The read-back
        // zeroes the two bytes past the end, overwriting the 9s.
        writeVariableBytes(kVariableBytes - 2, bytes, 4);
        quint8 back[4] = {9, 9, 9, 9};
        readVariableBytes(kVariableBytes - 2, back, 4);
        QCOMPARE(QByteArray(reinterpret_cast<char *>(back), 4), QByteArray("\x01\x02\0\0", 4));
        readVariableBytes(0xFFFFFFF0u, back, 4);
        QCOMPARE(QByteArray(reinterpret_cast<char *>(back), 4), QByteArray(4, '\0'));
    }

    void variablesAreBigEndian()
    {
        // Variable 2 occupies bytes 4 and 5, high byte first. The low byte is therefore the second
        // of the pair.
        writeVariable(0x0002, 0xA1B2);
        QCOMPARE(int(variableMemory.bytes[4]), 0xA1);
        QCOMPARE(int(variableMemory.bytes[5]), 0xB2);
        QCOMPARE(int(variableLowByte(2)), 0xB2);
    }

    void systemWritesLastInFirstOutWithinTheirRoom()
    {
        // Writes are taken last in, first out: three queued are taken back as 0x7003, 0x7002,
        // 0x7001, and a fourth take fails.
        QVERIFY(queueSystemWrite(0x7001));
        QVERIFY(queueSystemWrite(0x7002));
        QVERIFY(queueSystemWrite(0x7003));
        quint16 address = 0;
        QVERIFY(takeSystemWrite(&address));
        QCOMPARE(address, quint16(0x7003));
        QVERIFY(takeSystemWrite(&address));
        QCOMPARE(address, quint16(0x7002));
        QVERIFY(takeSystemWrite(&address));
        QCOMPARE(address, quint16(0x7001));
        QVERIFY(!takeSystemWrite(&address));
        // The queue fills to exactly kPendingSystemWriteRoom. One more is refused, and the count
        // stays at the room.
        for (int i = 0; i < kPendingSystemWriteRoom; ++i)
            QVERIFY(queueSystemWrite(quint16(0x7000 + i)));
        QVERIFY(!queueSystemWrite(0x7020));
        QCOMPARE(int(pendingSystemWrites.count), kPendingSystemWriteRoom);
    }

    void backlight()
    {
        // The table falls from 255 at level 0 to 0 at level 63. Any higher level, 200 included,
        // also gives 0.
        QCOMPARE(backlightEntry(0), quint16(255));
        QCOMPARE(backlightEntry(1), quint16(251));
        QCOMPARE(backlightEntry(56), quint16(31));
        QCOMPARE(backlightEntry(62), quint16(7));
        QCOMPARE(backlightEntry(63), quint16(0));
        QCOMPARE(backlightEntry(200), quint16(0));
        setBacklightPwm(31);
        QCOMPARE(int(engine.backlightPwm), 31);
    }
};

QTEST_GUILESS_MAIN(TestEngineCore)
#include "tst_engine_core.moc"
