#pragma once
// The debugger's one window: the command table, the Message table, the Uart and HID
// tabs, and the sending and receiving of command frames.

#include "debugger/commandframe.h"
#include "debugger/hidtransport.h"
#include "debugger/receivebuffer.h"
#include "debugger/sendplan.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QSerialPort;
class QSettings;
class QTableWidget;
class QTableWidgetItem;
class QTimer;

namespace Ui {
class Dialog;
}

namespace talquist {

class AddrDelegate;
class DataDelegate;
class DirectEditor;
class DeviceWatcher;

class Dialog : public QDialog
{
    Q_OBJECT
public:
    // settingsFolder holds debuggerConfig.ini and hidDeviceID.ini (the program's folder
    // when empty); hidDevice replaces the hidapi device (tests).
    explicit Dialog(QWidget *parent = nullptr, const QString &settingsFolder = QString(),
                    std::unique_ptr<HidDevice> hidDevice = {});
    ~Dialog() override;

    // Runs a context menu and returns the chosen action; the default pops it up at the
    // cursor. Tests replace it to choose an action without a modal pop-up.
    using MenuRunner = std::function<QAction *(QMenu *menu)>;
    void setMenuRunner(MenuRunner runner) { menuRunner = std::move(runner); }

    Ui::Dialog *form() const { return ui; }
    QString settingsPath() const;
    QString hidIniPath() const;
    int commandListModified() const { return m_commandListModified; }
    int messageRowsUsed() const { return m_messageRowsUsed; }
    int nextMessageNumber() const { return m_nextMessageNumber; }
    const ReceiveBuffer &receiveBuffer() const { return receivedFrames; }
    QStringList tooLongRowNumbers() const { return tooLongRows; }
    HidThread *hidTransport() const { return hidThread; }
    QSerialPort *serial() const { return serialPort; }
    int mode() const { return debuggerMode; }
    QString lastLoadFolder() const { return lastLoadPath; }
    QString lastSaveFolder() const { return lastSavePath; }
    bool editorMenuEnabled() const { return isEditorFun != 0; }
    QMenu *rowMenu() const { return registerMenu; }
    DirectEditor *editor() const { return directEditor; }
    bool isAutoSending() const { return autoSendRunning; }
    DeviceWatcher *deviceWatcher() const { return watcher; }
    QList<PlannedCommand> autoSendPlan() const { return loopCommands; }

    // Frame building and the command table, used by the send operations.
    int frameHeaderWord();
    int buildCommandFrame(const QString &text, QByteArray *out, FrameProblem *problem = nullptr);
    QString rowCommandText(int row);
    bool isRowSelected(QTableWidget *table, int row, int column) const;
    void insertCommandRow(int index);
    void insertDelayRow(int index);
    void insertLoadedRow(const QStringList &fields, int row, bool selected);
    void cloneCommandRow(int row);
    void moveRowUp(int row);
    void moveRowDown(int row);

    // Senders: one command text, or frames built beforehand.
    void sendSerialCommand(const QString &text);
    void sendHidCommand(const QString &text);
    void sendSerialFrames(const QByteArray &frames);
    void sendHidFrames(const QByteArray &frames);
    void queueHidFrame(const QByteArray &bytes, int packetSize);

    // Message table rows.
    void addReceivedFrameRow(const QString &text);
    void addSentFramesRows(const QString &text);
    void addRawMessageRow(const QString &text);

    void refreshComPortList();
    void openSerialPort();
    void closeSerialPort();
    void connectHidDevice();
    void disconnectHidDevice();
    void fillHidDeviceCombo();

    void showMessage(const QString &text);

    // Command list files and the message log; the save reports whether the file was written.
    bool saveCommandList();
    QString readLastCommandPath(int index) const;
    void writeLastCommandPath(const QString &folder, int index);
    QString lastCommandPathFile() const;

