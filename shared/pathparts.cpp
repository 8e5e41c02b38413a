#include "shared/pathparts.h"

#include <QFile>

#include <sys/stat.h>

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

bool isNameInsideFolder(const QString &name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return false;
    // A backslash is an ordinary character of a file name here, no separator.
    if (name.contains(QChar(0)))
        return false;
    for (const QStringRef &part : name.splitRef(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

QString pathInsideFolderOrRefuse(const QString &folder, const QString &name, QString *refusal)
{
    // No folder is no folder: a caller that means the root says "/".
    if (folder.isEmpty()) {
        if (refusal)
            *refusal = QLatin1Char('"') + name + QStringLiteral("\" has no folder");
        return QString();
    }
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    const auto refuse = [&](const char *why) {
        if (refusal) {
            const int cut = path.lastIndexOf(QLatin1Char('/'), -2);
            *refusal = QLatin1Char('"') + name + QStringLiteral("\" ") + QLatin1String(why) + QLatin1Char(' ')
                     + path.mid(cut + 1);
        }
        return QString();
    };
    if (!isNameInsideFolder(name))
        return refuse("is no name inside");
    const QString &base = path;
    // Each part below folder, the name's own last part included, is looked at itself
    // (lstat): a link there is refused, wherever it points. The walk stops at the first
    // part that is not there: the file is missing, and reads as missing.
    int from = 0;
    while (from <= name.size()) {
        int slash = name.indexOf(QLatin1Char('/'), from);
        if (slash < 0)
            slash = name.size();
        struct stat status;
        if (::lstat(QFile::encodeName(base + name.left(slash)).constData(), &status) != 0)
            break;
        if (S_ISLNK(status.st_mode))
            return refuse("is reached through a symbolic link in");
        from = slash + 1;
    }
    if (refusal)
        refusal->clear();
    return base + name;
}

}  // namespace pelmora
