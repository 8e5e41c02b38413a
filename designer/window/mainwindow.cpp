/*
 * Builds and tears down the designer's main window. The constructor registers the icon resources,
 * fills the form, sets up the page, widget and parameter tables and the canvas overlays, then
 * creates the hosted dialogs and wires their signals to the window's slots. The editor settings
 * are read only after all of that, and the checked language and tool-bar actions then follow
 * whatever languageIndex and toolBarTextIndex hold. The destructor saves the editor settings and
 * deletes the parentless dialogs itself while the session whose flags they point at still exists.
 */
#include "designer/window/mainwindow.h"

#include "ui_mainwindow.h"

#include "designer/common/designerstate.h"
#include "designer/common/messages.h"
#include "designer/dialogs/adjustdialog.h"
#include "designer/dialogs/cataloguetranslator.h"
#include "designer/dialogs/hosteddialogs.h"
#include "designer/project/buildstorage.h"
#include "designer/project/pageproperties.h"
#include "designer/kinds/canvasslots.h"
#include "designer/window/addactions.h"
#include "designer/window/companionlaunch.h"
#include "designer/window/pagelinehelpers.h"
#include "designer/window/previews.h"
#include "shared/widgets/plaintext.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QSettings>
#include <QStatusBar>
#include <QTextCodec>
#include <QTimer>
#include <QUrl>

// The icon resources live in the designer's static library; they are registered once,
// outside any namespace, as the resource system requires.
static void registerKestruneResources()
{
    // A function-local static is initialised once per process, so Q_INIT_RESOURCE runs only for
    // the first window even when tests build several; C++ makes that first initialisation
    // thread-safe.
    static const bool registered = [] {
        Q_INIT_RESOURCE(kestrune);
        return true;
    }();
    // Only the one-time side effect matters; the flag is kept solely to trigger it.
    Q_UNUSED(registered);
}

