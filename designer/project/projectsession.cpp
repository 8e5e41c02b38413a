/*
 * Implements the session's page-table helpers and the program-folder lookup over the state
 * declared in its header.
 */
#include "designer/project/projectsession.h"

#include "designer/common/valuetext.h"
#include "designer/project/pageinfo.h"

#include <QCoreApplication>

namespace kestrune {

ProjectSession::ProjectSession() = default;

QString ProjectSession::pageTableId(int row) const
{
    // Rows out of range give an empty id, which saveProject treats as no page file.
    if (row < 0 || row >= pageTableModel.rowCount())
        return QString();
    return pageTableModel.index(row, 0).data(Qt::DisplayRole).toString();
}

void ProjectSession::fillPageTable()
{
    pageTableModel.removeRows(0, pageTableModel.rowCount());
    for (int row = 0; row < pageInfoList.size(); ++row) {
        // Each row's id is its row number padded to four digits: row 7 gives "0007".
        pageTableModel.setItem(row, 0, new QStandardItem(zeroPadText(row, 4)));
        pageTableModel.setItem(row, 1, new QStandardItem(parsePageInfoLine(pageInfoList[row]).name));
    }
}

QString ProjectSession::programDir() const
{
    return programDirOverride.isEmpty() ? QCoreApplication::applicationDirPath() : programDirOverride;
}

}  // namespace kestrune
