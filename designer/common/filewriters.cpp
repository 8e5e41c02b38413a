#include "designer/common/filewriters.h"

#include "shared/fileio.h"

#include <QFile>
#include <QFileInfo>

namespace kestrune {

namespace {

// Cuts a file back to the length it had before a failed append (devices have none).
void restoreLength(QFile &file, qint64 size)
{
    if (!file.isSequential())
        file.resize(size);
}

// Writes all of data to an open file; on a short write the file is cut back to
// restoreSize and false is returned.
bool writeAllOrRestore(QFile &file, const char *data, qint64 length, qint64 restoreSize)
{
    if (file.write(data, length) == length && file.flush())
        return true;
    restoreLength(file, restoreSize);
    return false;
}

}  // namespace

int replaceFile(const char *data, int length, const QString &path)
{
    if (length < 0 || (length > 0 && !data))
        return FileWriteFailed;
    const QFileInfo info(path);
    // A link in the file's place, to a folder too, is replaced; a folder itself is not.
    if ((info.isDir() && !info.isSymLink()) || !QFileInfo(info.absolutePath()).isDir())
        return FileCannotOpen;
    if (!pelmora::writeNewFileAtomically(path, QByteArray::fromRawData(data, length)))
        return FileWriteFailed;
    return FileWriteOk;
}

int replaceFile(const QByteArray &data, const QString &path)
{
    return replaceFile(data.constData(), data.size(), path);
}

int appendToFile(const char *data, int length, const QString &path)
{
    if (length < 0 || (length > 0 && !data))
        return FileWriteFailed;
    QFile file(path);
    if (!pelmora::openForAppend(file))
        return FileCannotOpen;
    return writeAllOrRestore(file, data, length, file.size()) ? FileWriteOk : FileWriteFailed;
}

int appendToFile(const QByteArray &data, const QString &path)
{
    return appendToFile(data.constData(), data.size(), path);
}

QVector<qint64> appendChunkSizes(qint64 size, qint64 chunkBytes)
{
    QVector<qint64> sizes;
    if (size <= 0 || chunkBytes <= 0)
        return sizes;
    for (qint64 i = 0; i < size / chunkBytes; ++i)
        sizes.append(chunkBytes);
    if (size % chunkBytes)
        sizes.append(size % chunkBytes);
    return sizes;
}

int appendFileToFile(const QString &source, const QString &target, qint64 chunkBytes)
{
    QFile in(source);
    if (!pelmora::openRegularFile(in))
        return FileSourceUnreadable;
    // One chunk is one buffer in memory; keep it within what a QByteArray holds.
    const QVector<qint64> chunks = appendChunkSizes(in.size(), qBound<qint64>(1, chunkBytes, qint64(1) << 30));
    if (chunks.isEmpty())
        return FileWriteOk;  // an empty source appends nothing and leaves the target alone
    // A link in the target's place is replaced by a new file, which a failure removes again.
    const QFileInfo before(target);
    const bool targetExisted = before.exists() && !before.isSymLink();
    QFile out(target);
    if (!pelmora::openForAppend(out))
        return FileCannotOpen;
    const qint64 oldSize = out.size();
    QByteArray buffer;
    int result = FileWriteOk;
    for (const qint64 chunk : chunks) {
        buffer.resize(int(chunk));
        if (in.read(buffer.data(), chunk) != chunk) {
            result = FileSourceUnreadable;
            break;
        }
        if (!writeAllOrRestore(out, buffer.constData(), chunk, oldSize)) {
            result = FileWriteFailed;
            break;
        }
    }
    if (result != FileWriteOk) {
        restoreLength(out, oldSize);
        out.close();
        if (!targetExisted)
            QFile::remove(target);
    }
    return result;
}

}  // namespace kestrune
