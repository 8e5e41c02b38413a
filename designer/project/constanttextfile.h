#pragma once
// The project's constant texts, Constant_text.csv: a byte-order mark, no header, one line
// per constant ended by LF. A line is the constant's number and, per language, its text
// as "*Hex:" + UTF-8 hex, its colour and the id of its font file. In memory a constant is
// a row of cells as the static text editor shows them: the number, then per language the
// Text, the Color text and the font file name relative to projectDir + "FontBin/".

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kestrune {

// The column of a cell: 0 the number, then Text, Color and Font for each language.
enum class ConstantColumn { Number, Text, Color, Font };
ConstantColumn constantColumnKind(int column);

// The colour field of a Color cell: an empty cell stays empty; "0x" or "0X" followed by
// six hex digits is kept as it is ("0X000000", the default, and what the colour picker
// writes); any other text is written as hexText(parseHexField(text), 6), so that a typed
// text never carries a separator into the line.
QString constantColorField(const QString &cell);

// The line of one row for `columns` columns (1 + 3 x languages), LF included. Font cells
// become fontIdTextOfFile of the name ("0" for a name the FontBin folder does not list).
QString constantTextLine(const QStringList &cells, int columns);
// The whole file: byte-order mark and the lines of the rows.
QByteArray constantTextFileBytes(const QVector<QStringList> &rows, int columns);

// The lines of the file, decoded line by line: UTF-8 first; a line that is not valid in
// the current decoding switches it (UTF-8 to GBK or back) for that line and the ones
// after. A leading byte-order mark is dropped and every CR and LF removed. False when the
// file cannot be read.
bool readConstantTextLines(const QString &path, QStringList *lines);

// The cells of a row from a line's fields for `columns` columns: the number as it is,
// texts decoded from "*Hex:" (a text without the prefix is taken as it is), colours as
// they are, fonts as the name of the first listed font file whose id is the field (empty
// when none). Missing fields give empty cells, extra ones are dropped.
QStringList constantTextRowCells(const QStringList &fields, int columns, const QStringList &fontFiles);

}  // namespace kestrune
