#pragma once
// The option menus of the parameter table: a popup menu of one fixed word list at the
// pointer, shown through the dialog seam. Nothing is remembered between two calls.

#include "shared/optionlists.h"

#include <QString>

class QStandardItemModel;
class QWidget;

namespace kestrune {

// The picked item exactly as listed, or the empty text when the menu was dismissed.
// count offers only the first items of the list (the alignment menu offers 3 or 9);
// -1 offers them all.
QString chooseOption(QWidget *parent, pelmora::OptionList list, int count = -1);

// The channel menu answers with the position of the picked item (0 for "Channel0"), -1
// when dismissed.
int chooseChannel(QWidget *parent);

// The page menu: one item per row of the page table, "Page" and the row's id (column 0),
// in table order; the picked item, or the empty text when dismissed or when there is no page
// (no menu is shown then).
QString choosePage(QWidget *parent, const QStandardItemModel &pageTable);

}  // namespace kestrune
