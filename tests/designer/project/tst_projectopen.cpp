// Opening and making projects without the window: the page list, the page files that
// do not read under the key, the rolling copies, the background, the numbered pictures,
// reading a page for the editor and the static-text refresh.
#include "designer/common/designerstate.h"
#include "designer/common/resourcelist.h"
#include "designer/project/pagefiles.h"
#include "designer/project/pageload.h"
#include "designer/project/projectopen.h"
#include "designer/project/projectsession.h"
#include "designer/kinds/label/label.h"
#include "shared/packedtext.h"
#include "tests/support/openwatch.h"
#include "tests/support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

using namespace kestrune;

namespace {

// Makes the parent folders, since QFile does not, then writes the bytes; a failed open is recorded
// but returns only from this helper.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as an empty array, so a missing target and an empty one
// compare alike, which the link test relies on for a dangling target.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The stamp the tests set on the session; text packed under it reads, while text packed under
// 0x0BADF00Du is refused.
const quint32 key = 0x1234ABCDu;

}  // namespace

// Each test gets a new temporary project folder with Plugin in it, and both the shared designer
// state and the resource lists are reset first so no earlier test leaks in.
class TestProjectOpen : public QObject
{
    Q_OBJECT

    QTemporaryDir *dir = nullptr;

private slots:
    void init()
    {
        resetDesignerState();
        resetResourceLists();
        dir = new QTemporaryDir;
        projectDir = dir->path() + "/";
        QDir(projectDir).mkdir("Plugin");
    }
    void cleanup() { delete dir; }

    // A plain list with a UTF-8 mark: the mark is dropped, the line with no page id is left out
    // with one dialog naming id -1, and the status stays Ok because one page line remains. The
    // reader's first log line for this list is "crc_ok = 0".
    void plainPageListLeavesOutLinesWithoutId()
    {
        pelmora::test::ScriptedDialogs dialogs;
        ProjectSession session;
        StringListLog log;
        session.setLog(&log);
        const QString path = projectDir + "p.uiprj";
        writeBytes(path, "\xEF\xBB\xBFPage0003:bg.png;bg;\r\nnodigit:x;\r\n");
        const PageListRead read = readPageList(session, path);
        QCOMPARE(read.status, PageListRead::Ok);
        QCOMPARE(read.lines, QStringList{"Page0003:bg.png;bg;"});
        QCOMPARE(dialogs.count(), 1);
        QVERIFY(dialogs.last().text.contains("Error page ID -1from :nodigit:x;"));
        QCOMPARE(log.lines.first(), QString("crc_ok = 0"));
    }

    // The name written in GBK bytes comes back as the same text, so the reader decodes such a list
    // as GBK.
    void pageListInGbkIsReadAsGbk()
    {
        ProjectSession session;
        const QString path = projectDir + "p.uiprj";
        const QString name = QString::fromUtf8("主页");
        writeBytes(path, QTextCodec::codecForName("GBK")->fromUnicode("Page0000:bg.png;" + name + ";\r\n"));
        const PageListRead read = readPageList(session, path);
        QCOMPARE(read.lines, QStringList{"Page0000:bg.png;" + name + ";"});
    }

