// Listers of a project's resource folders and the font file lookup.
#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "tests/support/fstree.h"

#include <QtTest>

using namespace kestrune;
using pelmora::test::hexBytes;
using pelmora::test::writeFixture;

namespace {
// Creates the files in the order given (callers give them out of name order).
QString folderWith(const QTemporaryDir &dir, const QString &sub, const QStringList &files)
{
    // The returned path ends in a slash because callers join file names straight onto it, as
    // linksAreNotListed does.
    const QString folder = dir.path() + "/" + sub + "/";
    QDir().mkpath(folder);
    for (const QString &file : files) {
        // A name ending in '/' becomes a folder, so a folder can carry a file's name, as
        // x_Font.bin/ does; every other name becomes a one-byte file holding x.
        if (file.endsWith('/'))
            QDir().mkpath(folder + file);
        else
            writeFixture(folder, file, "x");
    }
    return folder;
}

QByteArray fontHead(const char *tag, const char *rest)
{
    // Two tag bytes, seven head bytes in every row and 95 filler bytes make 104 bytes; the rows
    // bear out the width in the first byte after the tag, start and end codes as little-endian
    // pairs and the pixel format last.
    return QByteArray(tag, 2) + hexBytes(rest) + QByteArray(95, '\x08');
}
}  // namespace

