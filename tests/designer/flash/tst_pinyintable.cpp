// The designer's built-in pinyin table: its layout, its content as the module's Chinese
// keyboard searches it, and its place in the flash image exactly when the project settings
// ask for it (GBKCode).

#include "designer/flash/pinyintable.h"
#include "tests/designer/flash/buildfixture.h"

#include "designer/common/designerstate.h"
#include "designer/project/projectsettings.h"
#include "shared/flashimage.h"
#include "tests/support/flashimagereader.h"

#include <QFile>
#include <QSet>
#include <QTextCodec>
#include <QtTest>

using namespace kestrune;
using namespace buildtest;
namespace flash = pelmora::flash;
using flash::FlashImageReader;

namespace {

// The table starts with 16-byte syllable records at byte 0. Candidate codes follow from byte 8192
// in 32292 two-byte slots, which end exactly at 8192 + 64584 = 72776, and an 8-byte end mark runs
// up to 72784.
constexpr int kTableSize = 72784;
constexpr int kRecordSize = 16;
constexpr int kSearchedRecords = 420;  // the keyboard looks no further
constexpr int kFirstIndex = 4096;      // two-byte units: byte 8,192
constexpr int kCandidateSlots = 32292;
constexpr int kEndMarkAt = 72776;
// The end record is checked byte for byte right behind the last syllable record.
const QByteArray kEndRecord = QByteArray::fromHex("1F1F1F1F1F1F7FFFFFFFFF0000000000");

// One syllable record as recordsOf reads it: the syllable without padding, the run's start and
// length in two-byte units, and the raw 16 bytes for the layout checks.
struct SyllableRecord {
    QByteArray syllable;
    int index = 0;
    int count = 0;
    QByteArray bytes;
};

// Reads two bytes high byte first, because the index and count fields are big-endian; 0x10 0x00
// gives 4096.
quint16 bigEndian16(const QByteArray &bytes, int at)
{
    return quint16((uchar(bytes[at]) << 8) | uchar(bytes[at + 1]));
}

// The records from the table's start up to the first one that does not begin with a
// lower-case letter (the end record).
QVector<SyllableRecord> recordsOf(const QByteArray &table)
{
    QVector<SyllableRecord> out;
    // Only whole records are read, so a table shorter than 16 bytes yields none.
    for (int at = 0; at + kRecordSize <= table.size(); at += kRecordSize) {
        const QByteArray r = table.mid(at, kRecordSize);
        if (r[0] < 'a' || r[0] > 'z')
            break;
        SyllableRecord rec;
        rec.bytes = r;
        rec.syllable = r.left(7);
        // The syllable ends at its first NUL padding byte, or after all seven bytes if there is
        // none.
        rec.syllable.truncate(rec.syllable.indexOf('\0') < 0 ? 7 : rec.syllable.indexOf('\0'));
        // Bytes 7–8 give the first candidate slot and bytes 9–10 the number of candidates.
        rec.index = bigEndian16(r, 7);
        rec.count = bigEndian16(r, 9);
        out << rec;
    }
    return out;
}

// Slots are two bytes each, so index 4096 starts at byte 8192 and a count of 3 covers 6 bytes.
QByteArray candidatesOf(const QByteArray &table, const SyllableRecord &r) { return table.mid(r.index * 2, r.count * 2); }

// The candidates of a syllable as text; empty when the table has no such record.
QString candidateText(const QByteArray &table, const QByteArray &syllable)
{
    // The first record with a matching syllable wins.
    for (const SyllableRecord &r : recordsOf(table)) {
        if (r.syllable == syllable)
            return QTextCodec::codecForName("GBK")->toUnicode(candidatesOf(table, r));
    }
    return QString();
}

// The module keyboard's look-up of typed letters: the first of the searched records whose
// syllable begins with them; the search gives up at a record whose first letter is above
// the typed one. -1 when nothing is found.
int keyboardSearch(const QByteArray &table, const QByteArray &typed)
{
    // typed must not be empty, since its first byte is read at once. Only the first
    // kSearchedRecords records are looked at, so "bd" at position 420 is never found. For example,
    // "i" skips the "h" records and stops at the first "j" record.
    for (int i = 0; i < kSearchedRecords; ++i) {
        const QByteArray r = table.mid(i * kRecordSize, 7);
        if (typed[0] != r[0]) {
            // Comparing as unsigned keeps bytes above 0x7F in order.
            if (uchar(typed[0]) < uchar(r[0]))
                return -1;
            continue;
        }
        if (r.startsWith(typed))
            return i;
    }
    return -1;
}

// These are the code points that candidatesAreGbkCharacters counts as characters; everything else
// counts as a symbol.
bool isIdeograph(uint u) { return u == 0x3007 || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF); }

