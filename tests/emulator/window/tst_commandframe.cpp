// The command frame text that the variable table shows for a read or a write.
#include "emulator/window/commandframetext.h"
#include "emulator/window/variableaccess.h"

#include "variablefixture.h"

#include <QtTest>

using namespace vimbrel;

using Fixture = vimbrel::test::VariableFixture;

// Each slot builds its own Fixture or FrameSettings, so no state passes between tests. The frame
// text is space-separated: header, length, command, address, then the count or data field, then
// the CRC unless noCrc is set. Section 1 is therefore the length and section 4 is the count or
// data field.
class TestCommandFrame : public QObject
{
    Q_OBJECT
private slots:
    // The length 0B counts every byte after it: command 1 + address 2 + data 6 + CRC 2 = 11. The
    // address is passed as "0x3233" and appears as "3233" with its prefix dropped. The CRC 0x4B37
    // is written low byte first, as 374B.
    void crcOfTheStandardCheck()
    {
        // The body's CRC is the CRC-16/MODBUS of the bytes its digits spell.
        FrameSettings frame{QStringLiteral("5AA5"), false};
        QCOMPARE(commandFrameText(frame, QStringLiteral("31"), QStringLiteral("0x3233"), QStringLiteral("343536373839")),
                 QStringLiteral("5AA5 0B 31 3233 343536373839 374B"));
    }

    // A read (command 03) puts the word count in the data field, not the value. Here 0001 is one
    // word for a short. The length 07 is command 1 + address 2 + count 2 + CRC 2.
    void readOfPageSwitchAsShort()
    {
        Fixture f;
        f.access.writeVariableText(0x7000, QStringLiteral("1"), TypeShort, 0);
        // The requests are emptied after the setup write, so the check at the end sees only what
        // the reads themselves queued.
        f.requests.clear();
        const VariableActionResult r = readVariableAction(f.access, f.frame, QStringLiteral("0x7000"), TypeShort, 0);
        QVERIFY(r.done);
        QCOMPARE(r.value, QStringLiteral("1"));
        QCOMPARE(r.frameText, QStringLiteral("5AA5 07 03 7000 0001 BB00"));
        // Without the CRC the frame loses its last two bytes, and the length drops from 07 to 05.
        f.frame.noCrc = true;
        QCOMPARE(readVariableAction(f.access, f.frame, QStringLiteral("0x7000"), TypeShort, 0).frameText,
                 QStringLiteral("5AA5 05 03 7000 0001"));
        QVERIFY(f.requests.isEmpty());  // a read asks nothing of the engine
    }

