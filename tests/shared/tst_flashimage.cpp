/*
 * Checks the flash image layout helpers: how page, vice and span entries are laid out in bytes,
 * the part slot table, and the length-and-CRC check fields. It also reads page lists, language
 * records and picture and icon entries back through FlashImageReader, including how the reader
 * refuses anything that runs past the image. smallImage() builds the shared starting image: a
 * header where every part slot except the page part is absent, a zeroed parameter area, then a
 * two-entry page table followed by its five list bytes. Tests that need more parts append them to
 * that image and patch the header words that point at them.
 */
#include "shared/flashimage.h"
#include "shared/packedtext.h"
#include "shared/resourceparts.h"
#include "shared/settingsblock.h"
#include "tests/support/flashimagereader.h"

#include <QtTest>

using namespace pelmora::flash;

namespace {

// An image of a header, then a page part of two pages (S = 384 + 0x10000) and a font part.
struct SmallImage {
    QByteArray bytes;
    // Flash address of the page table, which begins right after the header and the parameter area.
    quint32 pageStart = 0;
};

SmallImage smallImage()
{
    SmallImage img;
    uchar h[kHeaderSize];
    // Directory words start at zero and the rest of the header at 0xFF, so the image starts
    // without a valid length and CRC, as checkFields() expects.
    memset(h, 0, kDirectorySize);
    memset(h + kDirectorySize, 0xFF, kHeaderSize - kDirectorySize);
    // Every part slot is first marked absent, so only the parts set below count as present; the
    // font part stays absent, which pageLists() relies on.
    for (const PartSlotInfo &slot : partSlots())
        putU32(h + 4 * slot.startWord, kAbsentAddress);
    putU32(h + 4 * ParameterAreaStart, kHeaderSize);
    putU32(h + 4 * CommandListStart, kAbsentAddress);
    img.pageStart = quint32(kHeaderSize + kParameterAreaSize);
    putU32(h + 4 * PagePartStart, img.pageStart);
    // The page count word, not the picture count, sets how many entries the table has (see
    // pageLists()).
    putU32(h + 4 * PageCount, 2);
    QByteArray part(2 * kPageEntrySize, '\0');
    // The lists start right after the two entries: entry 0 points at a 3-byte display list "ABC"
    // at list0 and a 2-byte touch list "de" at list0 + 3; entry 1 has empty lists at list0 + 5,
    // the very end of the image.
    const quint32 list0 = img.pageStart + 2 * kPageEntrySize;
    writePageEntry(reinterpret_cast<uchar *>(part.data()), PageEntry{list0, 3, list0 + 3, 2});
    writePageEntry(reinterpret_cast<uchar *>(part.data()) + kPageEntrySize, PageEntry{list0 + 5, 0, list0 + 5, 0});
    part += QByteArray("ABCde");
    // Header, zeroed parameter area, then the page part, so the image ends exactly at the last
    // touch byte and cutting even one byte leaves entry 0's touch list short.
    img.bytes = QByteArray(reinterpret_cast<const char *>(h), kHeaderSize) + QByteArray(kParameterAreaSize, '\0') + part;
    return img;
}

}  // namespace

class TestFlashImage : public QObject {
    Q_OBJECT
private slots:
    void entriesRoundTrip();
    void slotsPairStartAndCount();
    void checkFields();
    void pageLists();
    void refusesEntriesOutsideImage_data();
    void refusesEntriesOutsideImage();
    void languageRecords();
    void pictureAndIconEntries_data();
    void pictureAndIconEntries();
};

void TestFlashImage::entriesRoundTrip()
{
    uchar b[12];
    writePageEntry(b, PageEntry{65944, 60, 66004, 21});
    // A page entry is 12 little-endian bytes: a 32-bit display address, a 16-bit display length, a
    // 32-bit touch address and a 16-bit touch length; 65944 = 0x00010198 gives 98 01 01 00.
    QCOMPARE(QByteArray(reinterpret_cast<char *>(b), 12).toHex(), QByteArray("98010100" "3c00" "d4010100" "1500"));
    const PageEntry e = readPageEntry(b);
    QCOMPARE(e.displayAddress, 65944u);
    QCOMPARE(e.touchLength, quint16(21));
    // A vice entry is 6 bytes: a 32-bit value then a 16-bit one, both little-endian.
    writeViceEntry(b, ViceEntry{0x01020304, 0x0506});
    QCOMPARE(QByteArray(reinterpret_cast<char *>(b), 6).toHex(), QByteArray("040302010605"));
    writeSpanEntry(b, SpanEntry{7, 0x11223344});
    QCOMPARE(readSpanEntry(b).length, 0x11223344u);
    // The parameter area start depends on the flag; the start for false plus the main and command
    // area sizes for true reaches exactly 384 + 0xE000.
    QCOMPARE(parameterAreaStart(true), 73168u);
    QCOMPARE(parameterAreaStart(false) + quint32(parameterAreaMainSize(true) + commandAreaSize(true)), 384u + 0xE000u);
}

