/*
 * Finds and starts a companion program from the designer's folder. launchCompanion chooses a file
 * with companionFileName and checks isProgramRunning, which scans /proc. It starts the file
 * detached only when it is not running, and records each outcome in the StorageLog.
 */
#include "designer/window/companionlaunch.h"

#include "designer/export/cleanup.h"
#include "designer/project/storagelog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>

namespace kestrune {

namespace {

// The first argument of a process's command line, or the empty text (kernel threads,
// zombies, processes gone meanwhile).
QString firstArgumentOf(const QString &procEntry)
{
    QFile file(procEntry + QLatin1String("/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The arguments in cmdline are separated by NUL bytes; without a NUL in the first 8192 bytes,
    // all bytes read are taken.
    const QByteArray data = file.read(8192);
    const int end = data.indexOf('\0');
    return QFile::decodeName(end < 0 ? data : data.left(end));
}

}  // namespace

bool isProgramRunning(const QString &path)
{
    // A path that does not exist canonicalises to empty, so it is never reported as running.
    const QString target = QFileInfo(path).canonicalFilePath();
    if (target.isEmpty())
        return false;
    const QString targetName = QFileInfo(target).fileName();
    const QString self = QString::number(QCoreApplication::applicationPid());
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        entry.toLongLong(&numeric);
        // Only numeric /proc entries are processes; this process's own entry is skipped.
        if (!numeric || entry == self)
            continue;
        const QString procEntry = proc.filePath(entry);
        QString argument = firstArgumentOf(procEntry);
        // The cheap file-name comparison runs before any path resolution.
        if (argument.isEmpty() || QFileInfo(argument).fileName() != targetName)
            continue;
        if (QDir::isRelativePath(argument)) {
            // A relative argument is resolved against the process's cwd link; when that link
            // cannot be read, the process is passed over.
            const QString cwd = QFileInfo(procEntry + QLatin1String("/cwd")).symLinkTarget();
            if (cwd.isEmpty())
                continue;
            argument = QDir(cwd).filePath(argument);
        }
        if (QFileInfo(argument).canonicalFilePath() == target)
            return true;
    }
    return false;
}

QString companionFileName(const QString &programDir, const QString &prefix)
{
    const QStringList names = listExeNames(programDir);
    const auto found = std::find_if(names.cbegin(), names.cend(),
                                    [&prefix](const QString &name) { return name.startsWith(prefix); });
    return found == names.cend() ? QString() : *found;
}

CompanionLaunch launchCompanion(const QString &programDir, const QString &prefix, StorageLog &log)
{
    CompanionLaunch result;
    // An empty prefix counts as missing without the folder being listed.
    const QString fileName = prefix.isEmpty() ? QString() : companionFileName(programDir, prefix);
    if (fileName.isEmpty()) {
        log.append(prefix);
        log.append(QStringLiteral("Cannot find the program ") + QDir(programDir).filePath(prefix));
        result.outcome = CompanionLaunch::Missing;
        return result;
    }
    const QString path = QDir(programDir).filePath(fileName);
    // The chosen name is logged even when the program turns out to be running already.
    log.append(fileName);
    if (isProgramRunning(path)) {
        result.outcome = CompanionLaunch::AlreadyRunning;
        return result;
    }
    QProcess process;
    process.setProgram(path);
    process.setArguments({});
    qint64 pid = 0;
    // startDetached fills pid only on success; on failure the returned pid stays 0.
    if (!process.startDetached(&pid)) {
        log.append(QStringLiteral("Fail to start ") + path);
        result.outcome = CompanionLaunch::StartFailed;
        return result;
    }
    result.outcome = CompanionLaunch::Started;
    result.pid = pid;
    return result;
}

}  // namespace kestrune
