#include "debugger/dialog.h"

#include "debugger/commandlistfile.h"
#include "debugger/commandtable.h"
#include "debugger/commandtext.h"
#include "debugger/celldelegates.h"
#include "debugger/devicewatcher.h"
#include "debugger/directeditor.h"
#include "debugger/look.h"
#include "debugger/messagelog.h"
#include "debugger/serialportlist.h"
#include "debugger/tablecells.h"
#include "debugger/transport.h"
#include "debugger/unitlineedit.h"
#include "shared/widgets/buttonstyle.h"
#include "shared/dialogs.h"
#include "shared/fileio.h"
#include "shared/listfilelines.h"
#include "shared/pathparts.h"
#include "ui_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QIntValidator>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSerialPort>
#include <QSettings>
#include <QStandardItemModel>
#include <QTextCodec>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>

static void initTalquistResources()
{
    Q_INIT_RESOURCE(talquist);
}

namespace talquist {

namespace {

const QString kConnectedLook = pelmora::activeButtonStyleSheet();
const QString kIdleLook = pelmora::buttonStyleSheet();
constexpr int kSendAllCapacity = 16384;

}  // namespace

Dialog::Dialog(QWidget *parent, const QString &settingsFolder, std::unique_ptr<HidDevice> hidDevice)
    : QDialog(parent)
    , ui(new Ui::Dialog)
    , configFolder(settingsFolder.isEmpty() ? QCoreApplication::applicationDirPath() : settingsFolder)
{
    initTalquistResources();
    qRegisterMetaType<HidPacket>("HidPacket");
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Talquist_V2.20"));

    serialLink = std::make_unique<SerialTransport>();
    portName.clear();
    usbSerialIndex = -1;
    hidThread = new HidThread(this, std::move(hidDevice));
    hidThread->loadHidIdList(hidIniPath());
    hidLink = std::make_unique<HidReportTransport>(hidThread);
    directEditor = new DirectEditor(this);
    directEditor->setWindowFlags(Qt::Dialog);
    connect(directEditor, &DirectEditor::SendData, this, &Dialog::editor_dataIn);

    commands = new CommandTable(ui->tableWidget_Register, this);
    messages = std::make_unique<MessageLog>(ui->tableWidget_Message);
    receivedFrames.clear();

    autoSend = new AutoSendRunner(this);
    autoSend->sendFrames = [this](int mode, const QList<QByteArray> &frames) { sendFramesByMode(mode, frames); };
    autoSend->sendCommand = [this](int mode, const QString &text) {
        if (mode == 0)
            sendSerialCommand(text);
        else
            sendHidCommand(text);
    };

    applyLook();
    loadDebuggerSettings();

    watcher = new DeviceWatcher(this);
    connect(watcher, &DeviceWatcher::portArrived, this, &Dialog::handlePortArrived);
    connect(watcher, &DeviceWatcher::portRemoved, this, &Dialog::handlePortRemoved);
    connect(watcher, &DeviceWatcher::hidArrived, this, &Dialog::handleHidArrived);
    connect(watcher, &DeviceWatcher::hidRemoved, this, &Dialog::handleHidRemoved);
    if (!watcher->start())
        showMessage(QStringLiteral("The hardware monitoring registration failed, and the hardware could not be identified!"));

    commands->setUp();
    connect(commands->addrDelegate(), &AddrDelegate::enterdata, this, &Dialog::on_DataEnter);
    connect(commands->addrDelegate(), &AddrDelegate::AfterCommitData, this, &Dialog::on_DataEdited);
    connect(commands->dataDelegate(), &DataDelegate::enterdata, this, &Dialog::on_DataEnter);
    connect(commands, &CommandTable::sendClicked, this, &Dialog::sendRow);
    messages->setUp();
    createRegisterMenu();
    createSelectMenu();
    createCmdMenu();

    auto *intervalValidator = new QIntValidator(0, 10000, this);
    ui->lineEdit_CycleTime->setUnitText(QStringLiteral("ms"));
    ui->lineEdit_StepValue->setUnitText(QStringLiteral("ms"));
    ui->lineEdit_CycleTime->setValidator(intervalValidator);
    ui->lineEdit_StepValue->setValidator(intervalValidator);
    ui->tableWidget_Register->setContextMenuPolicy(Qt::CustomContextMenu);

    {
        const QSignalBlocker blocker(ui->comboBox_Baudrate);
        ui->comboBox_Baudrate->clear();
        ui->comboBox_Baudrate->addItems({QStringLiteral("custom"), QStringLiteral("9600"), QStringLiteral("19200"),
                                         QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200"),
                                         QStringLiteral("230400"), QStringLiteral("256000"), QStringLiteral("460800"),
                                         QStringLiteral("921600"), QStringLiteral("1382400")});
        ui->comboBox_Baudrate->setCurrentIndex(5);
    }
    ui->comboBox_Parity->clear();
    ui->comboBox_Parity->addItems({QStringLiteral("None"), QStringLiteral("Even"), QStringLiteral("Odd")});
    ui->comboBox_Parity->setCurrentIndex(0);

    connect(autoSend->timer(), &QTimer::timeout, this, &Dialog::Timer2_Out_Event);
    listRefreshTimer = new QTimer(this);
    connect(listRefreshTimer, &QTimer::timeout, this, &Dialog::Timer1_Out_Event);
    listRefreshTimer->start(1000);

    connect(serialLink->port(), &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        onSerialError(int(error));
    });

