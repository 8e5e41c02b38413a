#include "designer/common/resourcelist.h"

#include "designer/common/designerstate.h"
#include "designer/common/pageinfoline.h"
#include "designer/common/paths.h"
#include "designer/common/valuetext.h"
#include "shared/fontbinformat.h"

#include <QDir>

#include <functional>

namespace kestrune {

QStringList fontBinFiles;

void resetResourceLists()
{
    fontBinFiles.clear();
}

namespace {

using PathTest = std::function<bool(const QString &)>;

// Walks folder in name order ignoring case; files matching the patterns (any case)
// whose relative path passes the test are appended; subfolders are entered where the
// walk meets them when below is set. Hidden files, system files and links are skipped.
void listInto(QStringList &result, const QString &folder, const QString &prefix, const QStringList &patterns,
              bool below, const PathTest &test)
{
    QDir dir(folder);
    dir.setNameFilters(patterns);
    QDir::Filters filters = QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot;
    if (below)
        filters |= QDir::AllDirs;
    const QFileInfoList entries = dir.entryInfoList(filters, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        const QString relative = prefix + entry.fileName();
        if (entry.isDir()) {
            listInto(result, entry.filePath(), relative + "/", patterns, below, test);
        } else if (entry.isFile() && (!test || test(relative))) {
            result.append(relative);
        }
    }
}

QStringList listFolder(const QString &folder, const QStringList &patterns, bool below, const PathTest &test = {})
{
    QStringList result;
    listInto(result, folder, QString(), patterns, below, test);
    return result;
}

// True when the first occurrence of word starts after the first character.
bool holdsAfterFirst(const QString &path, const QString &word)
{
    return path.indexOf(word) >= 1;
}

const QStringList binPattern{QStringLiteral("*.bin")};

QString fontFolder()
{
    return projectDir + QStringLiteral("FontBin/");
}

}  // namespace

QStringList listPictureFiles(const QString &folder)
{
    return listFolder(folder, {"*.jpeg", "*.jpg", "*.bmp", "*.png"}, false);
}

QStringList listGifFiles(const QString &folder)
{
    return listFolder(folder, {"*.gif"}, true);
}

QStringList listWavBins(const QString &folder)
{
    return listFolder(folder, binPattern, true, [](const QString &p) { return holdsAfterFirst(p, "Wav"); });
}

QStringList listFontBins(const QString &folder)
{
    return listFolder(folder, binPattern, true,
                      [](const QString &p) { return holdsAfterFirst(p, "Font") && fontIdOf(p) >= 0; });
}

QString fontIdTextOfFile(const QString &fileName)
{
    if (listFontBins(fontFolder()).contains(fileName))
        return decText(fontIdOf(fileName));
    return QStringLiteral("0");
}

FontFileInfo fontInfoById(int fontId)
{
    fontBinFiles = listFontBins(fontFolder());
    return fontInfoIn(fontFolder(), fontBinFiles, fontId);
}

FontFileInfo fontInfoIn(const QString &folder, const QStringList &fontFiles, int fontId)
{
    FontFileInfo info;
    QString entry;
    for (const QString &name : fontFiles) {
        if (fontIdOf(name) == fontId) {
            entry = name;
            break;
        }
    }
    if (entry.isEmpty())
        return info;
    // Only the head is needed; the size is the file system's.
    QByteArray head;
    const int size = readFileHead(&head, 9, folder + entry);
    if (size < 0)
        return info;
    info.fileSize = size;
    if (head.size() < 9)
        return info;  // too short to describe a font
    const auto byte = [&head](int i) { return quint8(head[i]); };
    // The short description knows no descriptor fonts: "GT" and "TF" stay 5.
    const auto encoding = pelmora::fontbin::encodingOfTag(head[0], head[1]);
    const bool descriptor = encoding == pelmora::fontbin::FontChip || encoding == pelmora::fontbin::TrueType;
    info.encoding = quint8(descriptor ? pelmora::fontbin::Unknown : encoding);
    info.width = byte(2);
    info.height = byte(3);
    info.startCode = quint16(byte(4) | (byte(5) << 8));
    info.endCode = quint16(byte(6) | (byte(7) << 8));
    info.pixelFormat = byte(8);
    return info;
}

QStringList pageBackgroundList(const QStringList &pageInfoList)
{
    QStringList result;
    const int count = pageInfoList.size();
    for (int i = 0; i < count; ++i) {
        const PageInfo page = parsePageInfoLine(pageInfoList.at(i));
        result.append(page.pageImage.isEmpty() ? page.pageColor : page.pageImage);
    }
    return result;
}

}  // namespace kestrune