// A recognisable table of the right size that is not the built-in one.
QByteArray patternTable()
{
    // Byte i holds the low eight bits of i*7+3.
    QByteArray t(kTableSize, '\0');
    for (int i = 0; i < t.size(); ++i)
        t[i] = char(i * 7 + 3);
    return t;
}

}  // namespace

class TestPinyinTable : public QObject {
    Q_OBJECT

    // One page with a label, so the build has a page part behind the variable memory.
    static void fillProject(Project &p)
    {
        p.setPages({QStringLiteral("0000")});
        p.writePage(QStringLiteral("0000"), {pageHeaderLine(QStringLiteral("0000")),
                                             labelLine({1, 10, 10, 100, 20, 0x100, 10, 0, QStringLiteral("Hi")})});
        p.writeFont(0, asciiFont());
    }

    // The parameter area starts right after the table, at 384 + 72784 = 73168, and the page part
    // sits 0x10000 bytes further on.
    static void checkTableIncluded(const QByteArray &image, const QByteArray &table)
    {
        FlashImageReader r(image);
        QCOMPARE(r.word(flash::ParameterAreaStart), 73168u);
        QCOMPARE(r.word(flash::PinyinStart), 384u);
        QCOMPARE(r.word(flash::PinyinLength), 72784u);
        // The table bytes are compared whole, not just the directory words that point at them.
        QVERIFY(image.mid(384, kTableSize) == table);
        QCOMPARE(r.partStart(flash::PartSlot::Page), 73168u + 0x10000u);
    }

private slots:

    // Checks each record's shape, that the runs are consecutive and in ascending syllable order,
    // and that the table's padding and end mark are exact.
    void layout()
    {
        const QByteArray table = builtInPinyinTable();
        QCOMPARE(table.size(), kTableSize);
        const QVector<SyllableRecord> records = recordsOf(table);
        // The 420 searched syllables are followed by "bd".
        QCOMPARE(records.size(), kSearchedRecords + 1);
        QCOMPARE(records.first().syllable, QByteArray("a"));
        QCOMPARE(records.at(records.size() - 2).syllable, QByteArray("zuo"));
        QCOMPARE(records.last().syllable, QByteArray("bd"));
        QCOMPARE(records.first().index, kFirstIndex);
        int next = kFirstIndex;
        for (int i = 0; i < records.size(); ++i) {
            const SyllableRecord &r = records.at(i);
            const QString at = QString::fromLatin1(r.syllable);
            QVERIFY2(r.syllable.size() >= 1 && r.syllable.size() <= 6, qPrintable(at));
            for (char c : r.syllable)
                QVERIFY2(c >= 'a' && c <= 'z', qPrintable(at));
            // The bytes behind the syllable up to byte 7 must be NUL, so recordsOf's truncation
            // gives the whole syllable.
            QVERIFY2(r.bytes.mid(r.syllable.size(), 7 - r.syllable.size()) == QByteArray(7 - r.syllable.size(), '\0'),
                     qPrintable(at));
            QVERIFY2(r.bytes.mid(11) == QByteArray(5, '\0'), qPrintable(at));
            QVERIFY2(r.index == next, qPrintable(at));  // the runs follow one another
            QVERIFY2(r.count > 0, qPrintable(at));
            next = r.index + r.count;
            // "bd" at index 420 is left out of the order check, since it sorts before "zuo" yet
            // follows it.
            if (i > 0 && i < kSearchedRecords)
                QVERIFY2(records.at(i - 1).syllable < r.syllable, qPrintable(at));
        }
        // The runs must fit the 32292 slots between byte 8192 and the end mark.
        QVERIFY(next - kFirstIndex <= kCandidateSlots);
        const int endAt = records.size() * kRecordSize;
        QCOMPARE(table.mid(endAt, kRecordSize), kEndRecord);
        // Everything between the end record and byte 8192 must be zero.
        QCOMPARE(table.mid(endAt + kRecordSize, 8192 - endAt - kRecordSize),
                 QByteArray(8192 - endAt - kRecordSize, '\0'));
        // Slots behind the last run are empty; the end mark closes the candidates.
        QCOMPARE(table.mid(next * 2, kEndMarkAt - next * 2), QByteArray(kEndMarkAt - next * 2, '\0'));
        QCOMPARE(uchar(table[kEndMarkAt]), uchar(0xFF));
        QCOMPARE(table.mid(kEndMarkAt + 1), QByteArray(7, '\0'));
    }

