#pragma once
// The overlap fields of the owner kinds whose own files are not built yet (gif, button,
// batVar, rProgress, rtouch, icon, bitIcon), read and rewritten by the field positions of
// their line layouts: the rectangle, the object name, the overlay group (the field before
// the lock state) and, for button and batVar, whether a released picture is set. A line
// with another number of fields than its layout is not read.

#include "designer/kinds/widgetfields.h"

namespace kestrune {

enum class OwnerLayout { Gif, Button, BatVar, RProgress, Rtouch, Icon, BitIcon };

bool layoutFields(OwnerLayout kind, const QString &line, WidgetFields *fields);
// The line with its overlay field replaced; the line unchanged when it cannot be read.
QString layoutWithOverlay(OwnerLayout kind, const QString &line, quint16 overlay);

template <OwnerLayout Kind>
bool ownerLayoutFields(const QString &line, WidgetFields *fields)
{
    return layoutFields(Kind, line, fields);
}

template <OwnerLayout Kind>
QString ownerLayoutWithOverlay(const QString &line, quint16 overlay)
{
    return layoutWithOverlay(Kind, line, overlay);
}

}  // namespace kestrune
