#include "designer/window/widgetfocus.h"

#include "designer/widgets/canvasslots.h"
#include "designer/window/canvaslooks.h"

namespace kestrune {

FlaggedWidget firstFlaggedWidget(const QStringList &lines)
{
    FlaggedWidget found;
    const int n = lines.size();
    for (int i = 0; i < n; ++i) {
        const KindMatch match = kindOf(lines.at(i), kindTestOrder());
        if (!match.kind || !match.kind->readPlacement)
            continue;
        WidgetPlacement place;
        if (!match.kind->readPlacement(lines.at(i), &place))
            continue;
        if (selectedFlag(*match.kind, place.slot) != 1)
            continue;
        QLabel *label = canvasWidgetAt(*match.kind, place.slot);
        if (!label)
            continue;  // nothing on the canvas to show as current
        found.kind = match.kind;
        found.line = i;
        found.place = place;
        found.label = label;
        return found;
    }
    return found;
}

FocusLook focusLookOf(const KindDescriptor &kind, const KindFocus &focus, const QString &line, int lockState,
                      float zoom)
{
    FocusLook look;
    const PreviewRule &rule = focus.rule;
    if (rule.source != PreviewSource::SideIconLabel) {
        const LinePreview preview = previewOfLine(withFocusOperations(kind, focus), rule, line, QImage());
        look.drawn = preview.drawn;
        if (preview.drawn) {
            const int frameMode = lockState == 1 || lockState == 2 ? lockState : 0;
            look.shown = zoomedPicture(preview.picture, zoom, frameMode);
        }
    }
    look.lockedStyle = takesLockedStyle(rule.lockedStyle, true, lockState, look.drawn);
    return look;
}

}  // namespace kestrune
