/*
 * The debugger window owns the serial and HID transports, the HID I/O thread, the command table,
 * the message log, the device control, the row menus, the auto send runner and the command list
 * file actions, and it wires them together. A command goes from a table row through
 * removeBlanksOutsideQuotes and buildCommandFrame, which adds the header word, the CRC and the
 * header and length options from settings, and then to writeAndLogFrames on the transport of
 * settings.debuggerMode. Bytes arriving from either port pass through receivedFrames, which splits
 * them into frame rows or raw rows of the message log. settings.debuggerMode follows the tab
 * widget, and switching tabs closes the other mode's device. crcEnabled is read again from the
 * form before each send.
 */
#include "debugger/dialog.h"

#include "debugger/commandlistactions.h"
#include "debugger/commandtable.h"
#include "debugger/commandtext.h"
#include "debugger/celldelegates.h"
#include "debugger/devicecontrol.h"
#include "debugger/devicewatcher.h"
#include "debugger/dialogform.h"
#include "debugger/directeditor.h"
#include "debugger/messagelog.h"
#include "debugger/rowmenus.h"
#include "debugger/selectedsend.h"
#include "debugger/transport.h"
#include "shared/dialogs.h"
#include "ui_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QMenu>
#include <QScrollBar>
#include <QSerialPort>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the call sits in this free function
// outside talquist.
static void initTalquistResources()
{
    Q_INIT_RESOURCE(talquist);
}

