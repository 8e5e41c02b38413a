/*
 * Implements the two transports behind the common interface. SerialTransport owns a QSerialPort,
 * reconfigures it on each open and writes frames synchronously. HidReportTransport drives a shared
 * HID I/O thread: open records the device's IDs, path and packet size, and write cuts frames into
 * reports that the thread sends later. Both close calls report whether anything was actually open.
 */
#include "debugger/transport.h"

#include <QSerialPort>

namespace talquist {

// The port is created here and deleted only in the destructor, so port() stays valid for the
// object's lifetime.
SerialTransport::SerialTransport() : m_port(new QSerialPort) {}

SerialTransport::~SerialTransport()
{
    m_port->close();
    delete m_port;
}

bool SerialTransport::open(const SerialSettings &settings)
{
    // Reopening an open port first discards its pending input and output, so stale bytes from the
    // previous port are lost rather than sent.
    if (m_port->isOpen()) {
        m_port->clear(QSerialPort::AllDirections);
        m_port->close();
    }
    m_port->setPortName(settings.portName);
    m_port->setBaudRate(settings.baudRate);
    m_port->setDataBits(QSerialPort::Data8);
    // Parity 1 maps to even and 2 to odd; every other value means none.
    m_port->setParity(settings.parity == 1   ? QSerialPort::EvenParity
                      : settings.parity == 2 ? QSerialPort::OddParity
                                             : QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::OneStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    return m_port->open(QIODevice::ReadWrite);
}

bool SerialTransport::close()
{
    if (!m_port->isOpen())
        return false;
    m_port->clear(QSerialPort::AllDirections);
    m_port->close();
    return true;
}

bool SerialTransport::isOpen() const
{
    return m_port->isOpen();
}

void SerialTransport::write(const QByteArray &bytes)
{
    m_port->write(bytes);
    // Blocks for up to 2000 ms until the bytes leave; the outcome of the wait is not checked.
    m_port->waitForBytesWritten(2000);
}

QString SerialTransport::notOpenMessage() const
{
    return QStringLiteral("Please open the Com Port!");
}

quint8 HidReportTransport::reportIdFromText(const QString &text)
{
    // Example: " 0x1F " gives 31, "1FF" gives 511 clamped to 255, and "10000" gives 65536, which
    // exceeds 65535 and becomes 0.
    QString idText = text.trimmed();
    if (idText.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        idText = idText.mid(2);
    bool ok = false;
    uint id = idText.toUInt(&ok, 16);
    if (!ok || id > 65535)
        id = 0;
    return quint8(qMin(id, 255u));
}

bool HidReportTransport::open(const QString &path, quint8 reportId, const QString &iniPath)
{
    // A device that is still open is stopped and closed first, so only one HID device is open at a
    // time.
    if (m_thread->isHidOpen()) {
        m_thread->stopHidIo();
        m_thread->closeHid();
    }
    m_reportId = reportId;
    // If opening fails, the previous VID, PID, path and packet size stay as they were; only the
    // report ID has changed.
    if (!m_thread->openHidByPath(path))
        return false;
    const quint32 word = m_thread->idWordForPath(path);
    // The thread packs the VID into the high 16 bits and the PID into the low 16.
    m_vid = quint16(word >> 16);
    m_pid = quint16(word & 0xFFFF);
    m_path = path;
    m_openedOnce = true;
    m_packetSize = hidPacketSizeFor(word, iniPath);
    // The thread must use the same packet size that write cuts reports to.
    m_thread->setPacketSize(m_packetSize);
    return true;
}

bool HidReportTransport::close()
{
    if (!m_thread->isHidOpen())
        return false;
    m_thread->stopHidIo();
    m_thread->closeHid();
    return true;
}

bool HidReportTransport::isOpen() const
{
    return m_thread->isHidOpen();
}

void HidReportTransport::write(const QByteArray &bytes)
{
    // Reports are only queued here; the I/O thread sends them, so write returns before any byte
    // reaches the device.
    for (const HidPacket &packet : cutIntoReports(bytes, m_packetSize, m_reportId))
        m_thread->enqueueHidPacket(packet);
}

QString HidReportTransport::notOpenMessage() const
{
    return QStringLiteral("Please open the HID Device!");
}

}  // namespace talquist
