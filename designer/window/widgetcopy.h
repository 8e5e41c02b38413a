#pragma once
// The widget clipboard: the lines of the widgets copied last, in page order, which a
// paste puts on a page again. One list for the window, emptied by resetWidgetClipboard.

#include <QStringList>

namespace kestrune {

QStringList &widgetClipboard();
void resetWidgetClipboard();

// The lines of the widgets whose selected flag is set (a slot beyond its kind's table is
// never set), in page order.
QStringList selectedWidgetLines(const QStringList &lines);

// Empties the clipboard and fills it with selectedWidgetLines(lines); returns how many.
int copySelectedWidgets(const QStringList &lines);

}  // namespace kestrune
