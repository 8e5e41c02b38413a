// The main window's sounds, videos and camera: what the engine asks for through its
// signals and its window operations, played in the window thread.
#include "emulator/window/mainwindow.h"

#include "ui_mainwindow.h"

#include "emulator/elements/elementstate.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/mediafeed.h"
#include "emulator/window/mediaplayback.h"
#include "emulator/window/screenview.h"
#include "emulator/window/videosurface.h"

#include "shared/dialogs.h"

#include <QCamera>
#include <QCameraInfo>
#include <QLabel>
#include <QPainter>

namespace vimbrel {

namespace {

// The pictures laid over the screen are darkened over the largest zoomed screen.
constexpr int overlayWidth = 2400;
constexpr int overlayHeight = 1440;
constexpr quint16 firstVideoEndAction = 0x7018;
constexpr int videoEndActions = 8;
constexpr quint16 lastEndActionAddress = 0x70FF;

// Multiplies and drops the fraction, so any screen length at a zoom rounds toward zero: 101 at
// zoom 1.5 gives 151.5, which becomes 151.
int zoomed(int value, float zoom)
{
    return int(value * zoom);
}

}  // namespace

// This must run before any video, camera or setVolume call, because those use videoView,
// cameraView and videoPlayer without checking them. Both labels are children of the screen label,
// so the positions they are given are in that label's pixels.
void MainWindow::createMedia()
{
    videoView = new QLabel(ui->label_Show);
    videoView->hide();
    cameraView = new QLabel(ui->label_Show);
    cameraView->hide();
    videoPlayer = new QMediaPlayer(this, QMediaPlayer::VideoSurface);
    connect(videoPlayer, &QMediaPlayer::mediaStatusChanged, this, &MainWindow::singleVideo_close);
}

void MainWindow::setSoundOutput(std::unique_ptr<SoundOutput> output)
{
    sound = std::move(output);
}

// Takes one waiting sound request. A music path is played in preference to the PCM samples, which
// are wrapped into a WAV file first. The request is dropped when no sound output has been set.
void MainWindow::Play_Wav_From_Thread()
{
    std::optional<SoundRequest> request = elements::soundRequests().take();
    if (!request || !sound)
        return;
    if (!request->musicFilePath.isEmpty())
        sound->playFile(request->musicFilePath, request->repeat);
    else
        sound->playWav(wavFileFromPcm(request->pcm), request->repeat);
}

void MainWindow::setVolume(int volume)
{
    // Queued, so the lambda runs later in the window thread rather than on the engine thread that
    // calls it. The video player's volume follows the same value as the sound output.
    QMetaObject::invokeMethod(
        this,
        [this, volume] {
            if (sound)
                sound->setVolume(volume);
            videoPlayer->setVolume(volume);
        },
        Qt::QueuedConnection);
}

void MainWindow::stopMusic()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (sound)
                sound->stop();
        },
        Qt::QueuedConnection);
}

void MainWindow::Close_Video()
{
    QMetaObject::invokeMethod(this, [this] { closeVideoNow(); }, Qt::QueuedConnection);
}

// Answers true at once, while the camera is closed later in the window thread.
bool MainWindow::Close_Camera()
{
    QMetaObject::invokeMethod(this, [this] { closeCameraNow(); }, Qt::QueuedConnection);
    return true;
}

void MainWindow::Play_Video_From_Thread()
{
    const std::optional<VideoRequest> request = engineThread.videoRequests()->take();
    if (!request)
        return;
    // Anything other than 1 from the start-up check counts as no decoder. The user is asked about
    // it, and the request is dropped.
    if (lavFiltersFound != 1) {
        askForVideoDecoder(this, programFolder);
        return;
    }
    if (!videoWindowFits(request->x, request->y, request->width, request->height, infoScreenWidth, infoScreenHeight))
        return;
    // The request's height is passed before its width to match Play_Video's parameter order (X, Y,
    // H, W).
    Play_Video(request->x, request->y, request->height, request->width, request->path, request->mode);
}

