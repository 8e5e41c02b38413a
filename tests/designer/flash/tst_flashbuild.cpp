#include "designer/flash/resourcebuilders.h"
#include "tests/designer/flash/buildfixture.h"

#include "designer/flash/pagepart.h"
#include "designer/common/designerstate.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/needle/needle.h"
#include "designer/kinds/number/number.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"
#include "shared/resourceparts.h"
#include "tests/support/elementrecordreader.h"
#include "tests/support/flashimagereader.h"
#include "tests/support/fstree.h"
#include "tests/support/openwatch.h"
#include "tests/support/svgpicture.h"

#include <QDir>
#include <QFile>
#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QtTest>

using namespace kestrune;
using namespace buildtest;
namespace flash = pelmora::flash;
using flash::FlashImageReader;
using flash::PartSlot;

namespace {

// Page 0: a header, three labels and two numbers; page 1: one label.
struct SmallProject : Project {
    QStringList page0;
    QStringList page1;
    SmallProject()
    {
        replacedParts[PartSlot::Sound] = {};  // no sound part
        setPages({QStringLiteral("0000"), QStringLiteral("0001")});
        page0 = QStringList{pageHeaderLine(QStringLiteral("0000")),
                 labelLine({1, 10, 10, 100, 20, 0x100, 10, 0, QStringLiteral("Hello"), 0xFFFF, 1}),
                 numberLine(1, 10, 40, 0x200),
                 labelLine({2, 10, 70, 100, 20, 0x110, 8, 0, QStringLiteral("World")}),
                 numberLine(2, 10, 100, 0x210),
                 labelLine({3, 10, 130, 100, 20, 0x120, 6, 0, QStringLiteral("Third")})};
        page1 = QStringList{pageHeaderLine(QStringLiteral("0001")),
                 labelLine({4, 200, 10, 100, 20, 0x130, 4, 0, QStringLiteral("P1")})};
        writePage(QStringLiteral("0000"), page0);
        writePage(QStringLiteral("0001"), page1);
        writeFont(0, asciiFont());
    }
};

// The elements the page's label and number lines compile to, in line order.
QList<QByteArray> expectedElements(Project &p, const QStringList &lines)
{
    BuildState state(p.session, p.options(), p.pane);
    CompileContext c;
    prepareCompileContext(state, &c);
    QList<QByteArray> out;
    uchar scratch[flash::kElementScratchSize];
    for (const QString &line : lines) {
        int n = 0;
        if (line.startsWith(QLatin1String("label")))
            n = label_compilePage(scratch, line, c);
        else if (line.startsWith(QLatin1String("number")))
            n = number_compilePage(scratch, line, c);
        if (n > 0)
            out << QByteArray(reinterpret_cast<const char *>(scratch), n);
    }
    return out;
}

QList<QByteArray> walkDisplayList(const QByteArray &list)
{
    QList<QByteArray> out;
    int at = 0;
    pelmora::elements::DisplayView view;
    while (at < list.size() && pelmora::elements::readDisplayElement(list, at, &view)) {
        out << list.mid(at, view.size);
        at += view.size;
    }
    if (at != list.size())
        out << QByteArray("<cut>");
    return out;
}

QString languageRow(int slot, const QStringList &texts)
{
    QString row = QStringLiteral("label_%1,0x0100,10,").arg(slot);
    for (const QString &t : texts)
        row += QLatin1Char(',') + utf8ToHexText(t);
    return row;
}

void writeText(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The line of an animated needle (needle_0) whose frames come from the icon named icon.
QString animatedNeedleLine(const QString &icon)
{
    NeedleRecord r;
    r.slot = 0;
    r.objectName = r.name = QStringLiteral("needle_0");
    r.x = r.y = 10;
    r.w = r.h = 100;
    r.needleType = QStringLiteral("Animation");
    r.startAngle = 0;
    r.finalAngle = 90;
    r.step = 30;
    r.needle_L1 = 6;
    r.needleIcon = icon;
    QString line;
    needle_toCfgLine(line, r);
    return line;
}

}  // namespace

class TestFlashBuild : public QObject {
    Q_OBJECT
private slots:
    void readerFindsEveryElement();
    void fontAndLanguageParts();
    void languageRowFieldsEndAtAZeroByte();
    void twoBuildsAreByteIdentical();
    void smallProjectImageKeepsItsBytes();
    void failedWriteGivesNoImage_data();
    void failedWriteGivesNoImage();
    void staleAndShiftedPartFiles();
    void placedPartsAndAbsentSlots();
    void fullListsRefuseAndLog();
    void flashSizeWarning();
    void linkedFoldersKeepTheirFiles();
    void linkedPartFoldersLoseOnlyTheNamedParts();
    void plantedLinksKeepTheirTargets_data();
    void plantedLinksKeepTheirTargets();
    void namesFromFilesReachNoOtherFolder_data();
    void namesFromFilesReachNoOtherFolder();
    void pagePictureInASubFolderIsPacked_data();
    void pagePictureInASubFolderIsPacked();
    void linkedProjectFileIsLoggedOnce_data();
    void linkedProjectFileIsLoggedOnce();
    void picturesInOtherFormatsAreNotRead_data();
    void picturesInOtherFormatsAreNotRead();
};

void TestFlashBuild::readerFindsEveryElement()
{
    SmallProject p;
    const BuildResult result = p.build();
    QVERIFY2(result.ok, qPrintable(result.failures.join('\n')));
    QVERIFY(p.messages.contains(QStringLiteral("Note|Pelmora_Flash.bin is ready!")));
    const QByteArray image = p.image();
    FlashImageReader r(image);
    QVERIFY(r.checkFieldsValid());
    QCOMPARE(r.word(flash::ParameterAreaStart), 384u);
    QCOMPARE(r.partStart(PartSlot::Page), 384u + 0x10000u);
    QCOMPARE(r.pageEntryCount(), 2);
    QCOMPARE(walkDisplayList(r.displayList(0)), expectedElements(p, p.page0));
    QCOMPARE(walkDisplayList(r.displayList(1)), expectedElements(p, p.page1));
    QVERIFY(r.touchList(0).isEmpty());
    // Page 1's lists follow page 0's directly behind the 24-byte table.
    flash::PageEntry e0, e1;
    QVERIFY(r.pageEntry(0, &e0) && r.pageEntry(1, &e1));
    QCOMPARE(e0.displayAddress, r.partStart(PartSlot::Page) + 24);
    QCOMPARE(e1.displayAddress, e0.displayAddress + e0.displayLength + e0.touchLength);
    // Initial texts sit in the variable memory at 2 * writeAddr.
    QCOMPARE(r.parameterArea().mid(2 * 0x110, 5), QByteArray("World"));
    // No overlap groups: the vice part holds two empty lists.
    QVERIFY(r.partPresent(PartSlot::Vice));
    QCOMPARE(r.partStart(PartSlot::Vice), r.partStart(PartSlot::Page) + 24 + quint32(e1.displayAddress + e1.displayLength
                                                                                     - e0.displayAddress));
    QCOMPARE(r.vicePageCount(), 2);
    QVERIFY(r.viceList(0).isEmpty());
    QCOMPARE(result.imageSize, qint64(image.size()));
    QFile handOver(p.handOverFile());
    QVERIFY(handOver.open(QIODevice::ReadOnly));
    QVERIFY(handOver.readAll().endsWith(p.path(QStringLiteral("Pelmora_Flash.bin")).toUtf8()));
    QVERIFY(!QFile::exists(p.path(QStringLiteral("Pelmora_Flash.tmp"))));
    QVERIFY(!QFile::exists(p.path(QStringLiteral("Plugin/Page_para_all.bin"))));
}

void TestFlashBuild::fontAndLanguageParts()
{
    SmallProject p;
    p.writeFont(2, asciiFont().left(500));   // unused: length 0
    writeText(p.path(QStringLiteral("MultiLanguage/Page0000.csv")),
              languageRow(1, {QStringLiteral("Hello"), QStringLiteral("Hallo-und-mehr-als-zehn")}).toUtf8() + "\r\n"
                  + languageRow(10, {QStringLiteral("x"), QStringLiteral("y")}).toUtf8() + "\r\n");
    BuildOptions o = p.options();
    o.languageCountText = QStringLiteral("2");
    QVERIFY(p.build(o).ok);
    FlashImageReader r(p.image());
    QCOMPARE(r.fontCount(), 3);
    QCOMPARE(r.fontData(0), asciiFont());
    flash::SpanEntry f1, f2;
    QVERIFY(r.fontEntry(1, &f1) && r.fontEntry(2, &f2));
    QCOMPARE(f1.length, 0u);
    QCOMPARE(f2.length, 0u);
    QCOMPARE(f2.address, r.partStart(PartSlot::Font) + 24 + quint32(asciiFont().size()));
    QCOMPARE(r.languageCount(), 2);
    QVERIFY(r.partPresent(PartSlot::Language));
    QCOMPARE(r.partStart(PartSlot::Language), r.partStart(PartSlot::Font) + 24 + quint32(asciiFont().size()));
    QList<flash::LanguageRecord> l0, l1;
    QVERIFY(r.languageRecords(0, &l0) && r.languageRecords(1, &l1));
    QCOMPARE(l0.size(), 1);  // label_10 has no widget on the page
    QCOMPARE(l0.at(0).writeAddr, quint16(0x100));
    QCOMPARE(l0.at(0).bytes, QByteArray("Hello\0\0", 7));
    // wordLength 10: 18 text bytes and two zero bytes.
    QCOMPARE(l1.at(0).bytes, QByteArray("Hallo-und-mehr-als") + QByteArray(2, '\0'));
    QCOMPARE(quint32(8 * 2 + 4 + 7 + 4 + 20), r.partCount(PartSlot::Language));
}

// A zero byte in a row of the language table ends a field as a comma does: the text behind
// it is the next language's.
void TestFlashBuild::languageRowFieldsEndAtAZeroByte()
{
    SmallProject p;
    writeText(p.path(QStringLiteral("MultiLanguage/Page0000.csv")),
              QByteArray("label_1,0x0100,10,Hello\0Hallo\r\n", 31));
    BuildOptions o = p.options();
    o.languageCountText = QStringLiteral("2");
    QVERIFY(p.build(o).ok);
    FlashImageReader r(p.image());
    QList<flash::LanguageRecord> l0, l1;
    QVERIFY(r.languageRecords(0, &l0) && r.languageRecords(1, &l1));
    QCOMPARE(l0.size(), 1);
    QCOMPARE(l0.at(0).bytes, QByteArray("Hello\0\0", 7));
    QCOMPARE(l1.size(), 1);
    QCOMPARE(l1.at(0).bytes, QByteArray("Hallo\0\0", 7));
}

void TestFlashBuild::twoBuildsAreByteIdentical()
{
    SmallProject p;
    BuildOptions one = p.options();
    one.threads = 1;
    QVERIFY(p.build(one).ok);
    const QByteArray first = p.image();
    QVERIFY(p.build().ok);
    QCOMPARE(p.image(), first);
    QVERIFY(!first.isEmpty());
}

// The image of the small project, as the build made it before its line reading and
// writing were sped up: a change of any byte of it (layout, element fields, initial
// values, overlay rewriting) shows here.
void TestFlashBuild::smallProjectImageKeepsItsBytes()
{
    SmallProject p;
    QVERIFY(p.build().ok);
    const QByteArray image = p.image();
    QCOMPARE(image.size(), 69326);
    QCOMPARE(QCryptographicHash::hash(image, QCryptographicHash::Sha1).toHex(), QByteArray("dfbbe778fee56ae7442a475950d8607a3861cfa1"));
}

void TestFlashBuild::failedWriteGivesNoImage_data()
{
    QTest::addColumn<QString>("blocked");  // a folder standing where the build writes a file
    QTest::newRow("image") << "Pelmora_Flash.bin";
    QTest::newRow("temporary image") << "Pelmora_Flash.tmp";
    QTest::newRow("page blob") << "Plugin/Page0001.bin";
    QTest::newRow("font part") << "FontBin/Font_all.bin";
}

void TestFlashBuild::failedWriteGivesNoImage()
{
    QFETCH(QString, blocked);
    SmallProject p;
    QVERIFY(p.build().ok);  // an earlier image and its hand-over file
    QVERIFY(QFile::exists(p.handOverFile()));
    QFile::remove(p.path(blocked));
    QVERIFY(QDir(p.dir.path()).mkpath(blocked));
    p.messages.clear();
    const BuildResult result = p.build();
    QVERIFY(!result.ok);
    QVERIFY(!result.failures.isEmpty());
    QVERIFY(!p.messages.contains(QStringLiteral("Note|Pelmora_Flash.bin is ready!")));
    QVERIFY(p.messages.last().startsWith(QStringLiteral("Warning|")));
    QVERIFY(!QFile::exists(p.handOverFile()));
    QVERIFY(!QFileInfo(p.path(QStringLiteral("Pelmora_Flash.bin"))).isFile());
}

void TestFlashBuild::staleAndShiftedPartFiles()
{
    SmallProject p;
    // A font part left by an interrupted build is not built on.
    writeText(p.path(QStringLiteral("FontBin/Font_all.bin")), QByteArray(777, 'x'));
    QVERIFY(p.build().ok);
    QCOMPARE(FlashImageReader(p.image()).fontData(0), asciiFont());
    // A later builder that appends to an earlier part's file shifts every part behind it:
    // the assembly refuses to place it.
    BuildOptions shifting = p.options();
    shifting.replacedParts[PartSlot::Sound].build = [](BuildState &state, quint32, PartOutput *out) {
        QFile font(state.partPath(PartSlot::Font));
        if (!font.open(QIODevice::Append))
            return false;
        font.write("extra");
        font.close();
        out->present = writePartFile(state, PartSlot::Sound, QByteArray(4, 's'));
        out->count = 1;
        return out->present;
    };
    const BuildResult result = p.build(shifting);
    QVERIFY(!result.ok);
    QVERIFY(result.failures.join('\n').contains(QStringLiteral("font part does not lie where")));
}

void TestFlashBuild::placedPartsAndAbsentSlots()
{
    SmallProject p;
    BuildOptions o = p.options();
    o.replacedParts[PartSlot::Sound].build = [](BuildState &state, quint32, PartOutput *out) {
        out->present = writePartFile(state, PartSlot::Sound, QByteArray::fromHex("FF0102030405"));
        out->count = 2;
        out->leadingFill = 1;
        return out->present;
    };
    o.replacedParts[PartSlot::Picture] = {};  // the pages' pictures and the icon table would follow the sound
    o.replacedParts[PartSlot::Icon] = {};
    o.modbusMaster = true;
    const BuildResult result = p.build(o);
    QVERIFY(result.ok);
    FlashImageReader r(p.image());
    const quint32 soundStart = r.partStart(PartSlot::Sound);
    QCOMPARE(r.bytesAt(soundStart, 5), QByteArray::fromHex("0102030405"));
    QCOMPARE(soundStart, r.partStart(PartSlot::Font) + 8 + quint32(asciiFont().size()) + 1);
    QCOMPARE(r.partStart(PartSlot::Page), 384u + 0xE000u);
    QCOMPARE(r.word(flash::CommandListStart), flash::kAbsentAddress);  // no command.list
    for (PartSlot slot : {PartSlot::Gif, PartSlot::Picture, PartSlot::Icon, PartSlot::ConstantText, PartSlot::Language}) {
        QVERIFY2(r.partStart(slot) == flash::kAbsentAddress, flash::partSlotInfo(slot).name);
        QCOMPARE(r.partCount(slot), 0u);
    }
    QCOMPARE(r.word(flash::PinyinStart), flash::kAbsentAddress);
    for (int w : {1, 14, 15, 26, 31})
        QCOMPARE(r.word(w), 0u);
    QCOMPARE(quint32(r.size()), soundStart + 5);
}

void TestFlashBuild::fullListsRefuseAndLog()
{
    Project p;
    p.setPages({QStringLiteral("0000")});
    QStringList lines{pageHeaderLine(QStringLiteral("0000"))};
    for (int i = 0; i < 1500; ++i)
        lines << labelLine({i, 0, 0, 10, 10, 0, 1, 0, QString()});
    p.writePage(QStringLiteral("0000"), lines);
    QVERIFY(p.build().ok);
    FlashImageReader r(p.image());
    const int fit = flash::kElementListCapacity / labelElementSize;
    QCOMPARE(r.displayList(0).size(), fit * labelElementSize);
    QFile errors(p.path(QStringLiteral("Make_error_info.txt")));
    QVERIFY(errors.open(QIODevice::ReadOnly));
    QCOMPARE(errors.readAll().count("element left out, its page list would pass 49152 bytes"), 1500 - fit);
}

void TestFlashBuild::flashSizeWarning()
{
    SmallProject p;
    BuildOptions o = p.options();
    o.flashSizeIndex = 0;   // 2 MiB: the image fits
    QVERIFY(p.build(o).ok);
    QVERIFY(!p.messages.contains(QStringLiteral("Warning|Pelmora_Flash.bin is over spi flash!")));
    o.replacedParts[PartSlot::Sound].build = [](BuildState &state, quint32, PartOutput *out) {
        out->present = writePartFile(state, PartSlot::Sound, QByteArray(2 * 1048576, '\0'));
        out->count = 1;
        return out->present;
    };
    const BuildResult big = p.build(o);
    QVERIFY(big.ok);  // written all the same
    QVERIFY(p.messages.contains(QStringLiteral("Warning|Pelmora_Flash.bin is over spi flash!")));
    QVERIFY(p.pane.lines.contains(QStringLiteral("Flash max size 2097152 < bin size %1").arg(big.imageSize)));
}

// Picture/, Icon/, Needle/ and Gif/ linked to folders outside the project: the build's
// sweeps (the needle frames before they are drawn, the converted animations before the gif
// part, the part folders at the end) leave the files there alone.
void TestFlashBuild::linkedFoldersKeepTheirFiles()
{
    SmallProject p;
    QTemporaryDir outside;
    const QStringList files = {"Picture/keep.bin", "Picture/keep.tmp", "Icon/keep.bin", "Icon/deeper/keep.tmp",
                               "Needle/0001_1_2_old.png", "Needle/keep.bin", "Needle/keep.tmp",
                               "Gif/keep.bin", "Gif/keep.tmp", "Gif/deeper/keep.bin"};
    for (const QString &f : files) {
        const QString path = outside.path() + QLatin1Char('/') + f;
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        writeText(path, "outside");
    }
    for (const char *folder : {"Picture", "Icon", "Needle", "Gif"}) {
        QVERIFY(QDir(p.path(QLatin1String(folder))).removeRecursively());
        QVERIFY(QFile::link(outside.path() + QLatin1Char('/') + QLatin1String(folder), p.path(QLatin1String(folder))));
    }
    QVERIFY(p.build().ok);
    for (const QString &f : files)
        QVERIFY2(fileBytes(outside.path() + QLatin1Char('/') + f) == "outside", qPrintable(f));
    for (const char *folder : {"Picture", "Icon", "Needle", "Gif"})
        QVERIFY(QFileInfo(p.path(QLatin1String(folder))).isSymLink());
}

// FontBin/ and WavBin/ linked to folders outside the project: the build replaces and then
// removes the part files it names there (Font_all.bin, Wav_all.bin); the fonts, sounds and
// every other file of the folders stay as they were.
void TestFlashBuild::linkedPartFoldersLoseOnlyTheNamedParts()
{
    SmallProject p;
    QTemporaryDir outside;
    const QByteArray font = fileBytes(p.path(QStringLiteral("FontBin/00_Font16.bin")));
    pelmora::test::writeFixture(outside.path(), QStringLiteral("FontBin/00_Font16.bin"), font);
    for (const char *file : {"FontBin/Font_all.bin", "FontBin/Font_all.bin.tmp", "FontBin/keep.tmp",
                             "FontBin/deeper/keep.bin", "WavBin/Wav_all.bin", "WavBin/0000_Wav_a.bin",
                             "WavBin/keep.tmp", "WavBin/deeper/keep.bin"})
        pelmora::test::writeFixture(outside.path(), QLatin1String(file), file);
    for (const char *folder : {"FontBin", "WavBin"}) {
        QVERIFY(QDir(p.path(QLatin1String(folder))).removeRecursively());
        QVERIFY(QFile::link(outside.path() + QLatin1Char('/') + QLatin1String(folder), p.path(QLatin1String(folder))));
    }
    pelmora::test::FolderSnapshot expected = pelmora::test::snapshotFolder(outside.path());
    for (const char *gone : {"FontBin/Font_all.bin", "FontBin/Font_all.bin.tmp", "WavBin/Wav_all.bin"})
        QVERIFY(expected.remove(QLatin1String(gone)));
    const BuildResult result = p.build();
    QVERIFY2(result.ok, qPrintable(result.failures.join('\n')));
    QCOMPARE(FlashImageReader(p.image()).fontData(0), font);
    QCOMPARE(pelmora::test::snapshotFolder(outside.path()), expected);
}

// A symbolic link planted in the project at the name of a file the build writes (a page's
// element file, a part file's temporary, the build log) is replaced by the new file: the
// link's target keeps its bytes.
void TestFlashBuild::plantedLinksKeepTheirTargets_data()
{
    QTest::addColumn<QString>("planted");
    QTest::newRow("page element file") << "Plugin/Page0000.bin";
    QTest::newRow("vice element file") << "Plugin/VicePage0001.bin";
    QTest::newRow("page part's temporary") << "Plugin/Page_para_all.bin.tmp";
    QTest::newRow("font part's temporary") << "FontBin/Font_all.bin.tmp";
    QTest::newRow("font part") << "FontBin/Font_all.bin";
    QTest::newRow("image's temporary") << "Pelmora_Flash.tmp";
    QTest::newRow("build log") << "Make_info.txt";
    QTest::newRow("address table") << "Addr_Info.txt";
}

void TestFlashBuild::plantedLinksKeepTheirTargets()
{
    QFETCH(QString, planted);
    SmallProject p;
    QTemporaryDir outside;
    const QString target = outside.path() + QStringLiteral("/victim.bin");
    writeText(target, "outside");
    QVERIFY(QFile::link(target, p.path(planted)));
    const BuildResult result = p.build();
    QVERIFY2(result.ok, qPrintable(result.failures.join('\n')));
    QCOMPARE(fileBytes(target), QByteArray("outside"));
    QVERIFY(!QFileInfo(p.path(planted)).isSymLink());
}

// A page picture or needle icon named by a page list or page file is read only inside its
// folder: a name that leaves it, or a symbolic link at the name or at a sub-folder on its
// way, reads as a missing picture. "secret" is where an outside picture lies (from the
// project folder), "link" (when given) a link planted in the project to "target". A
// backslash is a character of a name, no separator: such a name is a file of the folder
// (missing here, no refusal: why is empty), and the picture a separator would reach stays
// unread. A missing name is missing: a link at the name with a picture suffix appended, to
// the outside picture, is not read either (no refusal, the picture is missing); "%4" is the
// outside picture's name without its ".png".
void TestFlashBuild::namesFromFilesReachNoOtherFolder_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("why");
    const QString outside = QStringLiteral("is no name inside %3/");
    const QString linked = QStringLiteral("is reached through a symbolic link in %3/");
    const QList<std::pair<const char *, const char *>> fields = {{"page picture", "Picture"},
                                                                 {"needle icon", "Icon"}};
    for (const auto &[field, folder] : fields) {
        QTest::addRow("%s, climbs out", field) << field << "../../%1" << "../%1" << "" << "" << outside;
        QTest::addRow("%s, absolute", field) << field << "%2/%1" << "../%1" << "" << "" << outside;
        QTest::addRow("%s, climbs out of a sub-folder", field)
            << field << "d/../../../%1" << "../%1" << "" << "" << outside;
        QTest::addRow("%s, link at the name", field)
            << field << "%1" << "../%1" << QString(folder) + "/%1" << "../../%1" << linked;
        QTest::addRow("%s, link at a sub-folder", field)
            << field << "d/%1" << "../%1" << QString(folder) + "/d" << "../.." << linked;
        QTest::addRow("%s, backslashes are no separators", field) << field << "..\\..\\%1" << "../%1" << "" << ""
                                                                    << "";
        QTest::addRow("%s, missing, a link at the name + \".png\"", field)
            << field << "%1" << "../%1" << QString(folder) + "/%1.png" << "../../%1" << "";
        QTest::addRow("%s, missing without suffix, a link at the name + \".png\"", field)
            << field << "%4" << "../%1" << QString(folder) + "/%1" << "../../%1" << "";
    }
}

