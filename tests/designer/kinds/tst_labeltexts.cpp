// The label's constant texts: the look-up of a row.
#include "designer/common/designerstate.h"
#include "designer/kinds/label/labeltexts.h"
#include "tests/support/fstree.h"

#include <QTextCodec>
#include <QtTest>

using namespace kestrune;
using pelmora::test::hexBytes;
using pelmora::test::writeFixture;

// Each row writes a Constant_text.csv into a new temporary folder and points the global projectDir
// at it with a trailing slash. It then checks what label_constantTextsOf returns for the number.
class TestLabelTexts : public QObject
{
    Q_OBJECT

private slots:
    // Clears the shared designer state before each row, so a projectDir set by an earlier row
    // cannot carry over.
    void init() { resetDesignerState(); }

    void lookUp_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("fontId");
        // "*Hex:4142" is "AB", "*Hex:4344" is "CD".
        QTest::newRow("row found") << QByteArray("1,*Hex:4142,0xFF0000,2\r\n3,*Hex:4344,0x00FF00,4\r\n") << "3"
                                   << true << "CD" << 0x00FF00 << 4;
        // When two rows share a number, the later row replaces the earlier one.
        QTest::newRow("a later equal row wins") << QByteArray("3,*Hex:4142,0x0000FF,1\n3,*Hex:4344,0x00FF00,4\n")
                                                << "3" << true << "CD" << 0x00FF00 << 4;
        // The number is read as the build reads it: "03" and " 3" are constant 3.
        QTest::newRow("03 is 3") << QByteArray("1,*Hex:4142,0xFF0000,2\n03,*Hex:4344,0x00FF00,4\n") << "3" << true
                                 << "CD" << 0x00FF00 << 4;
        QTest::newRow("blank 3 is 3") << QByteArray(" 3,*Hex:4344,0x00FF00,4\n") << "3" << true << "CD" << 0x00FF00
                                      << 4;
        // Numbers are compared as integers, so 30 does not match 3.
        QTest::newRow("30 is not 3") << QByteArray("30,*Hex:4142,0xFF0000,2\n") << "3" << false << "" << 0 << 0;
        QTest::newRow("no number finds no row")
            << QByteArray("Num,*Hex:4142,0xFF0000,2\n") << "x" << false << "" << 0 << 0;
        // Missing colour and font fields read as 0, but the row still counts as found.
        QTest::newRow("short row reads empty fields") << QByteArray("5,*Hex:4142\n") << "5" << true << "AB" << 0 << 0;
        // A font of 300 keeps only its low byte, 300 - 256 = 44. A text without the *Hex: prefix
        // is taken as it stands.
        QTest::newRow("font id keeps its low byte") << QByteArray("6,x,0x1,300\n") << "6" << true << "x" << 1 << 44;
    }

    void lookUp()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, number);
        QFETCH(bool, found);
        QFETCH(QString, text);
        QFETCH(int, colour);
        QFETCH(int, fontId);
        QTemporaryDir dir;
        writeFixture(dir.path(), "Constant_text.csv", csv);
        projectDir = dir.path() + QLatin1Char('/');
        const ConstantTextEntry entry = label_constantTextsOf(number);
        QCOMPARE(entry.found, found);
        QCOMPARE(entry.text, text);
        QCOMPARE(int(entry.colour), colour);
        QCOMPARE(int(entry.fontId), fontId);
        // On a hit, the entry's number is the requested one read as an integer.
        if (found)
            QCOMPARE(entry.number, quint16(number.toInt()));
    }

    void gbkTableIsRead()
    {
        QTemporaryDir dir;
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        QVERIFY(gbk);
        // The file is written in GBK: plain fields are decoded through GBK, while a *Hex: field is
        // still decoded from hex.
        writeFixture(dir.path(), "Constant_text.csv", gbk->fromUnicode(QString::fromUtf8("1,中文,0x1,2\n2,*Hex:4142,0x2,3\n")));
        projectDir = dir.path() + QLatin1Char('/');
        QCOMPARE(label_constantTextsOf("1").text, QString::fromUtf8("中文"));
        QCOMPARE(label_constantTextsOf("2").text, QStringLiteral("AB"));
    }

    void missingTableFindsNothing()
    {
        // With no table in the folder, the look-up finds nothing and returns an empty text.
        QTemporaryDir dir;
        projectDir = dir.path() + QLatin1Char('/');
        const ConstantTextEntry entry = label_constantTextsOf("1");
        QVERIFY(!entry.found);
        QVERIFY(entry.text.isEmpty());
    }
};

QTEST_MAIN(TestLabelTexts)
#include "tst_labeltexts.moc"
