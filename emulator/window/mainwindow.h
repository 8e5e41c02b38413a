#pragma once
// The main window of Vimbrel: the emulated screen at a zoom, the Information page,
// the variable table tab, and the loading of flash images (from the designer's
// hand-over file one second after start, or through the Load action).

#include "emulator/engine/enginerequests.h"
#include "emulator/window/commandframetext.h"
#include "emulator/window/variableaccess.h"

#include <QByteArray>
#include <QImage>
#include <QMainWindow>

#include <atomic>
#include <memory>

class QTimer;

namespace vimbrel {

namespace Ui {
class MainWindow;
}

class DialogReg;
class Dialogsettinginformation;
class SoundOutput;

class MainWindow : public QMainWindow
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
    EngineRequestQueue *engineRequests() { return &requests; }
    const FrameSettings &frameSettings() const { return frame; }
    // The engine hands each frame here (from its own thread); the window shows the newest.
    void postFrame(const QImage &frame);
    void setSoundOutput(std::unique_ptr<SoundOutput> output);
    // The engine hands a sound request over whole; one not yet played is replaced.
    void postSound(SoundRequest request);
    // The volume the engine asks for (0 to 96).
    void setVolume(int volume);
    int infoScreenWidth = 0;
    int infoScreenHeight = 0;

signals:
    void Update_to_DialogInfo();

public slots:
    void Update_From_Thread(const QImage &image);
    void Play_Wav_From_Thread();
    void Timer1_Out_Event();
    void Timer2_Out_Event();
    void on_actionLoad_triggered();
    void on_actionInfo_triggered();
    void on_actionZoomIn_triggered();
    void on_actionZoomOut_triggered();
    void on_actionOriginal_triggered();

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
    std::atomic<int> backlightPwm{0};
    LatestFrame frames;
    ByteArrayVariableStore variableMemory;
    EngineRequestQueue requests;
    VariableAccess access{&variableMemory, &requests};
    FrameSettings frame;
    std::unique_ptr<SoundOutput> sound;
    SoundRequestSlot soundRequests;
};

}  // namespace vimbrel
