/*
 * Sets a widget line's lock state through its kind's line writer, and carries a widget's
 * multi-language row from one CSV table to another. Both functions work only on text and table
 * files.
 */
#include "designer/editing/widgetedits.h"

#include "designer/kinds/kindcanvas.h"
#include "designer/kinds/kinds.h"
#include "designer/project/languagerows.h"

namespace kestrune {

QString lineWithLockState(const QString &line, int state)
{
    const KindDescriptor *kind = kindOf(line, kindTestOrder()).kind;
    if (!kind || !kind->lineWithLockState)
        return line;
    QString out = kind->lineWithLockState(line, state);
    WidgetPlacement place;
    // The resize runs only if the kind has every reader and writer it needs and can read the
    // rewritten line back. Otherwise the line comes back with only its lock state changed.
    if ((kind->lookRule.extras & LookSquareFromSize) && kind->fieldText && kind->lineWithRect && kind->readPlacement
        && kind->readPlacement(out, &place)) {
        // A QR code is as wide and as high as its size field says (50 pixels a step).
        const int side = kind->fieldText(out, "size(50pixels)").toInt() * 50;
        // Example: size 3 gives a 150 by 150 rectangle at the line's own x and y.
        out = kind->lineWithRect(out, QRect(place.x, place.y, side, side));
    }
    return out;
}

void carryLanguageRow(bool multiLanguage, const QString &sourceTable, const QString &oldName,
                      const QString &destinationTable, const QString &newName)
{
    if (!multiLanguage) {
        removeCsvRow(newName, destinationTable);
        return;
    }
    const QString row = findCsvRowByName(oldName, sourceTable);
    if (!row.isEmpty())
        replaceCsvRow(copiedLanguageRow(row, newName), destinationTable);
}

}  // namespace kestrune
