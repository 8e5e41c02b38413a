/*
 * Lists the system's serial port names, sorted case-insensitively. It records where the first
 * ttyACM port lies, then appends the extra names from the environment. The index is found before
 * the extras are added, so it can only point at a system-listed port.
 */
#include "debugger/serialportlist.h"

#include <QSerialPortInfo>
#include <algorithm>

namespace talquist {

QStringList extraSerialPorts()
{
    // An unset variable yields an empty list, and SkipEmptyParts drops the empty pieces left by
    // ";;" or a trailing ';'.
    return qEnvironmentVariable("TALQUIST_EXTRA_PORTS").split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

SerialPortListing listSerialPorts()
{
    SerialPortListing listing;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        listing.names.append(info.portName());
    std::sort(listing.names.begin(), listing.names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (int i = 0; i < listing.names.size(); ++i) {
        // Searching after the sort gives the first ttyACM port in case-insensitive name order.
        if (listing.names.at(i).startsWith(QLatin1String("ttyACM"))) {
            listing.usbSerialIndex = i;
            break;
        }
    }
    listing.names.append(extraSerialPorts());
    return listing;
}

}  // namespace talquist
