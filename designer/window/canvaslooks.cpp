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

SideIconPlace sideIconPlace(const QRect &menu, const QString &direction, int intervalH, int intervalV,
                            const QSize &picture, float zoom)
{
    const double z = double(zoom);
    SideIconPlace place;
    int x, y;
    if (direction == QLatin1String("Horizontal") || direction == QLatin1String("Horizontal-Loop")) {
        x = menu.x() + intervalV;
        y = menu.y() + menu.height() + intervalH;
        place.side = 2;
    } else {
        x = menu.x() + menu.width() + intervalH;
        y = menu.y() + intervalV;
        place.side = 1;
    }
    place.gap = intervalH;
    place.rect = QRect(int(x * z), int(y * z), int(picture.width() * z), int(picture.height() * z));
    return place;
}

}  // namespace kestrune
