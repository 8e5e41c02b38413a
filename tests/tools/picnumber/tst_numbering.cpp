#include "tests/support/fstree.h"
#include "tools/picnumber/picturenumbering.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace cadrith;
using pelmora::test::writeFixture;

class TestNumbering : public QObject
{
    Q_OBJECT
private slots:
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("value");
        QTest::newRow("four digits") << "0012_a.png" << 4 << 12;
        QTest::newRow("five digits") << "00012_a.png" << 5 << 12;
        QTest::newRow("six digits") << "123456_a.png" << 5 << 12345;
        QTest::newRow("scattered") << "a1b2c3.png" << 2 << 12;
        QTest::newRow("after underscore") << "ab_12.png" << 0 << -1;
        QTest::newRow("empty") << "" << 0 << -1;
        QTest::newRow("short") << "7" << 1 << 7;
    }

    void leadingNumber()
    {
        QFETCH(QString, name);
        QFETCH(int, count);
        QFETCH(int, value);
        const LeadingNumber n = leadingNumberOf(name);
        QCOMPARE(n.count, count);
        QCOMPARE(n.value, value);
    }

    void paddedNumber_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::newRow("padded") << qint64(3) << 4 << "0003";
        QTest::newRow("five") << qint64(0) << 5 << "00000";
        QTest::newRow("longer than width") << qint64(10002) << 4 << "10002";
    }

    void paddedNumber()
    {
        QFETCH(qint64, value);
        QFETCH(int, width);
        QFETCH(QString, text);
        QCOMPARE(paddedNumberText(value, width), text);
    }

    void startNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << "12" << 12;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("too large") << "99999999999" << 0;
    }

    void startNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(startNumberOf(text), value);
    }

    void newName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("checkName");
        QTest::addColumn<bool>("numbering");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both") << "cat,1.png" << 2 << 3 << true << true << 1 << "0003_cat_1.png";
        QTest::newRow("check only, both commas")
            << QString("a,b") + QChar(0xFF0C) + "c.png" << 0 << 1 << true << false << 0 << "a_b_c.png";
        QTest::newRow("check only, clean") << "abc.png" << 0 << 1 << true << false << 0 << "abc.png";
        QTest::newRow("numbered already, same") << "0005_x.png" << 0 << 1 << false << true << 5 << "0005_x.png";
        QTest::newRow("numbered already, other") << "0007_x.png" << 0 << 1 << false << true << 5
                                                 << "0005_0007_x.png";
        QTest::newRow("comma kept without check") << "x,y.png" << 0 << 1 << false << true << 5 << "0005_x,y.png";
        QTest::newRow("five digits, own row") << "00012_x.png" << 11 << 20 << false << true << 1 << "00012_x.png";
        QTest::newRow("five digits, other row") << "00012_x.png" << 10 << 20 << false << true << 1
                                                << "0011_00012_x.png";
        QTest::newRow("six digits count as 12345") << "123456_x.png" << 0 << 1 << false << true << 12345
                                                   << "123456_x.png";
        QTest::newRow("two digits not numbered") << "a1b2c3.png" << 0 << 1 << false << true << 12
                                                 << "0012_a1b2c3.png";
        QTest::newRow("ten thousand entries") << "a.png" << 0 << 10000 << false << true << 0 << "00000_a.png";
        QTest::newRow("start number 0") << "a.png" << 0 << 3 << false << true << 0 << "0000_a.png";
        QTest::newRow("both, numbered by the name before the check")
            << "0001,x.png" << 0 << 1 << true << true << 1 << "0001_x.png";
        QTest::newRow("beyond the width") << "a.png" << 2 << 5 << false << true << 9998 << "10000_a.png";
    }

    void newName()
    {
        QFETCH(QString, name);
        QFETCH(int, row);
        QFETCH(int, entries);
        QFETCH(bool, checkName);
        QFETCH(bool, numbering);
        QFETCH(int, start);
        QFETCH(QString, expected);
        NumberingOptions options;
        options.checkName = checkName;
        options.numbering = numbering;
        options.startNumber = start;
        QCOMPARE(newPictureName(name, row, entries, options), expected);
    }

    void listsFolderInNaturalOrder()
    {
        QTemporaryDir dir;
        for (const char *name : {"10.png", "2.png", "1_a.jpg", "c.mp3", "d.bmp", "e.jpeg"})
            writeFixture(dir.path(), name, "x");
        writeFixture(dir.path(), "old.png/inner.png", "x");
        writeFixture(dir.path(), "sub/deep.png", "x");
        writeFixture(dir.path(), ".hidden.png", "x");
        QCOMPARE(listPictureFolder(dir.path() + "/"),
                 QStringList({"1_a.jpg", "2.png", "10.png", "d.bmp", "e.jpeg", "old.png"}));
        QStringList tree = listPictureTree(dir.path() + "/");
        tree.sort();
        QCOMPARE(tree, QStringList({"10.png", "1_a.jpg", "2.png", "d.bmp", "e.jpeg", "old.png/inner.png",
                                    "sub/deep.png"}));
    }

    void numbersTheWorkedExample()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        writeFixture(folder, "b,c.png", "b");
        writeFixture(folder, "0002_a.png", "a");
        NumberingOptions options;
        options.startNumber = 1;
        QList<int> percents;
        const NumberingRun run = numberPictures(folder, {"b,c.png", "0002_a.png", "x.png"}, options,
                                                [&](int, int percent, const QString &) { percents << percent; });
        QCOMPARE(run.log, QStringList({"b,c.png -> 0001_b_c.png", "0002_a.png...", "x.png is nonexistent"}));
        QCOMPARE(run.renamed, 1);
        QCOMPARE(percents, QList<int>({33, 66, 100}));
        QCOMPARE(pelmora::test::readAll(folder + "0001_b_c.png"), QByteArray("b"));
        QVERIFY(!QFile::exists(folder + "b,c.png"));
    }

    void progressSteps_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QList<int>>("percents");
        QTest::newRow("one entry") << 1 << QList<int>({100});
        QTest::newRow("three entries") << 3 << QList<int>({33, 66, 100});
    }

    void progressSteps()
    {
        QFETCH(int, entries);
        QFETCH(QList<int>, percents);
        QTemporaryDir dir;
        QStringList names;
        for (int i = 0; i < entries; ++i) {
            names << QString("p%1.png").arg(i);
            writeFixture(dir.path(), names.last(), "x");
        }
        QList<int> seen;
        const NumberingRun run = numberPictures(dir.path() + "/", names, NumberingOptions(),
                                                [&](int, int percent, const QString &) { seen << percent; });
        QCOMPARE(seen, percents);
        QCOMPARE(run.renamed, entries);
    }

    void countsOnlyRenamesThatHappen()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        writeFixture(folder, "a.png", "new");
        writeFixture(folder, "0001_a.png", "old");
        writeFixture(folder, "old.png/inner.png", "x");
        writeFixture(folder, "sub/deep.png", "x");
        NumberingOptions options;
        options.startNumber = 1;
        options.checkName = false;
        const auto before = pelmora::test::snapshotFolder(folder);
        const NumberingRun run = numberPictures(folder, {"a.png", "old.png", "sub/deep.png"}, options);
        QCOMPARE(run.renamed, 0);
        QCOMPARE(run.log.value(0), QString("a.png -> 0001_a.png failed"));
        QVERIFY(run.log.value(1).startsWith("old.png is not a picture file"));
        QVERIFY(run.log.value(2).startsWith("sub/deep.png is not a picture file"));
        QCOMPARE(pelmora::test::snapshotFolder(folder), before);
        QVERIFY(QFileInfo(folder + "old.png").isDir());
    }

    // A listed picture reached through a symbolic link made after the listing, at the
    // picture itself or at a sub-folder on its way, to a picture of the same name outside:
    // it is not renamed and not counted, its line names the refusal, and the outside
    // picture keeps its name and bytes.
    void entryReachedThroughALinkIsNotRenamed_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("linkAt");
        QTest::newRow("link at the picture") << "a.png" << "a.png";
        QTest::newRow("link at its sub-folder") << "sub/a.png" << "sub";
        QTest::newRow("link at the picture of a sub-folder") << "sub/a.png" << "sub/a.png";
    }

    void entryReachedThroughALinkIsNotRenamed()
    {
        QFETCH(QString, entry);
        QFETCH(QString, linkAt);
        QTemporaryDir dir;
        QTemporaryDir outside;
        const QString folder = dir.path() + "/";
        writeFixture(folder, "b.png", "b");
        const QString secret = writeFixture(outside.path(), "a.png", "outside bytes");
        const QString linkTarget = linkAt == entry ? secret : outside.path();
        QVERIFY(QDir().mkpath(QFileInfo(folder + linkAt).path()));
        QVERIFY(QFile::link(linkTarget, folder + linkAt));
        const NumberingRun run = numberPictures(folder, {entry, "b.png"}, NumberingOptions());
        QCOMPARE(run.log, QStringList({"\"" + entry + "\" is reached through a symbolic link in "
                                           + QFileInfo(dir.path()).fileName() + "/",
                                       "b.png -> 0001_b.png"}));
        QCOMPARE(run.renamed, 1);
        QCOMPARE(QDir(outside.path()).entryList(QDir::Files), QStringList({"a.png"}));
        QCOMPARE(pelmora::test::readAll(secret), QByteArray("outside bytes"));
        QCOMPARE(QFileInfo(folder + linkAt).symLinkTarget(), linkTarget);
    }

    // A backslash is a character of a file name: a listed picture whose name holds one, even
    // one that would climb out were it a separator, is renamed in its folder.
    void nameWithABackslashIsRenamed()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        writeFixture(folder, "..\\a.png", "a");
        const NumberingRun run = numberPictures(folder, {"..\\a.png"}, NumberingOptions());
        QCOMPARE(run.log, QStringList({"..\\a.png -> 0000_..\\a.png"}));
        QCOMPARE(run.renamed, 1);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"0000_..\\a.png"}));
    }

    // A symbolic link at the new name, to a file outside or dangling (a file under the
    // user's autostart folder that does not exist yet): the rename fails and is logged as
    // failed, the picture keeps its name and bytes, the link stays a link, and its target
    // is neither written nor created.
    void linkAtTheNewNameFailsTheRename_data()
    {
        QTest::addColumn<bool>("dangling");
        QTest::newRow("link to a file") << false;
        QTest::newRow("dangling link") << true;
    }

    void linkAtTheNewNameFailsTheRename()
    {
        QFETCH(bool, dangling);
        QTemporaryDir dir;
        QTemporaryDir outside;
        const QString folder = dir.path() + "/";
        writeFixture(folder, "a.png", "picture bytes");
        const QString target = outside.path() + "/autostart/run.desktop";
        QVERIFY(QDir().mkpath(outside.path() + "/autostart"));
        if (!dangling)
            writeFixture(outside.path(), "autostart/run.desktop", "outside");
        QVERIFY(QFile::link(target, folder + "0000_a.png"));
        const auto outsideBefore = pelmora::test::snapshotFolder(outside.path());
        const NumberingRun run = numberPictures(folder, {"a.png"}, NumberingOptions());
        QCOMPARE(run.log, QStringList({"a.png -> 0000_a.png failed"}));
        QCOMPARE(run.renamed, 0);
        QCOMPARE(pelmora::test::readAll(folder + "a.png"), QByteArray("picture bytes"));
        QCOMPARE(QFileInfo(folder + "0000_a.png").symLinkTarget(), target);
        QCOMPARE(pelmora::test::snapshotFolder(outside.path()), outsideBefore);
        QCOMPARE(QFileInfo::exists(target), !dangling);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"0000_a.png", "a.png"}));
    }
};

QTEST_GUILESS_MAIN(TestNumbering)
#include "tst_numbering.moc"