    // Enter in a line edit must not click a button.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setDefault(false);
        button->setAutoDefault(false);
    }
    ui->splitter->setStretchFactor(0, 10);
    ui->splitter->setStretchFactor(1, 8);
    ui->tableWidget_Register->setInputMethodHints(Qt::ImhHiddenText);
    ui->tableWidget_Message->setInputMethodHints(Qt::ImhHiddenText);
}

Dialog::~Dialog()
{
    listRefreshTimer->stop();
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
    delete debuggerSettings;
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

QStringList Dialog::tooLongRowNumbers() const
{
    return commands->tooLongRows();
}

QSerialPort *Dialog::serial() const
{
    return serialLink->port();
}

bool Dialog::isAutoSending() const
{
    return autoSend->isRunning();
}

// ---------------------------------------------------------------- settings and look

void Dialog::loadDebuggerSettings()
{
    debuggerSettings = new QSettings(settingsPath(), QSettings::IniFormat);
    debuggerSettings->setIniCodec(QTextCodec::codecForName("UTF-8"));
    const auto readInt = [this](const QString &key) {
        bool ok = false;
        const int value = debuggerSettings->value(key).toString().toInt(&ok);
        return ok ? value : 0;
    };
    lastLoadPath = debuggerSettings->value(QStringLiteral("/set/LastLoadPath")).toString();
    lastSavePath = debuggerSettings->value(QStringLiteral("/set/LastSavePath")).toString();
    debuggerMode = readInt(QStringLiteral("/set/debuggerMode"));
    noAppendHeader = readInt(QStringLiteral("/set/noAppendHeader"));
    noAppendLength = readInt(QStringLiteral("/set/noAppendLength"));
    if (debuggerMode != 0)
        debuggerMode = 1;
    isEditorFun = readInt(QStringLiteral("/set/isEditorFun"));
    if (ui->tabWidget->currentIndex() != debuggerMode)
        ui->tabWidget->setCurrentIndex(debuggerMode);
    else
        on_tabWidget_currentChanged(debuggerMode);
}

void Dialog::saveDebuggerSettings()
{
    debuggerSettings->setValue(QStringLiteral("/set/LastLoadPath"), lastLoadPath);
    debuggerSettings->setValue(QStringLiteral("/set/LastSavePath"), lastSavePath);
    debuggerSettings->setValue(QStringLiteral("/set/debuggerMode"), debuggerMode);
    debuggerSettings->setValue(QStringLiteral("/set/isEditorFun"), isEditorFun);
    debuggerSettings->setValue(QStringLiteral("/set/noAppendHeader"), noAppendHeader);
    debuggerSettings->setValue(QStringLiteral("/set/noAppendLength"), noAppendLength);
    debuggerSettings->sync();
    if (debuggerSettings->status() != QSettings::NoError)
        showMessage(tr("The settings could not be saved to ") + settingsPath());
}

void Dialog::applyLook()
{
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, QColor(0xF0, 0xF2, 0xF5));
    setPalette(windowPalette);
    QPalette tabPalette = ui->tabWidget->palette();
    tabPalette.setColor(QPalette::Window, QColor(0xD9, 0xDF, 0xE7));
    ui->tabWidget->setPalette(tabPalette);
    const QString whitePane = QStringLiteral("QFrame{background: #ffffff;border-radius: 4px;}");
    ui->frame_Command->setStyleSheet(whitePane);
    ui->frame_Message->setStyleSheet(whitePane);
    ui->frame_FileButtons->setStyleSheet(
        whitePane + QStringLiteral("QToolTip{color:#000000;background:#ffffff;border:1px solid gray;border-radius:0px;}"));
    ui->tabWidget->setStyleSheet(panelStyleSheet());
    ui->frame_3->setStyleSheet(QStringLiteral("QFrame{background: #D9DFE7;}") + panelStyleSheet());
    ui->frame_MessageButtons->setStyleSheet(QStringLiteral("QFrame{background: #D9DFE7;}") + panelStyleSheet());
    showComClosed();
    showHidClosed();
    showLoopStopped();
}

void Dialog::showMessage(const QString &text)
{
    pelmora::dialogs::information(this, tr("Message"), text);
}

