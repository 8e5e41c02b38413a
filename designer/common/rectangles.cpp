#include "designer/common/rectangles.h"

#include <QRect>

namespace kestrune {

bool rectNotInside(int x, int y, int w, int h, int x2, int y2, int w2, int h2)
{
    // QRect's own rule is the one above: it normalises negative sizes and refuses a null rectangle.
    return !QRect(x, y, w, h).contains(QRect(x2, y2, w2, h2), false);
}

}  // namespace kestrune
