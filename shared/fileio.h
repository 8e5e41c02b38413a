#pragma once
// Whole-file reads and writes used by every program. Writes go through QSaveFile,
// so a file is replaced whole or not at all; reads refuse files larger than the
// caller allows instead of trusting a size taken from the disk.

#include <QByteArray>
#include <QString>

namespace pelmora {

// Writes data as the whole content of path. On failure the old file is left as it
// was, false is returned and *error (if given) says why.
bool writeFileAtomically(const QString &path, const QByteArray &data, QString *error = nullptr);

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
