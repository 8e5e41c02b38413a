// Constant_text.csv: the exact bytes of a line, colour and font fields, reading with the
// per-line UTF-8/GBK switch, and the table cells a line gives.
#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/project/constanttextfile.h"
#include "tests/support/fstree.h"

#include <QTextCodec>
#include <QtTest>

using namespace kestrune;
using pelmora::test::writeFixture;

namespace {

// A project folder with the font files 00_Font12.bin and 03_Font16.bin.
struct Project {
    QTemporaryDir dir;
    Project()
    {
        // Global designer state is reset first so that projectDir, which the font lookup below
        // reads, comes only from this fixture.
        resetDesignerState();
        projectDir = dir.path() + "/";
        writeFixture(dir.path(), "FontBin/03_Font16.bin", "x");
        writeFixture(dir.path(), "FontBin/00_Font12.bin", "x");
    }
    QString path(const QString &name = "Constant_text.csv") const { return dir.filePath(name); }
};

}  // namespace

class TestConstantTextFile : public QObject
{
    Q_OBJECT
private slots:
    void fileBytes_data()
    {
        QTest::addColumn<QVector<QStringList>>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("one language, default colour")
            << QVector<QStringList>{{"1", "abc", "0X000000", "03_Font16.bin"}} << 4 << QByteArray("1,*Hex:616263,0X000000,3\n");
        // A font file absent from FontBin gives font 0, and an empty text gives a bare "*Hex:".
        QTest::newRow("picked red, empty text, font gone")
            << QVector<QStringList>{{"1", "", "0xFF0000", "07_Font99.bin"}} << 4 << QByteArray("1,*Hex:,0xFF0000,0\n");
        // With 7 columns a second language follows. The short second row gets an empty text, an
        // empty colour and font 0 for its missing cells, and its id 3 is kept despite the gap.
        QTest::newRow("two rows with a gap, two languages")
            << QVector<QStringList>{{"1", "a", "0X000000", "03_Font16.bin", QString::fromUtf8("温,\""), "0x00FF00", ""},
                                    {"3", "b", "", "00_Font12.bin"}}
            << 7
            << QByteArray("1,*Hex:61,0X000000,3,*Hex:E6B8A92C22,0x00FF00,0\n3,*Hex:62,,0,*Hex:,,0\n");
        // Without rows the file is the byte-order mark alone.
        QTest::newRow("no rows") << QVector<QStringList>{} << 4 << QByteArray();
    }
    void fileBytes()
    {
        QFETCH(QVector<QStringList>, rows);
        QFETCH(int, columns);
        QFETCH(QByteArray, body);
        Project p;
        // Every file starts with the UTF-8 byte-order mark EF BB BF.
        QCOMPARE(constantTextFileBytes(rows, columns), QByteArray("\xEF\xBB\xBF") + body);
    }

    void colorField_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("field");
        QTest::newRow("default") << "0X000000" << "0X000000";
        QTest::newRow("picked") << "0xFF0000" << "0xFF0000";
        QTest::newRow("lower-case digits kept") << "0xff00aa" << "0xff00aa";
        QTest::newRow("empty") << "" << "";
        // Text after "0x" loses its comma and is padded to six digits, so "0x12,34" becomes
        // 0x001234 and "0xF" becomes 0x00000F; text with no x gives 0x000000.
        QTest::newRow("typed with a comma") << "0x12,34" << "0x001234";
        QTest::newRow("typed without x") << "red" << "0x000000";
        QTest::newRow("short") << "0xF" << "0x00000F";
    }
    void colorField()
    {
        QFETCH(QString, cell);
        QFETCH(QString, field);
        QCOMPARE(constantColorField(cell), field);
    }

    void readLines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("bom, LF") << QByteArray("\xEF\xBB\xBF" "1,*Hex:61,0X000000,3\n2,b,0x0,0\n")
                                 << QStringList{"1,*Hex:61,0X000000,3", "2,b,0x0,0"};
        // CR LF and LF both end a line, and a last line with no ending still counts.
        QTest::newRow("CR LF, no last line end") << QByteArray("1,a\r\n2,b") << QStringList{"1,a", "2,b"};
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        // A GBK file without a mark is decoded correctly rather than read as broken UTF-8.
        QTest::newRow("GBK without bom")
            << gbk->fromUnicode(QString::fromUtf8("1,温度,0X000000,3\r\n2,压力,0xFF0000,0\r\n"))
            << QStringList{QString::fromUtf8("1,温度,0X000000,3"), QString::fromUtf8("2,压力,0xFF0000,0")};
        // An empty file counts as read and yields no lines.
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }
    void readLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        Project p;
        writeFixture(p.dir.path(), "Constant_text.csv", bytes);
        // The list starts non-empty so the test can show that a successful read replaces its
        // contents.
        QStringList read{"untouched"};
        QVERIFY(readConstantTextLines(p.path(), &read));
        QCOMPARE(read, lines);
    }

    void missingFileIsNotRead()
    {
        Project p;
        QStringList read{"untouched"};
        // A missing file returns false and leaves the list as it was.
        QVERIFY(!readConstantTextLines(p.path(), &read));
        QCOMPARE(read, QStringList{"untouched"});
    }

    void rowCells_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("hex text and font id")
            << "1,*Hex:616263,0X000000,3" << 4 << QStringList{"1", "abc", "0X000000", "03_Font16.bin"};
        // A text without "*Hex:" is taken as it stands, and font id 0 finds 00_Font12.bin.
        QTest::newRow("plain text, font 0 is the 00 file")
            << "x,abc,0xFF0000,0" << 4 << QStringList{"x", "abc", "0xFF0000", "00_Font12.bin"};
        // A font id with no matching file gives an empty cell.
        QTest::newRow("unknown font id") << "2,*Hex:,,42" << 4 << QStringList{"2", "", "", ""};
        // The cells are padded or cut to the given column count.
        QTest::newRow("fewer languages than columns")
            << "1,*Hex:61,0x000001,3" << 7 << QStringList{"1", "a", "0x000001", "03_Font16.bin", "", "", ""};
        QTest::newRow("more languages than columns")
            << "1,*Hex:61,0x000001,3,*Hex:62,0x000002,0" << 4 << QStringList{"1", "a", "0x000001", "03_Font16.bin"};
    }
    void rowCells()
    {
        QFETCH(QString, line);
        QFETCH(int, columns);
        QFETCH(QStringList, cells);
        Project p;
        // listFontBins reads the FontBin folder the fixture created.
        QCOMPARE(constantTextRowCells(line.split(','), columns, listFontBins(projectDir + "FontBin/")), cells);
    }

    void savedRowsLoadBack()
    {
        Project p;
        // The first text holds a comma, quotes and CJK; written as hex, it does not break the
        // comma split used to read it back.
        const QVector<QStringList> rows{{"1", QString::fromUtf8("a,\"b\" 中"), "0X000000", "03_Font16.bin"},
                                        {"3", "", "0xFF0000", "00_Font12.bin"}};
        writeFixture(p.dir.path(), "Constant_text.csv", constantTextFileBytes(rows, 4));
        QStringList lines;
        QVERIFY(readConstantTextLines(p.path(), &lines));
        QCOMPARE(lines.size(), 2);
        const QStringList fonts = listFontBins(projectDir + "FontBin/");
        QCOMPARE(constantTextRowCells(lines[0].split(','), 4, fonts), rows[0]);
        QCOMPARE(constantTextRowCells(lines[1].split(','), 4, fonts), rows[1]);
    }
};

QTEST_GUILESS_MAIN(TestConstantTextFile)
#include "tst_constanttextfile.moc"
