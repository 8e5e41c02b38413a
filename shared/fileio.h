#pragma once
// Whole-file reads and writes used by every program. Writes replace a file whole or not
// at all; reads refuse files larger than the caller allows instead of trusting a size
// taken from the disk.
//
// Two kinds of write: one to a path a user chose (writeFileAtomically, through QSaveFile,
// which follows a symbolic link at the path and writes its target), and one to a file a
// program makes in a folder of its own, such as a project folder (writeNewFileAtomically,
// openNewFile, renameOver, openForAppend): there a symbolic link at the written file's
// own path is replaced by the new file and its target is never opened. Folders on the
// way may be links; only the last part of the path is never followed.

#include <QByteArray>
#include <QString>

class QFile;

namespace pelmora {

// Writes data as the whole content of path. On failure the old file is left as it was,
// false is returned and *error (if given) says why. A symbolic link at path is followed
// (its target is written): for paths a user chose.
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error = nullptr);

// Writes data as the whole content of path through a new temporary file beside it that is
// renamed over path once every byte is on disk. A file or a symbolic link at path is
// replaced (the link's target is left as it was); the file keeps the permissions of a
// plain file it replaces. On failure path keeps what it had, false is returned and *error
// (if given) says why.
bool writeNewFileAtomically(const QString &path, const QByteArray &data, QString *error = nullptr);

// Opens file (its name set) for writing as a new, empty file: whatever stands at its
// path, an older file or a symbolic link, is removed first (a link's target is left as
// it was), and the file is created with QIODevice::NewOnly, so a link put there meanwhile
// makes the open fail instead of being written through. For scratch and temporary files.
bool openNewFile(QFile &file, QString *error = nullptr);

// Opens file (its name set) for appending, creating it when missing. A symbolic link at
// its path is replaced by a new, empty file first (openNewFile): its target gets nothing.
bool openForAppend(QFile &file, QString *error = nullptr);

// Gives a finished temporary file the name path in one step: a file or a symbolic link at
// path is replaced (the link's target is left as it was). On failure the temporary file
// is removed and path keeps what it had.
bool renameOver(const QString &temporary, const QString &path, QString *error = nullptr);

// Reads the whole file into *data. Fails (false, *data untouched) when the file cannot
// be opened, is larger than maxBytes, or the read comes back short.
bool readWholeFile(const QString &path, QByteArray *data, qint64 maxBytes = qint64(1) << 31,
                   QString *error = nullptr);

// The largest file that readFileInto reads: its size must fit the int it returns.
constexpr qint64 kMaxIntSizedFile = 0x7FFFFFFF - 64;

// Reads the whole file into *data. Returns its size, or -1 when it cannot be opened, is
// larger than kMaxIntSizedFile or reads short; *data is then left as it was.
int readFileInto(QByteArray *data, const QString &path);

}  // namespace pelmora