void Dialog::showComLinking()
{
    ui->pushButton_OpenCom->setText(QStringLiteral("Linking..."));
    ui->pushButton_OpenCom->setStyleSheet(kConnectedLook);
}

void Dialog::showComClosed()
{
    ui->pushButton_OpenCom->setText(QStringLiteral("Open Com Port"));
    ui->pushButton_OpenCom->setStyleSheet(kIdleLook);
}

void Dialog::showHidLinking()
{
    ui->pushButton_ConnectHID->setText(QStringLiteral("Linking..."));
    ui->pushButton_ConnectHID->setStyleSheet(kConnectedLook);
}

void Dialog::showLoopSending()
{
    ui->pushButton_Start_Loop->setText(QStringLiteral("Sending..."));
    ui->pushButton_Start_Loop->setStyleSheet(kConnectedLook);
}

void Dialog::showLoopStopped()
{
    ui->pushButton_Start_Loop->setText(QStringLiteral("Auto Send"));
    ui->pushButton_Start_Loop->setStyleSheet(kIdleLook);
}

void Dialog::showHidClosed()
{
    ui->pushButton_ConnectHID->setText(QStringLiteral("Open HID Device"));
    ui->pushButton_ConnectHID->setStyleSheet(kIdleLook);
}

void Dialog::closeEvent(QCloseEvent *event)
{
    if (commands->modified() == 1) {
        const auto answer = pelmora::dialogs::question(this, tr("Message"), tr("Do you want to save your command?"),
                                                       QMessageBox::Yes | QMessageBox::No);
        // A save that was cancelled or failed keeps the window open, so the list is not lost.
        if (answer == QMessageBox::Yes && !saveCommandList()) {
            event->ignore();
            return;
        }
    }
    saveDebuggerSettings();
    event->accept();
}

void Dialog::on_comboBox_Baudrate_activated(int index)
{
    QComboBox *combo = ui->comboBox_Baudrate;
    if (index == 0) {
        combo->setEditable(true);
        QLineEdit *edit = combo->lineEdit();
        edit->setValidator(new QIntValidator(0, 1382400, edit));
        edit->setStyleSheet(QStringLiteral("QLineEdit{border-radius: 4px;border:none;}"));
        edit->setMaximumWidth(70);
        edit->setFont(QFont(QStringLiteral("Arial"), 11));
        edit->clear();
    } else {
        combo->setEditable(false);
    }
}

// ---------------------------------------------------------------- command frame

int Dialog::frameHeaderWord()
{
    const QString text = debuggerMode == 1 ? ui->lineEdit_SBytes_2->text() : ui->lineEdit_SBytes->text();
    const HeaderWord header = parseHeaderWord(text);
    if (!header.ok)
        showMessage(QStringLiteral("Startbytes Length error"));
    return header.word;
}

int Dialog::buildCommandFrame(const QString &text, QByteArray *out, FrameProblem *problem)
{
    FrameOptions options;
    options.headerWord = frameHeaderWord();
    options.crc = crcEnabled == 1;
    options.noHeader = noAppendHeader != 0;
    options.noLength = noAppendLength != 0;
    return talquist::buildCommandFrame(text, options, out, problem);
}

void Dialog::reportUnbuiltFrame(FrameProblem problem)
{
    if (problem == FrameProblem::TooLong)
        showMessage(tr("The command does not fit into one frame of %1 bytes and was not sent!").arg(kFrameAreaSize));
    else
        showMessage(QStringLiteral("No thing to send!"));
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
    crcEnabled = (debuggerMode == 1 ? ui->checkBox_CRC_EN_2 : ui->checkBox_CRC_EN)->isChecked() ? 1 : 0;
    commands->setCrcEnabled(crcEnabled != 0);
}

void Dialog::SendOne()
{
    // The row of the clicked Send button; the current row when called otherwise.
    QTableWidget *table = ui->tableWidget_Register;
    int row = table->currentRow();
    if (QObject *button = sender()) {
        for (int r = 0; r < table->rowCount(); ++r) {
            if (table->cellWidget(r, ColSend) == button) {
                row = r;
                break;
            }
        }
    }
    sendRow(row);
}

void Dialog::sendRow(int row)
{
    commands->clearTooLongRows();
    readCrcBox();
    Transport *transport = transportFor(debuggerMode);
    if (!transport->isOpen()) {
        showMessage(transport->notOpenMessage());
        return;
    }
    if (row < 0) {
        showMessage(QStringLiteral("No thing to send!"));
        return;
    }
    const QString text = removeBlanksOutsideQuotes(rowCommandText(row));
    const int n = commandLength(text, crcEnabled != 0);
    if (n > 255) {
        showMessage(QStringLiteral("Instruction length ") + QString::number(n)
                    + QStringLiteral(" is out of the maximum range,<br> sending errors may occur!"));
    }
    sendCommand(transport, text);
}

