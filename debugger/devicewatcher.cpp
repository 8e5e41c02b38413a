/*
 * Wraps a libudev netlink monitor filtered to the tty and hidraw subsystems and reads it through a
 * QSocketNotifier on the owner's thread. start builds the context, the monitor and the notifier in
 * that order and calls stop on any failure. stop releases them in reverse order and can be called
 * repeatedly, including from the destructor. readEvents drains every pending device on each
 * notification and turns "add" and "remove" into the four signals.
 */
#include "debugger/devicewatcher.h"

#include <QSocketNotifier>
#include <libudev.h>

namespace talquist {

DeviceWatcher::DeviceWatcher(QObject *parent)
    : QObject(parent)
{
}

DeviceWatcher::~DeviceWatcher()
{
    stop();
}

bool DeviceWatcher::start()
{
    // If the watcher is already running, it reports success without creating a second monitor.
    if (notifier)
        return true;
    context = udev_new();
    if (!context)
        return false;
    monitor = udev_monitor_new_from_netlink(context, "udev");
    if (!monitor || udev_monitor_filter_add_match_subsystem_devtype(monitor, "tty", nullptr) < 0
        || udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0
        || udev_monitor_enable_receiving(monitor) < 0) {
        // stop releases whatever part was already created, including the context.
        stop();
        return false;
    }
    const int fd = udev_monitor_get_fd(monitor);
    if (fd < 0) {
        stop();
        return false;
    }
    notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &DeviceWatcher::readEvents);
    return true;
}

void DeviceWatcher::stop()
{
    // The notifier is deleted first, so no activation can reach a monitor that has been released.
    delete notifier;
    notifier = nullptr;
    if (monitor)
        udev_monitor_unref(monitor);
    monitor = nullptr;
    if (context)
        udev_unref(context);
    context = nullptr;
}

void DeviceWatcher::readEvents()
{
    // One notification may cover several queued devices, so the loop reads until no device is
    // returned.
    while (monitor) {
        udev_device *device = udev_monitor_receive_device(monitor);
        if (!device)
            break;
        const QString action = QString::fromLatin1(udev_device_get_action(device));
        const QString subsystem = QString::fromLatin1(udev_device_get_subsystem(device));
        const char *node = udev_device_get_devnode(device);
        const char *name = udev_device_get_sysname(device);
        // A tty event is reported by its sysname, such as ttyUSB0, and a hidraw event by its node,
        // such as /dev/hidraw3. Events without that name, and actions other than add or remove,
        // emit nothing.
        if (subsystem == QLatin1String("tty") && name) {
            if (action == QLatin1String("add"))
                emit portArrived(QString::fromLocal8Bit(name));
            else if (action == QLatin1String("remove"))
                emit portRemoved(QString::fromLocal8Bit(name));
        } else if (subsystem == QLatin1String("hidraw") && node) {
            if (action == QLatin1String("add"))
                emit hidArrived(QString::fromLocal8Bit(node));
            else if (action == QLatin1String("remove"))
                emit hidRemoved(QString::fromLocal8Bit(node));
        }
        // Every received device is released once, whether or not it was reported.
        udev_device_unref(device);
    }
}

}  // namespace talquist
