#pragma once
// The main window of Kestrune: the form, the page, widget and parameter tables, the
// canvas, the log, the status bar, the hosted dialogs, the editor settings file, the
// language switch, the Add actions and the companion programs. It is a thin shell over
// the designer's units: what is worth testing on its own lives in those units.

#include "designer/project/projectsession.h"
#include "designer/project/projectsettings.h"
#include "designer/project/storagelog.h"
#include "designer/window/canvaslooks.h"
#include "designer/window/canvasmodel.h"
#include "designer/window/canvasmouse.h"
#include "designer/window/canvasstate.h"

#include <QByteArray>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QStandardItemModel>

#include <array>
#include <functional>
#include <memory>
#include <utility>

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QMenu;
class QSettings;
class QTextEdit;
class QTimer;

namespace Ui {
class MainWindow;
}

namespace kestrune {

struct PageWidgetLine;
class Dialog;
class DialogList;
class DialogAbout;
class DialogWdgVar;
class DialogModbus;
class DialogProjectSetting;
class LanguageTextEditor;
class RowEdit;
class Constanttextedit;
class DialogTime;
class Dialogmaterialaddr;
class LanguageCatalogues;
struct AddActionRow;
struct LabelRecord;

// Appends each line to the window's log pane as a new paragraph.
class TextEditLog : public StorageLog
{
public:
    void setEdit(QTextEdit *edit) { m_edit = edit; }
    void append(const QString &text) override;
    void setTextColor(const QColor &color) override;

private:
    QTextEdit *m_edit = nullptr;
};

// True when a folder (not a file) exists at the path.
bool dirExists(const QString &path);

class MainWindow : public QMainWindow
{
    Q_OBJECT
    // The property editor's row editors open the window's dialogs and write its tables.
    friend class RowEdit;

public:
    // programDir: the folder of the programs (translations, editorConfig.ini, companions);
    // empty for QCoreApplication::applicationDirPath().
    explicit MainWindow(QWidget *parent = nullptr, const QString &programDir = QString());
    ~MainWindow() override;

    // The window's parts and editor state as tests and the program's start reach them.
    ProjectSession &projectSession() { return session; }
    ProjectSettings &openProjectSettings() { return projectSettings; }
    QStandardItemModel *widgetModel() const { return widgetTableModel; }
    QStandardItemModel *parameterModel() const { return paraTableModel; }
    QLabel *readyStatus() const { return statusReadyLabel; }
    QLabel *resolutionStatus() const { return statusResolutionLabel; }
    QLabel *zoomStatus() const { return statusZoomLabel; }
    // The selection frame (select_frame): the rubber band, a multi-selection and add mode's rectangle.
    QLabel *selectionFrame() const { return selectFrame; }
    QTimer *autoSaveClock() const { return autoSaveTimer; }
    QWidget *maskWidget() const { return backgroundMask; }
    struct HostedDialogs {
        Dialog *adjust;
        DialogList *list;
        DialogAbout *about;
        DialogWdgVar *wdgVar;
        DialogModbus *modbus;
        DialogProjectSetting *projectSetting;
        LanguageTextEditor *languageText;
        Constanttextedit *constantText;
        DialogTime *time;
        Dialogmaterialaddr *materialAddr;
    };
    HostedDialogs hostedDialogs() const;
    const QString &normalStyleSheet() const { return normalWidgetStyle; }
    const QString &selectedStyleSheet() const { return selectedWidgetStyle; }
    const QString &lockedStyleSheet() const { return lockedWidgetStyle; }
    // The open page's size in design pixels.
    QSize pageSize() const { return QSize(pageWidth, pageHeight); }
    void setPageSize(const QSize &size)
    {
        pageWidth = size.width();
        pageHeight = size.height();
    }
    int writeAddress() const { return nextWriteAddress; }
    void setWriteAddress(int address) { nextWriteAddress = address; }
    int autoSaveSwitch() const { return autoSaveIndex; }
    void setAutoSaveSwitch(int index) { autoSaveIndex = index; }
    int toolBarTextSwitch() const { return toolBarTextIndex; }
    int copiedFromPage() const { return copySourcePage; }
    // Paste gives pasted widgets fresh write addresses from writeAddress().
    void setPasteFreshAddresses(bool on) { pasteAutoAddress = on ? 1 : 0; }
    int clickedParameterRow() const { return paraClickedRow; }
    bool isEditLocked() const { return editLocked == 1; }
    void setEditLockedFlag(bool locked) { editLocked = locked ? 1 : 0; }
    // The next page load takes no snapshot.
    void setSkipNextSnapshot(bool skip) { skipNextSnapshot = skip ? 1 : 0; }
    // Opens the page table's menu at a global position and returns the chosen action (null
    // for none); tests put their own chooser here. Empty: the menu's own exec().
    void setPageMenuChooser(std::function<QAction *(QMenu *menu, const QPoint &globalPos)> chooser)
    {
        execPageMenu = std::move(chooser);
    }
    // Runs a page command of the page table's menu ("NewPage", "ClonePage", "CleanPage",
    // "DeletePage"); runPageCommand unless a test puts its own.
    void setPageCommand(std::function<void(const QString &word)> command) { pageCommand = std::move(command); }

