// Clear project and the removals and listers beside it: what goes, what stays, links left
// alone, and failures named.
#include "checksfixture.h"

#include "designer/export/cleanup.h"
#include "designer/flash/gifpart.h"
#include "designer/flash/needleframes.h"
#include "designer/project/snapshots.h"
#include "designer/project/storagelog.h"

#include "tests/support/fstree.h"

#include <QtTest>

using namespace kestrune;

namespace {

// The callers of the sweep, each as the program calls it.
enum class Sweep { ClearProject, NeedleStep, GifStep, SnapshotSweep };

// Runs one caller of the sweep on the project folder. A failed QVERIFY here only leaves runSweep;
// Qt Test still records the failure for the calling test.
void runSweep(Sweep sweep, const QString &projectFolder)
{
    switch (sweep) {
    case Sweep::ClearProject:
        clearProject(projectFolder);
        break;
    case Sweep::NeedleStep: {
        QVector<NeedleAnimation> animations;
        StringListLog log;
        // An empty list is passed, so this step does nothing but its own sweep of the needle
        // folder before building.
        QVERIFY(buildNeedleAnimations(projectFolder, {}, 1, 0, animations, log));
        break;
    }
    case Sweep::GifStep: {
        // The gif part clears its earlier converted files before it lists the animations.
        StringListLog log;
        PartContext context;
        context.projectDir = projectFolder;
        context.log = &log;
        // An empty list of gif animations, so only the clearing of earlier converted files has an
        // effect.
        QVERIFY(buildGifAll(context, {}).ok);
        break;
    }
    case Sweep::SnapshotSweep:
        // The snapshot sweep, whose files are the Page<id>.cfb<n> kind among the outside files
        // below.
        deleteCfbFiles(projectFolder);
        break;
    }
}

}  // namespace

// Registers Sweep with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(Sweep)

class TestCleanup : public QObject
{
    Q_OBJECT

private slots:
    // The split shows the rules clearProject keeps. In FontBin and WavBin only Font_all.bin and
    // Wav_all.bin go, not the numbered files. .bin and .tmp files go in Plugin and Icon at any
    // depth and in any suffix case. Only the *_all.bin part files go in Picture and Gif. Needle,
    // MultiLanguage, page .cfg files and numbered pictures stay.
    void clearProjectRemovesThePartsOnly()
    {
        test::CheckProject project;
        const QStringList removed = {"FontBin/Font_all.bin", "WavBin/Wav_all.bin", "Pelmora_Flash.bin",
                                     "Plugin/page.bin",      "Plugin/part.TMP",    "Plugin/deep/down/x.bin",
                                     "Picture/picture_all.bin", "Gif/gif_all.bin", "Icon/icon_all.bin",
                                     "Icon/set/sub/frame.tmp"};
        const QStringList kept = {"FontBin/01_Song.bin", "WavBin/0001_x.bin", "Icon/0001_a.png",
                                  "Icon/set/0002.png",   "Plugin/Page0000.cfg", "Needle/n.bin",
                                  "MultiLanguage/l.bin", "TouchWidget.csv", "Picture/0001.png"};
        for (const QString &f : removed + kept)
            QVERIFY2(project.touch(f), qPrintable(f));
        // clearProject returns the paths it failed to remove, so an empty list means every removal
        // worked.
        QCOMPARE(clearProject(projectDir), QStringList());
        for (const QString &f : removed)
            QVERIFY2(!project.exists(f), qPrintable(f));
        for (const QString &f : kept)
            QVERIFY2(project.exists(f), qPrintable(f));
        QCOMPARE(clearProjectMessage({}), QString("Clean project - Done"));
    }

    // A link to a folder is not entered, and a link to a .bin file is neither removed nor
    // followed; the target file and the link both survive.
    void linksAreNeitherFollowedNorRemoved()
    {
        test::CheckProject project;
        QTemporaryDir outside;
        QFile target(outside.path() + "/keep.bin");
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.close();
        QVERIFY(QDir(projectDir).mkdir("Icon"));
        QVERIFY(QFile::link(outside.path(), projectDir + "Icon/linked"));
        QVERIFY(QFile::link(target.fileName(), projectDir + "Icon/link.bin"));
        QCOMPARE(deleteBinTmpFiles(projectDir + "Icon/"), QStringList());
        QVERIFY(QFileInfo::exists(target.fileName()));
        QVERIFY(QFileInfo(projectDir + "Icon/link.bin").isSymLink());
    }

