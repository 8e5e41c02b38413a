// Video playback through the real media back-end: after the set-up the H.264 decoder is
// found, so the start asks nothing, and a short video (tests/fixtures/video, five frames of
// plain red, 64 x 48, no sound track, so a machine without a sound device plays it too) shows
// its first frame in the window at the place the engine asked for.
#include "emulator/engine/enginerequests.h"
#include "emulator/window/mainwindow.h"
#include "emulator/window/mediaplayback.h"
#include "emulator/window/videosurface.h"

#include "tests/support/openwatch.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/svgpicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QtTest>

#include <cstring>

using namespace vimbrel;

namespace {

const char missingDecoder[] = "no H.264 decoder in the media back-end: scripts/setup.sh installs it "
                              "(gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-libav)";

QString fixtureVideo()
{
    return qEnvironmentVariable("PELMORA_SOURCE_DIR") + QStringLiteral("/tests/fixtures/video/red64x48.mp4");
}

}  // namespace

class TestVideoPlayback : public QObject
{
    Q_OBJECT
private slots:
    // The start's check with the back-end's own probe. An answer is scripted: had the probe
    // found no decoder, the question would take it (Ignore: 0 and the marker file written).
    void theStartFindsTheDecoderAndAsksNothing()
    {
        pelmora::test::ScriptedDialogs dialogs;
        dialogs.answerButton(QMessageBox::Ignore);
        QTemporaryDir dir;
        QVERIFY2(checkLavFilters(nullptr, dir.path()) == 1, missingDecoder);
        QCOMPARE(dialogs.count(), 0);
        QVERIFY(!QFile::exists(decoderMarkerFile(dir.path())));
    }

    // A decoder hands over planar YUV frames: 4 x 4 of red (Y 81, U 90, V 240 in video range).
    void aYuvFrameBecomesAPicture()
    {
        QVideoFrame frame(16 + 4 + 4, QSize(4, 4), 4, QVideoFrame::Format_YUV420P);
        QVERIFY(frame.map(QAbstractVideoBuffer::WriteOnly));
        std::memset(frame.bits(), 81, 16);
        std::memset(frame.bits() + 16, 90, 4);
        std::memset(frame.bits() + 20, 240, 4);
        frame.unmap();
        const QImage picture = videoFrameToImage(frame);
        QCOMPARE(picture.size(), QSize(4, 4));
        QCOMPARE(picture.format(), QImage::Format_ARGB32);
        const QColor c = picture.pixelColor(1, 2);
        QVERIFY2(c.red() > 230 && c.green() < 30 && c.blue() < 30, qPrintable(c.name()));
    }

    // An encoded frame (what a camera sends) is read as a JPEG picture and as nothing else:
    // an SVG naming a picture outside, which Qt's SVG plugin would draw, opening that
    // picture, gives no picture and opens nothing; neither does a PNG.
    void anEncodedFrameIsReadAsJpegOnly_data()
    {
        QTest::addColumn<QByteArray>("format");  // of the frame's bytes
        QTest::addColumn<bool>("decoded");
        QTest::newRow("JPEG") << QByteArray("jpeg") << true;
        QTest::newRow("SVG naming a picture") << QByteArray("svg") << false;
        QTest::newRow("PNG") << QByteArray("png") << false;
    }
    void anEncodedFrameIsReadAsJpegOnly()
    {
        QFETCH(QByteArray, format);
        QFETCH(bool, decoded);
        if (format == "svg" && !QImageReader::supportedImageFormats().contains("svg"))
            QFAIL("Qt's SVG image plugin is missing (package libqt5svg5): an SVG frame shows nothing either way");
        QTemporaryDir dir;
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString outside = dir.filePath("outside.png");
        QVERIFY(red.save(outside, "PNG"));
        QByteArray bytes;
        if (format == "svg") {
            bytes = pelmora::test::svgShowingPicture(outside);
        } else {
            QBuffer buffer(&bytes);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            QVERIFY(red.save(&buffer, format.constData(), 100));
        }
        // Qt reads the bytes as a picture when it may choose the format.
        QCOMPARE(QImage::fromData(bytes).size(), QSize(8, 8));
        const pelmora::test::OpenWatch watch(outside);
        QVERIFY(watch.isValid());

        QVideoFrame frame(bytes.size(), QSize(8, 8), 0, QVideoFrame::Format_Jpeg);
        QVERIFY(frame.map(QAbstractVideoBuffer::WriteOnly));
        std::memcpy(frame.bits(), bytes.constData(), size_t(bytes.size()));
        frame.unmap();
        const QImage picture = videoFrameToImage(frame);
        QVERIFY2(!watch.opened(), "the picture an SVG frame names was opened");
        QCOMPARE(picture.isNull(), !decoded);
        if (decoded) {
            QCOMPARE(picture.size(), QSize(8, 8));
            QCOMPARE(picture.format(), QImage::Format_ARGB32);
            const QColor c = picture.pixelColor(4, 4);
            QVERIFY2(c.red() > 230 && c.green() < 30 && c.blue() < 30, qPrintable(c.name()));
        }
    }

    void aVideoShowsItsFirstFrame()
    {
        QVERIFY2(videoDecoderAvailable(), missingDecoder);
        QVERIFY2(QFile::exists(fixtureVideo()), qPrintable(fixtureVideo()));
        pelmora::test::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        MainWindow window(nullptr, dir.path());
        window.infoScreenWidth = 800;
        window.infoScreenHeight = 480;
        window.setLavFiltersFound(checkLavFilters(&window, dir.path()));
        window.workThread()->videoRequests()->post(VideoRequest{fixtureVideo(), 3, 10, 20, 64, 48});
        window.Play_Video_From_Thread();
        QLabel *view = window.videoLabel();
        QTRY_VERIFY_WITH_TIMEOUT(!view->pixmap(Qt::ReturnByValue).isNull(), 30000);
        const QImage shown = view->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(shown.size(), QSize(64, 48));
        QCOMPARE(view->pos(), QPoint(10, 20));
        for (const QPoint &p : {QPoint(2, 2), QPoint(32, 24), QPoint(61, 45)}) {
            const QColor c = shown.pixelColor(p);
            QVERIFY2(c.red() > 200 && c.green() < 60 && c.blue() < 60,
                     qPrintable(QStringLiteral("(%1, %2) shows %3").arg(p.x()).arg(p.y()).arg(c.name())));
        }
        QCOMPARE(dialogs.count(), 0);
    }
};

QTEST_MAIN(TestVideoPlayback)
#include "tst_videoplayback.moc"
