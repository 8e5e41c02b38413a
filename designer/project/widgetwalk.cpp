#include "designer/project/widgetwalk.h"

#include "designer/common/messages.h"
#include "designer/kinds/kinds.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"
#include "designer/project/storagelog.h"

#include <QtConcurrent>

namespace kestrune {

namespace {

// One page as a worker read it: its widget lines, or why it gave none.
struct PageRead {
    int row = 0;
    QString id4;
    QString path;
    QList<PageWidgetLine> lines;
    bool ok = false;
    bool foreign = false;
    QStringList trace;
};

void readPage(PageRead &page, quint32 stamp)
{
    StringListLog trace;
    const QStringList lines = readPageCfgLinesQuietly(stamp, trace, page.path, &page.ok, &page.foreign);
    for (const QString &line : lines) {
        const KindMatch match = kindOf(line, kindTestOrder());
        if (match.kind)
            page.lines.append({page.row, page.id4, match.kind, line});
    }
    if (!page.ok)
        page.trace = trace.lines;
}

}  // namespace

QList<PageWidgetLine> projectWidgetLines(ProjectSession &session, const QString &projectFolder)
{
    QVector<PageRead> pages;
    const int rows = session.pageTableModel.rowCount();
    for (int row = 0; row < rows; ++row) {
        PageRead page;
        page.row = row;
        page.id4 = session.pageTableId(row);
        if (page.id4.isEmpty())
            continue;
        page.path = pageCfgPath(projectFolder, page.id4);
        pages.append(page);
    }
    // The pages are read side by side; what goes to the window (the log, a warning) is
    // done here afterwards, in page order. The reader's trace reaches the log only for a
    // page that cannot be read, so opening a project does not flood it.
    const quint32 stamp = session.projectStamp;
    QtConcurrent::blockingMap(pages, [stamp](PageRead &page) { readPage(page, stamp); });
    QList<PageWidgetLine> lines;
    for (const PageRead &page : pages) {
        if (page.foreign)
            showMessage(QObject::tr("This is illegal uiprj"), QObject::tr("Warning"));
        for (const QString &text : page.trace)
            session.log().append(text);
        lines += page.lines;
    }
    return lines;
}

}  // namespace kestrune
