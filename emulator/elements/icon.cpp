#include "emulator/elements/pictureelements.h"

#include "emulator/elements/elementsupport.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/vicedraw.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/variables.h"
#include "shared/pictureformat.h"

namespace vimbrel::elements {

namespace {

constexpr quint16 kNoOwner = 0xFFFF;
constexpr int kLastIconNumber = 9999;

struct IconFields {
    quint16 writeAddr;
    int x, y;
    int firstIcon;
    quint16 minDisplayID, maxDisplayID, ownerId;
};

IconFields iconFields(quint8 mode, const QByteArray &record)
{
    const Payload p = readPayload(mode, record, 16);
    IconFields f;
    f.writeAddr = p.u16(0);
    f.x = p.u16(2) + popupOffsetX();
    f.y = p.u16(4) + popupOffsetY();
    f.firstIcon = p.u16(6);
    f.minDisplayID = p.u16(10);
    f.maxDisplayID = p.u16(12);
    // The parameter block ends before the owner id: it comes from the record in both modes.
    f.ownerId = readPayload(0, record, 16).u16(14);
    return f;
}

// The picture the value selects; false when the value is out of range.
bool chosenIcon(const IconFields &f, int *icon)
{
    const quint16 v = readVariable(f.writeAddr);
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
    const int w = first.width, h = first.height;
    const int x = f.x, y = f.y;
    if (f.ownerId != kNoOwner) {
        if (overlay)
            copyLayerRect(x, y, l.overlayBackdropLayer, 0, 0, w, h, l.composeLayer);
        else
            composePageBackground(0, 0, x, y, w, h);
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
        if (gifBackdropAt(x, y))
            blitToDisplay(x, y, l.textBackdropLayer, x, y, w, h);
    }
    if (engine.pageHasEncoder == 1)
        copyLayerRect(x, y, l.pageBackgroundLayer, x, y, w, h, l.restoreLayer);
}

// The second pass of a page with an encoder (1) and the redraw after a write (2).
void drawEncoderPass(const IconFields &f)
{
    namespace pic = pelmora::picture;
    DrawingLayers &l = engine.layers;
    int icon = 0;
    if (!chosenIcon(f, &icon)) {
        if (engine.iconRedrawMode == 2) {
            const PictureDescriptor first = iconDescriptor(f.firstIcon);
            blitToDisplay(f.x, f.y, l.restoreLayer, f.x, f.y, first.width, first.height);
        }
        return;
    }
    const PictureDescriptor d = iconDescriptor(icon);
    if (!isDrawable(d))
        return;
    if (d.format == pic::Softpng || d.format == pic::ARGB4444)
        composePageBackground(0, 0, f.x, f.y, d.width, d.height);
    drawPicture(0, 0, l.composeLayer, 0, 0, d.width, d.address, d.width, d.height, d.format);
    if (f.ownerId != kNoOwner)
        drawViceElements(engine.currentPage, f.ownerId, f.x, f.y, d.width, d.height);
    blitToDisplay(0, 0, l.composeLayer, f.x, f.y, d.width, d.height);
}

}  // namespace

void icon_show(quint8 mode, const QByteArray &record)
{
    const IconFields f = iconFields(mode, record);
    if (f.firstIcon <= kLastIconNumber) {
        const quint8 overlay = overlayFlag(record);
        int icon = 0;
        if (engine.iconRedrawMode != 0)
            drawEncoderPass(f);
        else if (!chosenIcon(f, &icon))
            clearIconArea(f, overlay);
        else if (f.ownerId == kNoOwner)
            drawIcon(icon, f.x, f.y, lengthBit7(mode, record) ? 1 : 0, overlay);
        else
            drawIconWithVice(icon, f.x, f.y, f.ownerId, overlay);
    }
    engine.iconRedrawMode = 0;
}

void icon_drawVice(quint8 mode, const QByteArray &record, int ownerX, int ownerY, int ownerWidth)
{
    Q_UNUSED(ownerWidth)
    const IconFields f = iconFields(mode, record);
    int icon = 0;
    if (f.firstIcon > kLastIconNumber || !chosenIcon(f, &icon))
        return;
    const PictureDescriptor d = iconDescriptor(icon);
    if (isDrawable(d))
        drawPicture(f.x - ownerX, f.y - ownerY, engine.layers.composeLayer, 0, 0, d.width, d.address, d.width,
                    d.height, d.format);
}

namespace {

struct BitIconFields {
    int x, y;
    int icon;
    quint16 ownerId;
};

BitIconFields bitIconFields(quint8 mode, const QByteArray &record)
{
    // The parameter block ends before the owner id: it comes from the record in both modes.
    const Payload p = readPayload(mode, record, 12);
    BitIconFields f;
    f.x = p.u16(2) + popupOffsetX();
    f.y = p.u16(4) + popupOffsetY();
    const bool on = (readVariable(p.u16(0)) >> (p.u8(6) & 0x0F)) & 1;
    f.icon = on ? p.u16(9) : p.u16(7);
    f.ownerId = readPayload(0, record, 14).u16(12);
    return f;
}

}  // namespace

void bitIcon_show(quint8 mode, const QByteArray &record)
{
    const BitIconFields f = bitIconFields(mode, record);
    const quint8 overlay = overlayFlag(record);
    if (f.ownerId == kNoOwner) {
        drawIcon(f.icon, f.x, f.y, lengthBit7(mode, record) ? 1 : 0, overlay);
        return;
    }
    const PictureDescriptor d = iconDescriptor(f.icon);
    if (isDrawable(d))
        composeIconWithVice(d, f.x, f.y, f.ownerId, overlay, false);
}

void bitIcon_drawVice(quint8 mode, const QByteArray &record, int ownerX, int ownerY, int ownerWidth, int ownerHeight)
{
    Q_UNUSED(ownerWidth)
    Q_UNUSED(ownerHeight)
    const BitIconFields f = bitIconFields(mode, record);
    const PictureDescriptor d = iconDescriptor(f.icon);
    if (isDrawable(d))
        drawPicture(f.x - ownerX, f.y - ownerY, engine.layers.composeLayer, 0, 0, d.width, d.address, d.width,
                    d.height, d.format);
}

}  // namespace vimbrel::elements
