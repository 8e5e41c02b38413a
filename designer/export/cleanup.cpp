#include "designer/export/cleanup.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <algorithm>

namespace kestrune {

namespace {

void sortIgnoringCase(QStringList &names)
{
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

// Removes one file; a link is never removed, a missing file is no failure.
bool removeFile(const QString &path, QStringList &notRemoved)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.exists())
        return true;
    if (QFile::remove(path))
        return true;
    notRemoved << path;
    return false;
}

}  // namespace

QStringList removeFilesBelow(const QString &folder, const QStringList &patterns)
{
    QStringList paths;
    // Without FollowSymlinks the iterator does not enter linked folders; NoSymLinks keeps
    // linked files out of the list.
    QDirIterator it(folder, patterns, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    QStringList notRemoved;
    for (const QString &path : paths)
        removeFile(path, notRemoved);
    return notRemoved;
}

QStringList deleteBinTmpFiles(const QString &folder)
{
    return removeFilesBelow(folder, {QStringLiteral("*.bin"), QStringLiteral("*.tmp")});
}

QStringList deleteBinPngFiles(const QString &folder)
{
    return removeFilesBelow(folder, {QStringLiteral("*.bin"), QStringLiteral("*.png")});
}

QStringList clearProject(const QString &projectFolder)
{
    QStringList notRemoved = deleteBinTmpFiles(projectFolder + QStringLiteral("Plugin/"));
    removeFile(projectFolder + QStringLiteral("FontBin/Font_all.bin"), notRemoved);
    removeFile(projectFolder + QStringLiteral("WavBin/Wav_all.bin"), notRemoved);
    for (const char *folder : {"Picture/", "Gif/", "Icon/"})
        notRemoved << deleteBinTmpFiles(projectFolder + QLatin1String(folder));
    removeFile(projectFolder + QStringLiteral("Pelmora_Flash.bin"), notRemoved);
    return notRemoved;
}

QString clearProjectMessage(const QStringList &notRemoved)
{
    if (notRemoved.isEmpty())
        return QObject::tr("Clean project - Done");
    return QObject::tr("Clean project - these files could not be removed:") + QLatin1Char('\n')
           + notRemoved.join(QLatin1Char('\n'));
}

QStringList listExeNames(const QString &folder)
{
    QStringList names;
    for (const QFileInfo &info :
         QDir(folder).entryInfoList(QDir::Files | QDir::Executable | QDir::NoSymLinks, QDir::NoSort))
        names << info.fileName();
    sortIgnoringCase(names);
    return names;
}

QStringList listFolder(const QString &folder)
{
    if (!QFileInfo::exists(folder))
        return {};
    QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    sortIgnoringCase(names);
    return names;
}

QStringList filesWithPrefixes(const QStringList &wanted, const QString &folder)
{
    const QStringList folders = listFolder(folder);
    QStringList result;
    for (const QString &name : wanted) {
        const auto found = std::find_if(folders.cbegin(), folders.cend(),
                                        [&name](const QString &f) { return f.startsWith(name); });
        result << (found == folders.cend() ? name : *found);
    }
    return result;
}

}  // namespace kestrune
