#pragma once
// The resource files of a project's folders (Picture, Icon, FontBin, WavBin, Gif),
// listed as paths relative to the folder with "/" separators, sorted by name ignoring
// case folder by folder; and the font file of a given font id.

#include <QString>
#include <QStringList>

namespace kestrune {

// "*.jpeg", "*.jpg", "*.bmp", "*.png" in the folder itself.
QStringList listPictureFiles(const QString &folder);
// "*.gif" in the folder and below.
QStringList listGifFiles(const QString &folder);
// "*.bin" below whose relative path holds "Wav" after its first character.
QStringList listWavBins(const QString &folder);
// "*.bin" below whose relative path holds "Font" after its first character and starts
// with a two-digit font id.
QStringList listFontBins(const QString &folder);

// The short description of the font file with a given id.
struct FontFileInfo {
    qint32 width = 0;
    qint32 height = 0;
    quint16 startCode = 0;
    quint16 endCode = 0;
    qint32 fileSize = 0;
    quint8 pixelFormat = 0;
    quint8 encoding = 5;  // FontBinEncoding; 5 when no usable file was found
};

// The last listing of projectDir + "FontBin/" made by fontInfoById.
extern QStringList fontBinFiles;
void resetResourceLists();

// The decimal font id of a file name relative to projectDir + "FontBin/" when that
// folder lists it, else "0".
QString fontIdTextOfFile(const QString &fileName);
// The first font file of projectDir + "FontBin/" with the id (0 to 99).
FontFileInfo fontInfoById(int fontId);
// The first font file with the id among fontFiles (a listing of folder), read from folder.
FontFileInfo fontInfoIn(const QString &folder, const QStringList &fontFiles, int fontId);

// For each entry of the page list, in order: its picture name, or its colour text when
// the page has no picture.
QStringList pageBackgroundList(const QStringList &pageInfoList);

}  // namespace kestrune