void TestFlashImage::slotsPairStartAndCount()
{
    for (const PartSlotInfo &slot : partSlots()) {
        // Each slot's count word directly follows its start word, and partSlotInfo() hands back
        // the very table entry that partSlots() lists, compared by address.
        QCOMPARE(slot.countWord, slot.startWord + 1);
        QCOMPARE(&partSlotInfo(slot.slot), &slot);
    }
    // LanguagePartSize is the index of the language slot's count word.
    QCOMPARE(partSlotInfo(PartSlot::Language).countWord, int(LanguagePartSize));
}

void TestFlashImage::checkFields()
{
    SmallImage img = smallImage();
    FlashImageReader before(img.bytes);
    // Fresh from smallImage(), the image carries no valid length and CRC.
    QVERIFY(!before.checkFieldsValid());
    // The CRC is taken with 372..383 as 0xFF, whatever they hold.
    QByteArray asFilled = img.bytes;
    // Filling the check-field range with 0xFF gives the expected CRC without going through
    // imageCrc().
    asFilled.replace(kImageLengthOffset, kCheckFieldsSize, QByteArray(kCheckFieldsSize, char(0xFF)));
    const quint32 crc = pelmora::crc32(asFilled);
    // imageCrc() gives the same value before and after the check fields are written, because those
    // bytes are taken as 0xFF either way.
    QCOMPARE(imageCrc(img.bytes), crc);
    writeCheckFields(reinterpret_cast<uchar *>(img.bytes.data()), quint32(img.bytes.size()), crc);
    FlashImageReader after(img.bytes);
    QVERIFY(after.checkFieldsValid());
    QCOMPARE(after.storedLength(), quint32(img.bytes.size()));
    QCOMPARE(imageCrc(img.bytes), crc);
    // Changing one parameter-area byte after writing leaves the stored CRC stale.
    img.bytes[kHeaderSize + 5] = 1;
    QVERIFY(!FlashImageReader(img.bytes).checkFieldsValid());
}

void TestFlashImage::pageLists()
{
    SmallImage img = smallImage();
    // The page table's entries are counted by word 3, whatever the page pictures' word 9 says.
    putU32(reinterpret_cast<uchar *>(img.bytes.data()) + 4 * PictureCount, 7);
    FlashImageReader r(img.bytes);
    // Two entries, even though PictureCount was set to 7 above.
    QCOMPARE(r.pageEntryCount(), 2);
    QCOMPARE(r.displayList(0), QByteArray("ABC"));
    QCOMPARE(r.touchList(0), QByteArray("de"));
    QVERIFY(r.displayList(1).isEmpty());
    PageEntry e;
    // Index 2 equals the page count and is refused.
    QVERIFY(!r.pageEntry(2, &e));
    // The font slot still holds kAbsentAddress, so the reader reports no font part, no fonts and
    // empty font data.
    QVERIFY(!r.partPresent(PartSlot::Font));
    QCOMPARE(r.fontCount(), 0);
    QVERIFY(r.fontData(0).isEmpty());
    QCOMPARE(r.parameterArea().size(), kParameterAreaSize);
}

void TestFlashImage::refusesEntriesOutsideImage_data()
{
    // Cut 1 drops the final 'e', so entry 0's touch list runs one byte past the end and the entry
    // is refused. 5 + kPageEntrySize + 1 removes the five list bytes, all of entry 1 and the last
    // byte of entry 0 itself.
    QTest::addColumn<int>("cut");  // bytes removed from the end
    QTest::addColumn<bool>("entry0");
    QTest::newRow("whole") << 0 << true;
    QTest::newRow("touch list cut") << 1 << false;
    QTest::newRow("table cut") << 5 + kPageEntrySize + 1 << false;
}

void TestFlashImage::refusesEntriesOutsideImage()
{
    QFETCH(int, cut);
    QFETCH(bool, entry0);
    SmallImage img = smallImage();
    img.bytes.chop(cut);
    FlashImageReader r(img.bytes);
    PageEntry e;
    QCOMPARE(r.pageEntry(0, &e), entry0);
    QCOMPARE(r.touchList(0).isEmpty(), !entry0);
    // A two-byte read starting at the last byte crosses the end and yields nothing, not a one-byte
    // fragment.
    QVERIFY(r.bytesAt(quint64(img.bytes.size()) - 1, 2).isEmpty());
    // Reading word 0 of a bare 100-byte image of zeros gives 0.
    QVERIFY(FlashImageReader(QByteArray(100, '\0')).word(0) == 0);
}

