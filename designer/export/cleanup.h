#pragma once
// Removing the files that builds leave in a project folder (part files, their temporary
// files, the needle frames, the flash image) and the two small listers of program files
// and sub-folders. Removals go through designer/common/filesweep.h: they never follow or
// remove a symbolic link and leave hidden files alone; each returns the paths it could not
// remove, so the caller can say what failed.

#include "designer/common/filesweep.h"

#include <QString>
#include <QStringList>

namespace kestrune {

// "*.bin" and "*.tmp" below folder: the part builders' folders before a rebuild.
QStringList deleteBinTmpFiles(const QString &folder);
// The needle frame folder before the frames are drawn again: "*.bin" and "*.png", and
// with them every other picture file the icon part would take as a frame ("*.jpg",
// "*.jpeg", "*.bmp") and temporaries ("*.tmp"), so no frame of an earlier build survives.
QStringList deleteBinPngFiles(const QString &folder);

// "Clear project": the .bin and .tmp files below Plugin/, Picture/, Gif/ and Icon/,
// FontBin/Font_all.bin, WavBin/Wav_all.bin and Pelmora_Flash.bin of the project folder
// (ending in "/"). Fonts, sounds, pictures and page files stay.
QStringList clearProject(const QString &projectFolder);
// The message that ends "Clear project": done, or the files that are still there.
QString clearProjectMessage(const QStringList &notRemoved);

// The names of the executable files directly in folder (no folders, links or hidden
// files), sorted by name ignoring case. The companion launchers pick their program from it.
QStringList listExeNames(const QString &folder);
// The names of the sub-folders of folder sorted by name ignoring case (hidden ones and
// symbolic links to folders left out); empty for a folder that does not exist.
QStringList listFolder(const QString &folder);
// For each wanted name the first sub-folder of folder whose name begins with it
// (case-sensitive), or the wanted name itself when none does.
QStringList filesWithPrefixes(const QStringList &wanted, const QString &folder);

}  // namespace kestrune
