/*
 * Small helpers over QFile, QFileInfo and the shared path functions: file sizes, bounded head
 * reads, path splitting, and the link check run on project files before they are read.
 */
#include "designer/common/paths.h"

#include "shared/fileio.h"
#include "shared/pathparts.h"

#include <QFile>
#include <QFileInfo>

namespace kestrune {

namespace {
constexpr int maxPathPart = 1024;
}  // namespace

int fileSizeOf(const QString &path)
{
    // A 5 GiB file reports 5,368,709,120 bytes, whose low 32 bits give 1,073,741,824.
    return int(quint32(QFileInfo(path).size()));
}

int readFileHead(QByteArray *head, int count, const QString &path)
{
    if (path.isEmpty())
        return -1;
    QFile file(path);
    if (!pelmora::openRegularFile(file))
        return -1;
    const qint64 size = file.size();
    if (size < 0 || size > pelmora::kMaxIntSizedFile)
        return -1;
    // A negative count reads nothing and a count above the size reads the whole file; for example,
    // count 100 on a 40-byte file reads 40 bytes and returns 40.
    const qint64 wanted = qBound<qint64>(0, count, size);
    QByteArray bytes = file.read(wanted);
    if (bytes.size() != wanted)
        return -1;
    *head = std::move(bytes);
    return int(size);
}

QString dirPartOfPath(const QString &path)
{
    return pelmora::pathDirectory(path);
}

QString fileNamePartOfPath(const QString &path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return QString();
    // With no "/", lastIndexOf gives -1, so mid(0) returns the whole path.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return name.size() > maxPathPart ? QString() : name;
}

QString projectFileToRead(const QString &path, QString *refusal)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // A file directly in the root has the folder "/", a bare name the working folder.
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
    // Only an empty result from the shared check matters here; on success the caller gets back the
    // path it passed in, unchanged.
    if (pelmora::pathInsideFolderOrRefuse(folder, path.mid(slash + 1), refusal).isEmpty())
        return QString();
    return path;
}

}  // namespace kestrune