void Dialog::sendCommand(Transport *transport, const QString &text)
{
    QByteArray frame;
    FrameProblem problem = FrameProblem::None;
    if (buildCommandFrame(text, &frame, &problem) == 0) {
        reportUnbuiltFrame(problem);
        return;
    }
    transport->write(frame);
    addSentFramesRows(bytesToHexText(frame));
}

void Dialog::sendSerialCommand(const QString &text)
{
    sendCommand(serialLink.get(), text);
}

void Dialog::sendHidCommand(const QString &text)
{
    sendCommand(hidLink.get(), text);
}

void Dialog::sendFrames(Transport *transport, const QList<QByteArray> &frames)
{
    QByteArray bytes;
    for (const QByteArray &frame : frames)
        bytes += frame;
    if (bytes.isEmpty())
        return;
    transport->write(bytes);
    // Each frame as it was built: joining and cutting again by the header would split
    // a frame whose data hold the header bytes.
    for (const QByteArray &frame : frames) {
        if (!frame.isEmpty())
            addSentFramesRows(bytesToHexText(frame));
    }
}

void Dialog::sendSerialFrames(const QList<QByteArray> &frames)
{
    sendFrames(serialLink.get(), frames);
}

void Dialog::sendHidFrames(const QList<QByteArray> &frames)
{
    sendFrames(hidLink.get(), frames);
}

void Dialog::sendFramesByMode(int mode, const QList<QByteArray> &frames)
{
    if (mode == 0)
        sendSerialFrames(frames);
    else if (mode == 1)
        sendHidFrames(frames);
}

// ---------------------------------------------------------------- receiving

void Dialog::serial_receiveData()
{
    QSerialPort *port = serialLink->port();
    QThread::msleep(2);
    port->waitForReadyRead(5);
    if (port->bytesAvailable() < 2)
        return;
    receiveBytes(port->readAll());
}

void Dialog::hid_receiveData(const HidPacket &packet)
{
    QThread::msleep(2);
    const int length = qBound(0, int(packet.length), HidPacket::kMaxPayload);
    receiveBytes(QByteArray(reinterpret_cast<const char *>(packet.data.data()) + 1, length));
}

void Dialog::receiveBytes(const QByteArray &bytes)
{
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
    messages->addRawRow(text, debuggerMode == 1);
}

void Dialog::on_pushButton_ClearMessage_clicked()
{
    messages->clear();
}

// ---------------------------------------------------------------- command table

bool Dialog::isRowSelected(QTableWidget *table, int row, int column) const
{
    if (table == ui->tableWidget_Register && column == ColSelect)
        return commands->isRowSelected(row);
    return false;
}

QString Dialog::rowCommandText(int row)
{
    return commands->rowCommandText(row);
}

void Dialog::insertCommandRow(int index)
{
    commands->insertCommandRow(index);
}

void Dialog::insertDelayRow(int index)
{
    commands->insertDelayRow(index);
}

void Dialog::insertLoadedRow(const QStringList &fields, int row, bool selected)
{
    commands->insertLoadedRow(fields, row, selected);
}

void Dialog::cloneCommandRow(int row)
{
    commands->cloneCommandRow(row);
}

void Dialog::moveRowDown(int row)
{
    if (!commands->moveRowDown(row))
        showMessage(QStringLiteral("Has reached the bottom!"));
}

void Dialog::moveRowUp(int row)
{
    if (!commands->moveRowUp(row))
        showMessage(QStringLiteral("Has reached the top!"));
}

void Dialog::on_tableWidget_Register_cellChanged(int row, int column)
{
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
    if (table->rect().contains(inTable) && table->verticalScrollBar()->value() == table->verticalScrollBar()->maximum())
        commands->insertCommandRow(table->rowCount());
}

// ---------------------------------------------------------------- menus and row operations

void Dialog::createRegisterMenu()
{
    registerMenu = new QMenu(this);
    QStringList names;
    if (isEditorFun != 0)
        names << QStringLiteral("edit");
    names << QStringLiteral("insert") << QStringLiteral("clone") << QStringLiteral("delete") << QStringLiteral("up")
          << QStringLiteral("down") << QStringLiteral("delay");
    for (const QString &name : qAsConst(names))
        registerMenu->addAction(new QAction(name, this));
    connect(registerMenu, &QMenu::triggered, this, &Dialog::SlotRegisterMenuClicked);
    connect(ui->tableWidget_Register, &QTableWidget::customContextMenuRequested, this,
            &Dialog::tableRegisterContexMenuRequested);
}

void Dialog::createSelectMenu()
{
    selectMenu = new QMenu(this);
    selectMenu->addAction(new QAction(QStringLiteral("select all"), this));
    selectMenu->addAction(new QAction(QStringLiteral("select none"), this));
    connect(selectMenu, &QMenu::triggered, this, &Dialog::SlotSelectMenuClicked);
}

