// The material address table: reserved length rounding and the start addresses it moves,
// the bytes of Addr_Info.txt and reading them back (a reset first, so nothing of the
// project open before stays), and the build's placement with the box on and off.
#include "designer/flash/imageassembly.h"
#include "designer/project/materialaddress.h"
#include "tests/designer/flash/buildfixture.h"
#include "tests/support/flashimagereader.h"

#include <QTextCodec>
#include <QtTest>

using namespace kestrune;
using pelmora::flash::PartSlot;

namespace {

// Returns the whole file, or an empty array when it cannot be opened (missing, or a folder at that
// name), so tests can compare Addr_Info.txt before and after a build.
QByteArray fileOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failing QVERIFY or QCOMPARE here returns only from this helper, but the calling test is still
// marked failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Checks the count of bytes written so that a short write fails the test, not just a failed
    // open.
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// A table with every value set, as a project open before would leave it.
MaterialAddressTable filledTable()
{
    MaterialAddressTable t;
    t.fixedAddresses = true;
    for (int b = 0; b < kMaterialBlockCount; ++b) {
        MaterialBlock &m = t.blocks[size_t(b)];
        m.startAddr = QString::number(1000 + b);
        m.currentSize = QString::number(2000 + b);
        m.reserveLength = QString::number(128 * (b + 1));
        m.endAddr = m.savedEndAddr = QString::number(3000 + b);
        m.savedReserveLength = m.reserveLength;
        // Only blocks 2 to 5 carry a count, matching the WAV_Num, GIF_Num, Image_Num and Icon_Num
        // lines that the file bytes test expects.
        if (b >= 2 && b <= 5)
            m.count = QString::number(b);
    }
    return t;
}

// The order is the table's block order: Font, MultiLanguage, WAV, GIF, Image, Icon, Text. So
// kPlacedSlots[k] is placed by blocks[k], and reserveKB[2] belongs to the sound part.
const PartSlot kPlacedSlots[] = {PartSlot::Font, PartSlot::Language, PartSlot::Sound,      PartSlot::Gif,
                                 PartSlot::Picture, PartSlot::Icon,  PartSlot::ConstantText};

}  // namespace

// Each slot with a _data twin runs once per row added there. The build tests swap every placed
// part's builder for a lambda that writes known bytes.
class TestMaterialAddress : public QObject
{
    Q_OBJECT
private slots:
    // Rows expect rounding up to a whole number of blocks. With 128: 1000 gives 8 blocks (1024),
    // 1025 gives 9 blocks (1152). Exact multiples and 0 stay as they are. Empty, letters and
    // negatives give 0. 99999999 yields 2097024 (16383 blocks) rather than the plain 100000000.
    void reserveRoundsUpToBlocks_data()
    {
        QTest::addColumn<int>("blockKB");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("rounded");
        QTest::newRow("128: 1000") << 128 << "1000" << 1024;
        QTest::newRow("128: 1025") << 128 << "1025" << 1152;
        QTest::newRow("128: 1024 stays") << 128 << "1024" << 1024;
        QTest::newRow("128: 0 stays") << 128 << "0" << 0;
        QTest::newRow("128: empty is 0") << 128 << "" << 0;
        QTest::newRow("128: letters are 0") << 128 << "abc" << 0;
        QTest::newRow("128: negative is 0") << 128 << "-300" << 0;
        QTest::newRow("128: beyond 32 bits held") << 128 << "99999999" << 2097024;
        QTest::newRow("256: 1000") << 256 << "1000" << 1024;
        QTest::newRow("256: 129") << 256 << "129" << 256;
    }
    // Each row is checked twice: through the bare rounding, and through commitReserveLength.
    // Commit writes the rounded number back as text and still returns true when the input was junk
    // that rounds to 0.
    void reserveRoundsUpToBlocks()
    {
        QFETCH(int, blockKB);
        QFETCH(QString, typed);
        QFETCH(int, rounded);
        QCOMPARE(roundReserveKB(typed, blockKB), rounded);
        MaterialAddressTable t;
        t.blocks[0].reserveLength = typed;
        QVERIFY(commitReserveLength(t, 0, blockKB));
        QCOMPARE(t.blocks[0].reserveLength, QString::number(rounded));
    }

