/*
 * Places a keyboard page on the turned panel and turns points inside that page. Both the rotation
 * and the page size come from the compile context.
 */
#include "designer/kinds/keypad/keyboardgeometry.h"

#include "designer/common/valuetext.h"

namespace kestrune {

quint16 KeyboardGeometry::pointX(int x, int y) const
{
    // Each case maps a point into the page's own turned frame. For example, at rotation 2 on a 480
    // x 272 page, the point (20, 10) becomes (460, 262) through pointX and pointY.
    switch (rotation) {
    case 1: return quint16(page.height() - y);
    case 2: return quint16(page.width() - x);
    case 3: return quint16(y);
    default: return quint16(x);
    }
}

quint16 KeyboardGeometry::pointY(int x, int y) const
{
    switch (rotation) {
    case 1: return quint16(x);
    case 2: return quint16(page.height() - y);
    case 3: return quint16(page.width() - x);
    default: return quint16(y);
    }
}

KeyboardGeometry keyboardGeometry(const CompileContext &c, const QString &pageID, int x, int y)
{
    KeyboardGeometry g;
    g.rotation = c.screenRotation;
    g.page = c.pageBackgroundSize(parseDecField(pageID));
    int cornerX = 0, cornerY = 0, w = 0, h = 0;
    // Only the turned corner is kept. The w and h that come back are dropped, so g.page keeps the
    // page's unturned size.
    c.rotateRectInPanel(x, y, g.page.width(), g.page.height(), &cornerX, &cornerY, &w, &h);
    g.cornerX = quint16(cornerX);
    g.cornerY = quint16(cornerY);
    return g;
}

}  // namespace kestrune
