#include "debugger/dialog.h"

#include "debugger/celldelegates.h"
#include "debugger/commandlistfile.h"
#include "debugger/commandtext.h"
#include "debugger/devicewatcher.h"
#include "debugger/directeditor.h"
#include "debugger/look.h"
#include "debugger/messagecells.h"
#include "debugger/serialportlist.h"
#include "debugger/unitlineedit.h"
#include "shared/widgets/buttonstyle.h"
#include "shared/dialogs.h"
#include "shared/fileio.h"
#include "shared/listfilelines.h"
#include "shared/pathparts.h"
#include "ui_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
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
const QString kSelectBoxStyle = QStringLiteral(
    "QCheckBox::indicator {width :  18px ;height :  18px ;}"
    "QCheckBox::indicator:unchecked {image:url(:/Image/Checkbox_point_uncheck.png);}"
    "QCheckBox::indicator:unchecked:hover {image:url(:/Image/Checkbox_point_uncheck.png);}"
    "QCheckBox::indicator:checked{image:url(:/Image/Checkbox_point_check.png);}"
    "QCheckBox::indicator:checked:hover{image:url(:/Image/Checkbox_point_check.png);}"
    ".QCheckBox{margin-left:7px;}");
const QString kSendButtonStyle = QStringLiteral(
    "background:transparent;Color:#00A2FF;font-family:Arial;font-size: 23px;font-weight: bold;");
const QString kScrollBarStyle = QStringLiteral(
    "QScrollBar:vertical{background:transparent;width:18px;margin-left:8px;}"
    "QScrollBar::handle:vertical{ background: #c0c0c0;width:10px;border-radius: 5px; min-height:91px; "
    "border-style:flat;}"
    "QScrollBar::handle:vertical::hover{ background: #c0c0c0;border-radius: 5px;width:10px; }"
    "QScrollBar::handle:vertical::pressed{ background: #c0c0c0;border-radius:5px;width:10px; }"
    "QScrollBar::sub-page:vertical {background: transparent; border-style:flat;}"
    "QScrollBar::add-page:vertical {background: transparent;border-style:flat;}"
    "QScrollBar::add-line:vertical{background: transparent;}"
    "QScrollBar::sub-line:vertical {background: transparent;}");
const QString kHeaderStyle = QStringLiteral(
    "QHeaderView::section{border:0px solid rgb(255,255,255);color: #001560;background: #d9dfe7;height: 36px;"
    "font-size: 16px;min-width:60px;}");
const QString kTableStyle = QStringLiteral(
    "QTableWidget{border:none;background: #ffffff;border-radius: 4px;}"
    "QTableWidget::Item{border:0px solid rgb(255,255,255);height:36px;background: #ffffff;"
    "border-bottom:1px solid #f3f3f3;}"
    "QTableWidget::Item::selected{color:#333333}");
const QColor kReceivedColour(0, 130, 255);

