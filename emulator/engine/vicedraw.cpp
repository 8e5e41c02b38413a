/*
 * Draws the vice elements tied to an owner id from the current vice list, and draws an icon with
 * its owner's vice elements on top. drawViceElements walks the vice list record by record and
 * hands each record of that owner, with the owner's rectangle, to its display kind's drawVice.
 * drawIconWithVice renders the icon into composeLayer at the origin, lets the vice elements draw
 * over it, and then either blits the result to the display or, in overlay mode, copies it into
 * overlayLayer. Transparent formats first get a backdrop laid under them.
 */
#include "emulator/engine/vicedraw.h"

#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"
#include "shared/pictureformat.h"

namespace vimbrel {

void drawViceElements(quint16 page, quint16 owner, int x, int y, int width, int height)
{
    const int length = viceWalkLength(page);
    const QByteArray &list = elementLists.viceList;
    const ViceRect rect{x, y, width, height};
    // Each step is taken from the record at the offset, so records of different lengths are walked
    // in order up to viceWalkLength.
    for (int offset = 0; offset < length; offset += viceRecordStep(list, offset)) {
        const ElementRecord e = viceElement(list, offset);
        if (e.ownerId != owner)
            continue;
        const DisplayKindOps *ops = displayKindOps(pelmora::elements::displayCode(e.typeWord));
        // Only kinds flagged ViceKind that have a drawVice hook draw; other records of the owner
        // are skipped.
        if (ops && (ops->refresh & ViceKind) && ops->drawVice)
            ops->drawVice(e, rect);
    }
}

void drawIconWithVice(int icon, int x, int y, quint16 owner, quint8 overlay)
{
    namespace fl = pelmora::flash;
    namespace pic = pelmora::picture;
    if (icon < 0 || quint32(icon) >= engine.directory[fl::IconCount])
        return;
    const PictureDescriptor d = iconDescriptor(icon);
    // The descriptor is recorded even when the icon then turns out to have nothing to draw.
    engine.lastPictureDescriptor.address = d.address;
    engine.lastPictureDescriptor.length = d.length;
    // A missing icon draws nothing: its vice elements would land on whatever composeLayer holds.
    if (d.length == 0 || d.format == pic::NoPicture)
        return;
    // These three formats carry alpha, so the pixels under the icon must be in place before it is
    // drawn.
    const bool transparent = d.format == pic::Softpng || d.format == pic::ARGB4444 || d.format == pic::ARGB8888;
    DrawingLayers &l = engine.layers;
    if (overlay == 0) {
        if (transparent)
            composePageBackground(0, 0, x, y, d.width, d.height);
        drawPicture(0, 0, l.composeLayer, 0, 0, d.width, d.address, d.width, d.height, d.format);
        drawViceElements(engine.currentPage, owner, x, y, d.width, d.height);
        blitToDisplay(0, 0, l.composeLayer, x, y, d.width, d.height);
        return;
    }
    // When the layer is too small, each short side becomes the icon's side and any other side
    // becomes the screen's, capped at kMaxScreenSide. Example: a 480x272 layer, an 800x480 screen
    // and a 600x200 icon give a 600x480 layer. The new layer starts opaque black.
    if (l.composeLayer.width() < d.width || l.composeLayer.height() < d.height) {
        const int width = qMin<int>(kMaxScreenSide, l.composeLayer.width() < d.width ? d.width : engine.screenWidth);
        const int height =
            qMin<int>(kMaxScreenSide, l.composeLayer.height() < d.height ? d.height : engine.screenHeight);
        QImage larger(width, height, QImage::Format_ARGB32_Premultiplied);
        larger.fill(0xFF000000);
        l.composeLayer = larger;
    }
    if (transparent)
        copyLayerRect(x, y, l.overlayBackdropLayer, 0, 0, d.width, d.height, l.composeLayer);
    drawPicture(0, 0, l.composeLayer, 0, 0, d.width, d.address, d.width, d.height, d.format);
    drawViceElements(engine.currentPage, owner, x, y, d.width, d.height);
    // The result goes into overlayLayer at (x, y) rather than to the display.
    copyLayerRect(0, 0, l.composeLayer, x, y, d.width, d.height, l.overlayLayer);
}

}  // namespace vimbrel
