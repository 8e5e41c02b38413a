#pragma once
// The text cells of the Modbus command table.

#include <QFont>
#include <QString>

class QTableWidget;

namespace kestrune {

// Puts a new centred text item at (row, column), replacing the one there: the default
// font in the given style, bold (weight 75) or normal (50); a cell that is not editable
// is only enabled (neither selectable nor editable), an editable one keeps a new item's
// default flags.
void setCommandTableCell(QTableWidget *table, int row, int column, const QString &text, QFont::Style style,
                         bool bold, bool editable);

}  // namespace kestrune