void TestFlashImage::languageRecords()
{
    SmallImage img = smallImage();
    // Two languages are declared in the settings block, so language 2 is refused below.
    img.bytes[kConfigBlockOffset + pelmora::settingsblock::kLanguageCount] = 2;
    // The language part is appended at the current end of the image.
    const quint32 start = quint32(img.bytes.size());
    // language 0: one record (addr 0x10, "hi\0\0"); language 1: no records
    QByteArray part(16, '\0');
    // Two 8-byte span entries: language 0's 8-byte block starts right after them at start + 16,
    // and language 1's empty block sits at start + 24, the end of the part.
    writeSpanEntry(reinterpret_cast<uchar *>(part.data()), SpanEntry{start + 16, 8});
    writeSpanEntry(reinterpret_cast<uchar *>(part.data()) + 8, SpanEntry{start + 24, 0});
    // One record: a 16-bit write address 0x0010 and a 16-bit byte count 4, both little-endian,
    // then its 4 bytes.
    part += QByteArray::fromHex("10000400") + QByteArray("hi\0\0", 4);
    img.bytes += part;
    uchar words[8];
    putU32(words, start);
    putU32(words + 4, quint32(part.size()));
    // Point the header's language part start word, and the count word after it, at the appended 24
    // bytes.
    img.bytes.replace(4 * LanguagePartStart, 8, reinterpret_cast<const char *>(words), 8);
    FlashImageReader r(img.bytes);
    QList<LanguageRecord> records;
    QVERIFY(r.languageRecords(0, &records));
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.at(0).writeAddr, quint16(0x10));
    QCOMPARE(records.at(0).bytes, QByteArray("hi\0\0", 4));
    QVERIFY(r.languageRecords(1, &records));
    QVERIFY(records.isEmpty());
    QVERIFY(!r.languageRecords(2, &records));
    // A record whose count runs past its block is refused.
    img.bytes[int(start) + 16 + 2] = 9;
    QVERIFY(!FlashImageReader(img.bytes).languageRecords(0, &records));
}

// A picture table of 3 pages at flash address 1000 and right behind it an icon table of
// 3 icons in 2 languages; each entry's address field names it (page p: 100 + p, icon n of
// language L: 200 + 10 L + n).
namespace {
constexpr quint32 kPictureTable = 1000;
// The icon table sits right behind three 12-byte picture entries, at 1036.
constexpr quint32 kIconTable = kPictureTable + 3 * 12;

QByteArray pictureAndIconTables()
{
    // Room for both tables: 1036 + 6 * 12 = 1108 bytes, with every other byte zero.
    QByteArray image(int(kIconTable) + 6 * 12, '\0');
    // Writes an entry whose only set field is its address, which serves as the entry's name.
    const auto put = [&](quint32 at, quint32 name) {
        pelmora::parts::PictureEntry entry;
        entry.address = name;
        pelmora::parts::writePictureEntry(reinterpret_cast<uchar *>(image.data()) + at, entry);
    };
    for (quint32 page = 0; page < 3; ++page)
        put(kPictureTable + 12 * page, 100 + page);
    // Icons are laid out language by language, so icon n of language L is entry 3 L + n of the
    // icon table.
    for (quint32 language = 0; language < 2; ++language)
        for (quint32 icon = 0; icon < 3; ++icon)
            put(kIconTable + 12 * (3 * language + icon), 200 + 10 * language + icon);
    return image;
}
}  // namespace

void TestFlashImage::pictureAndIconEntries_data()
{
    QTest::addColumn<bool>("icon");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("named");  // the entry found; -1 none
    QTest::newRow("first page") << false << 0 << 0 << 100;
    QTest::newRow("last page") << false << 0 << 2 << 102;
    // No count check: the entry address behind the table (here the first icon's).
    QTest::newRow("page past the table") << false << 0 << 3 << 200;
    QTest::newRow("first icon") << true << 0 << 0 << 200;
    QTest::newRow("last icon of language 0") << true << 0 << 2 << 202;
    QTest::newRow("first icon of language 1") << true << 1 << 0 << 210;
    QTest::newRow("last icon of the table") << true << 1 << 2 << 212;
    // With 3 icons per language, indices 3 and -1 are out of range and give -1 instead of an
    // address.
    QTest::newRow("icon past the count") << true << 0 << 3 << -1;
    QTest::newRow("icon past the count, language 1") << true << 1 << 3 << -1;
    QTest::newRow("negative icon") << true << 0 << -1 << -1;
}

void TestFlashImage::pictureAndIconEntries()
{
    QFETCH(bool, icon);
    QFETCH(int, language);
    QFETCH(int, index);
    QFETCH(int, named);
    const QByteArray image = pictureAndIconTables();
    // For example, language 1, icon 2 gives 1036 + 12 * (3 + 2) = 1096, whose entry names 212;
    // page 3 gives 1000 + 36 = 1036, the first icon.
    const qint64 at = icon ? iconEntryAddress(kIconTable, 3, quint8(language), index)
                           : qint64(pictureEntryAddress(kPictureTable, quint32(index)));
    if (named < 0) {
        QCOMPARE(at, qint64(-1));
        return;
    }
    // Every address found must leave a whole 12-byte entry inside the image before it is read.
    QVERIFY(at >= 0 && at + 12 <= image.size());
    const pelmora::parts::PictureEntry entry =
        pelmora::parts::readPictureEntry(reinterpret_cast<const uchar *>(image.constData()) + at);
    QCOMPARE(int(entry.address), named);
}

QTEST_APPLESS_MAIN(TestFlashImage)
#include "tst_flashimage.moc"
