/*
 * Applies the shared look to the window's tables and fills their cells. styleTable fixes the row
 * height, grid, header and selection behaviour. setTableCell creates each cell as a fresh item
 * with the application font, its style and weight set, centred and optionally read-only.
 * setTableCellLeft reuses it and only changes the alignment. cellText reads a cell back,
 * tolerating cells that were never filled.
 */
#include "debugger/tablecells.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

namespace talquist {

namespace {

// Only the vertical scroll bar is restyled: a transparent track with a rounded 10-pixel grey
// handle.
const QString kScrollBarStyle = QStringLiteral(
    "QScrollBar:vertical{background:transparent;width:18px;margin-left:8px;}"
    "QScrollBar::handle:vertical{ background: #c0c0c0;width:10px;border-radius: 5px; min-height:91px; "
    "border-style:flat;}"
    "QScrollBar::handle:vertical::hover{ background: #c0c0c0;border-radius: 5px;width:10px; }"
    "QScrollBar::handle:vertical::pressed{ background: #c0c0c0;border-radius:5px;width:10px; }"
    "QScrollBar::sub-page:vertical {background: transparent; border-style:flat;}"
    "QScrollBar::add-page:vertical {background: transparent;border-style:flat;}"
    "QScrollBar::add-line:vertical{background: transparent;}"
    "QScrollBar::sub-line:vertical {background: transparent;}");
const QString kHeaderStyle = QStringLiteral(
    "QHeaderView::section{border:0px solid rgb(255,255,255);color: #001560;background: #d9dfe7;height: 36px;"
    "font-size: 16px;min-width:60px;}");
const QString kTableStyle = QStringLiteral(
    "QTableWidget{border:none;background: #ffffff;border-radius: 4px;}"
    "QTableWidget::Item{border:0px solid rgb(255,255,255);height:36px;background: #ffffff;"
    "border-bottom:1px solid #f3f3f3;}"
    "QTableWidget::Item::selected{color:#333333}");

}  // namespace

void styleTable(QTableWidget *table, int columns, int rows)
{
    // Rows are fixed at 36 pixels, matching the item height in kTableStyle, so the user cannot
    // resize them.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(36);
    table->verticalScrollBar()->setStyleSheet(kScrollBarStyle);
    table->horizontalHeader()->setStyleSheet(kHeaderStyle);
    table->setStyleSheet(kTableStyle);
    table->setShowGrid(false);
    table->setColumnCount(columns);
    table->setRowCount(rows);
    table->verticalHeader()->setVisible(false);
    // One cell at a time can be selected, not whole rows.
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
}

void setTableCell(QTableWidget *table, int row, int column, const QString &text, QFont::Style style, bool bold,
                  bool editable)
{
    // Each call creates a new item, and setItem hands it to the table, replacing whatever item the
    // cell held.
    auto *item = new QTableWidgetItem(text);
    QFont font = QApplication::font();
    font.setStyle(style);
    // On this integer weight scale, 75 is bold and 50 is normal.
    font.setWeight(bold ? 75 : 50);
    item->setData(Qt::FontRole, font);
    // Read-only cells keep only ItemIsEnabled, so they also lose selectability.
    if (!editable)
        item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignCenter);
    table->setItem(row, column, item);
}

void setTableCellLeft(QTableWidget *table, int row, int column, const QString &text, QFont::Style style, bool bold,
                      bool editable)
{
    setTableCell(table, row, column, text, style, bold, editable);
    // The item was placed by the call just above, so item() is not null here.
    table->item(row, column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

QString cellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

}  // namespace talquist