    // Every candidate must be a valid two-byte GBK code that Qt's GBK codec turns into one
    // character and back into the same bytes. Each code appears once per run, and only the "bd"
    // run holds non-ideographs.
    void candidatesAreGbkCharacters()
    {
        const QByteArray table = builtInPinyinTable();
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        QVERIFY(gbk);
        const QVector<SyllableRecord> records = recordsOf(table);
        QVERIFY(!records.isEmpty());
        for (const SyllableRecord &r : records) {
            const QByteArray run = candidatesOf(table, r);
            QSet<QByteArray> seen;
            for (int i = 0; i < run.size(); i += 2) {
                const QByteArray code = run.mid(i, 2);
                const QString where = QString::fromLatin1(r.syllable) + QLatin1Char(' ') + QString::fromLatin1(code.toHex());
                const uchar lead = uchar(code[0]), trail = uchar(code[1]);
                // GBK never uses 0x7F as a second byte, so it is excluded from the trail range.
                QVERIFY2(lead >= 0x81 && lead <= 0xFE && trail >= 0x40 && trail <= 0xFE && trail != 0x7F, qPrintable(where));
                const QString text = gbk->toUnicode(code);
                QVERIFY2(text.size() == 1 && text[0] != QChar(QChar::ReplacementCharacter), qPrintable(where));
                // Encoding back must give the same two bytes, so no code stands for a character
                // that has a different preferred code.
                QVERIFY2(gbk->fromUnicode(text) == code, qPrintable(where));
                QVERIFY2(!seen.contains(code), qPrintable(where + QStringLiteral(" twice")));
                seen.insert(code);
                // Characters under the syllables, punctuation and symbols under "bd".
                QVERIFY2(isIdeograph(text[0].unicode()) == (r.syllable != "bd"), qPrintable(where));
            }
        }
    }

    void symbolsRecord()
    {
        // "bd" is the symbols record, holding 298 punctuation marks and symbols.
        const QString symbols = candidateText(builtInPinyinTable(), "bd");
        QCOMPARE(symbols.size(), 298);
        for (const QChar c : QString::fromUtf8("，。、；：？！“”‘’《》（）【】…—～"))
            QVERIFY2(symbols.contains(c), qPrintable(QString(c)));
        QCOMPARE(symbols.left(3), QString::fromUtf8("　、。"));  // punctuation first
    }

