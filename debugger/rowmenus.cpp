/*
 * Builds the command table's three context menus and carries out their actions on the row a menu
 * was opened on. menuAt records the item, row and column under the cursor and picks the menu.
 * setCode, runRowAction and takeEditorValues act later. Each first checks through liveMenuItem
 * that the same item still sits in that cell, because rows may have been removed or moved in the
 * meantime. Row changes go through CommandTable, which is then marked modified.
 */
#include "debugger/rowmenus.h"

#include "debugger/commandtable.h"
#include "debugger/directeditor.h"
#include "debugger/tablecells.h"

#include <QAction>
#include <QMenu>
#include <QTableWidget>

namespace talquist {

RowMenus::RowMenus(QWidget *window, QTableWidget *table, CommandTable *commands, DirectEditor *editor, bool withEdit,
                   std::function<void(const QString &)> message)
    : QObject(window)
    , table(table)
    , commands(commands)
    , directEditor(editor)
    , showMessage(std::move(message))
{
    // The menus and actions are all parented to the window, so they are deleted with it.
    registerMenu = new QMenu(window);
    QStringList names;
    if (withEdit)
        names << QStringLiteral("edit");
    names << QStringLiteral("insert") << QStringLiteral("clone") << QStringLiteral("delete") << QStringLiteral("up")
          << QStringLiteral("down") << QStringLiteral("delay");
    // The action texts are also the names runRowAction compares against, so renaming one here
    // would disable its branch there.
    for (const QString &name : qAsConst(names))
        registerMenu->addAction(new QAction(name, window));

    selectMenu = new QMenu(window);
    selectMenu->addAction(new QAction(QStringLiteral("select all"), window));
    selectMenu->addAction(new QAction(QStringLiteral("select none"), window));

    cmdMenu = new QMenu(window);
    // The action texts are the codes setCode writes into the CMD cell.
    for (const char *code : {"10", "03", "42"})
        cmdMenu->addAction(new QAction(QString::fromLatin1(code), window));
}

QTableWidgetItem *RowMenus::liveMenuItem() const
{
    // The check is by pointer identity: if the row was removed, moved or given a new item, the
    // remembered pointer no longer matches, so nothing stale is used.
    if (!menuItem || menuRow < 0 || menuRow >= table->rowCount() || table->item(menuRow, menuColumn) != menuItem)
        return nullptr;
    return menuItem;
}

QMenu *RowMenus::menuAt(const QPoint &pos)
{
    const QModelIndex index = table->indexAt(pos);
    menuItem = table->itemAt(pos);
    menuRow = index.row();
    menuColumn = index.column();
    // A cell with an item outside the check and CMD columns opens the row menu. A CMD cell opens
    // the code menu unless it reads "++". The check column opens the select menu only where a cell
    // widget is placed. An empty cell opens nothing.
    if (menuItem && menuColumn != ColSelect && menuColumn != ColCmd)
        return registerMenu;
    if (menuItem && menuColumn == ColCmd)
        return menuItem->text() != QLatin1String("++") ? cmdMenu : nullptr;
    if (menuColumn == ColSelect && table->cellWidget(menuRow, menuColumn))
        return selectMenu;
    return nullptr;
}

void RowMenus::setCode(const QString &code)
{
    if (QTableWidgetItem *item = liveMenuItem())
        item->setText(code);
}

void RowMenus::runRowAction(const QString &name)
{
    if (!liveMenuItem())
        return;
    const int row = menuRow;
    // The editor is filled from the row and shown application-modal; its result comes back later
    // through takeEditorValues, which checks the cell again.
    if (name == QLatin1String("edit")) {
        directEditor->cmdText = cellText(table, row, ColCmd);
        directEditor->addrText = cellText(table, row, ColAddr);
        directEditor->hexData = cellText(table, row, ColData);
        directEditor->dataTypeName = cellText(table, row, ColDataType);
        directEditor->loadEditorFields();
        directEditor->setWindowModality(Qt::ApplicationModal);
        directEditor->show();
        return;
    }
    if (name == QLatin1String("delete")) {
        // Deleting the only row is refused, so the table never becomes empty.
        if (table->rowCount() == 1) {
            showMessage(QStringLiteral("Keep at least one line!"));
            return;
        }
        table->removeRow(row);
        commands->setModified(1);
        return;
    }
    if (name == QLatin1String("insert")) {
        commands->insertCommandRow(row);
    } else if (name == QLatin1String("clone")) {
        commands->cloneCommandRow(row);
    } else if (name == QLatin1String("up")) {
        if (!commands->moveRowUp(row))
            showMessage(QStringLiteral("Has reached the top!"));
    } else if (name == QLatin1String("down")) {
        if (!commands->moveRowDown(row))
            showMessage(QStringLiteral("Has reached the bottom!"));
    } else if (name == QLatin1String("delay")) {
        commands->insertDelayRow(row);
    }
    // The modified flag is set for every remaining action, even when a move fails at the top or
    // bottom.
    commands->setModified(1);
}

void RowMenus::takeEditorValues()
{
    if (!liveMenuItem())
        return;
    // If the row moved while the editor was open, liveMenuItem has already returned nullptr and
    // nothing is written.
    commands->setRowFromEditor(menuRow, directEditor->cmdText, directEditor->addrText, directEditor->hexData,
                               directEditor->dataTypeName);
}

}  // namespace talquist
