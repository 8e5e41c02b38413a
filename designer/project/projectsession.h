#pragma once
// The state of the open project that the designer window owns: the open page's lines and
// properties, the page list, the snapshot counters, the project stamp and the page
// table's model. Storage operations take it by reference. The designer-wide values
// (projectDir, projectFilePath, compileDateTime, ...) are in designer/common/designerstate.h.

#include "designer/project/pageproperties.h"
#include "designer/project/storagelog.h"
#include "shared/packedtext.h"

#include <QStandardItemModel>
#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;

namespace kestrune {

inline constexpr int maxPageRows = 10240;

class ProjectSession
{
public:
    ProjectSession();
    ProjectSession(const ProjectSession &) = delete;
    ProjectSession &operator=(const ProjectSession &) = delete;

    // The log pane; a NullLog until the window (or a test) sets one. Never null.
    StorageLog &log() const { return *m_log; }
    void setLog(StorageLog *log) { m_log = log ? log : &m_nullLog; }

    // The page table's column 0 text of a row (the page's id4), empty when the table has
    // no such row.
    QString pageTableId(int row) const;
    // Refills the page table with one row per entry of pageInfoList: id4 and the name.
    void fillPageTable();

    // The folder of the programs, where the hand-over files live.
    QString programDir() const;

    QWidget *dialogParent = nullptr;

    quint32 projectStamp = pelmora::defaultProjectKey;

    QStringList pageLines;
    QStringList pageInfoList;
    QVector<quint8> snapshotCounters = QVector<quint8>(maxPageRows, 0);
    PageProperties pageProperties;
    int currentPageIndex = -1;
    int pageModified = 0;

    QStandardItemModel pageTableModel{0, 2};

    QString backupFilePath;
    int backupRestoreMode = 0;
    QString newProjectPath;
    int newProjectSettingOpen = 0;
    int newProjectPending = 0;


    // Empty: the folder of the running program. Tests point it at a temporary folder.
    QString programDirOverride;

private:
    NullLog m_nullLog;
    StorageLog *m_log = &m_nullLog;
};

}  // namespace kestrune
