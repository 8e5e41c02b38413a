#include "designer/project/widgetwalk.h"

#include "designer/kinds/kinds.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"

namespace kestrune {

QList<PageWidgetLine> projectWidgetLines(ProjectSession &session, const QString &projectFolder)
{
    QList<PageWidgetLine> lines;
    const int pages = session.pageTableModel.rowCount();
    for (int row = 0; row < pages; ++row) {
        const QString id4 = session.pageTableId(row);
        if (id4.isEmpty())
            continue;
        for (const QString &line : readPageCfgLines(session, pageCfgPath(projectFolder, id4))) {
            const KindMatch match = kindOf(line, kindTestOrder());
            if (match.kind)
                lines.append({row, id4, match.kind, line});
        }
    }
    return lines;
}

}  // namespace kestrune
