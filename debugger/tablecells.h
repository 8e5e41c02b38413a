#pragma once
// Cells of the window's two tables: their look and the centred or left-aligned text
// items they are filled with.

#include <QFont>
#include <QString>

class QTableWidget;

namespace talquist {

// Fixed 36-pixel rows, no grid, no row numbers, single selection, the table's style sheets.
void styleTable(QTableWidget *table, int columns, int rows);

// Puts a new text item into the cell, centred; not editable unless editable.
void setTableCell(QTableWidget *table, int row, int column, const QString &text, QFont::Style style = QFont::StyleNormal,
                  bool bold = false, bool editable = true);
// The same, left-aligned and vertically centred.
void setTableCellLeft(QTableWidget *table, int row, int column, const QString &text,
                      QFont::Style style = QFont::StyleNormal, bool bold = false, bool editable = true);

// The cell's text; empty when the cell holds no item.
QString cellText(const QTableWidget *table, int row, int column);

}  // namespace talquist