namespace talquist {

Dialog::Dialog(QWidget *parent, const QString &settingsFolder, std::unique_ptr<HidDevice> hidDevice)
    : QDialog(parent)
    , ui(new Ui::Dialog)
    , configFolder(settingsFolder.isEmpty() ? QCoreApplication::applicationDirPath() : settingsFolder)
{
    initTalquistResources();
    // The registration lets HidPacket be passed through queued signals from the HID thread.
    qRegisterMetaType<HidPacket>("HidPacket");
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Talquist_V2.20"));

    serialLink = std::make_unique<SerialTransport>();
    hidThread = new HidThread(this, std::move(hidDevice));
    hidThread->loadHidIdList(hidIniPath());
    hidLink = std::make_unique<HidReportTransport>(hidThread);
    directEditor = new DirectEditor(this);
    directEditor->setWindowFlags(Qt::Dialog);
    connect(directEditor, &DirectEditor::SendData, this, &Dialog::editor_dataIn);

    commands = new CommandTable(ui->tableWidget_Register, this);
    messages = std::make_unique<MessageLog>(ui->tableWidget_Message);
    receivedFrames.clear();
    devices = new DeviceControl(ui, serialLink.get(), hidThread, hidLink.get(), messages.get(), hidIniPath(), this);
    // Qt::UniqueConnection keeps a second open from connecting the slot twice. Disconnecting on
    // close stops a closed port from delivering data.
    devices->serialOpenChanged = [this](bool open) {
        if (open)
            connect(serialLink->port(), &QSerialPort::readyRead, this, &Dialog::serial_receiveData, Qt::UniqueConnection);
        else
            disconnect(serialLink->port(), &QSerialPort::readyRead, this, &Dialog::serial_receiveData);
    };
    devices->hidOpenChanged = [this](bool open) {
        if (open) {
            connect(hidThread, &HidThread::packetReceived, this, &Dialog::hid_receiveData, Qt::UniqueConnection);
            connect(hidThread, &HidThread::deviceDisconnected, this, &Dialog::Close_HidDevice_From_thread,
                    Qt::UniqueConnection);
        } else {
            disconnect(hidThread, &HidThread::packetReceived, this, &Dialog::hid_receiveData);
            disconnect(hidThread, &HidThread::deviceDisconnected, this, &Dialog::Close_HidDevice_From_thread);
        }
    };
    devices->deviceLeaving = [this](int mode) {
        // Auto send stops only when it runs over the device that leaves.
        if (autoSend->isRunning() && autoSend->mode() == mode)
            stopAutoSend();
    };

    // autoSend is created after the deviceLeaving callback that uses it, but that callback only
    // reads it when a device leaves. Device events can only arrive after the watcher starts, which
    // happens below.
    autoSend = new AutoSendRunner(this);
    // Frames go only to mode 0 or 1. For a single command, mode 0 means serial and any other mode
    // means HID.
    autoSend->sendFrames = [this](int mode, const QList<QByteArray> &frames) { sendFramesByMode(mode, frames); };
    autoSend->sendCommand = [this](int mode, const QString &text) {
        if (mode == 0)
            sendSerialCommand(text);
        else
            sendHidCommand(text);
    };

    applyWindowLook(this, ui);
    // The settings must be read before applySettings, which selects the tab and, through the tab
    // handler, closes the other mode's device.
    settings = readDebuggerSettings(settingsPath());
    applySettings();
    files = std::make_unique<CommandListActions>(this, commands, messages.get(), &settings, lastCommandPathFile(),
                                                 [this](const QString &text) { showMessage(text); });

    watcher = new DeviceWatcher(this);
    connect(watcher, &DeviceWatcher::portArrived, this, &Dialog::handlePortArrived);
    connect(watcher, &DeviceWatcher::portRemoved, this, &Dialog::handlePortRemoved);
    connect(watcher, &DeviceWatcher::hidArrived, this, &Dialog::handleHidArrived);
    connect(watcher, &DeviceWatcher::hidRemoved, this, &Dialog::handleHidRemoved);
    // A failed monitor only shows a notice. The device lists are still filled by the refresh
    // timer.
    if (!watcher->start())
        showMessage(QStringLiteral("The hardware monitoring registration failed, and the hardware could not be identified!"));

    commands->setUp();
    connect(commands->addrDelegate(), &AddrDelegate::enterdata, this, &Dialog::on_DataEnter);
    connect(commands->addrDelegate(), &AddrDelegate::AfterCommitData, this, &Dialog::on_DataEdited);
    connect(commands->dataDelegate(), &DataDelegate::enterdata, this, &Dialog::on_DataEnter);
    connect(commands, &CommandTable::sendClicked, this, &Dialog::sendRow);
    messages->setUp();
    menus = new RowMenus(this, ui->tableWidget_Register, commands, directEditor, settings.isEditorFun != 0,
                         [this](const QString &text) { showMessage(text); });
    connect(menus->rowMenu(), &QMenu::triggered, this, &Dialog::SlotRegisterMenuClicked);
    connect(menus->selectionMenu(), &QMenu::triggered, this, &Dialog::SlotSelectMenuClicked);
    connect(menus->codeMenu(), &QMenu::triggered, this, &Dialog::SlotCmdMenuClicked);
    connect(ui->tableWidget_Register, &QTableWidget::customContextMenuRequested, this,
            &Dialog::tableRegisterContexMenuRequested);
    setUpFormInputs(this, ui);
    connect(autoSend->timer(), &QTimer::timeout, this, &Dialog::Timer2_Out_Event);
    connect(devices->refreshTimer(), &QTimer::timeout, this, &Dialog::Timer1_Out_Event);
    // The first timeout rereads both lists, and refreshLists stops the timer. After that it runs
    // only when an arrival or removal restarts it.
    devices->refreshTimer()->start(1000);

    connect(serialLink->port(), &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        devices->serialError(int(error));
    });
}

Dialog::~Dialog()
{
    // Teardown order matters: the refresh timer stops, HID I/O stops and the device closes before
    // the transports are released. hidLink, which was given hidThread, is released before
    // hidThread is deleted.
    devices->refreshTimer()->stop();
    ui->tableWidget_Message->clearContents();
    ui->tableWidget_Register->clearContents();
    hidThread->stopHidIo();
    if (hidThread->isHidOpen())
        hidThread->closeHid();
    // The port reports its closing as an error; the window no longer listens.
    disconnect(serialLink->port(), nullptr, this, nullptr);
    serialLink.reset();
    hidLink.reset();
    delete hidThread;
    delete ui;
}

QString Dialog::settingsPath() const
{
    return configFolder + QStringLiteral("/debuggerConfig.ini");
}

QString Dialog::hidIniPath() const
{
    return configFolder + QStringLiteral("/hidDeviceID.ini");
}

int Dialog::commandListModified() const
{
    // A value of 1 means the list has unsaved changes; closeEvent tests for exactly 1.
    return commands->modified();
}

int Dialog::messageRowsUsed() const
{
    return messages->rowsUsed();
}

int Dialog::nextMessageNumber() const
{
    return messages->nextNumber();
}

QSerialPort *Dialog::serial() const
{
    return serialLink->port();
}

