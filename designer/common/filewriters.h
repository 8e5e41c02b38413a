#pragma once
// Writers of the build's part files: a buffer as a whole file, a buffer appended to
// a file, and one file appended to another. Every one reports failure by its result.
// A symbolic link at the written path is replaced by a new file (shared/fileio.h): its
// target is never written.

#include <QByteArray>
#include <QString>
#include <QVector>

namespace kestrune {

enum FileWriteResult {
    FileWriteOk = 0,
    FileSourceUnreadable = -1,  // appendFileToFile: the source cannot be opened (or is no
                                // regular file) or read whole
    FileCannotOpen = -2,        // the target cannot be opened for writing
    FileWriteFailed = -3,       // not every byte reached the file; the target is left as it was
};

// The bytes appendFileToFile moves at a time.
constexpr qint64 appendChunkBytes = 32000000;

// Writes length bytes as the whole content of the file, through a temporary file
// that replaces it only when every byte was written: on failure the old file stays.
int replaceFile(const char *data, int length, const QString &path);
int replaceFile(const QByteArray &data, const QString &path);

// Appends length bytes to the file, creating it when missing. A failed write cuts
// the file back to its old length.
int appendToFile(const char *data, int length, const QString &path);
int appendToFile(const QByteArray &data, const QString &path);

// The sizes of the pieces in which a file of `size` bytes is appended: full chunks of
// chunkBytes, then the remainder when there is one.
QVector<qint64> appendChunkSizes(qint64 size, qint64 chunkBytes = appendChunkBytes);

// Appends the whole content of source to target, chunk by chunk. On any failure the
// target is cut back to its old length (removed when it did not exist).
int appendFileToFile(const QString &source, const QString &target, qint64 chunkBytes = appendChunkBytes);

}  // namespace kestrune
