// CRC-16/MODBUS of command frames.
#include "shared/crc16.h"
#include "tests/support/fstree.h"

#include <QtTest>


namespace {
// These thin wrappers return the library results as int, so QCOMPARE compares them against the int
// "crc" column with like types.
int crc16Modbus(const QByteArray &bytes) { return pelmora::crc16Modbus(bytes); }
int crc16Modbus(const uchar *data, quint32 count) { return pelmora::crc16Modbus(data, count); }
int crc16ModbusHex(const QString &hex) { return pelmora::crc16ModbusHex(hex); }
}  // namespace
using pelmora::test::hexBytes;

class TestCrc16 : public QObject
{
    Q_OBJECT
private slots:
    void checksums_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("crc");
        // With no bytes the register keeps its starting value 0xFFFF.
        QTest::newRow("no bytes") << QByteArray() << 0xFFFF;
        QTest::newRow("read one register") << hexBytes("01 03 00 00 00 01") << 0x0A84;
        // "123456789" is the standard check input of CRC-16/MODBUS, and 0x4B37 is its known check
        // value.
        QTest::newRow("check value") << QByteArray("123456789") << 0x4B37;
        QTest::newRow("one zero byte") << hexBytes("00") << 0x40BF;
        QTest::newRow("write register") << hexBytes("01 06 00 01 00 03") << 0x0B98;
    }
    void checksums()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, crc);
        QCOMPARE(crc16Modbus(bytes), crc);
        // The pointer-and-count overload must agree with the QByteArray overload on the same
        // bytes.
        QCOMPARE(crc16Modbus(reinterpret_cast<const uchar *>(bytes.constData()), quint32(bytes.size())),
                 crc);
    }

    void frameWithCrcChecksToZero()
    {
        // A frame followed by its CRC (low byte first) has the CRC 0.
        const QByteArray frame = hexBytes("01 03 00 00 00 01");
        const int crc = crc16Modbus(frame);
        // For crc 0x0A84 this appends 0x84 and then 0x0A, the order in which the CRC travels in a
        // frame.
        QCOMPARE(crc16Modbus(frame + char(crc & 0xFF) + char(crc >> 8)), 0);
        QCOMPARE(frame + char(crc & 0xFF) + char(crc >> 8), hexBytes("01 03 00 00 00 01 84 0A"));
    }

    void checksumsOfHexText_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("crc");
        QTest::newRow("read one register") << "010300000001" << 0x0A84;
        // The 13 characters pair up as 01 06 00 01 00 " 0", and the last '3' is dropped; the pair
        // " 0" reads as 00 because the blank counts as a bad first digit.
        QTest::newRow("blank is not skipped") << "0106000100 03" << crc16Modbus(hexBytes("01 06 00 01 00 00"));
        // The trailing '7' has no partner, so the result is the CRC of the 6-byte frame alone.
        QTest::newRow("odd count ignores last") << "0103000000017" << 0x0A84;
        QTest::newRow("empty") << "" << 0xFFFF;
        // A single character makes no pair, so no bytes are hashed.
        QTest::newRow("one character") << "7" << 0xFFFF;
        QTest::newRow("bad second digit makes 0") << "0G" << crc16Modbus(hexBytes("00"));
        QTest::newRow("bad first digit counts 0") << "G1" << crc16Modbus(hexBytes("01"));
        QTest::newRow("lower-case digits") << "abcdef" << crc16Modbus(hexBytes("AB CD EF"));
        QTest::newRow("upper-case digits") << "ABCDEF" << crc16Modbus(hexBytes("AB CD EF"));
    }
    void checksumsOfHexText()
    {
        QFETCH(QString, hex);
        QFETCH(int, crc);
        QCOMPARE(crc16ModbusHex(hex), crc);
    }
};

QTEST_GUILESS_MAIN(TestCrc16)
#include "tst_crc16.moc"
