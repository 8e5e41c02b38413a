// The build action of the main window: saves the project and runs the flash image build.
#include "designer/window/mainwindow.h"

#include "designer/flash/flashbuild.h"
#include "designer/common/designerstate.h"
#include "designer/project/projectsave.h"
#include "designer/project/projectsettings.h"
#include "shared/dialogs.h"

#include <QTextEdit>
#include <QTimer>

namespace kestrune {

void MainWindow::on_actionMake_bin_triggered()
{
    m_log.append(QStringLiteral("make bin"));
    if (session.currentPageIndex >= 0)
        makeFlashBin();
}

void MainWindow::makeFlashBin()
{
    if (autoSaveTimer)
        autoSaveTimer->stop();
    textEdit()->clear();
    ProjectSettings settings;
    readProjectIni(session, settings);
    saveProject(session, settings);
    emit SaveCommandList();
    BuildState state(session, buildOptionsFrom(settings), m_log);
    state.showMessage = [this](const QString &title, const QString &text) {
        if (title == tr("Warning"))
            pelmora::dialogs::warning(this, title, text);
        else
            pelmora::dialogs::information(this, title, text);
    };
    exportWidgetHeader();
    const BuildResult result = kestrune::makeFlashBin(state);
    flashBlockSizeKB = result.flashBlockSizeKB;
    if (autoSaveTimer && autoSaveIndex == 1)
        autoSaveTimer->start(5000);
}

}  // namespace kestrune