    // The canvas's editing state.
    CanvasState &canvas() { return m_canvas; }
    const CanvasState &canvas() const { return m_canvas; }

    QString programDir() const { return m_programDir; }
    StorageLog &log() { return m_log; }
    // The log pane.
    QTextEdit *textEdit() const;

    void showBackgroundMask();
    void showConstantTextEditor();
    void refreshParaTable();
    void setEditLocked(bool locked);
    void beginAddWidget();
    void resetEditState();
    void setCurrentWidgetSelected(bool selected);
    void selectWidgetRow(const QString &name);
    // Builds the canvas labels of the open page's lines again at the current zoom.
    void restorePageWidgets();
    QImage pageBackgroundCrop(int x, int y, int w, int h);
    QImage videoPlaceholderImage(int w, int h, const QString &name);
    // Builds the open project's flash image (mainwindow_build.cpp).
    void makeFlashBin();
    // Writes the variable lists and the serial command list of the project's widget lines,
    // the system rows from the given settings (mainwindow_export.cpp).
    void writeBuildExports(const ProjectSettings &settings, const QList<PageWidgetLine> &widgets);

    // Sets the next write address of new widgets from the saved pages and logs it
    // (mainwindow_checks.cpp).
    void nextFreeWriteAddress();

    // Projects (mainwindow_project.cpp).
    void openProject();
    void loadPage(const QString &path);
    int importPagePictures();
    void loadCfbSnapshot(int row);
    void fillWidgetTable(const QStringList &lines);
    // Runs a command script (see mainwindow_project.cpp) once the event loop runs.
    void runScript(const QString &path);

    // The canvas (mainwindow_canvas.cpp).
    void redrawPageWidgets();
    // Draws the named widget's look from its kind's work record; logShown: also log the
    // "Cancel: " line of a shown picture for every kind (the lock command does). A frameMode
    // of 0 or more frames the picture so in place of the selection's frame.
    void drawWidgetLook(const QString &name, int selected, bool logShown = false, int frameMode = -1);
    void reloadPageView();
    void createWidgetAtClick(const QString &kindName);
    void showWidgetParams(const QString &name);
    void selectWidgetsInRect();
    void fillSelectAreaTable();
    void dragSelectedWidgets(int dx, int dy);
    void focusSelectedWidget();
    // Widget focus and alignment (mainwindow_focus.cpp).
    void alignWidgetsInRect();
    // Equal spacing of the widgets in the layout rectangle (mainwindow_focus.cpp).
    void spreadHorizontally();
    void spreadVertically();
    // The reference widget's rectangle from its line into the editing state; false when
    // no line begins with key (its object name and ":").
    bool readReferenceGeometry(const QString &key);

    // Widget editing (mainwindow_edit.cpp): paste one clipboard line, clone the named
    // widget, lock or unlock.
    void pasteWidgetLine(int xOffset, int yOffset, const QString &line);
    void cloneWidgets(const QString &name);
    void setWidgetLock(const QString &name, int state);