void TestFlashBuild::namesFromFilesReachNoOtherFolder()
{
    QFETCH(QString, field);
    QFETCH(QString, name);
    QFETCH(QString, secret);
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(QString, why);
    Project p;
    const QString parent = QFileInfo(p.dir.path()).absolutePath();
    const QString own = QStringLiteral("secret-") + QFileInfo(p.dir.path()).fileName() + QStringLiteral(".png");
    const QString folder = field == QLatin1String("page picture") ? QStringLiteral("Picture") : QStringLiteral("Icon");
    name.replace(QStringLiteral("%1"), own)
        .replace(QStringLiteral("%2"), parent)
        .replace(QStringLiteral("%4"), own.chopped(4));
    why.replace(QStringLiteral("%3"), folder);
    const QString secretPath = QDir::cleanPath(p.dir.path() + QLatin1Char('/') + secret.replace(QStringLiteral("%1"), own));
    QImage noise(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, QRandomGenerator::global()->generate() | 0xFF000000u);
    QVERIFY(QDir().mkpath(QFileInfo(secretPath).absolutePath()));
    QVERIFY(noise.save(secretPath, "PNG"));
    const auto removeSecret = qScopeGuard([&] { QFile::remove(secretPath); });
    if (!link.isEmpty()) {
        const QString at = p.path(link.replace(QStringLiteral("%1"), own));
        QVERIFY(QDir().mkpath(QFileInfo(at).absolutePath()));
        QVERIFY(QFile::link(target.replace(QStringLiteral("%1"), own), at));
        // The link leads to the secret through the name, or for a missing name, at the name a
        // reader trying picture suffixes would open.
        const bool missing = link.startsWith(folder + QLatin1Char('/') + name + QLatin1Char('.'));
        QCOMPARE(QFileInfo(p.path(folder + QLatin1Char('/') + name)).exists(), !missing);
        QVERIFY(QFileInfo(at).exists());
    }

    p.setPages({QStringLiteral("0000")});
    QString refusal;
    if (field == QLatin1String("page picture")) {
        p.session.pageInfoList[0] = QStringLiteral("Page0000:") + name + QStringLiteral(";P;RGBColor(0,0,0);");
        p.writePage(QStringLiteral("0000"), {pageHeaderLine(QStringLiteral("0000"))});
        refusal = QStringLiteral("Page0: picture \"") + name + QStringLiteral("\" ") + why
                + QStringLiteral(": it is taken as a picture that cannot be read");
    } else {
        p.writePage(QStringLiteral("0000"), {pageHeaderLine(QStringLiteral("0000")), animatedNeedleLine(name)});
        refusal = QStringLiteral("Page0: needle_0: needleIcon \"") + name + QStringLiteral("\" ") + why
                + QStringLiteral(": the needle gets no frames");
    }

    pelmora::test::OpenWatch watch(secretPath);
    QVERIFY(watch.isValid());
    const BuildResult withPicture = p.build();
    QVERIFY2(withPicture.ok, qPrintable(withPicture.failures.join('\n')));
    if (why.isEmpty())
        QVERIFY2(p.pane.lines.filter(QStringLiteral("\" is ")).isEmpty(), qPrintable(p.pane.lines.join('\n')));
    else
        QVERIFY2(p.pane.lines.contains(refusal), qPrintable(p.pane.lines.join('\n')));
    QVERIFY2(!watch.opened(), "the outside picture was opened");
    const QByteArray image = p.image();
    QVERIFY(!image.isEmpty());
    QVERIFY(QFile::remove(secretPath));
    const BuildResult withoutPicture = p.build();
    QVERIFY2(withoutPicture.ok, qPrintable(withoutPicture.failures.join('\n')));
    QVERIFY(p.image() == image);
}

