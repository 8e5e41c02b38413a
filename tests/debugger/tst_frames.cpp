// Command frames: header word, the command text syntax, CRC-16/MODBUS, hex texts,
// and the text rules of the command table.
#include "debugger/commandframe.h"
#include "debuggertest.h"
#include "debugger/commandtext.h"
#include "tests/support/fstree.h"

#include <QtTest>

using namespace talquist;
using namespace talquist::test;


Q_DECLARE_METATYPE(talquist::FrameProblem)

class TestFrames : public QObject
{
    Q_OBJECT
private slots:
    // Each row feeds two characters to hexPairToByte and expects one byte. Both letter cases count
    // as hex digits. An invalid first digit counts as 0, so 'x','7' gives 0x07. An invalid second
    // digit zeroes the whole byte, so 'F','g' gives 0.
    void hexPair_data()
    {
        QTest::addColumn<char>("first");
        QTest::addColumn<char>("second");
        QTest::addColumn<int>("value");
        QTest::newRow("upper") << 'A' << 'F' << 0xAF;
        QTest::newRow("lower") << 'a' << '5' << 0xA5;
        QTest::newRow("bad first counts 0") << 'x' << '7' << 0x07;
        QTest::newRow("bad second makes 0") << 'F' << 'g' << 0;
        QTest::newRow("digits") << '1' << '0' << 0x10;
    }
    void hexPair()
    {
        QFETCH(char, first);
        QFETCH(char, second);
        QFETCH(int, value);
        QCOMPARE(int(hexPairToByte(first, second)), value);
    }