namespace kestrune {

namespace {

const char *const windowTitleText = "Kestrune V3.20A";

// A two-column model with one placeholder row whose first cell is red and centred.
QStandardItemModel *makeTableModel(QObject *parent)
{
    // The model starts with no rows, and the placeholder appended below gives row 0 a red, centred
    // first cell before any fill; the parent deletes the model.
    auto *model = new QStandardItemModel(0, 2, parent);
    auto *first = new QStandardItem;
    first->setForeground(QColor(Qt::red));
    first->setTextAlignment(Qt::AlignCenter);
    model->appendRow({first, new QStandardItem});
    return model;
}

// Both column widths are set explicitly, and an empty itemStyle leaves the view's existing style
// sheet untouched, as the parameter table's call relies on.
void setUpTable(QTableView *view, QAbstractItemModel *model, const QString &headerStyle,
                const std::array<int, 2> &widths, const QString &itemStyle)
{
    view->setModel(model);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStyleSheet(headerStyle);
    view->setColumnWidth(0, widths[0]);
    view->setColumnWidth(1, widths[1]);
    // No user action opens a cell editor; editing can still be started from code through
    // QAbstractItemView::edit().
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (!itemStyle.isEmpty())
        view->setStyleSheet(itemStyle);
}

}  // namespace

// Until setEdit hands over a text edit, logged lines are silently dropped; the constructor
// connects it right after setupUi.
void TextEditLog::append(const QString &text)
{
    if (m_edit)
        pelmora::appendPlainLine(m_edit, text);
}

void TextEditLog::setTextColor(const QColor &color)
{
    if (m_edit)
        m_edit->setTextColor(color);
}

bool dirExists(const QString &path)
{
    return QFileInfo(path).isDir();
}
// The fields are filled in HostedDialogs' declaration order, so both lists must change together.
MainWindow::HostedDialogs MainWindow::hostedDialogs() const
{
    return {dialogAdjust,         dialogList,         dialogAbout,        dialogWdgVar, dialogModbus,
            dialogProjectSetting, languageTextEditor, constantTextEditor, dialogTime,   dialogMaterialAddr};
}

// m_programDir is resolved in the initialiser list so the body can pass it to the session at once;
// an empty argument falls back to the application's folder.
MainWindow::MainWindow(QWidget *parent, const QString &programDir)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , m_programDir(programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir)
{
    registerKestruneResources();
    catalogues = std::make_unique<LanguageCatalogues>();
    // A default only: loadEditorConfig, called later, may replace it before the language action is
    // checked.
    languageIndex = 1;
    session.programDirOverride = m_programDir;

    // Must come before any use of ui's widgets below, including the panel widths.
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
    // Extra space is shared 3:7, so the first pane gets 30% of any growth.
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
    // The delegate is parented to the view and is deleted with it.
    ui->tableView_Wdg->setItemDelegate(new TableItemDelegate(ui->tableView_Wdg));
    // A dragged row in the widget table emits updateTableView, and the open page's lines are then
    // reordered to match.
    connect(ui->tableView_Wdg, &TableView::updateTableView, this, &MainWindow::UpdatePageWdgList_from_TableView);
    paraClickedRow = 0;
    paraTableModel = makeTableModel(this);
    setUpTable(ui->tableView_Para, paraTableModel, QStringLiteral("QHeaderView::section{background:DarkSeaGreen;}"),
               paraTableColWidths, QString());
    setTableHeaders();

    ui->label_Show->setFocusPolicy(Qt::StrongFocus);
    // From here on, eventFilter sees the events of the canvas label, the page table and the scroll
    // area before they do.
    ui->label_Show->installEventFilter(this);
    ui->tableView_Page->installEventFilter(this);
    ui->scrollArea->installEventFilter(this);

    normalWidgetStyle = QStringLiteral("background-color: rgba(255, 255, 160, 96);");
    selectedWidgetStyle = QStringLiteral("background-color: rgba(255, 180, 0, 128);");
    lockedWidgetStyle = QStringLiteral("border-width: 2px;border-style: solid;border-color: rgba(0, 180, 0,255);"
                                       "background-color: rgba(255, 180, 0, 128);");
    // The trailing slash lets file names be appended directly, as in projectDir +
    // "Constant_text.csv".
    projectDir = QDir::currentPath() + QLatin1Char('/');
    projectFilePath.clear();

    resetCanvasSlots();
    // A 20x20 fully transparent picture until a kind draws into it.
    scratchImage = QImage(20, 20, QImage::Format_ARGB32_Premultiplied);
    scratchImage.fill(Qt::transparent);

    // This default can be replaced through setPageCommand, which is how tests intercept the page
    // menu.
    pageCommand = [this](const QString &word) { runPageCommand(word); };

    autoSaveTimer = new QTimer(this);
    connect(autoSaveTimer, &QTimer::timeout, this, &MainWindow::Auto_save);
    // Auto_save runs every 5000 ms for as long as the window lives.
    autoSaveTimer->start(5000);

    // The overlays are children of the canvas label, so they sit in its coordinates; each starts
    // hidden, with its object name equal to the text passed in.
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
    // A fully transparent fill with a dashed grey border marks where a paste will land.
    pasteArea = makeOverlay(QStringLiteral("Paste_area"),
                            QStringLiteral("background-color: rgba(255, 255, 160, 0);border: 2px dashed gray"));

    statusReadyLabel = new QLabel(QStringLiteral("  Ready :"));
    statusResolutionLabel = new QLabel(QStringLiteral("Resolution:800*480      "));
    statusZoomLabel = new QLabel(QStringLiteral("UI Page 100%  "));
    // The resolution comes from the project's settings file: shown as written.
    for (QLabel *label : {statusReadyLabel, statusResolutionLabel, statusZoomLabel}) {
        label->setTextFormat(Qt::PlainText);
        label->setStyleSheet(QStringLiteral(" QLabel{ color: blue }"));
    }
    // Widgets added with addWidget can be hidden by temporary status messages; the two permanent
    // ones stay visible on the right.
    statusBar()->addWidget(statusReadyLabel);
    statusBar()->addPermanentWidget(statusResolutionLabel);
    statusBar()->addPermanentWidget(statusZoomLabel);
    statusBar()->setSizeGripEnabled(false);

    dialogAdjust = new Dialog;
    // The lambda reads zoom, pages and styles each time the dialog asks, so the dialog sees
    // current values rather than those at construction.
    dialogAdjust->setContextSource([this] {
        return AdjustContext{m_canvas.zoomFactor, session.pageInfoList, session.currentPageIndex, normalWidgetStyle,
                             selectedWidgetStyle};
    });
    connect(this, &MainWindow::Update_to_Dialog, dialogAdjust, &Dialog::Update_from_MainWindow);
    dialogList = new DialogList;
    connect(this, &MainWindow::Update_to_DialogList, dialogList, &DialogList::List_Update_from_MainWindow);
    connect(dialogList, &DialogList::List_Update_to_MainWindow, this, &MainWindow::Update_from_DialogList);
    dialogAbout = new DialogAbout;
    dialogWdgVar = new DialogWdgVar(nextWriteAddress, pasteAutoAddress);
    connect(this, &MainWindow::Update_to_DialogVarAddr, dialogWdgVar, &DialogWdgVar::VarAddr_Update_from_MainWindow);
    dialogModbus = new DialogModbus;
    connect(this, &MainWindow::SaveCommandList, dialogModbus, &DialogModbus::SaveCommandList_automatic);
    dialogProjectSetting = new DialogProjectSetting;
    session.newProjectSettingOpen = 0;
    session.newProjectPending = 0;
    // The dialog writes through these pointers into the session's flags; the destructor deletes
    // the dialog before the session member is destroyed.
    dialogProjectSetting->newProjectDialogOpen = &session.newProjectSettingOpen;
    dialogProjectSetting->newProjectPending = &session.newProjectPending;
    connect(dialogProjectSetting, &DialogProjectSetting::Resolution_refres, this, &MainWindow::statusBar_Switch_Language);
    connect(dialogProjectSetting, &DialogProjectSetting::ICType_change, this, &MainWindow::ICType_Change);
    languageTextEditor = new LanguageTextEditor;
    languageTextEditor->currentPage = [this] { return session.currentPageIndex; };
    languageTextEditor->pageLines = [this] { return &session.pageLines; };
    connect(this, &MainWindow::Update_to_DialogLanguage, languageTextEditor, &LanguageTextEditor::Update_from_MainWindow);
    connect(languageTextEditor, &LanguageTextEditor::LanguageTextEditor_close, this, &MainWindow::LanguageTextEdito_Close);
    connect(languageTextEditor, &LanguageTextEditor::Update_to_MainWindow, this, &MainWindow::Update_from_DialogLanguage);
    constantTextEditor = new Constanttextedit;
    constantTextEditor->pageIsOpen = [this] { return session.currentPageIndex >= 0; };
    // Both text editors report their close to the same slot.
    connect(constantTextEditor, &Constanttextedit::ConstanttextEditor_close, this, &MainWindow::LanguageTextEdito_Close);
    connect(constantTextEditor, &Constanttextedit::Preview_to_MainWindow, this,
            &MainWindow::Preview_from_constanttextedit);
    connect(constantTextEditor, &Constanttextedit::Update_to_MainWindow, this,
            &MainWindow::Update_from_constanttextedit);
    dialogTime = new DialogTime([this] { return session.currentPageIndex >= 0; });
    dialogMaterialAddr = new Dialogmaterialaddr;
    connect(dialogAbout, &DialogAbout::Background_mask_Close_Signal_about, this, &MainWindow::Background_mask_Close);
    connect(dialogWdgVar, &DialogWdgVar::Background_mask_Close_Signal_wdgvar, this, &MainWindow::Background_mask_Close);
    connect(dialogAdjust, &Dialog::Background_mask_Close_Signal, this, &MainWindow::Background_mask_Close);
    connect(dialogAdjust, &Dialog::Update_to_MainWindow, this, &MainWindow::Update_from_Dialog);
    // The connection is made on the delegate the parameter table has now; a delegate installed
    // later would not reach Para_TabelView_Edit_End.
    connect(ui->tableView_Para->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            &MainWindow::Para_TabelView_Edit_End);
    connect(dialogList, &DialogList::Background_mask_Close_Signal_list, this, &MainWindow::Background_mask_Close);
    connect(dialogTime, &DialogTime::Background_mask_Close_Signal_list, this, &MainWindow::Background_mask_Close);

    connectProjectSignals();
    loadEditorConfig();

    // setWidget reparents the canvas label into the scroll area.
    ui->scrollArea->setWidget(ui->label_Show);
    ui->frame_46->setStyleSheet(QStringLiteral(
        "QFrame{background: #f0f0f0;}QToolButton:hover{background-color:#e5f3ff;border:1px solid #cfe9ff;}"
        "QToolButton{background-color:transparent}"));
    const QString separatorStyle = QStringLiteral(
        "QFrame{border-style:solid;border-left-width:1px; border-left-color:#D3D3D3;border-right-width:1px; "
        "border-right-color:#D3D3D3;}");
    ui->frame_3->setStyleSheet(separatorStyle);
    ui->frame_2->setStyleSheet(separatorStyle);

    // Only the values 0 and 1 check an action; any other value leaves both unchecked.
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
    // Cleared first so the canvas state holds no pointer to a widget that deleteCanvasWidgets is
    // about to remove.
    m_canvas.currentWidget = nullptr;
    deleteCanvasWidgets();
    // Runs while editorSettings is still alive, since it is only deleted near the end.
    saveEditorConfig();
    removeCurrentBinPath(session);
    // A setting dialog closed by the window's end makes no new project.
    session.newProjectSettingOpen = 0;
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
    catalogues.reset();
    delete editorSettings;
    // Deleted last, after every step above that may still touch the form's widgets.
    delete ui;
}

QTextEdit *MainWindow::textEdit() const
{
    return ui->textEdit;
}

}  // namespace kestrune