// A page picture in a sub-folder of Picture/ (as a new project numbers it) is read and packed,
// also when the sub-folder's name holds a backslash.
void TestFlashBuild::pagePictureInASubFolderIsPacked_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("sub-folder") << "0000/b.png";
    QTest::newRow("sub-folder with a backslash") << "0000\\x/b.png";
}

void TestFlashBuild::pagePictureInASubFolderIsPacked()
{
    QFETCH(QString, name);
    Project p;
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(QDir().mkpath(QFileInfo(p.path(QStringLiteral("Picture/") + name)).path()));
    QVERIFY(picture.save(p.path(QStringLiteral("Picture/") + name), "PNG"));
    p.setPages({QStringLiteral("0000")});
    p.session.pageInfoList[0] = QStringLiteral("Page0000:%1;%1;").arg(name);
    p.writePage(QStringLiteral("0000"), {pageHeaderLine(QStringLiteral("0000"))});
    const BuildResult result = p.build();
    QVERIFY2(result.ok, qPrintable(result.failures.join('\n')));
    QVERIFY2(p.pane.lines.contains(QStringLiteral("Scan image:%1 ...").arg(name)), qPrintable(p.pane.lines.join('\n')));
    FlashImageReader r(p.image());
    const quint32 table = r.partStart(PartSlot::Picture);
    const pelmora::parts::PictureEntry e = pelmora::parts::readPictureEntry(reinterpret_cast<const uchar *>(
        r.bytesAt(pelmora::flash::pictureEntryAddress(table, 0), pelmora::parts::kPictureDescriptorSize).constData()));
    QCOMPARE(int(e.width), 16);
    QCOMPARE(int(e.height), 8);
    QCOMPARE(e.length, quint32(16 * 8 * 2));
}

