/*
 * Plain text helpers for the command table: picking the command token out of a list entry,
 * formatting the CRC cell, computing the length byte, grouping digits in pairs and converting
 * addresses to and from hex.
 */
#include "debugger/commandtext.h"

#include "debugger/commandframe.h"

namespace talquist {

QString commandToken(const QString &text)
{
    QString token;
    for (const QChar c : text) {
        // The scan stops at the first '(' or non-ASCII character, so "AB 12(note)" gives "AB12".
        // Other ASCII characters such as blanks or '-' are skipped, but the scan goes on past
        // them.
        if (c == QLatin1Char('(') || c.unicode() > 127)
            break;
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('+') || c == QLatin1Char('%'))
            token.append(c);
    }
    return token;
}

QString crcCellText(const QString &commandText, const QString &delayMarker)
{
    if (commandText.isEmpty() || commandText.left(2) == delayMarker)
        return QString();
    const quint16 crc = crc16ModbusOfHexText(commandText);
    // The low byte comes first: a CRC of 0xC320 is shown as "20 C3".
    return zeroPaddedHex(crc & 0xFF, 2) + QLatin1Char(' ') + zeroPaddedHex(crc >> 8, 2);
}

int commandLength(const QString &commandText, bool crcEnabled)
{
    // Every two characters are one byte, and an odd last character is dropped by the integer
    // division. For example, "0102A0" with CRC on gives 3 + 2 = 5.
    return commandText.size() / 2 + (crcEnabled ? 2 : 0);
}

QString spacePairsFromEnd(const QString &digits)
{
    if (digits.size() <= 2)
        return digits;
    QString spaced = digits;
    // Blanks are inserted from the end, so the indexes still to be visited stay valid. For
    // "12345", i=3 gives "123 45", i=1 gives "1 23 45", and then i=-1 ends the loop.
    for (int i = spaced.size() - 2; i > 0; i -= 2)
        spaced.insert(i, QLatin1Char(' '));
    return spaced;
}

QString addressText(qulonglong value)
{
    return zeroPaddedHex(value, 4);
}

qulonglong addressValue(const QString &text)
{
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok, 16);
    // A failed parse and the text "0" both give 0.
    return ok ? value : 0;
}

}  // namespace talquist
