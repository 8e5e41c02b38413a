/*
 * Tests renderPagePreview, which draws one row of a session's page list into a QImage. It uses the
 * row's background colour or Picture/ image and the page file or numbered snapshot in Plugin/ that
 * the snapshot counter picks. Widgets from that file are drawn on top in line order, all at the
 * given zoom. init builds a fresh temporary project with an 800 by 480 design, one red page and
 * three icon pictures, and cleanup removes it. Problems found while rendering are written to the
 * log that each test inspects.
 */
#include "designer/common/designerstate.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/kinds.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"
#include "designer/project/storagelog.h"
#include "designer/window/canvaslooks.h"
#include "designer/window/pagepreview.h"
#include "tests/support/openwatch.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;

namespace {

// Written as the first line of every page file these tests produce, with the widget lines after
// it.
const QString pageHeader =
    QStringLiteral("Page:Page0000,0x0000,,0x0000,,0x0000,,0x0000,,0x0000;RGBColor(0,0,0);Main;Disable;0;0;Disable;");

// An icon widget of slot `slot` at (x, y) showing Icon/<picture>.
QString iconLine(int slot, int x, int y, const QString &picture)
{
    return QStringLiteral("icon_%1:0xFFFF,2,0x0010,2,%2,%3,40,40,%4,%4,aRGB4444,,0,0,icon_%1,Disable,0xFFFF,1;")
        .arg(slot)
        .arg(x)
        .arg(y)
        .arg(picture);
}

// Fills in the two picture names and appends sixteen "0xFFFF" fields before the closing ",1;".
QString uitimerLine(const QString &first, const QString &last)
{
    QStringList pairs;
    for (int i = 0; i < 16; ++i)
        pairs << QStringLiteral("0xFFFF");
    return QStringLiteral("uitimer_0:0xFFFF,0,0,80,40,0x0010,120,0x0011,0,0x0012,1,%1,%2,MM:SS,+,Disable,Disable,"
                          "uitimer_0,")
        .arg(first, last)
        + pairs.join(QLatin1Char(',')) + QStringLiteral(",1;");
}

// qrcodeSquareFromSize shows that only x, y and size decide the drawn square, with w and h
// ignored.
QString qrcodeLine(int x, int y, int w, int h, int size)
{
    return QStringLiteral("qrcode_0:0xFFFF,2,0x0010,200,%1,%2,%3,%4,%5,https://www.example.com,qrcode_0,1;")
        .arg(x)
        .arg(y)
        .arg(w)
        .arg(h)
        .arg(size);
}

// Gives a colour with full alpha, so saved pictures and sampled pixels compare exactly.
QColor opaque(Qt::GlobalColor c) { return QColor(c); }

}  // namespace

class TestPagePreview : public QObject
{
    Q_OBJECT

    QTemporaryDir *dir = nullptr;
    ProjectSession *session = nullptr;
    // Collects what renderPagePreview reports. init clears it so each test sees only its own
    // lines.
    StringListLog log;

    // Creates any missing folders before saving. A failing QVERIFY here returns from this helper
    // only, but it still marks the test failed.
    void writePicture(const QString &relative, const QSize &size, const QColor &colour)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        QDir().mkpath(QFileInfo(projectDir + relative).path());
        QVERIFY(image.save(projectDir + relative, "PNG"));
    }

    // Writes a page file (or snapshot) of the session's stamp.
    void writePage(const QString &name, const QStringList &lines)
    {
        // Messages from writing go to this NullLog, keeping them out of the log under test.
        NullLog quiet;
        QVERIFY(writePageCfg(session->projectStamp, quiet, projectDir + QStringLiteral("Plugin/") + name,
                             QStringList{pageHeader} + lines));
    }