void Dialog::createCmdMenu()
{
    cmdMenu = new QMenu(this);
    for (const char *code : {"10", "03", "42"})
        cmdMenu->addAction(new QAction(QString::fromLatin1(code), this));
    connect(cmdMenu, &QMenu::triggered, this, &Dialog::SlotCmdMenuClicked);
}

QTableWidgetItem *Dialog::liveMenuItem() const
{
    QTableWidget *table = ui->tableWidget_Register;
    if (!menuItem || menuRow < 0 || menuRow >= table->rowCount() || table->item(menuRow, menuColumn) != menuItem)
        return nullptr;
    return menuItem;
}

void Dialog::tableRegisterContexMenuRequested(const QPoint &pos)
{
    QTableWidget *table = ui->tableWidget_Register;
    const QModelIndex index = table->indexAt(pos);
    menuItem = table->itemAt(pos);
    menuRow = index.row();
    menuColumn = index.column();
    QMenu *menu = nullptr;
    if (menuItem && menuColumn != ColSelect && menuColumn != ColCmd) {
        menu = registerMenu;
    } else if (menuItem && menuColumn == ColCmd) {
        if (menuItem->text() != QLatin1String("++"))
            menu = cmdMenu;
    } else if (menuColumn == ColSelect && table->cellWidget(menuRow, menuColumn)) {
        menu = selectMenu;
    }
    if (!menu)
        return;
    if (menuRunner) {
        if (QAction *chosen = menuRunner(menu))
            emit menu->triggered(chosen);
    } else {
        menu->exec(QCursor::pos());
    }
}

void Dialog::SlotCmdMenuClicked(QAction *act)
{
    if (QTableWidgetItem *item = liveMenuItem())
        item->setText(act->text());
}

void Dialog::SlotSelectMenuClicked(QAction *act)
{
    commands->setAllSelected(act->text() == QLatin1String("select all"));
}

void Dialog::SlotRegisterMenuClicked(QAction *act)
{
    QTableWidget *table = ui->tableWidget_Register;
    if (!liveMenuItem())
        return;
    const int row = menuRow;
    const QString name = act->text();
    if (name == QLatin1String("edit")) {
        directEditor->cmdText = cellText(table, row, ColCmd);
        directEditor->addrText = cellText(table, row, ColAddr);
        directEditor->hexData = cellText(table, row, ColData);
        directEditor->dataTypeName = cellText(table, row, ColDataType);
        directEditor->loadEditorFields();
        directEditor->setWindowModality(Qt::ApplicationModal);
        directEditor->show();
        return;
    }
    if (name == QLatin1String("delete")) {
        if (table->rowCount() == 1) {
            showMessage(QStringLiteral("Keep at least one line!"));
            return;
        }
        table->removeRow(row);
        commands->setModified(1);
        return;
    }
    if (name == QLatin1String("insert"))
        insertCommandRow(row);
    else if (name == QLatin1String("clone"))
        cloneCommandRow(row);
    else if (name == QLatin1String("up"))
        moveRowUp(row);
    else if (name == QLatin1String("down"))
        moveRowDown(row);
    else if (name == QLatin1String("delay"))
        insertDelayRow(row);
    commands->setModified(1);
}

void Dialog::editor_dataIn()
{
    if (!liveMenuItem())
        return;
    commands->setRowFromEditor(menuRow, directEditor->cmdText, directEditor->addrText, directEditor->hexData,
                               directEditor->dataTypeName);
}

// ---------------------------------------------------------------- serial transport