    // Pages (mainwindow_pages.cpp): show a row of the page table, and the page table
    // menu's commands on the open page.
    void showPage(int row);
    void addPage();
    void cleanPage();
    void deletePage();
    void clonePage();
    void runPageCommand(const QString &word);

    // Live refreshes of the current widget while it moves or is resized (mainwindow_mouse.cpp).
    void refreshParamTableLive(QString name);
    void refreshResizedWidget(QString name);

    // The property editor (mainwindow_props.cpp).
    void applyParaTable();

signals:
    void Update_to_Dialog(QString text);
    void Update_to_DialogList(QString text);
    void Update_to_DialogVarAddr(int address);
    void Update_to_DialogLanguage(QString text);
    void SaveCommandList();

public slots:
    void statusBar_Switch_Language();
    void Background_mask_Close();
    void LanguageTextEdito_Close();
    void ICType_Change(int chipIndex);
    void New_Projectsetting();
    void Auto_save();
    // Answers of the list dialog and the language editor (mainwindow_lists.cpp).
    void Update_from_DialogList(QString answer);
    void Update_from_DialogLanguage(QString text);
    // The constant-text editor's clicked text and its close (constanttexteditor.cpp).
    void Preview_from_constanttextedit(QString show_str, int fColor, int fontID, int ID);
    void Update_from_constanttextedit(QString msgStr);
    void Para_TabelView_Edit_End();
    void Update_from_Dialog(QString text);
    // Deletes the selected widgets of the open page (mainwindow_edit.cpp).
    void Action_Delete();
    // Puts the open page's lines in the order of the widget list after a row was dragged
    // (mainwindow_tables.cpp).
    void UpdatePageWdgList_from_TableView();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    // The Add actions, connected by name: each arms its kind's add mode.
    void on_AddButton_triggered();
    void on_AddNumber_triggered();
    void on_AddClcok_triggered();
    void on_AddGif_triggered();
    void on_AddSlider_triggered();
    void on_AddpngNumber_triggered();
    void on_AddRTC_triggered();
    void on_AddQRCode_triggered();
    void on_AddProgress_triggered();
    void on_AddWav_triggered();
    void on_AddVarAdj_triggered();
    void on_AddKeypad_triggered();
    void on_AddKBkey_triggered();
    void on_AddIcon_triggered();
    void on_AddbitIcon_triggered();
    void on_AddRingTouch_triggered();
    void on_AddRingProgress_triggered();
    void on_AddLabel_triggered();
    void on_AddTextRoll_triggered();
    void on_AddSlideMemu_triggered();
    void on_AddEN_KeyBooard_triggered();
    void on_AddCN_KeyBoard_triggered();
    void on_AddBatchVar_triggered();
    void on_AddCurve_triggered();
    void on_AddPopupBox_triggered();
    void on_AddEncoder_triggered();
    void on_AddUITimer_triggered();
    void on_actionAddCamera_triggered();
    void on_actionAddVideo_triggered();
    void on_actionAuto_Variable_triggered();
    void on_actionNeedle_triggered();
    void on_AddLabel_2_triggered();
    void on_actionCrossPageMenu_triggered();
    // Zoom.
    void on_actionZoomin_triggered();
    void on_toolButton_Zoom_in_clicked();
    void on_actionZoomout_triggered();
    void on_toolButton_Zoom_out_clicked();
    void on_actionOriginal_triggered();
    void on_toolButton_100_clicked();

    // Language, tool-bar text and auto-save switches.
    void on_actionChinese_triggered();
    void on_actionEnglish_triggered();
    void on_actionOpen_triggered();
    void on_actionClose_triggered();
    void on_actionAutoSaveOpen_triggered();
    void on_actionAutoSaveClose_triggered();