void MainWindow::Play_Video(int X, int Y, int H, int W, const QString &video_Path, int video_loop)
{
    // The request is stored and the label shown before the mode is looked at, so frame placement
    // and end handling use it even for modes 0 and 1, which only resume or pause the current
    // media.
    video = VideoRequest{video_Path, video_loop, X, Y, W, H};
    videoView->show();
    switch (video_loop) {
    case 0:
        videoPlayer->play();
        return;
    case 1:
        videoPlayer->pause();
        return;
    case 2:
    case 3:
    // Modes 2 to 4 load the file on a new surface. Mode 2 loads it stopped and hidden, mode 3
    // plays it once and then applies the end actions, and mode 4 plays it again each time it ends.
    case 4: {
        // A new output for every file; the one it replaces goes with its frames.
        auto *surface = new videosurface(videoPlayer);
        // The new surface is already a direct child of the player, so with no older one the search
        // can return it; the inequality check keeps it from being deleted.
        QObject *previous = videoPlayer->findChild<videosurface *>(QString(), Qt::FindDirectChildrenOnly);
        videoPlayer->setVideoOutput(surface);
        if (previous && previous != surface)
            previous->deleteLater();
        connect(surface, &videosurface::showImage, this, &MainWindow::onShowImage, Qt::QueuedConnection);
        videoPlayer->setMedia(playerMedia(video_Path));
        if (video_loop == 2) {
            videoPlayer->stop();
            videoView->clear();
            videoView->hide();
        } else {
            videoPlayer->play();
        }
        return;
    }
    default:
        return;
    }
}

