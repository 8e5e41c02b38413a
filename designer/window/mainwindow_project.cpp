// The main window's project commands: opening a project (with the restore question after
// an abnormal exit), loading a page into the editor, the new project, undo, redo, the
// reload of the saved page, auto-save, saving, the close question, and the command script
// that lets a test drive the program from outside.
#include "designer/window/mainwindow.h"

#include "ui_mainwindow.h"

#include "designer/common/designerstate.h"
#include "designer/common/messages.h"
#include "designer/common/paths.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/dialogs/hosteddialogs.h"
#include "designer/project/dialogscript.h"
#include "designer/project/pagefiles.h"
#include "designer/project/pageinfo.h"
#include "designer/project/pageload.h"
#include "designer/editing/pagecommands.h"
#include "designer/window/widgetcopy.h"
#include "designer/project/pageproperties.h"
#include "designer/project/projectopen.h"
#include "designer/project/projectquestion.h"
#include "designer/project/projectsave.h"
#include "designer/project/recoveryfile.h"
#include "designer/project/snapshots.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/cfgline.h"
#include "designer/window/pagelinehelpers.h"
#include "shared/rotation.h"
#include "shared/dialogs.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace kestrune {

namespace {

const char *const windowTitleText = "Kestrune V3.20A";
const QString pageHeaderKey = QStringLiteral("Page:");

int decimalOf(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// The answers of a command script's dialogs, alive from the script's start to the end.
std::unique_ptr<DialogScript> &scriptAnswers()
{
    static std::unique_ptr<DialogScript> answers;
    return answers;
}

}  // namespace

void MainWindow::connectProjectSignals()
{
    // Opening a project logs thousands of lines; the log pane keeps no undo history of them.
    ui->textEdit->setUndoRedoEnabled(false);
    // The settings record takes the dialog's edits when it closes (a new project's close
    // stores them in New_Projectsetting).
    connect(dialogProjectSetting, &DialogProjectSetting::Resolution_refres, this,
            [this] { dialogProjectSetting->storeSettings(projectSettings); });
    // The setting dialog's close ends the first half of a new project.
    connect(dialogProjectSetting, &DialogProjectSetting::new_prj_setting_close, this, &MainWindow::New_Projectsetting);
}

void MainWindow::settingsFromDialog()
{
    // While the dialog is open its fields are the settings; otherwise the record is (page
    // operations change the start page in the record).
    if (dialogProjectSetting->isVisible())
        dialogProjectSetting->storeSettings(projectSettings);
    projectSettings.checkBox_Time = dialogTime->checkBox_Time->isChecked();
}

void MainWindow::showPageBackground(const QImage &image)
{
    pageBackground = image;
    const QImage scaled = image.scaled(int(image.width() * m_canvas.zoomFactor),
                                       int(image.height() * m_canvas.zoomFactor), Qt::IgnoreAspectRatio,
                                       Qt::SmoothTransformation);
    ui->label_Show->setPixmap(QPixmap::fromImage(scaled));
    ui->label_Show->adjustSize();
    // The page keeps the picture's own size: worked back from the zoomed size it would
    // lose a pixel at zooms whose float lies just above its decimal. The page's record
    // takes it too, so the page rows and the first edit of a new page fit widgets into it.
    pageWidth = image.width();
    pageHeight = image.height();
    session.pageProperties.pageWidth = pageWidth;
    session.pageProperties.pageHeight = pageHeight;
    canvasPageWidth = pageWidth;
    canvasPageHeight = pageHeight;
}

void MainWindow::on_actionInput_uiprj_triggered()
{
    m_log.append(QStringLiteral("input"));
    settingsFromDialog();
    if (session.currentPageIndex >= 0) {
        const auto answer = askProjectQuestion(tr("Save the current uiprj?"),
                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Yes)
            saveProject(session, projectSettings);
        else if (answer != QMessageBox::No)
            return;
    }
    session.projectStamp = quint32(parseHexField(projectSettings.lineEdit_RV_KEY));
    openProject();
    statusBar_Switch_Language();
}

void MainWindow::openProject()
{
    QString start = loadUiprjPath(session);
    if (start.isEmpty())
        start = m_programDir;
    const QString file = pelmora::dialogs::openFileName(this, tr("Select uiprj files"), start,
                                                        QStringLiteral("file(*.uiprj)"));
    if (file.isEmpty())
        return;
    if (!checkUiprjVersion(session, file))
        return;

    // Everything is read and checked before the open project or any file is touched.
    const PageListRead list = readPageList(session, file);
    // A list that fails leaves the open project as it was, its path and restore state too.
    if (list.status != PageListRead::Ok)
        return;
    const QString newFolder = dirPartOfPath(file);
    const QStringList unreadable = unreadablePageFiles(session, newFolder, list.lines);
    if (!unreadable.isEmpty()) {
        for (const QString &path : unreadable)
            m_log.append(QStringLiteral("Open fail:") + path);
        showMessage(tr("This is illegal uiprj"), tr("Warning"));
        return;
    }

    session.backupRestoreMode = 0;
    if (session.currentPageIndex >= 0) {
        if (QFileInfo(session.backupFilePath).isFile())
            QFile::remove(session.backupFilePath);
        dialogModbus->close();
        dialogModbus->resetTable();
    }
    session.backupFilePath = newFolder + QStringLiteral("backup.txt");
    // A linked backup.txt is a missing one: no question, and the fresh file replaces the link.
    QString recoveryRefusal;
    const bool recoveryFound = recoveryFileExists(session.backupFilePath, &recoveryRefusal);
    if (!recoveryRefusal.isEmpty())
        m_log.append(QStringLiteral("Not read: ") + recoveryRefusal);
    if (recoveryFound) {
        const auto answer = askProjectQuestion(tr("Last abnormal exit, need to restore the last state?") + QStringLiteral("    "),
                                    QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            session.backupRestoreMode = 1;
        } else {
            // The snapshots it names are deleted below.
            clearRecoveryFile(session.backupFilePath);
        }
    } else {
        clearRecoveryFile(session.backupFilePath);
    }
    const bool restoring = session.backupRestoreMode == 1;

    if (projectFilePath.indexOf(QLatin1String(".uiprj")) > 0) {
        m_canvas.currentWidget = nullptr;
        resetEditState();
        deleteCanvasWidgets();
    }
    skipNextSnapshot = 0;
    resetSnapshotCounters(session);
    resetWidgetClipboard();
    session.pageInfoList = list.lines;
    projectFilePath = file;
    setWindowTitle(QLatin1String(windowTitleText) + QStringLiteral("   uiprj name: ") + file);
    projectDir = newFolder;
    const int pages = session.pageInfoList.size();
    m_log.append(QStringLiteral("Load uiprj .... page number is ") + QString::number(pages));

    session.pageTableModel.clear();
    session.pageTableModel.setColumnCount(2);
    setTableHeaders();
    for (const QString &line : qAsConst(session.pageInfoList)) {
        m_log.append(line);
        applyPageInfoLine(session.pageProperties, line);
        const int id = session.pageProperties.pageId;
        const QString cfg = pageFileOfId(projectDir, id);
        if (!QFileInfo::exists(cfg))
            writePageCfg(session, cfg, QStringList());
        m_log.append(session.pageProperties.name);
        if (id >= 0)
            session.pageTableModel.appendRow({new QStandardItem(zeroPadText(id, 4)),
                                              new QStandardItem(session.pageProperties.name)});
    }
    ui->tableView_Page->setModel(&session.pageTableModel);
    ui->tableView_Page->viewport()->update();
    ui->tableView_Page->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableView_Page->setColumnWidth(0, pageTableColWidths[0]);
    ui->tableView_Page->setColumnWidth(1, pageTableColWidths[1]);

    fontBinFiles = listFontBins(projectDir + QStringLiteral("FontBin/"));
    projectSettings.startPageCount = pages;
    projectSettings.comboBox_SPage = 0;
    SettingsReaction reaction;
    reaction.chipTypeChanged = [this](ProjectSettings &s, int chip) { dialogProjectSetting->applyChipType(s, chip); };
    reaction.icTypeChange = [this](int chip) { ICType_Change(chip); };
    readProjectIni(session, projectSettings, reaction);
    dialogProjectSetting->showSettings(projectSettings);
    // The material table of this project only: the reader starts from an empty table.
    MaterialAddressTable material;
    readMaterialAddrFile(material, projectDir);
    dialogMaterialAddr->flashBlockKB = flashBlockSizeKB;
    dialogMaterialAddr->showTable(material);
    dialogTime->checkBox_Time->setChecked(projectSettings.checkBox_Time);

    const ProjectScreen screen = projectScreenOf(projectSettings);
    panelWidth = screen.panelWidth;
    panelHeight = screen.panelHeight;
    screenRotation = screen.rotation;
    designWidth = screen.designWidth;
    designHeight = screen.designHeight;

    const int firstRow = restoring ? loadLastPage(projectDir, pages) : 0;
    applyPageInfoLine(session.pageProperties, session.pageInfoList.value(firstRow));
    const QImage background =
        pageBackgroundImage(projectDir, session.pageProperties, designWidth, designHeight, m_log);
    writeRollingBackups(session, projectDir, pages);

    QString pagePath = pageFileOfRow(projectDir, firstRow);
    if (restoring) {
        // A recorded snapshot that is gone gives way to the page file. The line names the
        // snapshot by its file name in this project's Plugin/ folder, wherever it was written.
        QString refusal;
        const QString recorded =
            recoveredPageFile(projectDir, backupLineOfPage(session.backupFilePath, firstRow), &refusal);
        if (!refusal.isEmpty())
            m_log.append(QStringLiteral("Not read: ") + refusal);
        if (!recorded.isEmpty() && QFileInfo(recorded).isFile())
            pagePath = recorded;
    }
    showPageBackground(background);
    session.currentPageIndex = firstRow;
    loadPage(pagePath);

    if (!dirExists(projectDir + QStringLiteral("MultiLanguage")))
        QDir(projectDir).mkdir(QStringLiteral("MultiLanguage"));
    languageCount = decimalOf(projectSettings.lineEdit_LangueNum);
    m_canvas.currentWidget = ui->label_Show;
    ui->tableView_Para->setEditTriggers(QAbstractItemView::DoubleClicked);
    selectWidgetRow(QStringLiteral("Page"));
    const PageProperties shown = session.pageProperties;
    showPageParams(shown, session.pageProperties, *paraTableModel, languageIndex, ui->tableView_Para,
                   paraTableColWidths);
    saveUiprjPath(session, projectDir);
    nextFreeWriteAddress();
    if (!restoring) {
        // The snapshots go, and with them every recovery line that names one.
        deleteCfbFiles(projectDir);
        clearRecoveryFile(session.backupFilePath);
    }
    session.snapshotCounters[0] = 0;
}

void MainWindow::fillWidgetTable(const QStringList &lines)
{
    widgetTableModel->clear();
    widgetTableModel->setColumnCount(2);
    setTableHeaders();
    widgetTableModel->appendRow(
        {new QStandardItem(QStringLiteral("Page")), new QStandardItem(pageRowName(session.pageProperties.pageId))});
    for (const WidgetTableRow &row : widgetTableRows(lines))
        widgetTableModel->appendRow({new QStandardItem(row.objectName), new QStandardItem(row.userName)});
    ui->tableView_Wdg->setModel(widgetTableModel);
    ui->tableView_Wdg->viewport()->update();
    ui->tableView_Wdg->setColumnWidth(0, widgetTableColWidths[0]);
    ui->tableView_Wdg->setColumnWidth(1, widgetTableColWidths[1]);
    if (skipNextSnapshot == 1) {
        skipNextSnapshot = 0;
        return;
    }
    saveCfbSnapshot(session, session.currentPageIndex);
}

void MainWindow::loadPage(const QString &path)
{
    const PageRead read = readPageForEditor(session, path);
    if (!read.replacesPage())
        return;
    session.pageLines = read.lines;
    resetPageProperties(session.pageProperties);
    fillWidgetTable(session.pageLines);
    if (checkWidgetNames(session.pageLines, m_log))
        m_log.append(QStringLiteral("Error in ") + path);
    const QString constantTexts = projectDir + QStringLiteral("Constant_text.csv");
    for (QString &line : session.pageLines) {
        if (line.startsWith(pageHeaderKey)) {
            applyPageHeaderLine(session.pageProperties, line, m_log);
            const PageProperties shown = session.pageProperties;
            showPageParams(shown, session.pageProperties, *paraTableModel, languageIndex, ui->tableView_Para,
                           paraTableColWidths);
        } else {
            line = refreshStaticLabelLine(line, constantTexts);
            drawPlaceholderOfLine(line);
        }
    }
    restorePageWidgets();
}

// Shows a page file or snapshot in the editor afresh.
void MainWindow::reloadPage(const QString &path)
{
    m_canvas.currentWidget = nullptr;
    deleteCanvasWidgets();
    m_canvas.currentWidget = ui->label_Show;
    m_log.append(path);
    loadPage(path);
    const PageProperties shown = session.pageProperties;
    showPageParams(shown, session.pageProperties, *paraTableModel, languageIndex, ui->tableView_Para,
                   paraTableColWidths);
}

void MainWindow::loadCfbSnapshot(int row)
{
    const QString path = currentStateFile(session, row);
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        m_log.append(QStringLiteral("Open fail: ") + path);
        return;
    }
    if (!session.backupFilePath.isEmpty())
        recordRecoveryPath(session.backupFilePath, path);
    reloadPage(path);
}

