/*
 * Turns released keypad keys into the typed text and that text into a stored number. keypadTakeKey
 * keeps the sign, point and digit counts in KeypadState in step with the keyboard's input text,
 * holding digits to the record's integer and decimal digit limits. keypadStoreNumber parses the
 * text as a fixed-point integer with decimalDigit places, checks it against the optional 32-bit
 * range and writes it big-endian at the variable's word address. keypadStoredBytes gives the
 * report size for each data type.
 */
#include "emulator/elements/touchkinds/keypadinput.h"

#include "emulator/elements/touchkinds/keyboardinput.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/variables.h"

namespace vimbrel::elements {

namespace {

constexpr quint16 kKeyMinus = 0x2D;
constexpr quint16 kKeyPoint = 0x2E;
// Set in the data types that accept a minus; cleared, the low bits pick the stored width.
constexpr quint8 kSignedBit = 0x80;
// Data type 3 with the sign bit, stored as 8 bytes.
constexpr quint8 kLongLong = 0x83;

bool isDigit(quint8 c) { return c >= '0' && c <= '9'; }

// The range bounds are little-endian signed 32-bit values.
qint32 recordI32(const quint8 *r, int at)
{
    return qint32(quint32(r[at]) | quint32(r[at + 1]) << 8 | quint32(r[at + 2]) << 16 | quint32(r[at + 3]) << 24);
}

quint64 powerOfTen(int n)
{
    quint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;  // wraps for more than 19 places, as the 64-bit arithmetic does
    return p;
}

// Most significant byte first, as the variables are written.
void putBigEndian(quint8 *out, quint64 v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[i] = quint8(v >> (8 * (bytes - 1 - i)));
}

}  // namespace

bool keypadTakeKey(quint16 code)
{
    KeypadState &s = keypadState();
    KeyboardState &k = keyboardState();
    const quint8 dataType = s.record[kDataTypeAt];
    const int integerDigit = s.record[kIntegerDigitAt], decimalDigit = s.record[kDecimalDigitAt];
    const bool empty = !s.sign && s.integerCount == 0 && s.decimalCount == 0;
    if (code == kKeyMinus) {
        // A minus is taken only into empty text and only for data types 0x80 to 0x83.
        if (!empty || dataType < kSignedBit || dataType > kLongLong || !appendInputByte('-', kInputTextSize))
            return false;
        s.sign = 1;
        return true;
    }
    if (code == kKeyPoint) {
        // A point needs decimal places, no earlier point and a digit before it: text "-" (length 1
        // with the sign) refuses it, as does empty text.
        if (decimalDigit == 0 || s.point || k.textLength == 0 || (s.sign && k.textLength < 2)
            || !appendInputByte('.', kInputTextSize))
            return false;
        s.point = 1;
        return true;
    }
    if (code >= '0' && code <= '9') {
        // Before the point, digits beyond integerDigit are refused; after it, digits beyond
        // decimalDigit.
        if (!s.point && s.integerCount < integerDigit) {
            if (!appendInputByte(quint8(code), kInputTextSize))
                return false;
            ++s.integerCount;
            return true;
        }
        if (s.point && s.decimalCount < decimalDigit && appendInputByte(quint8(code), kInputTextSize)) {
            ++s.decimalCount;
            return true;
        }
        return false;
    }
    if (code != kKeyBackspace)
        return false;
    // Backspace unwinds the counts in reverse typing order: decimal digits, then the point, then
    // integer digits. Deleting the last byte, whether a digit or a lone "-", also clears the sign.
    if (s.point) {
        if (s.decimalCount > 0)
            --s.decimalCount;
        else
            s.point = 0;
    } else if (s.integerCount > 0) {
        --s.integerCount;
    }
    if (k.textLength == 0)
        return false;
    k.inputText[--k.textLength] = 0;
    if (k.textLength == 0)
        s.sign = 0;
    return true;
}

quint8 keypadStoreNumber(const quint8 *r, const quint8 *text, int length, bool negative)
{
    const int decimalDigit = r[kDecimalDigitAt];
    int i = 0;
    if (i < length && text[i] == '-')
        ++i;
    quint64 integer = 0, decimals = 0;
    for (; i < length && isDigit(text[i]); ++i)
        integer = integer * 10 + quint64(text[i] - '0');
    int places = 0;
    if (i < length && text[i] == '.')
        for (++i; i < length && isDigit(text[i]) && places < decimalDigit; ++i, ++places)
            decimals = decimals * 10 + quint64(text[i] - '0');
    // Example with decimalDigit 2: "12.5" gives integer 12, decimals 5 and places 1, so 12 × 100 +
    // 5 × 10 = 1250.
    const quint64 magnitude = integer * powerOfTen(decimalDigit) + decimals * powerOfTen(decimalDigit - places);
    // A negative value is formed by wrapping subtraction, giving its two's complement.
    const qint64 value = qint64(negative ? quint64(0) - magnitude : magnitude);
    if (r[kInputLimitAt] == 1 && (value < recordI32(r, kInputMinAt) || value > recordI32(r, kInputMaxAt)))
        return 1;

    // The record holds a word address; variables are addressed in bytes.
    const quint32 at = 2u * recordU16(r, kWriteAddrAt);
    const quint8 dataType = r[kDataTypeAt];
    quint8 bytes[8];
    if (dataType == kLongLong) {
        quint64 stored = quint64(value);
        if (r[kInputLimitAt] == 1)
            stored = (qint32(stored) < 0 ? quint64(0xFFFFFFFF) << 32 : 0) | (stored & 0xFFFFFFFF);
        putBigEndian(bytes, stored, 8);
        writeVariableBytes(at, bytes, 8);
        return 0;
    }
    // A one-byte type writes at at+1, the low byte of its word; types above 2 write nothing yet
    // still return 0.
    switch (dataType & ~kSignedBit) {
    case 0:
        bytes[0] = quint8(value);
        writeVariableBytes(at + 1, bytes, 1);
        break;
    case 1:
        putBigEndian(bytes, quint64(value), 2);
        writeVariableBytes(at, bytes, 2);
        break;
    case 2:
        putBigEndian(bytes, quint64(value), 4);
        writeVariableBytes(at, bytes, 4);
        break;
    default:
        break;
    }
    return 0;
}

int keypadStoredBytes(quint8 dataType)
{
    // A one-byte type reports its whole 2-byte word.
    switch (dataType & ~kSignedBit) {
    case 0:
    case 1:
        return 2;
    case 2:
        return 4;
    case 3:
        return 8;
    default:
        return 0;
    }
}

}  // namespace vimbrel::elements