// A project file that the build reads in several steps and finds a symbolic link at is left
// unread and logged by its name once. file: the link planted, to an outside file of content.
void TestFlashBuild::linkedProjectFileIsLoggedOnce_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("line");
    QTest::newRow("constant texts") << "Constant_text.csv" << QByteArray("1,*Hex:414243,0x000000,0\n")
                                    << "Not read: \"Constant_text.csv\" is reached through a symbolic link in %1/";
    QTest::newRow("language file") << "MultiLanguage/Page0000.csv"
                                   << (languageRow(1, {QStringLiteral("Hello"), QStringLiteral("Hallo")}).toUtf8() + "\r\n")
                                   << "Not read: \"Page0000.csv\" is reached through a symbolic link in MultiLanguage/";
}

void TestFlashBuild::linkedProjectFileIsLoggedOnce()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, line);
    SmallProject p;
    QTemporaryDir outsideDir;
    const QString outside = outsideDir.filePath(QStringLiteral("outside.csv"));
    writeText(outside, content);
    QVERIFY(QDir().mkpath(QFileInfo(p.path(file)).path()));
    QFile::remove(p.path(file));
    QVERIFY(QFile::link(outside, p.path(file)));
    BuildOptions o = p.options();
    o.languageCountText = QStringLiteral("2");
    pelmora::test::OpenWatch watch(outside);
    QVERIFY(watch.isValid());
    const BuildResult result = p.build(o);
    QVERIFY2(result.ok, qPrintable(result.failures.join('\n')));
    QVERIFY2(!watch.opened(), "the outside file was opened");
    QCOMPARE(p.pane.lines.count(line.arg(QFileInfo(p.dir.path()).fileName())), 1);
}

