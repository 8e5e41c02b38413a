#pragma once
// Arrival and removal of serial ports and USB HID devices, from a udev monitor of
// the "tty" and "hidraw" subsystems read on the window thread. A port is named as the
// port list names it (ttyUSB0); a HID device by its device path (/dev/hidraw3), the
// path its enumeration gives.

#include <QObject>
#include <QString>

struct udev;
struct udev_monitor;
class QSocketNotifier;

namespace talquist {

class DeviceWatcher : public QObject
{
    Q_OBJECT
public:
    explicit DeviceWatcher(QObject *parent = nullptr);
    ~DeviceWatcher() override;

    // Starts the monitor; false when the system does not let it run.
    bool start();
    void stop();
    bool isRunning() const { return notifier != nullptr; }

    // The four events, also for callers that learn of a device another way.
    void reportPortArrived(const QString &name) { emit portArrived(name); }
    void reportPortRemoved(const QString &name) { emit portRemoved(name); }
    void reportHidArrived(const QString &path) { emit hidArrived(path); }
    void reportHidRemoved(const QString &path) { emit hidRemoved(path); }

signals:
    void portArrived(const QString &name);
    void portRemoved(const QString &name);
    void hidArrived(const QString &path);
    void hidRemoved(const QString &path);

private:
    void readEvents();

    struct udev *context = nullptr;
    struct udev_monitor *monitor = nullptr;
    QSocketNotifier *notifier = nullptr;
};

}  // namespace talquist
