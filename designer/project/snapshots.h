#pragma once
// The design snapshots of the open project's pages: a ring of up to 50 files per page
// ("Plugin/Page" + row4 + ".cfb" + n) beside the page file, the per-page counter that
// names the file holding the page's current state (0: the page file itself), the steps of
// undo and redo, and the test auto-save makes before it writes.

#include <QString>
#include <QStringList>

namespace kestrune {

class ProjectSession;

inline constexpr int snapshotRingSize = 50;

// The file that holds page row's state by its counter: the page file for 0, else the
// snapshot. Empty for a row outside the counters.
QString currentStateFile(const ProjectSession &session, int row);

// True when the file holds exactly these records: its text is decoded as the page file
// reader does (packed or plain), each line simplified, and compared with the records as
// they are. A file that cannot be read shows "Fail to open this file" and counts as
// different; a packed file of another stamp counts as different, silently.
bool sameAsFile(const ProjectSession &session, const QString &path, const QStringList &records);

// Advances the counter of page row and writes session.pageLines as its next snapshot,
// unless the previous snapshot already holds them (then the counter stays). Logs
// "Page" + row4 + "cfb NO." + n, and records the path in the recovery file
// (session.backupFilePath) when there is one. Returns the path recorded as the page's state (the
// snapshot written, or the previous one); empty for a row outside the counters.
QString saveCfbSnapshot(ProjectSession &session, int row);

// Redo and undo: the counter of page row moved to the next / previous snapshot that
// exists by number (wrapping through 0, the page file). Returns the new counter.
int stepSnapshotForward(ProjectSession &session, int row);
int stepSnapshotBack(ProjectSession &session, int row);

// True when auto-save should write a snapshot of the open page: a page is open and its
// lines differ from the file its counter names.
bool autoSaveDue(const ProjectSession &session);

// Removes every "*.cfb*" file below the project's Plugin folder, at any depth.
void deleteCfbFiles(const QString &projectFolder);

// Sets every counter to 0.
void resetSnapshotCounters(ProjectSession &session);

}  // namespace kestrune
