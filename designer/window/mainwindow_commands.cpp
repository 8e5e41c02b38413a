// The main window's menu commands: hosted dialogs, auto-save switch, manual, layout modes,
// edit state, previews and the companion programs.
#include "designer/window/mainwindow.h"

#include "ui_mainwindow.h"

#include "designer/common/designerstate.h"
#include "designer/common/messages.h"
#include "designer/dialogs/hosteddialogs.h"
#include "ui_dialogprojectsetting.h"
#include "designer/kinds/gif/gif.h"
#include "designer/project/buildstorage.h"
#include "designer/project/pageproperties.h"
#include "designer/window/addactions.h"
#include "designer/window/companionlaunch.h"
#include "designer/window/pagelinehelpers.h"
#include "designer/window/previews.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

namespace kestrune {

namespace {

// The manual is looked up by this name in the program folder. If the file is absent, a warning is
// shown and nothing is opened.
const char *const manualFileName = "Kestrune_CH_V3.20.pdf";

}  // namespace

void MainWindow::on_actionOpen_triggered()
{
    setToolBarText(0);
}

void MainWindow::on_actionClose_triggered()
{
    setToolBarText(1);
}

// autoSaveIndex 1 is what makeFlashBin checks before restarting the timer after a build.
void MainWindow::on_actionAutoSaveOpen_triggered()
{
    autoSaveIndex = 1;
    ui->actionAutoSaveOpen->setChecked(true);
    ui->actionAutoSaveClose->setChecked(false);
    // A build made while auto-save was off leaves the timer stopped.
    if (!autoSaveTimer->isActive())
        autoSaveTimer->start(5000);
}

void MainWindow::on_actionAutoSaveClose_triggered()
{
    autoSaveIndex = 0;
    ui->actionAutoSaveOpen->setChecked(false);
    ui->actionAutoSaveClose->setChecked(true);
}

// Each call creates a new mask, covering the whole window at its current size with a 60% black
// overlay, and overwrites backgroundMask. The mask deletes itself when closed;
// Background_mask_Close closes it and clears the pointer.
void MainWindow::showBackgroundMask()
{
    auto *mask = new QWidget(this);
    mask->setAttribute(Qt::WA_DeleteOnClose);
    mask->setGeometry(0, 0, width(), height());
    mask->setStyleSheet(QStringLiteral("background-color:rgba(0, 0, 0,60%);"));
    mask->setAttribute(Qt::WA_StyledBackground);
    mask->show();
    backgroundMask = mask;
}

void MainWindow::Background_mask_Close()
{
    if (backgroundMask)
        backgroundMask->close();
    backgroundMask = nullptr;
}

void MainWindow::on_actionAbout_triggered()
{
    showBackgroundMask();
    dialogAbout->setWindowModality(Qt::ApplicationModal);
    dialogAbout->show();
}

void MainWindow::on_actionWriteAddr_triggered()
{
    // The dialog receives the current next write address before it is shown.
    emit Update_to_DialogVarAddr(nextWriteAddress);
    showBackgroundMask();
    dialogWdgVar->setWindowModality(Qt::ApplicationModal);
    dialogWdgVar->show();
}

void MainWindow::on_actionFile_Timestamp_triggered()
{
    dialogTime->setWindowModality(Qt::ApplicationModal);
    showBackgroundMask();
    dialogTime->buildTimestamp();
    dialogTime->show();
}

void MainWindow::on_actionModbus_triggered()
{
    dialogModbus->activateWindow();
    // The minimized bit is cleared and the active bit is added, while the other window state bits
    // are kept. This way a minimized dialog comes back to the front.
    dialogModbus->setWindowState((dialogModbus->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    dialogModbus->show();
}

void MainWindow::on_actionProject_Setting_triggered()
{
    dialogProjectSetting->activateWindow();
    dialogProjectSetting->setWindowState((dialogProjectSetting->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    // The dialog shows the record, its start page list one entry per page as the pages stand.
    settingsFromDialog();
    dialogProjectSetting->showSettings(projectSettings);
    dialogProjectSetting->rememberResolution();
    dialogProjectSetting->show();
}

void MainWindow::on_actionAddr_Setting_triggered()
{
    dialogMaterialAddr->show();
}

void MainWindow::on_actionExit_triggered()
{
    close();
}

void MainWindow::LanguageTextEdito_Close()
{
    ui->tableView_Page->setEnabled(true);
}

void MainWindow::on_actionDirections_for_use_triggered()
{
    const QString path = QDir(m_programDir).filePath(QLatin1String(manualFileName));
    if (!QFileInfo(path).isFile()) {
        showMessage(QStringLiteral("The user manual is missing: ") + path, QStringLiteral("Warning"));
        return;
    }
    // openUrl returns false when no program is registered for the file, and that case gets its own
    // warning.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        showMessage(QStringLiteral("No program opens the user manual: ") + path, QStringLiteral("Warning"));
}

void MainWindow::showConstantTextEditor()
{
    bool ok = false;
    // The count is parsed in base 10. An empty or non-numeric entry gives 0 languages.
    languageCount = dialogProjectSetting->ui->lineEdit_LangueNum->text().toInt(&ok, 10);
    if (!ok)
        languageCount = 0;
    constantTextEditor->showLanguages(languageCount);
    constantTextEditor->show();
    // The file is read after the editor has shown the language columns.
    constantTextEditor->readConstantTextFile(projectDir + QStringLiteral("Constant_text.csv"));
}

void MainWindow::on_actionConstant_Label_triggered()
{
    showConstantTextEditor();
}

void MainWindow::ICType_Change(int chipIndex)
{
    ui->actionCrossPageMenu->setVisible(chipIndex == 10);
    gif_mcuTypeIndex = chipIndex;  // the gif's effects row depends on the chip
}

// Does nothing without an open page. Mode 8 is the horizontal equidistant layout and mode 9 the
// vertical one, both reachable from the menu and from the toolbar. The pointing-hand cursor is
// cursor state 4.
void MainWindow::enterLayoutMode(int mode)
{
    if (session.currentPageIndex < 0)
        return;
    m_canvas.layoutModeActive = 1;
    m_canvas.layoutDragging = 0;
    m_canvas.layoutMode = mode;
    if (m_canvas.cursorState != 4) {
        setCursor(Qt::PointingHandCursor);
        m_canvas.cursorState = 4;
    }
}

void MainWindow::on_actionLevel_layout_triggered()
{
    enterLayoutMode(8);
}

void MainWindow::on_actionVertical_layout_triggered()
{
    enterLayoutMode(9);
}

void MainWindow::on_toolButton_Horizontal_Equidistance_clicked()
{
    enterLayoutMode(8);
}

void MainWindow::on_toolButton_Vertical_Equidistance_clicked()
{
    enterLayoutMode(9);
}

void MainWindow::on_tableView_Para_clicked(const QModelIndex &)
{
}

void MainWindow::refreshParaTable()
{
    ui->tableView_Para->setModel(paraTableModel);
    ui->tableView_Para->viewport()->update();
    // The widths are set after setModel, so they apply to the model now shown.
    ui->tableView_Para->setColumnWidth(0, paraTableColWidths[0]);
    ui->tableView_Para->setColumnWidth(1, paraTableColWidths[1]);
}

// Only unlocking acts: true returns with nothing changed. false clears editLocked and enables the
// page, widget and parameter tables, the toolbar and the menu bar.
void MainWindow::setEditLocked(bool locked)
{
    if (locked)
        return;
    editLocked = 0;
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->tableView_Page, ui->tableView_Wdg, ui->tableView_Para,
                                                            ui->toolBar, ui->menubar})
        widget->setEnabled(true);
}

void MainWindow::selectWidgetRow(const QString &name)
{
    // The first row whose column 0 equals the name is made current and scrolled into view. With no
    // match, the selection stays as it was.
    for (int row = 0; row < widgetTableModel->rowCount(); ++row) {
        if (widgetTableModel->index(row, 0).data().toString() == name) {
            ui->tableView_Wdg->setCurrentIndex(widgetTableModel->index(row, 0));
            ui->tableView_Wdg->scrollTo(widgetTableModel->index(row, 0));
            return;
        }
    }
}

// Ends any gesture, unselects the current widget if it is not the canvas, and makes the page label
// current, so a new widget is placed on the canvas.
void MainWindow::beginAddWidget()
{
    if (session.currentPageIndex < 0)
        return;
    resetEditState();
    if (m_canvas.currentWidget && m_canvas.currentWidget != ui->label_Show)
        setCurrentWidgetSelected(false);
    m_canvas.currentWidget = ui->label_Show;
}

void MainWindow::armAddAction(const char *action)
{
    if (const AddActionRow *row = addActionRow(action))
        armAddWidget(*row);
}

// Arms the add: the frame takes the row's name and text, the row's add name becomes the pending
// kind, add mode is set to 1, the row's status is shown, and the cross cursor (state 3) is set.
void MainWindow::armAddWidget(const AddActionRow &row)
{
    if (session.currentPageIndex < 0)
        return;
    beginAddWidget();
    selectFrame->setObjectName(QLatin1String(row.frameName));
    selectFrame->setText(QLatin1String(row.frameText));
    m_canvas.pendingKindName = QLatin1String(row.addName);
    m_canvas.addMode = 1;
    m_canvas.addDragging = 0;
    statusReadyLabel->setText(QCoreApplication::translate("MainWindow", row.status));
    if (m_canvas.cursorState != 3) {
        setCursor(Qt::CrossCursor);
        m_canvas.cursorState = 3;
    }
}

void MainWindow::restorePageWidgets()
{
    kestrune::restorePageWidgets(session.pageLines, ui->label_Show, m_canvas.zoomFactor, normalWidgetStyle, m_log,
                                 loadKindOrder(), scratchImage);
}

QImage MainWindow::pageBackgroundCrop(int x, int y, int w, int h)
{
    return kestrune::pageBackgroundCrop(session, m_canvas.zoomFactor, x, y, w, h, m_log);
}

QImage MainWindow::videoPlaceholderImage(int w, int h, const QString &name)
{
    return kestrune::videoPlaceholderImage(w, h, name, &scratchImage);
}

// Acts only for kinds whose look comes from the scratch image. The scratch image is reset to a
// transparent 20 by 20 picture. A placeholder at the widget's size is drawn only if the line's
// first look field names a file and the placement can be read.
void MainWindow::drawPlaceholderOfLine(const QString &line)
{
    const KindDescriptor *kind = kindOf(line, loadKindOrder()).kind;
    if (!kind || kind->lookRule.source != PreviewSource::ScratchImage || !kind->fieldText || !kind->readPlacement)
        return;
    scratchImage = QImage(20, 20, QImage::Format_ARGB32_Premultiplied);
    scratchImage.fill(Qt::transparent);
    const QString file = kind->fieldText(line, kind->lookRule.fields[0]);
    WidgetPlacement place;
    if (!file.isEmpty() && kind->readPlacement(line, &place))
        videoPlaceholderImage(place.w, place.h, file);
}

void MainWindow::startCompanion(const QString &prefix)
{
    // The companion program is found by its name prefix in the program folder; launchCompanion
    // writes its result to the log.
    launchCompanion(m_programDir, prefix, m_log);
}

void MainWindow::on_actionUartDebug_triggered()
{
    startCompanion(QStringLiteral("Talquist"));
}

void MainWindow::on_actionFont_tool_triggered()
{
    startCompanion(QStringLiteral("Glyvar"));
}

void MainWindow::on_actionImageNumber_triggered()
{
    startCompanion(QStringLiteral("Cadrith"));
}

void MainWindow::on_actionSondrel_triggered()
{
    startCompanion(QStringLiteral("Sondrel"));
}

void MainWindow::on_actionEmulator_triggered()
{
    startCompanion(QStringLiteral("Vimbrel"));
}

}  // namespace kestrune
