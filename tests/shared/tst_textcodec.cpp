// Texts to and from hex codes in a font encoding; decimal lists to and from hex words.
#include "shared/textcodec.h"

#include <QtTest>

using namespace pelmora;

namespace {
const QString zhong = QString(QChar(0x4E2D));  // the CJK character U+4E2D
}

class TestTextCodec : public QObject
{
    Q_OBJECT
private slots:
    // textToHexCode writes each byte as two upper-case hex digits followed by a blank, so its
    // output ends in a blank. Mode 0 is GB2312, 1 is GBK, 2 is UTF-16 and 3 is UTF-8. ASCII gives
    // one byte per character in every mode except UTF-16, including mode 9.
    void textToHexCode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("hex");
        // Empty text gives an empty string in every mode, including mode 7.
        for (int mode : {0, 1, 2, 3, 7})
            QTest::newRow(qPrintable(QString("empty, mode %1").arg(mode))) << QString() << mode << QString();
        QTest::newRow("A, GB2312") << "A" << 0 << "41 ";
        QTest::newRow("AB, GB2312") << "AB" << 0 << "41 42 ";
        QTest::newRow("AB, GBK") << "AB" << 1 << "41 42 ";
        QTest::newRow("AB, UTF-8") << "AB" << 3 << "41 42 ";
        QTest::newRow("AB, other mode") << "AB" << 9 << "41 42 ";
        QTest::newRow("AB, UTF-16") << "AB" << 2 << "00 41 00 42 ";
        // UTF-16 writes each unit high byte first: U+4E2D is written as 4E 2D.
        QTest::newRow("CJK, UTF-16") << zhong << 2 << "4E 2D ";
        QTest::newRow("CJK, GB2312") << zhong << 0 << "D6 D0 ";
        QTest::newRow("CJK, GBK") << zhong << 1 << "D6 D0 ";
        QTest::newRow("CJK, UTF-8") << zhong << 3 << "E4 B8 AD ";
        // U+4E02 is only in GBK: GBK writes 81 40, while GB2312 writes a single 3F. A character
        // that neither encoding holds also becomes 3F.
        QTest::newRow("GBK-only character") << QString(QChar(0x4E02)) << 1 << "81 40 ";
        QTest::newRow("unencodable, GBK") << QString(QChar(0x0E01)) << 1 << "3F ";
        QTest::newRow("GBK-only character, GB2312") << QString(QChar(0x4E02)) << 0 << "3F ";
        QTest::newRow("euro sign, GB2312") << QString(QChar(0x20AC)) << 0 << "3F ";
        QTest::newRow("unencodable, GB2312") << QString(QChar(0x0E01)) << 0 << "3F ";
        QTest::newRow("mixed, GB2312") << "A" + zhong + "B" << 0 << "41 D6 D0 42 ";
        // A character beyond U+FFFF is two UTF-16 units. The GB modes turn each unit into 3F, so
        // one character gives 3F 3F. UTF-16 writes both units, and UTF-8 writes the character's
        // four bytes.
        QTest::newRow("surrogate pair, GB2312") << QString::fromUtf8("\xF0\x9F\x98\x80") << 0 << "3F 3F ";
        QTest::newRow("surrogate pair, GBK") << QString::fromUtf8("\xF0\x9F\x98\x80") << 1 << "3F 3F ";
        QTest::newRow("surrogate pair, UTF-16") << QString::fromUtf8("\xF0\x9F\x98\x80") << 2 << "D8 3D DE 00 ";
        QTest::newRow("surrogate pair, UTF-8") << QString::fromUtf8("\xF0\x9F\x98\x80") << 3 << "F0 9F 98 80 ";
    }
    void textToHexCode()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(QString, hex);
        QCOMPARE(pelmora::textToHexCode(text, mode), hex);
    }

    // hexCodeToText takes digits with or without blanks and in either case, and mode 5 decodes as
    // GBK. GB2312 gives U+FFFD for bytes it cannot decode. For example, 81 40 gives U+FFFD
    // followed by 40 as '@', and a lead byte D6 with nothing after it gives a single U+FFFD.
    void hexCodeToText_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8 with blanks") << "E4 B8 AD" << 3 << zhong;
        QTest::newRow("UTF-8 without blanks") << "E4B8AD" << 3 << zhong;
        QTest::newRow("lower-case digits") << "e4b8ad" << 3 << zhong;
        QTest::newRow("GB2312") << "D6 D0 " << 0 << zhong;
        QTest::newRow("GBK") << "D6D0" << 1 << zhong;
        QTest::newRow("other mode is GBK") << "D6D0" << 5 << zhong;
        QTest::newRow("GBK-only bytes, GBK") << "81 40" << 1 << QString(QChar(0x4E02));
        QTest::newRow("GBK-only bytes, GB2312") << "81 40" << 0 << QString(QChar(0xFFFD)) + "@";
        QTest::newRow("mixed, GB2312") << "41 D6 D0 42" << 0 << "A" + zhong + "B";
        QTest::newRow("lone lead byte, GB2312") << "41 D6" << 0 << "A" + QString(QChar(0xFFFD));
        // Digits pair from the end, so an odd count leaves the first digit as a byte of its own:
        // 141 reads as 01 41, giving U+0001 and 'A'. A non-hex character is dropped before
        // pairing, so 4G1 reads as 41.
        QTest::newRow("odd digit count") << "141" << 3 << QString(QChar(1)) + "A";
        QTest::newRow("non-hex skipped") << "4G1" << 3 << "A";
        QTest::newRow("UTF-16") << "4E 2D 00 41" << 2 << zhong + "A";
        QTest::newRow("empty") << "" << 3 << "";
    }
    void hexCodeToText()
    {
        QFETCH(QString, hex);
        QFETCH(int, mode);
        QFETCH(QString, text);
        QCOMPARE(pelmora::hexCodeToText(hex, mode), text);
    }

    void textRoundTrip_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("GB2312") << 0;
        QTest::newRow("GBK") << 1;
        QTest::newRow("UTF-16") << 2;
        QTest::newRow("UTF-8") << 3;
    }
    // The text mixes ASCII, U+2103 and two CJK characters, and encoding then decoding must return
    // it unchanged in all four modes.
    void textRoundTrip()
    {
        QFETCH(int, mode);
        const QString text = QString::fromUtf8("Temp: 25\xE2\x84\x83 \xE4\xB8\xAD\xE6\x96\x87 ok");
        QCOMPARE(pelmora::hexCodeToText(pelmora::textToHexCode(text, mode), mode), text);
    }

    // utf16HexToText drops blanks and reads groups of four digits from the left as UTF-16 units. A
    // shorter last group is a unit of its own, so 004142 splits into 0041 and 42, giving "AB". A
    // group that is not a hex number gives U+0000, as 00G1 does.
    void utf16HexToText_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("text");
        QTest::newRow("two units") << "4E2D0041" << zhong + "A";
        QTest::newRow("blanks") << "4E 2D 00 41 " << zhong + "A";
        QTest::newRow("short last group") << "41" << "A";
        QTest::newRow("short group after full") << "004142" << "AB";
        QTest::newRow("no hex number") << "00G1" << QString(QChar(0));
        QTest::newRow("empty") << "" << "";
    }
    void utf16HexToText()
    {
        QFETCH(QString, hex);
        QFETCH(QString, text);
        QCOMPARE(pelmora::utf16HexToText(hex), text);
    }

    // Each reader splits the hex into words of its type's width. uchar and char read 16-bit words
    // and keep only the low byte, so 12 FF gives 255 and char reads 00 FF as -1. Empty hex gives
    // "0". Groups count from the end, so a short group comes first: ushort 12345 reads as 1 and
    // 0x2345 = 9029, and int 1 00 00 00 02 reads as 1 and 2. A group that is no hex number gives
    // 0.
    void hexToDecimalList_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("list");
        QTest::newRow("uchar") << "uchar" << "00 41 00 42" << "65,66";
        QTest::newRow("uchar low byte") << "uchar" << "12 FF" << "255";
        QTest::newRow("uchar empty") << "uchar" << "" << "0";
        QTest::newRow("char") << "char" << "00 FF 00 7F 00 80" << "-1,127,-128";
        QTest::newRow("ushort") << "ushort" << "FF FF 00 01" << "65535,1";
        QTest::newRow("ushort five digits") << "ushort" << "12345" << "1,9029";
        QTest::newRow("ushort no hex") << "ushort" << "00G1 0002" << "0,2";
        QTest::newRow("short") << "short" << "FF FF 00 01" << "-1,1";
        QTest::newRow("short limits") << "short" << "80 00 7F FF" << "-32768,32767";
        QTest::newRow("uint") << "uint" << "FF FF FF FE" << "4294967294";
        QTest::newRow("int") << "int" << "FF FF FF FE" << "-2";
        QTest::newRow("int two") << "int" << "80 00 00 00 00 00 00 01" << "-2147483648,1";
        QTest::newRow("int short first group") << "int" << "1 00 00 00 02" << "1,2";
        QTest::newRow("longlong") << "longlong" << "FF FF FF FF FF FF FF FF" << "-1";
        QTest::newRow("longlong min") << "longlong" << "80 00 00 00 00 00 00 00" << "-9223372036854775808";
        QTest::newRow("longlong empty") << "longlong" << "" << "0";
    }
    void hexToDecimalList()
    {
        QFETCH(QString, type);
        QFETCH(QString, hex);
        QFETCH(QString, list);
        QCOMPARE(hexToList(type, hex), list);
    }

    // listToHex writes each item as a word of its type's width, with blanks between bytes and none
    // at the end. uchar and char take 16-bit words with a zero high byte, so char -1 gives 00 FF.
    // An item that is empty, not a number, or outside the type's range becomes a zero word, as
    // 65536 and -1 do for ushort and 128 does for char. An empty list still gives one zero word.
    void decimalListToHex_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("hex");
        QTest::newRow("ushort") << "ushort" << "65,66" << "00 41 00 42";
        QTest::newRow("ushort empty item") << "ushort" << "1,,2" << "00 01 00 00 00 02";
        QTest::newRow("ushort out of range") << "ushort" << "65536,-1" << "00 00 00 00";
        QTest::newRow("ushort empty") << "ushort" << "" << "00 00";
        QTest::newRow("ushort not a number") << "ushort" << "abc,7" << "00 00 00 07";
        QTest::newRow("uchar") << "uchar" << "300,1" << "00 00 00 01";
        QTest::newRow("uchar minus one") << "uchar" << "-1" << "00 00";
        QTest::newRow("uchar 255") << "uchar" << "255" << "00 FF";
        QTest::newRow("char 128") << "char" << "128" << "00 00";
        QTest::newRow("char minus one") << "char" << "-1" << "00 FF";
        QTest::newRow("char minus 128") << "char" << "-128" << "00 80";
        QTest::newRow("short") << "short" << "-1,32767" << "FF FF 7F FF";
        QTest::newRow("short out of range") << "short" << "32768" << "00 00";
        QTest::newRow("uint") << "uint" << "4294967295" << "FF FF FF FF";
        QTest::newRow("uint out of range") << "uint" << "4294967296" << "00 00 00 00";
        QTest::newRow("uint empty") << "uint" << "" << "00 00 00 00";
        QTest::newRow("int") << "int" << "-2" << "FF FF FF FE";
        QTest::newRow("int out of range") << "int" << "2147483648" << "00 00 00 00";
        QTest::newRow("longlong") << "longlong" << "-1" << "FF FF FF FF FF FF FF FF";
        QTest::newRow("longlong empty") << "longlong" << "" << "00 00 00 00 00 00 00 00";
        QTest::newRow("longlong out of range") << "longlong" << "9223372036854775808"
                                               << "00 00 00 00 00 00 00 00";
    }
    void decimalListToHex()
    {
        QFETCH(QString, type);
        QFETCH(QString, list);
        QFETCH(QString, hex);
        QCOMPARE(listToHex(type, list), hex);
    }

    // Each list holds its type's smallest and largest values, so writing to hex and reading back
    // must give the same text at both limits.
    void listRoundTrip_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("list");
        QTest::newRow("uchar") << "uchar" << "0,1,127,128,255";
        QTest::newRow("char") << "char" << "-128,-1,0,1,127";
        QTest::newRow("ushort") << "ushort" << "0,1,32768,65535";
        QTest::newRow("short") << "short" << "-32768,-1,0,1,32767";
        QTest::newRow("uint") << "uint" << "0,1,2147483648,4294967295";
        QTest::newRow("int") << "int" << "-2147483648,-1,0,1,2147483647";
        QTest::newRow("longlong") << "longlong" << "-9223372036854775808,-1,0,1,9223372036854775807";
    }
    void listRoundTrip()
    {
        QFETCH(QString, type);
        QFETCH(QString, list);
        QCOMPARE(hexToList(type, listToHex(type, list)), list);
    }