// A page picture or needle icon in a format the programs do not name is built as a picture
// that cannot be read, whatever its name says: an SVG named ".png", whose <image> names a
// picture outside the project that Qt's SVG plugin would open and pack, builds as a file of
// junk at that name does, with the same log, and the outside picture is never opened.
void TestFlashBuild::picturesInOtherFormatsAreNotRead_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("page picture") << "page picture";
    QTest::newRow("needle icon") << "needle icon";
}

void TestFlashBuild::picturesInOtherFormatsAreNotRead()
{
    QFETCH(QString, field);
    Project p;
    QTemporaryDir outsideDir;
    const QString outside = outsideDir.filePath(QStringLiteral("private.png"));
    QImage secret(16, 8, QImage::Format_RGB32);
    secret.fill(Qt::green);
    QVERIFY(secret.save(outside, "PNG"));
    const QString name = QStringLiteral("0000_s.png");
    p.setPages({QStringLiteral("0000")});
    QString file;
    if (field == QLatin1String("page picture")) {
        file = p.path(QStringLiteral("Picture/") + name);
        p.session.pageInfoList[0] = QStringLiteral("Page0000:") + name + QStringLiteral(";P;RGBColor(0,0,0);");
        p.writePage(QStringLiteral("0000"), {pageHeaderLine(QStringLiteral("0000"))});
    } else {
        file = p.path(QStringLiteral("Icon/") + name);
        p.writePage(QStringLiteral("0000"), {pageHeaderLine(QStringLiteral("0000")), animatedNeedleLine(name)});
    }
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));

    writeText(file, "no picture");
    const BuildResult withJunk = p.build();
    QVERIFY2(withJunk.ok, qPrintable(withJunk.failures.join('\n')));
    // The build stamps its log with the time of day: the two builds may fall in different seconds.
    const auto withoutTimes = [](QStringList lines) {
        lines.replaceInStrings(QRegularExpression(QStringLiteral("\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d")),
                               QStringLiteral("<time>"));
        return lines;
    };
    const QStringList junkLog = withoutTimes(p.pane.lines);
    const QByteArray junkImage = p.image();
    QVERIFY(!junkImage.isEmpty());

    p.pane.lines.clear();
    QVERIFY2(pelmora::test::svgPluginInstalled(), pelmora::test::kSvgPluginMissing);
    writeText(file, pelmora::test::svgShowingPicture(outside, 16, 8));
    pelmora::test::OpenWatch watch(outside);
    QVERIFY(watch.isValid());
    const BuildResult withSvg = p.build();
    QVERIFY2(withSvg.ok, qPrintable(withSvg.failures.join('\n')));
    QVERIFY2(!watch.opened(), "the picture the SVG names was opened");
    QCOMPARE(withoutTimes(p.pane.lines), junkLog);
    QVERIFY(p.image() == junkImage);
}

QTEST_MAIN(TestFlashBuild)
#include "tst_flashbuild.moc"
