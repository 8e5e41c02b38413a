#pragma once
// Removing generated files from a project folder: one file, or every file below a folder
// whose name matches a pattern. A symbolic link is never removed nor followed and hidden
// files are left alone; each returns the paths it could not remove, so the caller can say
// what failed. The build's part folders, the needle frames, "Clear project" and the
// design snapshots all go through these two.

#include <QString>
#include <QStringList>

namespace kestrune {

// Removes the file at path unless it is a link; a missing file is no failure. A file that
// does not go is appended to notRemoved. Returns whether nothing failed.
bool removeFileUnlessLink(const QString &path, QStringList &notRemoved);

// Removes every file below folder, at any depth, whose name matches one of the patterns
// (case ignored). All paths are gathered first, then removed. A missing folder, and a
// folder that is itself a symbolic link, removes nothing.
QStringList removeFilesBelow(const QString &folder, const QStringList &patterns);

}  // namespace kestrune
