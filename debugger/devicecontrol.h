#pragma once
// The window's device side: the serial port and HID device lists, opening and closing
// the chosen port or device with the form's choices locked while it is open, and the
// notices of devices arriving and leaving (a device that leaves while open is closed).

#include <QObject>
#include <QString>
#include <functional>

class QTimer;

namespace Ui {
class Dialog;
}

namespace talquist {

class HidReportTransport;
class HidThread;
class MessageLog;
class SerialTransport;

class DeviceControl : public QObject
{
public:
    DeviceControl(Ui::Dialog *ui, SerialTransport *serial, HidThread *hidThread, HidReportTransport *hid,
                  MessageLog *messages, QString hidIniPath, QObject *parent = nullptr);

    // Called with true after the port (device) opened and false after it closed, so the
    // window starts and stops listening to it.
    std::function<void(bool open)> serialOpenChanged;
    std::function<void(bool open)> hidOpenChanged;
    // Called before the open device of a mode (0 serial, 1 HID) is closed on its removal.
    std::function<void(int mode)> deviceLeaving;

    // Fires when the device lists are due to be read again.
    QTimer *refreshTimer() const { return listTimer; }
    // Reads both lists again and keeps the chosen port (the USB serial port when it is it).
    void refreshLists();
    void refreshPortList();
    void refreshHidList();

    void openSerial();
    void closeSerial();
    void openHid();
    void closeHid();
    // A port error: a port that vanished while open is closed as on its removal.
    void serialError(int error);

    void portArrived(const QString &name);
    void portRemoved(const QString &name);
    void hidArrived(const QString &path);
    void hidRemoved(const QString &path);

private:
    Ui::Dialog *ui;
    SerialTransport *serialLink;
    HidThread *hidThread;
    HidReportTransport *hidLink;
    MessageLog *messages;
    QString hidIni;
    QTimer *listTimer;
    QString portName;  // the port opened last
    int usbSerialIndex = -1;
};

}  // namespace talquist
