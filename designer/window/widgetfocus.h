#pragma once
// Making the one widget that a rubber band caught the current widget: which widget that
// is (the first flagged widget line of the page) and how it looks then, by its kind's
// focus row (kindfocus.h). Plain picture work; the window puts the results on the labels.

#include "designer/kinds/kindfocus.h"
#include "designer/kinds/kinds.h"

#include <QImage>
#include <QStringList>

class QLabel;

namespace kestrune {

// A widget line whose selected flag is set, with its canvas label.
struct FlaggedWidget {
    const KindDescriptor *kind = nullptr;  // null: no flagged widget
    int line = -1;
    WidgetPlacement place;
    QLabel *label = nullptr;
};

// Walks the lines in order and stops at the first widget line (kindTestOrder; the page
// header and lines of no kind are passed over) whose kind's flag at its slot is 1 and
// whose slot holds a canvas label. A slot beyond the kind's table counts as not flagged.
FlaggedWidget firstFlaggedWidget(const QStringList &lines);

// How a focused widget looks.
struct FocusLook {
    bool drawn = false;        // the row's condition held and a preview was made
    QImage shown;              // canvas pixels, framed by the lock state; null: the label keeps its picture
    bool lockedStyle = false;  // the label takes the locked style sheet
};

// The look of a focused widget of the kind: the row's preview (when its picture fields
// are all set) scaled by zoom, each side truncated, then framed orange for lock state 1
// and green for 2 (no frame for any other value). The locked style applies by the row's
// rule: never for the text kinds, when no preview was drawn for the picture kinds,
// always for the kinds without a preview and the cross-page menu (whose icon label the
// window places itself).
FocusLook focusLookOf(const KindDescriptor &kind, const KindFocus &focus, const QString &line, int lockState,
                      float zoom);

}  // namespace kestrune
