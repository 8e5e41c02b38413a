#pragma once
// What a widget looks like on the canvas, decided from its kind's preview rule: whether
// a preview is drawn, the picture in design pixels, its zoomed size, the frame of a
// selected widget and when the locked style sheet applies. Plain picture work; the window
// puts the results on its labels.

#include "designer/common/picturepreview.h"
#include "designer/kinds/kindpreview.h"
#include "designer/kinds/kinds.h"

#include <QImage>
#include <QRect>
#include <QString>

namespace kestrune {

// Whether a widget takes the locked style sheet: selected, lock state 2 and the rule's
// locked style (Always, or IfNoPreview when no preview was drawn).
bool takesLockedStyle(LockedStyle style, bool selected, int lockState, bool previewDrawn);

// Where the icon label beside a cross-page menu goes: right of the menu (side 1) or, for
// the directions "Horizontal" and "Horizontal-Loop", below it (side 2); the gap is
// intervalH. Sums in design pixels, then times zoom, truncated.
struct SideIconPlace {
    int side = 0;
    int gap = 0;
    QRect rect;  // canvas pixels
};
SideIconPlace sideIconPlace(const QRect &menu, const QString &direction, int intervalH, int intervalV,
                            const QSize &picture, float zoom);

}  // namespace kestrune
