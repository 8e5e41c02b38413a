// The build action of the main window: saves the project and runs the flash image build.
#include "designer/window/mainwindow.h"

#include "designer/dialogs/hosteddialogs.h"
#include "designer/export/addressheader.h"
#include "designer/flash/flashbuild.h"
#include "designer/common/designerstate.h"
#include "designer/project/projectsave.h"
#include "designer/project/projectsettings.h"
#include "designer/project/widgetwalk.h"
#include "designer/window/roweditors_media.h"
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
    settingsFromDialog();
    stampBuildTime(projectSettings);
    saveProject(session, projectSettings);
    buildModelIndex = projectSettings.comboBox_ICType;
    emit SaveCommandList();
    BuildOptions options = buildOptionsFrom(projectSettings);
    // The block carries the stamp the settings file was just saved with.
    options.fixedTime = true;
    options.fixedDateTime = compileDateTime;
    const MaterialAddressTable material = dialogMaterialAddr->table();
    options.materialTable = material;
    options.materialAddressMode = material.fixedAddresses;
    for (int k = 0; k < kMaterialBlockCount; ++k)
        options.reserveKB[size_t(k)] = material.blocks[size_t(k)].reserveLength;
    BuildState state(session, options, m_log);
    state.showMessage = [this](const QString &title, const QString &text) {
        if (title == tr("Warning"))
            pelmora::dialogs::warning(this, title, text);
        else
            pelmora::dialogs::information(this, title, text);
    };
    // The header before the build and the lists after it describe the same saved pages:
    // they are read once.
    const QList<PageWidgetLine> widgets = projectWidgetLines(session, projectDir);
    kestrune::exportWidgetHeader(session, projectDir, projectFilePath, headerFileIndex, m_log, &widgets);
    const BuildResult result = kestrune::makeFlashBin(state);
    flashBlockSizeKB = result.flashBlockSizeKB;
    dialogMaterialAddr->flashBlockKB = flashBlockSizeKB;
    dialogMaterialAddr->showTable(result.materialTable);
    writeBuildExports(projectSettings, widgets);
    if (autoSaveTimer && autoSaveIndex == 1)
        autoSaveTimer->start(5000);
}

}  // namespace kestrune