class TestResourceList : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetDesignerState();
        resetResourceLists();
    }

    void listers_data()
    {
        QTest::addColumn<int>("lister");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("listed");
        // Pictures are listed only from the folder itself, by suffix in either case, skipping
        // hidden names, other suffixes (gif and txt included) and sub-folders.
        QTest::newRow("pictures: in the folder only, any case")
            << 0 << QStringList{"e.gif", "d.bmp", "sub/f.png", "c.jpeg", "b.png", "A.JPG", ".hidden.png", "notes.txt"}
            << QStringList{"A.JPG", "b.png", "c.jpeg", "d.bmp"};
        // GIFs in sub-folders are found too and listed by their path below the folder, sorted as
        // whole strings, so B.GIF comes before sub/ and z.gif comes last.
        QTest::newRow("gifs: below, sub-folders in name order")
            << 1 << QStringList{"z.gif", "sub/a.gif", "B.GIF", "sub/deeper/c.gif", "a.png"}
            << QStringList{"B.GIF", "sub/a.gif", "sub/deeper/c.gif", "z.gif"};
        // Only names that begin with the digits are kept, and a .BIN suffix in capitals is
        // accepted.
        QTest::newRow("wav bins") << 2
                                  << QStringList{"Wav_0001_Wav.bin", "Wav-1.bin", "0002_Wav.BIN", "0001_Wav-1.bin"}
                                  << QStringList{"0001_Wav-1.bin", "0002_Wav.BIN"};
        // Font names need exactly two digits and then a case-sensitive _Font, so 7_, 123_ and
        // 05_font.bin are dropped, as are a file in a sub-folder and a folder with a font name.
        QTest::newRow("font bins")
            << 3
            << QStringList{"7_Font.bin", "123_Font.bin", "12_Font.bin", "Font07.bin", "08_abc.bin", "07_Font16.bin",
                           "05_font.bin", "sub/09_Font.bin", "x_Font.bin/"}
            << QStringList{"07_Font16.bin", "12_Font.bin"};
    }

    void listers()
    {
        QFETCH(int, lister);
        QFETCH(QStringList, files);
        QFETCH(QStringList, listed);
        QTemporaryDir dir;
        const QString folder = folderWith(dir, "Res", files);
        using Lister = QStringList (*)(const QString &);
        // The lister column indexes this array, so its order must match the rows: 0 pictures, 1
        // GIFs, 2 wav bins, 3 font bins.
        const Lister listers[] = {listPictureFiles, listGifFiles, listWavBins, listFontBins};
        QCOMPARE(listers[lister](folder), listed);
    }

    void linksAreNotListed()
    {
        QTemporaryDir dir;
        const QString folder = folderWith(dir, "Icon", {"b.png"});
        // A link named a.png that points at b.png is left out, and only the real file is listed.
        QVERIFY(QFile::link(folder + "b.png", folder + "a.png"));
        QCOMPARE(listPictureFiles(folder), QStringList{"b.png"});
    }

    void missingFolderListsNothing()
    {
        QTemporaryDir dir;
        QVERIFY(listGifFiles(dir.path() + "/none/").isEmpty());
        QVERIFY(listPictureFiles(dir.path() + "/none/").isEmpty());
    }

    void fontIdText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        QTest::newRow("listed") << "07_Font16.bin" << "7";
        QTest::newRow("not a font name") << "7_Font.bin" << "0";
        QTest::newRow("missing") << "09_Font.bin" << "0";
    }

    // The id is read from projectDir's FontBin folder: 07_Font16.bin gives 7 with its leading zero
    // dropped, while a file whose name breaks the font pattern gives 0, as does no file.
    void fontIdText()
    {
        QFETCH(QString, name);
        QFETCH(QString, id);
        QTemporaryDir dir;
        folderWith(dir, "FontBin", {"7_Font.bin", "07_Font16.bin"});
        projectDir = dir.path() + "/";
        QCOMPARE(fontIdTextOfFile(name), id);
    }

    void fontInfo_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("startCode");
        QTest::addColumn<int>("endCode");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("pixelFormat");
        QTest::newRow("GB2312") << fontHead("GB", "10 12 A1 A1 FE F7 02") << 0 << 0xA1A1 << 0xF7FE << 16 << 2;
        QTest::newRow("un") << fontHead("un", "18 18 00 4E A5 9F 00") << 6 << 0x4E00 << 0x9FA5 << 24 << 0;
        // An unknown tag reads as encoding 5, the same encoding fontInfoWithoutUsableFile expects
        // when no head can be read.
        QTest::newRow("TF is not told") << fontHead("TF", "20 20 FF FF FF FF 00") << 5 << 0xFFFF << 0xFFFF << 32 << 0;
        QTest::newRow("SS") << fontHead("SS", "10 10 03 00 55 4E 00") << 9 << 3 << 0x4E55 << 16 << 0;
        // A string font of one small glyph ends before a range font's head would.
        QTest::newRow("SS shorter than 104 bytes") << QByteArray("SS", 2) + hexBytes("08 08 01 00 55 4E 00 41 00 08")
                                                   << 9 << 1 << 0x4E55 << 8 << 0;
        QTest::newRow("pixel format above 4 reads as 0") << fontHead("GB", "10 12 A1 A1 FE F7 07") << 0 << 0xA1A1
                                                         << 0xF7FE << 16 << 0;
    }

    void fontInfo()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, encoding);
        QFETCH(int, startCode);
        QFETCH(int, endCode);
        QFETCH(int, width);
        QFETCH(int, pixelFormat);
        QTemporaryDir dir;
        projectDir = dir.path() + "/";
        folderWith(dir, "FontBin", {"03_Font8.bin"});
        writeFixture(dir.path() + "/FontBin", "12_Font16.bin", content);
        const FontFileInfo info = fontInfoById(12);
        QCOMPARE(int(info.encoding), encoding);
        QCOMPARE(int(info.startCode), startCode);
        QCOMPARE(int(info.endCode), endCode);
        QCOMPARE(info.width, width);
        QCOMPARE(int(info.pixelFormat), pixelFormat);
        // Beside the head, fontInfoById reports the file's byte count and leaves fontBinFiles
        // holding the folder's font names in order.
        QCOMPARE(info.fileSize, content.size());
        QCOMPARE(fontBinFiles, (QStringList{"03_Font8.bin", "12_Font16.bin"}));
    }

    void fontInfoWithoutUsableFile_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("no such id") << 5;
        QTest::newRow("shorter than a head") << 4;
    }

    void fontInfoWithoutUsableFile()
    {
        QFETCH(int, id);
        QTemporaryDir dir;
        projectDir = dir.path() + "/";
        // Three bytes are fewer than a head needs, so id 4 reads as encoding 5 just as the absent
        // id 5 does.
        writeFixture(dir.path() + "/FontBin", "04_Font.bin", "GB\x10");
        QCOMPARE(int(fontInfoById(id).encoding), 5);
    }

    void pageBackgrounds()
    {
        const QStringList pages{"Page0000:bg0.png;Start;RGBColor(0,0,0);",
                                "Page0001:0001_RGBColor(255,0,0);Menu;0001_RGBColor(255,0,0);",
                                "Page0002:bg2.jpg;;RGBColor(0,0,0);"};
        // Each entry keeps the text between the colon and the first semicolon, with a leading
        // 0001_ number removed; an empty page list gives an empty list.
        QCOMPARE(pageBackgroundList(pages), (QStringList{"bg0.png", "RGBColor(255,0,0)", "bg2.jpg"}));
        QVERIFY(pageBackgroundList({}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestResourceList)
#include "tst_resourcelist.moc"