    // Hosted dialogs and small commands.
    void on_actionAbout_triggered();
    void on_actionWriteAddr_triggered();
    void on_actionFile_Timestamp_triggered();
    void on_actionModbus_triggered();
    void on_actionProject_Setting_triggered();
    void on_actionAddr_Setting_triggered();
    void on_actionExit_triggered();
    void on_actionMake_bin_triggered();
    void on_actionDirections_for_use_triggered();
    void on_actionConstant_Label_triggered();
    void on_actionLevel_layout_triggered();
    void on_actionVertical_layout_triggered();
    void on_toolButton_Horizontal_Equidistance_clicked();
    void on_toolButton_Vertical_Equidistance_clicked();
    void on_tableView_Para_clicked(const QModelIndex &index);
    void on_tableView_Para_doubleClicked(const QModelIndex &index);

    // Page and widget table clicks and the widget copy (mainwindow_tables.cpp).
    void on_tableView_Page_doubleClicked(const QModelIndex &index);
    void on_tableView_Wdg_clicked(const QModelIndex &index);
    void on_actionWidget_Copy_triggered();
    void on_toolButton_Widget_Copy_clicked();
    void on_tableView_Page_clicked(const QModelIndex &index);

    // Widget editing commands (mainwindow_edit.cpp).
    void on_actionDelete_triggered();
    void on_toolButton_Delete_clicked();
    void on_actionWidget_Paste_triggered();
    void on_toolButton_Widget_Paste_clicked();
    void on_actionWidget_Clone_triggered();
    void on_toolButton_Widget_Clone_clicked();
    void on_toolButton_Lock_clicked();
    void on_actionLock_triggered();
    void on_toolButton_Unlock_clicked();
    void on_actionUnlock_triggered();
    // The alignment commands arm a layout mode with the current widget as reference.
    void on_actionLeft_Align_triggered();
    void on_toolButton_Left_Align_clicked();
    void on_actionRight_Align_triggered();
    void on_toolButton_Right_Align_clicked();
    void on_actionTop_Align_triggered();
    void on_toolButton_Top_Align_clicked();
    void on_actionBottom_Align_triggered();
    void on_toolButton_Bottom_Align_clicked();
    void on_actionWidth_Align_triggered();
    void on_toolButton_Width_Align_clicked();
    void on_actionHeight_Align_triggered();
    void on_toolButton_Height_Align_clicked();
    void on_actionShape_Align_triggered();
    void on_toolButton_Shape_Consistent_clicked();

    // Projects: open, new, save, undo and redo.
    void on_actionInput_uiprj_triggered();
    void on_actionNew_project_triggered();
    void on_actionSave_All_triggered();
    void on_actionSave_current_pgae_triggered();
    void on_actionLoad_next_cfb_triggered();
    void on_toolButton_Next_clicked();
    void on_actionLastPageDesign_triggered();
    void on_toolButton_Last_clicked();
    void on_actionLoad_default_cfg_triggered();
    // The project check and Clear project (mainwindow_checks.cpp).
    void on_actionCheckProject_triggered();
    // The variable lists (mainwindow_export.cpp).
    void on_actionExport_variable_triggered();
    void on_actionClearPrj_triggered();

