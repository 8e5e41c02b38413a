#pragma once
// The two ways to the module behind one interface: the serial port of the "Uart" tab
// and the HID device of the "HID" tab. Both take whole frames; the HID one cuts them
// into reports.

#include "debugger/hidtransport.h"

#include <QByteArray>
#include <QString>

class QSerialPort;

namespace talquist {

class Transport
{
public:
    virtual ~Transport() = default;
    virtual bool isOpen() const = 0;
    // Hands bytes (one frame or frames laid end to end) to the device.
    virtual void write(const QByteArray &bytes) = 0;
    // What the window says when a send finds the transport closed.
    virtual QString notOpenMessage() const = 0;
};

struct SerialSettings {
    QString portName;
    qint32 baudRate = 115200;
    int parity = 0;  // 0 none, 1 even, 2 odd
};

class SerialTransport : public Transport
{
public:
    SerialTransport();
    ~SerialTransport() override;

    QSerialPort *port() const { return m_port; }
    // Closes the port when open, then opens it with the settings (8 data bits, one stop
    // bit, no flow control); false when it cannot be opened.
    bool open(const SerialSettings &settings);
    // Empties both directions and closes; false when it was not open.
    bool close();

    bool isOpen() const override;
    void write(const QByteArray &bytes) override;
    QString notOpenMessage() const override;

private:
    QSerialPort *m_port;
};

class HidReportTransport : public Transport
{
public:
    explicit HidReportTransport(HidThread *thread) : m_thread(thread) {}

    // Opens the device at path; its report size comes from the device list file. The
    // caller starts the I/O thread once it listens to it. False when it cannot be opened.
    bool open(const QString &path, quint8 reportId, const QString &iniPath);
    // Stops the I/O thread and closes; false when no device was open.
    bool close();
    // The report ID from the Report ID field ("0x" allowed); 0 when it is no number
    // up to FFFF, cut to 255 above.
    static quint8 reportIdFromText(const QString &text);

    bool isOpen() const override;
    void write(const QByteArray &bytes) override;
    QString notOpenMessage() const override;

    quint16 openVid() const { return m_vid; }
    quint16 openPid() const { return m_pid; }
    QString openPath() const { return m_path; }
    // Whether a device was ever opened, so openPath() names one.
    bool openedOnce() const { return m_openedOnce; }

private:
    HidThread *m_thread;
    quint8 m_reportId = 0;
    int m_packetSize = kDefaultHidPacketSize;
    quint16 m_vid = 0;
    quint16 m_pid = 0;
    QString m_path;
    bool m_openedOnce = false;
};

}  // namespace talquist
