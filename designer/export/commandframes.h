#pragma once
// The write command of the serial command list as text: the bytes a host sends to set a
// variable of the module, spelled as one CSV row (Page, WidgetName, Name, Header, Length,
// Cmd, Addr, Data, CRC).
//
// The frame: 5A A5, a length byte (the bytes after it), the command 10, the address high
// byte first, the data (whole 16-bit words, each high byte first), then the CRC-16/MODBUS
// of command, address and data, low byte first.

#include "designer/kinds/kindexport.h"

#include <QByteArray>
#include <QString>

namespace kestrune {

// The data bytes of a command. Numbers: every piece of the comma-separated list (an empty
// piece too) gives its type's fixed width; a piece that is no whole number of the type's
// range gives zeros. Texts: the text's bytes in the encoding, then one 0x00 after an odd
// count and two after an even count (an empty text too), so the data ends in a zero byte.
QByteArray commandDataBytes(const QString &data, FrameData form);

// The Length column of a frame whose bytes after the length byte number count: the count
// in hex, lower-case letters; a single digit gets a leading "0" ("07", "0C", "1d", "12c").
QString commandLengthText(int count);

// One row of the serial command list, ended by "\n". address is written into the Addr
// column and the frame as it is (four hex digits, such as "7000").
QString serialCommandText(const QString &page, const QString &name, const QString &widgetName, const QString &data,
                          const QString &address, FrameData form);

}  // namespace kestrune
