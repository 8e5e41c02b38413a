#pragma once
// What the debugger's tests share: bytes written as hex text, the text of a table
// cell, and command rows typed into the window's command table.

#include "debugger/dialog.h"
#include "ui_dialog.h"

#include <QByteArray>
#include <QCheckBox>
#include <QString>
#include <QTableWidget>

namespace talquist::test {

// "5A A5 03" -> the three bytes; blanks are ignored.
inline QByteArray hex(const QString &text)
{
    return QByteArray::fromHex(text.toLatin1().replace(' ', ""));
}

// The text of a cell, "<none>" when the cell holds no item.
inline QString cell(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QStringLiteral("<none>");
}

// Types CMD, Addr and Data of a command row the way a user's edits reach the table
// (each cell current, then changed) and sets its Select box.
inline void setRow(Dialog *dialog, int row, const QString &cmd, const QString &addr, const QString &data,
                   bool selected = true)
{
    QTableWidget *table = dialog->form()->tableWidget_Register;
    const QStringList cells{cmd, addr, data};
    for (int c = 0; c < 3; ++c) {
        table->setCurrentCell(row, 2 + c);
        table->item(row, 2 + c)->setText(cells.at(c));
    }
    table->cellWidget(row, 1)->findChild<QCheckBox *>()->setChecked(selected);
}

// The same with the row's Description typed first.
inline void setRow(Dialog *dialog, int row, const QString &description, bool selected, const QString &cmd,
                   const QString &addr, const QString &data)
{
    QTableWidget *table = dialog->form()->tableWidget_Register;
    table->setCurrentCell(row, 0);
    table->item(row, 0)->setText(description);
    setRow(dialog, row, cmd, addr, data, selected);
}

}  // namespace talquist::test
