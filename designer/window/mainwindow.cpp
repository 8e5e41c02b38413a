#include "designer/window/mainwindow.h"

#include "ui_mainwindow.h"

#include "designer/common/designerstate.h"
#include "designer/common/messages.h"
#include "designer/dialogs/hosteddialogs.h"
#include "designer/project/buildstorage.h"
#include "designer/project/pageproperties.h"
#include "designer/widgets/canvasslots.h"
#include "designer/window/addactions.h"
#include "designer/window/companionlaunch.h"
#include "designer/window/pagelinehelpers.h"
#include "designer/window/previews.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QSettings>
#include <QStatusBar>
#include <QTextCodec>
#include <QTimer>
#include <QTranslator>
#include <QUrl>

// The icon resources live in the designer's static library; they are registered once,
// outside any namespace, as the resource system requires.
static void registerKestruneResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(kestrune);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace kestrune {

namespace {

const HeaderText pageHeaderPage{"Page", "页码"};
const HeaderText pageHeaderName{"Name", "名称"};
const HeaderText widgetHeaderWidget{"Widget", "控件"};
const HeaderText widgetHeaderName{"Name", "名称"};
const HeaderText paraHeaderParameter{"Parameter", "参数"};
const HeaderText paraHeaderData{"Data", "数据"};

const char *const windowTitleText = "Kestrune V3.20A";
const char *const manualFileName = "Kestrune_CH_V3.20.pdf";

// The twenty editing and view commands that the tool bar or the tool-button strip shows.
QList<QAction *> editingActions(Ui::MainWindow *ui)
{
    return {ui->actionLeft_Align,    ui->actionRight_Align,  ui->actionTop_Align,       ui->actionBottom_Align,
            ui->actionWidth_Align,   ui->actionHeight_Align, ui->actionShape_Align,     ui->actionLevel_layout,
            ui->actionVertical_layout, ui->actionZoomin,     ui->actionZoomout,         ui->actionOriginal,
            ui->actionWidget_Clone,  ui->actionWidget_Copy,  ui->actionWidget_Paste,    ui->actionDelete,
            ui->actionLastPageDesign, ui->actionLoad_next_cfb, ui->actionLock,          ui->actionUnlock};
}

// A two-column model with one placeholder row whose first cell is red and centred.
QStandardItemModel *makeTableModel(QObject *parent)
{
    auto *model = new QStandardItemModel(0, 2, parent);
    auto *first = new QStandardItem;
    first->setForeground(QColor(Qt::red));
    first->setTextAlignment(Qt::AlignCenter);
    model->appendRow({first, new QStandardItem});
    return model;
}

void setUpTable(QTableView *view, QAbstractItemModel *model, const QString &headerStyle,
                const std::array<int, 2> &widths, const QString &itemStyle)
{
    view->setModel(model);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStyleSheet(headerStyle);
    view->setColumnWidth(0, widths[0]);
    view->setColumnWidth(1, widths[1]);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (!itemStyle.isEmpty())
        view->setStyleSheet(itemStyle);
}

}  // namespace

void TextEditLog::append(const QString &text)
{
    if (m_edit)
        m_edit->append(text);
}

void TextEditLog::setTextColor(const QColor &color)
{
    if (m_edit)
        m_edit->setTextColor(color);
}

bool rectNotInside(int x, int y, int w, int h, int x2, int y2, int w2, int h2)
{
    if (w2 == 0 && h2 == 0)
        return true;
    const bool inside = x2 >= x && y2 >= y && x2 + w2 <= x + w && y2 + h2 <= y + h;
    return !inside;
}

bool dirExists(const QString &path)
{
    return QFileInfo(path).isDir();
}

QString headerText(const HeaderText &text, int index)
{
    return QString::fromUtf8(index == 1 ? text.chinese : text.english);
}

MainWindow::MainWindow(QWidget *parent, const QString &programDir)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , m_programDir(programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir)
{
    registerKestruneResources();
    languageIndex = 1;
    session.programDirOverride = m_programDir;

    ui->setupUi(this);
    m_log.setEdit(ui->textEdit);
    session.setLog(&m_log);
    session.dialogParent = this;
    setWindowState(windowState() | Qt::WindowMaximized);
    setWindowTitle(QLatin1String(windowTitleText));

    // Column widths from the panels as they stand before the window is shown.
    pageTableColWidths = {45, ui->widget_page->width() - 65};
    paraTableColWidths = {130, ui->widget_para->width() - 150};
    widgetTableColWidths = {120, ui->widget_para->width() - 140};
    ui->splitter->setStretchFactor(0, 3);
    ui->splitter->setStretchFactor(1, 7);

    // The page table shows the session's page model, which keeps its placeholder row here.
    session.pageTableModel.setRowCount(0);
    {
        auto *first = new QStandardItem;
        first->setForeground(QColor(Qt::red));
        first->setTextAlignment(Qt::AlignCenter);
        session.pageTableModel.appendRow({first, new QStandardItem});
    }
    setUpTable(ui->tableView_Page, &session.pageTableModel, QStringLiteral("QHeaderView::section{background:LightSkyBlue;}"),
               pageTableColWidths, QStringLiteral("QTableView::item{selection-background-color:rgb(23,165,230)}"));
    widgetTableModel = makeTableModel(this);
    setUpTable(ui->tableView_Wdg, widgetTableModel, QStringLiteral("QHeaderView::section{background:LightSkyBlue;}"),
               widgetTableColWidths, QStringLiteral("QTableView::item{selection-background-color:rgb(80,165,230)}"));
    ui->tableView_Wdg->setItemDelegate(new TableItemDelegate(ui->tableView_Wdg));
    paraClickedRow = 0;
    paraTableModel = makeTableModel(this);
    setUpTable(ui->tableView_Para, paraTableModel, QStringLiteral("QHeaderView::section{background:DarkSeaGreen;}"),
               paraTableColWidths, QString());
    setTableHeaders();

    ui->label_Show->setFocusPolicy(Qt::StrongFocus);

    normalWidgetStyle = QStringLiteral("background-color: rgba(255, 255, 160, 96);");
    selectedWidgetStyle = QStringLiteral("background-color: rgba(255, 180, 0, 128);");
    lockedWidgetStyle = QStringLiteral("border-width: 2px;border-style: solid;border-color: rgba(0, 180, 0,255);"
                                       "background-color: rgba(255, 180, 0, 128);");
    projectDir = QDir::currentPath() + QLatin1Char('/');
    projectFilePath.clear();

    resetCanvasSlots();
    scratchImage = QImage(20, 20, QImage::Format_ARGB32_Premultiplied);
    scratchImage.fill(Qt::transparent);

    autoSaveTimer = new QTimer(this);
    autoSaveTimer->start(5000);

    auto makeOverlay = [this](const QString &text, const QString &style) {
        auto *label = new QLabel(text, ui->label_Show);
        label->setObjectName(text);
        label->setAutoFillBackground(true);
        label->setFrameShape(QFrame::NoFrame);
        label->setFrameShadow(QFrame::Plain);
        label->setStyleSheet(style);
        label->setAttribute(Qt::WA_DeleteOnClose);
        label->hide();
        return label;
    };
    selectFrame = makeOverlay(QStringLiteral("select_frame"), normalWidgetStyle);
    selectFrame->setText(QStringLiteral("select"));
    pasteArea = makeOverlay(QStringLiteral("Paste_area"),
                            QStringLiteral("background-color: rgba(255, 255, 160, 0);border: 2px dashed gray"));

    statusReadyLabel = new QLabel(QStringLiteral("  Ready :"));
    statusResolutionLabel = new QLabel(QStringLiteral("Resolution:800*480      "));
    statusZoomLabel = new QLabel(QStringLiteral("UI Page 100%  "));
    for (QLabel *label : {statusReadyLabel, statusResolutionLabel, statusZoomLabel})
        label->setStyleSheet(QStringLiteral(" QLabel{ color: blue }"));
    statusBar()->addWidget(statusReadyLabel);
    statusBar()->addPermanentWidget(statusResolutionLabel);
    statusBar()->addPermanentWidget(statusZoomLabel);
    statusBar()->setSizeGripEnabled(false);

    dialogAdjust = new Dialog;
    connect(this, &MainWindow::Update_to_Dialog, dialogAdjust, &Dialog::Update_from_MainWindow);
    dialogList = new DialogList;
    connect(this, &MainWindow::Update_to_DialogList, dialogList, &DialogList::List_Update_from_MainWindow);
    dialogAbout = new DialogAbout;
    dialogWdgVar = new DialogWdgVar;
    connect(this, &MainWindow::Update_to_DialogVarAddr, dialogWdgVar, &DialogWdgVar::VarAddr_Update_from_MainWindow);
    dialogModbus = new DialogModbus;
    connect(this, &MainWindow::SaveCommandList, dialogModbus, &DialogModbus::SaveCommandList_automatic);
    dialogProjectSetting = new DialogProjectSetting;
    session.newProjectSettingOpen = 0;
    session.newProjectPending = 0;
    connect(dialogProjectSetting, &DialogProjectSetting::Resolution_refres, this, &MainWindow::statusBar_Switch_Language);
    connect(dialogProjectSetting, &DialogProjectSetting::ICType_change, this, &MainWindow::ICType_Change);
    languageTextEditor = new LanguageTextEditor;
    connect(this, &MainWindow::Update_to_DialogLanguage, languageTextEditor, &LanguageTextEditor::Update_from_MainWindow);
    connect(languageTextEditor, &LanguageTextEditor::LanguageTextEditor_close, this, &MainWindow::LanguageTextEdito_Close);
    constantTextEditor = new Constanttextedit;
    connect(constantTextEditor, &Constanttextedit::ConstanttextEditor_close, this, &MainWindow::LanguageTextEdito_Close);
    dialogTime = new DialogTime;
    dialogMaterialAddr = new Dialogmaterialaddr;
    connect(dialogAbout, &DialogAbout::Background_mask_Close_Signal_about, this, &MainWindow::Background_mask_Close);
    connect(dialogWdgVar, &DialogWdgVar::Background_mask_Close_Signal_wdgvar, this, &MainWindow::Background_mask_Close);
    connect(dialogAdjust, &Dialog::Background_mask_Close_Signal, this, &MainWindow::Background_mask_Close);
    connect(dialogList, &DialogList::Background_mask_Close_Signal_list, this, &MainWindow::Background_mask_Close);
    connect(dialogTime, &DialogTime::Background_mask_Close_Signal_list, this, &MainWindow::Background_mask_Close);

    loadEditorConfig();

    ui->scrollArea->setWidget(ui->label_Show);
    ui->frame_46->setStyleSheet(QStringLiteral(
        "QFrame{background: #f0f0f0;}QToolButton:hover{background-color:#e5f3ff;border:1px solid #cfe9ff;}"
        "QToolButton{background-color:transparent}"));
    const QString separatorStyle = QStringLiteral(
        "QFrame{border-style:solid;border-left-width:1px; border-left-color:#D3D3D3;border-right-width:1px; "
        "border-right-color:#D3D3D3;}");
    ui->frame_3->setStyleSheet(separatorStyle);
    ui->frame_2->setStyleSheet(separatorStyle);

    if (languageIndex == 0)
        ui->actionEnglish->setChecked(true);
    else if (languageIndex == 1)
        ui->actionChinese->setChecked(true);
    if (toolBarTextIndex == 0)
        ui->actionOpen->setChecked(true);
    else if (toolBarTextIndex == 1)
        ui->actionClose->setChecked(true);
}

MainWindow::~MainWindow()
{
    currentWidget = nullptr;
    deleteCanvasWidgets();
    saveEditorConfig();
    removeCurrentBinPath(session);
    // The dialogs are top-level windows without a parent: the window owns them.
    delete dialogAdjust;
    delete dialogList;
    delete dialogAbout;
    delete dialogWdgVar;
    delete dialogModbus;
    delete dialogProjectSetting;
    delete languageTextEditor;
    delete constantTextEditor;
    delete dialogTime;
    delete dialogMaterialAddr;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    delete editorSettings;
    delete ui;
}

QTextEdit *MainWindow::textEdit() const
{
    return ui->textEdit;
}

void MainWindow::setTableHeaders()
{
    widgetTableModel->setHeaderData(0, Qt::Horizontal, headerText(widgetHeaderWidget, languageIndex), Qt::EditRole);
    widgetTableModel->setHeaderData(1, Qt::Horizontal, headerText(widgetHeaderName, languageIndex), Qt::EditRole);
    session.pageTableModel.setHeaderData(0, Qt::Horizontal, headerText(pageHeaderPage, languageIndex), Qt::EditRole);
    session.pageTableModel.setHeaderData(1, Qt::Horizontal, headerText(pageHeaderName, languageIndex), Qt::EditRole);
    paraTableModel->setHeaderData(0, Qt::Horizontal, headerText(paraHeaderParameter, languageIndex), Qt::EditRole);
    paraTableModel->setHeaderData(1, Qt::Horizontal, headerText(paraHeaderData, languageIndex), Qt::EditRole);
}

void MainWindow::loadEditorConfig()
{
    editorSettings = new QSettings(QDir(m_programDir).filePath(QStringLiteral("editorConfig.ini")), QSettings::IniFormat);
    editorSettings->setIniCodec(QTextCodec::codecForName("UTF-8"));
    lastLoadPath = editorSettings->value(QStringLiteral("/set/LastLoadPath")).toString();
    languageIndex = editorSettings->value(QStringLiteral("/set/LanguageIndex")).toInt();
    toolBarTextIndex = editorSettings->value(QStringLiteral("/set/ToolBarTextIndex")).toInt();
    autoSaveIndex = editorSettings->value(QStringLiteral("/set/Auto_Save_index")).toInt();
    headerFileIndex = editorSettings->value(QStringLiteral("/set/Header_file_index")).toInt();

    if (languageIndex != 0) {
        languageIndex = 1;
        on_actionChinese_triggered();
    } else {
        on_actionEnglish_triggered();
    }
    if (toolBarTextIndex != 0) {
        toolBarTextIndex = 1;
        on_actionClose_triggered();
    } else {
        on_actionOpen_triggered();
    }
    if (autoSaveIndex == 1)
        on_actionAutoSaveOpen_triggered();
    else if (autoSaveIndex == 0)
        on_actionAutoSaveClose_triggered();
}

void MainWindow::saveEditorConfig()
{
    if (!editorSettings)
        return;
    editorSettings->setValue(QStringLiteral("/set/LastLoadPath"), lastLoadPath);
    editorSettings->setValue(QStringLiteral("/set/LanguageIndex"), languageIndex);
    editorSettings->setValue(QStringLiteral("/set/ToolBarTextIndex"), toolBarTextIndex);
    editorSettings->setValue(QStringLiteral("/set/Auto_Save_index"), autoSaveIndex);
    editorSettings->setValue(QStringLiteral("/set/Header_file_index"), headerFileIndex);
    editorSettings->sync();
}

void MainWindow::switchLanguage(int index)
{
    const QString fileName = index == 1 ? QStringLiteral("Translate_CN.qm") : QStringLiteral("Translate_EN.qm");
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    translator = new QTranslator;
    if (translator->load(m_programDir + QLatin1Char('/') + fileName)) {
        m_log.append(index == 1 ? QStringLiteral("中文") : QStringLiteral("English"));
        QCoreApplication::installTranslator(translator);
        ui->retranslateUi(this);
    } else {
        m_log.append(fileName + QStringLiteral(" is lost！"));
    }
    languageIndex = index;
    setTableHeaders();
    statusBar_Switch_Language();
    for (HostedDialog *dialog : std::initializer_list<HostedDialog *>{
             dialogTime, dialogAdjust, dialogList, dialogAbout, dialogWdgVar, dialogProjectSetting,
             languageTextEditor, constantTextEditor}) {
        if (index == 1)
            dialog->switchToChinese();
        else
            dialog->switchToEnglish();
    }
    if (paraTableModel->rowCount() != 1) {
        if (currentWidget)
            setCurrentWidgetSelected(false);
        selectWidgetRow(QStringLiteral("Page"));
        const PageProperties copy = session.pageProperties;
        showPageParams(copy, session.pageProperties, *paraTableModel, languageIndex, ui->tableView_Para,
                       paraTableColWidths);
    }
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
    const QString percent = QString::number(int(100 * zoomFactor));
    const QString width = dialogProjectSetting->lineEdit_XSIZE->text();
    const QString height = dialogProjectSetting->lineEdit_YSIZE->text();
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
    ui->toolBar->setToolButtonStyle(textMode ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    for (QAction *action : editingActions(ui))
        action->setVisible(!textMode);
    ui->frame_4->setVisible(textMode);
    toolBarTextIndex = index;
    ui->actionOpen->setChecked(textMode);
    ui->actionClose->setChecked(!textMode);
}

void MainWindow::on_actionOpen_triggered()
{
    setToolBarText(0);
}

void MainWindow::on_actionClose_triggered()
{
    setToolBarText(1);
}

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
    dialogModbus->setWindowState((dialogModbus->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    dialogModbus->show();
}

void MainWindow::on_actionProject_Setting_triggered()
{
    dialogProjectSetting->activateWindow();
    dialogProjectSetting->setWindowState((dialogProjectSetting->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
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
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        showMessage(QStringLiteral("No program opens the user manual: ") + path, QStringLiteral("Warning"));
}

void MainWindow::showConstantTextEditor()
{
    bool ok = false;
    languageCount = dialogProjectSetting->lineEdit_LangueNum->text().toInt(&ok, 10);
    if (!ok)
        languageCount = 0;
    constantTextEditor->showColumns(languageCount * 3 + 1);
    constantTextEditor->show();
    constantTextEditor->readConstantTextFile(projectDir + QStringLiteral("Constant_text.csv"));
}

void MainWindow::on_actionConstant_Label_triggered()
{
    showConstantTextEditor();
}

void MainWindow::ICType_Change(int chipIndex)
{
    ui->actionCrossPageMenu->setVisible(chipIndex == 10);
}

void MainWindow::enterLayoutMode(int mode)
{
    if (session.currentPageIndex < 0)
        return;
    layoutModeActive = 1;
    layoutDragging = 0;
    layoutMode = mode;
    if (cursorState != 4) {
        setCursor(Qt::PointingHandCursor);
        cursorState = 4;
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
    ui->tableView_Para->setColumnWidth(0, paraTableColWidths[0]);
    ui->tableView_Para->setColumnWidth(1, paraTableColWidths[1]);
}

void MainWindow::setEditLocked(bool locked)
{
    if (locked)
        return;
    editLocked = 0;
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->tableView_Page, ui->tableView_Wdg, ui->tableView_Para,
                                                            ui->toolBar, ui->menubar})
        widget->setEnabled(true);
}

void MainWindow::resetEditState()
{
    setMouseTracking(false);
    pasteArea->hide();
    selectFrame->setObjectName(QStringLiteral("null"));
    selectFrame->hide();
    rubberBandActive = 0;
    selectionValid = 0;
    if (selectedCount > 0) {
        selectedCount = 0;
        clearWidgetSelection(session.pageLines);
    }
    layoutModeActive = 0;
    layoutDragging = 0;
    layoutMode = 0;
    addMode = 0;
    addDragging = 0;
    pendingKindName.clear();
    if (cursorState != 0) {
        setCursor(Qt::ArrowCursor);
        cursorState = 0;
    }
    statusReadyLabel->setText(QCoreApplication::translate("MainWindow", "  Ready..."));
}

void MainWindow::setCurrentWidgetSelected(bool selected)
{
    if (!currentWidget)
        return;
    currentWidget->setStyleSheet(selected ? selectedWidgetStyle : normalWidgetStyle);
    if (selected)
        currentWidget->raise();
}

void MainWindow::selectWidgetRow(const QString &name)
{
    for (int row = 0; row < widgetTableModel->rowCount(); ++row) {
        if (widgetTableModel->index(row, 0).data().toString() == name) {
            ui->tableView_Wdg->setCurrentIndex(widgetTableModel->index(row, 0));
            ui->tableView_Wdg->scrollTo(widgetTableModel->index(row, 0));
            return;
        }
    }
}

void MainWindow::beginAddWidget()
{
    if (session.currentPageIndex < 0)
        return;
    resetEditState();
    if (currentWidget && currentWidget != ui->label_Show)
        setCurrentWidgetSelected(false);
    currentWidget = ui->label_Show;
}

void MainWindow::armAddWidget(const char *action)
{
    if (session.currentPageIndex < 0)
        return;
    const AddActionRow *row = addActionRow(action);
    if (!row)
        return;
    beginAddWidget();
    selectFrame->setObjectName(QLatin1String(row->frameName));
    selectFrame->setText(QLatin1String(row->frameText));
    pendingKindName = QLatin1String(row->addName);
    addMode = 1;
    addDragging = 0;
    statusReadyLabel->setText(QCoreApplication::translate("MainWindow", row->status));
    if (cursorState != 3) {
        setCursor(Qt::CrossCursor);
        cursorState = 3;
    }
}

void MainWindow::restorePageWidgets()
{
    kestrune::restorePageWidgets(session.pageLines, ui->label_Show, zoomFactor, normalWidgetStyle, m_log);
}

QImage MainWindow::pageBackgroundCrop(int x, int y, int w, int h)
{
    return kestrune::pageBackgroundCrop(session, zoomFactor, x, y, w, h, m_log);
}

QImage MainWindow::videoPlaceholderImage(int w, int h, const QString &name)
{
    return kestrune::videoPlaceholderImage(w, h, name, &scratchImage);
}

void MainWindow::startCompanion(const QString &fileName)
{
    launchCompanion(m_programDir, fileName, m_log);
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

void MainWindow::on_AddButton_triggered()
{
    armAddWidget("AddButton");
}

void MainWindow::on_AddNumber_triggered()
{
    armAddWidget("AddNumber");
}

void MainWindow::on_AddClcok_triggered()
{
    armAddWidget("AddClcok");
}

void MainWindow::on_AddGif_triggered()
{
    armAddWidget("AddGif");
}

void MainWindow::on_AddSlider_triggered()
{
    armAddWidget("AddSlider");
}

void MainWindow::on_AddpngNumber_triggered()
{
    armAddWidget("AddpngNumber");
}

void MainWindow::on_AddRTC_triggered()
{
    armAddWidget("AddRTC");
}

void MainWindow::on_AddQRCode_triggered()
{
    armAddWidget("AddQRCode");
}

void MainWindow::on_AddProgress_triggered()
{
    armAddWidget("AddProgress");
}

void MainWindow::on_AddWav_triggered()
{
    armAddWidget("AddWav");
}

void MainWindow::on_AddVarAdj_triggered()
{
    armAddWidget("AddVarAdj");
}

void MainWindow::on_AddKeypad_triggered()
{
    armAddWidget("AddKeypad");
}

void MainWindow::on_AddKBkey_triggered()
{
    armAddWidget("AddKBkey");
}

void MainWindow::on_AddIcon_triggered()
{
    armAddWidget("AddIcon");
}

void MainWindow::on_AddbitIcon_triggered()
{
    armAddWidget("AddbitIcon");
}

void MainWindow::on_AddRingTouch_triggered()
{
    armAddWidget("AddRingTouch");
}

void MainWindow::on_AddRingProgress_triggered()
{
    armAddWidget("AddRingProgress");
}

void MainWindow::on_AddLabel_triggered()
{
    armAddWidget("AddLabel");
}

void MainWindow::on_AddTextRoll_triggered()
{
    armAddWidget("AddTextRoll");
}

void MainWindow::on_AddSlideMemu_triggered()
{
    armAddWidget("AddSlideMemu");
}

void MainWindow::on_AddEN_KeyBooard_triggered()
{
    armAddWidget("AddEN_KeyBooard");
}

void MainWindow::on_AddCN_KeyBoard_triggered()
{
    armAddWidget("AddCN_KeyBoard");
}

void MainWindow::on_AddBatchVar_triggered()
{
    armAddWidget("AddBatchVar");
}

void MainWindow::on_AddCurve_triggered()
{
    armAddWidget("AddCurve");
}

void MainWindow::on_AddPopupBox_triggered()
{
    armAddWidget("AddPopupBox");
}

void MainWindow::on_AddEncoder_triggered()
{
    armAddWidget("AddEncoder");
}

void MainWindow::on_AddUITimer_triggered()
{
    armAddWidget("AddUITimer");
}

void MainWindow::on_actionAddCamera_triggered()
{
    armAddWidget("actionAddCamera");
}

void MainWindow::on_actionAddVideo_triggered()
{
    armAddWidget("actionAddVideo");
}

void MainWindow::on_actionAuto_Variable_triggered()
{
    armAddWidget("actionAuto_Variable");
}

void MainWindow::on_actionNeedle_triggered()
{
    armAddWidget("actionNeedle");
}

void MainWindow::on_AddLabel_2_triggered()
{
    armAddWidget("AddLabel_2");
}

void MainWindow::on_actionCrossPageMenu_triggered()
{
    armAddWidget("actionCrossPageMenu");
}

}  // namespace kestrune
