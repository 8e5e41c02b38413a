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
// way may be links; only the last part of the path is never followed. StagedFile does
// either kind in two steps, for programs that write several files all or nothing.
// renameNoReplace gives a file a new name only where nothing stands, a link included.

#include <QByteArray>
#include <QString>
#include <memory>

class QFile;
class QSaveFile;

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

// Whether anything stands at path: a file, a folder or a symbolic link, a dangling one
// too (lstat: the last part of the path is not followed).
bool somethingAt(const QString &path);

// Gives the file at from the name to, in its folder or another of the same file system,
// only when nothing stands at to: a file, a folder or a symbolic link there (a dangling
// one too) makes it fail with both names left as they were. It never copies: the system's
// rename that refuses to replace (Linux renameat2 with RENAME_NOREPLACE) or, where the
// file system refuses that flag, a second name made with link() and the old one unlinked.
// A symbolic link at from is renamed itself, not followed.
bool renameNoReplace(const QString &from, const QString &to, QString *error = nullptr);

namespace detail {
// The link()-then-unlink() way of renameNoReplace, declared for its tests.
bool renameByLink(const QString &from, const QString &to, QString *error);
}  // namespace detail

// One whole-file write in two steps, so that a program writing several files can make all
// of them complete before any replaces its target: stage() puts every byte into a
// temporary file (the target is not touched yet), commit() then gives it the target's
// place. A StagedFile destroyed before commit() removes its temporary file.
//   FollowLink: as writeFileAtomically, for a path a user chose: a symbolic link at path
//     is followed and its target written (QSaveFile).
//   NewFile: as writeNewFileAtomically, for a name the program made: the temporary file is
//     made new beside path, and commit() replaces a file or a symbolic link at path (the
//     link's target is left as it was). A folder at path fails stage().
class StagedFile
{
public:
    enum Mode { FollowLink, NewFile };
    StagedFile(const QString &path, Mode mode);
    ~StagedFile();
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    // Once: writes data whole to the temporary file. On failure nothing is left behind.
    bool stage(const QByteArray &data, QString *error = nullptr);
    // Once, after a stage() that succeeded. On failure path keeps what it had.
    bool commit(QString *error = nullptr);

private:
    QString m_path;
    Mode m_mode;
    std::unique_ptr<QSaveFile> m_saveFile;  // FollowLink, staged and not yet committed
    QString m_temporary;                    // NewFile, staged and not yet committed
};

// Opens file (its name set) for reading when a regular file stands at its name. A FIFO, a
// device, a socket or a folder there fails the open as a missing file does, at once and
// without being opened: the name is looked at (stat) first. What then stands there is
// opened without waiting (O_NONBLOCK, so a FIFO put there meanwhile does not hold the
// open) or becoming a controlling terminal (O_NOCTTY), and looked at again (fstat)
// before any byte is read. A symbolic link at the name is followed (the join of a folder
// and a name read from a file refuses links before this). Once open, file.fileName() is
// empty: the file is read through the descriptor that was looked at.
bool openRegularFile(QFile &file, QString *error = nullptr);

// Reads the whole file into *data. Fails (false, *data untouched) when the file cannot
// be opened or is no regular file (openRegularFile), is larger than maxBytes, or the
// read comes back short.
bool readWholeFile(const QString &path, QByteArray *data, qint64 maxBytes = qint64(1) << 31,
                   QString *error = nullptr);

// The largest file that readFileInto reads: its size must fit the int it returns.
constexpr qint64 kMaxIntSizedFile = 0x7FFFFFFF - 64;

// Reads the whole file into *data. Returns its size, or -1 when it cannot be opened, is
// no regular file, is larger than kMaxIntSizedFile or reads short; *data is then left as it was.
int readFileInto(QByteArray *data, const QString &path);

}  // namespace pelmora
