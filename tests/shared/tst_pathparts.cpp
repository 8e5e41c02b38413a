/*
 * Splits paths into folder and name, and checks names read from files before they are joined to a
 * folder. pathDirectory and pathFileName cut at the last slash, and the folder keeps that slash.
 * isNameInsideFolder accepts relative names made of non-empty parts other than "." and "..".
 * pathInsideFolderOrRefuse joins a name that passes this test to the folder; otherwise it returns
 * an empty string and fills an optional refusal text. It also refuses a name reached through a
 * symbolic link below the folder, which the tests check against links made in a temporary
 * directory.
 */
#include "shared/pathparts.h"

#include <QtTest>

class TestPathParts : public QObject
{
    Q_OBJECT
private slots:
    void split_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("file in folder") << "C:/fonts/a.bin" << "C:/fonts/" << "a.bin";
        // A path ending in a slash is all folder and no name.
        QTest::newRow("folder only") << "/tmp/x/" << "/tmp/x/" << "";
        QTest::newRow("no slash") << "a.bin" << "" << "a.bin";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("root file") << "/a.wav" << "/" << "a.wav";
        // 1023 letters plus the slash make a folder of 1024 characters, which is still returned.
        QTest::newRow("folder of 1024") << QString(1023, 'a') + "/b" << QString(1023, 'a') + "/" << "b";
        // A folder of 1025 characters comes back empty, yet the name after it is still split off.
        QTest::newRow("folder of 1025") << QString(1024, 'a') + "/b" << "" << "b";
        // The length limit applies only to the folder: a name of 1025 characters is returned
        // whole.
        QTest::newRow("name of 1025 kept") << "d/" + QString(1025, 'n') << "d/" << QString(1025, 'n');
    }

    void split()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QCOMPARE(pelmora::pathDirectory(path), folder);
        QCOMPARE(pelmora::pathFileName(path), name);
    }

    // A name read from a file joined to a folder: a path inside that folder, sub-folders
    // included, never a way above or beside it.
    void nameInsideFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inside");
        QTest::newRow("name") << "0001_needle.png" << true;
        QTest::newRow("dots inside") << "a..b.png" << true;
        QTest::newRow("leading dot") << ".hidden" << true;
        QTest::newRow("sub-folder") << "0001/b.png" << true;
        QTest::newRow("two sub-folders") << "a/b/c.gif" << true;
        // An empty name would resolve to the folder itself, so it is refused.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("dot part") << "./b.png" << false;
        QTest::newRow("dot dot part") << "sub/../b.png" << false;
        QTest::newRow("climbs out") << "d/../../../victim/photo.png" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        // A doubled slash gives an empty part, and any empty part refuses the name.
        QTest::newRow("empty part") << "a//b.png" << false;
        // The slash at the end leaves an empty last part.
        QTest::newRow("trailing slash") << "name/" << false;
        // A backslash is a character of the name: "..\\..\\x.png" is one file in the folder.
        QTest::newRow("backslashes and dots") << "..\\..\\x.png" << true;
        // The backslash is kept as part of a single file name, with no sub-folder.
        QTest::newRow("backslash") << "d\\x.png" << true;
        QTest::newRow("backslash in a sub-folder") << "0001\\x/b.png" << true;
        // Only "/" splits parts, so the two ".." parts after "d\\x" still refuse the name.
        QTest::newRow("backslash, then climbs out") << "d\\x/../../y.png" << false;
        // A name holding a NUL character is refused.
        QTest::newRow("zero character") << QString("a") + QChar(0) + QString("b") << false;
    }

    void nameInsideFolder()
    {
        QFETCH(QString, name);
        QFETCH(bool, inside);
        QCOMPARE(pelmora::isNameInsideFolder(name), inside);
        // The refusal starts out with text, so the test can see that a name which is given clears
        // it.
        QString refusal = QStringLiteral("stale");
        // The folder does not exist, so the link check finds nothing and only the name rules
        // decide.
        const QString path = pelmora::pathInsideFolderOrRefuse(QStringLiteral("/nonexistent-folder"), name, &refusal);
        QCOMPARE(path.isEmpty(), !inside);
        if (inside) {
            // A given path is the folder, one slash, and the name, unchanged.
            QCOMPARE(path, QStringLiteral("/nonexistent-folder/") + name);
            QVERIFY(refusal.isEmpty());
        } else {
            // The refusal quotes the name and then names the folder by its last part plus a slash.
            QCOMPARE(refusal, QLatin1Char('"') + name + QStringLiteral("\" is no name inside nonexistent-folder/"));
        }
    }

    // A link at the name or at a sub-folder on its way below the folder refuses the name;
    // the folder itself may be a link, and a name with nothing there is given (it reads as
    // a missing file).
    void linksBelowTheFolder_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("given");
        QTest::newRow("plain file") << "Picture" << "a.png" << true;
        QTest::newRow("file in sub-folder") << "Picture" << "sub/b.png" << true;
        QTest::newRow("missing file") << "Picture" << "none.png" << true;
        QTest::newRow("missing sub-folder") << "Picture" << "none/b.png" << true;
        QTest::newRow("link at the name") << "Picture" << "link.png" << false;
        QTest::newRow("dangling link at the name") << "Picture" << "dangling.png" << false;
        QTest::newRow("link to a sub-folder") << "Picture" << "linkdir/b.png" << false;
        QTest::newRow("link deeper down") << "Picture" << "sub/inner/b.png" << false;
        QTest::newRow("folder itself a link") << "LinkedPicture" << "a.png" << true;
        QTest::newRow("folder a link, link below") << "LinkedPicture" << "link.png" << false;
    }

    void linksBelowTheFolder()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(bool, given);
        // Each row builds a new tree in its own temporary folder, which is removed when dir goes
        // out of scope.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString root = dir.path() + QLatin1Char('/');
        QVERIFY(QDir().mkpath(root + "outside/deep"));
        QVERIFY(QDir().mkpath(root + "Picture/sub"));
        for (const QString &file : {QStringLiteral("outside/x.png"), QStringLiteral("outside/b.png"),
                                    QStringLiteral("outside/deep/b.png"), QStringLiteral("Picture/a.png"),
                                    QStringLiteral("Picture/sub/b.png")}) {
            QFile f(root + file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // link.png points at a real file outside Picture, so following it would leave the folder.
        QVERIFY(QFile::link(root + "outside/x.png", root + "Picture/link.png"));
        // The target never exists; the link is still refused, even though a missing plain file is
        // given.
        QVERIFY(QFile::link(root + "outside/gone.png", root + "Picture/dangling.png"));
        // linkdir points at the outside folder, so its b.png would be outside/b.png.
        QVERIFY(QFile::link(root + "outside", root + "Picture/linkdir"));
        // The link sits one level down, under the real sub-folder sub.
        QVERIFY(QFile::link(root + "outside/deep", root + "Picture/sub/inner"));
        // A link to Picture itself, used as the folder in the last two rows.
        QVERIFY(QFile::link(root + "Picture", root + "LinkedPicture"));

        QString refusal;
        // The folder is passed in full, but the refusal below names only its last part.
        const QString path = pelmora::pathInsideFolderOrRefuse(root + folder, name, &refusal);
        QCOMPARE(!path.isEmpty(), given);
        if (given) {
            // The given path keeps the folder as written, so LinkedPicture is not resolved to
            // Picture.
            QCOMPARE(path, root + folder + QLatin1Char('/') + name);
        } else {
            QCOMPARE(refusal, QLatin1Char('"') + name + QStringLiteral("\" is reached through a symbolic link in ")
                                  + folder + QLatin1Char('/'));
        }
        // A folder given with its closing "/" joins the same way.
        QCOMPARE(pelmora::pathInsideFolderOrRefuse(root + folder + QLatin1Char('/'), name), path);
    }

    // An empty folder is no folder: the name is not joined to "/".
    void emptyFolderIsRefused()
    {
        QString refusal;
        // An empty folder returns an empty path and fills the refusal; the name is not joined to
        // "/".
        QCOMPARE(pelmora::pathInsideFolderOrRefuse(QString(), QStringLiteral("etc/passwd"), &refusal), QString());
        QCOMPARE(refusal, QStringLiteral("\"etc/passwd\" has no folder"));
        // With "/" as the folder, no second slash is added; the refusal pointer may be left out.
        QCOMPARE(pelmora::pathInsideFolderOrRefuse(QStringLiteral("/"), QStringLiteral("nonexistent-pelmora-file")),
                 QStringLiteral("/nonexistent-pelmora-file"));
    }
};

// The macro runs the slots with no application object created.
QTEST_APPLESS_MAIN(TestPathParts)
#include "tst_pathparts.moc"
