#pragma once
// The main window of Vimbrel: the emulated screen at a zoom, the Information page,
// the variable table tab, and the loading of flash images (from the designer's
// hand-over file one second after start, or through the Load action). Every load stops
// the engine thread, puts the engine back to its start and runs it on the new image;
// the window hands it ticks, touches, keys and variable writes through its request
// queue and shows the frames, sounds, videos and camera pictures it hands back.

#include "emulator/engine/enginethread.h"
#include "emulator/engine/frameloop.h"
#include "emulator/window/commandframetext.h"
#include "emulator/window/screenview.h"
#include "emulator/window/variableaccess.h"

#include <QByteArray>
#include <QImage>
#include <QMainWindow>
#include <QMediaPlayer>
#include <QVideoFrame>

#include <memory>

class QCamera;
class QLabel;
class QTimer;

namespace vimbrel {

namespace Ui {
class MainWindow;
}

class DialogReg;
class Dialogsettinginformation;
class SoundOutput;
class CameraVideoSurface;

class MainWindow : public QMainWindow, public community
{
    Q_OBJECT
public:
    // programFolder holds the path files and the decoder folder (the executables' folder).
    explicit MainWindow(QWidget *parent = nullptr, const QString &programFolder = QString());
    ~MainWindow() override;

    void loadFlashImage(const QString &path);

    Ui::MainWindow *form() const { return ui; }
    DialogReg *variableTable() const { return dialogReg; }
    Dialogsettinginformation *settingInformation() const { return settingDialog; }
    float zoom() const { return screenZoom; }
    bool imageRefused() const { return imageCheckFailed; }
    const QByteArray &flashImage() const { return flashImageBuffer; }
    VariableStore *variables() { return &variableMemory; }
    WorkThread *workThread() { return &engineThread; }
    const FrameSettings &frameSettings() const { return frame; }
    void setSoundOutput(std::unique_ptr<SoundOutput> output);
    // 1 when a video decoder is usable (the start-up check's answer).
    void setLavFiltersFound(int found) { lavFiltersFound = found; }
    QLabel *videoLabel() const { return videoView; }
    QLabel *cameraLabel() const { return cameraView; }
    // Shows the camera label for the camera element's window and makes the surface whose
    // frames it shows, mirrored by the element's direction; the caller makes it the viewfinder
    // of a camera. Each frame covers only the part of the window on the recorded screen.
    CameraVideoSurface *Open_Camera(const CameraRequest &request);
    // The log line of a report the elements handed to the host (from its command byte on);
    // the 10 ms tick shows the waiting reports in the log.
    static QString hostReportText(const QByteArray &report);
    int infoScreenWidth = 0;
    int infoScreenHeight = 0;

    // The engine's operations on the window: called on the engine thread, carried out
    // in the window thread in the order of the calls.
    void setVolume(int volume) override;
    void stopMusic() override;
    void Close_Video() override;
    bool Close_Camera() override;

signals:
    void Update_to_DialogInfo();

public slots:
    void Update_From_Thread(const QImage &image);
    void Play_Wav_From_Thread();
    void Play_Camera_From_Thread();
    void Timer1_Out_Event();
    void Timer2_Out_Event();
    void on_actionLoad_triggered();
    void on_actionInfo_triggered();
    void on_actionZoomIn_triggered();
    void on_actionZoomOut_triggered();
    void on_actionOriginal_triggered();
    void Play_Video_From_Thread();
    void Play_Video(int X, int Y, int H, int W, const QString &video_Path, int video_loop);
    void singleVideo_close(QMediaPlayer::MediaStatus status);
    void onShowImage(const QVideoFrame &frame);
    void rcvImage(const QImage &image);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private slots:
    void showLatestFrame();

private:
    // The device pixel under a global point, at the current zoom.
    QPoint devicePoint(const QPoint &globalPosition) const;
    void showScreen(const QImage &frame);
    void clearInfoLabels();
    void showImageInfo();
    void appendLog(const QString &line, const QColor &colour);
    void createMedia();
    void closeVideoNow();
    void closeCameraNow();
    // The video picture as shown: placed in its window, cut at the screen, zoomed.
    void showVideoPicture(const QImage &picture);
    // The eight (address, value) pairs of 0x7018..0x7027 of a video played once.
    void applyVideoEndActions();

    Ui::MainWindow *ui;
    QString programFolder;
    DialogReg *dialogReg = nullptr;
    Dialogsettinginformation *settingDialog = nullptr;
    QTimer *tickTimer = nullptr;
    QTimer *startupTimer = nullptr;
    int tickCount = 0;
    float screenZoom = 1.0f;
    QByteArray flashImageBuffer;
    bool imageCheckFailed = false;
    QImage lastFrame;
    ScreenPicture screenPicture;
    WorkThread engineThread;
    EngineVariableStore variableMemory{&engineThread};
    VariableAccess access{&variableMemory, engineThread.requests()};
    FrameSettings frame;
    std::unique_ptr<SoundOutput> sound;
    int lavFiltersFound = 0;
    // Video: the label over the screen, the player, and the request being played.
    QLabel *videoView = nullptr;
    QLabel *cameraView = nullptr;
    QMediaPlayer *videoPlayer = nullptr;
    VideoRequest video;
    QImage lastVideoFrame;
    // Camera: the window of the page's camera; none found once asked.
    QCamera *cameraDevice = nullptr;
    CameraVideoSurface *cameraSurface = nullptr;
    CameraRequest cameraGeometry;
    bool cameraUnavailable = false;
};

}  // namespace vimbrel
