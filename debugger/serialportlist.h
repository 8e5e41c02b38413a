#pragma once
// The serial ports of the machine, sorted by name, plus extra entries named by the
// environment variable TALQUIST_EXTRA_PORTS (paths separated by ';'), which is how
// pseudo-terminals and other ports the system does not list are offered.

#include <QString>
#include <QStringList>

namespace talquist {

struct SerialPortListing {
    QStringList names;
    // Index of the first USB CDC serial port (ttyACM*), the port a module attached
    // by USB serial shows up as; -1 when there is none.
    int usbSerialIndex = -1;
};

SerialPortListing listSerialPorts();

// The extra entries of TALQUIST_EXTRA_PORTS, in the order given.
QStringList extraSerialPorts();

}  // namespace talquist
