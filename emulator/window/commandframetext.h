#pragma once
// The text of the command frame that a host would send over the serial line to read
// (command 03) or write (command 10) one variable, and the read and write actions of
// the variable table that show it. The header and the CRC setting come from the
// loaded image's settings.

#include <QString>

namespace vimbrel {

class VariableAccess;

// The frame settings of the loaded image.
struct FrameSettings {
    QString header;      // four hex digits, empty before the first image
    bool noCrc = false;  // the image sends frames without CRC
};

// The value's upper-case hex digits, left-padded with "0" to count, no prefix.
QString hexDigits(quint32 value, int count);

// "5AA5 07 03 7000 0001 BB00": header, length, command, address (the address text
// without its first two characters), payload, CRC-16/MODBUS low byte first.
QString commandFrameText(const FrameSettings &settings, const QString &command, const QString &addressText,
                         const QString &payload);

// The bytes a value of the data type (and encoding, for strings) occupies, as hex
// digits without blanks: "0001" for 1 as short, "41420000" for "AB" in UTF-8. A
// string ends with its zero byte, padded to whole variables: "00" after an odd number
// of encoded bytes, "0000" after an even one.
QString valueDataField(const QString &value, int type, int encoding);

// The number of variables the hex digits of data fill, as four hex digits.
QString wordCountText(const QString &data);

// The result of a read or write action: what to show.
struct VariableActionResult {
    bool done = false;  // false: nothing was read or written, the frame line keeps its text
    QString value;      // read: the value read
    QString frameText;
};

// Reads the variable named by the address text and builds the read frame.
VariableActionResult readVariableAction(VariableAccess &access, const FrameSettings &settings,
                                        const QString &addressText, int type, int encoding);

// Writes input (a decimal number, a string, or hex digits after "0x") to the variable
// and builds the write frame. A hex input's data field is the value in the type's
// digits for the input strip (typedHexField), the digits as typed for a table row.
VariableActionResult writeVariableAction(VariableAccess &access, const FrameSettings &settings,
                                         const QString &addressText, const QString &input, int type, int encoding,
                                         bool typedHexField);

}  // namespace vimbrel
