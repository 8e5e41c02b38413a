/*
 * Runs the emulator's main window: it loads a flash image, checks it, hands it to the engine
 * thread, and shows the frames the thread sends back. A 10 ms tick timer feeds device ticks and a
 * tick each second to the engine, and mouse and key input on the screen label becomes touch and
 * key requests. A one-second startup timer loads the last used image once. The variable table and
 * the Information window share one FrameSettings: the Information window writes it and the table
 * reads it. Each load ends by emitting Update_to_DialogInfo, which refreshes both.
 */
#include "emulator/window/mainwindow.h"

#include "ui_mainwindow.h"

#include "emulator/elements/registration.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/enginewiring.h"
#include "emulator/engine/layers.h"
#include "emulator/window/dialogreg.h"
#include "emulator/window/dialogsettinginformation.h"
#include "emulator/window/imagefile.h"
#include "emulator/window/imageinfo.h"
#include "emulator/window/mediaplayback.h"
#include "emulator/window/pathfiles.h"
#include "emulator/window/screenview.h"

#include "shared/dialogs.h"
#include "shared/pathparts.h"
#include "shared/widgets/plaintext.h"

#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped in a function at global
// scope.
static void initVimbrelResources()
{
    Q_INIT_RESOURCE(vimbrel);
}

namespace vimbrel {

MainWindow::MainWindow(QWidget *parent, const QString &folder)
    : QMainWindow(parent), ui(new Ui::MainWindow), programFolder(folder.isEmpty() ? pathFileFolder() : folder)
{
    initVimbrelResources();
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("Vimbrel_V3.20"));
    ui->tabWidget->setFixedTab(0);
    ui->scrollArea->setWidget(ui->label_Show);

    // Until an image runs, the screen shows a black picture of the start size, and touches are
    // measured against it.
    QImage start(kStartScreenWidth, kStartScreenHeight, QImage::Format_ARGB32_Premultiplied);
    start.fill(Qt::black);
    lastFrame = start;
    ui->label_Show->setPixmap(QPixmap::fromImage(start));
    ui->label_Show->adjustSize();
    ui->label_Show->setGeometry(0, 0, kStartScreenWidth, kStartScreenHeight);
    ui->label_Show->setFocusPolicy(Qt::StrongFocus);
    ui->label_Show->installEventFilter(this);

    tickTimer = new QTimer(this);
    connect(tickTimer, &QTimer::timeout, this, &MainWindow::Timer1_Out_Event);
    startupTimer = new QTimer(this);
    connect(startupTimer, &QTimer::timeout, this, &MainWindow::Timer2_Out_Event);
    // This fires once: Timer2_Out_Event stops the timer before loading the last image.
    startupTimer->start(1000);

    engineThread.setCommunity(this);
    connect(&engineThread, &WorkThread::Update_to_MainWindow, this, &MainWindow::showLatestFrame);
    connect(&engineThread, &WorkThread::Play_Wav_Signals, this, &MainWindow::Play_Wav_From_Thread);
    connect(&engineThread, &WorkThread::Play_Video_Signals, this, &MainWindow::Play_Video_From_Thread);
    connect(&engineThread, &WorkThread::Play_Camera_Signals, this, &MainWindow::Play_Camera_From_Thread);
    createMedia();

    // The table gets read access to the frame settings that the Information window fills.
    dialogReg = new DialogReg(&access, &frame);
    connect(this, &MainWindow::Update_to_DialogInfo, dialogReg, &DialogReg::AddrInit);
    connect(dialogReg, &DialogReg::camera_statu_Signals, this, &MainWindow::Play_Camera_From_Thread);
    connect(dialogReg, &DialogReg::listRefused, this, [this](const QString &refusal) { appendLog(refusal, Qt::red); });
    settingDialog = new Dialogsettinginformation(&frame);
    // Kept hidden until the Info action shows it.
    settingDialog->hide();
    connect(this, &MainWindow::Update_to_DialogInfo, settingDialog, &Dialogsettinginformation::DialogInfo_Show_Setting);
    // The tab widget takes ownership of the table, so the destructor deletes only the Information
    // window.
    ui->tabWidget->addTabPage(dialogReg);

    // This only writes the notice; the load itself runs when the startup timer fires.
    if (QFile::exists(readCurrentBinPath(programFolder)))
        appendLog(QStringLiteral("Loading..."), Qt::red);
}

MainWindow::~MainWindow()
{
    // The engine calls into the window: it ends before anything of the window goes.
    engineThread.stop();
    tickTimer->stop();
    // The tab widget owns the variable table while it is docked; a detached one
    // belongs to its popup, a child of the tab widget too.
    delete settingDialog;
    delete ui;
}