void MainWindow::onShowImage(const QVideoFrame &frame)
{
    if (video.width <= 0 || video.height <= 0)
        return;
    // The picture is fitted into a transparent canvas of the window's size. For example, a 640x360
    // frame in a 320x240 window is drawn as 320x180 at (0, 30).
    QImage canvas(video.width, video.height, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    const QImage picture = videoFrameToImage(frame);
    if (!picture.isNull()) {
        const QRect place = videoPicturePlacement(picture.size(), canvas.size());
        QPainter painter(&canvas);
        painter.drawImage(place.topLeft(), picture.scaled(place.size(), Qt::KeepAspectRatio, Qt::FastTransformation));
    }
    // What reaches beyond the recorded screen is cut off.
    const QRect window(video.x, video.y, video.width, video.height);
    const QRect onScreen = partOnScreen(window, infoScreenWidth, infoScreenHeight);
    // For a 200-wide window at x 700 on an 800-wide screen, the on-screen part is 100 wide at x
    // 700. Shifted by -700, this keeps canvas columns 0 to 99. When nothing is on screen the
    // canvas becomes null.
    canvas = onScreen.isEmpty() ? QImage() : canvas.copy(onScreen.translated(-window.topLeft()));
    // Zoom 1.5 turns a 100x240 piece into 150x360.
    lastVideoFrame = canvas.scaled(zoomed(canvas.width(), screenZoom), zoomed(canvas.height(), screenZoom),
                                   Qt::IgnoreAspectRatio, Qt::FastTransformation);
    showVideoPicture(lastVideoFrame);
}

void MainWindow::showVideoPicture(const QImage &picture)
{
    const QImage shown = darkenedPicture(picture, vimbrel::engine.backlightPwm.load(), overlayWidth, overlayHeight);
    videoView->setPixmap(QPixmap::fromImage(shown));
    videoView->move(zoomed(video.x, screenZoom), zoomed(video.y, screenZoom));
    videoView->resize(shown.size());
}

void MainWindow::singleVideo_close(QMediaPlayer::MediaStatus status)
{
    // Every other status change is ignored. Only modes 3 and 4 react to the end of the media.
    if (status != QMediaPlayer::EndOfMedia)
        return;
    if (video.mode == 3) {
        closeVideoNow();
        applyVideoEndActions();
    }
    if (video.mode == 4)
        videoPlayer->play();
}

void MainWindow::applyVideoEndActions()
{
    for (int k = 0; k < videoEndActions; ++k) {
        // Each variable is one 16-bit word, held at twice its address in the byte store. Pair k
        // starts at word 0x7018 + 2k: k = 0 reads bytes from 0xE030, and k = 7 reads from 0xE04C.
        // Its 4 bytes are a big-endian target address followed by the value.
        const int pair = 2 * (firstVideoEndAction + 2 * k);
        const QByteArray bytes = variableMemory.read(pair, 4);
        const quint16 address = quint16(quint8(bytes.at(0)) << 8 | quint8(bytes.at(1)));
        // Targets above 0x70FF are skipped. Targets below 0x7000 are only written; targets from
        // 0x7000 upward are also announced to the engine.
        if (address > lastEndActionAddress)
            continue;
        // The value as stored; a system variable is acted on by the engine, after the write.
        variableMemory.write(2 * address, bytes.mid(2, 2));
        if (address >= 0x7000)
            engineThread.requests()->push(EngineRequest(EngineRequest::SystemVariableWrite, address));
    }
}

void MainWindow::closeVideoNow()
{
    videoView->clear();
    videoView->hide();
    videoPlayer->stop();
}

void MainWindow::Play_Camera_From_Thread()
{
    const std::optional<CameraRequest> request = engineThread.cameraRequests()->take();
    // The camera list is checked even when no request is waiting. With no camera the warning is
    // shown and cameraUnavailable is set, after which closeCameraNow does nothing.
    const QList<QCameraInfo> cameras = QCameraInfo::availableCameras();
    if (cameras.isEmpty()) {
        pelmora::dialogs::warning(this, QStringLiteral("Warning"), QStringLiteral("No camera is detected."));
        cameraUnavailable = true;
        return;
    }
    if (!request)
        return;
    // Any running camera and its surface are removed first, so that at most one camera feeds the
    // label.
    closeCameraNow();
    CameraVideoSurface *surface = Open_Camera(*request);
    cameraDevice = new QCamera(cameras.first(), this);
    cameraDevice->setViewfinder(surface);
    cameraDevice->start();
}

CameraVideoSurface *MainWindow::Open_Camera(const CameraRequest &request)
{
    // The stored window is what rcvImage uses to place every later frame.
    cameraGeometry = request;
    cameraSurface = new CameraVideoSurface(this);
    cameraSurface->mirrorMode = mirrorModeOfDirection(request.direction);
    connect(cameraSurface, &CameraVideoSurface::sndImage, this, &MainWindow::rcvImage);
    cameraView->show();
    return cameraSurface;
}

void MainWindow::rcvImage(const QImage &image)
{
    // The label covers the part of the camera's window on the screen; of the frame filling
    // the whole window only that part is made.
    const QRect window(cameraGeometry.x, cameraGeometry.y, cameraGeometry.width, cameraGeometry.height);
    const QRect onScreen = partOnScreen(window, infoScreenWidth, infoScreenHeight);
    // Example: window (700, 0, 200, 100) on an 800x480 screen at zoom 2. The on-screen part is
    // (700, 0, 100, 100), and the label is placed at (1400, 0, 200, 200). The frame fills 400x200,
    // and only its part (0, 0, 200, 200) is made.
    const QRect place(zoomed(onScreen.x(), screenZoom), zoomed(onScreen.y(), screenZoom),
                      zoomed(onScreen.width(), screenZoom), zoomed(onScreen.height(), screenZoom));
    // When the window lies wholly off the screen, the label is emptied and shrunk so that nothing
    // old stays visible.
    if (place.isEmpty()) {
        cameraView->clear();
        cameraView->resize(0, 0);
        return;
    }
    const QImage darkened = darkenedPicture(image, vimbrel::engine.backlightPwm.load(), overlayWidth, overlayHeight);
    const QSize size(zoomed(window.width(), screenZoom), zoomed(window.height(), screenZoom));
    const QPoint corner(zoomed(window.x(), screenZoom), zoomed(window.y(), screenZoom));
    cameraView->setGeometry(place);
    cameraView->setPixmap(QPixmap::fromImage(filledPicturePart(darkened, size, place.translated(-corner))));
}

void MainWindow::closeCameraNow()
{
    if (cameraUnavailable || !cameraDevice)
        return;
    cameraView->clear();
    cameraView->hide();
    cameraDevice->stop();
    // deleteLater is used for the camera and its surface. The pointers are cleared, so a second
    // close returns early.
    cameraDevice->deleteLater();
    cameraSurface->deleteLater();
    cameraDevice = nullptr;
    cameraSurface = nullptr;
}

}  // namespace vimbrel
