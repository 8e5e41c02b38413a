// Video playback through the real media back-end: after the set-up the H.264 decoder is
// found, so the start asks nothing, and a short video (tests/fixtures/video, five frames of
// plain red, 64 x 48, no sound track, so a machine without a sound device plays it too) shows
// its first frame in the window at the place the engine asked for. What an image's Video and
// Music folders hold reaches the players only as a regular file or a folder.
#include "emulator/engine/enginerequests.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/window/mainwindow.h"
#include "emulator/window/mediaplayback.h"
#include "emulator/window/screenview.h"
#include "emulator/window/videosurface.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"
#include "shared/kindrecords.h"

#include "ui_mainwindow.h"

#include "tests/emulator/engine/elementfixtures.h"
#include "tests/emulator/engine/imagebuilder.h"
#include "tests/support/fifo.h"
#include "tests/support/fstree.h"
#include "tests/support/openwatch.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/svgpicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QPixmap>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QtTest>

#include <cstring>

using namespace vimbrel;

namespace {

namespace rec = pelmora::records;

constexpr quint16 pageColour = 0x07E0;  // RGB565 green
const QRect videoWindow(10, 20, 64, 48);

// An 800 x 480 image of the video model whose start page, a plain colour, holds a video
// element (file 0000, played once in videoWindow) and a wav element (sound 1: music file 0000).
QByteArray mediaPageImage()
{
    test::ImageBuilder builder;
    builder.settings.panelWidth = 800;
    builder.settings.panelHeight = 480;
    builder.settings.modelIndex = 5;
    builder.settings.backlightNormal = 63;  // full brightness
    builder.setWord(pelmora::flash::PicturePartStart, builder.appendDescriptor(0, 800, 480, pageColour, 16));
    QByteArray video(rec::video::layout.payloadLength, '\0');
    auto *v = reinterpret_cast<uchar *>(video.data());
    rec::putField(v, rec::video::videoNumber, 0);
    rec::putField(v, rec::video::left, quint32(videoWindow.left()));
    rec::putField(v, rec::video::top, quint32(videoWindow.top()));
    rec::putField(v, rec::video::right, quint32(videoWindow.right()));
    rec::putField(v, rec::video::bottom, quint32(videoWindow.bottom()));
    rec::putField(v, rec::video::mode, 3);
    QByteArray wav(rec::wav::layout.payloadLength, '\0');
    rec::putField(reinterpret_cast<uchar *>(wav.data()), rec::wav::sound, 1);
    const QByteArray display = test::displayRecord(pelmora::elements::Video, video)
                               + test::displayRecord(pelmora::elements::Wav, wav);
    QByteArray image = test::imageWithPages(builder, {{display, {}, {}}});
    // The window reads the Information page's settings from images of 1025 bytes or more.
    image.append(QByteArray(qMax(0, 4096 - image.size()), '\0'));
    return image;
}

// Makes `name` (Video or Music) in folder as `kind` says; with "file", a folder holding the
// regular file `file` and another that does not match.
bool makeMediaFolder(const QString &folder, const QString &name, const QString &kind, const QString &file)
{
    const QString path = folder + QLatin1Char('/') + name;
    if (kind == "fifo")
        return pelmora::test::makeFifo(path);
    if (kind == "socket")
        return pelmora::test::makeSocketFile(path);
    if (kind == "link") {
        const QString target = folder + QStringLiteral("/outside") + name;
        return QDir().mkpath(target) && QFile::link(target, path);
    }
    if (kind == "file") {
        pelmora::test::writeFixture(path, file, "not a medium");
        pelmora::test::writeFixture(path, QStringLiteral("0001.bin"), "another");
    }
    return QDir().mkpath(path);
}

// The local file a player was handed; empty for no media.
QString mediaPath(const QMediaPlayer *player)
{
    return player ? player->media().request().url().toLocalFile() : QStringLiteral("(no player)");
}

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
        if (format == "svg")
            QVERIFY2(pelmora::test::svgPluginInstalled(), pelmora::test::kSvgPluginMissing);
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

    // The image's folder holds Video and Music as the row says; the start page's video and wav
    // elements hand their paths to the window's players. Where no file matches, the folder
    // itself is handed over, when it is a folder; a FIFO, which the player would open on the
    // window's thread and wait on, or a socket there gives no media at all.
    void mediaFoldersReachThePlayersOnlyAsFilesOrFolders_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("video");  // relative to the image's folder; empty: no media
        QTest::addColumn<QString>("music");
        QTest::newRow("FIFOs") << "fifo" << QString() << QString();
        QTest::newRow("sockets") << "socket" << QString() << QString();
        QTest::newRow("empty folders: the folders") << "folder" << "Video" << "Music";
        QTest::newRow("links to folders: the links") << "link" << "Video" << "Music";
        QTest::newRow("matching files") << "file" << "Video/0000_a.mp4" << "Music/0000_a.mp3";
    }
    void mediaFoldersReachThePlayersOnlyAsFilesOrFolders()
    {
        QFETCH(QString, kind);
        QFETCH(QString, video);
        QFETCH(QString, music);
        QTemporaryDir dir;
        QTemporaryDir programs;
        QVERIFY(makeMediaFolder(dir.path(), "Video", kind, "0000_a.mp4"));
        QVERIFY(makeMediaFolder(dir.path(), "Music", kind, "0000_a.mp3"));
        pelmora::test::writeFixture(dir.path(), QStringLiteral("flash.bin"), mediaPageImage());
        QObject soundOwner;  // holds the music player; outlives the window's sound output
        MainWindow window(nullptr, programs.path());
        window.setSoundOutput(createMediaPlayerSoundOutput(&soundOwner));
        window.setLavFiltersFound(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Queued after the window's own handlers of the engine's video and music signals,
        // these run once the window has handed both paths over.
        bool videoHandled = false;
        bool musicHandled = false;
        connect(window.workThread(), &WorkThread::Play_Video_Signals, &window, [&] { videoHandled = true; },
                Qt::QueuedConnection);
        connect(window.workThread(), &WorkThread::Play_Wav_Signals, &window, [&] { musicHandled = true; },
                Qt::QueuedConnection);
        // Had the window's thread waited on a FIFO, the guard releases it after 30 s.
        pelmora::test::FifoGuard guard({dir.filePath("Video"), dir.filePath("Music")}, 30000);
        window.loadFlashImage(dir.filePath("flash.bin"));
        QTRY_VERIFY_WITH_TIMEOUT(videoHandled && musicHandled, 10000);
        // The start page is on the screen.
        QImage page(800, 480, QImage::Format_RGB32);
        page.fill(rgb565ToArgb(pageColour));
        const QColor shown = shownFrame(page, vimbrel::engine.backlightPwm.load(), 800, 480, 1.0f).pixelColor(400, 300);
        QVERIFY(shown != QColor(Qt::black));
        QTRY_COMPARE_WITH_TIMEOUT(window.form()->label_Show->pixmap(Qt::ReturnByValue).toImage().pixelColor(400, 300),
                                  shown, 10000);
        QVERIFY2(!guard.stop(), "the window waited on the FIFOs until the guard released them");

        const auto handed = [&dir](const QString &relative) {
            return relative.isEmpty() ? QString() : dir.filePath(relative);
        };
        QCOMPARE(mediaPath(window.findChild<QMediaPlayer *>()), handed(video));
        QCOMPARE(mediaPath(soundOwner.findChild<QMediaPlayer *>()), handed(music));
    }
};

QTEST_MAIN(TestVideoPlayback)
#include "tst_videoplayback.moc"
