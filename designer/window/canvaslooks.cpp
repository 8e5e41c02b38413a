/*
 * Decides whether a widget takes the locked style sheet: only a selected widget in lock state 2
 * can, and then its rule's locked style decides.
 */
#include "designer/window/canvaslooks.h"

#include "designer/common/picturepreview.h"

namespace kestrune {

bool takesLockedStyle(LockedStyle style, bool selected, int lockState, bool previewDrawn)
{
    if (!selected || lockState != 2)
        return false;
    switch (style) {
    case LockedStyle::Never:
        return false;
    case LockedStyle::IfNoPreview:
        return !previewDrawn;
    case LockedStyle::Always:
        return true;
    }
    return false;
}

}  // namespace kestrune
