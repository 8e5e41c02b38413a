#include "designer/project/widgetwalk.h"

#include "designer/kinds/kinds.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"
#include "designer/project/storagelog.h"

namespace kestrune {

QList<PageWidgetLine> projectWidgetLines(ProjectSession &session, const QString &projectFolder)
{
    QList<PageWidgetLine> lines;
    const int pages = session.pageTableModel.rowCount();
    for (int row = 0; row < pages; ++row) {
        const QString id4 = session.pageTableId(row);
        if (id4.isEmpty())
            continue;
        // The walk reads every page of the project: the reader's trace of each page goes to
        // the log only when the page cannot be read, so opening a project does not flood it.
        StringListLog trace;
        bool ok = false;
        const QStringList pageLines = readPageCfgLines(session.projectStamp, trace, pageCfgPath(projectFolder, id4), &ok);
        if (!ok) {
            for (const QString &text : trace.lines)
                session.log().append(text);
        }
        for (const QString &line : pageLines) {
            const KindMatch match = kindOf(line, kindTestOrder());
            if (match.kind)
                lines.append({row, id4, match.kind, line});
        }
    }
    return lines;
}

}  // namespace kestrune
