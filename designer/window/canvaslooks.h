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

}  // namespace kestrune
