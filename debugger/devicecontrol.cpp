/*
 * Links the form's port and HID widgets to the serial and HID transports. Open and close lock or
 * unlock the choice widgets and report through the optional callbacks serialOpenChanged and
 * hidOpenChanged, which the owner uses to hook up reading. Arrival and removal notices log a row
 * and restart listTimer at 500 ms, and refreshLists stops it again, so a burst of events ends in
 * one rescan 500 ms after the last. portName, the port chosen last, is shared by the refresh,
 * error and removal paths.
 */
#include "debugger/devicecontrol.h"

#include "debugger/dialogform.h"
#include "debugger/hidtransport.h"
#include "debugger/messagelog.h"
#include "debugger/serialportlist.h"
#include "debugger/transport.h"
#include "shared/dialogs.h"
#include "ui_dialog.h"

#include <QFileInfo>
#include <QSerialPort>
#include <QTimer>

namespace talquist {

DeviceControl::DeviceControl(Ui::Dialog *ui, SerialTransport *serial, HidThread *hidThread, HidReportTransport *hid,
                             MessageLog *messages, QString hidIniPath, QObject *parent)
    : QObject(parent)
    , ui(ui)
    , serialLink(serial)
    , hidThread(hidThread)
    , hidLink(hid)
    , messages(messages)
    , hidIni(std::move(hidIniPath))
    , listTimer(new QTimer(this))
{
}

void DeviceControl::refreshPortList()
{
    const SerialPortListing listing = listSerialPorts();
    // When the listing finds no USB serial port, the index found earlier is kept.
    if (listing.usbSerialIndex >= 0)
        usbSerialIndex = listing.usbSerialIndex;
    fillPortCombo(ui->comboBox_Comm, listing.names, portName);
}

void DeviceControl::refreshHidList()
{
    fillHidCombo(ui->comboBox_Hid_Device, hidThread->enumerateHidDevices(hidIni));
}

void DeviceControl::refreshLists()
{
    listTimer->stop();
    refreshPortList();
    // The USB serial entry is reselected only while no port is open and only when the entry at
    // that index names the port chosen last. This lets a port that came back at the same place be
    // chosen again.
    if (usbSerialIndex >= 0 && !serialLink->isOpen() && ui->comboBox_Comm->itemText(usbSerialIndex) == portName)
        ui->comboBox_Comm->setCurrentIndex(usbSerialIndex);
    refreshHidList();
}

void DeviceControl::openSerial()
{
    const SerialSettings chosen = serialSettingsFromForm(ui);
    // The name is recorded before the open, so even a failed open changes what refresh and removal
    // compare against.
    portName = chosen.portName;
    if (!serialLink->open(chosen)) {
        pelmora::dialogs::warning(nullptr, QStringLiteral("UART"), QStringLiteral("Open fail"));
        return;
    }
    // The callback runs before the form changes, so reading is hooked up as soon as the port is
    // open.
    if (serialOpenChanged)
        serialOpenChanged(true);
    showSerialOpen(ui, true);
    setSerialChoiceEnabled(ui, false);
}

void DeviceControl::closeSerial()
{
    // When the transport reports that closing failed, the form and the callback are left as they
    // were.
    if (!serialLink->close())
        return;
    showSerialOpen(ui, false);
    setSerialChoiceEnabled(ui, true);
    if (serialOpenChanged)
        serialOpenChanged(false);
}

void DeviceControl::serialError(int error)
{
    // A USB adapter pulled out gives a resource error, the far end of a pseudo-terminal
    // going away an end of file on a node that is gone; the window must not keep reading
    // a dead handle.
    if (!serialLink->isOpen())
        return;
    // A bare name such as ttyUSB0 is checked as /dev/ttyUSB0; a name that is already a full path
    // is used as it is.
    const QString location = portName.startsWith(QLatin1Char('/')) ? portName : QStringLiteral("/dev/") + portName;
    const bool gone = error == QSerialPort::ResourceError
                      || (error == QSerialPort::ReadError && !QFileInfo::exists(location));
    if (!gone)
        return;
    // The close is deferred to the event loop instead of running inside the port's error signal.
    // The open check is repeated because the port may have been closed by then.
    QTimer::singleShot(0, this, [this] {
        if (serialLink->isOpen())
            portRemoved(portName);
    });
}

void DeviceControl::openHid()
{
    const QString path = ui->comboBox_Hid_Device->currentText();
    if (!hidLink->open(path, HidReportTransport::reportIdFromText(ui->lineEdit_RpID->text()), hidIni)) {
        pelmora::dialogs::warning(nullptr, QStringLiteral("HID"), QStringLiteral("Open fail"));
        return;
    }
    if (hidOpenChanged)
        hidOpenChanged(true);
    // HID reading starts only after a successful open and after the callback has connected the
    // packet signals.
    hidThread->startHidIo();
    showHidOpen(ui, true);
    setHidChoiceEnabled(ui, false);
}

void DeviceControl::closeHid()
{
    if (!hidLink->close())
        return;
    showHidOpen(ui, false);
    setHidChoiceEnabled(ui, true);
    if (hidOpenChanged)
        hidOpenChanged(false);
}

void DeviceControl::portArrived(const QString &name)
{
    // Each event restarts the 500 ms timer, so several quick arrivals lead to one rescan.
    listTimer->start(500);
    messages->addDeviceNotice(QStringLiteral("Uart"), QStringLiteral("Insert ") + name);
}

void DeviceControl::portRemoved(const QString &name)
{
    // Only the removal of the port chosen last closes it. deviceLeaving runs first, so auto send
    // over it stops before the close.
    if (name == portName) {
        if (deviceLeaving)
            deviceLeaving(0);
        closeSerial();
    }
    messages->addDeviceNotice(QStringLiteral("Uart"), QStringLiteral("Remove ") + name);
    listTimer->start(500);
}

void DeviceControl::hidArrived(const QString &path)
{
    listTimer->start(500);
    // Paths are upper-cased, both in the log and when compared in hidRemoved.
    messages->addDeviceNotice(QStringLiteral("HID"), QStringLiteral("Insert ") + path.toUpper());
}

void DeviceControl::hidRemoved(const QString &path)
{
    const QString name = path.toUpper();
    // Only the unit opened last matches, not another unit of the same kind; it may have
    // been closed already by a failed write, and auto send on it still stops.
    if (hidLink->openedOnce() && name == hidLink->openPath().toUpper()) {
        if (deviceLeaving)
            deviceLeaving(1);
        closeHid();
    }
    messages->addDeviceNotice(QStringLiteral("HID"), QStringLiteral("Remove ") + name);
    listTimer->start(500);
}

}  // namespace talquist