    // Device arrival and removal: a serial port by name, a HID interface by path.
    void handlePortArrived(const QString &name);
    void handlePortRemoved(const QString &name);
    void handleHidArrived(const QString &path);
    void handleHidRemoved(const QString &path);

public slots:
    void On_tableWidget_Register_textchange();
    void on_tableWidget_Register_cellChanged(int row, int column);
    void on_tableWidget_Register_cellClicked(int row, int column);
    void on_pushButton_ClearMessage_clicked();
    void serial_receiveData();
    void hid_receiveData(const talquist::HidPacket &packet);
    void Close_HidDevice_From_thread();
    void Timer1_Out_Event();
    void tableRegisterContexMenuRequested(const QPoint &pos);
    void SlotRegisterMenuClicked(QAction *act);
    void SlotSelectMenuClicked(QAction *act);
    void SlotCmdMenuClicked(QAction *act);
    void on_pushButton_OpenCom_clicked();
    void SendOne();
    void editor_dataIn();
    void on_pushButton_ClearCommand_clicked();
    void on_comboBox_Comm_activated(int index);
    void on_DataEdited();
    void on_DataEnter();
    void on_comboBox_Baudrate_activated(int index);
    void on_tabWidget_currentChanged(int index);
    void on_pushButton_ConnectHID_clicked();
    void on_pushButton_LoadCommand_clicked();
    void on_pushButton_SaveCommand_clicked();
    void on_pushButton_SaveMessage_clicked();
    void on_pushButton_SendAll_clicked();
    void on_pushButton_SendAll_2_clicked();
    void on_pushButton_Start_Loop_clicked();
    void Timer2_Out_Event();

protected:
    void wheelEvent(QWheelEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void loadDebuggerSettings();
    void saveDebuggerSettings();
    void applyLook();
    void styleTable(QTableWidget *table, int columns, int rows);
    void setTableCell(QTableWidget *table, int row, int column, const QString &text, QFont::Style style,
                      bool bold, bool editable);
    void setTableCellLeft(QTableWidget *table, int row, int column, const QString &text, QFont::Style style,
                          bool bold, bool editable);
    void setCheckBoxCell(QTableWidget *table, int row, int column, bool checked);
    void setSendButtonCell(QTableWidget *table, int row, int column);
    void copyCommandRow(int from, int to);
    void setupCommandTable();
    void setupMessageTable();
    void createRegisterMenu();
    void createSelectMenu();
    void createCmdMenu();
    int placeMessageRow();
    void writeFrameRow(const QString &text, bool received);
    void receiveBytes(const QByteArray &bytes);
    void logSentFrames(const QByteArray &frames);
    void reportUnbuiltFrame(FrameProblem problem);
    void showComLinking();
    void showComClosed();
    void showHidLinking();
    void showHidClosed();
    void onSerialError(int error);
    QTableWidgetItem *liveMenuItem() const;
    bool transportReady();
    QList<SelectedRow> collectSelectedRows();
    void reportLongRows();
    void reportLeftOutRows(const QList<int> &rows);
    bool buildLoopGroups();
    void stopAutoSend();
    void setAutoSendControlsEnabled(int mode, bool enabled);
    void waitMilliseconds(int ms);
    void sendFramesByMode(int mode, const QByteArray &frames);
    void showLoopSending();
    void showLoopStopped();
    void addDeviceNotice(const QString &kind, const QString &text);

    Ui::Dialog *ui;
    QString configFolder;
    QSerialPort *serialPort;
    HidThread *hidThread;
    DirectEditor *directEditor = nullptr;
    QSettings *debuggerSettings = nullptr;
    QTimer *listRefreshTimer;
    AddrDelegate *addrDelegate = nullptr;
    DataDelegate *dataDelegate = nullptr;
    QMenu *registerMenu = nullptr;
    QMenu *selectMenu = nullptr;
    QMenu *cmdMenu = nullptr;
    QTableWidgetItem *menuItem = nullptr;  // compared, never dereferenced, unless still in the table
    int menuRow = -1;
    int menuColumn = -1;
    MenuRunner menuRunner;

    // Settings mirrored from debuggerConfig.ini
    QString lastLoadPath;
    QString lastSavePath;
    int debuggerMode = 0;
    int noAppendHeader = 0;
    int noAppendLength = 0;
    int isEditorFun = 0;

    // Serial port
    QString portName;
    int usbSerialIndex = -1;

    // HID
    quint8 reportId = 0;
    int hidPacketSize = kDefaultHidPacketSize;
    quint16 openVid = 0;
    quint16 openPid = 0;
    QString openHidPath;
    bool hidOpenedOnce = false;

    // Command table
    QString delayMarker;
    int m_commandListModified = 0;
    QStringList tooLongRows;
    int crcEnabled = 0;  // off until the first send

    // Sending selected rows and auto send
    bool sendingSelected = false;
    bool autoSendRunning = false;
    bool autoSendPassRunning = false;
    int autoSendMode = 0;
    int loopInterval = 0;
    int loopCycleDelay = 0;
    QList<PlannedCommand> loopCommands;
    struct LoopGroup {
        bool delay = false;
        int delayMs = 0;
        QByteArray frames;
    };
    QList<LoopGroup> loopGroups;  // at most kLoopGroupCount
    QTimer *autoSendTimer = nullptr;
    DeviceWatcher *watcher = nullptr;

    // Message table
    int messageBaseRows = 9;
    int m_messageRowsUsed = 0;
    int m_nextMessageNumber = 1;
    ReceiveBuffer receivedFrames;
};

}  // namespace talquist
