#pragma once
// What the resource steps of the build read from a page's widget lines: the icon
// references of every kind that names icons, and the animated needles, by the icon
// column of each line's kind: through the kind's own reader or by the field positions the
// column gives.

#include "designer/flash/iconrefcheck.h"
#include "designer/flash/needleframes.h"

namespace kestrune {

// The fields of a widget line behind its object name, without the closing ";".
QStringList widgetLineFields(const QString &line);
// The widget's object name and ":".
QString widgetLineKey(const QString &line);

// The icon references of one widget line; false for a line of a kind that names no icons
// or of no kind, and for a line with fewer fields than its kind's positions need.
bool iconReferencesOf(int page, const QString &line, IconRefWidget *widget);

// A needle line as the frame step reads it; false for any other line.
bool needleUseOf(int page, const QString &line, NeedleUse *needle);

}  // namespace kestrune
