#pragma once
// slmenu: the roller's table record as its page load leaves it.

#include <QtGlobal>

namespace vimbrel::elements {

// Holds the variable at the record's write address to the roller's limits and stores the
// strip's scroll offset for it in the record: whole steps above the minimum times the pixels
// between the margins along the roller. Returns the offset.
quint16 slmenuClampAndOffset(quint8 *record);

}  // namespace vimbrel::elements
