#include "designer/common/designerstate.h"
#include "designer/common/picturepreview.h"
#include "designer/dialogs/adjustdialog.h"
#include "designer/kinds/gif/gif.h"
#include "designer/kinds/icon/icon.h"
#include "designer/kinds/kindpreview.h"
#include "designer/kinds/needle/needle.h"
#include "designer/project/projectsession.h"
#include "designer/project/storagelog.h"
#include "designer/window/mainwindow.h"
#include "designer/window/previews.h"
#include "tests/support/openwatch.h"
#include "tests/support/positionpicture.h"
#include "tests/support/svgpicture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace kestrune;

namespace {

// Opens one page in the session, its background the picture (Picture/ of projectDir) or
// the colour.
void openOnePage(ProjectSession &session, const QString &picture, const QString &colour = QString())
{
    session.pageInfoList << "Page0001";
    session.currentPageIndex = 0;
    session.pageProperties.pageImage = picture;
    session.pageProperties.pageColor = colour;
}

// What a preview shows for a picture name read from a page file or the page list, and the
// project folder the name belongs to.
struct NamedPreview {
    const char *surface;
    const char *folder;
    QImage (*draw)(const QString &name);
};

QImage iconLinePreview(const QString &name, bool canvas)
{
    IconRecord r;
    r.objectName = QStringLiteral("icon_0");
    r.firstIcon = name;
    QString line;
    icon_toCfgLine(line, r);
    return canvas ? previewOfLine(iconKind, iconKind.redrawRule, line, QImage()).picture : iconKind.preview(line);
}

QImage pageBackdrop(const QString &name)
{
    ProjectSession session;
    openOnePage(session, name);
    StringListLog log;
    return pageBackgroundCrop(session, 1.0f, 0, 0, 12, 8, log);
}

QImage adjustmentPage(const QString &name)
{
    Dialog dialog;
    dialog.readPageInfo("Page0000:" + name + ";A;RGBColor(0,0,255);");
    return dialog.loadPicture();
}

const NamedPreview namedPreviews[] = {
    {"icon preview", "Icon", [](const QString &name) { return iconLinePreview(name, false); }},
    {"icon on the canvas", "Icon", [](const QString &name) { return iconLinePreview(name, true); }},
    {"gauge picture", "Icon", [](const QString &name) { return projectIconPicture(projectDir, name); }},
    {"needle background", "Icon",
     [](const QString &name) {
         NeedleRecord r;
         r.background = name;
         return needle_dialogPreview(r, projectDir);
     }},
    {"gif preview", "Gif",
     [](const QString &name) {
         GifRecord r;
         r.objectName = QStringLiteral("gif_0");
         r.gifName = name;
         QString line;
         gif_toCfgLine(line, r);
         return gifKind.preview(line);
     }},
    {"gif look", "Gif",
     [](const QString &name) {
         gif_workRecord = GifRecord();
         gif_workRecord.gifName = name;
         return gifKind.look();
     }},
    {"page backdrop", "Picture", pageBackdrop},
    {"adjustment page", "Picture", adjustmentPage},
};

}  // namespace