    // Each row gives a type, its encoding and the word count expected in section 4 of the read
    // frame: one word for short, two for int and four for longlong.
    void wordCountsByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("count");
        QTest::newRow("short") << int(TypeShort) << 0 << "0001";
        QTest::newRow("int") << int(TypeInt) << 0 << "0002";
        QTest::newRow("longlong") << int(TypeLonglong) << 0 << "0004";
        QTest::newRow("three GB2312 bytes") << int(TypeString) << int(EncodingGb2312) << "0002";
    }
    void wordCountsByType()
    {
        QFETCH(int, type);
        QFETCH(int, encoding);
        QFETCH(QString, count);
        Fixture f;
        // Store addresses are bytes, twice the variable address. Byte 0x20 holds variable 0x0010,
        // which the read below names. For the string row, "abc" with its zero gives a count of
        // 0002.
        f.store.write(0x20, QByteArray("abc\0", 4));
        const VariableActionResult r = readVariableAction(f.access, f.frame, QStringLiteral("0x0010"), type, encoding);
        QCOMPARE(r.frameText.section(QLatin1Char(' '), 4, 4), count);
    }

    // The UTF-8 bytes 41 42 are followed by a zero word, giving a data field of 4 bytes. The
    // length is then 1 + 2 + 4 + 2 = 09. Variable 0x0100 lands at byte 0x200 of the store.
    void writeOfAStringInUtf8()
    {
        Fixture f;
        const VariableActionResult r = writeVariableAction(f.access, f.frame, QStringLiteral("0x0100"),
                                                           QStringLiteral("AB"), TypeString, EncodingUtf8, true);
        QVERIFY(r.done);
        QCOMPARE(r.frameText, QStringLiteral("5AA5 09 10 0100 41420000 BF38"));
        QCOMPARE(f.store.read(0x200, 2), QByteArray("AB"));
    }

    // In every row the encoded bytes get at least one zero byte and are padded to a whole word.
    // Three UTF-8 bytes need one zero (41424300), while two-byte text needs a full 0000 word.
    // Unicode rows are written high byte first, one word per unit.
    void stringTerminatorFollowsTheEncodedBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("field");
        // One character, two bytes: the zero needs a variable of its own.
        QTest::newRow("GB2312 one character") << "中" << int(EncodingGb2312) << "D6D00000";
        QTest::newRow("GBK one character") << "中" << int(EncodingGbk) << "D6D00000";
        QTest::newRow("BIG5 shows its GBK bytes") << "中" << int(EncodingBig5) << "D6D00000";
        QTest::newRow("Unicode one unit") << "A" << int(EncodingUnicode) << "00410000";
        QTest::newRow("Unicode three units") << "ABC" << int(EncodingUnicode) << "0041004200430000";
        QTest::newRow("UTF-8 three bytes") << "ABC" << int(EncodingUtf8) << "41424300";
        QTest::newRow("UTF-8 one character of three bytes") << "中" << int(EncodingUtf8) << "E4B8AD00";
    }
    // valueDataField needs no fixture; it turns text into the data field alone.
    void stringTerminatorFollowsTheEncodedBytes()
    {
        QFETCH(QString, text);
        QFETCH(int, encoding);
        QFETCH(QString, field);
        QCOMPARE(valueDataField(text, TypeString, encoding), field);
    }

    // A write (command 10) carries the value itself in the data field, here 0001 for 1. Writing
    // address 0x7000 also queues exactly one PageSwitch request for that address.
    void writeOfOneAsShortToThePageSwitch()
    {
        Fixture f;
        const VariableActionResult r = writeVariableAction(f.access, f.frame, QStringLiteral("0x7000"),
                                                           QStringLiteral("1"), TypeShort, 0, true);
        QCOMPARE(r.frameText, QStringLiteral("5AA5 07 10 7000 0001 3EC3"));
        QCOMPARE(f.access.readVariableText(0x7000, TypeShort, 0), QStringLiteral("1"));
        QCOMPARE(f.requests.takeAll(), (QVector<EngineRequest>{{EngineRequest::PageSwitch, 0x7000}}));
    }

    // When strip is true the digits are padded to the type's width, 001F for a short. When it is
    // false they stay as typed (1F). The stored column is what reading back as that type shows, so
    // 0x1F reads as 31.
    void hexInputs_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("strip");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("field");
        QTest::newRow("strip short") << "0x1F" << int(TypeShort) << true << "31" << "001F";
        QTest::newRow("row short keeps the digits") << "0x1F" << int(TypeShort) << false << "31" << "1F";
        // The value goes through the 32-bit list (written -1); the field shows the digits as a longlong.
        QTest::newRow("longlong of eight F") << "0xFFFFFFFF" << int(TypeLonglong) << true << "-1" << "00000000FFFFFFFF";
        QTest::newRow("nine digits write 0") << "0X100000000" << int(TypeLonglong) << true << "0" << "0000000100000000";
        // The hex digits are taken as the string's bytes: 41 42, then the zero word.
        QTest::newRow("string from hex") << "0x4142" << int(TypeString) << true << "AB" << "41420000";
        // Type 11 is not one of the listed types. Its field keeps the typed digits, as in the
        // unstripped short row.
        QTest::newRow("unknown type") << "0x1F" << 11 << true << "31" << "1F";
    }
    void hexInputs()
    {
        QFETCH(QString, input);
        QFETCH(int, type);
        QFETCH(bool, strip);
        QFETCH(QString, stored);
        QFETCH(QString, field);
        Fixture f;
        const VariableActionResult r =
            writeVariableAction(f.access, f.frame, QStringLiteral("0x0100"), input, type, EncodingUtf8, strip);
        QVERIFY(r.done);
        QCOMPARE(r.frameText.section(QLatin1Char(' '), 4, 4), field);
        QCOMPARE(f.access.readVariableText(0x0100, type, EncodingUtf8), stored);
    }

    // Bytes 12 34 are placed at variable 0x0100 first, so the test can show that an empty input
    // leaves them untouched and builds no frame.
    void emptyInputWritesNothing()
    {
        Fixture f;
        f.store.write(0x200, QByteArray("\x12\x34", 2));
        const VariableActionResult r =
            writeVariableAction(f.access, f.frame, QStringLiteral("0x0100"), QString(), TypeShort, 0, true);
        QVERIFY(!r.done);
        QVERIFY(r.frameText.isEmpty());
        QCOMPARE(f.store.read(0x200, 2), QByteArray("\x12\x34", 2));
    }

    // With noCrc set, 26 data bytes give a length of 1 + 2 + 26 = 29, written as the hex 1D rather
    // than in decimal.
    void longBodiesShowTheirLengthInHex()
    {
        FrameSettings frame{QStringLiteral("5AA5"), true};
        QCOMPARE(commandFrameText(frame, QStringLiteral("10"), QStringLiteral("0x0100"), QString(26 * 2, QLatin1Char('0')))
                     .section(QLatin1Char(' '), 1, 1),
                 QStringLiteral("1D"));
    }
};

QTEST_GUILESS_MAIN(TestCommandFrame)
#include "tst_commandframe.moc"
