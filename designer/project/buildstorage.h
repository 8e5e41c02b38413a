#pragma once
// Small storage operations of the build, the exports and the widget list: CSV byte
// writers, the build's report files, the hand-over file currentbin_path.ini, three text
// operations on names, and the reorder of the open page's lines.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QAbstractItemModel;

namespace kestrune {

class ProjectSession;

// The UTF-8 bytes of the text up to its first zero character, as the whole file (no
// byte-order mark, no line-end translation). False when it cannot be written.
bool writeBytesFile(const QString &path, const QString &text);
// Appends the UTF-8 bytes of each text (each up to its first zero character); 0, -2
// when the file cannot be opened, -3 when not every byte was written (the file is cut
// back to its old length).
int appendBytesFile(const QString &path, const QStringList &texts);
// A report file: byte-order mark, then the text with every LF stored as CR LF. Nothing
// for an empty path; the "Fail to open this file" box when it cannot be written.
bool writeTextFile(const QString &path, const QString &text);

// currentbin_path.ini beside the programs: byte-order mark and the image path, no line
// end. Fails silently (false).
QString currentBinPathFile(const ProjectSession &session);
bool writeCurrentBinPath(const ProjectSession &session, const QString &imagePath);
// Deletes the hand-over file when the designer window goes away.
void removeCurrentBinPath(const ProjectSession &session);
// The same for the programs' folder given.
QString currentBinPathFile(const QString &programDir);
bool writeCurrentBinPath(const QString &programDir, const QString &imagePath);
void removeCurrentBinPath(const QString &programDir);

// One more than the highest four-digit file number among the names; 1 for an empty list,
// 0 when no name carries a number.
int nextFreeFileNumber(const QStringList &fileNames);
// The second "_" field of the name (low 16 bits) and the third (high 16 bits) as signed
// 16-bit numbers; a missing or malformed field gives 0.
quint32 fileNameNumbers(const QString &fileName);
// The bytes of a text that the module reads up to a zero: the text ends at its first NUL
// character, and a string font (9) gets GBK bytes, not UTF-16; otherwise as
// pelmora::fontTextBytes (UTF-16 big-endian for 3 and 6, GBK, BIG5 for 2).
QByteArray terminatedFontTextBytes(const QString &text, int encoding);

// The work of the main window's slot UpdatePageWdgList_from_TableView (connected to the
// widget list's updateTableView signal).
// Puts the open page's records into the order of column 0 of the widget list ("Page" for
// the header, else object names): each row takes the first record of its name that no
// earlier row took, and the records taken fill the places of the records taken, in the
// rows' order. A record that no row takes (a line of no known kind, a damaged or
// hand-edited one) keeps its place, so a reorder never loses a line.
void updatePageLinesFromWidgetTable(ProjectSession &session, const QAbstractItemModel &widgetTable);

}  // namespace kestrune