    // A swept folder that is itself a link to a folder outside the project is neither entered
    // nor removed, by every caller of the sweep; the sweep still runs in the folders that are
    // no links (kept names the file of such a folder that must go).
    void linkedSweptFolderIsLeftAlone_data()
    {
        QTest::addColumn<Sweep>("sweep");
        QTest::addColumn<QString>("linked");
        QTest::addColumn<QString>("sweptBeside");
        QTest::newRow("Clear project, Picture") << Sweep::ClearProject << "Picture" << "Gif/gif_all.bin";
        QTest::newRow("Clear project, Icon") << Sweep::ClearProject << "Icon" << "Picture/picture_all.bin";
        QTest::newRow("Clear project, Plugin") << Sweep::ClearProject << "Plugin" << "Icon/icon_all.bin";
        QTest::newRow("Clear project, Gif") << Sweep::ClearProject << "Gif" << "Icon/icon_all.bin";
        QTest::newRow("needle step, Needle") << Sweep::NeedleStep << "Needle" << QString();
        QTest::newRow("gif step, Gif") << Sweep::GifStep << "Gif" << QString();
        QTest::newRow("snapshot sweep, Plugin") << Sweep::SnapshotSweep << "Plugin" << QString();
    }
    // The sweptBeside file lies in a folder that is not a link. Its removal proves the sweep ran
    // and did not stop at the linked folder.
    void linkedSweptFolderIsLeftAlone()
    {
        QFETCH(Sweep, sweep);
        QFETCH(QString, linked);
        QFETCH(QString, sweptBeside);
        test::CheckProject project;
        QTemporaryDir outside;
        // Files of every pattern the sweeps take, also in a folder below.
        const QStringList outsideFiles = {"keep.bin", "keep.TMP", "0001_keep.png", "0002_keep.jpg",
                                          "Page0000.cfb1", "deeper/keep.bin", "deeper/Page0001.cfb2"};
        for (const QString &f : outsideFiles) {
            QVERIFY(QDir().mkpath(QFileInfo(outside.path() + "/" + f).path()));
            QFile file(outside.path() + "/" + f);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // CheckProject always creates Plugin, so this frees that name for the link. For other rows
        // the folder does not exist and the ignored rmdir does nothing.
        QDir(projectDir).rmdir(linked);
        QVERIFY(QFile::link(outside.path(), projectDir + linked));
        if (!sweptBeside.isEmpty())
            QVERIFY(project.touch(sweptBeside));
        runSweep(sweep, projectDir);
        // The link must still be a link, and no file behind it, at any depth, may have been taken
        // by any pattern.
        QVERIFY(QFileInfo(projectDir + linked).isSymLink());
        for (const QString &f : outsideFiles)
            QVERIFY2(QFileInfo::exists(outside.path() + "/" + f), qPrintable(f));
        if (!sweptBeside.isEmpty())
            QVERIFY2(!project.exists(sweptBeside), qPrintable(sweptBeside));
    }

    // FontBin/ and WavBin/ linked to folders elsewhere: Clear project removes the part file it
    // names in each (Font_all.bin, Wav_all.bin) and nothing else of the folder.
    void linkedPartFoldersLoseOnlyTheNamedParts()
    {
        // Each outside folder holds both part names. Only FontBin/Font_all.bin and
        // WavBin/Wav_all.bin may go, so FontBin/Wav_all.bin must survive, showing that each folder
        // loses only its own part file.
        test::CheckProject project;
        QTemporaryDir outside;
        for (const char *folder : {"FontBin", "WavBin"}) {
            for (const char *file : {"Font_all.bin", "Wav_all.bin", "00_Font16.bin", "0000_Wav_a.bin", "keep.tmp",
                                     "deeper/keep.bin"})
                pelmora::test::writeFixture(outside.path(), QString(folder) + "/" + file, file);
            // The links name the whole folders FontBin and WavBin below the project, so
            // clearProject reaches the outside files only through them.
            QVERIFY(QFile::link(outside.path() + '/' + QLatin1String(folder), projectDir + QLatin1String(folder)));
        }
        // A snapshot taken before the clean-up, less the two expected removals, must equal the
        // outside tree afterwards; any other change fails the compare.
        pelmora::test::FolderSnapshot expected = pelmora::test::snapshotFolder(outside.path());
        QVERIFY(expected.remove("FontBin/Font_all.bin") && expected.remove("WavBin/Wav_all.bin"));
        QCOMPARE(clearProject(projectDir), QStringList());
        QCOMPARE(pelmora::test::snapshotFolder(outside.path()), expected);
    }

    void failedRemovalIsNamed()
    {
        test::CheckProject project;
        // A folder cannot be removed as a file: it stands for any file that will not go.
        QVERIFY(QDir(projectDir).mkdir("Pelmora_Flash.bin"));
        QVERIFY(project.touch("Gif/gif_all.bin"));
        // One failure does not stop the clean-up: gif_all.bin is still removed, and the failed
        // entry is the full path.
        const QStringList failed = clearProject(projectDir);
        QCOMPARE(failed, QStringList{projectDir + "Pelmora_Flash.bin"});
        QVERIFY(!project.exists("Gif/gif_all.bin"));
        // With failures the message names each path and drops the "Done" text.
        const QString message = clearProjectMessage(failed);
        QVERIFY(!message.contains("Done"));
        QVERIFY(message.contains(projectDir + "Pelmora_Flash.bin"));
    }

    // The needle frame folder: every file the icon part could take as a frame goes, at any
    // depth; other files and links stay.
    void needleFolderSweep_data()
    {
        // Each row is one file under Needle and whether the sweep must remove it; suffix case does
        // not matter, but dot-prefixed (hidden) files are kept.
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("removed");
        QTest::newRow("part") << "Needle/a.bin" << true;
        QTest::newRow("frame below") << "Needle/b/c.png" << true;
        QTest::newRow("capital suffix") << "Needle/0001_1_2_n.PNG" << true;
        QTest::newRow("jpg frame") << "Needle/0041_1_2_old.jpg" << true;
        QTest::newRow("jpeg frame") << "Needle/0042_1_2_old.jpeg" << true;
        QTest::newRow("bmp frame") << "Needle/0040_1_2_old.bmp" << true;
        QTest::newRow("temporary") << "Needle/part.tmp" << true;
        QTest::newRow("notes") << "Needle/keep.txt" << false;
        QTest::newRow("hidden") << "Needle/.keep.png" << false;
    }
    void needleFolderSweep()
    {
        QFETCH(QString, file);
        QFETCH(bool, removed);
        test::CheckProject project;
        QVERIFY(project.touch(file));
        QTemporaryDir outside;
        QFile target(outside.path() + "/keep.png");
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.close();
        QVERIFY(QFile::link(target.fileName(), projectDir + "Needle/link.png"));
        QVERIFY(QFile::link(outside.path(), projectDir + "Needle/linked"));
        // This sweep is given the folder without a trailing slash, unlike the Icon sweep. It must
        // also leave a linked png and a linked folder in place.
        QCOMPARE(deleteBinPngFiles(projectDir + "Needle"), QStringList());
        QCOMPARE(project.exists(file), !removed);
        QVERIFY(QFileInfo(projectDir + "Needle/link.png").isSymLink());
        QVERIFY(QFileInfo::exists(target.fileName()));
    }

    // Only regular, non-hidden executable files are listed. A folder, a non-executable file, a
    // hidden executable and a link to an executable are all left out, and the two tools come back
    // as Tool_a then tool_b.
    void executableNames()
    {
        QTemporaryDir dir;
        // A failed QVERIFY inside the lambda only returns from the lambda.
        const auto make = [&dir](const QString &name, bool executable) {
            QFile f(dir.path() + "/" + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            if (executable)
                QVERIFY(f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser));
        };
        make("tool_b", true);
        make("Tool_a", true);
        make("readme.txt", false);
        make(".hidden", true);
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QVERIFY(QFile::link(dir.path() + "/tool_b", dir.path() + "/tool_link"));
        QCOMPARE(listExeNames(dir.path()), (QStringList{"Tool_a", "tool_b"}));
    }

    void foldersByPrefix_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("found and missing") << QStringList{"0002_arrows", "0001_buttons"}
                                           << QStringList{"0001", "0002", "0003"}
                                           << QStringList{"0001_buttons", "0002_arrows", "0003"};
        QTest::newRow("first by name") << QStringList{"0001_b", "0001_a"} << QStringList{"0001"}
                                       << QStringList{"0001_a"};
        QTest::newRow("case matters") << QStringList{"abc"} << QStringList{"AB"} << QStringList{"AB"};
    }
    // For each wanted prefix, in wanted order, the result is the first folder by name that starts
    // with it, or the prefix itself when none does. The match is case-sensitive ("abc" does not
    // take "AB").
    void foldersByPrefix()
    {
        QFETCH(QStringList, folders);
        QFETCH(QStringList, wanted);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        for (const QString &f : folders)
            QVERIFY(QDir(dir.path()).mkdir(f));
        QFile file(dir.path() + "/0001_c.png");  // files are never returned
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(filesWithPrefixes(wanted, dir.path()), expected);
        // A missing folder gives back the wanted prefixes unchanged, and listing it gives an empty
        // list.
        QCOMPARE(filesWithPrefixes(wanted, dir.path() + "/missing"), wanted);
        QCOMPARE(listFolder(dir.path() + "/missing"), QStringList());
    }
};

QTEST_MAIN(TestCleanup)
#include "tst_cleanup.moc"
