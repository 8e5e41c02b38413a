#pragma once
// Page files (Plugin/Page<id4>.cfg), their snapshots (.cfb<n>) and the page list (.uiprj),
// plain (byte-order mark, CR LF) while the project stamp is the default, packed otherwise.

#include <QString>
#include <QStringList>

namespace kestrune {

class ProjectSession;
class StorageLog;

// projectDir + "Plugin/Page" + id4 + ".cfg", and its snapshot n.
QString pageCfgPath(const QString &projectDir, const QString &id4);
QString cfbSnapshotPath(const QString &projectDir, const QString &id4, int n);

// Writes a page file or snapshot whole. False (with the "Fail to open this file" box)
// when it cannot be written; the old file is then left unchanged.
bool writePageCfg(ProjectSession &session, const QString &path, const QStringList &records);
// The same for a project of the given stamp, reporting to the log (the session's log).
bool writePageCfg(quint32 projectStamp, StorageLog &log, const QString &path, const QStringList &records);

// Saves the open page to its page file; nothing without an open page or lines. The work
// of the main window's slot on_actionSave_current_pgae_triggered.
bool saveCurrentPage(ProjectSession &session);

// The records of a page file, snapshot or record file, packed or plain (UTF-8 or GBK).
// A packed file of another stamp or with a damaged CRC shows "This is illegal uiprj" and
// gives an empty list. *ok (when given) is false whenever the file could not be read.
// A symbolic link at the file's name (projectFileToRead) is not read through: it reads as
// a missing file, with "Not read: " + the refusal in the log.
QStringList readPageCfgLines(ProjectSession &session, const QString &path, bool *ok = nullptr);
QStringList readPageCfgLines(quint32 projectStamp, StorageLog &log, const QString &path, bool *ok = nullptr);
// The same without the message box: a packed file of another project gives no lines and
// sets *foreign (when given), for the caller to warn on the window's thread. Safe to call
// from worker threads with a log of their own.
QStringList readPageCfgLinesQuietly(quint32 projectStamp, StorageLog &log, const QString &path, bool *ok,
                                    bool *foreign);
// The records of a plain page text (UTF-8 or GBK, with or without byte-order mark): every
// line that does not begin a record continues the one before it.
QStringList recordsOfPageText(const QByteArray &bytes);

// Writes pageInfoList to the .uiprj; nothing while no page is open.
bool writePageList(ProjectSession &session);

// "Page" + column 0 of every row of the page table.
QStringList pageNameList(const ProjectSession &session);

// The highest n (1-50) whose snapshot of the page exists, 0 when none does. A symbolic
// link at a snapshot's name counts as no snapshot.
int lastCfbSnapshot(int pageNumber);

// True when the line begins a record: "Page", a widget-kind prefix or "Mergerboundaryline".
bool isRecordStart(const QString &text);

}  // namespace kestrune
