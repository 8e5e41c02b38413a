#include "designer/common/paths.h"

#include "shared/fileio.h"
#include "shared/pathparts.h"

#include <QFile>
#include <QFileInfo>

#include <limits>

namespace kestrune {

namespace {
constexpr int maxPathPart = 1024;
// The largest file whose size an int result can carry.
constexpr qint64 maxReadableBytes = std::numeric_limits<int>::max() - 64;
}  // namespace

int fileSizeOf(const QString &path)
{
    return int(quint32(QFileInfo(path).size()));
}

int readFileHead(QByteArray *head, int count, const QString &path)
{
    if (path.isEmpty())
        return -1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const qint64 size = file.size();
    if (size < 0 || size > maxReadableBytes)
        return -1;
    const qint64 wanted = qBound<qint64>(0, count, size);
    QByteArray bytes = file.read(wanted);
    if (bytes.size() != wanted)
        return -1;
    *head = std::move(bytes);
    return int(size);
}

int readFileInto(QByteArray *data, const QString &path)
{
    if (path.isEmpty() || !pelmora::readWholeFile(path, data, maxReadableBytes))
        return -1;
    return data->size();
}

QString dirPartOfPath(const QString &path)
{
    return pelmora::pathDirectory(path);
}

QString fileNamePartOfPath(const QString &path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return QString();
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return name.size() > maxPathPart ? QString() : name;
}

}  // namespace kestrune
