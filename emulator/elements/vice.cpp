/*
 * Draws an icon together with the vice elements of ownerId on the current page. The icon goes into
 * the compose layer at its origin and the vice elements are drawn over it. The result is then
 * copied to the overlay layer or to the display.
 */
#include "emulator/elements/pictureelements.h"

#include "emulator/elements/elementsupport.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/vicedraw.h"
#include "emulator/engine/pictures.h"
#include "shared/pictureformat.h"

namespace vimbrel::elements {

void composeIconWithVice(const PictureDescriptor &d, int x, int y, quint16 ownerId, quint8 overlay, bool sixIsAlpha)
{
    namespace pic = pelmora::picture;
    DrawingLayers &l = engine.layers;
    const int w = d.width, h = d.height;
    // Only alpha formats get a backdrop first, so their transparent pixels show what lies beneath;
    // ARGB8888 counts as alpha only when the caller asks for it.
    const bool alpha = d.format == pic::Softpng || d.format == pic::ARGB4444 || (sixIsAlpha && d.format == pic::ARGB8888);
    if (alpha)
        composeBackdrop(overlay, x, y, w, h);
    drawPicture(0, 0, l.composeLayer, 0, 0, w, d.address, w, h, d.format);
    drawViceElements(engine.currentPage, ownerId, x, y, w, h);
    if (overlay)
        copyLayerRect(0, 0, l.composeLayer, x, y, w, h, l.overlayLayer);
    else
        blitToDisplay(0, 0, l.composeLayer, x, y, w, h);
}

}  // namespace vimbrel::elements
