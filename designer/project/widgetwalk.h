#pragma once
// The widget lines of a whole project, page by page in the page table's order: what the
// project check, the exports and the next free write address walk over.

#include <QList>
#include <QString>

namespace kestrune {

class ProjectSession;
struct KindDescriptor;

struct PageWidgetLine {
    int pageRow = 0;                       // the page's row in the page table (its page id)
    QString id4;                           // the page's four-digit id
    const KindDescriptor *kind = nullptr;  // the kind whose prefix begins the line
    QString line;                          // the widget's line as the page file holds it
};

// Every widget line of every page of the page table (packed page files too), in table
// order and, within a page, in file order. Rows without an id and lines of no kind are left out.
// The reader's trace goes to the session's log only for a page that cannot be read.
QList<PageWidgetLine> projectWidgetLines(ProjectSession &session, const QString &projectFolder);

}  // namespace kestrune