    // Companion programs.
    void on_actionUartDebug_triggered();
    void on_actionFont_tool_triggered();
    void on_actionImageNumber_triggered();
    void on_actionSondrel_triggered();
    void on_actionEmulator_triggered();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void connectProjectSignals();
    void settingsFromDialog();
    void showPageBackground(const QImage &image);
    void reloadPage(const QString &path);
    void stepSnapshot(bool forward);
    void loadEditorConfig();
    void saveEditorConfig();
    void switchLanguage(int index);
    void setToolBarText(int index);
    void enterLayoutMode(int mode);
    void armAlignment(int mode);
    void spreadWidgets(int mode);
    // Shows the kind's message for a paste or clone that finds every slot taken.
    void showKindFull(const KindDescriptor &kind);
    // Opens page row of the page list after the page table changed (delete page): its
    // background, its current state file, the page row and parameters.
    void openPageRow(int row);
    // Takes every widget off the open page (canvas, lines, widget table) and marks it modified.
    void emptyOpenPage();
    // Writes the open page's lines as its next snapshot whether or not they changed.
    void snapshotPageLeft();
    // Makes row, column 1 of the page table current and visible.
    void selectPageTableRow(int row);
    // Arms the add mode of the kind whose Add action is named (nothing for another name).
    void armAddAction(const char *action);
    void armAddWidget(const AddActionRow &row);
    void startCompanion(const QString &prefix);
    void setTableHeaders();
    void applyZoom(float zoom, const QString &statusText);
    QPoint pointerOnCanvas(const QMouseEvent *event) const;
    void applyPicture(QLabel *label, QImage picture, int frameMode);
    // Mouse and keys (mainwindow_mouse.cpp).
    void showPageForPress();
    void grabWidget(QLabel *label, const QPoint &pointer);
    void anchorMove(QWidget *widget, const KindDescriptor &kind, bool force);
    void dragCurrentWidget(const QPoint &pointer);
    void nudgeCurrentWidget(int key);
    void showPageMenu();
    void updateHoverCursor();
    void showConstantTextLabel(const LabelRecord &record);
    void editPageRow(int row);
    void showPlainPage(const QColor &color);
    // The scratch picture made anew for a line whose kind shows it (the video): the
    // placeholder of the line's size and named file once the file is chosen.
    void drawPlaceholderOfLine(const QString &line);
    // After a property edit: the placeholder of the current widget's kind drawn and its
    // size taken into the table and the record, and the text of an emptied picture field.
    void applyPlaceholder(const KindDescriptor &kind, const PageFrame &frame);
    void showClearedPicture(const KindDescriptor &kind);
    void showPagePicture();

    Ui::MainWindow *ui;
    ProjectSession session;
    // The open project's settings (the project-setting dialog's values).
    ProjectSettings projectSettings;

    // Editor state (initial values as the window starts).
    int editLocked = 0;
    int nextWriteAddress = 0;
    int pasteAutoAddress = 0;
    int headerFileIndex = 0;
    int toolBarTextIndex = 0;
    int autoSaveIndex = 1;
    QString lastLoadPath;
    int copySourcePage = -1;
    int paraClickedRow = 0;
    int paraScrollPosition = 0;  // the parameter table's scroll position at the last double click
    QImage scratchImage;
    // Projects (mainwindow_project.cpp).
    int skipNextSnapshot = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    QImage pageBackground;  // the open page's background at its own size
    std::array<int, 2> pageTableColWidths{};
    std::array<int, 2> paraTableColWidths{};
    std::array<int, 2> widgetTableColWidths{};

    std::function<QAction *(QMenu *menu, const QPoint &globalPos)> execPageMenu;
    std::function<void(const QString &word)> pageCommand;

    QString normalWidgetStyle;
    QString selectedWidgetStyle;
    QString lockedWidgetStyle;

    QStandardItemModel *widgetTableModel = nullptr;
    QStandardItemModel *paraTableModel = nullptr;
    QLabel *statusReadyLabel = nullptr;
    QLabel *statusResolutionLabel = nullptr;
    QLabel *statusZoomLabel = nullptr;
    QLabel *selectFrame = nullptr;
    QLabel *pasteArea = nullptr;
    QTimer *autoSaveTimer = nullptr;
    QPointer<QWidget> backgroundMask;
    std::unique_ptr<LanguageCatalogues> catalogues;  // the language switch's translators
    QSettings *editorSettings = nullptr;

    Dialog *dialogAdjust = nullptr;
    DialogList *dialogList = nullptr;
    DialogAbout *dialogAbout = nullptr;
    DialogWdgVar *dialogWdgVar = nullptr;
    DialogModbus *dialogModbus = nullptr;
    DialogProjectSetting *dialogProjectSetting = nullptr;
    LanguageTextEditor *languageTextEditor = nullptr;
    Constanttextedit *constantTextEditor = nullptr;
    DialogTime *dialogTime = nullptr;
    Dialogmaterialaddr *dialogMaterialAddr = nullptr;

    QString m_programDir;
    TextEditLog m_log;
    CanvasState m_canvas;
};

}  // namespace kestrune
