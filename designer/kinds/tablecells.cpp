/*
 * Rebuilds the cell list from an edited property table, one entry per old value, so a kind can
 * assemble its line from it directly. Separator checks reuse the caller's old text, so nothing
 * else is consulted or stored.
 */
#include "designer/kinds/tablecells.h"

#include "designer/common/messages.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/kindtable.h"

#include <QObject>

namespace kestrune {

QStringList acceptedCells(const QStandardItemModel *model, const QStringList &old)
{
    QStringList cells;
    bool refused = false;
    // The row count comes from old, not from the model, so model rows past old.size() - 1 are
    // never read.
    for (int row = 0; row < old.size(); ++row) {
        const QString text = cellText(model, row);
        const bool separator = holdsSeparator(text);
        refused = refused || separator;
        cells << (separator ? old.at(row) : text);
    }
    if (refused)
        showMessage(QObject::tr("A value cannot contain \",\" or \";\": the old value is kept."), QObject::tr("Warning"));
    return cells;
}

}  // namespace kestrune
