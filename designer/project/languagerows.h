#pragma once
// The rows of a page's multi-language text file (MultiLanguage/Page<N>.csv): one line per
// label or textroll widget, its object name first, fields separated by ",". Reading finds
// the usable lines; the rewrites replace the file whole, in UTF-8 without byte-order mark,
// each line ended by "\n", or leave it as it was when it cannot be written, or when it
// exists but cannot be read (so a read error never empties a table). None of these shows
// a message.

#include <QString>
#include <QStringList>

namespace kestrune {

// A file larger than this is taken as one that cannot be read (far above the 544 widget
// lines of 35 texts a page can hold).
inline constexpr qint64 maxLanguageFileBytes = qint64(64) << 20;

// True for a line that can hold a widget's texts: it begins with "label" or "textroll".
bool isLanguageRowLine(const QString &line);

// The usable lines of the file at path, without their line breaks, in file order: the
// bytes are decoded as UTF-8, or as GBK when they hold an invalid UTF-8 sequence (a
// leading byte-order mark skipped; CR LF and LF both end a line); only lines for which
// isLanguageRowLine holds are kept, and of those only the first for each key (the text
// through the first ","). Empty for a file that cannot be read.
QStringList readCsvLines(const QString &path);

// The first usable line of the file that begins with name + ","; empty when there is none.
QString findCsvRowByName(const QString &name, const QString &path);

// Rewrites the file without the line of the row's name (its text before the first ",",
// the whole row when it has none; a trailing line break is not part of it). A line
// belongs to the name when it begins with name + ",", so "label_1" never takes
// "label_10". A missing file is created empty when its folder exists.
void removeCsvRow(const QString &row, const QString &path);

// Rewrites the file with row in place of the line of its name, or with row appended when
// no line has that name (a missing file is created holding only row). A row in place is
// followed by one "\n" whether or not it ends in a line break itself; an appended row is
// written last, ended by "\n" only when it ends in a line break (CR LF or LF) itself, so
// one passed without a line break ends the file without one.
void replaceCsvRow(const QString &row, const QString &path);

// Rewrites target with the usable lines of source, each followed by "\n". Nothing happens
// when source does not exist or cannot be read.
void copyCsvFile(const QString &source, const QString &target);

// The row that a copy of a widget named newName gets from its source's row: newName, three
// commas (write address and word length left empty), the source row's fields from the
// fourth on joined by ",", and "\n". "label_4,0x0010,20,Hello,Hi" as label_9 gives
// "label_9,,,Hello,Hi\n"; a source of three fields or fewer gives "label_9,,,\n".
QString copiedLanguageRow(const QString &sourceRow, const QString &newName);

}  // namespace kestrune
