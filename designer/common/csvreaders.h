#pragma once
// Readers of the designer's comma-separated lists, above all the project's constant
// text table "Constant_text.csv". Lines are read as UTF-8; a line with invalid
// sequences switches the decoder to GBK (and a line invalid in GBK back to UTF-8)
// for itself and the following lines. A missing or unreadable file has no lines.

#include <QString>
#include <QStringList>

namespace kestrune {

// The constant numbers of a table go from 1 to at most this (they are 16-bit in the
// element records); a larger last number is cut to it.
constexpr int maxConstantTextRows = 65535;

// The lines of a list file without "\r" and "\n"; a leading UTF-8 byte-order mark is dropped.
QStringList readListFileLines(const QString &path);
// The line split at every ",", empty fields kept.
QStringList csvFields(const QString &line);
// The field as a decimal integer (sign and surrounding blanks allowed); 0 for anything else.
int csvFieldNumber(const QString &field);

// A line of the constant text table as the static text editor writes it: field 0 the
// constant's number, then for each language k (from 0) its text at field 3k + 1 ("*Hex:"
// and the UTF-8 bytes in hex, or the text itself), its colour at 3k + 2 (the hex digits
// after the first "x" or "X") and its font id at 3k + 3 (decimal). Every reader of the
// table takes a language's fields from here.
inline int constantTextFieldOf(int language)
{
    return 3 * language + 1;
}

// One constant of the table in one language.
struct ConstantTextEntry {
    bool found = false;   // false: no table or no line with the number; the rest is as below
    QString text;
    quint8 fontId = 0;    // the low byte of the font id
    quint32 colour = 0;   // 0xRRGGBB
    quint16 number = 0;
};

// The number and the language's text, colour and font id of a line split into fields
// (found set); missing fields read empty (text empty, colour 0, font id 0).
ConstantTextEntry constantTextEntryOf(const QStringList &fields, int language);
// The first language of the line of the table at path whose number field reads as number,
// as the build places the lines: "3", "03" and " 3" are all constant 3, and a later line
// of the same number wins. Not found for a number below 1, a missing table or no line.
ConstantTextEntry findConstantText(const QString &path, int number);

// Field 0 of every line, in file order.
QStringList readCsvFirstColumn(const QString &path);
// Field 0 of the last line as a number; 0 for a missing file or one without lines.
int lastCsvRowNumber(const QString &path);
// The constant text table regrouped by language: for each of the languageCount
// languages, for each constant number 1..N (N = the number of the last line), the
// four texts number, text, colour and font id. Numbers the file lacks give four "0".
QStringList readConstantTextRows(const QString &path);
// The same for the given number of languages (1 to 32).
QStringList readConstantTextRows(const QString &path, int languageCount);

}  // namespace kestrune
