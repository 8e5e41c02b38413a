/*
 * Chooses which files to remove from a project folder and hands each pattern or path to the
 * filesweep helpers. The paths they could not remove are gathered into one list, which
 * clearProjectMessage reports. The two listers read one folder level with QDir. They sort the
 * names ignoring case, so the result does not depend on the order the file system returns.
 */
#include "designer/export/cleanup.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <algorithm>

namespace kestrune {

namespace {

void sortIgnoringCase(QStringList &names)
{
    // A case-insensitive compare is a strict weak order, as std::sort needs. std::sort is not
    // stable, so names that differ only in case may come out in either order.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

}  // namespace

QStringList deleteBinTmpFiles(const QString &folder)
{
    return removeFilesBelow(folder, {QStringLiteral("*.bin"), QStringLiteral("*.tmp")});
}

QStringList deleteBinPngFiles(const QString &folder)
{
    return removeFilesBelow(folder, {QStringLiteral("*.bin"), QStringLiteral("*.png"), QStringLiteral("*.tmp"),
                                     QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.bmp")});
}

QStringList clearProject(const QString &projectFolder)
{
    // This first call starts the list of failures, and every later removal appends to it.
    QStringList notRemoved = deleteBinTmpFiles(projectFolder + QStringLiteral("Plugin/"));
    removeFileUnlessLink(projectFolder + QStringLiteral("FontBin/Font_all.bin"), notRemoved);
    removeFileUnlessLink(projectFolder + QStringLiteral("WavBin/Wav_all.bin"), notRemoved);
    // Only .bin and .tmp files are taken from these folders, so the source pictures stay.
    for (const char *folder : {"Picture/", "Gif/", "Icon/"})
        notRemoved << deleteBinTmpFiles(projectFolder + QLatin1String(folder));
    removeFileUnlessLink(projectFolder + QStringLiteral("Pelmora_Flash.bin"), notRemoved);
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
    // NoSort returns the entries unsorted; sortIgnoringCase orders them afterwards.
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
    // A link to a folder is passed by, as every listing of a project's files does.
    QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::NoSort);
    sortIgnoringCase(names);
    return names;
}

QStringList filesWithPrefixes(const QStringList &wanted, const QString &folder)
{
    const QStringList folders = listFolder(folder);
    QStringList result;
    for (const QString &name : wanted) {
        // find_if takes the first match in the sorted listing. Example: wanted "Tool" with
        // sub-folders "Tool1" and "Tool2" picks "Tool1".
        const auto found = std::find_if(folders.cbegin(), folders.cend(),
                                        [&name](const QString &f) { return f.startsWith(name); });
        // A missing folder gives an empty listing, so every wanted name comes back unchanged.
        result << (found == folders.cend() ? name : *found);
    }
    return result;
}

}  // namespace kestrune
