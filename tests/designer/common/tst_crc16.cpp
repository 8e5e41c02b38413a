// CRC-16/MODBUS of command frames and the rounding of part sizes to flash blocks.
#include "designer/common/crc16.h"
#include "designer/common/designerstate.h"
#include "tests/support/fstree.h"

#include <QtTest>

using namespace kestrune;
using pelmora::test::hexBytes;

class TestCrc16 : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetDesignerState(); }

    void crc16Modbus_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("crc");
        // The CRC starts at 0xFFFF, so no bytes give 0xFFFF.
        QTest::newRow("no bytes") << QByteArray() << 0xFFFF;
        QTest::newRow("read one register") << hexBytes("01 03 00 00 00 01") << 0x0A84;
        // 0x4B37 is the standard CRC-16/MODBUS check value for the ASCII text "123456789".
        QTest::newRow("check value") << QByteArray("123456789") << 0x4B37;
        QTest::newRow("one zero byte") << hexBytes("00") << 0x40BF;
        QTest::newRow("write register") << hexBytes("01 06 00 01 00 03") << 0x0B98;
    }
    void crc16Modbus()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, crc);
        QCOMPARE(kestrune::crc16Modbus(bytes), crc);
        // The overload taking a pointer and a length must agree with the QByteArray overload.
        QCOMPARE(kestrune::crc16Modbus(reinterpret_cast<const uchar *>(bytes.constData()), quint32(bytes.size())),
                 crc);
    }

    void frameWithCrcChecksToZero()
    {
        // A frame followed by its CRC (low byte first) has the CRC 0.
        const QByteArray frame = hexBytes("01 03 00 00 00 01");
        const int crc = kestrune::crc16Modbus(frame);
        // Appending the CRC low byte first makes the CRC of the whole frame 0, the check a
        // receiver can make.
        QCOMPARE(kestrune::crc16Modbus(frame + char(crc & 0xFF) + char(crc >> 8)), 0);
        // CRC 0x0A84 is appended as 84 0A.
        QCOMPARE(frame + char(crc & 0xFF) + char(crc >> 8), hexBytes("01 03 00 00 00 01 84 0A"));
    }

    void crc16ModbusHex_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("crc");
        QTest::newRow("read one register") << "010300000001" << 0x0A84;
        // The text is read in pairs of characters: "01","06","00","01","00"," 0","3". The pair "
        // 0" becomes byte 00 and the odd "3" is dropped, giving 01 06 00 01 00 00.
        QTest::newRow("blank is not skipped") << "0106000100 03" << kestrune::crc16Modbus(hexBytes("01 06 00 01 00 00"));
        QTest::newRow("odd count ignores last") << "0103000000017" << 0x0A84;
        QTest::newRow("empty") << "" << 0xFFFF;
        QTest::newRow("one character") << "7" << 0xFFFF;
        // A bad second digit turns the whole byte into 0. A bad first digit counts as 0 while the
        // second is kept, so "G1" gives 01.
        QTest::newRow("bad second digit makes 0") << "0G" << kestrune::crc16Modbus(hexBytes("00"));
        QTest::newRow("bad first digit counts 0") << "G1" << kestrune::crc16Modbus(hexBytes("01"));
        QTest::newRow("lower-case digits") << "abcdef" << kestrune::crc16Modbus(hexBytes("AB CD EF"));
        QTest::newRow("upper-case digits") << "ABCDEF" << kestrune::crc16Modbus(hexBytes("AB CD EF"));
    }
    void crc16ModbusHex()
    {
        QFETCH(QString, hex);
        QFETCH(int, crc);
        QCOMPARE(kestrune::crc16ModbusHex(hex), crc);
    }

    void roundUpToBlock_data()
    {
        QTest::addColumn<int>("blockKB");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("rounded");
        QTest::newRow("128: zero") << 128 << 0 << 0;
        QTest::newRow("128: one") << 128 << 1 << 131072;
        QTest::newRow("128: one block") << 128 << 131072 << 131072;
        QTest::newRow("128: one above") << 128 << 131073 << 262144;
        QTest::newRow("256: one block") << 256 << 262144 << 262144;
        QTest::newRow("256: one above") << 256 << 262145 << 524288;
        QTest::newRow("256: zero") << 256 << 0 << 0;
        QTest::newRow("unset block size") << 0 << 12345 << 12345;
        QTest::newRow("unset block size, zero") << 0 << 0 << 0;
        QTest::newRow("beyond int") << 128 << 2147483647 << 2147483647;
    }
    void roundUpToBlock()
    {
        QFETCH(int, blockKB);
        QFETCH(int, n);
        QFETCH(int, rounded);
        // Sets the shared block size for this row; init resets it before the next.
        flashBlockSizeKB = blockKB;
        QCOMPARE(kestrune::roundUpToBlock(n), rounded);
    }
};

QTEST_GUILESS_MAIN(TestCrc16)
#include "tst_crc16.moc"
