/*
 * Tracks each page row's undo state with a quint8 counter in session.snapshotCounters: 0 names the
 * page file, and n from 1 to snapshotRingSize names snapshot n. Saving moves the counter round the
 * ring and records the chosen path in the recovery file. It skips the write when the previous
 * snapshot already matches. Undo and redo move the counter between 0 and lastCfbSnapshot(row). The
 * comparisons decode a file through decodedLines, as the page reader does, before matching lines.
 */
#include "designer/project/snapshots.h"

#include "designer/common/designerstate.h"
#include "designer/common/filesweep.h"
#include "designer/common/messages.h"
#include "designer/common/paths.h"
#include "designer/common/valuetext.h"
#include "designer/project/packedtextfile.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"
#include "designer/project/recoveryfile.h"
#include "designer/project/storagetext_p.h"
#include "shared/fileio.h"

#include <QFile>

namespace kestrune {

namespace {

bool validRow(const ProjectSession &session, int row)
{
    // The counters' size bounds the valid rows, and each public function checks this before
    // indexing.
    return row >= 0 && row < session.snapshotCounters.size();
}

QString rowCfgPath(int row)
{
    return pageCfgPath(projectDir, zeroPadText(row, 4));
}

// The physical lines of a file as the comparison sees them, or false when unreadable.
bool decodedLines(const ProjectSession &session, const QString &path, QStringList *lines)
{
    // A symbolic link at the file's name reads as a missing file.
    if (projectFileToRead(path).isEmpty())
        return false;
    // Result 2 gives a sentinel line and true, so the lines count as different and sameAsFile
    // shows no message.
    const int check = checkPackedTextFile(session.projectStamp, path);
    if (check == 2) {
        lines->clear();
        lines->append(QStringLiteral("\n"));  // never equal to a record list
        return true;
    }
    if (check == 1) {
        // The packed reader's messages are dropped here.
        NullLog quiet;
        *lines = readPackedTextLines(path, quiet);
    } else {
        QByteArray bytes;
        if (!QFile::exists(path) || !pelmora::readWholeFile(path, &bytes, maxStorageFileBytes))
            return false;
        // The byte-order mark is removed so the first line can compare equal.
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        *lines = splitTextLines(QString::fromUtf8(bytes));
    }
    // The same cutting and simplifying as the recovery lines, so the file lines match records kept
    // in that form.
    for (QString &line : *lines) {
        const int zero = line.indexOf(QChar(0));
        if (zero >= 0)
            line.truncate(zero);
        line = line.simplified();
    }
    return true;
}

}  // namespace

QString currentStateFile(const ProjectSession &session, int row)
{
    if (!validRow(session, row))
        return QString();
    const int n = session.snapshotCounters[row];
    return n == 0 ? rowCfgPath(row) : cfbSnapshotPath(projectDir, zeroPadText(row, 4), n);
}

bool sameAsFile(const ProjectSession &session, const QString &path, const QStringList &records)
{
    QStringList lines;
    if (!decodedLines(session, path, &lines)) {
        showMessage(QObject::tr("Fail to open this file"), QObject::tr("Message"));
        return false;
    }
    return lines == records;
}

QString saveCfbSnapshot(ProjectSession &session, int row)
{
    if (!validRow(session, row))
        return QString();
    // The ring wraps: a counter of 50 gives 51, which becomes 1.
    int n = session.snapshotCounters[row] + 1;
    if (n > snapshotRingSize)
        n = 1;
    session.snapshotCounters[row] = quint8(n);
    const QString id4 = zeroPadText(row, 4);
    session.log().append(QStringLiteral("Page") + id4 + QStringLiteral("cfb NO.") + QString::number(n));
    const QString current = cfbSnapshotPath(projectDir, id4, n);
    const QString previous = cfbSnapshotPath(projectDir, id4, n - 1);
    // n > 1 keeps snapshot 1 from being compared with the page file. For a counter of 4, n is 5;
    // if snapshot 4 already holds pageLines, the counter goes back to 4, nothing is written and
    // snapshot 4's path is recorded.
    if (n > 1 && QFile::exists(previous) && sameAsFile(session, previous, session.pageLines)) {
        session.snapshotCounters[row] = quint8(n - 1);
        if (!session.backupFilePath.isEmpty())
            recordRecoveryPath(session.backupFilePath, previous);
        return previous;
    }
    // The recovery file records current whatever writePageCfg does.
    writePageCfg(session, current, session.pageLines);
    if (!session.backupFilePath.isEmpty())
        recordRecoveryPath(session.backupFilePath, current);
    return current;
}

int stepSnapshotForward(ProjectSession &session, int row)
{
    if (!validRow(session, row))
        return 0;
    const int last = lastCfbSnapshot(row);
    quint8 &counter = session.snapshotCounters[row];
    // With last 7, counter 3 becomes 4, and 7 (or anything above it) becomes 0, the page file.
    counter = counter < last ? quint8(counter + 1) : quint8(0);
    return counter;
}

int stepSnapshotBack(ProjectSession &session, int row)
{
    if (!validRow(session, row))
        return 0;
    quint8 &counter = session.snapshotCounters[row];
    // Counter 0 wraps to lastCfbSnapshot(row); if that is 0, it stays 0.
    counter = counter > 0 ? quint8(counter - 1) : quint8(lastCfbSnapshot(row));
    return counter;
}

bool autoSaveDue(const ProjectSession &session)
{
    const int row = session.currentPageIndex;
    if (!validRow(session, row))
        return false;
    // A current file that cannot be read shows the message and makes the save due.
    return !sameAsFile(session, currentStateFile(session, row), session.pageLines);
}

void deleteCfbFiles(const QString &projectFolder)
{
    // A link named like a snapshot is neither followed nor removed.
    removeFilesBelow(projectFolder + QStringLiteral("Plugin"), {QStringLiteral("*.cfb*")});
}

void resetSnapshotCounters(ProjectSession &session)
{
    session.snapshotCounters.fill(0);
}

}  // namespace kestrune
