#pragma once
// Splitting a path written with "/" into its folder and file name, as the asset
// converters keep them in their settings files and show them in their lists.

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

// Whether name is the bare name of a file in a folder: not empty, neither "." nor "..",
// and holding no "/", no backslash and no zero character. A name read from a file and joined
// to a folder of the project must pass, so it can never reach a folder above or beside.
bool isPlainFileName(const QString &name);

}  // namespace pelmora
