/*
 * Finds, opens and talks to HID devices through hidapi or an injected HidDevice. A text file lists
 * one VID/PID pair and a report size per line; it is created with defaults when missing and drives
 * enumeration and the packet size lookup. HidThread owns the device. Callers open a path, start
 * the loop, queue packets cut by cutIntoReports, and stop the loop before closing. The loop shares
 * only the mutex-guarded queue and the running and size values with callers, and reports received
 * data and write failures by signals.
 */
#include "debugger/hidtransport.h"

#include "shared/fileio.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <hidapi.h>

namespace talquist {

namespace {

// Up to four characters after the prefix are read as hex, with spaces dropped; a missing prefix or
// bad digits gives 0.
quint16 idAfter(const QString &upper, const QString &prefix)
{
    const int at = upper.indexOf(prefix);
    if (at < 0)
        return 0;
    QString digits = upper.mid(at + prefix.size(), 4);
    digits.remove(QLatin1Char(' '));
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    return ok ? quint16(value) : 0;
}

QStringList readLines(const QString &path)
{
    QByteArray content;
    // A failed read yields no lines. Each line loses a trailing carriage return, and the empty
    // line left by a closing newline is dropped.
    if (!pelmora::readWholeFile(path, &content, 1 << 20))
        return {};
    QStringList lines = QString::fromLocal8Bit(content).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

class HidapiDevice : public HidDevice
{
public:
    HidapiDevice() { hid_init(); }
    ~HidapiDevice() override { close(); }

    QList<Info> enumerate(quint16 vendorId, quint16 productId) override
    {
        QList<Info> found;
        hid_device_info *list = hid_enumerate(vendorId, productId);
        for (hid_device_info *d = list; d; d = d->next)
            found.append({QString::fromLocal8Bit(d->path), d->vendor_id, d->product_id});
        hid_free_enumeration(list);
        return found;
    }
    bool open(const QString &path) override
    {
        // An already open device stays open and the new path is ignored, reported as success.
        if (m_handle)
            return true;
        m_handle = hid_open_path(path.toLocal8Bit().constData());
        return m_handle != nullptr;
    }
    void close() override
    {
        if (m_handle)
            hid_close(m_handle);
        m_handle = nullptr;
    }
    bool isOpen() const override { return m_handle != nullptr; }
    int write(const quint8 *bytes, int count) override { return hid_write(m_handle, bytes, size_t(count)); }
    int read(quint8 *bytes, int capacity, int timeoutMs) override
    {
        return hid_read_timeout(m_handle, bytes, size_t(capacity), timeoutMs);
    }

private:
    hid_device *m_handle = nullptr;
};

}  // namespace

quint32 parseVidPid(const QString &text)
{
    const QString upper = text.toUpper();
    // The vendor ID goes in the upper 16 bits and the product ID in the lower 16, so
    // "VID_EEEF,PID_2929" gives 0xEEEF2929.
    return (quint32(idAfter(upper, QStringLiteral("VID_"))) << 16) | idAfter(upper, QStringLiteral("PID_"));
}

QByteArray defaultHidDeviceIni()
{
    return QByteArrayLiteral("VID_EEEF,PID_2929,512\nVID_EEEF,PID_1616,64");
}

QList<quint32> ensureHidDeviceIni(const QString &path)
{
    QList<quint32> ids;
    if (path.isEmpty())
        return ids;
    // The default list is written only when no file exists, and a failed write gives an empty
    // list. A line without IDs adds the word 0.
    if (!QFileInfo::exists(path) && !pelmora::writeFileAtomically(path, defaultHidDeviceIni()))
        return ids;
    for (const QString &line : readLines(path))
        ids.append(parseVidPid(line));
    return ids;
}

int hidPacketSizeFor(quint32 idWord, const QString &path)
{
    int size = kDefaultHidPacketSize;
    if (path.isEmpty())
        return size;
    // The number after the last comma of a matching line counts when it lies in 1 to kMaxPayload.
    // A later match overrides an earlier one, and with no valid match kDefaultHidPacketSize stays.
    for (const QString &line : readLines(path)) {
        if (parseVidPid(line) != idWord)
            continue;
        bool ok = false;
        const uint value = line.mid(line.lastIndexOf(QLatin1Char(',')) + 1).trimmed().toUInt(&ok);
        if (ok && value >= 1 && value <= uint(HidPacket::kMaxPayload))
            size = int(value);
    }
    return size;
}

QList<HidPacket> cutIntoReports(const QByteArray &frame, int packetSize, quint8 reportId)
{
    QList<HidPacket> reports;
    // Each report holds the report ID byte, then the next packetSize bytes of the frame. Its
    // length is always the full size. Because of the do-while, an empty frame still gives one
    // report. A 100-byte frame at size 64 gives two reports: bytes 0 to 63, then 64 to 99.
    packetSize = qBound(1, packetSize, HidPacket::kMaxPayload);
    int offset = 0;
    do {
        HidPacket packet;
        packet.data[0] = reportId;
        const int piece = qMin(packetSize, frame.size() - offset);
        if (piece > 0)
            std::memcpy(packet.data.data() + 1, frame.constData() + offset, size_t(piece));
        packet.length = packetSize;
        reports.append(packet);
        offset += packetSize;
    } while (offset < frame.size());
    return reports;
}

std::unique_ptr<HidDevice> createHidapiDevice()
{
    return std::make_unique<HidapiDevice>();
}

HidThread::HidThread(QObject *parent, std::unique_ptr<HidDevice> device)
    : QThread(parent)
    , hidHandle(device ? std::move(device) : createHidapiDevice())
{
}

HidThread::~HidThread()
{
    // The loop is stopped before the handle is closed.
    stopHidIo();
    closeHid();
}

bool HidThread::openHidByPath(const QString &path)
{
    return hidHandle->open(path);
}

void HidThread::startHidIo()
{
    if (running.load())
        return;
    running.store(true);
    start(QThread::InheritPriority);
}

void HidThread::stopHidIo()
{
    if (!running.load()) {
        wait();  // a loop that ended on a failed write
        return;
    }
    running.store(false);
    wait();
}

void HidThread::closeHid()
{
    if (!hidHandle->isOpen())
        return;
    hidHandle->close();
    // Clearing the queue keeps packets meant for the closed device from being written after a
    // later open.
    std::lock_guard<std::mutex> locker(queueMutex);
    sendQueue.clear();
}

bool HidThread::enqueueHidPacket(const HidPacket &packet)
{
    if (!hidHandle->isOpen())
        return false;
    std::lock_guard<std::mutex> locker(queueMutex);
    sendQueue.append(packet);
    return true;
}

int HidThread::queuedPackets() const
{
    std::lock_guard<std::mutex> locker(queueMutex);
    return sendQueue.size();
}

void HidThread::loadHidIdList(const QString &path)
{
    hidIdList = ensureHidDeviceIni(path);
}

QStringList HidThread::enumerateHidDevices(const QString &iniPath)
{
    // The ID list is reloaded on each call. pathIds keeps each found path's ID word for
    // idWordForPath, and entries are only ever added.
    loadHidIdList(iniPath);
    QStringList paths;
    for (const quint32 id : qAsConst(hidIdList)) {
        for (const HidDevice::Info &info : hidHandle->enumerate(quint16(id >> 16), quint16(id & 0xFFFF))) {
            paths.append(info.path);
            pathIds.insert(info.path, (quint32(info.vendorId) << 16) | info.productId);
        }
    }
    return paths;
}

quint32 HidThread::idWordForPath(const QString &path) const
{
    // Paths not found by enumeration fall back to the IDs parsed from the path text.
    return pathIds.value(path, parseVidPid(path));
}

void HidThread::run()
{
    // The packet size is read once per run, so a change takes effect at the next startHidIo.
    const int size = qBound(1, packetSize.load(), HidPacket::kMaxPayload);
    std::array<quint8, HidPacket::kDataSize> buffer{};
    while (running.load()) {
        bool havePacket = false;
        HidPacket packet;
        {
            std::lock_guard<std::mutex> locker(queueMutex);
            if (!sendQueue.isEmpty()) {
                packet = sendQueue.takeFirst();
                havePacket = true;
            }
        }
        // A packet is taken under the lock but written outside it, as the report ID byte plus size
        // bytes. A failed write emits deviceDisconnected and ends the loop.
        if (havePacket && hidHandle->write(packet.data.data(), size + 1) < 0) {
            emit deviceDisconnected();
            return;
        }
        // Each pass reads for up to 100 ms, then sleeps 10 ms. A received report is passed on with
        // byte 0 set to 0 and its length capped at kMaxPayload.
        const int n = hidHandle->read(buffer.data(), size, 100);
        if (n > 0) {
            HidPacket received;
            received.data[0] = 0;
            std::memcpy(received.data.data() + 1, buffer.data(), size_t(qMin(n, HidPacket::kMaxPayload)));
            received.length = qMin(n, HidPacket::kMaxPayload);
            emit packetReceived(received);
        }
        QThread::msleep(10);
    }
}

}  // namespace talquist
