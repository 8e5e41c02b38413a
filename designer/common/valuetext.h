#pragma once
// The value texts of page files, the page list, the settings file and the property
// tables: how numbers, addresses, ids and free texts are written into a line and
// read back. Every input gives a result; the results for texts without a value
// (0, 0xFFFF, -1) are what callers test for.

#include "shared/textcodec.h"

#include <QChar>
#include <QString>

namespace kestrune {

// "0x" and upper-case hex digits, left-padded with "0" to width; never cut.
QString hexText(quint32 value, int width);
// The same digits without "0x".
QString hexDigits(quint32 value, int width);
// Two upper-case hex digits.
QString byteToHex2(quint8 value);
// Signed decimal.
QString decText(int value);
// Decimal left-padded with "0" to width; never cut ("Page" + zeroPadText(1, 4) = "Page0001").
QString zeroPadText(int value, int width);

// The decimal digits among the last count bytes of the text, with "-" in front when
// the whole text begins with "-".
QString keepDigits(const QString &text, int count);
// Up to ten digits from anywhere in the text as an int; 0 without digits or beyond int.
int digitsToInt(const QString &text);

// Hex digits after the first "x" (else "X"), up to the end or the first "/"; other
// characters are skipped; at most eight digits. 0 without "x" or without digits.
int parseHexField(const QString &text);
// As parseHexField, but a text with neither "x" nor "X" is 0xFFFF (no variable).
int parseHexAddrField(const QString &text);
// Up to eight decimal digits from anywhere in the text; -1 when it has none.
int parseDecField(const QString &text);

// high * 16 + low; a high character that is no hex digit counts 0, a low one makes 0.
using pelmora::hexPairToByte;

// "*Hex:" and two hex digits per UTF-8 byte, so that no separator of a line can appear.
QString utf8ToHexText(const QString &text);
// The text back from utf8ToHexText; a text without the "*Hex:" prefix is returned as it is.
QString hexToUtf8Text(const QString &text);

// The four-digit id of a picture or icon file name ("0001_bg.png" -> 1), -1 without one.
int iconIdOf(const QString &fileName);
// The id as an element stores it: 0xFFFF for a name without one.
quint16 iconIdWord(const QString &fileName);
// The page number a page field names as an element stores it ("Page3": 3); 0xFFFF without digits.
quint16 pageIdWord(const QString &pageText);
// The two-digit id of a font file name ("05_Arial24.bin" -> 5), -1 without one.
int fontIdOf(const QString &fileName);

// The line key with its ":" ("label_3:"); the empty text when there is no ":".
QString textThroughColon(const QString &text);
// The object name before the first ":"; the empty text when there is no ":".
QString textBeforeColon(const QString &text);

}  // namespace kestrune