    void readings_data()
    {
        QTest::addColumn<QByteArray>("syllable");
        QTest::addColumn<QString>("character");
        QTest::addColumn<int>("position");  // -1: anywhere in the run; -2: not in it
        QTest::newRow("zhong 中 first") << QByteArray("zhong") << QString::fromUtf8("中") << 0;
        QTest::newRow("guo 国 first") << QByteArray("guo") << QString::fromUtf8("国") << 0;
        QTest::newRow("de 的 first") << QByteArray("de") << QString::fromUtf8("的") << 0;
        QTest::newRow("shi 是 first") << QByteArray("shi") << QString::fromUtf8("是") << 0;
        QTest::newRow("a 啊 first") << QByteArray("a") << QString::fromUtf8("啊") << 0;
        QTest::newRow("ni 你 first") << QByteArray("ni") << QString::fromUtf8("你") << 0;
        QTest::newRow("hang 行") << QByteArray("hang") << QString::fromUtf8("行") << -1;
        QTest::newRow("xing 行") << QByteArray("xing") << QString::fromUtf8("行") << -1;
        QTest::newRow("chong 重") << QByteArray("chong") << QString::fromUtf8("重") << -1;
        QTest::newRow("zhong 重") << QByteArray("zhong") << QString::fromUtf8("重") << -1;
        QTest::newRow("lv 绿 (u-umlaut as v)") << QByteArray("lv") << QString::fromUtf8("绿") << -1;
        QTest::newRow("nve 虐") << QByteArray("nve") << QString::fromUtf8("虐") << -1;
        QTest::newRow("yue 乐") << QByteArray("yue") << QString::fromUtf8("乐") << -1;
        QTest::newRow("le 乐") << QByteArray("le") << QString::fromUtf8("乐") << -1;
        QTest::newRow("guo without 中") << QByteArray("guo") << QString::fromUtf8("中") << -2;
        QTest::newRow("zhong without 国") << QByteArray("zhong") << QString::fromUtf8("国") << -2;
        QTest::newRow("bd without 中") << QByteArray("bd") << QString::fromUtf8("中") << -2;
    }
    void readings()
    {
        QFETCH(QByteArray, syllable);
        QFETCH(QString, character);
        QFETCH(int, position);
        // candidateText returns an empty string for an unknown syllable, so the next check guards
        // against a missing record before the position is judged.
        const QString run = candidateText(builtInPinyinTable(), syllable);
        QVERIFY(!run.isEmpty());
        const int at = run.indexOf(character);
        if (position == -2)
            QCOMPARE(at, -1);
        else if (position == -1)
            QVERIFY(at >= 0);
        else
            QCOMPARE(at, position);
    }

    // keyboardSearch returns the first record that starts with the typed letters, so record i is
    // found at i only if no earlier searched record starts with its syllable.
    void everySyllableIsFoundByTyping()
    {
        const QByteArray table = builtInPinyinTable();
        const QVector<SyllableRecord> records = recordsOf(table);
        QVERIFY(records.size() > kSearchedRecords);
        for (int i = 0; i < kSearchedRecords; ++i)
            QVERIFY2(keyboardSearch(table, records.at(i).syllable) == i, records.at(i).syllable.constData());
    }

    // Typed letters find the first syllable in table order that begins with them: "zh" finds
    // "zha", and "an" finds "an" rather than "ang".
    void typedLetters_data()
    {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QByteArray>("found");  // empty: nothing
        QTest::newRow("a") << QByteArray("a") << QByteArray("a");
        QTest::newRow("zh: first syllable of zh") << QByteArray("zh") << QByteArray("zha");
        QTest::newRow("zhon") << QByteArray("zhon") << QByteArray("zhong");
        QTest::newRow("an before ang") << QByteArray("an") << QByteArray("an");
        QTest::newRow("i: no syllable") << QByteArray("i") << QByteArray();
        QTest::newRow("zuox: no syllable") << QByteArray("zuox") << QByteArray();
        QTest::newRow("bd is not typed") << QByteArray("bd") << QByteArray();
    }
    void typedLetters()
    {
        QFETCH(QByteArray, typed);
        QFETCH(QByteArray, found);
        const QByteArray table = builtInPinyinTable();
        const int i = keyboardSearch(table, typed);
        // -1 becomes an empty syllable, so one comparison covers both cases.
        QCOMPARE(i < 0 ? QByteArray() : recordsOf(table).at(i).syllable, found);
    }

