#pragma once
// The two small files that bring an interrupted run back: the recovery file
// ("backup.txt" in the project folder, one line per page naming the file that holds the
// page's newest state) and "Plugin/LastPage.txt" (the row of the page shown last).

#include <QString>
#include <QStringList>

namespace kestrune {

// The lines of a recovery file, each cut at a NUL and simplified (no blanks at the ends,
// inner runs of white space made one blank). *ok is false when it cannot be read. A
// symbolic link at its name (projectFileToRead) is a missing file: no lines, *ok false.
QStringList readRecoveryLines(const QString &recoveryFile, bool *ok = nullptr);

// Whether a recovery file stands at its name: something is there and it is no symbolic link
// (a link there is a missing file, wherever it points). *refusal (if given) says why a link
// is not taken; it is empty otherwise.
bool recoveryFileExists(const QString &recoveryFile, QString *refusal = nullptr);

// "Page" + four digits of the file name of a page file or snapshot path ("Page0003" of
// ".../Plugin/Page0003.cfb12" and of "C:\p\Plugin\Page0003.cfb12": the file name is the
// text after the last "/" or backslash, as recoveredPageFile takes it); empty when the
// file name does not begin that way.
QString recoveryKeyOfPath(const QString &path);

// Puts path in place of the line of its page (or appends it) and rewrites the file whole.
// A file that cannot be read or written shows "Fail to open this file" and stays as it was.
// A symbolic link at the file's name counts as no file: the new file replaces the link.
bool recordRecoveryPath(const QString &recoveryFile, const QString &path);

// The last recorded line whose file name is the page's ("Page" + four digits + "."), ""
// when there is none or the file cannot be read. Digits elsewhere in the path do not count.
QString backupLineOfPage(const QString &recoveryFile, int page);

// The file of the project that a recorded line names: projectFolder + "Plugin/" + the
// line's file name (after its last "/" or backslash) when that is a page file or snapshot
// name ("Page" + four digits + ".cfg", or ".cfb" + one to three digits); "" for any other
// line. Only the file name counts, so a recovery file never leads outside the project's
// Plugin/ folder, and a project moved since the line was written finds its snapshot where
// it now is. The path is pelmora::pathInsideFolderOrRefuse(projectFolder + "Plugin", name):
// a symbolic link at that name gives "" too, as a snapshot that is gone does, and
// *refusal (if given) then says why (it is empty otherwise).
QString recoveredPageFile(const QString &projectFolder, const QString &line, QString *refusal = nullptr);

// Makes the recovery file exist and be empty. False when it cannot be written.
bool clearRecoveryFile(const QString &recoveryFile);

// "Plugin/LastPage.txt" of the project folder: the row as decimal text, no line end.
// Silent on failure.
void saveLastPage(const QString &projectFolder, int row);
// The stored row when it names one of rowCount rows, else 0 (missing, a symbolic link,
// empty, not a number or out of range).
int loadLastPage(const QString &projectFolder, int rowCount);

}  // namespace kestrune