private slots:
    // Resets the shared designer state and slot tables first, then points projectDir at a new
    // temporary folder. projectDir ends in a slash because the helpers append relative paths to it
    // directly.
    void init()
    {
        resetDesignerState();
        resetCanvasSlots();
        designWidth = 800;
        designHeight = 480;
        dir = new QTemporaryDir;
        projectDir = dir->path() + QLatin1Char('/');
        QDir().mkpath(projectDir + QStringLiteral("Plugin"));
        session = new ProjectSession;
        // Row 0 has a red background colour, so an empty page renders all red.
        session->pageInfoList << QStringLiteral("Page0000:RGBColor(255,0,0);Main;RGBColor(255,0,0);");
        log.lines.clear();
        writePicture(QStringLiteral("Icon/green.png"), QSize(40, 40), opaque(Qt::green));
        writePicture(QStringLiteral("Icon/blue.png"), QSize(40, 40), opaque(Qt::blue));
        writePicture(QStringLiteral("Icon/clear.png"), QSize(20, 20), Qt::transparent);
    }

    void cleanup()
    {
        delete session;
        delete dir;
        resetCanvasSlots();
    }

    // Row -1 and row 1, which equals the page count, are both outside the list. Both must give the
    // same 10 by 10 black image whatever the zoom, and log nothing.
    void rowOutsideThePageList_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<float>("zoom");
        QTest::newRow("-1") << -1 << 1.0f;
        QTest::newRow("page count") << 1 << 1.0f;
        QTest::newRow("page count, 200%") << 1 << 2.0f;
    }

    void rowOutsideThePageList()
    {
        QFETCH(int, row);
        QFETCH(float, zoom);
        const QImage image = renderPagePreview(*session, row, zoom, log);
        QCOMPARE(image.size(), QSize(10, 10));
        for (const QPoint p : {QPoint(0, 0), QPoint(9, 9), QPoint(4, 6)})
            QCOMPARE(image.pixelColor(p), QColor(0, 0, 0));
        QVERIFY(log.lines.isEmpty());
    }

    // A colour background follows the design size times the zoom. A picture background follows the
    // picture's own size, so 1024 by 600 at 1.5 gives 1536 by 900.
    void backgroundSizeAndColour_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QColor>("colour");
        const QString red = QStringLiteral("Page0000:RGBColor(255,0,0);Main;RGBColor(255,0,0);");
        const QString picture = QStringLiteral("Page0000:wide.png;Main;RGBColor(255,0,0);");
        QTest::newRow("red 100%") << red << 1.0f << QSize(800, 480) << QColor(255, 0, 0);
        QTest::newRow("red 120%") << red << 1.2f << QSize(960, 576) << QColor(255, 0, 0);
        // 800 × 0.33 is 264, and 480 × 0.33 is 158.4, which becomes 158.
        QTest::newRow("red 33%: truncated") << red << 0.33f << QSize(264, 158) << QColor(255, 0, 0);
        QTest::newRow("picture keeps its size") << picture << 1.0f << QSize(1024, 600) << QColor(0, 0, 255);
        QTest::newRow("picture 150%") << picture << 1.5f << QSize(1536, 900) << QColor(0, 0, 255);
    }

    void backgroundSizeAndColour()
    {
        QFETCH(QString, entry);
        QFETCH(float, zoom);
        QFETCH(QSize, size);
        QFETCH(QColor, colour);
        // Written under Picture/, while the page entry names only the file.
        writePicture(QStringLiteral("Picture/wide.png"), QSize(1024, 600), QColor(0, 0, 255));
        session->pageInfoList = QStringList{entry};
        const QImage image = renderPagePreview(*session, 0, zoom, log);
        QCOMPARE(image.size(), size);
        QCOMPARE(image.pixelColor(size.width() / 2, size.height() / 2), colour);
        QVERIFY(log.lines.isEmpty());
    }

    // The missing picture is logged with its full path and the background stays black. The icon at
    // 10,20 is still drawn, so pixel 30,40 is green.
    void missingPictureGivesBlackWithWidgets()
    {
        session->pageInfoList = QStringList{QStringLiteral("Page0000:gone.png;Main;RGBColor(255,0,0);")};
        writePage(QStringLiteral("Page0000.cfg"), {iconLine(0, 10, 20, QStringLiteral("green.png"))});
        const QImage image = renderPagePreview(*session, 0, 1.0f, log);
        QCOMPARE(log.lines, QStringList{QStringLiteral("Open fail:") + projectDir + QStringLiteral("Picture/gone.png")});
        QCOMPARE(image.size(), QSize(800, 480));
        QCOMPARE(image.pixelColor(400, 300), QColor(0, 0, 0));
        QCOMPARE(image.pixelColor(30, 40), QColor(0, 255, 0));
    }

    // The page's number (7) names its files, and its counter picks the file.
    void snapshotCounterPicksTheFile_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<QColor>("colour");
        // Counter 51 falls back to the page file like counter 0. With counter 4, Page0000.cfb4 is
        // not used, because the file name comes from the page number 7, not the row. The missing
        // snapshot leaves the red background and logs nothing.
        QTest::newRow("0: page file") << 0 << QColor(0, 0, 255);
        QTest::newRow("3: snapshot 3") << 3 << QColor(0, 255, 0);
        QTest::newRow("51: page file") << 51 << QColor(0, 0, 255);
        QTest::newRow("4: missing snapshot, background") << 4 << QColor(255, 0, 0);
    }

    void snapshotCounterPicksTheFile()
    {
        QFETCH(int, counter);
        QFETCH(QColor, colour);
        session->pageInfoList = QStringList{QStringLiteral("Page0007:RGBColor(255,0,0);Main;RGBColor(255,0,0);")};
        // Counters are indexed by row, so row 0 holds the counter for Page0007.
        session->snapshotCounters[0] = quint8(counter);
        writePage(QStringLiteral("Page0007.cfg"), {iconLine(0, 0, 0, QStringLiteral("blue.png"))});
        writePage(QStringLiteral("Page0007.cfb3"), {iconLine(0, 0, 0, QStringLiteral("green.png"))});
        writePage(QStringLiteral("Page0000.cfb4"), {iconLine(0, 0, 0, QStringLiteral("green.png"))});
        const QImage image = renderPagePreview(*session, 0, 1.0f, log);
        QCOMPARE(image.pixelColor(20, 20), colour);
        QVERIFY(log.lines.isEmpty());
    }

    // A page file or snapshot that is a symbolic link is a missing one: the file it points to
    // is never opened, the page shows its background alone.
    void linkedPageFileShowsNothingOfItsTarget_data()
    {
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("file");
        QTest::newRow("page file") << 0 << "Page0007.cfg";
        QTest::newRow("snapshot") << 3 << "Page0007.cfb3";
    }

    void linkedPageFileShowsNothingOfItsTarget()
    {
        QFETCH(int, counter);
        QFETCH(QString, file);
        session->pageInfoList = QStringList{QStringLiteral("Page0007:RGBColor(255,0,0);Main;RGBColor(255,0,0);")};
        session->snapshotCounters[0] = quint8(counter);
        // The file is written through the normal helper, then moved out of Plugin/ into the
        // project root. The link under the expected name points there, and OpenWatch reports any
        // open of the target.
        writePage(QStringLiteral("outside.cfg"), {iconLine(0, 0, 0, QStringLiteral("blue.png"))});
        const QString outside = dir->path() + QStringLiteral("/outside.cfg");
        QVERIFY(QFile::rename(projectDir + QStringLiteral("Plugin/outside.cfg"), outside));
        QVERIFY(QFile::link(outside, projectDir + QStringLiteral("Plugin/") + file));
        pelmora::test::OpenWatch watch(outside);
        QVERIFY(watch.isValid());
        const QImage image = renderPagePreview(*session, 0, 1.0f, log);
        QCOMPARE(image.pixelColor(20, 20), QColor(255, 0, 0));
        QVERIFY2(!watch.opened(), "the linked page file was opened");
    }

    // The code is 50 x size pixels square at its X, Y, whatever W and H say.
    void qrcodeSquareFromSize()
    {
        // A size of 2 gives a 100 by 100 code at 10,20, while w 60 and h 30 have no effect. The
        // four probe points sit one pixel outside each edge and must show the red background.
        writePage(QStringLiteral("Page0000.cfg"), {qrcodeLine(10, 20, 60, 30, 2)});
        const QImage image = renderPagePreview(*session, 0, 1.0f, log);
        // Both images are converted to one format, so the comparison rests on pixels alone.
        const QImage code = qrcode_drawPreview(QStringLiteral("https://www.example.com"), 100, 100)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(code.size(), QSize(100, 100));
        QCOMPARE(image.copy(10, 20, 100, 100).convertToFormat(QImage::Format_ARGB32_Premultiplied), code);
        for (const QPoint p : {QPoint(9, 20), QPoint(10, 19), QPoint(110, 50), QPoint(50, 120)})
            QCOMPARE(image.pixelColor(p), QColor(255, 0, 0));
    }

    // Source copy: the later line's pixels replace the earlier ones, transparent ones too.
    void laterLineCovers_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QColor>("overlap");
        // Green covers 0 to 39, blue starts at 20, and the 20 by 20 clear picture covers 10 to 29,
        // so pixel 25,25 lies in every overlap. A transparent picture drawn last leaves that pixel
        // fully transparent.
        const QString green = iconLine(0, 0, 0, QStringLiteral("green.png"));
        const QString blue = iconLine(1, 20, 20, QStringLiteral("blue.png"));
        const QString clear = iconLine(2, 10, 10, QStringLiteral("clear.png"));
        QTest::newRow("blue after green") << QStringList{green, blue} << QColor(0, 0, 255);
        QTest::newRow("green after blue") << QStringList{blue, green} << QColor(0, 255, 0);
        QTest::newRow("transparent after green") << QStringList{green, clear} << QColor(0, 0, 0, 0);
        QTest::newRow("green after transparent") << QStringList{clear, green} << QColor(0, 255, 0);
    }

    void laterLineCovers()
    {
        QFETCH(QStringList, lines);
        QFETCH(QColor, overlap);
        writePage(QStringLiteral("Page0000.cfg"), lines);
        const QImage image = renderPagePreview(*session, 0, 1.0f, log);
        QCOMPARE(image.pixelColor(25, 25), overlap);
        QCOMPARE(image.pixelColor(200, 200), QColor(255, 0, 0));
    }

    // Kinds left out of page previews draw nothing, even where the canvas draws them.
    void omittedKindsDrawNothing_data()
    {
        // The canvasDraws column records what the canvas preview of the line does, so the timer
        // row proves the page preview omits a kind the canvas does draw.
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("canvasDraws");
        QTest::newRow("uitimer with pictures") << uitimerLine(QStringLiteral("green.png"), QStringLiteral("blue.png"))
                                               << true;
        QTest::newRow("icon without picture") << iconLine(0, 0, 0, QString()) << false;
        QTest::newRow("keypad") << QStringLiteral("keypad_0:0xFFFF,0,0,40,40;") << false;
    }

    void omittedKindsDrawNothing()
    {
        QFETCH(QString, line);
        QFETCH(bool, canvasDraws);
        const KindDescriptor *kind = kindOf(line, kindTestOrder()).kind;
        QVERIFY(kind);
        QCOMPARE(previewOfLine(*kind, kind->redrawRule, line, QImage()).drawn, canvasDraws);
        writePage(QStringLiteral("Page0000.cfg"), {line});
        const QImage image = renderPagePreview(*session, 0, 1.0f, log);
        // Built in the preview's format and filled red. The whole preview must equal it, so no
        // pixel of the widget may show.
        QImage red(800, 480, image.format());
        red.fill(QColor(255, 0, 0));
        QCOMPARE(image, red);
    }

    // The selected flags belong to the open page: another page with a widget in the same
    // slot shows it unframed.
    void selectionFrameOnlyOnTheOpenPage_data()
    {
        // The frame colour appears at 101,101 only when row 0 is the open page. The interior pixel
        // stays green in every row, and the flag itself survives rendering unchanged.
        QTest::addColumn<int>("openRow");
        QTest::addColumn<QColor>("corner");
        QTest::newRow("open page") << 0 << QColor(255, 180, 0);
        QTest::newRow("another page open") << 1 << QColor(0, 255, 0);
        QTest::newRow("no page open") << -1 << QColor(0, 255, 0);
    }

    void selectionFrameOnlyOnTheOpenPage()
    {
        QFETCH(int, openRow);
        QFETCH(QColor, corner);
        session->pageInfoList << QStringLiteral("Page0001:RGBColor(255,0,0);Other;RGBColor(255,0,0);");
        session->currentPageIndex = openRow;
        const KindDescriptor *icon = kindByPrefix(QStringLiteral("icon"));
        QVERIFY(icon);
        QVERIFY(setSelectedFlag(*icon, 3, 1));
        writePage(QStringLiteral("Page0000.cfg"), {iconLine(3, 100, 100, QStringLiteral("green.png"))});
        const QImage image = renderPagePreview(*session, 0, 1.0f, log);
        QCOMPARE(image.pixelColor(101, 101), corner);
        QCOMPARE(image.pixelColor(120, 120), QColor(0, 255, 0));
        QCOMPARE(selectedFlag(*icon, 3), quint8(1));
    }

    // A keyed project keeps its page files packed; the preview unpacks them.
    void packedPageShowsItsWidgets()
    {
        // With this stamp set, writePageCfg packs the file. The raw bytes then lack the widget
        // name, yet the preview still draws the icon.
        session->projectStamp = 0x12345678;
        writePage(QStringLiteral("Page0000.cfg"), {iconLine(0, 50, 60, QStringLiteral("green.png"))});
        QFile file(projectDir + QStringLiteral("Plugin/Page0000.cfg"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("icon_0"));
        const QImage image = renderPagePreview(*session, 0, 2.0f, log);
        QCOMPARE(image.size(), QSize(1600, 960));
        // The icon at 50,60 scales to 100,120 and 80 by 80 at zoom 2, so pixel 140,160 lies inside
        // it.
        QCOMPARE(image.pixelColor(140, 160), QColor(0, 255, 0));
        QCOMPARE(image.pixelColor(20, 20), QColor(255, 0, 0));
        QVERIFY(log.lines.isEmpty());
    }
};

QTEST_MAIN(TestPagePreview)
#include "tst_pagepreview.moc"
