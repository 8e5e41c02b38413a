#pragma once
// The overlap fields of a line read and rewritten by the field positions of its kind's
// layout (kindbuild.h): the rectangle, the object name, the overlay group (the field
// before the lock state) and whether a released picture is set. A line with another
// number of fields than its layout is not read.

#include "designer/kinds/kindbuild.h"

namespace kestrune {

bool layoutFields(const OverlapLayout &layout, const QString &line, WidgetFields *fields);
// The line with its overlay field replaced; the line unchanged when it cannot be read.
QString layoutWithOverlay(const OverlapLayout &layout, const QString &line, quint16 overlay);

}  // namespace kestrune
