#pragma once
// Conversions between texts and their hex codes in a font encoding, and between
// lists of decimal values of a variable data type and the hex bytes that carry
// them. The designer, the emulator and the debugger compile the same functions.
// Nothing here touches the process-wide locale codec.
//
// Hex texts are two upper-case digits per byte; the writers separate bytes by one
// blank and the readers ignore blanks. Decimal lists are numbers separated by ",".

#include <QString>

namespace pelmora {

// Modes of the text conversions.
enum TextCodeMode {
    TextCodeGb2312 = 0,
    TextCodeGbk = 1,
    TextCodeUtf16 = 2,  // four hex digits per UTF-16 code unit, high byte first
    TextCodeUtf8 = 3,
    // any other value: GBK
};

// The value of an ASCII hex digit ("0"-"9", "A"-"F", "a"-"f"), -1 for any other character.
int hexDigitValue(QChar c);
// The byte of two hex digits: a first non-digit counts as 0, a second non-digit makes
// the whole byte 0.
quint8 hexPairToByte(QChar high, QChar low);

// "41 42 " for "AB": every byte followed by a blank (mode 2: "00 41 " per code unit).
QString textToHexCode(const QString &text, int mode);
// The text of a hex code; blanks are ignored, digits pair from the end.
QString hexCodeToText(const QString &hex, int mode);
// Groups of four hex digits, each one UTF-16 code unit (a group that is no hex number is NUL).
QString utf16HexToText(const QString &hex);

// Hex bytes to a decimal list: groups of 4 digits (8 for int and uint, 16 for
// longlong) counted from the end, each turned into a value of the type.
QString hexToDecimalListUchar(const QString &hex);
QString hexToDecimalListChar(const QString &hex);
QString hexToDecimalListUshort(const QString &hex);
QString hexToDecimalListShort(const QString &hex);
QString hexToDecimalListUint(const QString &hex);
QString hexToDecimalListInt(const QString &hex);
QString hexToDecimalListLonglong(const QString &hex);

// A decimal list to hex bytes ("00 41 00 42"): one 16-bit word per char, uchar,
// short and ushort, two per int and uint, four per longlong; a value that is no
// number or lies outside the type's range is written as 0.
QString decimalListToHexUchar(const QString &list);
QString decimalListToHexChar(const QString &list);
QString decimalListToHexUshort(const QString &list);
QString decimalListToHexShort(const QString &list);
QString decimalListToHexUint(const QString &list);
QString decimalListToHexInt(const QString &list);
QString decimalListToHexLonglong(const QString &list);

}  // namespace pelmora
