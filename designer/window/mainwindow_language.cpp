// The main window's captions: editorConfig.ini, the language switch, table headers,
// status bar and tool-bar texts.
#include "designer/window/mainwindow.h"

#include "ui_mainwindow.h"

#include "designer/common/designerstate.h"
#include "designer/dialogs/adjustdialog.h"
#include "designer/dialogs/cataloguetranslator.h"
#include "designer/dialogs/hosteddialogs.h"
#include "ui_dialogprojectsetting.h"
#include "designer/project/buildstorage.h"
#include "designer/project/pageproperties.h"
#include "designer/window/pagelinehelpers.h"
#include "shared/options.h"

#include <QDir>
#include <QSettings>
#include <QStatusBar>
#include <QTextCodec>

namespace kestrune {

namespace {

// The twenty editing and view commands that the tool bar or the tool-button strip shows.
QList<QAction *> editingActions(Ui::MainWindow *ui)
{
    // setToolBarText shows or hides these actions together.
    return {ui->actionLeft_Align,    ui->actionRight_Align,  ui->actionTop_Align,       ui->actionBottom_Align,
            ui->actionWidth_Align,   ui->actionHeight_Align, ui->actionShape_Align,     ui->actionLevel_layout,
            ui->actionVertical_layout, ui->actionZoomin,     ui->actionZoomout,         ui->actionOriginal,
            ui->actionWidget_Clone,  ui->actionWidget_Copy,  ui->actionWidget_Paste,    ui->actionDelete,
            ui->actionLastPageDesign, ui->actionLoad_next_cfb, ui->actionLock,          ui->actionUnlock};
}

}  // namespace

void MainWindow::setTableHeaders()
{
    // Each table's pair of column titles, English or Chinese.
    const auto setHeaders = [this](QAbstractItemModel *model, const QMap<QString, QStringList> &names,
                                   const QString &first, const QString &second) {
        // Any language index other than 1 takes the first title; value() yields an empty title for
        // a missing table or entry.
        const int language = languageIndex == 1 ? 1 : 0;
        model->setHeaderData(0, Qt::Horizontal, names.value(first).value(language), Qt::EditRole);
        model->setHeaderData(1, Qt::Horizontal, names.value(second).value(language), Qt::EditRole);
    };
    // Each model gets the titles of its own table, looked up by the English first-column name.
    setHeaders(widgetTableModel, pelmora::widgetTableHeaderNames, QStringLiteral("Widget"), QStringLiteral("Name"));
    setHeaders(&session.pageTableModel, pelmora::pageTableHeaderNames, QStringLiteral("Page"), QStringLiteral("Name"));
    setHeaders(paraTableModel, pelmora::paraTableHeaderNames, QStringLiteral("Parameter"), QStringLiteral("Data"));
}

void MainWindow::loadEditorConfig()
{
    // The settings file lives in the program directory and is read and written as UTF-8.
    editorSettings = new QSettings(QDir(m_programDir).filePath(QStringLiteral("editorConfig.ini")), QSettings::IniFormat);
    editorSettings->setIniCodec(QTextCodec::codecForName("UTF-8"));
    // Missing keys read as an empty path and as 0 for the indexes.
    lastLoadPath = editorSettings->value(QStringLiteral("/set/LastLoadPath")).toString();
    languageIndex = editorSettings->value(QStringLiteral("/set/LanguageIndex")).toInt();
    toolBarTextIndex = editorSettings->value(QStringLiteral("/set/ToolBarTextIndex")).toInt();
    autoSaveIndex = editorSettings->value(QStringLiteral("/set/Auto_Save_index")).toInt();
    headerFileIndex = editorSettings->value(QStringLiteral("/set/Header_file_index")).toInt();

    // Any nonzero language index is narrowed to 1 and selects Chinese; only 0 selects English.
    if (languageIndex != 0) {
        languageIndex = 1;
        on_actionChinese_triggered();
    } else {
        on_actionEnglish_triggered();
    }
    // Any nonzero tool-bar index is narrowed to 1 before its handler runs, in the same way as the
    // language index.
    if (toolBarTextIndex != 0) {
        toolBarTextIndex = 1;
        on_actionClose_triggered();
    } else {
        on_actionOpen_triggered();
    }
    // Only 1 and 0 trigger a handler; any other stored value leaves the auto-save setting
    // untouched.
    if (autoSaveIndex == 1)
        on_actionAutoSaveOpen_triggered();
    else if (autoSaveIndex == 0)
        on_actionAutoSaveClose_triggered();
}

void MainWindow::saveEditorConfig()
{
    // Without a prior loadEditorConfig there is no settings object and nothing is written.
    if (!editorSettings)
        return;
    editorSettings->setValue(QStringLiteral("/set/LastLoadPath"), lastLoadPath);
    editorSettings->setValue(QStringLiteral("/set/LanguageIndex"), languageIndex);
    editorSettings->setValue(QStringLiteral("/set/ToolBarTextIndex"), toolBarTextIndex);
    editorSettings->setValue(QStringLiteral("/set/Auto_Save_index"), autoSaveIndex);
    editorSettings->setValue(QStringLiteral("/set/Header_file_index"), headerFileIndex);
    // sync() writes the values to the file at once.
    editorSettings->sync();
}

void MainWindow::switchLanguage(int index)
{
    const LanguageCatalogues::Result loaded = catalogues->switchTo(index, m_programDir);
    // A missing Qt catalogue is logged only for Chinese.
    if (index == 1 && !loaded.qtLoaded)
        m_log.append(LanguageCatalogues::qtChineseCataloguePath() + QStringLiteral(" is lost！"));
    // The form is retranslated only when the designer catalogue loaded; otherwise the missing file
    // is logged, but the index still switches below.
    if (loaded.designerLoaded) {
        m_log.append(index == 1 ? QStringLiteral("中文") : QStringLiteral("English"));
        ui->retranslateUi(this);
    } else {
        m_log.append(LanguageCatalogues::designerCatalogueName(index) + QStringLiteral(" is lost！"));
    }
    languageIndex = index;
    setTableHeaders();
    statusBar_Switch_Language();
    // Each hosted dialog switches its own texts; the project setting dialog is switched separately
    // below.
    for (HostedDialog *dialog : std::initializer_list<HostedDialog *>{
             dialogTime, dialogAdjust, dialogList, dialogAbout, dialogWdgVar,
             languageTextEditor, constantTextEditor}) {
        if (index == 1)
            dialog->switchToChinese();
        else
            dialog->switchToEnglish();
    }
    if (index == 1)
        dialogProjectSetting->setChineseTexts();
    else
        dialogProjectSetting->setEnglishTexts();
    // When the parameter table doesn't hold exactly one row, the current widget is drawn
    // unselected and the page's parameters are shown in the new language.
    if (paraTableModel->rowCount() != 1) {
        if (m_canvas.currentWidget)
            setCurrentWidgetSelected(false);
        selectWidgetRow(QStringLiteral("Page"));
        const PageProperties copy = session.pageProperties;
        showPageParams(copy, session.pageProperties, *paraTableModel, languageIndex, ui->tableView_Para,
                       paraTableColWidths);
    }
    // Exactly one of the two language actions is left checked.
    ui->actionChinese->setChecked(index == 1);
    ui->actionEnglish->setChecked(index != 1);
}

void MainWindow::on_actionChinese_triggered()
{
    switchLanguage(1);
}

void MainWindow::on_actionEnglish_triggered()
{
    switchLanguage(0);
}

void MainWindow::statusBar_Switch_Language()
{
    // The zoom is shown as a whole percent, truncated: 0.75 gives 75 and 0.333 gives 33.
    const QString percent = QString::number(int(100 * m_canvas.zoomFactor));
    // The resolution shown comes from the project setting dialog's size fields, not from the
    // canvas.
    const QString width = dialogProjectSetting->ui->lineEdit_XSIZE->text();
    const QString height = dialogProjectSetting->ui->lineEdit_YSIZE->text();
    if (languageIndex == 1) {
        statusReadyLabel->setText(QStringLiteral("  就绪 :"));
        statusResolutionLabel->setText(QStringLiteral("分辨率: ") + width + QLatin1Char('*') + height + QString(10, QLatin1Char(' ')));
        statusZoomLabel->setText(QStringLiteral("设计界面: ") + percent + QStringLiteral("%  "));
    } else if (languageIndex == 0) {
        statusReadyLabel->setText(QStringLiteral("  Ready :"));
        statusResolutionLabel->setText(QStringLiteral("Resolution: ") + width + QLatin1Char('*') + height + QString(5, QLatin1Char(' ')));
        statusZoomLabel->setText(QStringLiteral("UI Page: ") + percent + QStringLiteral("%  "));
    }
}

void MainWindow::setToolBarText(int index)
{
    const bool textMode = index == 0;
    // Index 0 puts text under the icons and hides the twenty editing actions while showing
    // frame_4; any other index shows icons only, shows those actions and hides frame_4.
    ui->toolBar->setToolButtonStyle(textMode ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    for (QAction *action : editingActions(ui))
        action->setVisible(!textMode);
    ui->frame_4->setVisible(textMode);
    toolBarTextIndex = index;
    ui->actionOpen->setChecked(textMode);
    ui->actionClose->setChecked(!textMode);
}

}  // namespace kestrune
