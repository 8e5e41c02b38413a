#pragma once
// The parts of the property editor that need no window: the state that the double click
// hands to the adjustment dialog, the rows an adjustment answer writes back, the page's
// own rows read back from the table, and the limits of integers a user types.

#include "designer/dialogs/adjuststate.h"
#include "designer/dialogs/encoderitems.h"
#include "designer/project/pageproperties.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QVector>

class QStandardItemModel;

namespace kestrune {

void resetPropertyEditState();

// ---- The adjustment answer --------------------------------------------------------------

// What an answer of the adjustment dialog writes back: the kind it names, whether an
// answer for another widget than the shown one is refused with a message, and the rows
// (of the kind's table) whose values the dialog has changed in the kind's work record.
struct AdjustAnswer {
    const char *prefix = nullptr;  // null: the answer names no adjustable kind
    bool messageWhenInactive = false;
    QVector<int> rows;
};
// The answer's kind is the first of the adjustable prefixes that begins it; the rows are
// those of the kind for the mode (none for a mode the kind does not have).
AdjustAnswer adjustAnswerOf(const QString &answer, int mode);
// The object name an answer names: its text up to the first ":", without the ":".
QString adjustAnswerName(const QString &answer);

// ---- The page's own rows ----------------------------------------------------------------

// What reading the page's name, picture and colour rows back changed.
struct PageRowsOutcome {
    bool nameChanged = false;
    bool pictureChanged = false;
    bool colourChanged = false;
    bool refused = false;   // a name or picture holding "," or ";" was refused (old value kept)
    bool drawPlain = false; // the page has no picture: draw the plain page in plainColour
    QColor plainColour;
};
// Reads rows 0 (name), 5 (pageImage) and 6 (pageColor, only while the page has no
// picture) of the table into the page. A name or picture name holding "," or ";" is
// refused with a message, its row shows the kept value again. The other rows are
// applyPageTable's.
PageRowsOutcome readPageLookRows(PageProperties &page, QStandardItemModel &model);

// A picture of width x height in one colour (the page without picture).
QImage plainPagePicture(const QColor &colour, int width, int height);

// ---- Typed integers ---------------------------------------------------------------------

// A decimal integer typed by a user, read as 64 bits (ten digits do not overflow) and then
// limited to [minimum, maximum]; fallback for a text that is not a number.
qint64 typedIntegerIn(const QString &text, qint64 minimum, qint64 maximum, qint64 fallback);

}  // namespace kestrune
