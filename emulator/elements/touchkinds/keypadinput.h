#pragma once
// The keypad's number entry: its record places, its state, the keys that build the text
// and the number read from the text, checked and stored by the variable's data type.

#include "emulator/elements/touchkinds/keyboardinput.h"

#include <QtGlobal>

namespace vimbrel::elements {

// Places in a keypad's table record (nibble header, fields from byte 6).
constexpr int kWriteAddrAt = 14;
constexpr int kDataTypeAt = 16;
constexpr int kIntegerDigitAt = 17;
constexpr int kDecimalDigitAt = 18;
constexpr int kKeypadXAt = 20;
constexpr int kKeypadYAt = 22;
constexpr int kInputXAt = 24;
constexpr int kInputYAt = 26;
constexpr int kFontIdAt = 28;
constexpr int kFontWidthAt = 29;
constexpr int kFontHeightAt = 30;  // from the font's header when the keyboard opens
constexpr int kCursorColourAt = 31;
constexpr int kPageIdAt = 32;
constexpr int kInputLimitAt = 34;
constexpr int kInputMinAt = 36;
constexpr int kInputMaxAt = 40;
constexpr int kAlignmentAt = 44;
constexpr int kFontColourAt = 48;
constexpr int kKeypadRecordSize = 52;

struct KeypadState {
    KeyboardArming arming;
    // What has been typed: a minus, integer digits, decimal digits, the point.
    quint8 sign = 0;
    quint16 integerCount = 0;
    quint16 decimalCount = 0;
    quint8 point = 0;
    // The armed keypad's record, kept while its keyboard page's touch list is the active one.
    quint8 record[kKeypadRecordSize] = {};
};
KeypadState &keypadState();

// The action of a released key on the armed keypad's text (minus, point, digits, backspace);
// true when the text changed and is to be shown again.
bool keypadTakeKey(quint16 code);

// Reads the text (an optional "-", integer digits, an optional "." and decimals) as a number
// with the record's decimalDigit places, computed in 64 bits; with the record's inputLimit 1
// a number outside [input_Min, input_Max] gives 1 and stores nothing. Otherwise the number is
// stored at the record's writeAddr by its data type and the result is 0.
quint8 keypadStoreNumber(const quint8 *record, const quint8 *text, int length, bool negative);
// The bytes of the variable a keypad of this data type reports (0: no report).
int keypadStoredBytes(quint8 dataType);

// Redraws the typed text in the input box.
void keypad_showInput();
// keypadStoreNumber for the armed keypad's text.
quint8 keypad_parseInput(const quint8 *text);

}  // namespace vimbrel::elements
