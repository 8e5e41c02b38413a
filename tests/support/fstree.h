#pragma once
// A snapshot of a folder's files (relative path -> content), so a test can check that
// an operation on bad input changed nothing on disk.

#include <QByteArray>
#include <QMap>
#include <QString>

namespace pelmora::test {

using FolderSnapshot = QMap<QString, QByteArray>;

FolderSnapshot snapshotFolder(const QString &folder);

// Writes bytes to folder/relativePath, creating sub-folders. Returns the full path.
QString writeFixture(const QString &folder, const QString &relativePath, const QByteArray &bytes);

QByteArray readAll(const QString &path);

// Bytes from a text of hex digits, blanks ignored: "5A A5 07" -> 5A A5 07.
QByteArray hexBytes(const char *hex);

}  // namespace pelmora::test
