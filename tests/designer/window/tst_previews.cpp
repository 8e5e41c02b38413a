#include "designer/common/designerstate.h"
#include "designer/project/projectsession.h"
#include "designer/project/storagelog.h"
#include "designer/window/mainwindow.h"
#include "designer/window/previews.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kestrune;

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
        session.pageInfoList << "Page0001";
        session.currentPageIndex = 0;
        session.pageProperties.pageColor = "RGBColor(0,0,255)";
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
