// Value texts of page lines: exact writer output and reader results on odd input.
#include "designer/common/valuetext.h"

#include <QtTest>

using namespace kestrune;

// Qt Test cases for the kestrune value-text writers and readers. Each `_data` slot builds a table
// of named rows, and the slot of the same name without the suffix runs once per row, fetching the
// columns by name and type.
class TestValueText : public QObject
{
    Q_OBJECT
private slots:
    // Width is the minimum number of hex digits, padded with zeros and never cut: 0x12345 at width
    // 4 keeps all five digits. quint32(-1) wraps to 0xFFFFFFFF, so it shows eight digits. Digits
    // come out upper-case, as "0xab12" at width 6 gives "0x00AB12".
    void hexText_data()
    {
        QTest::addColumn<quint32>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::newRow("padded") << quint32(0x2A) << 4 << "0x002A";
        QTest::newRow("full width") << quint32(0xFFFF) << 4 << "0xFFFF";
        QTest::newRow("zero") << quint32(0) << 4 << "0x0000";
        QTest::newRow("minus one") << quint32(-1) << 4 << "0xFFFFFFFF";
        QTest::newRow("wider than width is not cut") << quint32(0x12345) << 4 << "0x12345";
        QTest::newRow("colour") << quint32(0xab12) << 6 << "0x00AB12";
        QTest::newRow("byte") << quint32(5) << 2 << "0x05";
    }
    void hexText()
    {
        QFETCH(quint32, value);
        QFETCH(int, width);
        QFETCH(QString, text);
        QCOMPARE(kestrune::hexText(value, width), text);
        // hexDigits must give the same digits without the two-character "0x" prefix, which mid(2)
        // drops from the expected text.
        QCOMPARE(hexDigits(value, width), text.mid(2));
    }

