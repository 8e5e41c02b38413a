/*
 * Builds one cell of the Modbus command table per call, a fresh item holding its font and centred
 * alignment as item data, with a read-only cell kept only enabled.
 */
#include "designer/dialogs/commandcells.h"

#include <QTableWidget>

namespace kestrune {

void setCommandTableCell(QTableWidget *table, int row, int column, const QString &text, QFont::Style style,
                         bool bold, bool editable)
{
    auto *item = new QTableWidgetItem(text);
    QFont font;
    font.setStyle(style);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    item->setData(Qt::FontRole, font);
    if (!editable)
        item->setFlags(Qt::ItemIsEnabled);
    item->setData(Qt::TextAlignmentRole, int(Qt::AlignCenter));
    table->setItem(row, column, item);
}

}  // namespace kestrune
