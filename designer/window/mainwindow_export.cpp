// The exports of the main window: the "Export variable" action and the lists the build
// writes beside the image.
#include "designer/window/mainwindow.h"

#include "designer/common/designerstate.h"
#include "designer/export/serialcommands.h"
#include "designer/export/variablelist.h"

#include <QDateTime>

namespace kestrune {

void MainWindow::on_actionExport_variable_triggered()
{
    if (session.currentPageIndex < 0)
        return;
    if (exportVariableCsv(session, projectDir, m_log))
        m_log.append(QStringLiteral("CSV files are ready!"));
}

void MainWindow::writeBuildExports(const ProjectSettings &settings, const QList<PageWidgetLine> &widgets)
{
    exportVariableCsv(session, projectDir, m_log, &widgets);
    exportSerialCommands(session, projectDir, settings, QDateTime::currentDateTime(), m_log, &widgets);
}

}  // namespace kestrune
