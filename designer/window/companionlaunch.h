#pragma once
// Starting a companion program of the suite. The programs stand in one folder (the
// designer's own, QCoreApplication::applicationDirPath()); the launcher lists its program
// files and starts the first whose name begins with the companion's name, detached,
// unless that very file already runs.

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

// The program file of programDir that a companion named prefix is started from: the first
// name of listExeNames (executable files, name order ignoring case) that begins with the
// prefix, case counting. The prefix itself sorts before every other name that begins with
// it, so a copy such as "Vimbrel_old" is taken only when "Vimbrel" is missing. Empty when
// no name matches.
QString companionFileName(const QString &programDir, const QString &prefix);

// Starts the companion's program file (companionFileName) detached, with no arguments,
// unless it already runs. The chosen file name goes to the log first; without one the
// prefix is logged with "Cannot find the program <programDir>/<prefix>". A failed start
// is logged too.
CompanionLaunch launchCompanion(const QString &programDir, const QString &prefix, StorageLog &log);

}  // namespace kestrune
