#pragma once
// What the widget editing commands do to page lines and multi-language tables, without
// windows: the lock state of a line, and the row a pasted or cloned widget takes along.

#include <QString>

namespace kestrune {

// The line with its lock state set to state, rebuilt by its kind's reader and writer (a line
// written without the lock field gains it; every other field is kept); a kind drawn square
// from its size field (the QR code) also takes that size. A line of no kind comes back
// unchanged.
QString lineWithLockState(const QString &line, int state);

// The multi-language row of a widget copied as newName. With the option on, the row of
// oldName in sourceTable is written to destinationTable under newName (its address and
// length left empty, its texts kept); nothing when the source has no such row. With the
// option off, a row of newName left in destinationTable by an earlier widget is removed.
void carryLanguageRow(bool multiLanguage, const QString &sourceTable, const QString &oldName,
                      const QString &destinationTable, const QString &newName);

}  // namespace kestrune
