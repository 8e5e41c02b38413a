// Data type names to the one-byte codes of element records.
#include "shared/datatypes.h"

#include <QtTest>

class TestDataTypes : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs a name with the code dataTypeCode must return. Signed kinds carry bit 7 (0x80
    // to 0x84) and their unsigned partners do not. Each bitN name maps to 0x40 plus N, so bit5
    // gives 0x45.
    void dataTypeCode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("code");
        QTest::newRow("char") << "char" << 0x80;
        QTest::newRow("short") << "short" << 0x81;
        QTest::newRow("int") << "int" << 0x82;
        QTest::newRow("uchar") << "uchar" << 0x00;
        QTest::newRow("ushort") << "ushort" << 0x01;
        QTest::newRow("uint") << "uint" << 0x02;
        QTest::newRow("longlong") << "longlong" << 0x83;
        QTest::newRow("char_H8") << "char_H8" << 0x84;
        QTest::newRow("uchar_H8") << "uchar_H8" << 0x04;
        for (int bit = 0; bit < 16; ++bit)
            QTest::newRow(qPrintable(QString("bit%1").arg(bit))) << QString("bit%1").arg(bit) << (0x40 + bit);
        // Matching is exact. A changed letter case, an inner or trailing blank, an empty name or a
        // bit index past 15 all give 0x01, the same code as ushort.
        QTest::newRow("capital U") << "Ushort" << 0x01;
        QTest::newRow("capital I") << "Int" << 0x01;
        QTest::newRow("with blank") << "u short" << 0x01;
        QTest::newRow("trailing blank") << "int " << 0x01;
        QTest::newRow("empty") << "" << 0x01;
        QTest::newRow("bit16") << "bit16" << 0x01;
    }
    void dataTypeCode()
    {
        QFETCH(QString, name);
        QFETCH(int, code);
        // The code is cast to int so that QCOMPARE compares it with the int column.
        QCOMPARE(int(pelmora::dataTypeCode(name)), code);
    }
};

QTEST_GUILESS_MAIN(TestDataTypes)
#include "tst_datatypes.moc"