    // The output is always two upper-case digits; the rows put a zero in each nibble in turn, so a
    // leading zero must not be dropped.
    void byteToHex2_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "00";
        QTest::newRow("0x0A") << 0x0A << "0A";
        QTest::newRow("0xA0") << 0xA0 << "A0";
        QTest::newRow("0xFF") << 0xFF << "FF";
    }
    void byteToHex2()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        QCOMPARE(kestrune::byteToHex2(quint8(value)), text);
    }

    // decText keeps the minus sign. zeroPadText pads to the width but never truncates: 123456 at
    // width 4 stays six digits.
    void decimalWriters()
    {
        QCOMPARE(decText(-45), QString("-45"));
        QCOMPARE(decText(0), QString("0"));
        QCOMPARE(zeroPadText(12, 4), QString("0012"));
        QCOMPARE(zeroPadText(1, 4), QString("0001"));
        QCOMPARE(zeroPadText(123456, 4), QString("123456"));
    }

    // Letters are dropped and then only the last count digits are kept. A leading minus survives
    // even when the digit it stood before falls outside the window, as "-12345" with count 4 gives
    // "-2345". Text with no digits gives an empty string.
    void keepDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("kept");
        QTest::newRow("letters dropped") << "-12a3" << 4 << "-123";
        QTest::newRow("last four") << "12345" << 4 << "2345";
        QTest::newRow("sign outside window") << "-12345" << 4 << "-2345";
        QTest::newRow("count 1") << "987" << 1 << "7";
        QTest::newRow("empty") << "" << 4 << "";
        QTest::newRow("no digits") << "abc" << 4 << "";
    }
    void keepDigits()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, kept);
        QCOMPARE(kestrune::keepDigits(text, count), kept);
    }

    // Every digit is collected and all other characters are skipped, including a minus sign. The
    // rows expect only the first ten digits to count, and 0 when those ten exceed int max. So
    // "12345678901" gives 1234567890, while "2147483648" and eleven nines both give 0.
    void digitsToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("scattered") << "a1b2c3" << 123;
        QTest::newRow("minus skipped") << "-42" << 42;
        QTest::newRow("int max") << "2147483647" << 2147483647;
        QTest::newRow("above int") << "2147483648" << 0;
        QTest::newRow("eleven nines") << "99999999999" << 0;
        QTest::newRow("ten of eleven digits") << "12345678901" << 1234567890;
    }
    void digitsToInt()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(kestrune::digitsToInt(text), value);
    }

    // Two readers share these rows. When the text has no 'x' at all ("1234", "", "NULL"),
    // parseHexField gives 0 and parseHexAddrField gives 0xFFFF. When an x is present but no digits
    // follow it, both give 0. Blanks are skipped, a slash ends the digits, and at most eight
    // digits count. When both x cases appear, the value after the lower-case x is taken, and eight
    // F digits read back as int -1.
    void parseHexField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("address");
        QTest::newRow("plain") << "0x1A2B" << 0x1A2B << 0x1A2B;
        QTest::newRow("lower-case digits") << "0xffff" << 0xFFFF << 0xFFFF;
        QTest::newRow("upper-case X") << "0X00FF" << 0xFF << 0xFF;
        QTest::newRow("blank skipped") << "0x12 34" << 0x1234 << 0x1234;
        QTest::newRow("slash ends") << "0x0041/65" << 0x41 << 0x41;
        QTest::newRow("slash before digits") << "0x/12" << 0 << 0;
        QTest::newRow("nine digits") << "0x123456789" << 0x12345678 << 0x12345678;
        QTest::newRow("eight F") << "0xFFFFFFFF" << -1 << -1;
        QTest::newRow("digits without x") << "1234" << 0 << 0xFFFF;
        QTest::newRow("empty") << "" << 0 << 0xFFFF;
        QTest::newRow("NULL") << "NULL" << 0 << 0xFFFF;
        QTest::newRow("x alone") << "0x" << 0 << 0;
        QTest::newRow("x without digits") << "0xZZ" << 0 << 0;
        QTest::newRow("lower x after upper X") << "0X12 0x34" << 0x34 << 0x34;
    }
    void parseHexField()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(int, address);
        QCOMPARE(kestrune::parseHexField(text), value);
        QCOMPARE(parseHexAddrField(text), address);
    }

    // Digits are gathered from anywhere in the text, at most eight, and the minus sign is ignored.
    // With no digit at all the result is -1, so the row "0" checks that a real zero stays distinct
    // from that.
    void parseDecField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("page id") << "Page0012" << 12;
        QTest::newRow("scattered") << "X:35,Y:7" << 357;
        QTest::newRow("letters") << "abc" << -1;
        QTest::newRow("nine digits") << "123456789" << 12345678;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("minus alone") << "-" << -1;
        QTest::newRow("minus five") << "-5" << 5;
        QTest::newRow("zero") << "0" << 0;
    }
    void parseDecField()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(kestrune::parseDecField(text), value);
    }

    // Either case is read. An invalid character is not symmetric in the expected results: a bad
    // high digit leaves just the low nibble (G1 gives 0x01), while a bad low digit makes the whole
    // byte 0 (4G gives 0x00).
    void hexPairToByte_data()
    {
        QTest::addColumn<QChar>("high");
        QTest::addColumn<QChar>("low");
        QTest::addColumn<int>("value");
        QTest::newRow("41") << QChar('4') << QChar('1') << 0x41;
        QTest::newRow("lower case") << QChar('a') << QChar('f') << 0xAF;
        QTest::newRow("upper case") << QChar('F') << QChar('E') << 0xFE;
        QTest::newRow("bad high") << QChar('G') << QChar('1') << 0x01;
        QTest::newRow("bad low") << QChar('4') << QChar('G') << 0x00;
    }
    void hexPairToByte()
    {
        QFETCH(QChar, high);
        QFETCH(QChar, low);
        QFETCH(int, value);
        QCOMPARE(int(kestrune::hexPairToByte(high, low)), value);
    }

    // The writer emits "*Hex:" followed by two upper-case digits for each UTF-8 byte, so U+4E2D
    // becomes its three bytes E4 B8 AD. Commas, semicolons, colons and line breaks turn into plain
    // hex digits, so none of them is left in the written text.
    void utf8HexText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hex");
        QTest::newRow("empty") << "" << "*Hex:";
        QTest::newRow("AB") << "AB" << "*Hex:4142";
        QTest::newRow("CJK") << QString(QChar(0x4E2D)) << "*Hex:E4B8AD";
        QTest::newRow("separators") << "a,b;c:\r\n" << "*Hex:612C623B633A0D0A";
    }
    void utf8HexText()
    {
        QFETCH(QString, text);
        QFETCH(QString, hex);
        QCOMPARE(utf8ToHexText(text), hex);
        // Each row is also read back, which makes the table a round trip in both directions.
        QCOMPARE(kestrune::hexToUtf8Text(hex), text);
    }

    // The prefix must match exactly in case and stand at the very start; otherwise the text passes
    // through unchanged. A trailing odd digit is ignored, decoding stops at the first 00 byte, and
    // an invalid byte such as FF becomes U+FFFD.
    void hexToUtf8Text_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("text");
        QTest::newRow("last single digit ignored") << "*Hex:414" << "A";
        QTest::newRow("other case is no prefix") << "*hex:41" << "*hex:41";
        QTest::newRow("plain text passes") << "hello" << "hello";
        QTest::newRow("prefix not at start") << " *Hex:41" << " *Hex:41";
        QTest::newRow("stops at zero byte") << "*Hex:410042" << "A";
        QTest::newRow("lower-case digits") << "*Hex:6162" << "ab";
        QTest::newRow("invalid UTF-8") << "*Hex:FF41" << QString(QChar(0xFFFD)) + "A";
    }
    void hexToUtf8Text()
    {
        QFETCH(QString, hex);
        QFETCH(QString, text);
        QCOMPARE(kestrune::hexToUtf8Text(hex), text);
    }

    // The texts add a four-byte UTF-8 character (a surrogate pair in QString), mixed separators
    // and control characters to the round trip.
    void hexTextRoundTrip()
    {
        const QString texts[] = {
            QString("plain"),
            QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87, mixed; text:"),
            QString::fromUtf8("\xF0\x9F\x98\x80 emoji"),
            QString("\t\r\n"),
        };
        for (const QString &text : texts)
            QCOMPARE(kestrune::hexToUtf8Text(utf8ToHexText(text)), text);
    }

    // The rows expect exactly four digits before an underscore or before ".png", with a non-digit
    // in front skipped. Five digits, an underscore after two digits, or a short name all give -1;
    // "0000" gives 0, which is a valid id.
    void iconIdOf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("id");
        QTest::newRow("with rest") << "0001_bg.png" << 1;
        QTest::newRow("no underscore") << "1234.png" << 1234;
        QTest::newRow("five digits") << "12345_x.png" << -1;
        QTest::newRow("underscore inside") << "12_34.png" << -1;
        QTest::newRow("letter skipped") << "a1234_x.png" << 1234;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("zero") << "0000_x" << 0;
        QTest::newRow("short") << "12" << -1;
    }
    void iconIdOf()
    {
        QFETCH(QString, name);
        QFETCH(int, id);
        QCOMPARE(kestrune::iconIdOf(name), id);
    }

    // The rows expect exactly two digits before the underscore: one or three digits give -1.
    void fontIdOf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("id");
        QTest::newRow("with rest") << "05_Arial24.bin" << 5;
        QTest::newRow("one digit") << "5_x.bin" << -1;
        QTest::newRow("three digits") << "123_x.bin" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("99") << "99_x.bin" << 99;
    }
    void fontIdOf()
    {
        QFETCH(QString, name);
        QFETCH(int, id);
        QCOMPARE(kestrune::fontIdOf(name), id);
    }

    // textThroughColon keeps everything up to and including the first colon, and textBeforeColon
    // keeps everything before it. Both give an empty string when the line has no colon, and only
    // the first of several colons counts.
    void colonKeys_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("through");
        QTest::addColumn<QString>("before");
        QTest::newRow("widget line") << "label_3:0x0001,2;" << "label_3:" << "label_3";
        QTest::newRow("two colons") << "a:b:c" << "a:" << "a";
        QTest::newRow("colon first") << ":x" << ":" << "";
        QTest::newRow("no colon") << "label_3" << "" << "";
    }
    void colonKeys()
    {
        QFETCH(QString, line);
        QFETCH(QString, through);
        QFETCH(QString, before);
        QCOMPARE(textThroughColon(line), through);
        QCOMPARE(textBeforeColon(line), before);
    }
};

// The helpers need no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestValueText)
#include "tst_valuetext.moc"