void Dialog::refreshComPortList()
{
    const SerialPortListing listing = listSerialPorts();
    if (listing.usbSerialIndex >= 0)
        usbSerialIndex = listing.usbSerialIndex;
    QComboBox *combo = ui->comboBox_Comm;
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(listing.names);
    const int index = combo->findText(portName, Qt::MatchExactly);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

void Dialog::openSerialPort()
{
    QComboBox *baud = ui->comboBox_Baudrate;
    const QString baudText = baud->currentIndex() == 0 && baud->lineEdit() ? baud->lineEdit()->text()
                                                                             : baud->currentText();
    SerialSettings settings;
    settings.baudRate = qint32(baudText.toUInt());
    portName = ui->comboBox_Comm->currentText();
    settings.portName = portName;
    settings.parity = ui->comboBox_Parity->currentIndex();
    if (!serialLink->open(settings)) {
        pelmora::dialogs::warning(nullptr, QStringLiteral("UART"), QStringLiteral("Open fail"));
        return;
    }
    connect(serialLink->port(), &QSerialPort::readyRead, this, &Dialog::serial_receiveData, Qt::UniqueConnection);
    showComLinking();
    ui->comboBox_Comm->setEnabled(false);
    ui->comboBox_Parity->setEnabled(false);
    ui->comboBox_Baudrate->setEnabled(false);
}

void Dialog::closeSerialPort()
{
    if (!serialLink->close())
        return;
    showComClosed();
    ui->comboBox_Comm->setEnabled(true);
    ui->comboBox_Parity->setEnabled(true);
    ui->comboBox_Baudrate->setEnabled(true);
    disconnect(serialLink->port(), &QSerialPort::readyRead, this, &Dialog::serial_receiveData);
}

void Dialog::onSerialError(int error)
{
    // A port that vanishes while open is closed as on its removal, so the window does
    // not keep reading a dead handle: a USB adapter pulled out gives a resource error,
    // the far end of a pseudo-terminal going away an end of file on a node that is gone.
    if (!serialLink->isOpen())
        return;
    const QString location = portName.startsWith(QLatin1Char('/')) ? portName : QStringLiteral("/dev/") + portName;
    const bool gone = error == QSerialPort::ResourceError
                      || (error == QSerialPort::ReadError && !QFileInfo::exists(location));
    if (!gone)
        return;
    QTimer::singleShot(0, this, [this] {
        if (serialLink->isOpen())
            handlePortRemoved(portName);
    });
}

void Dialog::on_pushButton_OpenCom_clicked()
{
    if (serialLink->isOpen())
        closeSerialPort();
    else
        openSerialPort();
}

void Dialog::on_comboBox_Comm_activated(int index)
{
    Q_UNUSED(index)
    openSerialPort();
}

// ---------------------------------------------------------------- HID transport

void Dialog::connectHidDevice()
{
    const QString path = ui->comboBox_Hid_Device->currentText();
    if (!hidLink->open(path, HidReportTransport::reportIdFromText(ui->lineEdit_RpID->text()), hidIniPath())) {
        pelmora::dialogs::warning(nullptr, QStringLiteral("HID"), QStringLiteral("Open fail"));
        return;
    }
    connect(hidThread, &HidThread::packetReceived, this, &Dialog::hid_receiveData, Qt::UniqueConnection);
    connect(hidThread, &HidThread::deviceDisconnected, this, &Dialog::Close_HidDevice_From_thread,
            Qt::UniqueConnection);
    hidThread->startHidIo();
    showHidLinking();
    ui->lineEdit_RpID->setEnabled(false);
    ui->comboBox_Hid_Device->setEnabled(false);
}

void Dialog::disconnectHidDevice()
{
    if (!hidLink->close())
        return;
    showHidClosed();
    ui->lineEdit_RpID->setEnabled(true);
    ui->comboBox_Hid_Device->setEnabled(true);
    disconnect(hidThread, &HidThread::packetReceived, this, &Dialog::hid_receiveData);
    disconnect(hidThread, &HidThread::deviceDisconnected, this, &Dialog::Close_HidDevice_From_thread);
}

void Dialog::on_pushButton_ConnectHID_clicked()
{
    if (hidLink->isOpen())
        disconnectHidDevice();
    else
        connectHidDevice();
}

void Dialog::Close_HidDevice_From_thread()
{
    disconnectHidDevice();
}

void Dialog::on_tabWidget_currentChanged(int index)
{
    if (index == 0) {
        debuggerMode = 0;
        disconnectHidDevice();
    } else if (index == 1) {
        debuggerMode = 1;
        closeSerialPort();
    }
}

void Dialog::fillHidDeviceCombo()
{
    auto *model = new QStandardItemModel(ui->comboBox_Hid_Device);
    for (const QString &path : hidThread->enumerateHidDevices(hidIniPath())) {
        auto *item = new QStandardItem(path);
        item->setToolTip(path);
        model->appendRow(item);
    }
    ui->comboBox_Hid_Device->setModel(model);  // the combo deletes the model it owned
}

void Dialog::Timer1_Out_Event()
{
    listRefreshTimer->stop();
    refreshComPortList();
    if (usbSerialIndex >= 0 && !serialLink->isOpen()
        && ui->comboBox_Comm->itemText(usbSerialIndex) == portName) {
        ui->comboBox_Comm->setCurrentIndex(usbSerialIndex);
    }
    fillHidDeviceCombo();
}

// ---------------------------------------------------------------- command list files and message log

QString Dialog::lastCommandPathFile() const
{
    return configFolder + QStringLiteral("/lastCommand_path.ini");
}

QString Dialog::readLastCommandPath(int index) const
{
    QByteArray bytes;
    if (!pelmora::readWholeFile(lastCommandPathFile(), &bytes, 1 << 20))
        return QString();
    return lastCommandPathLine(bytes, index);
}

void Dialog::writeLastCommandPath(const QString &folder, int index)
{
    if (index != 0 && index != 1)
        return;
    const QString load = index == 0 ? folder : readLastCommandPath(0);
    const QString save = index == 1 ? folder : readLastCommandPath(1);
    pelmora::writeFileAtomically(lastCommandPathFile(), talquist::lastCommandPathFile(load, save));
}

void Dialog::on_pushButton_LoadCommand_clicked()
{
    const QString start = lastLoadPath.isEmpty() ? QCoreApplication::applicationDirPath() : lastLoadPath;
    const QString path =
        pelmora::dialogs::openFileName(this, QStringLiteral("Select command txt files"), start, QStringLiteral("*.txt"));
    if (path.isEmpty())
        return;
    bool opened = false;
    const QStringList lines = pelmora::readListFileLines(path, &opened);
    if (!opened) {
        showMessage(QStringLiteral("Read fail,please check the path!"));
        return;
    }
    QList<CommandListRow> rows;
    bool invalid = false;
    for (const QString &line : lines) {
        CommandListRow row;
        const LineKind kind = parseCommandListLine(line, &row);
        if (kind == LineKind::Row)
            rows.append(row);
        else if (kind == LineKind::Invalid)
            invalid = true;
    }
    commands->load(rows);
    if (invalid)
        showMessage(QStringLiteral("Input Register:Invalid format!"));
    const QString folder = pelmora::pathDirectory(path);
    writeLastCommandPath(folder, 0);
    lastLoadPath = folder;
}

bool Dialog::saveCommandList()
{
    const QString start = lastSavePath.isEmpty() ? QCoreApplication::applicationDirPath() : lastSavePath;
    const QString path =
        pelmora::dialogs::saveFileName(this, QStringLiteral("Select command txt files"), start, QStringLiteral("*.txt"));
    if (path.isEmpty())
        return false;
    QStringList lossyRows;
    const QString content = commands->listFileText(&lossyRows);
    if (!pelmora::writeFileAtomically(path, content.toLocal8Bit())) {
        showMessage(QStringLiteral("Save the file failed"));
        return false;
    }
    commands->setModified(0);
    const QString folder = pelmora::pathDirectory(path);
    writeLastCommandPath(folder, 1);
    lastSavePath = folder;
    if (!lossyRows.isEmpty()) {
        showMessage(tr("Rows %1 were saved, but will not load back as they are: a description beginning with "
                       "\"//\", a line break, or characters other than hex digits in CMD, Addr or Data (quoted text, "
                       "comments) are lost when the list is loaded.")
                        .arg(lossyRows.join(QStringLiteral(", "))));
    }
    return true;
}

void Dialog::on_pushButton_SaveCommand_clicked()
{
    saveCommandList();
}

void Dialog::on_pushButton_SaveMessage_clicked()
{
    const QString start = lastSavePath.isEmpty() ? QCoreApplication::applicationDirPath() : lastSavePath;
    const QString path = pelmora::dialogs::saveFileName(this, QStringLiteral("Save command txt files"), start,
                                                        QStringLiteral("file(*.txt)"));
    if (path.isEmpty())
        return;
    if (!pelmora::writeFileAtomically(path, messages->logFileText().toLocal8Bit())) {
        showMessage(QStringLiteral("Save the file failed"));
        return;
    }
    lastSavePath = pelmora::pathDirectory(path);
}

// ---------------------------------------------------------------- sending selected rows and auto send

bool Dialog::transportReady()
{
    Transport *transport = transportFor(debuggerMode);
    if (!transport->isOpen()) {
        showMessage(transport->notOpenMessage());
        return false;
    }
    return true;
}

void Dialog::reportLongRows()
{
    const QStringList rows = commands->tooLongRows();
    if (rows.isEmpty())
        return;
    QString text = QStringLiteral("row:");
    for (const QString &row : rows)
        text += QLatin1Char(' ') + row;
    showMessage(text + QStringLiteral(" instruction length is out of the maximum range, sending errors may occur!"));
}

void Dialog::reportLeftOutRows(const QList<int> &rows)
{
    if (rows.isEmpty())
        return;
    QStringList numbers;
    for (const int row : rows)
        numbers << QString::number(row + 1);
    showMessage(tr("Rows %1 were left out: their frame does not fit into %2 bytes.")
                    .arg(numbers.join(QStringLiteral(", ")))
                    .arg(kFrameAreaSize));
}

void Dialog::on_pushButton_SendAll_clicked()
{
    if (sendingSelected)
        return;  // a click that arrives while the frames are built
    sendingSelected = true;
    readCrcBox();
    commands->clearTooLongRows();
    if (!transportReady()) {
        sendingSelected = false;
        return;
    }
    const int mode = debuggerMode;
    const QList<PlannedCommand> planned = planSelectedSend(commands->selectedRows(), crcEnabled != 0);
    QList<QByteArray> frames;
    int size = 0;
    QList<int> leftOut;
    for (const PlannedCommand &command : planned) {
        QByteArray frame;
        FrameProblem problem = FrameProblem::None;
        if (buildCommandFrame(command.text, &frame, &problem) == 0) {
            if (problem == FrameProblem::TooLong)
                leftOut += command.rows;
            continue;
        }
        if (size + frame.size() >= kSendAllCapacity) {
            showMessage(QStringLiteral("Too many order!"));
            sendingSelected = false;
            return;
        }
        frames.append(frame);
        size += frame.size();
        QCoreApplication::processEvents();
    }
    reportLongRows();
    reportLeftOutRows(leftOut);
    if (frames.isEmpty()) {
        showMessage(QStringLiteral("Not thing to send!"));
    } else if (mode == debuggerMode && transportReady()) {
        sendFramesByMode(mode, frames);
    }
    sendingSelected = false;
}

void Dialog::on_pushButton_SendAll_2_clicked()
{
    on_pushButton_SendAll_clicked();
}

void Dialog::setAutoSendControlsEnabled(int mode, bool enabled)
{
    QList<QWidget *> widgets{ui->pushButton_LoadCommand, ui->pushButton_ClearCommand, ui->pushButton_SaveCommand,
                             ui->pushButton_SaveMessage, ui->lineEdit_StepValue, ui->lineEdit_CycleTime,
                             ui->tabWidget};
    if (mode == 0)
        widgets << ui->pushButton_OpenCom << ui->pushButton_SendAll << ui->checkBox_CRC_EN << ui->lineEdit_SBytes;
    else
        widgets << ui->pushButton_ConnectHID << ui->checkBox_CRC_EN_2 << ui->pushButton_SendAll_2
                << ui->lineEdit_SBytes_2;
    for (QWidget *widget : qAsConst(widgets))
        widget->setEnabled(enabled);
}

void Dialog::stopAutoSend()
{
    autoSend->stop();
    setAutoSendControlsEnabled(autoSend->mode(), true);
    showLoopStopped();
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
    loopCommands.clear();
    readCrcBox();
    commands->clearTooLongRows();
    if (!transportReady())
        return;
    loopCommands = planAutoSend(commands->selectedRows(), crcEnabled != 0);
    reportLongRows();
    const int interval = ui->lineEdit_StepValue->text().toInt();
    QList<LoopGroup> groups;
    if (interval == 0) {
        const LoopGroups built = buildLoopGroups(loopCommands, [this](const QString &text, bool *tooLong) {
            QByteArray frame;
            FrameProblem problem = FrameProblem::None;
            if (buildCommandFrame(text, &frame, &problem) == 0) {
                *tooLong = problem == FrameProblem::TooLong;
                return QByteArray();
            }
            return frame;
        });
        if (!built.ok) {
            showMessage(built.message);
            return;
        }
        reportLeftOutRows(built.leftOut);
        groups = built.groups;
    }
    if (loopCommands.isEmpty()) {
        showMessage(QStringLiteral("Not a Command was selected to send!"));
        return;
    }
    const int cycleDelay = ui->lineEdit_CycleTime->text().toInt();
    setAutoSendControlsEnabled(debuggerMode, false);
    showLoopSending();
    autoSend->start(debuggerMode, loopCommands, groups, interval, cycleDelay);
}

void Dialog::Timer2_Out_Event()
{
    autoSend->runPass();
}

// ---------------------------------------------------------------- device arrival and removal

void Dialog::handlePortArrived(const QString &name)
{
    listRefreshTimer->start(500);
    messages->addDeviceNotice(QStringLiteral("Uart"), QStringLiteral("Insert ") + name);
}

void Dialog::handlePortRemoved(const QString &name)
{
    if (name == portName) {
        // Auto send stops only when it runs over this port.
        if (autoSend->isRunning() && autoSend->mode() == 0)
            stopAutoSend();
        closeSerialPort();
    }
    messages->addDeviceNotice(QStringLiteral("Uart"), QStringLiteral("Remove ") + name);
    listRefreshTimer->start(500);
}

void Dialog::handleHidArrived(const QString &path)
{
    listRefreshTimer->start(500);
    messages->addDeviceNotice(QStringLiteral("HID"), QStringLiteral("Insert ") + path.toUpper());
}

void Dialog::handleHidRemoved(const QString &path)
{
    const QString name = path.toUpper();
    // Only the unit opened last matches, not another unit of the same kind; it may have
    // been closed already by a failed write, and auto send on it still stops.
    if (hidLink->openedOnce() && name == hidLink->openPath().toUpper()) {
        if (autoSend->isRunning() && autoSend->mode() == 1)
            stopAutoSend();
        disconnectHidDevice();
    }
    messages->addDeviceNotice(QStringLiteral("HID"), QStringLiteral("Remove ") + name);
    listRefreshTimer->start(500);
}

}  // namespace talquist
