#pragma once
// One item of a rotary encoder as the item dialog shows it: the rows of each control
// mode with their labels in both languages, the values of an item text in row order,
// a new item per mode, the rules that tidy or refuse a typed cell, and the item text
// composed back from the rows. No window code: the dialog calls these.

#include "designer/kinds/encoder/encoderitems.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace kestrune {

// What a row's value is, which decides its pop-up and its rule.
enum class EncoderField {
    Mode,    // the mode digit; fixed for the rows on show
    Report,  // "Enable" or "Disable" (the report fields and loop)
    Page,    // "" or "Page" and at least four digits
    Hex,     // an address or value, "0x" and four upper-case hex digits
    Bound,   // minValue or maxValue, -32768..32767, the pair kept in order
    Step,    // adjStep, a number -32768..32767
    Sign,    // gradation, "+" or "-"
    Time,    // doubleClickTimeGap or longPressDuration, 0..255
};

enum class EncoderPopup { None, Option, Sign, Page };

struct EncoderRow {
    QString key;    // the key in the mode's name table
    int pair = -1;  // the pair number shown behind an address label; -1 for other rows
    EncoderField field = EncoderField::Mode;
};


// The rows of a mode (19, 8, 6, 57), in table order; none for another mode.
QVector<EncoderRow> encoderRowsOf(int mode);
// The name of a key in the mode's table: index 0 English, 1 Chinese; empty for an unknown key.
QString encoderParamName(int mode, const QString &key, int languageIndex);
// The number of keys in the mode's name table (7, 11, 8, 17).
int encoderParamNameCount(int mode);
// A row's label: the key's name, with the pair number behind an address row's name.
QString encoderRowLabel(int mode, const EncoderRow &row, int languageIndex);

// The values of an item text in the row order of its mode (see encoderRowsOf), read
// field by field: addresses and values as four-digit hex (a missing address is 0xFFFF,
// a missing value 0), bounds and step as signed 16-bit, times as bytes, reports and loop
// as "Enable" or "Disable", gradation as "+" or "-", pages as "" or "Page" and four digits.
// Empty for an item of mode 0.
QStringList encoderItemValues(const QString &item);
// The item text of a new item of the mode; empty for another mode.
QString encoderNewItem(int mode);
// The item text from the table's values in row order; the mode is that of row 0. Fewer
// than two rows give "NULL".
QString composeEncoderItem(const QStringList &values);

EncoderPopup encoderPopupOf(EncoderField field);
// The page names "Page0000" .. for pageCount pages.
QStringList encoderPageNames(int pageCount);
// The number of pages the page menu offers, set by the window before the dialog opens.
extern int listPageCount;

// Empty gives "0xFFFF"; a text that begins with "0x" or "0X" and holds a hex number up to
// 0xFFFF gives it as four-digit hex; anything else "0x0000".
QString normalizeHexField(const QString &text);
// Both bounds within -32768..32767 (a text without a number reads as 0); a maximum below
// the minimum becomes minimum + 1, held to 32767.
void normalizeBounds(QString *minText, QString *maxText);
// 0..255; a text without a number reads as 0.
QString normalizeTime(const QString &text);

// Whether a typed text is allowed in a row whose value is checked, not tidied (mode,
// report, page, step, sign). mode is the mode of the rows on show. Empty when it is,
// otherwise what the row takes, for the message.
QString encoderFieldProblem(EncoderField field, int mode, const QString &text);

}  // namespace kestrune