    // The expected start after a block is its start plus current size plus reserve bytes, rounded
    // up to 128 KB. Block 1 is 262144 + 100000 + 1048576 = 1410720, which rounds to 11 blocks,
    // 1441792. Block 2 is 1441792 + 2048 + 1048576, which rounds to 20 blocks, 2621440.
    void commitMovesTheFollowingStarts()
    {
        MaterialAddressTable t;
        t.blocks[0].startAddr = "262144";
        t.blocks[0].currentSize = "100000";
        t.blocks[0].reserveLength = "1000";
        t.blocks[1].currentSize = "2048";
        t.blocks[1].reserveLength = "1024";
        for (int b = 2; b < kMaterialBlockCount; ++b)
            t.blocks[size_t(b)].reserveLength = "0";
        QVERIFY(commitReserveLength(t, 0, 128));
        QCOMPARE(t.blocks[0].reserveLength, QString("1024"));
        QCOMPARE(t.blocks[1].startAddr, QString("1441792"));
        QCOMPARE(t.blocks[2].startAddr, QString("2621440"));
        QCOMPARE(t.blocks[6].startAddr, QString("2621440"));  // empty blocks without room follow at once
        QCOMPARE(t.blocks[0].startAddr, QString("262144"));
        QCOMPARE(t.blocks[0].currentSize, QString("100000"));
        // A second commit with unchanged inputs must give the same starts, so the rounding does
        // not drift on repeat.
        const MaterialAddressTable once = t;
        QVERIFY(commitReserveLength(t, 0, 128));
        for (int b = 0; b < kMaterialBlockCount; ++b)
            QCOMPARE(t.blocks[size_t(b)].startAddr, once.blocks[size_t(b)].startAddr);
    }