void MainWindow::appendLog(const QString &line, const QColor &colour)
{
    // The colour is set back to black so later plain appends are not tinted.
    ui->textEdit->setTextColor(colour);
    pelmora::appendPlainLine(ui->textEdit, line);
    ui->textEdit->setTextColor(Qt::black);
}

void MainWindow::Timer1_Out_Event()
{
    // At a 10 ms interval this counts 0 to 99, and the hundredth call resets the count and sends a
    // SecondTick, once a second.
    if (tickCount + 1 > 99) {
        tickCount = 0;
        engineThread.requests()->push(EngineRequest(EngineRequest::SecondTick));
    } else {
        ++tickCount;
    }
    engineThread.requests()->push(EngineRequest::deviceTick());
    // Reports gathered for the host are written to the log in blue on each tick.
    for (const QByteArray &report : takeHostReports())
        appendLog(hostReportText(report), Qt::blue);
}

QString MainWindow::hostReportText(const QByteArray &report)
{
    // The bytes 5A A5 03 give "Report to host: 5A A5 03".
    return QStringLiteral("Report to host: ") + QString::fromLatin1(report.toHex(' ').toUpper());
}

QPoint MainWindow::devicePoint(const QPoint &globalPosition) const
{
    // The position is taken relative to the screen label's top-left corner and mapped through the
    // current zoom.
    return devicePointOf(globalPosition - ui->label_Show->mapToGlobal(QPoint(0, 0)), screenZoom);
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    // A press left of or above the screen is ignored, while one beyond its right or bottom edge
    // sends a touch release.
    const QPoint p = devicePoint(event->globalPos());
    if (p.x() < 0 || p.y() < 0)
        return;
    if (p.x() >= lastFrame.width() || p.y() >= lastFrame.height())
        engineThread.requests()->push(EngineRequest(EngineRequest::TouchUp));
    else
        engineThread.requests()->push(EngineRequest::touchDown(p.x(), p.y()));
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    // A point left of or above the screen counts as outside, as one beyond it.
    const QPoint p = devicePoint(event->globalPos());
    if (p.x() < 0 || p.y() < 0 || p.x() >= lastFrame.width() || p.y() >= lastFrame.height())
        engineThread.requests()->push(EngineRequest(EngineRequest::TouchUp));
    else
        engineThread.requests()->push(EngineRequest::touchDown(p.x(), p.y()));
}

