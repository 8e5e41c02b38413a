// Reading and writing variables as text by data type and encoding, and the requests
// that writes to system variables leave for the engine thread.
#include "emulator/window/variableaccess.h"

#include "variablefixture.h"

#include <QTextCodec>
#include <QtTest>

using namespace vimbrel;

using Fixture = vimbrel::test::VariableFixture;

class TestVariableAccess : public QObject
{
    Q_OBJECT
private slots:
    void numbersReadByWidth_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("char") << int(TypeChar) << "171";
        QTest::newRow("uchar") << int(TypeUchar) << "171";
        QTest::newRow("short") << int(TypeShort) << "4779";
        QTest::newRow("ushort") << int(TypeUshort) << "4779";
        QTest::newRow("int") << int(TypeInt) << QString::number(0x12AB3400u);
        QTest::newRow("longlong") << int(TypeLonglong) << QString::number(0x12AB340000000000ll);
        QTest::newRow("unknown index reads as short") << 9 << "4779";
        QTest::newRow("negative index reads as short") << -1 << "4779";
    }
    // Word 0x10 holds 0x12AB and word 0x11 holds 0x3400. Char types read only the low byte, 0xAB =
    // 171, without sign. Short types read the first word, 0x12AB = 4779. Int joins two words with
    // the first as the high half, and longlong joins four, whose last two are zero here. A type
    // index outside the known ones falls back to short.
    void numbersReadByWidth()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        Fixture f;
        f.setWord(0x0010, 0x12AB);
        f.setWord(0x0011, 0x3400);
        QCOMPARE(f.access.readVariableText(0x0010, type, 0), text);
    }

    // Writing −1 as short stores 0xFFFF, which short reads back as 65535, while longlong is read
    // signed and gives back −1.
    void signedTypesReadZeroExtendedButLonglongSigned()
    {
        Fixture f;
        f.access.writeVariableText(0x20, QStringLiteral("-1"), TypeShort, 0);
        QCOMPARE(f.word(0x20), quint16(0xFFFF));
        QCOMPARE(f.access.readVariableText(0x20, TypeShort, 0), QStringLiteral("65535"));
        f.access.writeVariableText(0x30, QStringLiteral("-1"), TypeLonglong, 0);
        QCOMPARE(f.access.readVariableText(0x30, TypeLonglong, 0), QStringLiteral("-1"));
    }

    void numbersWrittenByWidth_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint16>("first");
        QTest::addColumn<quint16>("second");
        QTest::newRow("char keeps the low byte") << int(TypeChar) << "300" << quint16(0x002C) << quint16(0xAAAA);
        QTest::newRow("ushort keeps the low 16 bits") << int(TypeUshort) << "70000" << quint16(0x1170) << quint16(0xAAAA);
        QTest::newRow("int is two variables") << int(TypeInt) << "305419896" << quint16(0x1234) << quint16(0x5678);
        QTest::newRow("not a number writes 0") << int(TypeInt) << "abc" << quint16(0) << quint16(0);
        QTest::newRow("a list writes 0") << int(TypeShort) << "1,2" << quint16(0) << quint16(0xAAAA);
    }
    // Both words start at 0xAAAA, so each case shows how many words a write touched. Char and
    // ushort rewrite only the first word, with the value cut to its width (300 = 0x12C becomes
    // 0x2C, 70000 = 0x11170 becomes 0x1170). Int splits 305419896 = 0x12345678 into high 0x1234,
    // then low 0x5678. Text that does not parse whole as one number writes 0 over the type's full
    // width.
    void numbersWrittenByWidth()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(quint16, first);
        QFETCH(quint16, second);
        Fixture f;
        f.setWord(0x40, 0xAAAA);
        f.setWord(0x41, 0xAAAA);
        f.access.writeVariableText(0x40, text, type, 0);
        QCOMPARE(f.word(0x40), first);
        QCOMPARE(f.word(0x41), second);
        // Writes in the user area queue no engine request.
        QVERIFY(f.requests.isEmpty());
    }

    // The user area ends after word 0x5FFF, and a value is read or written only when all its words
    // fit. Int at 0x5FFE fits, but int at 0x5FFF would need 0x6000, so it reads 0 and its write
    // changes nothing. Byte addresses are twice word addresses, so the check at byte 0xC000 shows
    // nothing spilled past the area.
    void valuesMustLieWhollyInTheUserArea()
    {
        Fixture f;
        f.access.writeVariableText(0x5FFE, QStringLiteral("305419896"), TypeInt, 0);
        QCOMPARE(f.access.readVariableText(0x5FFE, TypeInt, 0), QStringLiteral("305419896"));
        f.setWord(0x5FFF, 0x0102);
        QCOMPARE(f.access.readVariableText(0x5FFF, TypeInt, 0), QStringLiteral("0"));
        f.access.writeVariableText(0x5FFF, QStringLiteral("7"), TypeInt, 0);
        QCOMPARE(f.word(0x5FFF), quint16(0x0102));
        QCOMPARE(f.store.read(0xC000, 2), QByteArray(2, '\0'));
        f.access.writeVariableText(0x5FFF, QStringLiteral("7"), TypeShort, 0);
        QCOMPARE(f.access.readVariableText(0x5FFF, TypeShort, 0), QStringLiteral("7"));
        // Longlong takes four words: from 0x5FFC it ends at 0x5FFF, while from 0x5FFD it would
        // reach 0x6000. A negative address reads 0.
        f.access.writeVariableText(0x5FFC, QStringLiteral("1"), TypeLonglong, 0);
        QCOMPARE(f.access.readVariableText(0x5FFC, TypeLonglong, 0), QStringLiteral("1"));
        QCOMPARE(f.access.readVariableText(0x5FFD, TypeLonglong, 0), QStringLiteral("0"));
        QCOMPARE(f.access.readVariableText(-3, TypeShort, 0), QStringLiteral("0"));
    }

    // Writes to words 0x7000 to 0x71FF go into the store at once and also queue a request for the
    // engine, in the order written. Word 0x7000 queues a page switch and the others a system
    // variable write.
    void systemWritesAreQueuedForTheEngine()
    {
        Fixture f;
        f.access.writeVariableText(0x7000, QStringLiteral("5"), TypeShort, 0);
        QCOMPARE(f.word(0x7000), quint16(5));
        f.access.writeVariableText(0x7001, QStringLiteral("63"), TypeUshort, 0);
        QCOMPARE(f.word(0x7001), quint16(63));
        f.access.writeVariableText(0x71FF, QStringLiteral("1"), TypeShort, 0);
        const QVector<EngineRequest> requests = f.requests.takeAll();
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests.at(0), (EngineRequest{EngineRequest::PageSwitch, 0x7000}));
        QCOMPARE(requests.at(1), (EngineRequest{EngineRequest::SystemVariableWrite, 0x7001}));
        QCOMPARE(requests.at(2), (EngineRequest{EngineRequest::SystemVariableWrite, 0x71FF}));
        QCOMPARE(f.access.readVariableText(0x7001, TypeShort, 0), QStringLiteral("63"));
    }

    // Word 0x6000 lies between the areas and 0x7200 past the system area, and in the system area
    // char and int are refused too. A refused write keeps the preset 0x1234, reads give 0 and no
    // request is queued.
    void outsideTheAreasNothingIsWrittenAndZeroRead_data()
    {
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("type");
        QTest::newRow("0x6000") << 0x6000 << int(TypeShort);
        QTest::newRow("0x7200") << 0x7200 << int(TypeShort);
        QTest::newRow("system as char") << 0x7001 << int(TypeChar);
        QTest::newRow("system as int") << 0x7001 << int(TypeInt);
    }
    void outsideTheAreasNothingIsWrittenAndZeroRead()
    {
        QFETCH(int, address);
        QFETCH(int, type);
        Fixture f;
        f.setWord(address, 0x1234);
        f.access.writeVariableText(address, QStringLiteral("9"), type, 0);
        QCOMPARE(f.word(address), quint16(0x1234));
        QCOMPARE(f.access.readVariableText(address, type, 0), QStringLiteral("0"));
        QVERIFY(f.requests.isEmpty());
    }

    // Strings for word 0x0100 land at byte 0x200, over sixteen 'x' bytes, so the compare shows
    // that the terminator was written. GB2312 and GBK both store GBK bytes. Unicode stores
    // big-endian UTF-16, high byte first, ended by two zero bytes.
    void stringsRoundTripInEveryEncoding_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("stored");
        const QByteArray gbk = QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("中文"));
        const QByteArray big5 = QTextCodec::codecForName("Big5")->fromUnicode(QStringLiteral("中文"));
        QTest::newRow("UTF-8") << int(EncodingUtf8) << "AB" << QByteArray("AB\0", 3);
        QTest::newRow("GB2312") << int(EncodingGb2312) << "中文" << gbk + '\0';
        QTest::newRow("GBK") << int(EncodingGbk) << "中文" << gbk + '\0';
        QTest::newRow("BIG5 stores BIG5 bytes") << int(EncodingBig5) << "中文" << big5 + '\0';
        QTest::newRow("Unicode") << int(EncodingUnicode) << "AB" << QByteArray("\0A\0B\0\0", 6);
    }
    void stringsRoundTripInEveryEncoding()
    {
        QFETCH(int, encoding);
        QFETCH(QString, text);
        QFETCH(QByteArray, stored);
        Fixture f;
        f.store.write(0x200, QByteArray(16, 'x'));
        f.access.writeVariableText(0x0100, text, TypeString, encoding);
        QCOMPARE(f.store.read(0x200, stored.size()), stored);
        QCOMPARE(f.access.readVariableText(0x0100, TypeString, encoding), text);
    }

    // The first string byte is the high byte of the word, so "AB" reads as word 0x4142. Plain
    // ASCII text reads the same in the GB encodings.
    void utf8TextReadsBackInTheGbEncodings()
    {
        Fixture f;
        f.access.writeVariableText(0x0100, QStringLiteral("AB"), TypeString, EncodingUtf8);
        QCOMPARE(f.word(0x0100), quint16(0x4142));
        QCOMPARE(f.access.readVariableText(0x0100, TypeString, EncodingGb2312), QStringLiteral("AB"));
        QCOMPARE(f.access.readVariableText(0x0100, TypeString, EncodingGbk), QStringLiteral("AB"));
    }

    // The area ends at byte 0xC000, which leaves four bytes from word 0x5FFE. A string is written
    // only if it fits with its terminator: "ABCD" needs five bytes and UTF-16 "AB" needs six, so
    // both are dropped, while "ABC" plus a zero fits exactly. An empty string writes nothing, and
    // an unknown encoding index leaves word 0x0100 at 0.
    void stringsThatDoNotFitAreNotWritten()
    {
        Fixture f;
        f.store.write(0xBFFC, QByteArray(4, 'x'));
        f.access.writeVariableText(0x5FFE, QStringLiteral("ABCD"), TypeString, EncodingUtf8);
        f.access.writeVariableText(0x5FFE, QStringLiteral("AB"), TypeString, EncodingUnicode);
        QCOMPARE(f.store.read(0xBFFC, 4), QByteArray(4, 'x'));
        f.access.writeVariableText(0x5FFE, QStringLiteral("ABC"), TypeString, EncodingUtf8);
        QCOMPARE(f.store.read(0xBFFC, 4), QByteArray("ABC\0", 4));
        f.access.writeVariableText(0x5FFE, QString(), TypeString, EncodingUtf8);
        QCOMPARE(f.store.read(0xBFFC, 4), QByteArray("ABC\0", 4));
        f.access.writeVariableText(0x0100, QStringLiteral("AB"), TypeString, 9);
        QCOMPARE(f.word(0x0100), quint16(0));
    }

    // A read stops at the first zero byte, at the end of the area, or after 8192 bytes, so the
    // 9000 'a' bytes give 8192 UTF-8 characters but only 4096 UTF-16 ones. Strings are not read
    // from the system area. Byte 0x4000 for word 0x2000 lies past the written 'a' bytes, so it
    // reads as empty in both encodings.
    void stringReadsStopAtTheAreaAndTheLimit()
    {
        Fixture f;
        f.store.write(0xBFFC, QByteArray("WXYZ"));  // no zero before the area ends
        QCOMPARE(f.access.readVariableText(0x5FFE, TypeString, EncodingUtf8), QStringLiteral("WXYZ"));
        f.store.write(0, QByteArray(9000, 'a'));
        QCOMPARE(f.access.readVariableText(0, TypeString, EncodingUtf8).size(), 8192);
        QCOMPARE(f.access.readVariableText(0, TypeString, EncodingUnicode).size(), 4096);
        QCOMPARE(f.access.readVariableText(0x7000, TypeString, EncodingUtf8), QString());
        QCOMPARE(f.access.readVariableText(0x2000, TypeString, EncodingUtf8), QString());
        QCOMPARE(f.access.readVariableText(0x2000, TypeString, EncodingUnicode), QString());
    }

    void hexAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("address");
        QTest::newRow("plain") << "0x7000" << 0x7000;
        QTest::newRow("upper X") << "0X1a2B" << 0x1A2B;
        QTest::newRow("slash ends") << "0x12/34" << 0x12;
        QTest::newRow("no x") << "7000" << 0;
        QTest::newRow("other characters skipped") << "0x1 2-3" << 0x123;
        QTest::newRow("eight digits at most") << "0x123456789" << 0x12345678;
    }
    // Digits count only after 0x or 0X. A '/' ends them, any other non-hex character is skipped,
    // and at most eight digits are taken. Text without the prefix gives 0.
    void hexAddresses()
    {
        QFETCH(QString, text);
        QFETCH(int, address);
        QCOMPARE(parseHexAddress(text), address);
    }
};

QTEST_GUILESS_MAIN(TestVariableAccess)
#include "tst_variableaccess.moc"
