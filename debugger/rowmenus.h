#pragma once
// The command table's context menus: the row menu (edit, insert, clone, delete, up,
// down, delay), the select menu of the check column and the CMD menu of codes. It
// remembers the cell a menu was opened on and acts on that row only while the cell is
// still in the table.

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QPoint;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace talquist {

class CommandTable;
class DirectEditor;

class RowMenus : public QObject
{
public:
    // withEdit adds "edit" (the value editor) to the row menu; message shows a notice.
    RowMenus(QWidget *window, QTableWidget *table, CommandTable *commands, DirectEditor *editor, bool withEdit,
             std::function<void(const QString &)> message);

    QMenu *rowMenu() const { return registerMenu; }
    QMenu *selectionMenu() const { return selectMenu; }
    QMenu *codeMenu() const { return cmdMenu; }

    // Remembers the cell at pos of the table and returns the menu it opens; nullptr when none.
    QMenu *menuAt(const QPoint &pos);
    // The row menu's action on the remembered row.
    void runRowAction(const QString &name);
    // Writes the chosen code into the remembered CMD cell.
    void setCode(const QString &code);
    // The value editor's result into the remembered row.
    void takeEditorValues();

private:
    QTableWidgetItem *liveMenuItem() const;

    QTableWidget *table;
    CommandTable *commands;
    DirectEditor *directEditor;
    std::function<void(const QString &)> showMessage;
    QMenu *registerMenu = nullptr;
    QMenu *selectMenu = nullptr;
    QMenu *cmdMenu = nullptr;
    QTableWidgetItem *menuItem = nullptr;  // compared, never dereferenced, unless still in the table
    int menuRow = -1;
    int menuColumn = -1;
};

}  // namespace talquist
