#pragma once
// Starting a companion program of the suite. The programs stand in one folder (the
// designer's own, QCoreApplication::applicationDirPath()); each is started from there by
// its one shipped file name, detached, unless that very file already runs.

#include <QString>
#include <QtGlobal>

namespace kestrune {

class StorageLog;

// Whether a running process (other than this one) was started from the executable at
// path: the first argument of every /proc/<pid>/cmdline, resolved against that process's
// working folder when relative, compared with the path's canonical form.
bool isProgramRunning(const QString &path);

struct CompanionLaunch {
    enum Outcome { Started, AlreadyRunning, Missing, StartFailed };
    Outcome outcome = Missing;
    qint64 pid = 0;  // the started process (Started only)
};

// Starts programDir/fileName detached, with no arguments, unless it already runs. The
// file name goes to the log first; a missing program and a failed start are logged too.
CompanionLaunch launchCompanion(const QString &programDir, const QString &fileName, StorageLog &log);

}  // namespace kestrune
