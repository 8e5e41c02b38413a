#pragma once
// What a widget looks like on the canvas, decided from its kind's preview rule: whether
// a preview is drawn, the picture in design pixels, its zoomed size, the frame of a
// selected widget and when the locked style sheet applies. Plain picture work; the window
// puts the results on its labels.

#include "designer/kinds/kinds.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

namespace kestrune {

// The preview of one widget line under a rule. drawn is false when the kind draws none
// or the rule's condition does not hold; a drawn picture can still be empty.
struct LinePreview {
    bool drawn = false;
    QImage picture;  // design pixels
};

// Whether the rule's condition holds for the line. A condition on named fields holds only
// when the kind can read its fields; scratch is the window's scratch picture.
bool previewConditionHolds(const KindDescriptor &kind, const PreviewRule &rule, const QString &line,
                           const QImage &scratch);

// A condition on the rule's named fields: AllSet holds when every named field is set (and
// one is named), AnySet when one of them is; isSet tells whether a field is set.
bool namedFieldsCondition(const PreviewRule &rule, const std::function<bool(const char *field)> &isSet);

// The preview of a line (the page redraw). The kind's own preview comes from its line.
LinePreview previewOfLine(const KindDescriptor &kind, const PreviewRule &rule, const QString &line,
                          const QImage &scratch);

// The preview of the kind's work record (the current widget's look): the kind's own
// preview comes from its look operation, which may adjust the record.
LinePreview previewOfWorkRecord(const KindDescriptor &kind, const PreviewRule &rule, const QImage &scratch);

// The picture scaled to trunc(width x zoom) by trunc(height x zoom), aspect ratio ignored,
// smoothly; then framed by imageWithFrame when frameMode is not 0. A size that truncates
// to 0 gives a null picture.
QImage zoomedPicture(const QImage &picture, float zoom, int frameMode);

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
