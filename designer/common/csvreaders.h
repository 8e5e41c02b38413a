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

// Field 0 of every line, in file order.
QStringList readCsvFirstColumn(const QString &path);
// Field 0 of the last line as a number; 0 for a missing file or one without lines.
int lastCsvRowNumber(const QString &path);
// The constant text table regrouped by language: for each of the languageCount
// languages, for each constant number 1..N (N = the number of the last line), the
// four texts number, colour, font and text. Numbers the file lacks give four "0".
QStringList readConstantTextRows(const QString &path);
// The same for the given number of languages (1 to 32).
QStringList readConstantTextRows(const QString &path, int languageCount);

}  // namespace kestrune
