/*
 * Edits a table of Modbus commands, one per row with a check box in the Select column, and loads
 * it from or saves it to .list files. Every text cell stores its last accepted text in
 * Qt::UserRole. onTableItemChanged compares each edit against that text, rolls back texts that
 * would break a list line, and otherwise sets the modified flag. Row operations come from a
 * context menu chosen by column. The global commandListLoaded decides whether
 * SaveCommandList_automatic may write the project's command.list, and closing with unsaved edits
 * in an open project asks whether to write it.
 */
#include "designer/dialogs/modbusdialog.h"
#include "designer/common/designerstate.h"
#include "designer/dialogs/commandcells.h"
#include "shared/dialogs.h"
#include "shared/fileio.h"
#include "ui_dialogmodbus.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTableWidget>
#include <QWheelEvent>

namespace kestrune {

// Set to 1 once a list is loaded, or once command.list is saved from the close question; set back
// to 0 in the constructor and in resetTable. While it is 0, SaveCommandList_automatic writes
// nothing.
int commandListLoaded = 0;

namespace {

// Caption and pixel width of one table column.
struct ColumnLook {
    const char *header;
    int width;
};
// Entries follow the column indices, so this order must match ModbusSelect, ModbusFunction and the
// other column constants. QT_TRANSLATE_NOOP only marks the captions; tr translates them when
// setupTable runs. Width 0 collapses the Item and Reserve columns.
const ColumnLook columnLooks[modbusColumnCount] = {
    {QT_TRANSLATE_NOOP("DialogModbus", "Item"), 0},      {QT_TRANSLATE_NOOP("DialogModbus", "Select"), 80},
    {QT_TRANSLATE_NOOP("DialogModbus", "Address"), 60},  {QT_TRANSLATE_NOOP("DialogModbus", "Function"), 60},
    {QT_TRANSLATE_NOOP("DialogModbus", "Register"), 70}, {QT_TRANSLATE_NOOP("DialogModbus", "WriteAddr"), 70},
    {QT_TRANSLATE_NOOP("DialogModbus", "Quantity"), 60}, {QT_TRANSLATE_NOOP("DialogModbus", "Operation"), 70},
    {QT_TRANSLATE_NOOP("DialogModbus", "Parameter"), 70}, {QT_TRANSLATE_NOOP("DialogModbus", "Repeat"), 60},
    {QT_TRANSLATE_NOOP("DialogModbus", "Response(ms)"), 95}, {QT_TRANSLATE_NOOP("DialogModbus", "Reserve"), 0},
    {QT_TRANSLATE_NOOP("DialogModbus", "Description"), 125},
};

const char checkBoxStyle[] =
    "QCheckBox{margin-left:7px;}"
    "QCheckBox::indicator{width:18px;height:18px;}"
    "QCheckBox::indicator:unchecked{image:url(:/img/Icon48_48/Checkbox_point_uncheck.png);}"
    "QCheckBox::indicator:unchecked:hover{image:url(:/img/Icon48_48/Checkbox_point_uncheck.png);}"
    "QCheckBox::indicator:checked{image:url(:/img/Icon48_48/Checkbox_point_check.png);}"
    "QCheckBox::indicator:checked:hover{image:url(:/img/Icon48_48/Checkbox_point_check.png);}";

const char tableStyle[] =
    "QTableWidget{background: #ffffff;border-radius: 4px;border-left:0.5px solid #E5E5E5;}"
    "QTableWidget::Item{border:0px solid rgb(255,255,255);height:36px;background: #ffffff;"
    "border-bottom:1px solid #f3f3f3;}"
    "QTableWidget::Item::selected{color:#333333;}"
    "QScrollBar:vertical{background:transparent;width:18px;margin-left:8px;}"
    "QScrollBar::handle:vertical{background:#c0c0c0;width:10px;border-radius:5px;min-height:91px;}"
    "QScrollBar::handle:vertical:hover,QScrollBar::handle:vertical:pressed{background:#c0c0c0;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{background:transparent;}";

const char headerStyle[] =
    "QHeaderView::section{background-color:white;border-top:0.5px solid #E5E5E5;border-left:0px;"
    "border-right:0.5px solid #E5E5E5;border-bottom:0.5px solid #E5E5E5;padding:4px;font-size:10pt;}";

}  // namespace

DialogModbus::DialogModbus()
    : HostedDialog(QStringLiteral("Modbus"), QStringLiteral("Modbus"))
    , ui(new Ui::DialogModbus)
    , rowMenu(new QMenu(this))
    , operationMenu(new QMenu(this))
    , functionMenu(new QMenu(this))
{
    ui->setupUi(this);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setupTable();
    setupTableMenus();
    setupOperationMenu();
    setupFunctionMenu();
    ui->tableWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->frame->setStyleSheet(QStringLiteral("background: #ffffff;border-radius: 4px;border:0.5px solid #E5E5E5;"));
    ui->frame_4->setStyleSheet(QStringLiteral("background: #ffffff;border-radius: 4px;"));
    ui->frame_2->setStyleSheet(QStringLiteral("background: #f1f1f1;border-radius: 4px;"));
    ui->frame_3->setStyleSheet(QStringLiteral("background: #f1f1f1;border-radius: 4px;"));
    // itemChanged drives the validation and the modified flag for every text cell.
    connect(ui->tableWidget, &QTableWidget::itemChanged, this, &DialogModbus::onTableItemChanged);
    ui->tableWidget->setInputMethodHints(Qt::ImhHiddenText);
    ui->tableWidget->horizontalHeader()->setHighlightSections(false);
    ui->tableWidget->horizontalHeader()->setSortIndicatorShown(false);
    // A new dialog has no list loaded, so automatic saving stays off.
    commandListLoaded = 0;
}

DialogModbus::~DialogModbus()
{
    delete ui;
}

QTableWidget *DialogModbus::table() const
{
    return ui->tableWidget;
}

// Back to blank rows, with no list loaded and nothing to save.
void DialogModbus::resetTable()
{
    setupTable();
    commandListLoaded = 0;
    modified = false;
}

// Single-cell selection with fixed 36-pixel rows.
void DialogModbus::styleTable(QTableWidget *table, int columns, int rows)
{
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(36);
    table->setStyleSheet(QLatin1String(tableStyle));
    table->horizontalHeader()->setStyleSheet(QLatin1String(headerStyle));
    table->setColumnCount(columns);
    table->setRowCount(rows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
}

// setRowCount(0) first drops the old rows and their check-box widgets, then blankRows fresh rows
// are built. Signals are blocked so that building the table does not count as an edit. Every
// column has a fixed width except Description, which takes the remaining space.
void DialogModbus::setupTable()
{
    QTableWidget *t = ui->tableWidget;
    const QSignalBlocker blocker(t);
    t->setRowCount(0);
    styleTable(t, modbusColumnCount, blankRows);
    QStringList headers;
    for (const ColumnLook &look : columnLooks)
        headers << tr(look.header);
    t->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < modbusColumnCount; ++c) {
        t->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        t->setColumnWidth(c, columnLooks[c].width);
    }
    t->horizontalHeader()->setSectionResizeMode(ModbusDescription, QHeaderView::Stretch);
    for (int r = 0; r < blankRows; ++r) {
        for (int c = 0; c < modbusColumnCount; ++c) {
            if (c == ModbusSelect)
                setCheckBoxCell(t, r, c, false);
            else
                putTextCell(r, c, QString());
        }
    }
}

// The final argument differs only for the Operation column, whose values come from the operation
// menu. The text is also stored in Qt::UserRole as the accepted value that onTableItemChanged
// restores after a rejected edit. The blocker stops that setData call from re-entering the
// handler.
void DialogModbus::putTextCell(int row, int column, const QString &text)
{
    setCommandTableCell(ui->tableWidget, row, column, text, QFont::StyleNormal, false, column != ModbusOperation);
    QTableWidgetItem *item = ui->tableWidget->item(row, column);
    const QSignalBlocker blocker(ui->tableWidget);
    item->setData(Qt::UserRole, text);
}

// The box sits centred in a margin-free container, which the table owns once it is set as the cell
// widget. The box is checked before its signal is connected, so building a cell never marks the
// table modified.
void DialogModbus::setCheckBoxCell(QTableWidget *table, int row, int column, bool checked)
{
    auto *cell = new QWidget(table);
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *box = new QCheckBox(cell);
    box->setStyleSheet(QLatin1String(checkBoxStyle));
    box->setChecked(checked);
    layout->addWidget(box, 0, Qt::AlignCenter);
    connect(box, &QCheckBox::stateChanged, this, &DialogModbus::onCheckBoxItemChanged);
    table->setCellWidget(row, column, cell);
}

// False when the cell has no widget or the widget holds no check box.
bool DialogModbus::isRowSelected(const QTableWidget *table, int row, int column)
{
    const QWidget *cell = table->cellWidget(row, column);
    const QCheckBox *box = cell ? cell->findChild<QCheckBox *>() : nullptr;
    return box && box->isChecked();
}

// Refuses negative rows and rows beyond lastInsertIndex and returns false, so callers neither copy
// into nor count a row that was not made. A row equal to the row count appends.
bool DialogModbus::insertEmptyRow(int row)
{
    if (row > lastInsertIndex || row < 0)
        return false;
    QTableWidget *t = ui->tableWidget;
    const QSignalBlocker blocker(t);
    t->insertRow(row);
    for (int c = 0; c < modbusColumnCount; ++c) {
        if (c == ModbusSelect)
            setCheckBoxCell(t, row, c, false);
        else
            putTextCell(row, c, QString());
    }
    return true;
}

// The check box is rebuilt in the target row rather than moved. Text cells without an item copy as
// empty.
void DialogModbus::copyRow(int from, int to)
{
    QTableWidget *t = ui->tableWidget;
    for (int c = 0; c < modbusColumnCount; ++c) {
        if (c == ModbusSelect)
            setCheckBoxCell(t, to, c, isRowSelected(t, from, c));
        else
            putTextCell(to, c, t->item(from, c) ? t->item(from, c)->text() : QString());
    }
}

void DialogModbus::cloneRow(int row)
{
    // A copy that finds no room below is not made: it would overwrite the next row.
    if (!insertEmptyRow(row + 1))
        return;
    copyRow(row, row + 1);
    modified = true;
}

void DialogModbus::moveRowUp(int row)
{
    if (row == 0) {
        showMessage(QStringLiteral("Has reached the top!"));
        return;
    }
    QTableWidget *t = ui->tableWidget;
    {
        const QSignalBlocker blocker(t);
        // Trace for row 3: an empty row goes in at 2 and pushes the moved row to 4. Row 4 is
        // copied into 2 and then removed, which leaves the former row 2 at 3.
        t->insertRow(row - 1);
        copyRow(row + 1, row - 1);
        t->removeRow(row + 1);
    }
    modified = true;
}

void DialogModbus::moveRowDown(int row)
{
    QTableWidget *t = ui->tableWidget;
    if (row == t->rowCount() - 1) {
        showMessage(QStringLiteral("Has reached the bottom!"));
        return;
    }
    {
        const QSignalBlocker blocker(t);
        // Trace for row 3: an empty row goes in at 5, below row 4. Row 3 is copied there and then
        // removed, so the former row 4 moves up to 3 and the copy sits at 4.
        t->insertRow(row + 2);
        copyRow(row, row + 2);
        t->removeRow(row);
    }
    modified = true;
}

void DialogModbus::deleteRow(int row)
{
    // The table must keep at least one row.
    if (ui->tableWidget->rowCount() == 1) {
        showMessage(QStringLiteral("Keep at least one line!"));
        return;
    }
    ui->tableWidget->removeRow(row);
    modified = true;
}

void DialogModbus::placeLoadedRow(const ModbusTableRow &loaded, int row)
{
    QTableWidget *t = ui->tableWidget;
    const QSignalBlocker blocker(t);
    // A row equal to the row count appends; smaller rows overwrite the blank rows that setupTable
    // made.
    if (row == t->rowCount())
        t->insertRow(row);
    for (int c = 0; c < modbusColumnCount; ++c) {
        if (c == ModbusSelect)
            setCheckBoxCell(t, row, c, loaded.selected);
        else
            putTextCell(row, c, loaded.cells[c]);
    }
}

// Every row is collected, blank ones included. A text cell without an item stays at its default,
// and selected comes from the row's check box.
QVector<ModbusTableRow> DialogModbus::tableRows() const
{
    const QTableWidget *t = ui->tableWidget;
    QVector<ModbusTableRow> rows;
    for (int r = 0; r < t->rowCount(); ++r) {
        ModbusTableRow row;
        for (int c = 0; c < modbusColumnCount; ++c) {
            if (c != ModbusSelect && t->item(r, c))
                row.cells[c] = t->item(r, c)->text();
        }
        row.selected = isRowSelected(t, r, ModbusSelect);
        rows.append(row);
    }
    return rows;
}

bool DialogModbus::writeTable(const QString &path, bool pickedByUser)
{
    const QByteArray bytes = modbusListBytes(tableRows());
    // A path picked in the save dialog goes through writeFileAtomically, and the project's
    // command.list goes through writeNewFileAtomically. A failure is shown to the user and returns
    // false, so callers keep the modified flag.
    if (!(pickedByUser ? pelmora::writeFileAtomically(path, bytes) : pelmora::writeNewFileAtomically(path, bytes))) {
        showMessage(tr("Fail to open this file"));
        return false;
    }
    return true;
}

void DialogModbus::showMessage(const QString &text)
{
    pelmora::dialogs::information(this, tr("Message"), text);
}

void DialogModbus::on_pushButton_LoadCommand_clicked()
{
    const QString path = pelmora::dialogs::openFileName(this, tr("Select command txt files"), projectDir,
                                                        tr("file(*.list)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    QVector<ModbusTableRow> rows;
    // The file is read in full before the table is touched, so an unreadable or oversized list
    // leaves the current table as it was.
    switch (readModbusList(path, &rows)) {
    case ModbusListRead::Read:
        break;
    case ModbusListRead::Unreadable:
        showMessage(tr("Fail to open this file"));
        return;
    case ModbusListRead::TooManyRows:
        showMessage(tr("The file holds more than %1 commands: it is not loaded").arg(modbusListMaxRows));
        return;
    }
    // The table is reset to blank rows first; loaded rows overwrite them from row 0 and append
    // past the end.
    setupTable();
    for (int i = 0; i < rows.size(); ++i)
        placeLoadedRow(rows[i], i);
    // From now on, automatic saving writes this list to the project's command.list.
    commandListLoaded = 1;
    modified = false;
}

void DialogModbus::saveCommandListAs()
{
    const QString path = pelmora::dialogs::saveFileName(this, tr("Save command txt files"), projectDir,
                                                        tr("file(*.list)"));
    if (path.isEmpty())
        return;
    if (!writeTable(path, true))
        return;
    // Cleared only after a successful write.
    modified = false;
    showMessage(tr("Save successfully"));
}

void DialogModbus::on_pushButton_SaveCommand_clicked()
{
    if (ui->tableWidget->rowCount() == 0) {
        showMessage(tr("There are nothing to save"));
        return;
    }
    saveCommandListAs();
}

void DialogModbus::SaveCommandList_automatic()
{
    // Only a loaded or previously saved list is written, so a freshly built table never replaces
    // the project's command.list automatically.
    if (commandListLoaded == 0)
        return;
    if (writeTable(projectDir + QStringLiteral("command.list")))
        modified = false;
}

void DialogModbus::onTableItemChanged(QTableWidgetItem *item)
{
    // Qt::UserRole holds the last accepted text. A change that leaves the text equal to it, as
    // when putTextCell fills a cell, is ignored.
    const QString accepted = item->data(Qt::UserRole).toString();
    if (item->text() == accepted)
        return;
    // Texts that modbusCellBreaksLine rejects are replaced by the accepted text with signals
    // blocked, so the rollback neither re-enters this handler nor sets modified.
    if (modbusCellBreaksLine(item->column(), item->text())) {
        const QSignalBlocker blocker(ui->tableWidget);
        item->setText(accepted);
        showMessage(item->column() == ModbusDescription ? tr("A description cannot hold \";\".")
                                                        : tr("A command cell cannot hold \",\" or \";\"."));
        return;
    }
    {
        const QSignalBlocker blocker(ui->tableWidget);
        // The new text becomes the accepted value for the next comparison.
        item->setData(Qt::UserRole, item->text());
    }
    modified = true;
}

void DialogModbus::onCheckBoxItemChanged(int)
{
    modified = true;
}

void DialogModbus::setupTableMenus()
{
    // The action texts double as the keys that SlotMenuClicked compares, so a renamed action would
    // no longer be recognised there.
    QAction *remove = new QAction(QStringLiteral("delete"), rowMenu);
    QAction *clone = new QAction(QStringLiteral("clone"), rowMenu);
    QAction *insert = new QAction(QStringLiteral("insert"), rowMenu);
    QAction *up = new QAction(QStringLiteral("up"), rowMenu);
    QAction *down = new QAction(QStringLiteral("down"), rowMenu);
    rowMenu->addActions({insert, clone, up, down, remove});
    connect(rowMenu, &QMenu::triggered, this, &DialogModbus::SlotMenuClicked);
    connect(ui->tableWidget, &QWidget::customContextMenuRequested, this, &DialogModbus::tableContexMenuRequested);
}

void DialogModbus::setupOperationMenu()
{
    for (const char *code : {"0x00", "0x01", "0x02", "0x03"})
        operationMenu->addAction(QLatin1String(code));
    connect(operationMenu, &QMenu::triggered, this, &DialogModbus::SlotOperationMenuClicked);
}

void DialogModbus::setupFunctionMenu()
{
    for (const char *code : {"0x03", "0x04", "0x06", "0x10", "0x01", "0x02", "0x05", "0x0F"})
        functionMenu->addAction(QLatin1String(code));
    connect(functionMenu, &QMenu::triggered, this, &DialogModbus::SlotFunctionMenuClicked);
}

void DialogModbus::tableContexMenuRequested(const QPoint &pos)
{
    // The menu follows the column: Function and Operation cells get their code lists and other
    // cells get the row menu. The Select column holds a widget rather than an item and gets no
    // menu.
    const int column = ui->tableWidget->indexAt(pos).column();
    menuTargetItem = ui->tableWidget->itemAt(pos);
    if (!menuTargetItem || column == ModbusSelect)
        return;
    QMenu *menu = column == ModbusFunction ? functionMenu : column == ModbusOperation ? operationMenu : rowMenu;
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << action->text();
    // The choices are shown as plain texts through pelmora::dialogs::menu. The matching action is
    // triggered, which fires the menu's triggered signal and its slot. An empty result picks
    // nothing.
    const QString picked = pelmora::dialogs::menu(this, texts);
    for (QAction *action : menu->actions()) {
        if (!picked.isEmpty() && action->text() == picked) {
            action->trigger();
            break;
        }
    }
}

void DialogModbus::SlotOperationMenuClicked(QAction *action)
{
    // Setting the text raises itemChanged, so the new code is checked and marks the table
    // modified, just like a typed edit.
    if (menuTargetItem)
        menuTargetItem->setText(action->text());
}

void DialogModbus::SlotFunctionMenuClicked(QAction *action)
{
    if (menuTargetItem)
        menuTargetItem->setText(action->text());
}

void DialogModbus::SlotMenuClicked(QAction *action)
{
    if (!menuTargetItem)
        return;
    const int row = menuTargetItem->row();
    const QString name = action->text();
    if (name == QLatin1String("delete")) {
        deleteRow(row);
    } else if (name == QLatin1String("clone")) {
        cloneRow(row);
    } else if (name == QLatin1String("insert")) {
        if (insertEmptyRow(row))
            modified = true;
    } else if (name == QLatin1String("up")) {
        moveRowUp(row);
    } else if (name == QLatin1String("down")) {
        moveRowDown(row);
    }
    // Cleared after every action, since delete may have destroyed the item.
    menuTargetItem = nullptr;
}

// Only a wheel turn with the cursor over the table counts. At the bottom of the scroll range it
// appends a blank row, within the lastInsertIndex limit, so scrolling grows the list without
// marking it modified. The event is accepted and not passed on.
void DialogModbus::wheelEvent(QWheelEvent *event)
{
    QTableWidget *t = ui->tableWidget;
    const QRect area(t->mapToGlobal(QPoint(0, 0)), t->size());
    if (!area.contains(QCursor::pos()))
        return;
    if (t->verticalScrollBar()->value() == t->verticalScrollBar()->maximum())
        insertEmptyRow(t->rowCount());
    event->accept();
}

void DialogModbus::keyPressEvent(QKeyEvent *event)
{
    // QDialog would close the window on Escape; swallowing the key keeps it open.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void DialogModbus::showEvent(QShowEvent *event)
{
    // Captions follow the language in force at each show.
    ui->retranslateUi(this);
    HostedDialog::showEvent(event);
}

void DialogModbus::closeEvent(QCloseEvent *event)
{
    // Without an open project there is no folder for command.list: the table keeps its
    // edits and nothing is asked or written.
    if (modified && !projectFilePath.isEmpty()) {
        const auto answer = pelmora::dialogs::question(this, tr("Quit"), tr("Do you need to save command.list?"),
                                                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // Yes keeps the project's command.list the table from now on.
        if (answer == QMessageBox::Yes && writeTable(projectDir + QStringLiteral("command.list"))) {
            commandListLoaded = 1;
            modified = false;
        }
    }
    // The close always goes ahead. After No, or after a failed write, the table keeps its edits
    // and the modified flag.
    event->accept();
}

}  // namespace kestrune
