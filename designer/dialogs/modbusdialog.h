#pragma once
// The Modbus master command table: 13 columns, one command per row, a Select box in
// every row, code menus for the Function and Operation columns, a row menu, and the
// command list file it is loaded from and saved to. While the table mirrors a loaded
// list, every build writes it to the project's command.list.

#include "designer/dialogs/hosteddialog.h"
#include "designer/project/commandlist.h"

#include <QVector>

class QAction;
class QMenu;
class QTableWidget;
class QTableWidgetItem;

namespace Ui {
class DialogModbus;
}

namespace kestrune {

// 1 while the command table mirrors a list file that was loaded (or the project's
// command.list that it was saved to); the automatic save writes command.list only then.
extern int commandListLoaded;

class DialogModbus : public HostedDialog
{
    Q_OBJECT
public:
    DialogModbus();
    ~DialogModbus() override;

    // The table back to its 20 blank rows, nothing loaded, nothing modified (a project
    // is opened).
    void resetTable();

    // The table's rows as the list file sees them.
    QVector<ModbusTableRow> tableRows() const;
    QTableWidget *table() const;
    bool isModified() const { return modified; }

    void setupTable();
    static void styleTable(QTableWidget *table, int columns, int rows);
    void setCheckBoxCell(QTableWidget *table, int row, int column, bool checked);
    static bool isRowSelected(const QTableWidget *table, int row, int column);
    // A blank row at the index; refused above index 512.
    bool insertEmptyRow(int row);
    void cloneRow(int row);
    void moveRowUp(int row);
    void moveRowDown(int row);
    void deleteRow(int row);
    void placeLoadedRow(const ModbusTableRow &loaded, int row);
    // Writes the table to path; false, with a message, when it cannot be written. A path
    // the user picked in the save dialog follows a symbolic link (its target is written);
    // the project's command.list is a new file of the project folder (a link there is
    // replaced, its target left as it was).
    bool writeTable(const QString &path, bool pickedByUser = false);
    void saveCommandListAs();

    static constexpr int blankRows = 20;
    static constexpr int lastInsertIndex = 512;

public slots:
    void on_pushButton_LoadCommand_clicked();
    void on_pushButton_SaveCommand_clicked();
    void SlotMenuClicked(QAction *action);
    void SlotOperationMenuClicked(QAction *action);
    void SlotFunctionMenuClicked(QAction *action);
    void tableContexMenuRequested(const QPoint &pos);
    void SaveCommandList_automatic();
    void onTableItemChanged(QTableWidgetItem *item);
    void onCheckBoxItemChanged(int state);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The form's captions follow the language in force when the dialog is shown; the
    // header labels follow it at the next reset of the table.
    void showEvent(QShowEvent *event) override;

private:
    void setupTableMenus();
    void setupOperationMenu();
    void setupFunctionMenu();
    // A text cell as the table makes it; the text it holds is kept for the refusal of a
    // text that would break the list line.
    void putTextCell(int row, int column, const QString &text);
    void copyRow(int from, int to);
    void showMessage(const QString &text);

    Ui::DialogModbus *ui;
    bool modified = false;
    QTableWidgetItem *menuTargetItem = nullptr;
    QMenu *rowMenu;
    QMenu *operationMenu;
    QMenu *functionMenu;
};

}  // namespace kestrune
