#pragma once
// Text rules of the command table: the command characters of a list field, the CRC
// cell, the one-byte length bound and the regrouping of data digits.

#include <QString>

namespace talquist {

// The characters of text that are digits, letters, '+' or '%', up to the first '('
// or the first character above code 127.
QString commandToken(const QString &text);

// The CRC cell of a command text: low byte, a blank, high byte ("20 C3"); empty for an
// empty text or a delay row.
QString crcCellText(const QString &commandText, const QString &delayMarker);

// The value of a frame's length byte for a blank-free command text.
int commandLength(const QString &commandText, bool crcEnabled);
inline bool isTooLongForLengthByte(const QString &commandText, bool crcEnabled)
{
    return commandLength(commandText, crcEnabled) > 255;
}

// A blank before every second character counted from the end: 12345 -> "1 23 45".
QString spacePairsFromEnd(const QString &digits);

// An address as upper-case hex of at least four digits.
QString addressText(qulonglong value);

// An address text read as unsigned hex; 0 when it is not a number.
qulonglong addressValue(const QString &text);

}  // namespace talquist
