// The project check, "Clear project" and the next write address of new widgets, of the
// main window.
#include "designer/window/mainwindow.h"

#include "designer/common/designerstate.h"
#include "designer/common/messages.h"
#include "designer/export/cleanup.h"
#include "designer/export/nextaddress.h"
#include "designer/flash/fontscan.h"
#include "designer/project/projectcheck.h"

namespace kestrune {

void MainWindow::on_actionCheckProject_triggered()
{
    // Without a project projectDir is the working folder: nothing is scanned or written.
    if (projectFilePath.isEmpty()) {
        showMessage(tr("No project to check"), tr("Message"));
        return;
    }
    settingsFromDialog();
    // toInt gives 0 for a text that is empty or no number.
    int width = projectSettings.lineEdit_XSIZE.toInt();
    int height = projectSettings.lineEdit_YSIZE.toInt();
    if (projectSettings.comboBox_Rotate == 1 || projectSettings.comboBox_Rotate == 3)
        std::swap(width, height);
    QString report = resourceFolderReport(projectDir, m_log);
    // The font scan reports unusable font files in the log only.
    FontScan fonts;
    scanFontBin(projectDir, fonts, m_log);
    report += widgetsOffScreenReport(session, projectDir, width, height);
    writeProjectCheckReport(projectDir, report);
}

void MainWindow::on_actionClearPrj_triggered()
{
    if (session.currentPageIndex < 0) {
        showMessage(tr("No project to clean"), tr("Message"));
        return;
    }
    showMessage(clearProjectMessage(clearProject(projectDir)), tr("Message"));
}

void MainWindow::nextFreeWriteAddress()
{
    nextWriteAddress = logNextWriteAddress(kestrune::nextFreeWriteAddress(session, projectDir), m_log);
}

}  // namespace kestrune
