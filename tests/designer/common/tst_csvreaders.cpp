// The list readers: UTF-8 and GBK lines, first columns, row numbers and the constant
// text table regrouped by language.
#include "designer/common/csvreaders.h"
#include "designer/common/designerstate.h"
#include "tests/support/fstree.h"

#include <QtTest>

using namespace kestrune;
using pelmora::test::writeFixture;

namespace {
// These values are the UTF-8 and GBK bytes of the character zhong and its QString form. wen's GBK
// bytes appear inline below as "\xCE\xC4".
const QByteArray zhongUtf8("\xE4\xB8\xAD");
const QByteArray zhongGbk("\xD6\xD0");
const QString zhong(QChar(0x4E2D));
const QString wen(QChar(0x6587));
}

class TestCsvReaders : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetDesignerState(); }

    void readListFileLines_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("no last line end") << QByteArray("a\nb") << QStringList{"a", "b"};
        // An empty line in the middle is kept, but the final line end does not add an empty line
        // after it.
        QTest::newRow("empty line kept") << QByteArray("5,a,b\n\n") << QStringList{"5,a,b", ""};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        // A UTF-8 byte-order mark at the start is removed from the first line.
        QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBFx,y\r\nz\r\n") << QStringList{"x,y", "z"};
        QTest::newRow("UTF-8") << QByteArray("1," + zhongUtf8 + "\n") << QStringList{"1," + zhong};
        // Lines are read as UTF-8 until one is not valid UTF-8. From then on they are read as GBK,
        // so "a" stays ASCII and both later lines decode as GBK.
        QTest::newRow("GBK from the first invalid line on")
            << QByteArray("a\n1," + zhongGbk + "\n2,\xCE\xC4\n") << QStringList{"a", "1," + zhong, "2," + wen};
        // A line that is not valid GBK either goes back to UTF-8. The lone 0x81 becomes U+FFFD,
        // and the lines after it are read as UTF-8 again.
        QTest::newRow("back to UTF-8 after a line invalid in GBK")
            << QByteArray("1," + zhongGbk + "\n\x81\x20" + zhongUtf8 + "\n3," + zhongUtf8 + "\n")
            << QStringList{"1," + zhong, QString(QChar(0xFFFD)) + " " + zhong, "3," + zhong};
    }
    void readListFileLines()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        QCOMPARE(kestrune::readListFileLines(writeFixture(dir.path(), "list.csv", content)), lines);
    }

    void missingFileHasNoLines()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/missing.csv";
        QVERIFY(kestrune::readListFileLines(path).isEmpty());
        QVERIFY(readCsvFirstColumn(path).isEmpty());
        QCOMPARE(lastCsvRowNumber(path), 0);
        QVERIFY(kestrune::readConstantTextRows(path).isEmpty());
        // A folder path gives no lines, just like a missing file.
        QVERIFY(kestrune::readListFileLines(dir.path()).isEmpty());
    }

    void csvFieldNumber_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "12" << 12;
        QTest::newRow("signed") << "-7" << -7;
        QTest::newRow("plus") << "+7" << 7;
        QTest::newRow("blanks") << "  12 " << 12;
        // The whole trimmed field must be a number. Letters before or after it, an empty field, or
        // a value above 2147483647 all give 0.
        QTest::newRow("letter first") << "x12" << 0;
        QTest::newRow("letter after") << "12x" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("beyond int") << "2147483648" << 0;
    }
    void csvFieldNumber()
    {
        QFETCH(QString, field);
        QFETCH(int, value);
        QCOMPARE(kestrune::csvFieldNumber(field), value);
    }

    void columnReaders()
    {
        QTemporaryDir dir;
        const QString path = writeFixture(dir.path(), "list.csv", "5,a,b\n\nx12,c\r\n7\n");
        // The first field of each line is kept as text, empty lines included.
        QCOMPARE(readCsvFirstColumn(path), (QStringList{"5", "", "x12", "7"}));
        // Here the final line "7" gives the last row number 7.
        QCOMPARE(lastCsvRowNumber(path), 7);
    }

    void firstColumn_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("column");
        QTest::newRow("line and empty line") << QByteArray("5,a,b\n\n") << QStringList{"5", ""};
        QTest::newRow("line without comma") << QByteArray("abc\r\n") << QStringList{"abc"};
        QTest::newRow("empty first field") << QByteArray(",x\n") << QStringList{""};
        QTest::newRow("GBK first field") << QByteArray(zhongGbk + ",1\n") << QStringList{zhong};
    }
    void firstColumn()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, column);
        QTemporaryDir dir;
        QCOMPARE(kestrune::readCsvFirstColumn(writeFixture(dir.path(), "list.csv", content)), column);
    }

    void readConstantTextRows_data()
    {
        QTest::addColumn<int>("languages");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("one language, a gap")
            << 1 << QByteArray("\xEF\xBB\xBF" "1,0XFF0000,01,abc\r\n3,0X00FF00,02,def\r\n")
            << QStringList{"1", "0XFF0000", "01", "abc", "0", "0", "0", "0", "3", "0X00FF00", "02", "def"};
        // With two languages, fields 2–4 belong to the first language and fields 5–7 to the
        // second. The output lists every row for the first language, then every row for the
        // second, each starting with the row number.
        QTest::newRow("two languages grouped by language")
            << 2 << QByteArray("1,c1,f1,t1,C1,F1,T1\n2,c2,f2,t2,C2,F2,T2\n")
            << QStringList{"1", "c1", "f1", "t1", "2", "c2", "f2", "t2",
                           "1", "C1", "F1", "T1", "2", "C2", "F2", "T2"};
        QTest::newRow("later line replaces earlier")
            << 1 << QByteArray("1,a,b,c\n1,d,e,f\n") << QStringList{"1", "d", "e", "f"};
        // These rows suggest that the table size comes from the number on the last line, 1 here.
        // Rows 0, 5 and -1 fall outside it and are ignored.
        QTest::newRow("numbers outside the table ignored")
            << 1 << QByteArray("0,z,z,z\n5,y,y,y\n-1,x,x,x\n1,a,b,c\n")
            << QStringList{"1", "a", "b", "c"};
        // A missing second-language part still gets its row number, with empty texts.
        QTest::newRow("short row leaves missing fields empty")
            << 2 << QByteArray("1,c,f,t\n") << QStringList{"1", "c", "f", "t", "1", "", "", ""};
        // When the last line has no number, the table is empty and every row is discarded.
        QTest::newRow("last line without a number") << 1 << QByteArray("1,a,b,c\nx,y\n") << QStringList{};
        QTest::newRow("empty file") << 1 << QByteArray() << QStringList{};
    }
    void readConstantTextRows()
    {
        QFETCH(int, languages);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, texts);
        QTemporaryDir dir;
        // projectDir and languageCount are shared designer state set for this row; init resets
        // them before the next.
        projectDir = dir.path() + "/";
        languageCount = languages;
        QCOMPARE(kestrune::readConstantTextRows(writeFixture(dir.path(), "Constant_text.csv", content)), texts);
    }

    void constantTableSizeIsBounded()
    {
        QTemporaryDir dir;
        languageCount = 1;
        const QString path = writeFixture(dir.path(), "Constant_text.csv", "1,a,b,c\n2000000000,x,y,z\n");
        const QStringList texts = kestrune::readConstantTextRows(path);
        // A last-line number of 2000000000 is capped at maxConstantTextRows, so the list holds 4
        // entries per allowed row. Rows not in the file get "0".
        QCOMPARE(texts.size(), 4 * maxConstantTextRows);
        QCOMPARE(texts.mid(0, 4), (QStringList{"1", "a", "b", "c"}));
        QCOMPARE(texts.mid(4, 4), (QStringList{"0", "0", "0", "0"}));
    }
};

QTEST_GUILESS_MAIN(TestCsvReaders)
#include "tst_csvreaders.moc"
