#include "designer/common/filesweep.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace kestrune {

bool removeFileUnlessLink(const QString &path, QStringList &notRemoved)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.exists())
        return true;
    if (QFile::remove(path))
        return true;
    notRemoved << path;
    return false;
}

QStringList removeFilesBelow(const QString &folder, const QStringList &patterns)
{
    // A swept folder that is itself a link (Picture/ kept elsewhere and linked in) is left
    // alone like a link below it. cleanPath drops a trailing "/", through which the link
    // would be resolved and taken for a plain folder.
    if (QFileInfo(QDir::cleanPath(folder)).isSymLink())
        return {};
    QStringList paths;
    // Without FollowSymlinks the iterator does not enter linked folders; NoSymLinks keeps
    // linked files out of the list.
    QDirIterator it(folder, patterns, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    QStringList notRemoved;
    for (const QString &path : paths)
        removeFileUnlessLink(path, notRemoved);
    return notRemoved;
}

}  // namespace kestrune
