#pragma once
// A project folder with a page table and page files for the export tests, and the lines of
// widgets made from their records.

#include "designer/kinds/kinds.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"

#include <QDir>
#include <QFile>
#include <QStandardItem>
#include <QTemporaryDir>

namespace exporttests {

// The line that a kind's writer makes of a record.
template <typename Record, void (*write)(QString &, const Record &)>
QString lineOf(const Record &record)
{
    QString line;
    write(line, record);
    return line;
}

// A project with one page table row per page; an empty list of lines writes the page
// header alone.
class Project
{
public:
    Project() { QDir(path()).mkpath(QStringLiteral("Plugin")); }
    QString path() const { return dir.path() + QLatin1Char('/'); }
    bool addPage(const QStringList &widgetLines)
    {
        const QString id4 = QStringLiteral("%1").arg(session.pageTableModel.rowCount() + 1, 4, 10, QLatin1Char('0'));
        session.pageTableModel.appendRow({new QStandardItem(id4), new QStandardItem(id4)});
        return kestrune::writePageCfg(session, kestrune::pageCfgPath(path(), id4),
                                      QStringList{QStringLiteral("Page:%1;").arg(id4)} + widgetLines);
    }
    QByteArray file(const QString &name) const
    {
        QFile f(path() + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir dir;
    kestrune::ProjectSession session;
};

// One widget line on a page, as the project walker gives it.
inline kestrune::PageWidgetLine widgetOn(int pageRow, const QString &line)
{
    return {pageRow, QStringLiteral("0001"), kestrune::kindOf(line, kestrune::kindTestOrder()).kind, line};
}

}  // namespace exporttests
