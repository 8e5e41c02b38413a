#include "emulator/elements/registration.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/media.h"
#include "emulator/elements/pictureelements.h"
#include "emulator/elements/rtc.h"
#include "emulator/elements/textelements.h"
#include "emulator/elements/textroll.h"
#include "emulator/engine/elementdispatch.h"
#include "shared/elementrecords.h"

namespace vimbrel::elements {

namespace er = pelmora::elements;

namespace {

QByteArray recordOf(const ElementRecord &e)
{
    return QByteArray(reinterpret_cast<const char *>(e.record), qMax(0, e.recordSize));
}

template <void (*Show)(quint8, const QByteArray &)>
void drawShow(const ElementRecord &e, int)
{
    Show(e.fromVariableMemory, recordOf(e));
}

void drawNumber(const ElementRecord &e, int index)
{
    elementRuntime.numberOrdinal = index;
    number_show(e.fromVariableMemory, recordOf(e));
}

void drawPngNumber(const ElementRecord &e, int index)
{
    elementRuntime.pngNumberOrdinal = index;
    pngNumber_show(e.fromVariableMemory, recordOf(e));
}

void loadTextroll(const ElementRecord &e, int index)
{
    if (index < 0 || index >= kTextrollCapacity)
        return;
    const int count = elementRuntime.textrollCount;
    elementRuntime.textrollCount = quint8(index);
    textroll_load(e.fromVariableMemory, recordOf(e));
    // A refresh reloads one textroll of the page: the later ones go on scrolling.
    elementRuntime.textrollCount = quint8(qMax(count, index + 1));
}

void loadRtc(const ElementRecord &e, int)
{
    RTC_load(e.fromVariableMemory, recordOf(e));
}

void refillRtc(const ElementRecord &e, int index)
{
    RTC_refill(e.fromVariableMemory, recordOf(e), index);
}

void labelVice(const ElementRecord &e, const ViceRect &o)
{
    label_drawVice(e.fromVariableMemory, recordOf(e), o.x, o.y, o.width, o.height);
}

void numberVice(const ElementRecord &e, const ViceRect &o)
{
    number_drawVice(e.fromVariableMemory, recordOf(e), o.x, o.y, o.width, o.height);
}

void iconVice(const ElementRecord &e, const ViceRect &o)
{
    icon_drawVice(e.fromVariableMemory, recordOf(e), o.x, o.y, o.width);
}

void bitIconVice(const ElementRecord &e, const ViceRect &o)
{
    bitIcon_drawVice(e.fromVariableMemory, recordOf(e), o.x, o.y, o.width, o.height);
}

void pngNumberVice(const ElementRecord &e, const ViceRect &o)
{
    pngNumber_drawVice(e.fromVariableMemory, recordOf(e), o.x, o.y, o.width);
}

void rtcVice(const ElementRecord &e, const ViceRect &o)
{
    RTC_drawVice(e.fromVariableMemory, recordOf(e), o.x, o.y, o.width);
}

DisplayKindOps ops(void (*draw)(const ElementRecord &, int), void (*drawVice)(const ElementRecord &, const ViceRect &))
{
    DisplayKindOps o;
    o.draw = draw;
    o.drawVice = drawVice;
    return o;
}

}  // namespace

void registerTextPictureKinds()
{
    registerDisplayKind(er::Label, ops(drawShow<label_show>, labelVice));
    registerDisplayKind(er::Number, ops(drawNumber, numberVice));
    registerDisplayKind(er::Icon, ops(drawShow<icon_show>, iconVice));
    registerDisplayKind(er::BitIcon, ops(drawShow<bitIcon_show>, bitIconVice));
    registerDisplayKind(er::PngNumber, ops(drawPngNumber, pngNumberVice));
    registerDisplayKind(er::Qrcode, ops(drawShow<qrcode_show>, nullptr));
    DisplayKindOps textroll = ops(loadTextroll, nullptr);
    textroll.tick = textroll_tick;
    registerDisplayKind(er::Textroll, textroll);
    DisplayKindOps rtc = ops(loadRtc, rtcVice);
    rtc.refill = refillRtc;
    rtc.tick = RTC_tick;
    registerDisplayKind(er::Rtc, rtc);

    ElementHooks hooks = elementHooks();
    hooks.wavPlay = [](quint16 v) { wav_play(v); };
    hooks.cameraPoll = camera_poll;
    setElementHooks(hooks);
}

}  // namespace vimbrel::elements
