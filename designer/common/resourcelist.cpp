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
    namespace fb = pelmora::fontbin;
    QByteArray head;
    const int size = readFileHead(&head, fb::kHeaderSize, folder + entry);
    if (size < 0)
        return info;
    info.fileSize = size;
    // The bytes before the width table name the tag, the glyph cell, the code range and the
    // pixel format: a file without them describes no font. A shorter head (a small "SS"
    // string font ends before 104 bytes) reads as zeros where the file ends.
    if (head.size() < fb::kWidthTableOffset)
        return info;
    fb::Header header;
    fb::parseHeader(head.leftJustified(fb::kHeaderSize, '\0'), &header);
    // The short description knows no descriptor fonts: "GT" and "TF" stay 5.
    const bool descriptor = header.encoding == fb::FontChip || header.encoding == fb::TrueType;
    info.encoding = quint8(descriptor ? fb::Unknown : header.encoding);
    info.width = header.width;
    info.height = header.height;
    info.startCode = quint16(header.startCode);
    info.endCode = quint16(header.endCode);
    info.pixelFormat = quint8(header.pixelFormat);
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
