/*
 * Finds the widget to make current and works out its focused look. `firstFlaggedWidget` scans the
 * placed widgets in line order and returns the first selected one that has a canvas label, or a
 * default with a null kind. `focusLookOf` draws the focus row's preview unless the rule's source
 * is `SideIconLabel`, zooms it and frames it by lock state, then decides the locked style from the
 * rule.
 */
#include "designer/window/widgetfocus.h"

#include "designer/kinds/canvasslots.h"
#include "designer/window/canvaslooks.h"
#include "designer/window/canvasmodel.h"

namespace kestrune {

FlaggedWidget firstFlaggedWidget(const QStringList &lines)
{
    for (const PlacedWidget &widget : placedWidgets(lines)) {
        if (selectedFlag(*widget.kind, widget.place.slot) != 1)
            continue;
        QLabel *label = canvasWidgetAt(*widget.kind, widget.place.slot);
        if (!label)
            continue;  // nothing on the canvas to show as current
        return FlaggedWidget{widget.kind, widget.line, widget.place, label};
    }
    return FlaggedWidget();
}

FocusLook focusLookOf(const KindDescriptor &kind, const KindFocus &focus, const QString &line, int lockState,
                      float zoom)
{
    FocusLook look;
    const PreviewRule &rule = focus.rule;
    if (rule.source != PreviewSource::SideIconLabel) {
        // An empty `QImage` is passed as the background for the preview.
        const LinePreview preview = previewOfLine(withFocusOperations(kind, focus), rule, line, QImage());
        look.drawn = preview.drawn;
        if (preview.drawn) {
            // Lock states other than 1 and 2 become frame mode 0; for example, 3 draws no frame.
            const int frameMode = lockState == 1 || lockState == 2 ? lockState : 0;
            look.shown = zoomedPicture(preview.picture, zoom, frameMode);
        }
    }
    look.lockedStyle = takesLockedStyle(rule.lockedStyle, true, lockState, look.drawn);
    return look;
}

}  // namespace kestrune
