#pragma once
// File sizes, whole-file and head reads, and the folder and name parts of a path.
// The readers hand their bytes back in a QByteArray sized to what was read, so no
// caller has to guess a buffer size from the disk.

#include "shared/fileio.h"

#include <QByteArray>
#include <QString>

namespace kestrune {

// The size the file system reports, cut to its low 32 bits; 0 for a missing file.
int fileSizeOf(const QString &path);

// Reads the first count bytes of the file (fewer when the file is shorter) into
// *head. Returns the file's size, or -1 when it cannot be opened, is no regular file (a
// FIFO or a device: as a missing file, without waiting), is 2 GiB or larger or reads
// short; *head is then left as it was.
int readFileHead(QByteArray *head, int count, const QString &path);

// Reads the whole file into *data (shared/fileio.h, which the programs' font renderer
// uses too). Returns its size, or -1 when it cannot be opened, is 2 GiB or larger or
// reads short; *data is then left as it was.
using pelmora::readFileInto;

// The path up to and including its last "/"; a path ending in "/" whole; the empty
// text for a path without "/" or when the result would pass 1024 characters.
QString dirPartOfPath(const QString &path);
// The part after the last "/" (the whole path without "/"); the empty text for a path
// ending in "/" or when the result would pass 1024 characters.
QString fileNamePartOfPath(const QString &path);

// The path of a file of a project that the program reads by a name it makes or reads from
// a file (a page file or snapshot in Plugin/, the settings file beside the page list,
// backup.txt, Constant_text.csv, a language file in MultiLanguage/): the path itself, or
// the empty path when a symbolic link stands at its file name. The one rule of
// pelmora::pathInsideFolderOrRefuse decides, with the path's folder part as the folder
// (which may itself be a link, as a project's Plugin/ may) and the part after its last "/"
// as the name; a path without "/" is a name in the current folder, one with only a leading
// "/" a name in the root. *refusal (if given) says why. Callers read the empty path as a
// missing file and never open it.
QString projectFileToRead(const QString &path, QString *refusal = nullptr);

}  // namespace kestrune
