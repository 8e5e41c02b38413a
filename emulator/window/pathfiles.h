#pragma once
// The single-path files beside the programs and the small text functions of the
// emulator's window. lastbin_path.ini remembers the folder of the last image loaded;
// currentbin_path.ini is written by the designer after a build and names the image
// to load at start-up. Both hold a UTF-8 byte-order mark and one path, no line end.

#include <QString>

class QWidget;

namespace vimbrel {

// "0x", then zeros up to digits, then the upper-case hex digits of value taken as
// unsigned 32-bit (a longer number is not cut): hexText(0x1A, 4) is "0x001A".
QString hexText(qint32 value, int digits);
// The value in decimal.
QString numberText(qint32 value);
// The decimal digits left-padded with "0" to digits, no prefix, never cut.
QString paddedNumberText(qint32 value, int digits);

// The folder that holds the path files: the folder of the executables.
QString pathFileFolder();

void writeLastBinPath(const QString &text, const QString &folder = pathFileFolder());
QString readLastBinPath(const QString &folder = pathFileFolder());
QString readCurrentBinPath(const QString &folder = pathFileFolder());
// The first line of a path file (UTF-8, or GBK when it is not valid UTF-8), without
// the byte-order mark; empty when the file is missing, unreadable or empty.
QString readPathFile(const QString &fileName);

// A modal box titled "Message", the message in blue, one Ok button, no icon. The message is
// plain text, shown as written.
void showStyledMessage(const QString &message, QWidget *parent = nullptr);

}  // namespace vimbrel