QMenu *Dialog::rowMenu() const
{
    return menus->rowMenu();
}

bool Dialog::isAutoSending() const
{
    return autoSend->isRunning();
}

// ---------------------------------------------------------------- settings and look

void Dialog::applySettings()
{
    // setCurrentIndex emits currentChanged only when the index changes. When the tab already
    // matches, the handler is called directly so the other mode's device is still closed.
    if (ui->tabWidget->currentIndex() != settings.debuggerMode)
        ui->tabWidget->setCurrentIndex(settings.debuggerMode);
    else
        on_tabWidget_currentChanged(settings.debuggerMode);
}

void Dialog::showMessage(const QString &text, Qt::TextFormat format)
{
    pelmora::dialogs::information(this, tr("Message"), text, format);
}

void Dialog::closeEvent(QCloseEvent *event)
{
    // The user is asked only when the list is modified. Answering No closes without saving.
    if (commands->modified() == 1) {
        const auto answer = pelmora::dialogs::question(this, tr("Message"), tr("Do you want to save your command?"),
                                                       QMessageBox::Yes | QMessageBox::No);
        // A save that was cancelled or failed keeps the window open, so the list is not lost.
        if (answer == QMessageBox::Yes && !files->save()) {
            event->ignore();
            return;
        }
    }
    // The settings are written on every close. A failed write only shows a notice and does not
    // stop the close.
    if (!writeDebuggerSettings(settingsPath(), settings))
        showMessage(tr("The settings could not be saved to ") + settingsPath());
    event->accept();
}

void Dialog::on_comboBox_Baudrate_activated(int index)
{
    setBaudRateEditable(ui, index);
}

// ---------------------------------------------------------------- command frame

int Dialog::frameHeaderWord()
{
    // A header that does not parse shows a notice, but its word is still returned and used.
    const HeaderWord header = parseHeaderWord(headerTextOfMode(ui, settings.debuggerMode));
    if (!header.ok)
        showMessage(QStringLiteral("Startbytes Length error"));
    return header.word;
}

int Dialog::buildCommandFrame(const QString &text, QByteArray *out, FrameProblem *problem)
{
    FrameOptions options;
    options.headerWord = frameHeaderWord();
    // crcEnabled holds 0 or 1 and is set by readCrcBox before every send path.
    options.crc = crcEnabled == 1;
    options.noHeader = settings.noAppendHeader != 0;
    options.noLength = settings.noAppendLength != 0;
    return talquist::buildCommandFrame(text, options, out, problem);
}

// ---------------------------------------------------------------- sending

Transport *Dialog::transportFor(int mode) const
{
    if (mode == 0)
        return serialLink.get();
    return hidLink.get();
}

void Dialog::readCrcBox()
{
    // The CRC box of the current mode decides, and the command table is told so its CRC cells and
    // length checks match.
    crcEnabled = crcCheckedInMode(ui, settings.debuggerMode) ? 1 : 0;
    commands->setCrcEnabled(crcEnabled != 0);
}

void Dialog::SendOne()
{
    // The row of the clicked Send button; the current row when called otherwise.
    const int row = commands->rowOfSendButton(sender());
    // With no current row, -1 reaches sendRow, which reports that there is nothing to send.
    sendRow(row >= 0 ? row : ui->tableWidget_Register->currentRow());
}

void Dialog::sendRow(int row)
{
    // Marks left from an earlier send are cleared first. The order is CRC state, then the open
    // transport, then the row.
    commands->clearTooLongRows();
    readCrcBox();
    Transport *transport = transportFor(settings.debuggerMode);
    if (!transport->isOpen()) {
        showMessage(transport->notOpenMessage());
        return;
    }
    if (row < 0) {
        showMessage(QStringLiteral("No thing to send!"));
        return;
    }
    // Blanks outside quotes are removed before measuring, so "01 02" counts as 2 bytes, or 4 with
    // CRC.
    const QString text = removeBlanksOutsideQuotes(commands->rowCommandText(row));
    const QString lengthNotice = longCommandNotice(commandLength(text, crcEnabled != 0));
    // The length notice only warns; the frame is still attempted, and buildCommandFrame reports it
    // if it cannot be built.
    if (!lengthNotice.isEmpty())
        showMessage(lengthNotice, Qt::RichText);
    sendCommand(transport, text);
}

