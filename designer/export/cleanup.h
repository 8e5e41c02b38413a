#pragma once
// Removing the files that builds leave in a project folder (part files, their temporary
// files, the flash image) and the two small listers of program files and sub-folders.
// Removals never follow or remove a symbolic link and leave hidden files alone; each
// returns the paths it could not remove, so the caller can say what failed.

#include <QString>
#include <QStringList>

namespace kestrune {

// Removes every file below folder, at any depth, whose name matches one of the patterns
// (case ignored). All paths are gathered first, then removed.
QStringList removeFilesBelow(const QString &folder, const QStringList &patterns);
QStringList deleteBinTmpFiles(const QString &folder);  // "*.bin" and "*.tmp"
QStringList deleteBinPngFiles(const QString &folder);  // "*.bin" and "*.png"

// "Clear project": the .bin and .tmp files below Plugin/, Picture/, Gif/ and Icon/,
// FontBin/Font_all.bin, WavBin/Wav_all.bin and Pelmora_Flash.bin of the project folder
// (ending in "/"). Fonts, sounds, pictures and page files stay.
QStringList clearProject(const QString &projectFolder);
// The message that ends "Clear project": done, or the files that are still there.
QString clearProjectMessage(const QStringList &notRemoved);

// The names of the executable files directly in folder (no folders, links or hidden
// files), sorted by name ignoring case.
QStringList listExeNames(const QString &folder);
// The names of the sub-folders of folder sorted by name ignoring case (hidden ones left
// out); empty for a folder that does not exist.
QStringList listFolder(const QString &folder);
// For each wanted name the first sub-folder of folder whose name begins with it
// (case-sensitive), or the wanted name itself when none does.
QStringList filesWithPrefixes(const QStringList &wanted, const QString &folder);

}  // namespace kestrune
