#pragma once
// USB HID transport: the report record, the device list file, a narrow device
// interface over hidapi, and the I/O thread that writes queued reports and polls
// for input reports.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QStringList>
#include <QThread>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>

namespace talquist {

// One report: data[0] is the report ID (0 on receipt), then the payload.
struct HidPacket {
    static constexpr int kDataSize = 516;
    static constexpr int kMaxPayload = kDataSize - 1;  // 515
    std::array<quint8, kDataSize> data{};
    qint32 length = 0;
};

constexpr int kDefaultHidPacketSize = 64;

// Vendor ID in the high half, product ID in the low half, read from "VID_xxxx" and
// "PID_xxxx" anywhere in the text (case ignored); a missing or bad part counts as 0.
quint32 parseVidPid(const QString &text);

// The default lines of a new device list file.
QByteArray defaultHidDeviceIni();

// Creates the device list file with its default lines when it is missing; returns the
// ID word of every line (empty when the file cannot be created or read).
QList<quint32> ensureHidDeviceIni(const QString &path);

// The report size for a device: the last line of the file naming idWord with a size
// from 1 to 515; otherwise 64.
int hidPacketSizeFor(quint32 idWord, const QString &path);

// Cuts a frame into reports of packetSize payload bytes, the last one zero-filled;
// byte 0 of each is reportId. A frame of length 0 gives one all-zero report.
QList<HidPacket> cutIntoReports(const QByteArray &frame, int packetSize, quint8 reportId);

// What the I/O thread needs of a HID device. One object serves one open device.
class HidDevice
{
public:
    struct Info {
        QString path;
        quint16 vendorId = 0;
        quint16 productId = 0;
    };
    virtual ~HidDevice() = default;
    virtual QList<Info> enumerate(quint16 vendorId, quint16 productId) = 0;
    virtual bool open(const QString &path) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Both return the number of bytes moved, 0 on a read time-out, negative on failure.
    virtual int write(const quint8 *bytes, int count) = 0;
    virtual int read(quint8 *bytes, int capacity, int timeoutMs) = 0;
};

// The device through hidapi (hidraw).
std::unique_ptr<HidDevice> createHidapiDevice();

class HidThread : public QThread
{
    Q_OBJECT
public:
    explicit HidThread(QObject *parent = nullptr, std::unique_ptr<HidDevice> device = {});
    ~HidThread() override;

    bool openHidByPath(const QString &path);
    void setPacketSize(int size) { packetSize.store(size); }
    int currentPacketSize() const { return packetSize.load(); }
    bool isHidOpen() const { return hidHandle->isOpen(); }
    void startHidIo();
    void stopHidIo();
    void closeHid();
    bool enqueueHidPacket(const HidPacket &packet);
    int queuedPackets() const;

    // Reads the device list file (creating it when missing) into hidIdList.
    void loadHidIdList(const QString &path);
    // Paths of the attached devices named in the device list file, in its order.
    QStringList enumerateHidDevices(const QString &iniPath);
    // The ID word of a device path: from the last enumeration (hidraw paths carry no
    // IDs), else read from the path itself.
    quint32 idWordForPath(const QString &path) const;

signals:
    void packetReceived(const talquist::HidPacket &packet);
    void deviceDisconnected();

protected:
    void run() override;

private:
    std::unique_ptr<HidDevice> hidHandle;
    QList<quint32> hidIdList;
    QHash<QString, quint32> pathIds;
    std::atomic<int> packetSize{kDefaultHidPacketSize};
    std::atomic<bool> running{false};
    mutable std::mutex queueMutex;  // guards sendQueue
    QList<HidPacket> sendQueue;
};

}  // namespace talquist

Q_DECLARE_METATYPE(talquist::HidPacket)