    void imageHoldsTableExactlyWhenAsked_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::newRow("GBKCode on") << true;
        QTest::newRow("GBKCode off") << false;
    }
    // With the setting on, the table sits at byte 384 and everything behind it shifts by 72784
    // bytes. With it off, the pinyin words report absent with length 0 and the parameter area
    // starts at 384.
    void imageHoldsTableExactlyWhenAsked()
    {
        QFETCH(bool, asked);
        Project p;
        fillProject(p);
        BuildOptions o = p.options();
        o.pinyinTable = asked;
        const BuildResult result = p.build(o);
        QVERIFY2(result.ok, qPrintable(result.failures.join(QLatin1Char('\n'))));
        const QByteArray image = p.image();
        if (asked) {
            checkTableIncluded(image, builtInPinyinTable());
            QCOMPARE(result.flashBlockSizeKB, 256);  // the window keeps it as the project's block size
        } else {
            FlashImageReader r(image);
            QCOMPARE(r.word(flash::ParameterAreaStart), 384u);
            QCOMPARE(r.word(flash::PinyinStart), flash::kAbsentAddress);
            QCOMPARE(r.word(flash::PinyinLength), 0u);
            QCOMPARE(r.partStart(flash::PartSlot::Page), 384u + 0x10000u);
            // The first 64 table bytes must appear nowhere in the image.
            QVERIFY(!image.contains(builtInPinyinTable().left(64)));
            QCOMPARE(result.flashBlockSizeKB, 128);
        }
    }

    // A source callable replaces the built-in table, and an empty one falls back to it in the next
    // build of the same project.
    void providerTableAndDefaultAgain()
    {
        Project p;
        fillProject(p);
        BuildOptions o = p.options();
        o.pinyinTable = true;
        // patternTable is handed over as a function for the build to call.
        o.pinyinTableSource = patternTable;
        QVERIFY(p.build(o).ok);
        checkTableIncluded(p.image(), patternTable());
        o.pinyinTableSource = {};  // the built-in table
        QVERIFY(p.build(o).ok);
        checkTableIncluded(p.image(), builtInPinyinTable());
    }

    void tableOfWrongSizeFailsTheBuild_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("none") << 0;
        QTest::newRow("short") << 100;
        QTest::newRow("one byte short") << kTableSize - 1;
        QTest::newRow("one byte long") << kTableSize + 1;
    }
    // Each wrong size fails the build with the one message and leaves neither the image file nor
    // the hand-over file behind.
    void tableOfWrongSizeFailsTheBuild()
    {
        QFETCH(int, size);
        Project p;
        fillProject(p);
        BuildOptions o = p.options();
        o.pinyinTable = true;
        o.pinyinTableSource = [size] { return QByteArray(size, 'x'); };
        const BuildResult failed = p.build(o);
        QVERIFY(!failed.ok);
        QVERIFY(failed.failures.contains(QStringLiteral("The pinyin table is missing or not 72784 bytes")));
        QVERIFY(!QFile::exists(p.path(QStringLiteral("Pelmora_Flash.bin"))));
        QVERIFY(!QFile::exists(p.handOverFile()));
        // Without the setting the table is not asked for, so the build does not mind it.
        o.pinyinTable = false;
        QVERIFY(p.build(o).ok);
        // The image then has no table, as the parameter area starting at 384 shows.
        QCOMPARE(FlashImageReader(p.image()).word(flash::ParameterAreaStart), 384u);
    }

    // A default ProjectSettings is written with GBKCode on, and reading it back turns the setting
    // on even over a false value, so a new project builds with the table.
    void newProjectSettingsGiveTheTable()
    {
        Project p;
        fillProject(p);
        QVERIFY(writeProjectIni(ProjectSettings{}));
        QFile ini(projectIniPath(projectFilePath));
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // The INI lines end with CR LF, so the match includes both on each side.
        QVERIFY(ini.readAll().contains("\r\nGBKCode: 1\r\n"));
        ProjectSettings read;
        // Starting from false shows that readProjectIni sets the value rather than leaving it as
        // it was.
        read.checkBox_GBKCode = false;
        QVERIFY(readProjectIni(p.session, read));
        QVERIFY(read.checkBox_GBKCode);
        const BuildResult result = p.build(buildOptionsFrom(read));
        QVERIFY2(result.ok, qPrintable(result.failures.join(QLatin1Char('\n'))));
        checkTableIncluded(p.image(), builtInPinyinTable());
    }
};

QTEST_MAIN(TestPinyinTable)
#include "tst_pinyintable.moc"