void Dialog::sendCommand(Transport *transport, const QString &text)
{
    QByteArray frame;
    FrameProblem problem = FrameProblem::None;
    // A result of 0 means no frame was built, and problem tells which notice to show.
    if (buildCommandFrame(text, &frame, &problem) == 0) {
        showMessage(unbuiltFrameNotice(problem));
        return;
    }
    writeAndLogFrames(transport, {frame}, messages.get(), crcEnabled != 0);
}

void Dialog::sendSerialCommand(const QString &text)
{
    sendCommand(serialLink.get(), text);
}

void Dialog::sendHidCommand(const QString &text)
{
    sendCommand(hidLink.get(), text);
}

void Dialog::sendSerialFrames(const QList<QByteArray> &frames)
{
    writeAndLogFrames(serialLink.get(), frames, messages.get(), crcEnabled != 0);
}

void Dialog::sendHidFrames(const QList<QByteArray> &frames)
{
    writeAndLogFrames(hidLink.get(), frames, messages.get(), crcEnabled != 0);
}

void Dialog::sendFramesByMode(int mode, const QList<QByteArray> &frames)
{
    // Modes other than 0 and 1 send nothing.
    if (mode == 0)
        sendSerialFrames(frames);
    else if (mode == 1)
        sendHidFrames(frames);
}

// ---------------------------------------------------------------- receiving

void Dialog::serial_receiveData()
{
    QSerialPort *port = serialLink->port();
    // The window thread waits about 2 ms plus up to 5 ms so more of a frame can arrive. If fewer
    // than 2 bytes are ready, they are left for the next readyRead.
    QThread::msleep(2);
    port->waitForReadyRead(5);
    if (port->bytesAvailable() < 2)
        return;
    receiveBytes(port->readAll());
}

void Dialog::hid_receiveData(const HidPacket &packet)
{
    QThread::msleep(2);
    // The length is clamped to 0..kMaxPayload, and the first byte of the packet data is skipped.
    const int length = qBound(0, int(packet.length), HidPacket::kMaxPayload);
    receiveBytes(QByteArray(reinterpret_cast<const char *>(packet.data.data()) + 1, length));
}

void Dialog::receiveBytes(const QByteArray &bytes)
{
    // The buffer gets the header text now and also as a callback for later. Each call parses the
    // header again, so a bad header can show its notice here too.
    ReceiveBuffer::Sink sink;
    sink.frame = [this](const QString &text) { addReceivedFrameRow(text); };
    sink.raw = [this](const QString &text) { addRawMessageRow(text); };
    sink.header = [this] { return headerTextOf(frameHeaderWord()); };
    receivedFrames.reassemble(bytes, headerTextOf(frameHeaderWord()), sink);
}

// ---------------------------------------------------------------- Message table

void Dialog::addReceivedFrameRow(const QString &text)
{
    messages->addFrameRow(text, true, crcEnabled != 0);
}

void Dialog::addSentFramesRows(const QString &text)
{
    messages->addFrameRow(text, false, crcEnabled != 0);
}

void Dialog::addRawMessageRow(const QString &text)
{
    // The HID flag is taken from the current mode.
    messages->addRawRow(text, settings.debuggerMode == 1);
}

void Dialog::on_pushButton_ClearMessage_clicked()
{
    messages->clear();
}

// ---------------------------------------------------------------- command table

bool Dialog::isRowSelected(QTableWidget *table, int row, int column) const
{
    // Only the select column of the command table reports a selection; every other table or column
    // gives false.
    if (table == ui->tableWidget_Register && column == ColSelect)
        return commands->isRowSelected(row);
    return false;
}

void Dialog::insertCommandRow(int index)
{
    commands->insertCommandRow(index);
}

void Dialog::insertDelayRow(int index)
{
    commands->insertDelayRow(index);
}

void Dialog::on_tableWidget_Register_cellChanged(int row, int column)
{
    // Any cell edit recomputes the CRC of the current row.
    Q_UNUSED(row)
    Q_UNUSED(column)
    On_tableWidget_Register_textchange();
}

void Dialog::On_tableWidget_Register_textchange()
{
    commands->updateCurrentCrc();
}