enum CommandColumn { ColDescription, ColSelect, ColCmd, ColAddr, ColData, ColCrc, ColSend, ColDataType, ColOriginal };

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

    serialPort = new QSerialPort;
    portName.clear();
    usbSerialIndex = -1;
    hidThread = new HidThread(this, std::move(hidDevice));
    hidThread->loadHidIdList(hidIniPath());
    directEditor = new DirectEditor(this);
    directEditor->setWindowFlags(Qt::Dialog);
    connect(directEditor, &DirectEditor::SendData, this, &Dialog::editor_dataIn);

    delayMarker = QStringLiteral("++");
    m_commandListModified = 0;
    messageBaseRows = 9;
    m_messageRowsUsed = 0;
    m_nextMessageNumber = 1;
    receivedFrames.clear();

    applyLook();
    loadDebuggerSettings();

    watcher = new DeviceWatcher(this);
    connect(watcher, &DeviceWatcher::portArrived, this, &Dialog::handlePortArrived);
    connect(watcher, &DeviceWatcher::portRemoved, this, &Dialog::handlePortRemoved);
    connect(watcher, &DeviceWatcher::hidArrived, this, &Dialog::handleHidArrived);
    connect(watcher, &DeviceWatcher::hidRemoved, this, &Dialog::handleHidRemoved);
    if (!watcher->start())
        showMessage(QStringLiteral("The hardware monitoring registration failed, and the hardware could not be identified!"));

    setupCommandTable();
    setupMessageTable();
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

    autoSendTimer = new QTimer(this);
    connect(autoSendTimer, &QTimer::timeout, this, &Dialog::Timer2_Out_Event);
    listRefreshTimer = new QTimer(this);
    connect(listRefreshTimer, &QTimer::timeout, this, &Dialog::Timer1_Out_Event);
    listRefreshTimer->start(1000);

    connect(serialPort, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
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
    serialPort->close();
    delete hidThread;
    delete serialPort;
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
    if (m_commandListModified == 1) {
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

void Dialog::SendOne()
{
    tooLongRows.clear();
    if (debuggerMode == 0) {
        crcEnabled = ui->checkBox_CRC_EN->isChecked() ? 1 : 0;
        if (!serialPort->isOpen()) {
            showMessage(QStringLiteral("Please open the Com Port!"));
            return;
        }
    } else {
        crcEnabled = ui->checkBox_CRC_EN_2->isChecked() ? 1 : 0;
        if (!hidThread->isHidOpen()) {
            showMessage(QStringLiteral("Please open the HID Device!"));
            return;
        }
    }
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
    if (debuggerMode == 0)
        sendSerialCommand(text);
    else
        sendHidCommand(text);
}

void Dialog::sendSerialCommand(const QString &text)
{
    QByteArray frame;
    FrameProblem problem = FrameProblem::None;
    if (buildCommandFrame(text, &frame, &problem) == 0) {
        reportUnbuiltFrame(problem);
        return;
    }
    serialPort->write(frame);
    serialPort->waitForBytesWritten(2000);
    addSentFramesRows(bytesToHexText(frame));
}

void Dialog::sendHidCommand(const QString &text)
{
    QByteArray frame;
    FrameProblem problem = FrameProblem::None;
    if (buildCommandFrame(text, &frame, &problem) == 0) {
        reportUnbuiltFrame(problem);
        return;
    }
    queueHidFrame(frame, hidPacketSize);
    addSentFramesRows(bytesToHexText(frame));
}

void Dialog::logSentFrames(const QByteArray &frames)
{
    const QString header = headerTextOf(frameHeaderWord());
    const QString text = bytesToHexText(frames);
    const int last = text.lastIndexOf(header);
    if (last < 0) {
        // Frames without header: nothing to cut at, the whole send is one row.
        addSentFramesRows(text);
        return;
    }
    int p = 0;
    int q = text.indexOf(header, p + 7);
    while (q >= 0) {
        addSentFramesRows(text.mid(p, q - p));
        p = q;
        q = text.indexOf(header, p + 7);
    }
    const QByteArray pair = text.mid(last + 6, 2).toLatin1();
    const int length = pair.size() == 2 ? hexPairToByte(pair.at(0), pair.at(1)) : 0;
    addSentFramesRows(text.mid(last, 3 * (length + 3)));
}

void Dialog::sendSerialFrames(const QByteArray &frames)
{
    if (frames.size() < 1)
        return;
    serialPort->write(frames);
    logSentFrames(frames);
    serialPort->waitForBytesWritten(2000);
}

void Dialog::sendHidFrames(const QByteArray &frames)
{
    if (frames.size() < 1)
        return;
    queueHidFrame(frames, hidPacketSize);
    logSentFrames(frames);
}

void Dialog::queueHidFrame(const QByteArray &bytes, int packetSize)
{
    for (const HidPacket &packet : cutIntoReports(bytes, packetSize, reportId))
        hidThread->enqueueHidPacket(packet);
}

// ---------------------------------------------------------------- receiving

void Dialog::serial_receiveData()
{
    QThread::msleep(2);
    serialPort->waitForReadyRead(5);
    if (serialPort->bytesAvailable() < 2)
        return;
    receiveBytes(serialPort->readAll());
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

void Dialog::setupMessageTable()
{
    QTableWidget *table = ui->tableWidget_Message;
    styleTable(table, 8, messageBaseRows);
    table->setHorizontalHeaderLabels({tr("No."), tr("Header"), tr("Length"), tr("CMD"), tr("Addr"), tr("Data"),
                                      tr("CRC"), QString()});
    table->horizontalHeaderItem(5)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int widths[8] = {100, 100, 75, 50, 90, 90, 63, 63};
    for (int c = 0; c < 8; ++c) {
        table->setColumnWidth(c, widths[c]);
        table->horizontalHeader()->setSectionResizeMode(c, c == 5 ? QHeaderView::Stretch : QHeaderView::Fixed);
    }
    for (int r = 0; r < messageBaseRows; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (c == 5)
                setTableCellLeft(table, r, c, QString(), QFont::StyleNormal, false, true);
            else
                setTableCell(table, r, c, QString(), QFont::StyleNormal, false, true);
        }
    }
}

int Dialog::placeMessageRow()
{
    QTableWidget *table = ui->tableWidget_Message;
    if (m_messageRowsUsed > 1024)
        on_pushButton_ClearMessage_clicked();
    int row = m_messageRowsUsed;
    if (m_messageRowsUsed >= messageBaseRows) {
        row = table->rowCount();
        table->insertRow(row);
    }
    ++m_messageRowsUsed;
    setTableCell(table, row, 0, QString::number(m_nextMessageNumber++), QFont::StyleNormal, false, true);
    return row;
}

void Dialog::writeFrameRow(const QString &text, bool received)
{
    QTableWidget *table = ui->tableWidget_Message;
    const int row = placeMessageRow();
    const FrameCells cells = cutFrameText(text, crcEnabled != 0);
    setTableCell(table, row, 1, cells.header, QFont::StyleNormal, false, true);
    setTableCell(table, row, 2, cells.length, QFont::StyleNormal, false, true);
    setTableCell(table, row, 3, cells.cmd, QFont::StyleNormal, false, true);
    setTableCell(table, row, 4, cells.addr, QFont::StyleNormal, false, true);
    setTableCellLeft(table, row, 5, cells.data, QFont::StyleNormal, false, true);
    setTableCell(table, row, 6, cells.crc, QFont::StyleNormal, false, true);
    if (received) {
        for (int c = 0; c <= 6; ++c)
            table->item(row, c)->setForeground(kReceivedColour);
    }
    if (m_messageRowsUsed >= messageBaseRows)
        table->scrollToBottom();
}

void Dialog::addReceivedFrameRow(const QString &text)
{
    writeFrameRow(text, true);
}

void Dialog::addSentFramesRows(const QString &text)
{
    writeFrameRow(text, false);
}

void Dialog::addRawMessageRow(const QString &text)
{
    if (debuggerMode == 1 && isZeroPadding(text))
        return;
    QTableWidget *table = ui->tableWidget_Message;
    const int row = placeMessageRow();
    for (int c : {1, 2, 3, 4, 6})
        setTableCell(table, row, c, QString(), QFont::StyleNormal, false, true);
    setTableCellLeft(table, row, 5, text, QFont::StyleNormal, false, true);
    table->item(row, 0)->setForeground(kReceivedColour);
    table->item(row, 5)->setForeground(kReceivedColour);
    if (m_messageRowsUsed >= messageBaseRows)
        table->scrollToBottom();
}

void Dialog::on_pushButton_ClearMessage_clicked()
{
    QTableWidget *table = ui->tableWidget_Message;
    table->clearContents();
    table->setRowCount(messageBaseRows);
    table->scrollToTop();
    m_messageRowsUsed = 0;
    m_nextMessageNumber = 1;
}

// ---------------------------------------------------------------- command table cells

void Dialog::styleTable(QTableWidget *table, int columns, int rows)
{
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(36);
    table->verticalScrollBar()->setStyleSheet(kScrollBarStyle);
    table->horizontalHeader()->setStyleSheet(kHeaderStyle);
    table->setStyleSheet(kTableStyle);
    table->setShowGrid(false);
    table->setColumnCount(columns);
    table->setRowCount(rows);
    table->verticalHeader()->setVisible(false);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
}

void Dialog::setTableCell(QTableWidget *table, int row, int column, const QString &text, QFont::Style style,
                          bool bold, bool editable)
{
    auto *item = new QTableWidgetItem(text);
    QFont font = QApplication::font();
    font.setStyle(style);
    font.setWeight(bold ? 75 : 50);
    item->setData(Qt::FontRole, font);
    if (!editable)
        item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignCenter);
    table->setItem(row, column, item);
}

void Dialog::setTableCellLeft(QTableWidget *table, int row, int column, const QString &text, QFont::Style style,
                              bool bold, bool editable)
{
    setTableCell(table, row, column, text, style, bold, editable);
    table->item(row, column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void Dialog::setCheckBoxCell(QTableWidget *table, int row, int column, bool checked)
{
    auto *holder = new QWidget(table);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *box = new QCheckBox(holder);
    box->setStyleSheet(kSelectBoxStyle);
    box->setChecked(checked);
    layout->addWidget(box);
    layout->setAlignment(box, Qt::AlignCenter);
    // Toggling Select changes what the list file holds.
    connect(box, &QCheckBox::toggled, this, [this] { m_commandListModified = 1; });
    table->setCellWidget(row, column, holder);
}

void Dialog::setSendButtonCell(QTableWidget *table, int row, int column)
{
    auto *button = new QPushButton;
    button->setFlat(true);
    button->setStyleSheet(kSendButtonStyle);
    button->setIcon(QIcon(QStringLiteral(":/Image/Send.png")));
    button->setDefault(false);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, &Dialog::SendOne);
    table->setCellWidget(row, column, button);
}

bool Dialog::isRowSelected(QTableWidget *table, int row, int column) const
{
    QWidget *holder = table->cellWidget(row, column);
    if (!holder || !holder->layout() || !holder->layout()->itemAt(0))
        return false;
    auto *box = qobject_cast<QCheckBox *>(holder->layout()->itemAt(0)->widget());
    return box && box->isChecked();
}

void Dialog::setupCommandTable()
{
    QTableWidget *table = ui->tableWidget_Register;
    const QSignalBlocker blocker(table);
    styleTable(table, 9, 9);
    table->setHorizontalHeaderLabels({tr("Description"), tr("Select"), tr("CMD"), tr("Addr"), tr("Data"), tr("CRC"),
                                      tr("Send"), tr("DataType"), tr("OriginalData")});
    table->horizontalHeaderItem(ColData)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->horizontalHeaderItem(ColOriginal)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int widths[9] = {200, 75, 50, 90, 90, 63, 63, 63, 150};
    for (int c = 0; c < 9; ++c) {
        table->setColumnWidth(c, widths[c]);
        table->horizontalHeader()->setSectionResizeMode(
            c, (c == ColData || c == ColOriginal) ? QHeaderView::Stretch : QHeaderView::Fixed);
    }
    table->setRowCount(0);
    for (int r = 0; r < 9; ++r)
        insertCommandRow(r);
    table->setColumnHidden(ColDataType, true);
    table->setColumnHidden(ColOriginal, true);

    addrDelegate = new AddrDelegate(this);
    dataDelegate = new DataDelegate(this);
    table->setItemDelegateForColumn(ColAddr, addrDelegate);
    table->setItemDelegateForColumn(ColData, dataDelegate);
    connect(addrDelegate, &AddrDelegate::enterdata, this, &Dialog::on_DataEnter);
    connect(addrDelegate, &AddrDelegate::AfterCommitData, this, &Dialog::on_DataEdited);
    connect(dataDelegate, &DataDelegate::enterdata, this, &Dialog::on_DataEnter);
}

void Dialog::insertCommandRow(int index)
{
    if (index > 512)
        return;
    QTableWidget *table = ui->tableWidget_Register;
    const QSignalBlocker blocker(table);
    table->insertRow(index);
    setTableCell(table, index, ColDescription, QString(), QFont::StyleNormal, false, true);
    setCheckBoxCell(table, index, ColSelect, false);
    setTableCell(table, index, ColCmd, QString(), QFont::StyleNormal, false, true);
    setTableCell(table, index, ColAddr, QString(), QFont::StyleNormal, false, true);
    setTableCellLeft(table, index, ColData, QString(), QFont::StyleNormal, false, true);
    setTableCell(table, index, ColCrc, QString(), QFont::StyleNormal, false, true);
    setSendButtonCell(table, index, ColSend);
    setTableCell(table, index, ColDataType, QStringLiteral("short"), QFont::StyleNormal, false, true);
    setTableCellLeft(table, index, ColOriginal, QString(), QFont::StyleNormal, false, true);
}

void Dialog::insertDelayRow(int index)
{
    QTableWidget *table = ui->tableWidget_Register;
    const int before = table->rowCount();
    insertCommandRow(index);
    if (table->rowCount() == before)
        return;
    setTableCell(table, index, ColDescription, QStringLiteral("Daley(ms)"), QFont::StyleNormal, false, true);
    setCheckBoxCell(table, index, ColSelect, false);
    setTableCell(table, index, ColCmd, delayMarker, QFont::StyleNormal, false, true);
    setTableCell(table, index, ColAddr, QString(), QFont::StyleNormal, false, true);
    setTableCellLeft(table, index, ColData, QStringLiteral("1000"), QFont::StyleNormal, false, true);
    setTableCell(table, index, ColCrc, QString(), QFont::StyleNormal, false, true);
    setSendButtonCell(table, index, ColSend);
    setTableCell(table, index, ColDataType, QString(), QFont::StyleNormal, false, true);
    setTableCellLeft(table, index, ColOriginal, QString(), QFont::StyleNormal, false, true);
}

void Dialog::insertLoadedRow(const QStringList &fields, int row, bool selected)
{
    QTableWidget *table = ui->tableWidget_Register;
    const QSignalBlocker blocker(table);
    const auto field = [&fields](int i) { return i < fields.size() ? fields.at(i) : QString(); };
    if (row == table->rowCount())
        table->insertRow(row);
    setTableCell(table, row, ColDescription, field(0), QFont::StyleNormal, false, true);
    setCheckBoxCell(table, row, ColSelect, selected);
    if (field(1) == delayMarker) {
        setTableCell(table, row, ColCmd, field(1), QFont::StyleNormal, false, true);
        setTableCell(table, row, ColAddr, QString(), QFont::StyleNormal, false, true);
        setTableCellLeft(table, row, ColData, field(2), QFont::StyleNormal, false, true);
        setTableCell(table, row, ColCrc, QString(), QFont::StyleNormal, false, true);
    } else {
        setTableCell(table, row, ColCmd, field(1) == QLatin1String("%%") ? QString() : field(1), QFont::StyleNormal,
                     false, true);
        setTableCell(table, row, ColAddr, field(2) == QLatin1String("%%%%") ? QString() : field(2),
                     QFont::StyleNormal, false, true);
        setTableCellLeft(table, row, ColData, field(3), QFont::StyleNormal, false, true);
        const QString text = rowCommandText(row).remove(QLatin1Char(' '));
        setTableCell(table, row, ColCrc, crcCellText(text, delayMarker), QFont::StyleNormal, false, true);
    }
    setSendButtonCell(table, row, ColSend);
    setTableCell(table, row, ColDataType, QString(), QFont::StyleNormal, false, true);
    setTableCellLeft(table, row, ColOriginal, QString(), QFont::StyleNormal, false, true);
}

QString Dialog::rowCommandText(int row)
{
    QTableWidget *table = ui->tableWidget_Register;
    const auto cellText = [table, row](int column) {
        const QTableWidgetItem *item = table->item(row, column);
        return item ? item->text() : QString();
    };
    const QString text = removeBlanksOutsideQuotes(cellText(ColCmd) + cellText(ColAddr) + cellText(ColData));
    if (isTooLongForLengthByte(text, crcEnabled != 0))
        tooLongRows.append(QString::number(row + 1));
    return text;
}

void Dialog::on_tableWidget_Register_cellChanged(int row, int column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    On_tableWidget_Register_textchange();
}

void Dialog::On_tableWidget_Register_textchange()
{
    QTableWidget *table = ui->tableWidget_Register;
    const QSignalBlocker blocker(table);
    m_commandListModified = 1;
    const int row = table->currentRow();
    if (row < 0 || !table->item(row, ColCrc))
        return;
    const QString text = rowCommandText(row).remove(QLatin1Char(' '));
    table->item(row, ColCrc)->setText(crcCellText(text, delayMarker));
}

void Dialog::on_tableWidget_Register_cellClicked(int row, int column)
{
    Q_UNUSED(row)
    Q_UNUSED(column)
}

void Dialog::on_DataEdited()
{
    QTableWidget *table = ui->tableWidget_Register;
    const int row = table->currentRow();
    const int column = table->currentColumn();
    const QTableWidgetItem *item = table->item(row, column);
    if (!item || item->text().isEmpty() || column != ColAddr)
        return;
    setTableCell(table, row, column, addressText(addressValue(item->text())), QFont::StyleNormal, false, true);
}

void Dialog::on_DataEnter()
{
    QTableWidget *table = ui->tableWidget_Register;
    const int row = table->currentRow();
    const int column = table->currentColumn();
    if (row < 0)
        return;
    if (column == ColAddr) {
        const QTableWidgetItem *addr = table->item(row, ColAddr);
        const QTableWidgetItem *above = row > 0 ? table->item(row - 1, ColAddr) : nullptr;
        if (addr && addr->text().isEmpty() && above && !above->text().isEmpty()) {
            setTableCell(table, row, ColAddr, addressText(addressValue(above->text()) + 1), QFont::StyleNormal,
                         false, true);
        }
        if (QTableWidgetItem *data = table->item(row, ColData)) {
            table->setCurrentItem(data);
            table->editItem(data);
        }
    } else if (column == ColData) {
        if (QTableWidgetItem *next = table->item(row + 1, ColAddr)) {
            table->setCurrentItem(next);
            table->editItem(next);
        } else {
            table->setCurrentItem(nullptr);
        }
    }
}

void Dialog::on_pushButton_ClearCommand_clicked()
{
    QTableWidget *table = ui->tableWidget_Register;
    for (int r = table->rowCount() - 1; r >= 0; --r)
        table->removeRow(r);
    for (int r = 0; r < 9; ++r)
        insertCommandRow(0);
    m_commandListModified = 0;
}

void Dialog::wheelEvent(QWheelEvent *event)
{
    QTableWidget *table = ui->tableWidget_Register;
    const QPoint inTable = table->mapFromGlobal(event->globalPosition().toPoint());
    if (table->rect().contains(inTable) && table->verticalScrollBar()->value() == table->verticalScrollBar()->maximum())
        insertCommandRow(table->rowCount());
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
    QTableWidget *table = ui->tableWidget_Register;
    const bool checked = act->text() == QLatin1String("select all");
    for (int r = 0; r < table->rowCount(); ++r)
        setCheckBoxCell(table, r, ColSelect, checked);
    m_commandListModified = 1;
}

void Dialog::SlotRegisterMenuClicked(QAction *act)
{
    QTableWidget *table = ui->tableWidget_Register;
    if (!liveMenuItem())
        return;
    const int row = menuRow;
    const QString name = act->text();
    if (name == QLatin1String("edit")) {
        const auto text = [table, row](int column) {
            const QTableWidgetItem *item = table->item(row, column);
            return item ? item->text() : QString();
        };
        directEditor->cmdText = text(ColCmd);
        directEditor->addrText = text(ColAddr);
        directEditor->hexData = text(ColData);
        directEditor->dataTypeName = text(ColDataType);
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
        m_commandListModified = 1;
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
    m_commandListModified = 1;
}

void Dialog::copyCommandRow(int from, int to)
{
    QTableWidget *table = ui->tableWidget_Register;
    const auto text = [table, from](int column) {
        const QTableWidgetItem *item = table->item(from, column);
        return item ? item->text() : QString();
    };
    setTableCell(table, to, ColDescription, text(ColDescription), QFont::StyleNormal, false, true);
    setTableCell(table, to, ColCmd, text(ColCmd), QFont::StyleNormal, false, true);
    setTableCell(table, to, ColAddr, text(ColAddr), QFont::StyleNormal, false, true);
    setTableCellLeft(table, to, ColData, text(ColData), QFont::StyleNormal, false, true);
    setTableCell(table, to, ColCrc, text(ColCrc), QFont::StyleNormal, false, true);
    setTableCell(table, to, ColDataType, text(ColDataType), QFont::StyleNormal, false, true);
    setTableCellLeft(table, to, ColOriginal, text(ColOriginal), QFont::StyleNormal, false, true);
    setCheckBoxCell(table, to, ColSelect, isRowSelected(table, from, ColSelect));
    setSendButtonCell(table, to, ColSend);
}

void Dialog::cloneCommandRow(int row)
{
    QTableWidget *table = ui->tableWidget_Register;
    const int before = table->rowCount();
    insertCommandRow(row + 1);
    if (table->rowCount() == before)
        return;
    copyCommandRow(row, row + 1);
}

void Dialog::moveRowDown(int row)
{
    QTableWidget *table = ui->tableWidget_Register;
    const QSignalBlocker blocker(table);
    if (row >= table->rowCount() - 1) {
        showMessage(QStringLiteral("Has reached the bottom!"));
        return;
    }
    table->insertRow(row + 2);
    copyCommandRow(row, row + 2);
    table->removeRow(row);
}

void Dialog::moveRowUp(int row)
{
    QTableWidget *table = ui->tableWidget_Register;
    const QSignalBlocker blocker(table);
    if (row <= 0) {
        showMessage(QStringLiteral("Has reached the top!"));
        return;
    }
    table->insertRow(row - 1);
    copyCommandRow(row + 1, row - 1);
    table->removeRow(row + 1);
}

void Dialog::editor_dataIn()
{
    QTableWidget *table = ui->tableWidget_Register;
    if (!liveMenuItem())
        return;
    const int row = menuRow;
    setTableCell(table, row, ColCmd, directEditor->cmdText, QFont::StyleNormal, false, true);
    setTableCell(table, row, ColAddr, directEditor->addrText, QFont::StyleNormal, false, true);
    setTableCellLeft(table, row, ColData, spacePairsFromEnd(directEditor->hexData), QFont::StyleNormal, false, true);
    setTableCell(table, row, ColDataType, directEditor->dataTypeName, QFont::StyleNormal, false, true);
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
    if (serialPort->isOpen()) {
        serialPort->clear(QSerialPort::AllDirections);
        serialPort->close();
    }
    QComboBox *baud = ui->comboBox_Baudrate;
    const QString baudText = baud->currentIndex() == 0 && baud->lineEdit() ? baud->lineEdit()->text()
                                                                             : baud->currentText();
    const qint32 baudRate = qint32(baudText.toUInt());
    portName = ui->comboBox_Comm->currentText();
    serialPort->setPortName(portName);
    serialPort->setBaudRate(baudRate);
    serialPort->setDataBits(QSerialPort::Data8);
    const int parity = ui->comboBox_Parity->currentIndex();
    serialPort->setParity(parity == 1 ? QSerialPort::EvenParity
                                      : parity == 2 ? QSerialPort::OddParity : QSerialPort::NoParity);
    serialPort->setStopBits(QSerialPort::OneStop);
    serialPort->setFlowControl(QSerialPort::NoFlowControl);
    if (!serialPort->open(QIODevice::ReadWrite)) {
        pelmora::dialogs::warning(nullptr, QStringLiteral("UART"), QStringLiteral("Open fail"));
        return;
    }
    connect(serialPort, &QSerialPort::readyRead, this, &Dialog::serial_receiveData, Qt::UniqueConnection);
    showComLinking();
    ui->comboBox_Comm->setEnabled(false);
    ui->comboBox_Parity->setEnabled(false);
    ui->comboBox_Baudrate->setEnabled(false);
}

void Dialog::closeSerialPort()
{
    if (!serialPort->isOpen())
        return;
    serialPort->clear(QSerialPort::AllDirections);
    serialPort->close();
    showComClosed();
    ui->comboBox_Comm->setEnabled(true);
    ui->comboBox_Parity->setEnabled(true);
    ui->comboBox_Baudrate->setEnabled(true);
    disconnect(serialPort, &QSerialPort::readyRead, this, &Dialog::serial_receiveData);
}

void Dialog::onSerialError(int error)
{
    // A port that vanishes while open is closed as on its removal, so the window does
    // not keep reading a dead handle: a USB adapter pulled out gives a resource error,
    // the far end of a pseudo-terminal going away an end of file on a node that is gone.
    if (!serialPort->isOpen())
        return;
    const QString location = portName.startsWith(QLatin1Char('/')) ? portName : QStringLiteral("/dev/") + portName;
    const bool gone = error == QSerialPort::ResourceError
                      || (error == QSerialPort::ReadError && !QFileInfo::exists(location));
    if (!gone)
        return;
    QTimer::singleShot(0, this, [this] {
        if (serialPort->isOpen())
            handlePortRemoved(portName);
    });
}

void Dialog::on_pushButton_OpenCom_clicked()
{
    if (serialPort->isOpen()) {
        serialPort->clear(QSerialPort::AllDirections);
        closeSerialPort();
    } else {
        openSerialPort();
    }
}

void Dialog::on_comboBox_Comm_activated(int index)
{
    Q_UNUSED(index)
    openSerialPort();
}

// ---------------------------------------------------------------- HID transport

void Dialog::connectHidDevice()
{
    if (hidThread->isHidOpen()) {
        hidThread->stopHidIo();
        hidThread->closeHid();
    }
    QString idText = ui->lineEdit_RpID->text().trimmed();
    if (idText.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        idText = idText.mid(2);
    bool ok = false;
    uint id = idText.toUInt(&ok, 16);
    if (!ok || id > 65535)
        id = 0;
    reportId = quint8(qMin(id, 255u));
    const QString path = ui->comboBox_Hid_Device->currentText();
    if (!hidThread->openHidByPath(path)) {
        pelmora::dialogs::warning(nullptr, QStringLiteral("HID"), QStringLiteral("Open fail"));
        return;
    }
    const quint32 word = hidThread->idWordForPath(path);
    openVid = quint16(word >> 16);
    openPid = quint16(word & 0xFFFF);
    openHidPath = path;
    hidOpenedOnce = true;
    hidPacketSize = hidPacketSizeFor(word, hidIniPath());
    hidThread->setPacketSize(hidPacketSize);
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
    if (!hidThread->isHidOpen())
        return;
    hidThread->stopHidIo();
    hidThread->closeHid();
    showHidClosed();
    ui->lineEdit_RpID->setEnabled(true);
    ui->comboBox_Hid_Device->setEnabled(true);
    disconnect(hidThread, &HidThread::packetReceived, this, &Dialog::hid_receiveData);
    disconnect(hidThread, &HidThread::deviceDisconnected, this, &Dialog::Close_HidDevice_From_thread);
}

void Dialog::on_pushButton_ConnectHID_clicked()
{
    if (hidThread->isHidOpen())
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
    if (usbSerialIndex >= 0 && !serialPort->isOpen()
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
    QTableWidget *table = ui->tableWidget_Register;
    for (int r = table->rowCount() - 1; r >= 0; --r)
        table->removeRow(r);
    for (int r = 0; r < 9; ++r)
        insertCommandRow(0);
    for (int i = 0; i < rows.size(); ++i)
        insertLoadedRow(rows.at(i).loadedFields(), i, rows.at(i).selected);
    m_commandListModified = 0;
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
    QTableWidget *table = ui->tableWidget_Register;
    const auto text = [table](int row, int column) {
        const QTableWidgetItem *item = table->item(row, column);
        return item ? item->text() : QString();
    };
    QString content;
    QStringList lossyRows;
    for (int r = 0; r < table->rowCount(); ++r) {
        const QString description = text(r, ColDescription);
        const bool selected = isRowSelected(table, r, ColSelect);
        const QString cmd = text(r, ColCmd);
        const QString addr = text(r, ColAddr);
        const QString data = text(r, ColData);
        const QString line = commandListLine(description, selected, cmd, addr, data, delayMarker);
        if (line.isEmpty())
            continue;
        content += line + QLatin1Char('\n');
        // A row that would come back different when the file is loaded is named.
        CommandListRow back;
        const bool delay = cmd == delayMarker;
        const bool same = parseCommandListLine(line, &back) == LineKind::Row && back.description == description
                          && back.selected == selected && back.delay == delay
                          && (delay || (back.cmd == (cmd.isEmpty() ? QStringLiteral("%%") : cmd)
                                        && back.addr == (addr.isEmpty() ? QStringLiteral("%%%%") : addr)))
                          && QString(back.data).remove(QLatin1Char(' ')) == QString(data).remove(QLatin1Char(' '));
        if (!same)
            lossyRows.append(QString::number(r + 1));
    }
    if (!pelmora::writeFileAtomically(path, content.toLocal8Bit())) {
        showMessage(QStringLiteral("Save the file failed"));
        return false;
    }
    m_commandListModified = 0;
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
    QTableWidget *table = ui->tableWidget_Message;
    QString content;
    for (int r = 0; r < m_messageRowsUsed && r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c <= 6; ++c) {
            const QTableWidgetItem *item = table->item(r, c);
            cells << (item ? item->text() : QString());
        }
        if (cells.first() == QLatin1String("Uart"))
            continue;
        content += messageLogLine(cells) + QLatin1Char('\n');
    }
    if (!pelmora::writeFileAtomically(path, content.toLocal8Bit())) {
        showMessage(QStringLiteral("Save the file failed"));
        return;
    }
    lastSavePath = pelmora::pathDirectory(path);
}

// ---------------------------------------------------------------- sending selected rows and auto send

namespace {

constexpr int kSendAllCapacity = 16384;
constexpr int kLoopGroupCount = 128;

}  // namespace

bool Dialog::transportReady()
{
    if (debuggerMode == 0 && !serialPort->isOpen()) {
        showMessage(QStringLiteral("Please open the Com Port!"));
        return false;
    }
    if (debuggerMode == 1 && !hidThread->isHidOpen()) {
        showMessage(QStringLiteral("Please open the HID Device!"));
        return false;
    }
    return true;
}

QList<SelectedRow> Dialog::collectSelectedRows()
{
    QTableWidget *table = ui->tableWidget_Register;
    const auto text = [table](int row, int column) {
        const QTableWidgetItem *item = table->item(row, column);
        return item ? item->text() : QString();
    };
    QList<SelectedRow> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        if (!isRowSelected(table, r, ColSelect))
            continue;
        SelectedRow row;
        row.row = r;
        row.cmd = text(r, ColCmd);
        row.delay = row.cmd == delayMarker;
        row.addr = text(r, ColAddr).remove(QLatin1Char(' '));
        row.data = text(r, ColData).remove(QLatin1Char(' '));
        row.text = rowCommandText(r);
        rows.append(row);
    }
    return rows;
}

void Dialog::reportLongRows()
{
    if (tooLongRows.isEmpty())
        return;
    QString text = QStringLiteral("row:");
    for (const QString &row : qAsConst(tooLongRows))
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

void Dialog::sendFramesByMode(int mode, const QByteArray &frames)
{
    if (mode == 0)
        sendSerialFrames(frames);
    else if (mode == 1)
        sendHidFrames(frames);
}

void Dialog::on_pushButton_SendAll_clicked()
{
    if (sendingSelected)
        return;  // a click that arrives while the frames are built
    sendingSelected = true;
    crcEnabled = (debuggerMode == 1 ? ui->checkBox_CRC_EN_2 : ui->checkBox_CRC_EN)->isChecked() ? 1 : 0;
    tooLongRows.clear();
    if (!transportReady()) {
        sendingSelected = false;
        return;
    }
    const int mode = debuggerMode;
    const QList<PlannedCommand> planned = planSelectedSend(collectSelectedRows(), crcEnabled != 0);
    QByteArray buffer;
    QList<int> leftOut;
    for (const PlannedCommand &command : planned) {
        QByteArray frame;
        FrameProblem problem = FrameProblem::None;
        if (buildCommandFrame(command.text, &frame, &problem) == 0) {
            if (problem == FrameProblem::TooLong)
                leftOut += command.rows;
            continue;
        }
        if (buffer.size() + frame.size() >= kSendAllCapacity) {
            showMessage(QStringLiteral("Too many order!"));
            sendingSelected = false;
            return;
        }
        buffer.append(frame);
        QCoreApplication::processEvents();
    }
    reportLongRows();
    reportLeftOutRows(leftOut);
    if (buffer.isEmpty()) {
        showMessage(QStringLiteral("Not thing to send!"));
    } else if (mode == debuggerMode && transportReady()) {
        sendFramesByMode(mode, buffer);
    }
    sendingSelected = false;
}

void Dialog::on_pushButton_SendAll_2_clicked()
{
    on_pushButton_SendAll_clicked();
}

bool Dialog::buildLoopGroups()
{
    loopGroups.clear();
    loopGroups.append(LoopGroup());
    QList<int> leftOut;
    for (const PlannedCommand &entry : qAsConst(loopCommands)) {
        if (entry.delay) {
            if (entry.text.size() == 2)
                continue;
            if (loopGroups.size() >= kLoopGroupCount) {
                showMessage(QStringLiteral("Too many order!"));
                return false;
            }
            LoopGroup delay;
            delay.delay = true;
            delay.delayMs = delayMilliseconds(entry.text);
            loopGroups.append(delay);
            loopGroups.append(LoopGroup());  // what follows goes into a fresh frames group
            continue;
        }
        QByteArray frame;
        FrameProblem problem = FrameProblem::None;
        if (buildCommandFrame(entry.text, &frame, &problem) == 0) {
            if (problem == FrameProblem::TooLong)
                leftOut += entry.rows;
            continue;
        }
        if (loopGroups.size() > kLoopGroupCount) {
            showMessage(QStringLiteral("Too many order!"));
            return false;
        }
        if (loopGroups.last().frames.size() + frame.size() > kFrameAreaSize) {
            showMessage(QStringLiteral("Too many order between delay!"));
            return false;
        }
        loopGroups.last().frames.append(frame);
    }
    if (loopGroups.size() > kLoopGroupCount)
        loopGroups.removeLast();  // the empty frames group after a delay in the last group
    reportLeftOutRows(leftOut);
    return true;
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
    autoSendRunning = false;
    autoSendTimer->stop();
    setAutoSendControlsEnabled(autoSendMode, true);
    showLoopStopped();
}

void Dialog::on_pushButton_Start_Loop_clicked()
{
    if (autoSendRunning) {
        stopAutoSend();
        return;
    }
    // A stopped run may still be finishing its pass; it walks its own copy of the plan.
    if (autoSendPassRunning)
        return;
    loopCommands.clear();
    crcEnabled = (debuggerMode == 1 ? ui->checkBox_CRC_EN_2 : ui->checkBox_CRC_EN)->isChecked() ? 1 : 0;
    tooLongRows.clear();
    if (!transportReady())
        return;
    loopCommands = planAutoSend(collectSelectedRows(), crcEnabled != 0);
    reportLongRows();
    if (ui->lineEdit_StepValue->text().toInt() == 0 && !buildLoopGroups())
        return;
    if (loopCommands.isEmpty()) {
        showMessage(QStringLiteral("Not a Command was selected to send!"));
        return;
    }
    loopCycleDelay = ui->lineEdit_CycleTime->text().toInt();
    autoSendMode = debuggerMode;
    setAutoSendControlsEnabled(autoSendMode, false);
    showLoopSending();
    loopInterval = ui->lineEdit_StepValue->text().toInt();
    autoSendRunning = true;
    autoSendTimer->start(loopCycleDelay);
}

void Dialog::waitMilliseconds(int ms)
{
    // A coarse timer may run out a little early; the wait lasts at least ms.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QEventLoop loop;
        QTimer::singleShot(int(ms - clock.elapsed()), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void Dialog::Timer2_Out_Event()
{
    autoSendTimer->stop();
    if (autoSendRunning && !autoSendPassRunning) {
        autoSendPassRunning = true;
        const int mode = autoSendMode;
        if (loopInterval == 0) {
            const QList<LoopGroup> groups = loopGroups;
            for (const LoopGroup &group : groups) {
                if (group.delay)
                    waitMilliseconds(group.delayMs);
                else if (autoSendRunning && !group.frames.isEmpty())
                    sendFramesByMode(mode, group.frames);
            }
        } else {
            const QList<PlannedCommand> entries = loopCommands;
            const int interval = loopInterval;
            for (const PlannedCommand &entry : entries) {
                if (entry.delay) {
                    if (entry.text.size() > 2)
                        waitMilliseconds(delayMilliseconds(entry.text));
                } else if (autoSendRunning) {
                    if (mode == 0)
                        sendSerialCommand(entry.text);
                    else
                        sendHidCommand(entry.text);
                    waitMilliseconds(interval);
                }
            }
        }
        autoSendPassRunning = false;
    }
    QCoreApplication::processEvents();
    if (autoSendRunning)
        autoSendTimer->start(loopCycleDelay);
}

// ---------------------------------------------------------------- device arrival and removal

void Dialog::addDeviceNotice(const QString &kind, const QString &text)
{
    QTableWidget *table = ui->tableWidget_Message;
    int row = m_messageRowsUsed;
    if (m_messageRowsUsed >= messageBaseRows) {
        row = table->rowCount();
        table->insertRow(row);
    }
    ++m_messageRowsUsed;
    setTableCell(table, row, 0, kind, QFont::StyleNormal, false, true);
    setTableCellLeft(table, row, 5, text, QFont::StyleNormal, false, true);
}

void Dialog::handlePortArrived(const QString &name)
{
    listRefreshTimer->start(500);
    addDeviceNotice(QStringLiteral("Uart"), QStringLiteral("Insert ") + name);
}

void Dialog::handlePortRemoved(const QString &name)
{
    if (name == portName) {
        // Auto send stops only when it runs over this port.
        if (autoSendRunning && autoSendMode == 0)
            stopAutoSend();
        closeSerialPort();
    }
    addDeviceNotice(QStringLiteral("Uart"), QStringLiteral("Remove ") + name);
    listRefreshTimer->start(500);
}

void Dialog::handleHidArrived(const QString &path)
{
    listRefreshTimer->start(500);
    addDeviceNotice(QStringLiteral("HID"), QStringLiteral("Insert ") + path.toUpper());
}

void Dialog::handleHidRemoved(const QString &path)
{
    const QString name = path.toUpper();
    // Only the unit opened last matches, not another unit of the same kind; it may have
    // been closed already by a failed write, and auto send on it still stops.
    if (hidOpenedOnce && name == openHidPath.toUpper()) {
        if (autoSendRunning && autoSendMode == 1)
            stopAutoSend();
        disconnectHidDevice();
    }
    addDeviceNotice(QStringLiteral("HID"), QStringLiteral("Remove ") + name);
    listRefreshTimer->start(500);
}

}  // namespace talquist