    // Row 6 is the last block, so nothing follows it and only its own reserve may change.
    void commitTouchesOnlyBlocksAfterIt_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("Font") << 0;
        QTest::newRow("WAV") << 2;
        QTest::newRow("Icon") << 5;
        QTest::newRow("Text") << 6;
    }
    // Later starts must come back 128 KB aligned. filledTable's 1000+b values are never aligned,
    // so an unrecomputed start would fail. Every other field, and the starts up to the index, must
    // stay as they were.
    void commitTouchesOnlyBlocksAfterIt()
    {
        QFETCH(int, index);
        const MaterialAddressTable before = filledTable();
        MaterialAddressTable t = before;
        t.blocks[size_t(index)].reserveLength = "1000";
        QVERIFY(commitReserveLength(t, index, 128));
        QCOMPARE(t.fixedAddresses, before.fixedAddresses);
        for (int b = 0; b < kMaterialBlockCount; ++b) {
            const MaterialBlock &now = t.blocks[size_t(b)];
            const MaterialBlock &was = before.blocks[size_t(b)];
            QCOMPARE(now.currentSize, was.currentSize);
            QCOMPARE(now.endAddr, was.endAddr);
            QCOMPARE(now.savedReserveLength, was.savedReserveLength);
            QCOMPARE(now.reserveLength, b == index ? QString("1024") : was.reserveLength);
            if (b <= index)
                QCOMPARE(now.startAddr, was.startAddr);
            else
                QCOMPARE(now.startAddr.toLongLong() % 131072, 0LL);
        }
    }

    // After the reset, block 0's empty start and size count as 0. The reserve of 200 rounds to
    // 256, so block 1 starts at 0 + 0 + 256*1024 = 262144.
    void commitWithEmptyFieldsCountsThemAsZero()
    {
        MaterialAddressTable t;
        resetMaterialAddr(t);
        t.blocks[0].reserveLength = "200";
        QVERIFY(commitReserveLength(t, 0, 128));
        QCOMPARE(t.blocks[0].reserveLength, QString("256"));
        QCOMPARE(t.blocks[1].startAddr, QString::number(256 * 1024));
    }

    // A block size of 0 and index 7, one past the seven blocks, must both return false and leave
    // the table untouched. The reserve stays the unrounded "1000" and block 1 keeps "1001".
    void commitWithoutBlockSizeChangesNothing()
    {
        MaterialAddressTable t = filledTable();
        t.blocks[0].reserveLength = "1000";
        QVERIFY(!commitReserveLength(t, 0, 0));
        QVERIFY(!commitReserveLength(t, 7, 128));
        QCOMPARE(t.blocks[0].reserveLength, QString("1000"));
        QCOMPARE(t.blocks[1].startAddr, QString("1001"));
    }

    // The expected bytes are a UTF-8 byte-order mark, then 35 lines joined by CR LF with none
    // after the last [INFO]. The order is the flag, then all starts, ends, current sizes and
    // reserves, then four counts. Empty fields still get their key. A fresh table shows every
    // reserve as 1024.
    void fileBytesAreExact()
    {
        MaterialAddressTable t;
        t.blocks[0].startAddr = "262144";
        t.blocks[0].currentSize = "100000";
        t.blocks[3].count = "5";
        QStringList lines = {"[INFO]", "isChecked:false", "Font_StartAddr:262144"};
        for (const char *name : {"MultiLanguage", "WAV", "GIF", "Image", "Icon", "Text"})
            lines << QString(name) + "_StartAddr:";
        for (const char *name : {"Font", "MultiLanguage", "WAV", "GIF", "Image", "Icon", "Text"})
            lines << QString(name) + "_EndAddr:";
        lines << "Font_CurrentSize:100000";
        for (const char *name : {"MultiLanguage", "WAV", "GIF", "Image", "Icon", "Text"})
            lines << QString(name) + "_CurrentSize:";
        for (const char *name : {"Font", "MultiLanguage", "WAV", "GIF", "Image", "Icon", "Text"})
            lines << QString(name) + "_ReserveLength:1024";
        lines << "WAV_Num:" << "GIF_Num:5" << "Image_Num:" << "Icon_Num:" << "[INFO]";
        QCOMPARE(lines.size(), 35);
        QCOMPARE(materialAddrFileBytes(t), "\xEF\xBB\xBF" + lines.join("\r\n").toUtf8());
        // The flag is written in lower case, between CR LF line ends.
        t.fixedAddresses = true;
        QVERIFY(materialAddrFileBytes(t).contains("\r\nisChecked:true\r\n"));
    }

    // Writing copies reserveLength and endAddr into their saved twins. Reading fills both the
    // value and its saved twin from the same file line.
    void writeTakesSavedValuesAndReadsBack()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        MaterialAddressTable t = filledTable();
        t.blocks[1].reserveLength = "512";
        t.blocks[1].endAddr = "777";
        QVERIFY(writeMaterialAddrFile(t, folder));
        QCOMPARE(t.blocks[1].savedReserveLength, QString("512"));
        QCOMPARE(t.blocks[1].savedEndAddr, QString("777"));
        MaterialAddressTable back;
        readMaterialAddrFile(back, folder);
        QCOMPARE(back.fixedAddresses, true);
        for (int b = 0; b < kMaterialBlockCount; ++b) {
            const MaterialBlock &x = t.blocks[size_t(b)];
            const MaterialBlock &y = back.blocks[size_t(b)];
            QCOMPARE(y.startAddr, x.startAddr);
            QCOMPARE(y.currentSize, x.currentSize);
            QCOMPARE(y.reserveLength, x.reserveLength);
            QCOMPARE(y.savedReserveLength, x.reserveLength);
            QCOMPARE(y.endAddr, x.endAddr);
            QCOMPARE(y.savedEndAddr, x.endAddr);
            QCOMPARE(y.count, x.count);
        }
    }

    // A folder at the file's name makes the write fail. The out-parameter still receives the path
    // that was tried, and the saved values are taken anyway.
    void failedWriteStillTakesSavedValues()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("Addr_Info.txt"));  // a folder where the file would go
        MaterialAddressTable t = filledTable();
        t.blocks[0].reserveLength = "256";
        t.blocks[0].endAddr = "9";
        QString path;
        QVERIFY(!writeMaterialAddrFile(t, dir.path() + "/", &path));
        QCOMPARE(path, dir.path() + "/Addr_Info.txt");
        QCOMPARE(t.blocks[0].savedReserveLength, QString("256"));
        QCOMPARE(t.blocks[0].savedEndAddr, QString("9"));
    }

    // Every read starts from a reset table: what the file lacks is empty (1024 for reserved
    // lengths), never what the project open before held.
    void readStartsFromReset_data()
    {
        // QByteArray() is null and means no file is written. QByteArray("") is not null and writes
        // a file of zero bytes, which is why the first two rows differ.
        QTest::addColumn<QByteArray>("content");  // null: no file
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("fontStart");
        QTest::addColumn<QString>("fontReserve");
        QTest::addColumn<QString>("wavCount");
        QTest::newRow("no file") << QByteArray() << false << "" << "1024" << "";
        QTest::newRow("empty file") << QByteArray("") << false << "" << "1024" << "";
        QTest::newRow("only isChecked:true") << QByteArray("isChecked:true") << true << "" << "1024" << "";
        // The isChecked value is compared exactly: other case or a leading blank reads as false.
        QTest::newRow("True is not true") << QByteArray("isChecked:True") << false << "" << "1024" << "";
        QTest::newRow("blank before true") << QByteArray("isChecked: true") << false << "" << "1024" << "";
        QTest::newRow("empty reserve is 1024")
            << QByteArray("[INFO]\r\nFont_ReserveLength:\r\n[INFO]") << false << "" << "1024" << "";
        // When a key appears on two lines, the first line's value is kept.
        QTest::newRow("first of two lines counts")
            << QByteArray("Font_StartAddr:5\nFont_StartAddr:6\nWAV_Num:3") << false << "5" << "1024" << "3";
        // The expected value is the line with every copy of the key removed, blanks included: "x "
        // and " 7" join to "x  7".
        QTest::newRow("key twice in a line, blanks kept")
            << QByteArray("x Font_StartAddr: 7Font_StartAddr:") << false << "x  7" << "1024" << "";
        QTest::newRow("any order, no INFO lines")
            << QByteArray("Font_ReserveLength:256\nisChecked:true\nFont_StartAddr:131072") << true << "131072"
            << "256" << "";
        // The byte-order mark and the trailing CR must be stripped, so the value is "42" rather
        // than "42\r".
        QTest::newRow("byte-order mark and CR LF")
            << QByteArray("\xEF\xBB\xBFisChecked:true\r\nFont_StartAddr:42\r\n") << true << "42" << "1024" << "";
    }
    // Starting from filledTable proves the reset. Block 1's values, block 4's count "4" and the
    // fixed flag must all be gone whatever the content, and reserves return to "1024".
    void readStartsFromReset()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, checked);
        QFETCH(QString, fontStart);
        QFETCH(QString, fontReserve);
        QFETCH(QString, wavCount);
        QTemporaryDir dir;
        if (!content.isNull())
            writeFile(dir.path() + "/Addr_Info.txt", content);
        MaterialAddressTable t = filledTable();
        readMaterialAddrFile(t, dir.path() + "/");
        QCOMPARE(t.fixedAddresses, checked);
        QCOMPARE(t.blocks[0].startAddr, fontStart);
        QCOMPARE(t.blocks[0].reserveLength, fontReserve);
        QCOMPARE(t.blocks[2].count, wavCount);
        QCOMPARE(t.blocks[1].startAddr, QString());
        QCOMPARE(t.blocks[1].currentSize, QString());
        QCOMPARE(t.blocks[1].reserveLength, QString("1024"));
        QCOMPARE(t.blocks[1].endAddr, QString());
        QCOMPARE(t.blocks[1].savedEndAddr, QString());
        QCOMPARE(t.blocks[4].count, QString());
    }

    // The bytes are GBK, not UTF-8. The reader must still give the non-ASCII value back intact and
    // see the flag. The test fails if the codec is absent.
    void gbkFileIsReadAsGbk()
    {
        QTemporaryDir dir;
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        QVERIFY(gbk);
        writeFile(dir.path() + "/Addr_Info.txt", gbk->fromUnicode(QString::fromUtf8("Icon_Num:图标\r\nisChecked:true")));
        MaterialAddressTable t;
        readMaterialAddrFile(t, dir.path() + "/");
        QCOMPARE(t.blocks[5].count, QString::fromUtf8("图标"));
        QVERIFY(t.fixedAddresses);
    }

    // The build with the box on: every part starts at a block, 0xFF fills each part's room,
    // the file records the ends, and a second build gives the same image.
    void buildWithFixedAddresses_data()
    {
        // The rows expect the pinyin table to switch the block size from 128 KB to 256 KB.
        QTest::addColumn<bool>("pinyin");
        QTest::addColumn<qint64>("block");
        QTest::newRow("128 KB blocks") << false << qint64(131072);
        QTest::newRow("256 KB blocks") << true << qint64(262144);
    }
    void buildWithFixedAddresses()
    {
        QFETCH(bool, pinyin);
        QFETCH(qint64, block);
        buildtest::Project p;
        p.setPages({"0000"});
        p.writePage("0000", {buildtest::pageHeaderLine("0000")});
        BuildOptions o = p.options();
        o.pinyinTable = pinyin;
        o.materialAddressMode = true;
        // Every reserve is 0 except WAV's, so only that part should get extra room behind it.
        o.reserveKB.fill("0");
        o.reserveKB[2] = "100";  // WAV: 100 KB of room behind its part
        for (int k = 0; k < kMaterialBlockCount; ++k) {
            // Each part has its own size (1000 + 10k) and fill byte ('a' + k), so each can be
            // found and measured at its start in the image.
            const QByteArray bytes(1000 + 10 * k, char('a' + k));
            o.replacedParts[kPlacedSlots[k]].build = [bytes, k](BuildState &state, quint32, PartOutput *out) {
                out->present = writePartFile(state, kPlacedSlots[k], bytes);
                out->count = 1;
                return out->present;
            };
        }
        const BuildResult first = p.build(o);
        QVERIFY2(first.ok, qPrintable(first.failures.join('\n')));
        const QByteArray image = p.image();
        pelmora::flash::FlashImageReader r(image);
        // For each part in order, the test checks that the start is block aligned, the bytes are
        // the part's own, and the gap since the previous part's end is all 0xFF.
        qint64 previousEnd = -1;
        for (int k = 0; k < kMaterialBlockCount; ++k) {
            const qint64 start = r.partStart(kPlacedSlots[k]);
            const qint64 size = 1000 + 10 * k;
            QCOMPARE(start % block, 0LL);
            QCOMPARE(image.mid(int(start), int(size)), QByteArray(int(size), char('a' + k)));
            if (previousEnd >= 0)
                QCOMPARE(image.mid(int(previousEnd), int(start - previousEnd)), QByteArray(int(start - previousEnd), char(0xFF)));
            previousEnd = start + size;
            // The returned table must hold each part's real start and size, a saved end equal to
            // the end, and an end equal to the next part's start.
            const MaterialBlock &m = first.materialTable.blocks[size_t(k)];
            QCOMPARE(m.startAddr, QString::number(start));
            QCOMPARE(m.currentSize, QString::number(size));
            QCOMPARE(m.savedEndAddr, m.endAddr);
            if (k + 1 < kMaterialBlockCount)
                QCOMPARE(m.endAddr, QString::number(r.partStart(kPlacedSlots[k + 1])));
        }
        // WAV keeps 100 KB of room: with 128 KB blocks one block, with 256 KB one block too.
        QVERIFY(r.partStart(PartSlot::Gif) - r.partStart(PartSlot::Sound) >= 1020 + 100 * 1024);
        // The image must end exactly at the Text block's end address.
        QCOMPARE(qint64(image.size()), first.materialTable.blocks[6].endAddr.toLongLong());
        // The Addr_Info.txt the build writes must be byte for byte what materialAddrFileBytes
        // makes of the returned table.
        QCOMPARE(fileOf(p.path("Addr_Info.txt")), materialAddrFileBytes(first.materialTable));

        // Feeding the first build's table back in must reproduce the same image.
        o.materialTable = first.materialTable;
        const BuildResult second = p.build(o);
        QVERIFY(second.ok);
        QCOMPARE(p.image(), image);
    }

    // A part that grows beyond its room gets a new end; those after it move, those before stay.
    void grownPartMovesOnlyTheBlocksAfterIt()
    {
        buildtest::Project p;
        p.setPages({"0000"});
        p.writePage("0000", {buildtest::pageHeaderLine("0000")});
        BuildOptions o = p.options();
        o.materialAddressMode = true;
        o.reserveKB.fill("0");
        // Shared so that the lambdas copied into the options see the size change made between the
        // two builds.
        auto sizes = std::make_shared<std::array<int, kMaterialBlockCount>>();
        sizes->fill(1000);
        for (int k = 0; k < kMaterialBlockCount; ++k) {
            o.replacedParts[kPlacedSlots[k]].build = [sizes, k](BuildState &state, quint32, PartOutput *out) {
                out->present = writePartFile(state, kPlacedSlots[k], QByteArray((*sizes)[size_t(k)], 'x'));
                out->count = 1;
                return out->present;
            };
        }
        const BuildResult first = p.build(o);
        QVERIFY(first.ok);
        (*sizes)[3] = 200000;  // GIF grows beyond one block
        // The second build starts from the first build's ends, so only a part outgrowing its room
        // should move anything.
        o.materialTable = first.materialTable;
        const BuildResult second = p.build(o);
        QVERIFY(second.ok);
        // A 1000-byte part with no reserve fills one 128 KB block. The 200000-byte GIF needs two
        // blocks, so GIF and every later end move by exactly 131072 bytes, while Font,
        // MultiLanguage and WAV keep theirs.
        for (int k = 0; k < kMaterialBlockCount; ++k) {
            const QString was = first.materialTable.blocks[size_t(k)].endAddr;
            const QString now = second.materialTable.blocks[size_t(k)].endAddr;
            if (k < 3)
                QCOMPARE(now, was);
            else
                QCOMPARE(now.toLongLong(), was.toLongLong() + 131072);
        }
    }

    // A block end beyond the flash, kept from the file or made from the reserved length,
    // fails the build where that block is placed: no builder of a later part runs, no
    // image or temporary file is written, and the file keeps what it held. An end at the
    // flash's last byte is still placed.
    void blockEndBeyondTheFlashFailsAtOnce_data()
    {
        QTest::addColumn<int>("block");
        QTest::addColumn<QString>("keptEnd");   // empty: the end is made from the reserve
        QTest::addColumn<QString>("reserveKB");
        QTest::addColumn<bool>("ok");
        // 2 MiB, 2097152 bytes. A kept end equal to this is the last row, and it must succeed.
        const QString flash = QString::number(2 * 1048576);
        QTest::newRow("Text end kept beyond") << 6 << QString::number(3 * 1048576) << "0" << false;
        QTest::newRow("Text end of eleven digits") << 6 << "99999999999" << "0" << false;
        QTest::newRow("Font end kept beyond") << 0 << QString::number(3 * 1048576) << "0" << false;
        // 4096 KB of room is 4 MiB, which alone exceeds the 2 MiB flash.
        QTest::newRow("GIF reserve beyond") << 3 << QString() << "4096" << false;
        QTest::newRow("largest reserve") << 2 << QString() << "2147483647" << false;
        QTest::newRow("Text end at the flash's end") << 6 << flash << "0" << true;
    }
    void blockEndBeyondTheFlashFailsAtOnce()
    {
        QFETCH(int, block);
        QFETCH(QString, keptEnd);
        QFETCH(QString, reserveKB);
        QFETCH(bool, ok);
        buildtest::Project p;
        p.setPages({"0000"});
        p.writePage("0000", {buildtest::pageHeaderLine("0000")});
        BuildOptions o = p.options();
        o.flashSizeIndex = 0;  // 2 MiB
        o.materialAddressMode = true;
        o.reserveKB.fill("0");
        // Counts the calls to each part's builder, to show which parts ran before the failure.
        auto built = std::make_shared<std::array<int, kMaterialBlockCount>>();
        for (int k = 0; k < kMaterialBlockCount; ++k) {
            o.replacedParts[kPlacedSlots[k]].build = [built, k](BuildState &state, quint32, PartOutput *out) {
                ++(*built)[size_t(k)];
                out->present = writePartFile(state, kPlacedSlots[k], QByteArray(1000, 'z'));
                out->count = 1;
                return out->present;
            };
        }
        const BuildResult first = p.build(o);
        QVERIFY(first.ok);
        const QByteArray fileBefore = fileOf(p.path("Addr_Info.txt"));
        o.materialTable = first.materialTable;
        MaterialBlock &m = o.materialTable.blocks[size_t(block)];
        if (!keptEnd.isEmpty())
            m.endAddr = m.savedEndAddr = keptEnd;
        o.reserveKB[size_t(block)] = reserveKB;
        // Counters and messages are cleared so that only the second build's calls and log lines
        // are checked.
        built->fill(0);
        p.messages.clear();

        const BuildResult second = p.build(o);
        QCOMPARE(second.ok, ok);
        for (int k = 0; k < kMaterialBlockCount; ++k)
            QCOMPARE((*built)[size_t(k)], k <= block || ok ? 1 : 0);
        if (ok) {
            // Text ending at the flash's last byte gives an image of exactly the flash size, with
            // no "over spi flash" message.
            QCOMPARE(p.image().size(), 2 * 1048576);
            QVERIFY(p.messages.filter("over spi flash").isEmpty());
            return;
        }
        const QString name = materialBlockNames()[size_t(block)];
        // The failure must name the block once, using materialBlockNames, and state the flash size
        // in bytes.
        QCOMPARE(second.failures.filter("The " + name + " block would end at ").size(), 1);
        QVERIFY(second.failures.join('\n').contains("beyond the flash of 2097152 bytes"));
        // Besides the failure, exactly one log line says the image was not made. Neither the image
        // nor its .tmp may exist, and Addr_Info.txt must keep its bytes from the first build.
        QCOMPARE(p.messages.filter("Pelmora_Flash.bin was not made:").size(), 1);
        QVERIFY(!QFileInfo::exists(p.path("Pelmora_Flash.bin")));
        QVERIFY(!QFileInfo::exists(p.path("Pelmora_Flash.tmp")));
        QCOMPARE(fileOf(p.path("Addr_Info.txt")), fileBefore);
    }

    // With the box off, 1024 KB reserves and filledTable's fixed flag are ignored, and each
    // 100-byte part must follow the last directly. Ends and counts carry over, starts take the
    // real positions, and the file records false.
    void buildWithoutFixedAddressesPadsNothing()
    {
        buildtest::Project p;
        p.setPages({"0000"});
        p.writePage("0000", {buildtest::pageHeaderLine("0000")});
        BuildOptions o = p.options();
        o.materialTable = filledTable();
        o.materialAddressMode = false;
        o.reserveKB.fill("1024");
        for (int k = 0; k < kMaterialBlockCount; ++k) {
            o.replacedParts[kPlacedSlots[k]].build = [k](BuildState &state, quint32, PartOutput *out) {
                out->present = writePartFile(state, kPlacedSlots[k], QByteArray(100, 'y'));
                out->count = 1;
                return out->present;
            };
        }
        const BuildResult result = p.build(o);
        QVERIFY(result.ok);
        pelmora::flash::FlashImageReader r(p.image());
        for (int k = 0; k + 1 < kMaterialBlockCount; ++k)
            QCOMPARE(r.partStart(kPlacedSlots[k + 1]), r.partStart(kPlacedSlots[k]) + 100);
        QCOMPARE(result.materialTable.fixedAddresses, false);
        QCOMPARE(result.materialTable.blocks[0].endAddr, QString("3000"));  // kept as it was
        QCOMPARE(result.materialTable.blocks[2].count, QString("2"));       // carried on
        QCOMPARE(result.materialTable.blocks[0].startAddr, QString::number(r.partStart(PartSlot::Font)));
        QVERIFY(fileOf(p.path("Addr_Info.txt")).contains("isChecked:false\r\n"));
    }

    // A folder at Addr_Info.txt must not stop a default build. The image is still made, and
    // exactly one "Warning|Fail to create" line names the path.
    void unwritableFileWarnsAndTheBuildGoesOn()
    {
        buildtest::Project p;
        p.setPages({"0000"});
        p.writePage("0000", {buildtest::pageHeaderLine("0000")});
        QVERIFY(QDir(p.dir.path()).mkdir("Addr_Info.txt"));
        const BuildResult result = p.build();
        QVERIFY(result.ok);
        QVERIFY(!p.image().isEmpty());
        QCOMPARE(p.messages.filter("Fail to create ").size(), 1);
        QVERIFY(p.messages.contains("Warning|Fail to create " + p.path("Addr_Info.txt")));
    }
};

// Runs the slots under a QCoreApplication, with no GUI application created.
QTEST_GUILESS_MAIN(TestMaterialAddress)
#include "tst_materialaddress.moc"