private:
    // Maps a type name to its reader; an unknown name ends the test run through qFatal.
    static QString hexToList(const QString &type, const QString &hex)
    {
        if (type == "uchar") return hexToDecimalListUchar(hex);
        if (type == "char") return hexToDecimalListChar(hex);
        if (type == "ushort") return hexToDecimalListUshort(hex);
        if (type == "short") return hexToDecimalListShort(hex);
        if (type == "uint") return hexToDecimalListUint(hex);
        if (type == "int") return hexToDecimalListInt(hex);
        if (type == "longlong") return hexToDecimalListLonglong(hex);
        qFatal("unknown type");
        return QString();
    }
    // Maps a type name to its writer; an unknown name ends the test run through qFatal.
    static QString listToHex(const QString &type, const QString &list)
    {
        if (type == "uchar") return decimalListToHexUchar(list);
        if (type == "char") return decimalListToHexChar(list);
        if (type == "ushort") return decimalListToHexUshort(list);
        if (type == "short") return decimalListToHexShort(list);
        if (type == "uint") return decimalListToHexUint(list);
        if (type == "int") return decimalListToHexInt(list);
        if (type == "longlong") return decimalListToHexLonglong(list);
        qFatal("unknown type");
        return QString();
    }
};

QTEST_GUILESS_MAIN(TestTextCodec)
#include "tst_textcodec.moc"
