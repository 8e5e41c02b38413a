/*
 * Keeps a single process-wide list of copied widget lines. `copySelectedWidgets` replaces that
 * list with the page's selected lines, so copying with nothing selected leaves the list empty.
 */
#include "designer/window/widgetcopy.h"

#include "designer/kinds/canvasslots.h"
#include "designer/window/canvasmodel.h"

namespace kestrune {

QStringList &widgetClipboard()
{
    // This function-local static is created on first use, and every caller gets this same list.
    static QStringList clipboard;
    return clipboard;
}

void resetWidgetClipboard()
{
    widgetClipboard().clear();
}

QStringList selectedWidgetLines(const QStringList &lines)
{
    QStringList selected;
    // The lines come back in page order, because `placedWidgets` walks the lines in order.
    for (const PlacedWidget &widget : placedWidgets(lines)) {
        if (selectedFlag(*widget.kind, widget.place.slot) == 1)
            selected << lines.at(widget.line);
    }
    return selected;
}

int copySelectedWidgets(const QStringList &lines)
{
    QStringList &clipboard = widgetClipboard();
    clipboard = selectedWidgetLines(lines);
    return clipboard.size();
}

}  // namespace kestrune