    // Packed text under a foreign key or cut short is Illegal with the "illegal uiprj" dialog;
    // plain text without a page line is NoLines with the page-id dialog; an empty file is NoLines
    // with no dialog at all.
    void badPageLists_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("foreign key") << pelmora::packText("Page0000:bg.png;bg;\n", 0x0BADF00Du)
                                     << int(PageListRead::Illegal) << "This is illegal uiprj";
        QByteArray cut = pelmora::packText("Page0000:bg.png;bg;\nPage0001:a.png;a;\n", key);
        // Cutting the last five bytes leaves packed text that no longer reads whole.
        cut.chop(5);
        QTest::newRow("truncated") << cut << int(PageListRead::Illegal) << "This is illegal uiprj";
        QTest::newRow("no page line") << QByteArray("nodigit:x;\r\n") << int(PageListRead::NoLines)
                                      << "Error page ID -1from :nodigit:x;";
        QTest::newRow("empty") << QByteArray() << int(PageListRead::NoLines) << QString();
    }
    void badPageLists()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(QString, message);
        pelmora::test::ScriptedDialogs dialogs;
        ProjectSession session;
        session.projectStamp = key;
        const QString path = projectDir + "p.uiprj";
        writeBytes(path, bytes);
        const PageListRead read = readPageList(session, path);
        QCOMPARE(int(read.status), status);
        QCOMPARE(dialogs.count(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QVERIFY2(dialogs.last().text.contains(message), qPrintable(dialogs.last().text));
    }

    // Under the session's key the packed list unpacks into its lines, each without its line end.
    void packedPageListUnderTheKey()
    {
        ProjectSession session;
        session.projectStamp = key;
        const QString path = projectDir + "p.uiprj";
        writeBytes(path, pelmora::packText("Page0000:bg.png;bg;\nPage0001:a.png;a;\n", key));
        const PageListRead read = readPageList(session, path);
        QCOMPARE(read.status, PageListRead::Ok);
        QCOMPARE(read.lines, (QStringList{"Page0000:bg.png;bg;", "Page0001:a.png;a;"}));
    }

    // A missing list is Unreadable, and the log names the path that could not be opened.
    void missingPageListIsUnreadable()
    {
        ProjectSession session;
        StringListLog log;
        session.setLog(&log);
        QCOMPARE(readPageList(session, projectDir + "none.uiprj").status, PageListRead::Unreadable);
        QVERIFY(log.lines.contains("Can't open this file: " + projectDir + "none.uiprj"));
    }

    // Row 0 is written under the key and reads; row 1, packed under another key, and row 2, cut by
    // three bytes, are returned in row order. Given only the first list line, only row 0's file is
    // looked at and the result is empty.
    void unreadablePageFilesAreFound()
    {
        ProjectSession session;
        session.projectStamp = key;
        const QStringList list = {"Page0000:a;a;", "Page0001:b;b;", "Page0002:c;c;"};
        QVERIFY(writePageCfg(session, pageFileOfRow(projectDir, 0), {"Page:x;"}));
        writeBytes(pageFileOfRow(projectDir, 1), pelmora::packText("Page:x;\n", 0x0BADF00Du));
        QByteArray cut = pelmora::packText("Page:x;\nlabel_1:y;\n", key);
        cut.chop(3);
        writeBytes(pageFileOfRow(projectDir, 2), cut);
        QCOMPARE(unreadablePageFiles(session, projectDir, list),
                 (QStringList{pageFileOfRow(projectDir, 1), pageFileOfRow(projectDir, 2)}));
        QCOMPARE(unreadablePageFiles(session, projectDir, list.mid(0, 1)), QStringList());
    }

    // The first copy goes to .bak1; the next goes to .bak while that is missing. With both present
    // the older by modification time is replaced: .bak at now-100 s is older than .bak1 at now-50
    // s, so .bak is the target; moved to now-10 s, .bak1 becomes the older and the target.
    void rollingCopiesTakeTurns()
    {
        ProjectSession session;
        const QString page = pageFileOfRow(projectDir, 0);
        QVERIFY(writePageCfg(session, page, {"Page:x;"}));
        writeRollingBackups(session, projectDir, 1);
        QVERIFY(QFile::exists(page + ".bak1"));
        QVERIFY(!QFile::exists(page + ".bak"));
        writeRollingBackups(session, projectDir, 1);
        QVERIFY(QFile::exists(page + ".bak"));
        QCOMPARE(bytesOf(page + ".bak"), bytesOf(page));
        // Then the older of the two.
        QFile bak(page + ".bak"), bak1(page + ".bak1");
        // setFileTime needs an open file, so both are opened before their times are set.
        QVERIFY(bak.open(QIODevice::ReadWrite) && bak1.open(QIODevice::ReadWrite));
        const QDateTime now = QDateTime::currentDateTime();
        QVERIFY(bak.setFileTime(now.addSecs(-100), QFileDevice::FileModificationTime));
        QVERIFY(bak1.setFileTime(now.addSecs(-50), QFileDevice::FileModificationTime));
        bak.close();
        bak1.close();
        QCOMPARE(rollingBackupTarget(page), page + ".bak");
        QVERIFY(bak.open(QIODevice::ReadWrite));
        QVERIFY(bak.setFileTime(now.addSecs(-10), QFileDevice::FileModificationTime));
        bak.close();
        QCOMPARE(rollingBackupTarget(page), page + ".bak1");
    }

    // Links planted at the names the copies and the page file are written to are replaced by
    // the new files; what they point at keeps its bytes (a dangling one's target is not made).
    // A copy goes to a name where nothing stands, so a link there must dangle to be taken.
    void plantedLinksAreReplaced_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("dangling");
        QTest::newRow("rolling copy") << ".bak1" << true;
        QTest::newRow("rolling copy's temporary") << ".bak1.part" << false;
        QTest::newRow("page file") << "" << false;
    }
    // For each row a link to a file outside the project is planted at the name, the copies and the
    // page are written, and the link must be gone while its target keeps its bytes, or stays
    // absent when the link dangled.
    void plantedLinksAreReplaced()
    {
        QFETCH(QString, suffix);
        QFETCH(bool, dangling);
        ProjectSession session;
        const QString page = pageFileOfRow(projectDir, 0);
        QVERIFY(writePageCfg(session, page, {"Page:x;"}));
        const QByteArray written = bytesOf(page);
        QTemporaryDir outside;
        const QString target = outside.path() + "/victim.cfg";
        // Only the dangling row leaves the target unmade.
        if (!dangling)
            writeBytes(target, "outside");
        // QFile::link fails when the name already exists, so the page file is removed before a
        // link takes its place.
        if (suffix.isEmpty())
            QVERIFY(QFile::remove(page));
        QVERIFY(QFile::link(target, page + suffix));
        writeRollingBackups(session, projectDir, 1);
        QVERIFY(writePageCfg(session, page, {"Page:x;"}));
        QCOMPARE(QFileInfo::exists(target), !dangling);
        QCOMPARE(bytesOf(target), dangling ? QByteArray() : QByteArray("outside"));
        QVERIFY(!QFileInfo(page + suffix).isSymLink());
        QCOMPARE(bytesOf(page), written);
        // Where the link stood at a copy's name, .bak1 ends holding the page's bytes.
        if (!suffix.isEmpty())
            QCOMPARE(bytesOf(page + ".bak1"), written);
    }

    // A page file with no lines gets no rolling copy.
    void emptyPageFileGetsNoCopy()
    {
        ProjectSession session;
        const QString page = pageFileOfRow(projectDir, 0);
        QVERIFY(writePageCfg(session, page, {}));
        writeRollingBackups(session, projectDir, 1);
        QVERIFY(!QFile::exists(page + ".bak1"));
    }

    // A found picture keeps its own 1024 x 600 whatever the design size; a missing one gives a
    // black image of the design size, here 480 x 800, and a log line; with no picture the page
    // colour fills the image.
    void backgroundKeepsThePictureSize()
    {
        QDir(projectDir).mkdir("Picture");
        QImage picture(1024, 600, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(projectDir + "Picture/0000_bg.png"));
        PageProperties page;
        page.pageImage = "0000_bg.png";
        StringListLog log;
        QCOMPARE(pageBackgroundImage(projectDir, page, 800, 480, log).size(), QSize(1024, 600));
        page.pageImage = "0001_none.png";
        const QImage black = pageBackgroundImage(projectDir, page, 480, 800, log);
        QCOMPARE(black.size(), QSize(480, 800));
        QCOMPARE(black.pixelColor(5, 5), QColor(Qt::black));
        QCOMPARE(log.lines.last(), "Open fail:" + projectDir + "Picture/0001_none.png");
        page.pageImage.clear();
        page.pageColor = "RGBColor(0,0,255)";
        QCOMPARE(pageBackgroundImage(projectDir, page, 800, 480, log).pixelColor(0, 0), QColor(0, 0, 255));
    }

    // The page picture is a file inside Picture/, sub-folders included; a name that leaves it
    // or passes a symbolic link below it is never opened and shows as a picture that cannot
    // be read. %1 in name is the test folder, which holds the project folder p/. file: where
    // a picture lies (from the test folder); link: a link planted there to target; why: the
    // refusal, empty when the picture is shown, "missing" for a name inside Picture/ whose
    // file is not there.
    void backgroundNameIsInsidePicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("why");
        const QString outside = "is no name inside Picture/";
        const QString linked = "is reached through a symbolic link in Picture/";
        QTest::newRow("sub-folder") << "d/secret.png" << "p/Picture/d/secret.png" << "" << "" << "";
        QTest::newRow("two sub-folders") << "d/e/secret.png" << "p/Picture/d/e/secret.png" << "" << "" << "";
        // From Picture/, two steps up lead to the test folder where secret.png lies.
        QTest::newRow("climbs out") << "../../secret.png" << "secret.png" << "" << "" << outside;
        QTest::newRow("climbs out of a sub-folder") << "d/../../../secret.png" << "secret.png" << "" << "" << outside;
        // %1 becomes the test folder before the call, so the name is an absolute path to
        // secret.png.
        QTest::newRow("absolute") << "%1/secret.png" << "secret.png" << "" << "" << outside;
        // A backslash is a character of the name: the file of that name in Picture/ is shown,
        // and one a backslash separator would lead to stays unread (the name's file is missing).
        QTest::newRow("backslash") << "d\\secret.png" << "p/Picture/d\\secret.png" << "" << "" << "";
        QTest::newRow("backslashes are no separators") << "..\\..\\secret.png" << "secret.png" << "" << ""
                                                       << "missing";
        // The link's relative target is taken from Picture/, so ../../secret.png reaches the test
        // folder.
        QTest::newRow("link at the name") << "0000_bg.png" << "secret.png" << "p/Picture/0000_bg.png"
                                          << "../../secret.png" << linked;
        QTest::newRow("link at a sub-folder") << "s/secret.png" << "secret.png" << "p/Picture/s" << "../.." << linked;
        // From Picture/d, three steps up reach the test folder, so d/s/secret.png leads to
        // secret.png.
        QTest::newRow("link deeper down") << "d/s/secret.png" << "secret.png" << "p/Picture/d/s" << "../../.."
                                          << linked;
    }
    void backgroundNameIsInsidePicture()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(QString, why);
        const QString project = dir->path() + "/p/";
        // Picture/d/e is made for every row so the sub-folder rows have somewhere to save.
        QVERIFY(QDir().mkpath(project + "Picture/d/e"));
        QImage picture(64, 32, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString secret = dir->path() + "/" + file;
        QVERIFY(picture.save(secret, "PNG"));
        if (!link.isEmpty())
            QVERIFY(QFile::link(target, dir->path() + "/" + link));
        PageProperties page;
        // For the absolute row %1 becomes the test folder path; other rows have no %1 and stay as
        // they are.
        page.pageImage = name.replace("%1", dir->path());
        if (!link.isEmpty())
            QVERIFY(QFileInfo(project + "Picture/" + page.pageImage).isFile());  // the link leads to the picture
        StringListLog log;
        // The watch tells whether the picture file is opened at all during the call.
        pelmora::test::OpenWatch watch(secret);
        QVERIFY(watch.isValid());
        const QImage shown = pageBackgroundImage(project, page, 480, 800, log);
        // An accepted name shows the picture at its own 64 x 32 in red and logs nothing.
        if (why.isEmpty()) {
            QCOMPARE(shown.size(), QSize(64, 32));
            QCOMPARE(shown.pixelColor(5, 5), QColor(Qt::red));
            QVERIFY(log.lines.isEmpty());
            return;
        }
        QCOMPARE(shown.size(), QSize(480, 800));
        QCOMPARE(shown.pixelColor(5, 5), QColor(Qt::black));
        QVERIFY2(!watch.opened(), "the picture was opened");
        if (why == "missing") {
            QCOMPARE(log.lines, QStringList("Open fail:" + project + "Picture/" + page.pageImage));
            return;
        }
        // The refusal names the name as the page list has it, not a path never opened.
        QCOMPARE(log.lines, QStringList("Page picture \"" + page.pageImage + "\" " + why));
    }

    // A design size beyond any panel (what a damaged settings file once gave) is held to
    // 1..4096 a side for the colour page and the black stand-in alike.
    void backgroundSizeIsHeldToAPanel_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QSize>("size");
        QTest::newRow("colour, both too large") << "" << 30000 << 30000 << QSize(4096, 4096);
        // Width 65535 is held to 4096 and height 0 raised to 1.
        QTest::newRow("colour, 16-bit width") << "" << 65535 << 0 << QSize(4096, 1);
        QTest::newRow("colour, negative") << "" << -5 << 480 << QSize(1, 480);
        QTest::newRow("unreadable picture") << "0001_none.png" << 480 << 20000 << QSize(480, 4096);
    }
    void backgroundSizeIsHeldToAPanel()
    {
        QFETCH(QString, picture);
        QFETCH(int, width);
        QFETCH(int, height);
        PageProperties page;
        page.pageImage = picture;
        page.pageColor = "RGBColor(0,0,255)";
        StringListLog log;
        QTEST(pageBackgroundImage(projectDir, page, width, height, log).size(), "size");
    }

    // The screen the window and the build take from the settings: the panel, turned for
    // rotations 1 and 3; a side that is no panel size gives the default 800 x 480.
    void projectScreen_data()
    {
        QTest::addColumn<QString>("xsize");
        QTest::addColumn<QString>("ysize");
        QTest::addColumn<int>("rotate");
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<QSize>("design");
        QTest::addColumn<int>("rotation");
        QTest::newRow("upright") << "320" << "240" << 0 << QSize(320, 240) << QSize(320, 240) << 0;
        QTest::newRow("turned 90") << "320" << "240" << 1 << QSize(320, 240) << QSize(240, 320) << 1;
        QTest::newRow("turned 180") << "320" << "240" << 2 << QSize(320, 240) << QSize(320, 240) << 2;
        QTest::newRow("turned 270") << "320" << "240" << 3 << QSize(320, 240) << QSize(240, 320) << 3;
        // A rotation index of -1 is taken as rotation 0.
        QTest::newRow("no rotation index") << "320" << "240" << -1 << QSize(320, 240) << QSize(320, 240) << 0;
        // Sides of 30000 are no panel size, so the default 800 x 480 is used.
        QTest::newRow("too large") << "30000" << "30000" << 0 << QSize(800, 480) << QSize(800, 480) << 0;
        // "320240" is no panel size, so the default applies, and rotation 1 still turns it to 480
        // x 800.
        QTest::newRow("damaged") << "320240" << "240" << 1 << QSize(800, 480) << QSize(480, 800) << 1;
        // A zero width alone resets both sides to 800 x 480, though 240 works as a height in the
        // upright row.
        QTest::newRow("zero") << "0" << "240" << 0 << QSize(800, 480) << QSize(800, 480) << 0;
    }
    void projectScreen()
    {
        QFETCH(QString, xsize);
        QFETCH(QString, ysize);
        QFETCH(int, rotate);
        ProjectSettings settings;
        settings.lineEdit_XSIZE = xsize;
        settings.lineEdit_YSIZE = ysize;
        settings.comboBox_Rotate = rotate;
        const ProjectScreen screen = projectScreenOf(settings);
        QTEST(QSize(screen.panelWidth, screen.panelHeight), "panel");
        QTEST(QSize(screen.designWidth, screen.designHeight), "design");
        QTEST(int(screen.rotation), "rotation");
    }

    // Only a final folder named exactly Picture is removed: MyPicture is kept, and a path with
    // Picture earlier is returned as given.
    void projectFolderOfPicture_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("picture folder") << "/d/work/demo/Picture/" << "/d/work/demo/";
        QTest::newRow("Picture inside another name")
            << "/home/u/MyPicture/demo/Picture/" << "/home/u/MyPicture/demo/";
        QTest::newRow("only a name ending in Picture") << "/home/u/MyPicture/" << "/home/u/MyPicture/";
        QTest::newRow("Picture not last") << "/p/Picture/sub/" << "/p/Picture/sub/";
    }
    void projectFolderOfPicture()
    {
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QCOMPARE(kestrune::projectFolderOfPicture(folder), expected);
    }

    // Names without a number, readme.png and notes.txt, are left out and the rest are ordered by
    // number; of the two 0001 files only 0001_y.png is kept. A page line repeats the entry, as in
    // Page0001:0001_y.png;0001_y.png;, and a colour entry makes its line the same way.
    void numberedPicturesMakePages()
    {
        const QString pictures = projectDir + "Picture/";
        for (const char *name : {"0000_a.png", "0002_b.jpg", "readme.png", "0001_y.png", "0001_x.png", "notes.txt"})
            writeBytes(pictures + name, "x");
        const QStringList names = numberedPicturePages(pictures);
        QCOMPARE(names, (QStringList{"0000_a.png", "0001_y.png", "0002_b.jpg"}));
        QCOMPARE(pageListOfPictures(names).value(1), QString("Page0001:0001_y.png;0001_y.png;"));
        QCOMPARE(pageListOfPictures({"0000_a.png", "RGBColor(0,0,0)"}).value(1),
                 QString("Page0001:RGBColor(0,0,0);RGBColor(0,0,0);"));
    }

    // A gap in the numbers is filled with black colour entries: 0000 and 0003 give two
    // RGBColor(0,0,0) for 0001 and 0002. The folder path works without a trailing slash, and a
    // folder with no numbered picture gives an empty list.
    void numberGapsAreColourPages()
    {
        writeBytes(projectDir + "Picture/0000_a.png", "x");
        writeBytes(projectDir + "Picture/0003.png", "x");
        QCOMPARE(numberedPicturePages(projectDir + "Picture"),
                 (QStringList{"0000_a.png", "RGBColor(0,0,0)", "RGBColor(0,0,0)", "0003.png"}));
        QCOMPARE(numberedPicturePages(projectDir + "Plugin"), QStringList());
        QCOMPARE(blankProjectLine(), QString("Page0000:RGBColor(0,0,0);RGBColor(0,0,0);RGBColor(0,0,0);"));
    }

    // A missing file is Missing with no lines; plain file lines are joined into records, so
    // "label_1:a," and "b;" give "label_1:a,b;"; packed text under another key is Illegal with one
    // dialog. Every status replaces the page.
    void pageForTheEditor_data()
    {
        QTest::addColumn<QByteArray>("bytes");  // empty: no file
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("missing file is an empty page") << QByteArray() << int(PageRead::Missing) << QStringList();
        QTest::newRow("plain, joined records")
            << QByteArray("\xEF\xBB\xBFPage:x;\r\nlabel_1:a,\r\nb;\r\n") << int(PageRead::Read)
            << QStringList{"Page:x;", "label_1:a,b;"};
        QTest::newRow("packed under the key") << pelmora::packText("Page:x;\nlabel_1:a;\n", key)
                                              << int(PageRead::Read) << QStringList{"Page:x;", "label_1:a;"};
        QTest::newRow("packed under another key") << pelmora::packText("Page:x;\n", 0x0BADF00Du)
                                                  << int(PageRead::Illegal) << QStringList();
    }
    void pageForTheEditor()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, status);
        QFETCH(QStringList, lines);
        pelmora::test::ScriptedDialogs dialogs;
        ProjectSession session;
        session.projectStamp = key;
        // Row 4 has no file unless this row writes one.
        const QString path = pageFileOfRow(projectDir, 4);
        // An empty bytes column means no file is written, so the missing row finds nothing.
        if (!bytes.isEmpty())
            writeBytes(path, bytes);
        const PageRead read = readPageForEditor(session, path);
        QCOMPARE(int(read.status), status);
        QCOMPARE(read.lines, lines);
        QVERIFY(read.replacesPage());
        QCOMPARE(dialogs.count(), status == PageRead::Illegal ? 1 : 0);
    }

    // The line of a static text takes its row of the constant table as the static text
    // editor writes it (number, text, colour, font id), as the label kind does.
    void staticLabelRefresh_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("withFont");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<int>("fontId");
        QTest::addColumn<int>("fontWidth");
        QTest::addColumn<int>("encoding");
        const QString zhong = QString::fromUtf8("中");
        QTest::newRow("row and font") << QByteArray("3,*Hex:E4B8AD,0x00FF00,7\n") << true << zhong << 0x00FF00u << 7
                                      << 24 << 1;
        // Row number 03 matches Constant_Num 3 as a number, not as text.
        QTest::newRow("row numbered 03") << QByteArray("03,*Hex:E4B8AD,0x00FF00,7\n") << true << zhong << 0x00FF00u
                                         << 7 << 24 << 1;
        // With two rows numbered 3, the later one's text, colour and font are taken.
        QTest::newRow("a later row wins") << QByteArray("3,*Hex:41,0x0000FF,1\n3,*Hex:E4B8AD,0x00FF00,7\n") << true
                                          << zhong << 0x00FF00u << 7 << 24 << 1;
        // Without a row the text is empty and colour and font are kept (font 1 has no file).
        QTest::newRow("no row") << QByteArray("4,*Hex:41,0x0000FF,7\n") << true << QString() << 0x123456u << 1 << 16
                                << 5;
        // Without the font file the sizes are kept and the encoding says that there is none.
        QTest::newRow("no font file") << QByteArray("3,*Hex:E4B8AD,0x00FF00,7\n") << false << zhong << 0x00FF00u << 7
                                      << 16 << 5;
    }
    // A static label numbered 3 is written out, refreshed against the table and read back; its
    // text, colour, font id, width and encoding must match the row, and its constant number stays
    // 3.
    void staticLabelRefresh()
    {
        QFETCH(QByteArray, row);
        QFETCH(bool, withFont);
        const QString csv = projectDir + "Constant_text.csv";
        // Row 1 is always there after the byte-order mark, so the table is never empty and a
        // lookup for 3 must pick its own row.
        writeBytes(csv, "\xEF\xBB\xBF" "1,*Hex:41,0x000000,0\n" + row);
        if (withFont) {
            // A font file for id 7, named by its two-digit id; with it the test expects width 24
            // and encoding 1 after the refresh.
            QByteArray head("GK", 2);
            head += char(24);
            head += char(26);
            head += QByteArray(100, '\0');
            writeBytes(projectDir + "FontBin/07_Font24.bin", head);
        }
        LabelRecord record;
        record.objectName = "label_2";
        // staticText 1 and Constant_Num 3 tie the label to row 3; the starting text, colour and
        // font differ from every row so a change is visible.
        record.staticText = 1;
        record.Constant_Num = 3;
        record.defaultText = "old";
        record.fontID = 1;
        record.fontWidth = 16;
        record.fontHeight = 16;
        record.encoding = 0;
        record.fontColor = 0x123456;
        QString line;
        label_toCfgLine(line, record);
        LabelRecord after;
        label_fromCfgLine(after, refreshStaticLabelLine(line, csv));
        QTEST(after.defaultText, "text");
        QTEST(after.fontColor, "colour");
        QTEST(int(after.fontID), "fontId");
        QTEST(int(after.fontWidth), "fontWidth");
        QTEST(int(after.encoding), "encoding");
        QCOMPARE(int(after.Constant_Num), 3);
        // A line of another kind is returned unchanged.
        QCOMPARE(refreshStaticLabelLine("number_1:abc;", csv), QString("number_1:abc;"));

        // The label kind's own refresh of a restored line reads the table the same way.
        LabelRecord restored;
        // refreshConstantText is given only the line, yet must give the same text, colour and font
        // as the refresh against the csv above.
        label_fromCfgLine(restored, labelKind.refreshConstantText(line));
        QCOMPARE(restored.defaultText, after.defaultText);
        QCOMPARE(restored.fontColor, after.fontColor);
        QCOMPARE(restored.fontID, after.fontID);
    }
};

QTEST_MAIN(TestProjectOpen)
#include "tst_projectopen.moc"