class TestPreviews : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetDesignerState();
        designWidth = 800;
        designHeight = 480;
    }

    void noPageGivesBlackSquare()
    {
        ProjectSession session;
        StringListLog log;
        const QImage image = pageBackgroundCrop(session, 1.0f, 10, 20, 30, 40, log);
        QCOMPARE(image.size(), QSize(10, 10));
        QCOMPARE(image.pixelColor(5, 5), QColor(0, 0, 0));
        QVERIFY(log.lines.isEmpty());
    }

    // The page (800 x 480 at design size) under a canvas rectangle: only the part of the
    // rectangle that lies on the page, its first pixel the rectangle's first on the page;
    // no part on the page gives a null picture.
    void colourPageCrop_data()
    {
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QSize>("size");
        QTest::newRow("100%") << 1.0f << QRect(10, 20, 30, 40) << QSize(30, 40);
        QTest::newRow("past the right edge") << 1.0f << QRect(790, 0, 20, 5) << QSize(10, 5);
        QTest::newRow("50%: canvas 400 wide") << 0.5f << QRect(390, 0, 20, 5) << QSize(10, 5);
        QTest::newRow("past the right and bottom edges") << 1.0f << QRect(700, 400, 5000, 4000) << QSize(100, 80);
        QTest::newRow("larger than the page") << 1.0f << QRect(0, 0, 4000, 3000) << QSize(800, 480);
        QTest::newRow("larger than the page at 50%") << 0.5f << QRect(0, 0, 3000, 2000) << QSize(400, 240);
        QTest::newRow("larger than the page at 200%") << 2.0f << QRect(40, 0, 6000, 4000) << QSize(1560, 960);
        QTest::newRow("beginning left of and above the page") << 1.0f << QRect(-5, -10, 20, 30) << QSize(15, 20);
        QTest::newRow("right of the page") << 1.0f << QRect(800, 0, 10, 10) << QSize();
        QTest::newRow("below the page") << 1.0f << QRect(0, 480, 10, 10) << QSize();
        QTest::newRow("wholly left of the page") << 1.0f << QRect(-20, 0, 20, 10) << QSize();
        QTest::newRow("width 0") << 1.0f << QRect(10, 10, 0, 10) << QSize();
        QTest::newRow("negative height") << 1.0f << QRect(10, 10, 10, -10) << QSize();
    }

    void colourPageCrop()
    {
        QFETCH(float, zoom);
        QFETCH(QRect, rect);
        QFETCH(QSize, size);
        ProjectSession session;
        openOnePage(session, QString(), "RGBColor(0,0,255)");
        StringListLog log;
        const QImage image = pageBackgroundCrop(session, zoom, rect.x(), rect.y(), rect.width(), rect.height(), log);
        QVERIFY(log.lines.isEmpty());
        if (size.isEmpty()) {
            QVERIFY(image.isNull());
            return;
        }
        QCOMPARE(image.size(), size);
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(image.pixelColor(0, 0), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(size.width() - 1, size.height() - 1), QColor(0, 0, 255));
    }

    void missingPictureLogsAndGivesBlack()
    {
        QTemporaryDir dir;
        projectDir = dir.path() + "/";
        ProjectSession session;
        session.pageInfoList << "Page0001";
        session.currentPageIndex = 0;
        session.pageProperties.pageImage = "0.png";
        StringListLog log;
        const QImage image = pageBackgroundCrop(session, 1.0f, 0, 0, 5, 5, log);
        QCOMPARE(log.lines, QStringList({"Open fail:" + dir.path() + "/Picture/0.png"}));
        QCOMPARE(image.pixelColor(4, 4), QColor(0, 0, 0));
    }

    void pagePictureIsCutAtItsOwnSize()
    {
        QTemporaryDir dir;
        projectDir = dir.path() + "/";
        QVERIFY(QDir(dir.path()).mkdir("Picture"));
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(QColor(200, 10, 10));
        QVERIFY(picture.save(dir.path() + "/Picture/0.png"));
        ProjectSession session;
        session.pageInfoList << "Page0001";
        session.currentPageIndex = 0;
        session.pageProperties.pageImage = "0.png";
        StringListLog log;
        const QImage image = pageBackgroundCrop(session, 1.0f, 90, 40, 20, 20, log);
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(image.size(), QSize(10, 10));  // the picture is the page
        QCOMPARE(image.pixelColor(0, 0), QColor(200, 10, 10));
        QCOMPARE(image.pixelColor(9, 9), QColor(200, 10, 10));
    }

    // A page picture cut under a rectangle: the part on the page, pixel for pixel, and its
    // offset the distance from the rectangle's corner to the part, so the part can be laid
    // under the same points of the widget (at the zoom: the offset is in canvas pixels).
    void pictureCropKeepsThePartsPlace_data()
    {
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("part");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("on the page") << 1.0f << QRect(10, 5, 30, 20) << QRect(10, 5, 30, 20) << QPoint(0, 0);
        QTest::newRow("past the right and bottom edges") << 1.0f << QRect(180, 90, 50, 40) << QRect(180, 90, 20, 10)
                                                         << QPoint(0, 0);
        QTest::newRow("left of the page") << 1.0f << QRect(-30, 5, 50, 20) << QRect(0, 5, 20, 20) << QPoint(30, 0);
        QTest::newRow("above the page") << 1.0f << QRect(10, -15, 30, 20) << QRect(10, 0, 30, 5) << QPoint(0, 15);
        QTest::newRow("left of and above the page") << 1.0f << QRect(-100, -50, 300, 200) << QRect(0, 0, 200, 100)
                                                    << QPoint(100, 50);
        QTest::newRow("X read as -20000, wider than the page") << 1.0f << QRect(-20000, 10, 20050, 30)
                                                               << QRect(0, 10, 50, 30) << QPoint(20000, 0);
        QTest::newRow("left of and above the page at 200%") << 2.0f << QRect(-60, -40, 100, 80)
                                                            << QRect(0, 0, 40, 40) << QPoint(60, 40);
    }
    void pictureCropKeepsThePartsPlace()
    {
        QFETCH(float, zoom);
        QFETCH(QRect, rect);
        QFETCH(QRect, part);
        QFETCH(QPoint, offset);
        QTemporaryDir dir;
        projectDir = dir.path() + "/";
        QVERIFY(QDir(dir.path()).mkdir("Picture"));
        const QImage picture = test::positionPicture(QSize(200, 100));
        QVERIFY(picture.save(dir.path() + "/Picture/0.png"));
        ProjectSession session;
        openOnePage(session, "0.png");
        StringListLog log;
        const QImage image = pageBackgroundCrop(session, zoom, rect.x(), rect.y(), rect.width(), rect.height(), log);
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(image.size(), part.size());
        QCOMPARE(image.offset(), offset);
        if (zoom != 1.0f)
            return;  // the scaled page's pixels blend their neighbours
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != picture.pixel(part.x() + x, part.y() + y))
                    QFAIL(qPrintable(QString("pixel %1, %2").arg(x).arg(y)));
            }
        }
    }

    // A picture name that reaches outside its project folder, or passes a symbolic link below
    // it, shows what a missing picture shows, in every preview, even when a picture lies where
    // the name would lead; a name inside the folder, sub-folders included, shows its picture.
    // A missing name is missing: no other name is read, such as the name with a picture
    // suffix appended. "<root>" stands for the test's folder, which holds the project; link:
    // a link planted at that path below the folder, to the picture's folder "<root>/outside"
    // or the picture in it. A name with backslashes is a file of the folder; a decoy lies
    // where reading them as separators would lead.
    void namesOutsideTheirFolderShowAsMissing_data()
    {
        QTest::addColumn<int>("preview");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("shown");
        const struct {
            const char *what;
            const char *name;
            const char *link;
            bool shown;
        } names[] = {
            {"plain name", "secret.png", "", true},
            {"sub-folder", "sub/secret.png", "", true},
            {"two folders up", "../../secret.png", "", false},
            {"one folder up", "../secret.png", "", false},
            {"up from a sub-folder", "sub/../../secret.png", "", false},
            {"absolute path", "<root>/secret.png", "", false},
            {"backslash in the name", "sub\\secret.png", "", true},
            {"backslashes and dots in the name", "..\\..\\secret.png", "", true},
            {"link at the name", "secret.png", "secret.png", false},
            {"link at a sub-folder", "sub/secret.png", "sub", false},
            {"missing name, a link at the name + \".png\"", "secret.png", "secret.png.png", false},
            {"missing name without suffix, a link at the name + \".png\"", "secret", "secret.png", false},
        };
        for (int p = 0; p < int(std::size(namedPreviews)); ++p) {
            for (const auto &n : names)
                QTest::addRow("%s: %s", namedPreviews[p].surface, n.what) << p << QString(n.name) << QString(n.link)
                                                                          << n.shown;
        }
    }

    void namesOutsideTheirFolderShowAsMissing()
    {
        QFETCH(int, preview);
        QFETCH(QString, name);
        QFETCH(QString, link);
        QFETCH(bool, shown);
        const NamedPreview &named = namedPreviews[preview];
        QTemporaryDir root;
        projectDir = root.path() + "/project/";
        name.replace("<root>", root.path());
        QVERIFY(QDir().mkpath(projectDir + named.folder));
        // The picture lies where joining the folder and the name would lead, or outside the
        // project behind a planted link.
        const QString reached = link.isEmpty() ? QDir::cleanPath(projectDir + named.folder + "/" + name)
                                               : root.path() + "/outside/" + QFileInfo(name).fileName();
        QVERIFY(QDir().mkpath(QFileInfo(reached).path()));
        QImage secret(12, 8, QImage::Format_RGB32);
        secret.fill(QColor(10, 200, 30));
        QVERIFY(secret.save(reached, "PNG"));
        if (!link.isEmpty()) {
            const QString at = projectDir + named.folder + "/" + link;
            QVERIFY(QFile::link(link.contains('.') ? reached : QFileInfo(reached).path(), at));
            // The link leads to the picture through the name, or for a missing name, at the
            // name a reader trying picture suffixes would open.
            const bool missing = link.startsWith(name + '.');
            QCOMPARE(QFileInfo(projectDir + named.folder + "/" + name).isFile(), !missing);
            QVERIFY(QFileInfo(at).exists());
        }
        // Where a backslash taken as a separator would lead: a picture of another colour.
        const QString decoy = QDir::cleanPath(projectDir + named.folder + "/" + QString(name).replace('\\', '/'));
        const bool decoyPlanted = name.contains('\\') && decoy != reached;
        if (decoyPlanted) {
            QVERIFY(QDir().mkpath(QFileInfo(decoy).path()));
            QImage other(5, 5, QImage::Format_RGB32);
            other.fill(QColor(250, 0, 250));
            QVERIFY(other.save(decoy, "PNG"));
        }

        pelmora::test::OpenWatch watch(reached);
        QVERIFY(watch.isValid());
        std::optional<pelmora::test::OpenWatch> decoyWatch;
        if (decoyPlanted) {
            decoyWatch.emplace(decoy);
            QVERIFY(decoyWatch->isValid());
        }
        // A refused name is never handed to a reader as an empty path (Qt warns of those).
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { warnings << text; });
        const QImage seen = named.draw(name);
        qInstallMessageHandler(previous);
        QVERIFY2(warnings.filter("No file name specified").isEmpty(), qPrintable(warnings.join('\n')));
        if (decoyWatch)
            QVERIFY2(!decoyWatch->opened(), "a backslash was taken as a separator");
        if (shown) {
            QCOMPARE(seen.size(), secret.size());
            QCOMPARE(seen.pixelColor(3, 3), QColor(10, 200, 30));
        } else {
            QVERIFY2(!watch.opened(), "the picture was opened");
            QCOMPARE(seen, named.draw("gone.png"));
        }
    }

    // A picture file in a format the programs do not name shows as a picture that cannot be
    // read, as a missing one does, whatever its name says: an SVG named ".png", whose <image>
    // names a picture outside the project, which Qt's SVG plugin would open and show.
    void otherFormatsShowAsUnreadable_data()
    {
        QTest::addColumn<int>("preview");
        for (int p = 0; p < int(std::size(namedPreviews)); ++p)
            QTest::addRow("%s", namedPreviews[p].surface) << p;
    }

    void otherFormatsShowAsUnreadable()
    {
        QFETCH(int, preview);
        const NamedPreview &named = namedPreviews[preview];
        QVERIFY2(pelmora::test::svgPluginInstalled(), pelmora::test::kSvgPluginMissing);
        QTemporaryDir root;
        projectDir = root.path() + "/project/";
        QVERIFY(QDir().mkpath(projectDir + named.folder));
        QVERIFY(QDir().mkpath(root.path() + "/outside"));
        const QString outside = root.path() + "/outside/private.png";
        QImage secret(12, 8, QImage::Format_RGB32);
        secret.fill(QColor(10, 200, 30));
        QVERIFY(secret.save(outside, "PNG"));
        QFile svg(projectDir + named.folder + "/0001_s.png");
        QVERIFY(svg.open(QIODevice::WriteOnly));
        QVERIFY(svg.write(pelmora::test::svgShowingPicture(outside, 12, 8)) > 0);
        svg.close();
        const QImage missing = named.draw("gone.png");

        pelmora::test::OpenWatch watch(outside);
        QVERIFY(watch.isValid());
        const QImage seen = named.draw("0001_s.png");
        QVERIFY2(!watch.opened(), "the picture the SVG names was opened");
        QCOMPARE(seen, missing);
    }

    void videoPlaceholder_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("captionVisible");
        QTest::newRow("room for the caption") << 120 << "intro.mp4" << true;
        QTest::newRow("base line above the top") << 20 << "intro.mp4" << false;
        QTest::newRow("no name") << 120 << "" << true;
    }

    void videoPlaceholder()
    {
        QFETCH(int, height);
        QFETCH(QString, name);
        QFETCH(bool, captionVisible);
        QImage scratch;
        const QImage image = videoPlaceholderImage(300, height, name, &scratch);
        QCOMPARE(image.size(), QSize(300, height));
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(scratch, image);
        int magenta = 0;
        int other = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() == 0)
                    continue;
                if (c.red() > 0 && c.green() == 0 && c.red() == c.blue())
                    ++magenta;
                else
                    ++other;
            }
        }
        QCOMPARE(other, 0);
        QCOMPARE(magenta > 0, captionVisible);
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }

    void folderTest()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("plain"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(dirExists(dir.path()));
        QVERIFY(!dirExists(dir.filePath("plain")));
        QVERIFY(!dirExists(dir.filePath("missing")));
    }
};

QTEST_MAIN(TestPreviews)
#include "tst_previews.moc"
