#pragma once
// Splitting a path written with "/" into its folder and file name, as the asset
// converters keep them in their settings files and show them in their lists; and the one
// join of a folder with a name read from a file, which refuses names that leave the
// folder and links below it.

#include <QString>

namespace pelmora {

// The part of path up to and including its last "/" (the whole path when it ends
// with "/"); empty when path holds no "/" or when that part is longer than 1,024
// characters.
QString pathDirectory(const QString &path);

// The part of path after its last "/"; the whole text when it holds no "/"; empty
// when path is empty or ends with "/". No length limit: the converters show any name
// they list. (The designer's fileNamePartOfPath refuses names over 1,024 characters.)
QString pathFileName(const QString &path);

// Whether name, read from a file, is a path inside its folder: not empty, not absolute,
// holding no zero character, and no part of it (between "/") empty, "." or "..". A
// backslash is an ordinary character of a file name, no separator. It may name a file in
// a sub-folder ("0001/b.png"), as the program's own listings and new projects write it; it
// can never reach a folder above or beside.
bool isNameInsideFolder(const QString &name);

// The path folder + "/" + name of a file the program opens by a name it made or read from
// a file (a page file, a picture, an icon, a list file of a project), or the empty path
// when that name is refused: folder is empty (the root is "/"), it is no name inside the
// folder (isNameInsideFolder), or a symbolic link stands at it or at one of its
// sub-folders below folder. folder itself may be a link (a project's Picture/ may be). A
// name with nothing there is not refused: it reads as a missing file; nor is a name with a
// FIFO, a device, a socket or a folder at it: the readers open only a regular file
// (shared/fileio.h openRegularFile) and read anything else as missing. *refusal (if given)
// says why, naming the name as it was read and the folder's last part: "\"../a.png\" is no
// name inside Picture/" or "\"0001/b.png\" is reached through a symbolic link in Picture/";
// it is cleared for a path given.
// Callers never hand the empty path to a reader: they log the refusal and take the file as
// missing.
QString pathInsideFolderOrRefuse(const QString &folder, const QString &name, QString *refusal = nullptr);

}  // namespace pelmora
