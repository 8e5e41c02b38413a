#pragma once
// The debugger's one window: a thin shell over its parts (the command table and its
// menus, the message log, the transports and the device control, the auto-send runner,
// the settings record and the file actions). It reads its widgets, hands the work to
// those parts and shows what they report.

#include "debugger/autosend.h"
#include "debugger/commandframe.h"
#include "debugger/debuggersettings.h"
#include "debugger/hidtransport.h"
#include "debugger/receivebuffer.h"
#include "debugger/sendplan.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QSerialPort;
class QTableWidget;

namespace Ui {
class Dialog;
}

namespace talquist {

class CommandListActions;
class CommandTable;
class DirectEditor;
class DeviceControl;
class DeviceWatcher;
class HidReportTransport;
class MessageLog;
class RowMenus;
class SerialTransport;
class Transport;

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
    int commandListModified() const;
    int messageRowsUsed() const;
    int nextMessageNumber() const;
    const ReceiveBuffer &receiveBuffer() const { return receivedFrames; }
    HidThread *hidTransport() const { return hidThread; }
    QSerialPort *serial() const;
    int mode() const { return settings.debuggerMode; }
    QString lastLoadFolder() const { return settings.lastLoadPath; }
    QString lastSaveFolder() const { return settings.lastSavePath; }
    bool editorMenuEnabled() const { return settings.isEditorFun != 0; }
    QMenu *rowMenu() const;
    DirectEditor *editor() const { return directEditor; }
    bool isAutoSending() const;
    DeviceWatcher *deviceWatcher() const { return watcher; }
    QList<PlannedCommand> autoSendPlan() const { return loopCommands; }
    AutoSendRunner *autoSendRunner() const { return autoSend; }
    CommandTable *commandTable() const { return commands; }

    // Frame building and the command table, used by the send operations.
    int frameHeaderWord();
    int buildCommandFrame(const QString &text, QByteArray *out, FrameProblem *problem = nullptr);
    bool isRowSelected(QTableWidget *table, int row, int column) const;
    void insertCommandRow(int index);
    void insertDelayRow(int index);

    // Senders: one command text, or frames built beforehand (written in one go and
    // logged one row per frame as built).
    void sendSerialCommand(const QString &text);
    void sendHidCommand(const QString &text);
    void sendSerialFrames(const QList<QByteArray> &frames);
    void sendHidFrames(const QList<QByteArray> &frames);

    // Message table rows.
    void addReceivedFrameRow(const QString &text);
    void addSentFramesRows(const QString &text);
    void addRawMessageRow(const QString &text);

    // A box titled "Message"; text is plain unless format says it is made as markup.
    void showMessage(const QString &text, Qt::TextFormat format = Qt::PlainText);

    // lastCommand_path.ini: the folders of the last command list load (0) and save (1).
    QString readLastCommandPath(int index) const;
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
    void applySettings();
    void sendRow(int row);
    void sendCommand(Transport *transport, const QString &text);
    void sendFramesByMode(int mode, const QList<QByteArray> &frames);
    Transport *transportFor(int mode) const;
    void receiveBytes(const QByteArray &bytes);
    bool transportReady();
    void readCrcBox();
    FrameBuilder frameBuilder();
    void reportLongRows();
    void reportLeftOutRows(const QList<int> &rows);
    void stopAutoSend();

    Ui::Dialog *ui;
    QString configFolder;
    std::unique_ptr<SerialTransport> serialLink;
    HidThread *hidThread;
    std::unique_ptr<HidReportTransport> hidLink;
    CommandTable *commands = nullptr;
    std::unique_ptr<MessageLog> messages;
    AutoSendRunner *autoSend = nullptr;
    DirectEditor *directEditor = nullptr;
    std::unique_ptr<CommandListActions> files;
    DeviceControl *devices = nullptr;
    RowMenus *menus = nullptr;
    MenuRunner menuRunner;
    DebuggerSettings settings;  // from debuggerConfig.ini, written back on close

    int crcEnabled = 0;  // off until the first send
    bool sendingSelected = false;
    QList<PlannedCommand> loopCommands;  // the auto-send plan of the last start
    DeviceWatcher *watcher = nullptr;
    ReceiveBuffer receivedFrames;
};

}  // namespace talquist
