/*
 * Shared steps of the part builders: writing a part file whole through a temporary file, or only
 * recording its bytes when the part stays in memory; reading a resource file whole; and finding a
 * file by its numbered name. Each failure here goes through failPart, which marks the result
 * failed and logs, and leaves returning to the caller.
 */
#include "designer/flash/partbuild.h"

#include "designer/common/valuetext.h"
#include "shared/fileio.h"

#include <QFile>

namespace kestrune {

void failPart(PartResult &result, StorageLog &log, const QString &text)
{
    result.ok = false;
    log.append(QStringLiteral("Error: ") + text);
}

namespace {

// The result of a part whose file holds pieces: its path, size and bytes.
void keepPieces(PartResult &result, const QString &path, const QVector<QByteArray> &pieces)
{
    result.filePath = path;
    result.fileSize = piecesSize(pieces);
    result.bytes = pieces;
}

}  // namespace

qint64 piecesSize(const QVector<QByteArray> &pieces)
{
    qint64 size = 0;
    for (const QByteArray &piece : pieces)
        size += piece.size();
    return size;
}

bool writeScratchFile(const QString &path, const QVector<QByteArray> &pieces)
{
    const QString temporary = path + QStringLiteral(".tmp");
    QFile file(temporary);
    bool written = pelmora::openNewFile(file);
    for (const QByteArray &piece : pieces)
        written = written && file.write(piece) == piece.size();
    written = written && file.flush() && file.size() == piecesSize(pieces);
    file.close();
    if (!written) {
        // Removing the temporary file means a failed write leaves only the old file at path.
        QFile::remove(temporary);
        return false;
    }
    // The rename replaces the old file, or a link in its place, in one step.
    return pelmora::renameOver(temporary, path);
}

bool writePartFile(const QVector<QByteArray> &pieces, const QString &path, PartResult &result, StorageLog &log)
{
    if (!writeScratchFile(path, pieces)) {
        result.fileSize = 0;
        failPart(result, log, QStringLiteral("can't write ") + path);
        return false;
    }
    keepPieces(result, path, pieces);
    return true;
}

bool putPartFile(const PartContext &context, const QVector<QByteArray> &pieces, const QString &path,
                 PartResult &result)
{
    if (!context.partInMemory)
        return writePartFile(pieces, path, result, *context.log);
    // In memory the result matches a successful write, path included, though no file is made.
    keepPieces(result, path, pieces);
    return true;
}

bool readResourceFile(const QString &path, QByteArray *bytes, PartResult &result, StorageLog &log)
{
    QFile file(path);
    if (!pelmora::openRegularFile(file)) {
        failPart(result, log, QStringLiteral("can't read ") + path);
        return false;
    }
    const qint64 size = file.size();
    if (size >= 0x7FFFFFF0) {
        failPart(result, log, QStringLiteral("file too large: ") + path);
        return false;
    }
    QByteArray data = file.readAll();
    // The size was taken before reading, so a file that changes length in between fails as
    // unreadable.
    if (data.size() != size) {
        failPart(result, log, QStringLiteral("can't read ") + path);
        return false;
    }
    *bytes = data;
    return true;
}

QString fileOfId(const QStringList &names, int id)
{
    // The first match in list order wins.
    const QString prefix = zeroPadText(id, 4);
    for (const QString &name : names) {
        if (name.startsWith(prefix))
            return name;
    }
    return QString();
}

}  // namespace kestrune