void Dialog::on_tableWidget_Register_cellClicked(int row, int column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

void Dialog::on_DataEdited()
{
    commands->normaliseCurrentAddress();
}

void Dialog::on_DataEnter()
{
    commands->moveToNextEditCell();
}

void Dialog::on_pushButton_ClearCommand_clicked()
{
    commands->clear();
}

void Dialog::wheelEvent(QWheelEvent *event)
{
    QTableWidget *table = ui->tableWidget_Register;
    const QPoint inTable = table->mapFromGlobal(event->globalPosition().toPoint());
    // Scrolling the wheel over the table when it is already at the bottom appends an empty command
    // row, so the list grows by scrolling.
    if (table->rect().contains(inTable) && table->verticalScrollBar()->value() == table->verticalScrollBar()->maximum())
        commands->insertCommandRow(table->rowCount());
}

// ---------------------------------------------------------------- menus and row operations

void Dialog::tableRegisterContexMenuRequested(const QPoint &pos)
{
    QMenu *menu = menus->menuAt(pos);
    if (!menu)
        return;
    // When menuRunner is set, it picks the action instead of exec. triggered is then emitted by
    // hand, so the same connected slots run.
    if (menuRunner) {
        if (QAction *chosen = menuRunner(menu))
            emit menu->triggered(chosen);
    } else {
        menu->exec(QCursor::pos());
    }
}

void Dialog::SlotCmdMenuClicked(QAction *act)
{
    menus->setCode(act->text());
}

void Dialog::SlotSelectMenuClicked(QAction *act)
{
    // Only the exact text "select all" selects; any other action clears the selection.
    commands->setAllSelected(act->text() == QLatin1String("select all"));
}

void Dialog::SlotRegisterMenuClicked(QAction *act)
{
    menus->runRowAction(act->text());
}

void Dialog::editor_dataIn()
{
    menus->takeEditorValues();
}

// ---------------------------------------------------------------- ports and devices

void Dialog::on_pushButton_OpenCom_clicked()
{
    if (serialLink->isOpen())
        devices->closeSerial();
    else
        devices->openSerial();
}

void Dialog::on_comboBox_Comm_activated(int index)
{
    // Picking a port in the list opens it at once.
    Q_UNUSED(index)
    devices->openSerial();
}

void Dialog::on_pushButton_ConnectHID_clicked()
{
    if (hidLink->isOpen())
        devices->closeHid();
    else
        devices->openHid();
}

// This is connected only while the HID device is open, through hidOpenChanged.
void Dialog::Close_HidDevice_From_thread()
{
    devices->closeHid();
}

void Dialog::on_tabWidget_currentChanged(int index)
{
    // Switching tabs closes the device of the other mode. Indexes other than 0 and 1 change
    // nothing.
    if (index == 0) {
        settings.debuggerMode = 0;
        devices->closeHid();
    } else if (index == 1) {
        settings.debuggerMode = 1;
        devices->closeSerial();
    }
}

void Dialog::Timer1_Out_Event()
{
    devices->refreshLists();
}

void Dialog::handlePortArrived(const QString &name)
{
    devices->portArrived(name);
}

void Dialog::handlePortRemoved(const QString &name)
{
    devices->portRemoved(name);
}

void Dialog::handleHidArrived(const QString &path)
{
    devices->hidArrived(path);
}

void Dialog::handleHidRemoved(const QString &path)
{
    devices->hidRemoved(path);
}

// ---------------------------------------------------------------- command list files and message log

QString Dialog::lastCommandPathFile() const
{
    return configFolder + QStringLiteral("/lastCommand_path.ini");
}

QString Dialog::readLastCommandPath(int index) const
{
    return readLastCommandFolder(lastCommandPathFile(), index);
}

void Dialog::on_pushButton_LoadCommand_clicked()
{
    files->load();
}

void Dialog::on_pushButton_SaveCommand_clicked()
{
    files->save();
}

void Dialog::on_pushButton_SaveMessage_clicked()
{
    files->saveMessageLog();
}

// ---------------------------------------------------------------- sending selected rows and auto send

bool Dialog::transportReady()
{
    Transport *transport = transportFor(settings.debuggerMode);
    if (!transport->isOpen()) {
        showMessage(transport->notOpenMessage());
        return false;
    }
    return true;
}

FrameBuilder Dialog::frameBuilder()
{
    return [this](const QString &text, bool *tooLong) {
        QByteArray frame;
        FrameProblem problem = FrameProblem::None;
        if (buildCommandFrame(text, &frame, &problem) == 0) {
            *tooLong = problem == FrameProblem::TooLong;
            return QByteArray();
        }
        return frame;
    };
}

void Dialog::reportLongRows()
{
    const QString notice = longRowsNotice(commands->tooLongRows());
    if (!notice.isEmpty())
        showMessage(notice);
}

void Dialog::reportLeftOutRows(const QList<int> &rows)
{
    const QString notice = leftOutRowsNotice(rows);
    if (!notice.isEmpty())
        showMessage(notice);
}

void Dialog::on_pushButton_SendAll_clicked()
{
    // processEvents runs while frames are collected, so a second click could re-enter; the flag
    // drops it.
    if (sendingSelected)
        return;  // a click that arrives while the frames are built
    sendingSelected = true;
    readCrcBox();
    commands->clearTooLongRows();
    if (!transportReady()) {
        sendingSelected = false;
        return;
    }
    // The mode is captured now because events processed during collection may switch the tab or
    // close the device. Frames are sent only if the mode is unchanged and the transport is still
    // open.
    const int mode = settings.debuggerMode;
    const QList<PlannedCommand> planned = planSelectedSend(commands->selectedRows(), crcEnabled != 0);
    const SelectedFrames built =
        collectSelectedFrames(planned, frameBuilder(), [] { QCoreApplication::processEvents(); });
    // Too many frames abort the whole send, and the long-row and left-out notices are not shown.
    if (built.tooMany) {
        showMessage(QStringLiteral("Too many order!"));
        sendingSelected = false;
        return;
    }
    reportLongRows();
    reportLeftOutRows(built.leftOut);
    if (built.frames.isEmpty()) {
        showMessage(QStringLiteral("Not thing to send!"));
    } else if (mode == settings.debuggerMode && transportReady()) {
        sendFramesByMode(mode, built.frames);
    }
    sendingSelected = false;
}

void Dialog::on_pushButton_SendAll_2_clicked()
{
    // The second button shares the same send and its guard.
    on_pushButton_SendAll_clicked();
}

void Dialog::stopAutoSend()
{
    autoSend->stop();
    // The controls of the mode the run used are enabled again, even if the tab has changed since.
    setAutoSendControlsEnabled(ui, autoSend->mode(), true);
    showAutoSendRunning(ui, false);
}

void Dialog::on_pushButton_Start_Loop_clicked()
{
    if (autoSend->isRunning()) {
        stopAutoSend();
        return;
    }
    // A stopped run may still be finishing its pass; it walks its own copy of the plan.
    if (autoSend->isPassRunning())
        return;
    // The plan is cleared first, so any early return leaves no stale commands.
    loopCommands.clear();
    readCrcBox();
    commands->clearTooLongRows();
    if (!transportReady())
        return;
    loopCommands = planAutoSend(commands->selectedRows(), crcEnabled != 0);
    reportLongRows();
    // toInt gives 0 for text that is not a number, so such an interval takes the grouped path.
    const int interval = ui->lineEdit_StepValue->text().toInt();
    QList<LoopGroup> groups;
    // With interval 0, frames are prebuilt into groups, and a failed build stops before starting.
    // With a nonzero interval, groups stays empty and the runner gets only loopCommands.
    if (interval == 0) {
        const LoopGroups built = buildLoopGroups(loopCommands, frameBuilder());
        if (!built.ok) {
            showMessage(built.message);
            return;
        }
        reportLeftOutRows(built.leftOut);
        groups = built.groups;
    }
    // The check comes after grouping, so a build error is reported before the empty-plan notice.
    if (loopCommands.isEmpty()) {
        showMessage(QStringLiteral("Not a Command was selected to send!"));
        return;
    }
    const int cycleDelay = ui->lineEdit_CycleTime->text().toInt();
    setAutoSendControlsEnabled(ui, settings.debuggerMode, false);
    showAutoSendRunning(ui, true);
    // The current mode is passed to the runner, which deviceLeaving and stopAutoSend later compare
    // with.
    autoSend->start(settings.debuggerMode, loopCommands, groups, interval, cycleDelay);
}

void Dialog::Timer2_Out_Event()
{
    // Each auto send timer tick runs one pass of the runner.
    autoSend->runPass();
}

}  // namespace talquist