    // "123456789" giving 0x4B37 is the published check value of CRC-16/MODBUS. Empty input returns
    // the initial register value 0xFFFF unchanged.
    void crc_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("crc");
        QTest::newRow("check value") << QByteArray("123456789") << 0x4B37;
        // Bytes 10 00 10 00 01 give 0xC625. build_data expects this CRC appended low byte first,
        // as 25 C6.
        QTest::newRow("write row") << hex("10 00 10 00 01") << 0xC625;
        QTest::newRow("empty") << QByteArray() << 0xFFFF;
    }
    void crc()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, crc);
        QCOMPARE(int(crc16Modbus(bytes)), crc);
    }

    // crc16ModbusOfHexText reads the text two digits per byte and drops a trailing odd digit. So
    // "1000107" hashes like 10 00 10, and "1" covers no byte and yields 0xFFFF. "1010000001" is 10
    // 10 00 00 01, giving 0xC320; crcCell shows the same value as "20 C3".
    void crcOfHexText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("crc");
        QTest::newRow("six digits") << "100010" << int(crc16Modbus(hex("10 00 10")));
        QTest::newRow("seventh digit ignored") << "1000107" << int(crc16Modbus(hex("10 00 10")));
        QTest::newRow("single digit") << "1" << 0xFFFF;
        QTest::newRow("write row") << "1010000001" << 0xC320;
    }
    void crcOfHexText()
    {
        QFETCH(QString, text);
        QFETCH(int, crc);
        QCOMPARE(int(crc16ModbusOfHexText(text)), crc);
    }

    void hexTexts()
    {
        // The width is a minimum, not a cap: 0x1ABC with width 2 stays "1ABC".
        QCOMPARE(zeroPaddedHex(0xB, 2), QStringLiteral("0B"));
        QCOMPARE(zeroPaddedHex(0x1ABC, 2), QStringLiteral("1ABC"));
        // Every byte is written in upper case and followed by one blank, the last one included.
        // hexTextToBytes below reads that form back.
        QCOMPARE(bytesToHexText(hex("05 A0")), QStringLiteral("05 A0 "));
        QCOMPARE(bytesToHexText(QByteArray()), QString());
        // An explicit length of 0 gives an empty string even though the data holds a byte.
        QCOMPARE(bytesToHexText("\xff", 0), QString());
        QCOMPARE(hexTextToBytes(QStringLiteral("5A A5 03 ")), hex("5A A5 03"));
    }

    // Accepted forms are "0x" pairs split by a comma or a blank, or the eight digits "005A00A5".
    // "5AA5" is refused, and so is a comma followed by a blank. Refused rows still expect 5A A5 on
    // the wire, the fallback word.
    void headerWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("default") << "0x5A,0xA5" << true << hex("5A A5");
        QTest::newRow("blank") << "0x55 0xAA" << true << hex("55 AA");
        QTest::newRow("digits only") << "005A00A5" << true << hex("5A A5");
        QTest::newRow("too few digits") << "5AA5" << false << hex("5A A5");
        QTest::newRow("ten bytes") << "0x5A, 0xA5" << false << hex("5A A5");
    }
    void headerWord()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QByteArray, header);
        // Parses the header text and then builds a one-byte command with the resulting word. This
        // checks what actually leads the frame, whether the parse was accepted or fell back.
        const HeaderWord word = parseHeaderWord(text);
        QCOMPARE(word.ok, ok);
        QByteArray frame;
        FrameOptions options;
        options.headerWord = word.word;
        // buildCommandFrame returns the frame length, so a positive value means a frame was
        // written to the output.
        QVERIFY(buildCommandFrame(QStringLiteral("10"), options, &frame) > 0);
        // The fallback header goes out as 5A A5, like the default text.
        QCOMPARE(frame.left(2), header);
        // headerTextOf must map the word back to blank-separated upper-case hex. This holds for
        // the fallback word as well.
        QCOMPARE(headerTextOf(word.word), QString::fromLatin1(header.toHex(' ').toUpper()));
    }

    // Frames in these rows are the header 5A A5, a length byte, the payload, and an optional CRC,
    // low byte first. The length byte counts payload plus CRC. For "10 0010 0001", five payload
    // bytes plus two CRC bytes give 07, followed by 25 C6. Blanks between unquoted groups vanish,
    // but each digit group must be even, so "10 001" fails with NothingToSend. "//" or a leading
    // "/" starts a comment.
    void build_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("crc");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<talquist::FrameProblem>("problem");
        const auto none = FrameProblem::None;
        const auto nothing = FrameProblem::NothingToSend;
        QTest::newRow("write row with CRC") << "10 0010 0001" << true << hex("5A A5 07 10 00 10 00 01 25 C6") << none;
        QTest::newRow("one group") << "100010" << false << hex("5A A5 03 10 00 10") << none;
        QTest::newRow("odd group") << "10 001" << false << QByteArray() << nothing;
        QTest::newRow("single digit") << "1" << false << QByteArray() << nothing;
        QTest::newRow("empty") << "" << false << QByteArray() << nothing;
        QTest::newRow("comment") << "10 00 // note" << false << hex("5A A5 02 10 00") << none;
        QTest::newRow("only comment") << "/10" << false << QByteArray() << nothing;
        // Quoted text is sent byte for byte, blanks included, so "AB 1" becomes 41 42 20 31.
        QTest::newRow("quoted with blank") << "10 \"AB 1\" 20" << false << hex("5A A5 06 10 41 42 20 31 20") << none;
        // Digits written directly before a quote belong to the command.
        QTest::newRow("digits before quote") << "12\"A\"" << false << hex("5A A5 02 12 41") << none;
        // The payload is 10 10 00 41 42, five bytes. With two CRC bytes (51 62) the length is 07.
        QTest::newRow("row with quoted data") << "101000\"AB\"" << true << hex("5A A5 07 10 10 00 41 42 51 62") << none;
        QTest::newRow("odd digits before quote") << "123\"A\"" << false << QByteArray() << nothing;
        // An unclosed quote runs to the end of the text. A lone trailing quote adds nothing.
        QTest::newRow("unclosed quote") << "10 \"A B" << false << hex("5A A5 04 10 41 20 42") << none;
        QTest::newRow("quote last") << "10\"" << false << hex("5A A5 01 10") << none;
        // "0x" is read as a digit pair whose second digit is invalid, so by the hexPair rule it
        // yields 00, and "10" then yields 10.
        QTest::newRow("0x prefix is digits") << "0x10" << false << hex("5A A5 02 00 10") << none;
        QTest::newRow("control bytes skipped") << "1\t0" << false << hex("5A A5 01 10") << none;
    }
    void build()
    {
        QFETCH(QString, text);
        QFETCH(bool, crc);
        QFETCH(QByteArray, frame);
        QFETCH(talquist::FrameProblem, problem);
        FrameOptions options;
        options.crc = crc;
        QByteArray out;
        // why starts as TooLong so each row proves buildCommandFrame overwrites it, with None on
        // success too. Failed rows expect a return of 0. out is compared only when a frame is
        // expected.
        FrameProblem why = FrameProblem::TooLong;
        QCOMPARE(buildCommandFrame(text, options, &out, &why), frame.size());
        QCOMPARE(why, problem);
        if (!frame.isEmpty())
            QCOMPARE(out, frame);
    }

    // With noHeader and noLength set, only the payload is left. With the length byte back on, "10"
    // gives 01 10: the length byte counts only the payload when CRC is off.
    void buildWithoutHeaderAndLength()
    {
        FrameOptions options;
        options.noHeader = true;
        options.noLength = true;
        QByteArray out;
        QCOMPARE(buildCommandFrame(QStringLiteral("10 0010 0001"), options, &out), 5);
        QCOMPARE(out, hex("10 00 10 00 01"));
        options.noLength = false;
        QCOMPARE(buildCommandFrame(QStringLiteral("10"), options, &out), 2);
        QCOMPARE(out, hex("01 10"));
    }

    void lengthByteWrapsAbove255()
    {
        FrameOptions options;
        options.crc = true;
        QByteArray out;
        // The payload is 3 bytes plus 252 bytes of 0x77, which is 255. Two CRC bytes make the
        // counted length 257, and the whole frame is 2 + 1 + 257 = 260 bytes.
        const QString text = QStringLiteral("100010") + QString(252 * 2, QLatin1Char('7'));
        QCOMPARE(buildCommandFrame(text, options, &out), 2 + 1 + 257);
        // The length byte wraps rather than failing the build.
        QCOMPARE(quint8(out.at(2)), quint8(0x01));  // 257 modulo 256
    }

    // The whole frame may be at most 4096 bytes. "AA " repeated n times gives n payload bytes.
    // 4093 + 3 fits exactly, 4094 is one over, and CRC adds 2 to make 4098. A run of 4096 digits
    // gives 2048 bytes and a frame of 2051. 4098 digits is refused although its frame would still
    // be small, so the digit run has a limit of its own. 5000 quoted bytes exceed the frame.
    void bounds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("crc");
        QTest::addColumn<int>("length");
        // 4,093 payload bytes fill the frame exactly (2 header, 1 length).
        const auto bytes = [](int n) { return QStringLiteral("AA ").repeated(n); };
        QTest::newRow("frame fits exactly") << bytes(4093) << false << 4096;
        QTest::newRow("frame one byte over") << bytes(4094) << false << 0;
        QTest::newRow("CRC pushes it over") << bytes(4093) << true << 0;
        QTest::newRow("digit run at its limit") << QString(4096, QLatin1Char('1')) << false << 2048 + 3;
        QTest::newRow("digit run too long") << QString(4098, QLatin1Char('1')) << false << 0;
        QTest::newRow("quoted payload too long") << QLatin1Char('"') + QString(5000, QLatin1Char('x')) << false << 0;
    }
    void bounds()
    {
        QFETCH(QString, text);
        QFETCH(bool, crc);
        QFETCH(int, length);
        FrameOptions options;
        options.crc = crc;
        QByteArray out;
        FrameProblem why = FrameProblem::None;
        QCOMPARE(buildCommandFrame(text, options, &out, &why), length);
        // A zero length must come with TooLong and any built frame with None.
        QCOMPARE(why, length ? FrameProblem::None : FrameProblem::TooLong);
        if (length)
            QCOMPARE(out.size(), length);
    }

    // Blanks are removed outside quotes, including leading and trailing ones, and kept inside
    // them.
    void blanksOutsideQuotes()
    {
        QCOMPARE(removeBlanksOutsideQuotes(QStringLiteral("10 1000 \"A B\" 01")), QStringLiteral("101000\"A B\"01"));
        QCOMPARE(removeBlanksOutsideQuotes(QStringLiteral(" 1 0 ")), QStringLiteral("10"));
    }

    // commandToken drops blanks and "-", and keeps the "++" and "%" markers. It stops at "(" or a
    // CJK character. A text that opens with either gives an empty token. "10" followed by a CJK
    // character gives "10".
    void commandTokens_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("token");
        QTest::newRow("blanks") << "10 1000 00 01" << "1010000001";
        QTest::newRow("delay") << "++1000" << "++1000";
        QTest::newRow("empty markers") << "%% %%%% 12 34" << "%%%%%%1234";
        QTest::newRow("bracket") << "1A-2B(x)" << "1A2B";
        QTest::newRow("starts with bracket") << "(10)" << "";
        QTest::newRow("starts with Chinese") << QString::fromUtf8("\xe4\xb8\xad" "10") << "";
        QTest::newRow("Chinese inside") << QString::fromUtf8("10\xe4\xb8\xad" "20") << "10";
    }
    void commandTokens()
    {
        QFETCH(QString, text);
        QFETCH(QString, token);
        QCOMPARE(commandToken(text), token);
    }

    // The cell shows the CRC of the hex text low byte first: 0xC320 becomes "20 C3". A single
    // digit covers no byte and shows FF FF. Empty text, or text starting with the given "++"
    // marker, gives an empty cell.
    void crcCell_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        QTest::newRow("write row") << "1010000001" << "20 C3";
        QTest::newRow("single digit") << "1" << "FF FF";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("delay") << "++1000" << "";
    }
    void crcCell()
    {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        QCOMPARE(crcCellText(text, QStringLiteral("++")), cell);
    }

    // With n bytes of text, CRC adds 2: 254 + 2 = 256 is too long, and 253 + 2 = 255 fits. Without
    // CRC, 254 fits and 256 does not. So the counted length must fit in one byte here, unlike
    // buildCommandFrame, which wraps.
    void lengthBound_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("crc");
        QTest::addColumn<bool>("tooLong");
        QTest::newRow("254 with CRC") << 254 << true << true;
        QTest::newRow("254 without CRC") << 254 << false << false;
        QTest::newRow("253 with CRC") << 253 << true << false;
        QTest::newRow("256 without CRC") << 256 << false << true;
    }
    void lengthBound()
    {
        QFETCH(int, bytes);
        QFETCH(bool, crc);
        QFETCH(bool, tooLong);
        QCOMPARE(isTooLongForLengthByte(QString(bytes * 2, QLatin1Char('0')), crc), tooLong);
    }

    // Pairs are counted from the right, so an odd leading digit stands alone: "12345" becomes "1
    // 23 45".
    void pairsFromEnd_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("spaced");
        QTest::newRow("words") << "00010002" << "00 01 00 02";
        QTest::newRow("odd") << "12345" << "1 23 45";
        QTest::newRow("two") << "AB" << "AB";
        QTest::newRow("empty") << "" << "";
    }
    void pairsFromEnd()
    {
        QFETCH(QString, digits);
        QFETCH(QString, spaced);
        QCOMPARE(spacePairsFromEnd(digits), spaced);
    }

    // Address text is padded to four upper-case digits but grows past them: 0xFFFF + 1 gives
    // "10000". Text that is not hex reads as 0.
    void addresses()
    {
        QCOMPARE(addressText(addressValue(QStringLiteral("1a"))), QStringLiteral("001A"));
        QCOMPARE(addressText(addressValue(QStringLiteral("FFFF")) + 1), QStringLiteral("10000"));
        QCOMPARE(addressValue(QStringLiteral("xyz")), 0ull);
    }
};

QTEST_GUILESS_MAIN(TestFrames)
#include "tst_frames.moc"