void MainWindow::stepSnapshot(bool forward)
{
    if (session.currentPageIndex < 0)
        return;
    if (forward)
        stepSnapshotForward(session, session.currentPageIndex);
    else
        stepSnapshotBack(session, session.currentPageIndex);
    if (selectFrame->isVisible()) {
        selectFrame->hide();
        selectFrame->setObjectName(QStringLiteral("null"));
    }
    skipNextSnapshot = 1;
    loadCfbSnapshot(session.currentPageIndex);
}

void MainWindow::on_actionLoad_next_cfb_triggered()
{
    stepSnapshot(true);
}

void MainWindow::on_toolButton_Next_clicked()
{
    stepSnapshot(true);
}

void MainWindow::on_actionLastPageDesign_triggered()
{
    stepSnapshot(false);
}

void MainWindow::on_toolButton_Last_clicked()
{
    stepSnapshot(false);
}

void MainWindow::on_actionLoad_default_cfg_triggered()
{
    if (session.currentPageIndex < 0)
        return;
    reloadPage(pageFileOfId(projectDir, session.pageProperties.pageId));
}

void MainWindow::Auto_save()
{
    if (session.currentPageIndex < 0 || autoSaveIndex != 1)
        return;
    if (!autoSaveDue(session))
        return;
    saveCfbSnapshot(session, session.currentPageIndex);
    m_log.setTextColor(Qt::blue);
    m_log.append(QStringLiteral("Auto Save ")
                 + QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")));
    m_log.setTextColor(Qt::black);
}

void MainWindow::on_actionNew_project_triggered()
{
    settingsFromDialog();
    startNewProject(session, projectSettings, [this] { on_actionProject_Setting_triggered(); });
}

void MainWindow::on_actionSave_All_triggered()
{
    settingsFromDialog();
    saveAll(session, projectSettings);
}

void MainWindow::on_actionSave_current_pgae_triggered()
{
    saveCurrentPage(session);
}

void MainWindow::New_Projectsetting()
{
    settingsFromDialog();
    const bool made = !session.newProjectPath.isEmpty() && session.newProjectPath.indexOf(QLatin1String("uiprj")) > 0;
    if (made) {
        // The project open until now keeps nothing in the new one: its recovery file goes
        // as on a normal switch, and counters, restore state and old snapshots are reset.
        if (session.currentPageIndex >= 0 && QFileInfo(session.backupFilePath).isFile())
            QFile::remove(session.backupFilePath);
        projectDir = dirPartOfPath(session.newProjectPath);
        for (const char *name : {"Picture", "FontBin", "Gif", "Icon", "Music", "Plugin", "Video", "WavBin",
                                 "MultiLanguage"}) {
            if (!dirExists(projectDir + QLatin1String(name)))
                QDir(projectDir).mkdir(QLatin1String(name));
        }
        resetSnapshotCounters(session);
        // A new project starts with an empty material table, the box off.
        dialogMaterialAddr->showTable(MaterialAddressTable());
        session.backupRestoreMode = 0;
        deleteCfbFiles(projectDir);
        session.backupFilePath.clear();
        importPagePictures();
        projectFilePath = session.newProjectPath;
        setWindowTitle(QLatin1String(windowTitleText) + QStringLiteral("   uiprj name: ") + projectFilePath);
        writePageList(session);
    }
    writeProjectIni(projectSettings);
    session.newProjectPending = 0;
    statusBar_Switch_Language();
    // Only a project made here gets an empty recovery file: emptying the one of the
    // project still open would lose what it holds.
    if (made) {
        session.backupFilePath = projectDir + QStringLiteral("backup.txt");
        clearRecoveryFile(session.backupFilePath);
        nextFreeWriteAddress();
    }
}

int MainWindow::importPagePictures()
{
    session.currentPageIndex = 0;
    const QString chosen = pelmora::dialogs::openFileName(this, tr("Select Image files"),
                                                          projectDir + QStringLiteral("//Picture"),
                                                          tr("file(*.jpg *jpgbin *jpeg *bmp *.png)"));
    if (projectFilePath.indexOf(QLatin1String(".uiprj")) > 0) {
        m_canvas.currentWidget = nullptr;
        deleteCanvasWidgets();
    }
    QStringList names;
    if (!chosen.isEmpty()) {
        const QString folder = dirPartOfPath(chosen);
        const QString fromPicture = projectFolderOfPicture(folder);
        // A picture outside a "Picture" folder leaves the project in the .uiprj's folder.
        if (fromPicture != folder)
            projectDir = fromPicture;
        m_log.append(projectDir);
        names = numberedPicturePages(folder);
    }
    if (names.isEmpty()) {
        session.pageInfoList = QStringList{blankProjectLine()};
        if (chosen.isEmpty())
            m_log.append(QStringLiteral("New Page_Info_list ") + session.pageInfoList.first());
    } else {
        session.pageInfoList = pageListOfPictures(names);
    }
    session.pageTableModel.clear();
    session.pageTableModel.setColumnCount(2);
    setTableHeaders();
    session.fillPageTable();
    ui->tableView_Page->setModel(&session.pageTableModel);
    ui->tableView_Page->viewport()->update();
    ui->tableView_Page->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->tableView_Page->setColumnWidth(0, pageTableColWidths[0]);
    ui->tableView_Page->setColumnWidth(1, pageTableColWidths[1]);

    applyPageInfoLine(session.pageProperties, session.pageInfoList.first());
    panelWidth = decimalOf(projectSettings.lineEdit_XSIZE);
    panelHeight = decimalOf(projectSettings.lineEdit_YSIZE);
    if (panelWidth == 0 || panelHeight == 0) {
        showMessage(tr("TFT_XSIZE or TFT_YSIZE is zero!"), tr("Warning"));
        panelWidth = 800;
        panelHeight = 480;
    }
    const int rotation = projectSettings.comboBox_Rotate;
    screenRotation = quint8(qBound(0, rotation, 3));
    const QSize design = pelmora::designSizeOf(QSize(panelWidth, panelHeight), rotation);
    designWidth = design.width();
    designHeight = design.height();
    if (session.pageProperties.pageImage.isEmpty())
        session.pageProperties.pageColor = QStringLiteral("RGBColor(0,0,0)");
    m_canvas.zoomFactor = 1.0f;
    showPageBackground(pageBackgroundImage(projectDir, session.pageProperties, designWidth, designHeight, m_log));

    const QString path = pageFileOfRow(projectDir, 0);
    if (!QFileInfo::exists(path)) {
        session.pageLines.clear();
        writePageCfg(session, path, session.pageLines);
    }
    skipNextSnapshot = 1;
    loadPage(path);
    session.currentPageIndex = 0;
    m_canvas.currentWidget = ui->label_Show;
    ui->tableView_Para->setEditTriggers(QAbstractItemView::DoubleClicked);
    const PageProperties shown = session.pageProperties;
    showPageParams(shown, session.pageProperties, *paraTableModel, languageIndex, ui->tableView_Para,
                   paraTableColWidths);
    saveUiprjPath(session, projectDir);
    return 1;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    settingsFromDialog();
    if (confirmClose(session, projectSettings))
        event->accept();
    else
        event->ignore();
}

// A command script, one command a line, run in order:
//   answer Yes|No|Cancel|Ok   queue the button of the next message box
//   answer-text <text>        queue the path or text of the next file or input dialog
//   answer-cancel             queue a cancelled dialog
//   trigger <action>          trigger the window's action of that object name
//   edit <line>               put the line in place of the open page's line of the same
//                             widget (or append it) as an edit does, with its snapshot
// Every dialog is printed on standard output; "script done" ends the run.
void MainWindow::runScript(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stdout, "script unreadable\n");
        std::fflush(stdout);
        return;
    }
    auto &answers = scriptAnswers();
    if (!answers)
        answers = std::make_unique<DialogScript>();
    const QStringList commands = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString command : commands) {
        command = command.trimmed();
        const QString word = command.section(QLatin1Char(' '), 0, 0);
        const QString rest = command.section(QLatin1Char(' '), 1);
        if (word == QLatin1String("answer")) {
            answers->queueButton(rest);
        } else if (word == QLatin1String("answer-text")) {
            answers->queueText(rest);
        } else if (word == QLatin1String("answer-cancel")) {
            answers->queueCancel();
        } else if (word == QLatin1String("trigger")) {
            if (QAction *action = findChild<QAction *>(rest))
                action->trigger();
        } else if (word == QLatin1String("edit") && session.currentPageIndex >= 0) {
            storeWidgetLine(session.pageLines, textBeforeColon(rest), rest);
            session.pageModified = 1;
            skipNextSnapshot = 0;
            fillWidgetTable(session.pageLines);
        }
    }
    std::fprintf(stdout, "script done\n");
    std::fflush(stdout);
}

}  // namespace kestrune
