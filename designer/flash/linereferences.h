#pragma once
// What the resource steps of the build read from a page's widget lines: the icon
// references of every kind that names icons, and the animated needles. Kinds whose own
// files are built are read through their parsers; for the others the field positions of
// their line layouts are used.

#include "designer/flash/iconrefcheck.h"
#include "designer/flash/needleframes.h"

namespace kestrune {

// The fields of a widget line behind its object name, without the closing ";".
QStringList widgetLineFields(const QString &line);
// The widget's object name and ":".
QString widgetLineKey(const QString &line);

// The icon references of one widget line, in the kinds' test order (icon, bitIcon, RTC,
// uitimer, pngNumber, rProgress, button, batVar, rtouch, needle); false for a line of a
// kind that names no icons or whose layout the build does not know.
bool iconReferencesOf(int page, const QString &line, IconRefWidget *widget);

// A needle line as the frame step reads it; false for any other line.
bool needleUseOf(int page, const QString &line, NeedleUse *needle);

}  // namespace kestrune
