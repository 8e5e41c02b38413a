#include "shared/pathparts.h"

namespace pelmora {

QString pathDirectory(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || slash + 1 > 1024)
        return QString();
    return path.left(slash + 1);
}

QString pathFileName(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

}  // namespace pelmora
