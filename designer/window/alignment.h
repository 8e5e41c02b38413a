#pragma once
// Aligning widgets to a reference widget: every unlocked widget whose top-left corner
// lies strictly inside a rectangle drawn on the canvas takes the reference's edge, width
// or height. Works on the page's lines; the window moves the canvas labels after it.

#include "designer/kinds/kinds.h"

#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVector>

namespace kestrune {

// The align commands' modes (the editing state's layoutMode 1 to 7).
enum AlignMode {
    AlignLeft = 1,
    AlignRight = 2,
    AlignTop = 3,
    AlignBottom = 4,
    AlignWidth = 5,
    AlignHeight = 6,
    AlignShape = 7,  // width and height
    SpaceHorizontally = 8,
    SpaceVertically = 9,
};

// A widget's design rectangle after aligning it to the reference. Only the fields of the
// mode change; results are stored in 16 bits, and a right or bottom edge alignment that
// would put the widget left of or above the page puts it at 0. Other modes change nothing.
QRect alignedRect(const QRect &widget, const QRect &reference, int mode);

// Brings the reference's corner onto the page (design pixels): a negative x or y becomes
// 0, then an x beyond the page width or a y beyond its height becomes 0. Width and
// height are not tested.
void settleReference(QRect *reference, const QSize &page);

// One widget that was aligned: its kind, its line's index and its new placement.
struct AlignedWidget {
    const KindDescriptor *kind = nullptr;
    int line = -1;
    WidgetPlacement place;
};

// Aligns the widgets of the lines. The page size is the canvas size divided by the zoom
// (each truncated); the reference is settled against it first (and keeps that change).
// The drawn rectangle (canvas pixels) is converted to design pixels bound by bound; a
// widget is aligned when its lock state is not 2 and left < X < right, top < Y < bottom.
// A line of no kind, of a kind that cannot rewrite its geometry, or whose slot lies
// beyond its kind's table is left alone. Lines keep their places.
QVector<AlignedWidget> alignPageLines(QStringList &lines, int mode, QRect *reference, const QRect &drawn,
                                      float zoom, const QSize &canvasSize);

// The reference rectangle of the widget whose line begins with key (its object name and
// ":"), from its line (design pixels). False, and the rectangle unchanged, when no line
// of a kind that reads its placement has that key.
bool referenceGeometry(const QStringList &lines, const QString &key, QRect *reference);

// Equal spacing (mode SpaceHorizontally or SpaceVertically): the widgets whose top-left
// corner lies strictly inside the drawn rectangle (canvas pixels, converted to design
// pixels bound by bound) are sorted by X (or Y), equal ones in line order; the first and
// the last stay, and the k-th of the others takes first + k * step, step being the
// distance of the first and the last divided by n - 1 (the remainder stays in the last
// interval). A locked widget keeps its place but still counts. Nothing changes with fewer
// than three. Returns the widgets moved, with their new placement.
QVector<AlignedWidget> spacePageLines(QStringList &lines, int mode, const QRect &drawn, float zoom);

}  // namespace kestrune