void MainWindow::mouseReleaseEvent(QMouseEvent *)
{
    // Any release ends the touch, wherever the pointer is.
    engineThread.requests()->push(EngineRequest(EngineRequest::TouchUp));
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the screen label, so only keys typed there reach the engine. Keys other
    // than the five listed are still sent, with code 0xFF. The event then continues to the base
    // filter.
    if (event->type() == QEvent::KeyPress) {
        // The engine resets the idle time, wakes a dimmed screen, or takes the code.
        quint8 code = 0xFF;
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Right: code = 0; break;
        case Qt::Key_Left: code = 1; break;
        case Qt::Key_1: code = 2; break;
        case Qt::Key_2: code = 3; break;
        case Qt::Key_3: code = 4; break;
        default: break;
        }
        engineThread.requests()->push(EngineRequest::key(code));
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::Timer2_Out_Event()
{
    // Stopping first makes this run once.
    startupTimer->stop();
    const QString path = readCurrentBinPath(programFolder);
    ui->label_PathStr->setWordWrap(true);
    // The path is left out after a failed settings check; at startup the flag is still false.
    if (!imageCheckFailed)
        ui->label_PathStr->setText(QStringLiteral("Path: ") + path);
    if (!path.isEmpty() && QFile::exists(path)) {
        ui->textEdit->clear();
        loadFlashImage(path);
    }
}

void MainWindow::on_actionLoad_triggered()
{
    // The file dialog opens in the last image folder, or in the program folder when none is
    // stored.
    QString folder = readLastBinPath(programFolder);
    if (folder.isEmpty())
        folder = programFolder;
    ui->textEdit->clear();
    ui->textEdit->setTextColor(Qt::red);
    pelmora::appendPlainLine(ui->textEdit, QStringLiteral("Loading..."));
    const QString path = pelmora::dialogs::openFileName(this, QStringLiteral("Select Flash Code"), folder,
                                                        QStringLiteral("file(*.bin)"));
    ui->textEdit->clear();
    // A cancelled dialog returns an empty path and leaves the running image alone.
    if (path.isEmpty())
        return;
    ui->textEdit->setTextColor(Qt::black);
    settingDialog->DialogInfo_Clear_Setting();
    // This also clears imageCheckFailed; loadFlashImage only ever sets it, so the flag must be
    // reset here before a new image is loaded.
    clearInfoLabels();
    loadFlashImage(path);
}

void MainWindow::loadFlashImage(const QString &path)
{
    // The camera, the engine and the tick timer are stopped, and the buffer is emptied, before
    // anything is read. An empty, unreadable or refused path leaves them stopped.
    closeCameraNow();
    screenZoom = 1.0f;
    engineThread.stop();
    tickTimer->stop();
    flashImageBuffer.clear();
    if (path.isEmpty())
        return;
    QByteArray image;
    if (!readFlashImage(path, &image)) {
        showStyledMessage(readFailMessage(), this);
        return;
    }
    // A screen larger than any panel is refused before the image is kept.
    const QString refusal = screenSizeRefusal(image);
    if (!refusal.isEmpty()) {
        showStyledMessage(refusal, this);
        return;
    }
    flashImageBuffer = image;
    if (!settingsBlockGenuine(flashImageBuffer))
        imageCheckFailed = true;
    // Size and information are shown only for an image that passes the check; a failed one still
    // runs.
    if (!imageCheckFailed) {
        ui->label_Filesize->setText(fileSizeText(flashImageBuffer.size()));
        appendLog(QStringLiteral("File size:") + QString::number(flashImageBuffer.size()), Qt::black);
        showImageInfo();
    }
    ui->label_Show->setFocus();
    const QString folder = pelmora::pathDirectory(path);
    // The folder is stored so the next Load dialog opens there.
    writeLastBinPath(folder, programFolder);
    elements::prepareForImage();
    engineThread.startImage(flashImageBuffer, imageCheckFailed, folder);
    // The engine starts on the new buffer before the ticks start.
    tickTimer->start(10);
    dialogReg->setListFolder(folder);
    dialogReg->setImageCheckFailed(imageCheckFailed);
    settingDialog->setImage(&flashImageBuffer, imageCheckFailed);
    // Emitted after setImage, so DialogInfo_Show_Setting reads the new image and its check result.
    emit Update_to_DialogInfo();
}

void MainWindow::clearInfoLabels()
{
    for (QLabel *label : {ui->label_RGBFormat, ui->label_ICType, ui->label_BdRate, ui->label_Flashsize,
                          ui->label_EditorVer, ui->label_UserID, ui->label_UserVer, ui->label_DevAddr,
                          ui->label_LCDresulution})
        label->clear();
    imageCheckFailed = false;
}

void MainWindow::showImageInfo()
{
    // An image of 1024 bytes or less leaves the labels as they are.
    const std::optional<ImageInfo> info = imageInfoOf(flashImageBuffer);
    if (!info)
        return;
    ui->label_ICType->setText(info->icType);
    ui->label_RGBFormat->setText(info->rgbFormat);
    ui->label_BdRate->setText(info->baudRate);
    ui->label_Flashsize->setText(info->flashSize);
    ui->label_EditorVer->setText(info->editorVersion);
    ui->label_UserID->setText(info->userId);
    ui->label_UserVer->setText(info->userVersion);
    ui->label_DevAddr->setText(info->deviceAddress);
    ui->label_LCDresulution->setText(info->resolution);
    infoScreenWidth = info->screenWidth;
    infoScreenHeight = info->screenHeight;
}

void MainWindow::on_actionInfo_triggered()
{
    settingDialog->activateWindow();
    // Restores a minimised window before bringing it to the front.
    settingDialog->setWindowState((settingDialog->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    settingDialog->show();
}

void MainWindow::showLatestFrame()
{
    // An empty frame, when none is waiting, changes nothing.
    const QImage image = engineThread.frames()->take();
    if (!image.isNull())
        Update_From_Thread(image);
}

void MainWindow::Update_From_Thread(const QImage &image)
{
    lastFrame = image;
    showScreen(lastFrame);
    // A paused video shows its last picture at the current backlight.
    if (video.mode == 1 && !lastVideoFrame.isNull() && videoView->isVisible())
        showVideoPicture(lastVideoFrame);
}

void MainWindow::showScreen(const QImage &image)
{
    // The latest frame is drawn at the engine's backlight level and the current zoom, and the
    // label is resized when show returns true.
    if (screenPicture.show(ui->label_Show, image, engine.backlightPwm.load(), screenZoom))
        ui->label_Show->resize(screenPicture.size());
}

void MainWindow::on_actionZoomIn_triggered()
{
    // Each zoom step redraws the last frame at once instead of waiting for the engine.
    screenZoom = zoomedIn(screenZoom);
    showScreen(lastFrame);
}

void MainWindow::on_actionZoomOut_triggered()
{
    screenZoom = zoomedOut(screenZoom);
    showScreen(lastFrame);
}

void MainWindow::on_actionOriginal_triggered()
{
    screenZoom = 1.0f;
    showScreen(lastFrame);
}

}  // namespace vimbrel
