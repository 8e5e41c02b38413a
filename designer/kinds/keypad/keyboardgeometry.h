#pragma once
// Where a keyboard page lies once the screen is turned: the page that a keypad or a
// keyboard entry opens over the page, placed at a corner of the panel, and the points
// inside it (the typed text, the hints). Keys on that page count from its corner as well.

#include "designer/kinds/compilecontext.h"

#include <QSize>
#include <QString>

namespace kestrune {

struct KeyboardGeometry {
    int rotation = 0;
    QSize page;       // the keyboard page's own size (design pixels)
    quint16 cornerX = 0;  // its top-left corner on the panel, turned
    quint16 cornerY = 0;

    // A point inside the keyboard page turned within the page, without the - 1 of a
    // rectangle's edges, in 16 bits: rotation 1 (h - y, x), 2 (w - x, h - y), 3 (y, w - x).
    quint16 pointX(int x, int y) const;
    quint16 pointY(int x, int y) const;
};

// The keyboard page named by pageID (its decimal digits; the page frame when it names no
// page) placed at (x, y) of the panel: its rectangle of the page's size is turned within the
// panel (the context's panel size, its page frame while that is 0), whatever the pass.
KeyboardGeometry keyboardGeometry(const CompileContext &context, const QString &pageID, int x, int y);

}  // namespace kestrune
