#include "emulator/elements/pictureelements.h"

#include "emulator/elements/elementsupport.h"
#include "emulator/elements/rtc.h"
#include "emulator/elements/textelements.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"
#include "shared/pictureformat.h"

namespace vimbrel::elements {

namespace er = pelmora::elements;
namespace fl = pelmora::flash;

void drawViceElements(int page, quint16 ownerId, int x, int y, int width, int height)
{
    if (page < 0 || quint32(page) >= engine.directory[fl::VicePageCount])
        return;
    const quint64 entry = quint64(engine.directory[fl::VicePartStart]) + quint64(fl::kViceEntrySize) * quint64(page);
    if (!flashSpanInside(entry, fl::kViceEntrySize))
        return;
    const quint32 address = flashU32(entry);
    const quint16 length = flashU16(entry + 4);
    if (!flashSpanInside(address, length))
        return;
    QByteArray list(length, '\0');
    flashRead(list.data(), address, length);
    er::ViceView view;
    for (int offset = 0; offset < list.size() && er::readViceElement(list, offset, &view); offset += view.size) {
        if (view.ownerId != ownerId)
            continue;
        const QByteArray record = list.mid(offset + 2, view.size - 2);
        const quint8 mode = view.parameterAddr != er::kNoAddress ? 1 : 0;
        switch (view.code) {
        case er::Label: label_drawVice(mode, record, x, y, width, height); break;
        case er::Number: number_drawVice(mode, record, x, y, width, height); break;
        case er::Icon: icon_drawVice(mode, record, x, y, width); break;
        case er::PngNumber: pngNumber_drawVice(mode, record, x, y, width); break;
        case er::Rtc: RTC_drawVice(mode, record, x, y, width); break;
        case er::BitIcon: bitIcon_drawVice(mode, record, x, y, width, height); break;
        default: break;
        }
    }
}

void composeIconWithVice(const PictureDescriptor &d, int x, int y, quint16 ownerId, quint8 overlay, bool sixIsAlpha)
{
    namespace pic = pelmora::picture;
    DrawingLayers &l = engine.layers;
    const int w = d.width, h = d.height;
    const bool alpha = d.format == pic::Softpng || d.format == pic::ARGB4444 || (sixIsAlpha && d.format == pic::ARGB8888);
    if (alpha) {
        if (overlay)
            copyLayerRect(x, y, l.overlayBackdropLayer, 0, 0, w, h, l.composeLayer);
        else
            composePageBackground(0, 0, x, y, w, h);
    }
    drawPicture(0, 0, l.composeLayer, 0, 0, w, d.address, w, h, d.format);
    drawViceElements(engine.currentPage, ownerId, x, y, w, h);
    if (overlay)
        copyLayerRect(0, 0, l.composeLayer, x, y, w, h, l.overlayLayer);
    else
        blitToDisplay(0, 0, l.composeLayer, x, y, w, h);
}

void drawIconWithVice(int icon, int x, int y, quint16 ownerId, quint8 overlay)
{
    const PictureDescriptor d = iconDescriptor(icon);
    if (isDrawable(d))
        composeIconWithVice(d, x, y, ownerId, overlay, true);
}

}  // namespace vimbrel::elements
