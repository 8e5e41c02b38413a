/*
 * Reads icon and bitIcon records into field structs and draws the picture their variable selects.
 * An icon maps a variable value in minDisplayID..maxDisplayID to firstIcon plus the value's
 * offset, and restores the area under the first icon when the value is out of range. A bitIcon
 * picks one of two pictures by a single bit of its variable. Each kind has a show path that draws
 * onto the display or overlay, and a drawVice path that draws into the compose layer relative to
 * its owner's origin. icon_show clears engine.iconRedrawMode on every call, so a redraw mode set
 * beforehand applies to that one call only.
 */
#include "emulator/elements/pictureelements.h"

#include "emulator/elements/elementsupport.h"
#include "emulator/elements/encoder.h"
#include "emulator/elements/kindfields.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/vicedraw.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/variables.h"
#include "shared/pictureformat.h"

namespace vimbrel::elements {

IconFields iconFields(quint8 mode, const QByteArray &record)
{
    namespace f_ = pelmora::records::icon;
    const Payload p = readPayload(mode, record, f_::layout.payloadLength);
    IconFields f;
    f.writeAddr = quint16(payloadField(p, f_::writeAddr));
    f.x = int(payloadField(p, f_::x)) + popupOffsetX();
    f.y = int(payloadField(p, f_::y)) + popupOffsetY();
    f.firstIcon = int(payloadField(p, f_::firstIcon));
    f.minDisplayID = quint16(payloadField(p, f_::minDisplayID));
    f.maxDisplayID = quint16(payloadField(p, f_::maxDisplayID));
    // The owner id is read with mode 0 whatever the caller's mode, so a call that reads the
    // parameter block still takes the owner id from the record.
    f.ownerId = quint16(payloadField(readPayload(0, record, f_::layout.payloadLength), f_::overlay));
    return f;
}

BitIconFields bitIconFields(quint8 mode, const QByteArray &record)
{
    namespace f_ = pelmora::records::bitIcon;
    const Payload p = readPayload(mode, record, f_::layout.blockCount);
    BitIconFields f;
    f.writeAddr = quint16(payloadField(p, f_::writeAddr));
    f.x = int(payloadField(p, f_::x)) + popupOffsetX();
    f.y = int(payloadField(p, f_::y)) + popupOffsetY();
    // The mask keeps the bit in 0..15, so the shift in bitIconChosen stays inside the 16-bit
    // variable; for example, a stored 0x13 tests bit 3.
    f.bit = quint8(payloadField(p, f_::bitIndex) & 0x0F);
    f.iconOff = int(payloadField(p, f_::offStateIcon));
    f.iconOn = int(payloadField(p, f_::onStateIcon));
    f.ownerId = quint16(payloadField(readPayload(0, record, f_::layout.payloadLength), f_::overlay));
    return f;
}

namespace {

// An ownerId of this value means the icon has no owning vice element, and it is drawn straight to
// the page instead of through the owner's composition.
constexpr quint16 kNoOwner = 0xFFFF;
// An icon whose firstIcon is above this is skipped by icon_show and icon_drawVice.
constexpr int kLastIconNumber = 9999;

// The picture the value selects; false when the value is out of range.
bool chosenIcon(const IconFields &f, int *icon)
{
    const quint16 v = readVariable(f.writeAddr);
    // The range is inclusive. With min 10, max 15 and firstIcon 200, the value 12 selects picture
    // 202, and 9 or 16 returns false.
    if (v < f.minDisplayID || v > f.maxDisplayID)
        return false;
    *icon = f.firstIcon + v - f.minDisplayID;
    return true;
}

// Out of range: the area of the first icon gets its background back.
void clearIconArea(const IconFields &f, quint8 overlay)
{
    DrawingLayers &l = engine.layers;
    const PictureDescriptor first = iconDescriptor(f.firstIcon);
    // The cleared rectangle always takes the first icon's width and height, whatever picture was
    // drawn there last.
    const int w = first.width, h = first.height;
    const int x = f.x, y = f.y;
    // With an owner, the backdrop and the owner's vice elements are composed again and then copied
    // out. Without one, an overlay icon takes its area from the overlay backdrop, and a page icon
    // redraws that cut of the page picture.
    if (f.ownerId != kNoOwner) {
        composeBackdrop(overlay, x, y, w, h);
        drawViceElements(engine.currentPage, f.ownerId, x, y, w, h);
        if (overlay)
            copyLayerRect(0, 0, l.composeLayer, x, y, w, h, l.overlayLayer);
        else
            blitToDisplay(0, 0, l.composeLayer, x, y, w, h);
    } else if (overlay) {
        copyLayerRect(x, y, l.overlayBackdropLayer, x, y, w, h, l.overlayLayer);
    } else {
        const PagePicture &page = engine.currentPagePicture;
        drawPictureCut(x, y, x, y, w, h, engine.screenWidth, page.address, page.lengthOrColour, page.format);
        // On an encoder page in redraw mode 1 the saved restore layer is shown. Otherwise the text
        // backdrop is shown, but only where a GIF backdrop lies.
        if (engine.pageHasEncoder == 1 && engine.iconRedrawMode == 1)
            blitToDisplay(x, y, l.restoreLayer, x, y, w, h);
        else if (gifBackdropAt(x, y))
            blitToDisplay(x, y, l.textBackdropLayer, x, y, w, h);
    }
    // In the first pass of an encoder page, the page background of the area is saved into the
    // restore layer, which a later mode-2 pass blits back.
    if (engine.pageHasEncoder == 1 && engine.iconRedrawMode == 0)
        copyLayerRect(x, y, l.pageBackgroundLayer, x, y, w, h, l.restoreLayer);
}

// The second pass of a page with an encoder (1) and the redraw after a write (2).
void drawEncoderPass(const IconFields &f)
{
    namespace pic = pelmora::picture;
    DrawingLayers &l = engine.layers;
    int icon = 0;
    if (!chosenIcon(f, &icon)) {
        // Only a redraw after a write (mode 2) restores the area when out of range; the second
        // pass of mode 1 leaves it as it is.
        if (engine.iconRedrawMode == 2) {
            const PictureDescriptor first = iconDescriptor(f.firstIcon);
            blitToDisplay(f.x, f.y, l.restoreLayer, f.x, f.y, first.width, first.height);
        }
        return;
    }
    const PictureDescriptor d = iconDescriptor(icon);
    if (!isDrawable(d))
        return;
    // For these two formats the page background is composed into the compose layer first, so the
    // picture is drawn over the page rather than over what was composed before.
    if (d.format == pic::Softpng || d.format == pic::ARGB4444)
        composePageBackground(0, 0, f.x, f.y, d.width, d.height);
    drawPicture(0, 0, l.composeLayer, 0, 0, d.width, d.address, d.width, d.height, d.format);
    if (f.ownerId != kNoOwner)
        drawViceElements(engine.currentPage, f.ownerId, f.x, f.y, d.width, d.height);
    // The picture's own width and height are blitted, not the first icon's.
    blitToDisplay(0, 0, l.composeLayer, f.x, f.y, d.width, d.height);
}

}  // namespace

void icon_show(quint8 mode, const QByteArray &record)
{
    const IconFields f = iconFields(mode, record);
    if (f.firstIcon <= kLastIconNumber) {
        const quint8 overlay = overlayFlag(record);
        int icon = 0;
        // The icon that shows the encoder's selection keeps its own drawing in every pass.
        if (engine.iconRedrawMode != 0 && f.writeAddr != encoderWriteAddress())
            drawEncoderPass(f);
        else if (!chosenIcon(f, &icon))
            clearIconArea(f, overlay);
        else if (f.ownerId == kNoOwner)
            drawIcon(icon, f.x, f.y, lengthBit7(mode, record) ? 1 : 0, overlay);
        else
            drawIconWithVice(icon, f.x, f.y, f.ownerId, overlay);
    }
    // Reset even when the icon was skipped, so a redraw mode never carries over to the next
    // element.
    engine.iconRedrawMode = 0;
}

void icon_drawVice(quint8 mode, const QByteArray &record, int ownerX, int ownerY, int ownerWidth)
{
    Q_UNUSED(ownerWidth)
    const IconFields f = iconFields(mode, record);
    int icon = 0;
    // An out-of-range value draws nothing here: the owner's composition supplies the background.
    if (f.firstIcon > kLastIconNumber || !chosenIcon(f, &icon))
        return;
    const PictureDescriptor d = iconDescriptor(icon);
    if (isDrawable(d))
        drawPicture(f.x - ownerX, f.y - ownerY, engine.layers.composeLayer, 0, 0, d.width, d.address, d.width,
                    d.height, d.format);
}

namespace {

// The picture the tested bit of the variable selects.
int bitIconChosen(const BitIconFields &f)
{
    // With the variable at 0x0008 and bit 3, the test gives 1 and iconOn is chosen.
    const bool on = (readVariable(f.writeAddr) >> f.bit) & 1;
    return on ? f.iconOn : f.iconOff;
}

}  // namespace

void bitIcon_show(quint8 mode, const QByteArray &record)
{
    const BitIconFields f = bitIconFields(mode, record);
    const int icon = bitIconChosen(f);
    const quint8 overlay = overlayFlag(record);
    // Without an owner, the icon goes to drawIcon with the record's length bit 7 as its flag; a
    // bitIcon has no out-of-range case, so some picture is always requested.
    if (f.ownerId == kNoOwner) {
        drawIcon(icon, f.x, f.y, lengthBit7(mode, record) ? 1 : 0, overlay);
        return;
    }
    const PictureDescriptor d = iconDescriptor(icon);
    if (isDrawable(d))
        composeIconWithVice(d, f.x, f.y, f.ownerId, overlay, false);
}

void bitIcon_drawVice(quint8 mode, const QByteArray &record, int ownerX, int ownerY, int ownerWidth, int ownerHeight)
{
    Q_UNUSED(ownerWidth)
    Q_UNUSED(ownerHeight)
    const BitIconFields f = bitIconFields(mode, record);
    const PictureDescriptor d = iconDescriptor(bitIconChosen(f));
    if (isDrawable(d))
        drawPicture(f.x - ownerX, f.y - ownerY, engine.layers.composeLayer, 0, 0, d.width, d.address, d.width,
                    d.height, d.format);
}

}  // namespace vimbrel::elements
