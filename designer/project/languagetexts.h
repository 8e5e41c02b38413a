#pragma once
// What the multi-language text editor reads and writes, without the window: the rows of
// a page's multi-language widgets, the language names of MultiLanguage/TableHeader.txt,
// the page text file's bytes and the default texts put back into the page's lines.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kestrune {

// One text per label and textroll line of the page whose multi-language option is 1, the
// page's last widget first: object name, write address ("0x" and four hex digits), word
// length and the widget's default text, separated by ",".
QStringList collectPageTextRows(const QStringList &pageLines);

// A widget row cut at its first three commas: name, address, length and the default text
// (which keeps its own commas). Fewer than three commas give fewer fields.
QStringList widgetRowFields(const QString &row);

// The row's fields with the texts of the page text file's line for the same name: the
// line's fourth field and on replace the default text. Without such a line the row keeps
// its default text.
QStringList widgetRowWithFileTexts(const QStringList &fields, const QStringList &fileLines);

// "defaultLanguage,Language1,...,Language<count - 1>": the names a project starts with.
QString defaultTableHeaderText(int languageCount);
// The names as TableHeader.txt stores them: each as "*Hex:" + UTF-8 hex, joined by ",".
QString tableHeaderText(const QStringList &names);
// The names of TableHeader.txt, decoded; false when it cannot be read.
bool readTableHeaderNames(const QString &path, QStringList *names);

// The page text file: byte-order mark, one line per row (name, address and length as
// they are, the texts as "*Hex:" + UTF-8 hex) ended by LF, then the earlier lines of the
// file whose name (text before the first ",") no row has, each ended by LF.
QByteArray multiLanguageCsvBytes(const QVector<QStringList> &rows, const QStringList &earlierLines);

// Puts text as the default text into the label or textroll line of the widget named name
// (the lines that begin with name + ":"). False when no such line is there.
bool setWidgetDefaultText(QStringList &pageLines, const QString &name, const QString &text);

}  // namespace kestrune
