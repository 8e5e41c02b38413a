// The resource part builders on project folders: font scan tables, listings in name
// order ignoring case, sound and gif tables, failed writes that fail the part, the
// needle frames (refused animations, icons that are no file names, clean-up, frame count),
// links planted at written files, and the colour rules of 24-bit projects.
#include "designer/flash/constanttextpart.h"
#include "designer/flash/fontscan.h"
#include "designer/flash/gifpart.h"
#include "designer/flash/iconpart.h"
#include "designer/flash/needleframes.h"
#include "designer/flash/picturepart.h"
#include "designer/flash/partbuild.h"
#include "designer/flash/wavpart.h"
#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/kinds/needle/needle.h"
#include "shared/fontbinformat.h"
#include "shared/resourceparts.h"
#include "shared/flashimage.h"
#include "tests/designer/flash/partfixtures.h"
#include "tests/support/openwatch.h"
#include "tests/support/scripteddialogs.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;
using namespace pelmora;
namespace fx = partfixture;

namespace {

// Builds a font file image: the serialized header carrying the two tag characters, width and
// height, followed by `extra` zero bytes; with `extra` 0 the file is the header alone, which is
// what the 03_Font.bin fixture below relies on to be logged as invalid.
QByteArray fontFile(const char tag[2], int width, int height, int extra)
{
    fontbin::Header h;
    h.tag[0] = tag[0];
    h.tag[1] = tag[1];
    h.width = width;
    h.height = height;
    return fontbin::serializeHeader(h) + QByteArray(extra, '\0');
}

// Reads the address/count pair that starts `offset` bytes into a part file. The caller must keep a
// whole entry inside `file`, because the bytes are read straight from the buffer.
parts::AddressCount entryAt(const QByteArray &file, int offset)
{
    return parts::readAddressCount(reinterpret_cast<const uchar *>(file.constData() + offset));
}

}  // namespace

