#pragma once
// Packed text files on disk: the writer, the check, the reader, and the CRC-32 of a
// whole file. The byte layout is in shared/packedtext.h.

#include <QString>
#include <QStringList>

namespace kestrune {

class StorageLog;

// Stores text as a packed file under stamp, replacing the file whole. Logs "Save crc: "
// and the CRC once written; a failed write shows "Fail to open this file" and gives false.
bool writePackedTextFile(const QString &text, const QString &path, quint32 stamp, StorageLog &log);

// 1: packed and valid under stamp; 2: packed (default key in the signature) but the CRC
// does not match; 0: anything else (empty path, unreadable, 16 bytes or fewer, plain text).
int checkPackedTextFile(quint32 stamp, const QString &path);

// The lines of a packed file's text (no CRC check: callers check first). A text that does
// not end with a line feed loses its last line; control bytes are dropped and logged.
QStringList readPackedTextLines(const QString &path, StorageLog &log);

// The CRC-32 of a whole file, read in chunks of at most chunkBytes (fileCrcChunkBytes when
// not positive); 0 for an empty path, an unreadable file or one that is no regular file.
inline constexpr qint64 fileCrcChunkBytes = 32000000;
quint32 fileCrc32(const QString &path, qint64 chunkBytes = fileCrcChunkBytes);

}  // namespace kestrune
