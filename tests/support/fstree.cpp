/*
 * Small file helpers for tests: a recursive snapshot of a folder's files keyed by path relative to
 * it, fixture writing that creates parent folders, whole-file reads, and hex text to bytes.
 */
#include "tests/support/fstree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace pelmora::test {

FolderSnapshot snapshotFolder(const QString &folder)
{
    FolderSnapshot snapshot;
    const QDir root(folder);
    // Hidden files are included; folders themselves are not, so an empty new folder leaves a
    // snapshot unchanged.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened is kept with empty content.
        snapshot.insert(root.relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return snapshot;
}

QString writeFixture(const QString &folder, const QString &relativePath, const QByteArray &bytes)
{
    const QString path = QDir(folder).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray hexBytes(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

}  // namespace pelmora::test