// Qt Test calls init before every test function and every data row, so each one works in a fresh
// temporary folder with the project at "p/" below it, and all paths are built from m_project.
class TestPartFiles : public QObject
{
    Q_OBJECT
private:
    // Always ends with a slash, so tests append project-relative paths such as "Icon/0000_a.png"
    // directly; gifSuffixIsReplacedOnlyAtTheEnd points it at another folder for its own run.
    QString m_project;
    // Owns the temporary folder; resetting it in init drops the previous test's folder before a
    // new one is made.
    std::unique_ptr<QTemporaryDir> m_dir;

private slots:
    // The folder is created before resetDesignerState runs, so every test starts from an existing
    // empty project and from whatever state that call sets up.
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        m_project = m_dir->path() + QStringLiteral("/p/");
        QDir().mkpath(m_project);
        resetDesignerState();
    }

    // Three fonts with ids 0, 3 and 5, taken from the leading number of each name. One of them has
    // no data after its header, and the test expects it to be listed but logged as invalid.
    void fontScanTablesAndEmptyFolderReset()
    {
        test::writeFixture(m_project, "FontBin/05_Font32.bin", fontFile("GK", 16, 32, 10));
        test::writeFixture(m_project, "FontBin/00_Font16.bin", fontFile("GB", 8, 16, 10));
        test::writeFixture(m_project, "FontBin/03_Font.bin", fontFile("AS", 8, 8, 0));  // 104 bytes: invalid
        FontScan scan;
        StringListLog log;
        scanFontBin(m_project, scan, log);
        QCOMPARE(scan.fontBinFiles, (QStringList{"00_Font16.bin", "03_Font.bin", "05_Font32.bin"}));
        // Six is one more than the highest id, 5, and not the number of files, which is three.
        QCOMPARE(scan.count, 6);
        QCOMPARE(int(scan.width[5]), 16);
        // The encoding of id 5 comes from its GK tag. Id 2 has no file and id 3 has an invalid
        // one, and the test expects both to report 5.
        QCOMPARE(scan.encodingOf(5), 1);
        QCOMPARE(scan.encodingOf(3), 5);
        QCOMPARE(scan.encodingOf(2), 5);
        QCOMPARE(log.lines, QStringList{QStringLiteral("03_Font.bin is invalid")});

        // An emptied folder leaves nothing of the earlier scan.
        QVERIFY(QDir(m_project + "FontBin").removeRecursively());
        QDir().mkpath(m_project + "FontBin");
        scanFontBin(m_project, scan, log);
        QCOMPARE(scan.count, 0);
        QVERIFY(scan.fontBinFiles.isEmpty());
        QCOMPARE(int(scan.width[5]), 0);
        QCOMPARE(int(scan.encoding[5]), 5);
        QCOMPARE(scan.encodingOf(5), 5);
    }

    // Id 70 is above the limit, so the count stops at 64. The scripted dialogs record the one
    // warning instead of showing it, and the log names the file that was dropped.
    void tooManyFontIdsWarn()
    {
        test::ScriptedDialogs dialogs;
        test::writeFixture(m_project, "FontBin/70_Font.bin", fontFile("GB", 8, 16, 10));
        FontScan scan;
        StringListLog log;
        scanFontBin(m_project, scan, log);
        QCOMPARE(scan.count, 64);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.last().title, QStringLiteral("Warning"));
        QVERIFY(dialogs.last().text.contains(QStringLiteral("Too much fontxx.bin in the FontBin folder")));
        QCOMPARE(log.lines, QStringList{QStringLiteral("70_Font.bin id is over 64")});
    }

    void soundTableByIdInNameOrder()
    {
        // Created out of order and in mixed case: the listing sorts by name ignoring case.
        test::writeFixture(m_project, "WavBin/0003_wav_c.bin", "CCC");
        test::writeFixture(m_project, "WavBin/0000_Wav_a.bin", "A");
        test::writeFixture(m_project, "WavBin/0001_WAV_b.bin", "BB");
        test::writeFixture(m_project, "WavBin/0000_Wav_z.bin", "Z");
        // Two files claim id 0. The case-ignoring name order puts 0000_Wav_a before 0000_Wav_z,
        // and only "A" reaches the file, so the first name in that order takes the id.
        StringListLog log;
        // The second argument of fx::context is the flash address where the part starts; the next
        // test's arithmetic, 100 + 32, shows the data placed right after the table at that
        // address.
        const PartResult r = buildWavAll(fx::context(m_project, 1001, &log));
        QVERIFY(r.ok);
        // "Wav" is case-sensitive: 0001_WAV_b and 0003_wav_c are not sounds.
        QCOMPARE(r.count, 1u);
        const QByteArray file = test::readAll(r.filePath);
        // One 8-byte table entry followed by the single sound's byte. No padding appears even
        // though the start address is odd.
        QCOMPARE(file, QByteArray("\xF1\x03\x00\x00\x01\x00\x00\x00", 8) + "A");
        QCOMPARE(log.lines.last(), QStringLiteral("Make Wav_all.bin"));
    }

    // Ids 0, 1 and 3 with a hole at 2 give count 4, the highest id plus one. The table is 4 × 8 =
    // 32 bytes, so the data starts at 100 + 32 = 132.
    void soundHolesKeepTheRunningAddress()
    {
        test::writeFixture(m_project, "WavBin/0003_Wav_c.bin", "CCC");
        test::writeFixture(m_project, "WavBin/0001_Wav_b.bin", "BB");
        test::writeFixture(m_project, "WavBin/0000_Wav_a.bin", "");
        StringListLog log;
        const PartResult r = buildWavAll(fx::context(m_project, 100, &log));
        QCOMPARE(r.count, 4u);
        const QByteArray file = test::readAll(r.filePath);
        const quint32 data = 100 + 32;
        // Empty id 0 takes count 0 at 132, and "BB" (id 1) also starts at 132. The hole at id 2
        // gets count 0 at 134, the running address after two bytes, and "CCC" (id 3) starts at 134
        // too. This leaves exactly "BBCCC" after the table.
        QCOMPARE(entryAt(file, 0).address, data);
        QCOMPARE(entryAt(file, 0).count, 0u);
        QCOMPARE(entryAt(file, 8).address, data);
        QCOMPARE(entryAt(file, 16).address, data + 2);
        QCOMPARE(entryAt(file, 16).count, 0u);
        QCOMPARE(entryAt(file, 24).address, data + 2);
        QCOMPARE(file.mid(32), QByteArray("BBCCC"));
    }

    // One row per part builder; each names the project-relative path of that part's file, which
    // the test turns into a folder.
    void failedWritesFailThePart_data()
    {
        QTest::addColumn<QString>("blocked");
        QTest::newRow("picture") << QStringLiteral("Picture/picture_all.bin");
        QTest::newRow("icon") << QStringLiteral("Icon/icon_all.bin");
        QTest::newRow("gif") << QStringLiteral("Gif/gif_all.bin");
        QTest::newRow("sound") << QStringLiteral("WavBin/Wav_all.bin");
        QTest::newRow("constant texts") << QStringLiteral("Plugin/Constant_para_all.bin");
    }
    // Inputs for all five parts are created in every row, so whichever builder the row selects has
    // something to write. Only its final file write can fail.
    void failedWritesFailThePart()
    {
        QFETCH(QString, blocked);
        fx::savePng(fx::noise(4, 4), m_project + "Picture/a.png");
        fx::savePng(fx::noise(4, 4), m_project + "Icon/0000_a.png");
        test::writeFixture(m_project, "Gif/0000_a.gif", fx::onePixelGif());
        test::writeFixture(m_project, "WavBin/0000_Wav.bin", "AB");
        test::writeFixture(m_project, "Constant_text.csv", "1,x,0XFF0000,0\n");
        // A folder in the way of the part file: it cannot be written.
        QVERIFY(QDir().mkpath(m_project + blocked));
        StringListLog log;
        const PartContext ctx = fx::context(m_project, 0, &log);
        // A widget that uses 0000_a.png alone, as an icon in RGB565, so the icon part has exactly
        // one icon to write.
        IconRefWidget use;
        use.range = IconRangeRule::IconWidget;
        use.first = use.last = QStringLiteral("0000_a.png");
        use.dataFormat = QStringLiteral("RGB565");
        FontScan scan;
        PartResult r;
        // Chosen by the prefix of the blocked path; the "Plugin/" row falls through to the
        // constant texts.
        if (blocked.startsWith("Picture"))
            r = buildPictureAll(ctx, {"a.png"}, PicturePartOptions());
        else if (blocked.startsWith("Icon"))
            r = buildIconAll(ctx, listPictureFiles(m_project + "Icon/"), {use}, IconPartOptions());
        else if (blocked.startsWith("Gif"))
            r = buildGifAll(ctx, {{0, "gif_0:", "0000_a.gif", "RGB565"}});
        else if (blocked.startsWith("WavBin"))
            r = buildWavAll(ctx);
        else
            r = buildConstantParaAll(ctx, scan);
        // A failed write must leave ok false and size 0. It must also log the full path as the
        // last line and log no "Make " line, since that line belongs to a written part only.
        QVERIFY(!r.ok);
        QCOMPARE(r.fileSize, 0);
        QCOMPARE(log.lines.last(), QStringLiteral("Error: can't write ") + m_project + blocked);
        QVERIFY(!log.lines.join('\n').contains(QStringLiteral("Make ")));
    }

    void gifSuffixIsReplacedOnlyAtTheEnd()
    {
        // A ".gif" inside a folder name and an upper-case suffix: the animation stays whole.
        m_project = m_dir->path() + QStringLiteral("/my.gif.project/");
        // An upper-case ".GIF" suffix, inside a project folder whose own name contains ".gif". The
        // converted file is expected as Gif/0001_b.bin beside the untouched source.
        test::writeFixture(m_project, "Gif/0001_b.GIF", fx::onePixelGif());
        test::writeFixture(m_project, "Gif/0000_unused.gif", fx::onePixelGif());
        StringListLog log;
        // Each gif use names a page, a widget name, a file and a format. Page 1 names a file that
        // does not exist, and that is only logged, while page 2's gif, with file id 1, is
        // converted.
        const PartResult r = buildGifAll(fx::context(m_project, 7, &log),
                                         {{2, "gif_3:", "0001_b.GIF", "RGB565"}, {1, "gif_0:", "0012_x.gif", "RGB565"}});
        QVERIFY2(r.ok, qPrintable(log.lines.join('\n')));
        // Start 7 is odd, so one 0xFF byte pads the table to address 8. Two 8-byte entries then
        // take 16 bytes, so the data begins at 8 + 16 = 24.
        QCOMPARE(r.tableAddress, 8u);
        // The count is two, the highest existing file id (1) plus one. The missing 0012_x.gif adds
        // no entry, and the unused 0000_unused.gif is not converted.
        QCOMPARE(r.count, 2u);
        QCOMPARE(test::readAll(m_project + "Gif/0001_b.GIF"), fx::onePixelGif());
        QVERIFY(QFileInfo::exists(m_project + "Gif/0001_b.bin"));
        QVERIFY(!QFileInfo::exists(m_project + "Gif/0000_unused.bin"));
        const QByteArray file = test::readAll(r.filePath);
        QCOMPARE(quint8(file[0]), quint8(0xFF));
        // Entries start at file offsets 1 and 9, the flash addresses 8 and 16 less the start
        // address 7.
        QCOMPARE(entryAt(file, 1).count, 0u);                 // no widget uses gif 0
        QCOMPARE(entryAt(file, 1).address, 8u + 16u);
        QCOMPARE(entryAt(file, 9).count, 1u);
        QCOMPARE(entryAt(file, 9).address, 8u + 16u);
        QVERIFY(log.lines.contains(QStringLiteral("Page1: gif_0:0012_Gifxxx isn't in the Gif folder")));
    }

    // A needle whose frames cannot be made (step 0, L1 0) or whose frame square would be
    // larger than any panel (sqrt(pw^2 + (2 L1)^2) above 4096) is refused before any frame.
    void needleAnimationsRefuseStepAndLength_data()
    {
        // Each row sets step, L1 and the icon name for one needle, and gives the exact log line
        // expected for its refusal.
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("line");
        QTest::newRow("step 0") << 0 << 10 << "0000_n.png" << QStringLiteral("Page0: needle_0: step must be above 0: the needle gets no frames");
        QTest::newRow("L1 0") << 30 << 0 << "0000_n.png" << QStringLiteral("Page0: needle_0: needle_L1 must be above 0: the needle gets no frames");
        // 2·2049 = 4098 is already above 4096, so the 4-wide picture cannot fit.
        QTest::newRow("L1 2049, picture 4 wide")
            << 30 << 2049 << "0000_n.png"
            << QStringLiteral("Page0: needle_0: needle_L1 2049 with a picture 4 wide makes frames above 4096 pixels: "
                              "the needle gets no frames");
        // sqrt(400² + 4094²) is about 4113.5, above 4096. The same L1 with the 4-wide picture
        // fits, as needleOfTheLargestSquareRenders checks.
        QTest::newRow("L1 2047, picture 400 wide")
            << 30 << 2047 << "0001_wide.png"
            << QStringLiteral("Page0: needle_0: needle_L1 2047 with a picture 400 wide makes frames above 4096 "
                              "pixels: the needle gets no frames");
        // No file 0404_none.png exists, so the width counts as 0, yet 2·65535 alone is far over
        // the limit.
        QTest::newRow("L1 65535 without a picture")
            << 1 << 65535 << "0404_none.png"
            << QStringLiteral("Page0: needle_0: needle_L1 65535 with a picture 0 wide makes frames above 4096 "
                              "pixels: the needle gets no frames");
    }
    // A refused needle is not a failed build: the call still returns true, but it yields no
    // animation, writes no frame and logs the row's line.
    void needleAnimationsRefuseStepAndLength()
    {
        QFETCH(int, step);
        QFETCH(int, length);
        QFETCH(QString, icon);
        QFETCH(QString, line);
        fx::savePng(fx::withAlpha(4, 10), m_project + "Icon/0000_n.png");
        fx::savePng(fx::withAlpha(400, 10), m_project + "Icon/0001_wide.png");
        // The NeedleUse fields are given in order: page, name, kind, start angle, final angle,
        // step, L1 and icon name. The page and name reappear as "Page0: needle_0:" in the log.
        NeedleUse use{0, QStringLiteral("needle_0:"), QStringLiteral("Animation"), 0, 90, step, length, icon};
        QVector<NeedleAnimation> animations;
        StringListLog log;
        // The third argument is the number given to the first frame; needleFramesAndCleanUp passes
        // 13 and gets 13 as firstFrame.
        QVERIFY(buildNeedleAnimations(m_project, {use}, 1, 0, animations, log));
        QVERIFY(animations.isEmpty());
        QVERIFY(log.lines.contains(line));
        // QDir lists nothing for a folder that does not exist, so this holds whether or not
        // Needle/ was ever created.
        QVERIFY(QDir(m_project + "Needle").entryList(QDir::Files).isEmpty());
        QCOMPARE(findNeedleAnimation(animations, use), nullptr);
    }

    // The needle icon is a file inside Icon/, sub-folders included: a name that leaves the
    // folder is refused before anything is read or written; one in a sub-folder makes frames
    // in Needle/ itself, named by the icon's file name. A backslash is a character of a name.
    void needleIconIsInsideIcon_data()
    {
        // Each row gives an icon name and whether it must be refused before any read or write.
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("refused");
        // Traced from Icon/: "d/.." comes back to Icon/, and "../.." climbs to the temporary
        // folder. This lands exactly on the victim/photo.png written there.
        QTest::newRow("climbs out") << "d/../../../victim/photo.png" << true;
        QTest::newRow("absolute") << "/victim/photo.png" << true;
        QTest::newRow("parent") << ".." << true;
        QTest::newRow("sub-folder") << "d/0000_n.png" << false;
        QTest::newRow("backslash in the name") << "d\\0000_n.png" << false;
    }
    void needleIconIsInsideIcon()
    {
        QFETCH(QString, icon);
        QFETCH(bool, refused);
        fx::savePng(fx::withAlpha(4, 10), m_project + "Icon/d/0000_n.png");
        // On a POSIX file system the backslash is part of the file name, so this is a separate
        // file directly in Icon/, not one in Icon/d/.
        fx::savePng(fx::withAlpha(4, 10), m_project + "Icon/d\\0000_n.png");
        const QString victim = test::writeFixture(m_dir->path(), "victim/photo.png", "photo");
        const NeedleUse use{0, "needle_0:", "Animation", 0, 90, 30, 6, icon};
        QVector<NeedleAnimation> animations;
        StringListLog log;
        // The outside file is compared before `built` is checked, so its bytes are confirmed even
        // in a row where the build reports failure.
        const bool built = buildNeedleAnimations(m_project, {use}, 1, 0, animations, log);
        QCOMPARE(test::readAll(victim), QByteArray("photo"));
        QVERIFY(built);
        QStringList frames;
        // Walks Needle/ with sub-folders and hidden files included, so a frame written anywhere
        // below it is seen. Cutting off the project prefix leaves names like "Needle/…" to
        // compare.
        QDirIterator it(m_project + "Needle", QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            frames << it.next().mid(m_project.size());
        frames.sort();
        if (refused) {
            QVERIFY(animations.isEmpty());
            QVERIFY2(log.lines.contains(QStringLiteral("Page0: needle_0: needleIcon \"") + icon
                                        + QStringLiteral("\" is no name inside Icon/: the needle gets no frames")),
                     qPrintable(log.lines.join('\n')));
            QCOMPARE(frames, QStringList());
            return;
        }
        QCOMPARE(animations.size(), 1);
        // Four frames (0, 30, 60, 90 degrees), each a file of Needle/ named by the icon's file name.
        QCOMPARE(frames.size(), 4);
        for (const QString &frame : frames)
            QVERIFY2(frame.startsWith("Needle/") && frame.count('/') == 1 && frame.endsWith("_" + QFileInfo(icon).fileName()),
                     qPrintable(frame));
    }

    // A symbolic link planted at the name of a file that a part writes (the converted
    // animation, its temporary file, the part file's temporary, a needle frame) is replaced
    // by the new file: the link's target keeps its bytes.
    void plantedLinksAreReplaced_data()
    {
        // Each row names a file that the gif or needle build writes; a link to an outside file is
        // planted there before the build.
        QTest::addColumn<QString>("planted");
        QTest::newRow("converted animation") << "Gif/0000_a.bin";
        QTest::newRow("animation's temporary") << "Gif/0000_a.tmp";
        QTest::newRow("part file") << "Gif/gif_all.bin";
        QTest::newRow("part file's temporary") << "Gif/gif_all.bin.tmp";
        // The first frame is number 1 and sits at (0, 0), for the missing icon 0000_none.png. This
        // follows the frame, x, y, icon pattern that frameNamesAndPlaceholder checks.
        QTest::newRow("needle frame") << "Needle/0001_0_0_0000_none.png";
    }
    void plantedLinksAreReplaced()
    {
        QFETCH(QString, planted);
        test::writeFixture(m_project, "Gif/0000_a.gif", fx::onePixelGif());
        // Needle/ must exist before the link is created in it for the needle-frame row.
        QVERIFY(QDir().mkpath(m_project + "Needle"));
        const QString target = test::writeFixture(m_dir->path(), "outside/victim.bin", "outside");
        QVERIFY(QFile::link(target, m_project + planted));
        StringListLog log;
        // Both builds run in every row, so whichever name was planted gets written over.
        const PartResult gif = buildGifAll(fx::context(m_project, 0, &log), {{0, "gif_0:", "0000_a.gif", "RGB565"}});
        QVERIFY2(gif.ok, qPrintable(log.lines.join('\n')));
        // A needle without its picture gets placeholder frames at (0, 0): their names are known.
        const NeedleUse use{0, "needle_0:", "Animation", 0, 90, 30, 6, "0000_none.png"};
        QVector<NeedleAnimation> animations;
        QVERIFY(buildNeedleAnimations(m_project, {use}, 1, 0, animations, log));
        QCOMPARE(animations.size(), 1);
        // The outside file must keep its bytes, and the planted name must end as an ordinary file
        // rather than the link.
        QCOMPARE(test::readAll(target), QByteArray("outside"));
        QVERIFY(!QFileInfo(m_project + planted).isSymLink());
    }

    // The largest needle that fits renders; its frames stay within the square.
    void needleOfTheLargestSquareRenders()
    {
        const QImage picture = fx::withAlpha(4, 10);
        // By the rule sqrt(pw² + (2·L1)²) ≤ 4096: width 4 with L1 2047 gives about 4094 and fits,
        // and L1 2049 gives over 4098. Width 4096 with L1 0 sits exactly on the limit and still
        // fits, so the limit includes 4096.
        QVERIFY(needleFitsFrames(4, 2047));
        QVERIFY(!needleFitsFrames(4, 2049));
        QVERIFY(needleFitsFrames(4096, 0));
        QVERIFY(!needleFitsFrames(4097, 0));
        // Here the sum of the squares passes 2³², and such a needle must still be refused.
        QVERIFY(!needleFitsFrames(65535, 65535));
        int x = 0;
        int y = 0;
        // The angle is 45 degrees, so the rotated picture has to fit inside the square the check
        // allowed.
        const QImage frame = renderNeedleFrame(picture, 2047, 45, 0, &x, &y);
        QVERIFY(frame.width() > 1 && frame.width() <= 4096 && frame.height() <= 4096);
        // Beyond the square a frame is the transparent placeholder, whoever asks for it.
        const QImage refused = renderNeedleFrame(picture, 30000, 45, 0, &x, &y);
        QCOMPARE(refused.size(), QSize(20, 20));
        QCOMPARE(QPoint(x, y), QPoint(0, 0));
    }

    // The angles are taken within one turn as the needle's line reader takes them, so the
    // frames are the ones the element looks up and never more than one turn's worth.
    void needleAnglesStayWithinOneTurn_data()
    {
        // Raw start, final and step, and the number of frames the animation must have after the
        // angles are bounded.
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("final");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("frames");
        // The final angle 65535 is taken as 360, so steps of 90 give five frames.
        QTest::newRow("final 65535, step 90") << 0 << 65535 << 90 << 5;    // 0, 90, 180, 270, 360
        QTest::newRow("both beyond a turn") << 400 << 500 << 30 << 2;      // 359, 360
        // When the final angle is below the start it becomes start + 1, giving two frames.
        QTest::newRow("final below start") << 100 << 50 << 30 << 2;        // 100, 101
        // After the steps 0, 30, 60 and 90 the final angle 100 is added as a last frame of its
        // own, although it is not a step apart.
        QTest::newRow("within a turn") << 0 << 100 << 30 << 5;             // 0, 30, 60, 90, 100
    }
    void needleAnglesStayWithinOneTurn()
    {
        QFETCH(int, start);
        QFETCH(int, final);
        QFETCH(int, step);
        QFETCH(int, frames);
        fx::savePng(fx::withAlpha(4, 10), m_project + "Icon/0000_n.png");
        const NeedleUse use{0, "needle_0:", "Animation", start, final, step, 6, "0000_n.png"};
        QVector<NeedleAnimation> animations;
        StringListLog log;
        QVERIFY(buildNeedleAnimations(m_project, {use}, 1, 0, animations, log));
        QCOMPARE(animations.size(), 1);
        // The frame count is checked two ways: by the animation's frame range and by the files
        // actually written.
        QCOMPARE(animations[0].lastFrame - animations[0].firstFrame + 1, frames);
        QCOMPARE(QDir(m_project + "Needle").entryList(QDir::Files).size(), frames);
        // The element of the same line finds the animation by its own angles.
        NeedleRecord r;
        r.startAngle = quint16(start);
        r.finalAngle = quint16(final);
        needle_boundAngles(r.startAngle, r.finalAngle);
        QCOMPARE(animations[0].startAngle, int(r.startAngle));
        QCOMPARE(animations[0].finalAngle, int(r.finalAngle));
    }

    void needleFramesAndCleanUp()
    {
        fx::savePng(fx::withAlpha(4, 10), m_project + "Icon/0012_n.png");
        QImage(4, 10, QImage::Format_RGB32).save(m_project + "Icon/0013_n.bmp", "BMP");
        // Frames of an earlier build, whatever their suffix, go.
        test::writeFixture(m_project, "Needle/0040_1_2_old.bmp", "x");
        test::writeFixture(m_project, "Needle/0041_1_2_old.jpg", "x");
        test::writeFixture(m_project, "Needle/notes.txt", "kept");
        const NeedleUse a{0, "needle_0:", "Animation", 0, 100, 30, 6, "0012_n.png"};
        const NeedleUse same{1, "needle_1:", "Icon", 0, 100, 30, 9, "0012_n.png"};
        const NeedleUse b{1, "needle_2:", "Icon", 10, 10, 5, 6, "0013_n.bmp"};
        const NeedleUse drawn{1, "needle_3:", "Line", 0, 100, 30, 6, "0012_n.png"};
        QVector<NeedleAnimation> animations;
        StringListLog log;
        // Four uses give two animations. The "Line" needle gets none, and "same" adds none: it
        // shares a's icon and angles but has another kind and L1.
        QVERIFY(buildNeedleAnimations(m_project, {a, same, b, drawn}, 13, 0, animations, log));
        // The test expects exactly these two lines and no other output.
        QCOMPARE(log.lines, (QStringList{"ndl_Ani_number:3", "Needle_Ani_Number:2"}));
        QCOMPARE(animations.size(), 2);
        QCOMPARE(animations[0].firstFrame, 13);   // 0, 30, 60, 90, 100
        QCOMPARE(animations[0].lastFrame, 17);
        // b runs from 10 to 10, so its final angle is raised to 11 and it gets two frames, 18 and
        // 19.
        QCOMPARE(animations[1].firstFrame, 18);   // start and final only
        QCOMPARE(animations[1].lastFrame, 19);
        QStringList files = QDir(m_project + "Needle").entryList(QDir::Files, QDir::Name);
        QVERIFY(files.removeOne(QStringLiteral("notes.txt")));
        // Seven frames, five plus two, all written as .png even though b's source is a .bmp.
        QCOMPARE(files.size(), 7);
        for (const QString &f : files)
            QVERIFY2(f.endsWith(QLatin1String(".png")), qPrintable(f));
        QVERIFY(files.first().startsWith(QLatin1String("0013_")));
        QVERIFY(files.last().startsWith(QLatin1String("0019_")));
        // The last frame belongs to b, so its name ends in the bmp icon's name with the suffix
        // replaced by .png.
        QVERIFY(files.last().endsWith(QLatin1String("_0013_n.png")));
    }

    void frameNamesAndPlaceholder()
    {
        // The name is frame number, x, y and the icon name joined by underscores. The number is
        // not cut or padded past four digits, and negative offsets are kept.
        QCOMPARE(needleFrameName(9999, -3, 4, "0001_n.png"), QStringLiteral("9999_-3_4_0001_n.png"));
        QCOMPARE(needleFrameName(10000, 0, 0, "0001_n.bmp"), QStringLiteral("10000_0_0_0001_n.png"));
        int x = 1, y = 1;
        // A null picture gives the fully transparent 20 × 20 placeholder, and x is reset from 1 to
        // 0.
        const QImage placeholder = renderNeedleFrame(QImage(), 10, 0, 0, &x, &y);
        QCOMPARE(placeholder.size(), QSize(20, 20));
        QCOMPARE(x, 0);
        QCOMPARE(qAlpha(placeholder.pixel(5, 5)), 0);
        // Pointing down at angle 0 (rotation 0): the frame is the upright picture.
        QImage needle(4, 10, QImage::Format_ARGB32);
        needle.fill(qRgba(255, 0, 0, 255));
        // With angle 0 the 4 × 10 picture is not turned, so the frame keeps width 4 and the opaque
        // red pixels.
        const QImage down = renderNeedleFrame(needle, 8, 0, 0, &x, &y);
        QCOMPARE(down.width(), 4);
        QVERIFY(qAlpha(down.pixel(1, 1)) > 0);
    }

    void model3PartsKeepOffTheBoundary_data()
    {
        // Each row gives the part, its start address, the expected table address and the expected
        // address of the first item's data.
        QTest::addColumn<QString>("part");
        QTest::addColumn<quint32>("start");
        QTest::addColumn<quint32>("table");
        QTest::addColumn<quint32>("firstItem");
        // Picture: two pages (24-byte table). Icon: one icon (12-byte table). Gif: two gifs
        // (16-byte table); a 1 x 1 frame's block is 16 + 2 bytes.
        QTest::newRow("picture table moved") << "picture" << model3Boundary - 20 << model3Boundary << model3Boundary + 24;
        // Here the table ends at boundary − 6 and stays where it is, but the picture data would
        // cross the boundary, so the data moves up to it.
        QTest::newRow("picture data moved") << "picture" << model3Boundary - 30 << model3Boundary - 30 << model3Boundary;
        // With start boundary − 56 the table takes 24 bytes and the picture data starts at
        // boundary − 32, so the data ends exactly on the boundary and nothing moves.
        QTest::newRow("picture ends at the boundary") << "picture" << model3Boundary - 24 - 32 << model3Boundary - 56
                                                      << model3Boundary - 32;
        // Far from the boundary an odd start keeps the table at 1001, and the data follows at 1001
        // + 24 = 1025.
        QTest::newRow("picture odd start has no pad") << "picture" << 1001u << 1001u << 1025u;
        QTest::newRow("icon table moved") << "icon" << model3Boundary - 4 << model3Boundary << model3Boundary + 12;
        QTest::newRow("icon data moved") << "icon" << model3Boundary - 20 << model3Boundary - 20 << model3Boundary;
        QTest::newRow("gif table moved") << "gif" << model3Boundary - 8 << model3Boundary << model3Boundary + 16;
        // A 16-byte table starting at boundary − 16 ends exactly on the boundary and stays; the
        // frame block then starts on it.
        QTest::newRow("gif table ends at the boundary") << "gif" << model3Boundary - 16 << model3Boundary - 16
                                                        << model3Boundary;
    }
    // The part file begins at `start`, so a flash address A sits at file offset A − start. Any
    // bytes skipped before the table must be 0xFF.
    void model3PartsKeepOffTheBoundary()
    {
        QFETCH(QString, part);
        QFETCH(quint32, start);
        QFETCH(quint32, table);
        QFETCH(quint32, firstItem);
        fx::savePng(fx::bands(4, 4), m_project + "Picture/a.png");
        fx::savePng(fx::noise(4, 4), m_project + "Icon/0000_a.png");
        test::writeFixture(m_project, "Gif/0001_a.gif", fx::onePixelGif());
        StringListLog log;
        PartContext ctx = fx::context(m_project, start, &log);
        ctx.chipIndex = model3ChipIndex;
        PartResult r;
        quint32 item = 0;
        if (part == QLatin1String("picture")) {
            PicturePartOptions opt;
            opt.icTypeIndex = 4;        // would zip on another model
            opt.pageImageZip = true;
            // Two pages, a picture and a solid colour, which is why the picture table is 24 bytes.
            r = buildPictureAll(ctx, {"a.png", "RGBColor(0,0,0)"}, opt);
            const QByteArray file = test::readAll(r.filePath);
            const parts::PictureEntry e = parts::readPictureEntry(
                reinterpret_cast<const uchar *>(file.constData() + (r.tableAddress - start)));
            // On this model the page is stored as format 0 despite the zip request, and its data
            // starts with the bytes shown.
            QCOMPARE(int(e.format), 0);
            QCOMPARE(file.mid(int(e.address - start), 2), test::hexBytes("00 F8"));
            item = e.address;
        } else if (part == QLatin1String("icon")) {
            IconRefWidget use;
            use.range = IconRangeRule::IconWidget;
            use.first = use.last = QStringLiteral("0000_a.png");
            use.dataFormat = QStringLiteral("RGB565");
            r = buildIconAll(ctx, {"0000_a.png"}, {use}, IconPartOptions());
            const QByteArray file = test::readAll(r.filePath);
            item = parts::readPictureEntry(reinterpret_cast<const uchar *>(file.constData() + (r.tableAddress - start))).address;
        } else {
            r = buildGifAll(ctx, {{0, "gif_1:", "0001_a.gif", "RGB565"}});
            // Gif 0 does not exist, so the second 8-byte entry, gif 1, holds the first item's
            // address.
            item = entryAt(test::readAll(r.filePath), int(r.tableAddress - start) + 8).address;
        }
        QVERIFY2(r.ok, qPrintable(log.lines.join('\n')));
        QCOMPARE(r.tableAddress, table);
        QCOMPARE(item, firstItem);
        const QByteArray file = test::readAll(r.filePath);
        QCOMPARE(file.left(int(table - start)), QByteArray(int(table - start), char(0xFF)));
        QCOMPARE(r.fileSize, qint64(file.size()));
    }

    // Each row gives a page entry, a rotation, and the page size expected in panel orientation.
    void pageSizeInPanelOrientation_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QSize>("size");
        QTest::newRow("picture upright") << "tall.png" << 0 << QSize(48, 80);
        // The 48 × 80 picture on a panel turned 90 degrees is reported as 80 × 48.
        QTest::newRow("picture at 90") << "tall.png" << 1 << QSize(80, 48);
        QTest::newRow("colour at 90 is the panel") << "RGBColor(1,2,3)" << 1 << QSize(800, 480);
        QTest::newRow("missing picture") << "none.png" << 0 << QSize(0, 0);
    }
    void pageSizeInPanelOrientation()
    {
        QFETCH(QString, entry);
        QFETCH(int, rotation);
        QFETCH(QSize, size);
        fx::savePng(fx::noise(48, 80), m_project + "Picture/tall.png");
        // designWidth/Height are the panel 800 x 480 turned for rotation 1.
        const QSize design = rotation == 1 ? QSize(480, 800) : QSize(800, 480);
        // With rotation 1 the design size is passed as 480 × 800, yet a colour page reports the
        // panel's 800 × 480.
        QCOMPARE(pictureSize(m_project, {entry}, 0, rotation, design.width(), design.height()), size);
        // A position outside the list: the design size in panel orientation.
        QCOMPARE(pictureSize(m_project, {entry}, 3, rotation, design.width(), design.height()), QSize(800, 480));
    }

    void undrawableCodeIn24BitProjectIsAnError()
    {
        fx::savePng(fx::noise(4, 4), m_project + "Icon/0000_a.png");
        StringListLog log;
        PartContext ctx = fx::context(m_project, 0, &log);
        // These two settings make the project a 24-bit one for this test.
        ctx.codec.rgb888Colour = 1;
        ctx.colourFormat = 1;
        IconRefWidget use;
        use.range = IconRangeRule::IconWidget;
        use.first = use.last = QStringLiteral("0000_a.png");
        use.dataFormat = QStringLiteral("ZoomIN");
        PartResult r = buildIconAll(ctx, {"0000_a.png"}, {use}, {});
        QVERIFY(!r.ok);
        // The ZoomIN format cannot be drawn in a 24-bit project, so the part fails and the error
        // names format 9 as the last log line.
        QVERIFY(log.lines.last().startsWith(QStringLiteral("Error: picture format 9 cannot be drawn")));

        // A zip request whose RGB888 data never compress is stored as plain code 0.
        use.dataFormat = QStringLiteral("RGB565_zip");
        // Noise gives data that does not shrink, so the zip request ends up stored as plain code
        // 0.
        r = buildIconAll(ctx, {"0000_a.png"}, {use}, {});
        QVERIFY(r.ok);
        const QByteArray file = test::readAll(r.filePath);
        const parts::PictureEntry e = parts::readPictureEntry(reinterpret_cast<const uchar *>(file.constData()));
        QCOMPARE(int(e.format), 0);
        // A 4 × 4 icon at 3 bytes a pixel makes 4·4·3 = 48 bytes. With start 0 the first entry
        // sits at file offset 0.
        QCOMPARE(int(e.length), 4 * 4 * 3);
    }

    void constantTextsTooLongFailThePart()
    {
        // 1100 bytes of text against a limit of 1023, so the part must fail.
        test::writeFixture(m_project, "Constant_text.csv", "1," + QByteArray(1100, 'x') + ",0XFF0000,0\n");
        QDir().mkpath(m_project + "Plugin");
        FontScan scan;
        StringListLog log;
        const PartResult r = buildConstantParaAll(fx::context(m_project, 0, &log), scan);
        QVERIFY(!r.ok);
        QCOMPARE(log.lines.last(), QStringLiteral("Error: constant text 1 of language 0 is longer than 1023 bytes"));
    }

    void constantTextsOneLanguageCount()
    {
        // One line with id 2 and two language texts, A and B, each with a colour and a further
        // field.
        test::writeFixture(m_project, "Constant_text.csv", "2,A,0XFF0000,0,B,0X00FF00,0\n");
        QDir().mkpath(m_project + "Plugin");
        FontScan scan;
        StringListLog log;
        PartContext ctx = fx::context(m_project, 0x100, &log);
        ctx.languageCount = 2;
        // Only ctx.languageCount is set to 2; both texts reaching the file shows the builder reads
        // it, not the global count.
        languageCount = 1;  // the designer-wide count disagrees: the part's count wins
        const PartResult r = buildConstantParaAll(ctx, scan);
        QVERIFY(r.ok);
        QCOMPARE(r.count, 2u);
        const QByteArray file = test::readAll(r.filePath);
        // A 16-byte head, then 7 bytes per text. The first 4 bytes are 0xFF, and the last byte is
        // the second language's "B".
        QCOMPARE(file.size(), 16 + 7 + 7);
        QCOMPARE(file.left(4), QByteArray(4, char(0xFF)));
        QCOMPARE(file.mid(12, 4), test::hexBytes("17 01 00 00"));
        QCOMPARE(file.right(1), QByteArray("B"));
    }

    // The second language takes its icons from the sub-folder of Icon/ whose name begins with
    // "0001"; a link there to a folder outside is passed by, as the build's other listings
    // pass links by, and the language keeps the first language's icons. folder: the
    // sub-folder holding the second language's 0000_a.png; link: it is a link to outside.
    void languageIconFolderIsNotReadThroughALink_data()
    {
        // Per row: the sub-folder name, whether it is a link, and the log line expected when the
        // link is refused (empty for no line).
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("link");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("own folder") << "0001_en" << false << "";
        QTest::newRow("folder a link") << "0001_en" << true << "";
        // Only this row names the folder exactly "0001", and only here is the refusal line
        // expected.
        QTest::newRow("folder of the wanted name a link")
            << "0001" << true << "Not read: \"0001\" is reached through a symbolic link in Icon/";
    }
    void languageIconFolderIsNotReadThroughALink()
    {
        QFETCH(QString, folder);
        QFETCH(bool, link);
        QFETCH(QString, refusal);
        fx::savePng(fx::noise(4, 4), m_project + "Icon/0000_a.png");
        const QString outside = m_dir->path() + "/outside/";
        // In the link rows the second language's icon lies outside the project. In the first row
        // it lies in the real sub-folder. The banded picture differs from the noise one, so a
        // separate entry can be told apart.
        const QString languageIcon = (link ? outside : m_project + "Icon/" + folder + "/") + "0000_a.png";
        fx::savePng(fx::bands(4, 4), languageIcon);
        if (link)
            QVERIFY(QFile::link(outside, m_project + "Icon/" + folder));
        QDir().mkpath(m_project + "Plugin");
        IconRefWidget use;
        use.range = IconRangeRule::IconWidget;
        use.first = use.last = QStringLiteral("0000_a.png");
        use.dataFormat = QStringLiteral("RGB565");
        StringListLog log;
        PartContext ctx = fx::context(m_project, 0, &log);
        ctx.languageCount = 2;
        // Records whether the second language's icon file is opened during the build.
        pelmora::test::OpenWatch watch(languageIcon);
        QVERIFY(watch.isValid());
        const PartResult r = buildIconAll(ctx, listPictureFiles(m_project + "Icon/"), {use}, IconPartOptions());
        QVERIFY2(r.ok, qPrintable(log.lines.join('\n')));
        const QByteArray file = test::readAll(r.filePath);
        const auto entry = [&](int language) {
            // With start 0 a flash address equals its file offset, so the entry for (language,
            // icon 0) is read straight from the file.
            const qint64 at = flash::iconEntryAddress(r.tableAddress, r.count, quint8(language), 0);
            return parts::readPictureEntry(reinterpret_cast<const uchar *>(file.constData() + at));
        };
        QCOMPARE(r.count, 1u);
        if (!link) {
            // A real folder gives the second language its own icon data, read from that very file.
            QVERIFY(entry(1).address != entry(0).address);
            QVERIFY(watch.opened());
            return;
        }
        // Through a link the second language reuses the first language's entry. The outside file
        // is never opened, and no "mult Scan icon" line appears.
        QCOMPARE(entry(1).address, entry(0).address);
        QVERIFY2(!watch.opened(), "the outside icon was opened");
        QVERIFY(!log.lines.join('\n').contains("mult Scan icon"));
        if (!refusal.isEmpty())
            QVERIFY2(log.lines.contains(refusal), qPrintable(log.lines.join('\n')));
    }
};

// Generates main running every private slot. The .moc include is needed because the Q_OBJECT class
// is defined in this .cpp.
QTEST_MAIN(TestPartFiles)
#include "tst_partfiles.moc"
