#include "emulator/elements/registration.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/elementsupport.h"
#include "emulator/elements/media.h"
#include "emulator/elements/pictureelements.h"
#include "emulator/elements/rtc.h"
#include "emulator/elements/textelements.h"
#include "emulator/elements/textroll.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/pagerefresh.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"
#include "shared/kindrecords.h"

#include <utility>

namespace vimbrel::elements {

namespace er = pelmora::elements;
namespace rec = pelmora::records;

namespace {

void drawNumber(const ElementRecord &e, int index)
{
    elementRuntime.numberOrdinal = index;
    number_show(e.fromVariableMemory, recordBytes(e));
}

void drawPngNumber(const ElementRecord &e, int index)
{
    elementRuntime.pngNumberOrdinal = index;
    pngNumber_show(e.fromVariableMemory, recordBytes(e));
}

void loadTextroll(const ElementRecord &e, int index)
{
    if (index < 0 || index >= kTextrollCapacity)
        return;
    const int count = elementRuntime.textrollCount;
    elementRuntime.textrollCount = quint8(index);
    textroll_load(e.fromVariableMemory, recordBytes(e));
    // A refresh reloads one textroll of the page: the later ones go on scrolling.
    elementRuntime.textrollCount = quint8(qMax(count, index + 1));
}

void loadRtc(const ElementRecord &e, int)
{
    RTC_load(e.fromVariableMemory, recordBytes(e));
}

void refillRtc(const ElementRecord &e, int index)
{
    RTC_refill(e.fromVariableMemory, recordBytes(e), index);
}

void labelVice(const ElementRecord &e, const ViceRect &o)
{
    label_drawVice(e.fromVariableMemory, recordBytes(e), o.x, o.y, o.width, o.height);
}

void numberVice(const ElementRecord &e, const ViceRect &o)
{
    number_drawVice(e.fromVariableMemory, recordBytes(e), o.x, o.y, o.width, o.height);
}

void iconVice(const ElementRecord &e, const ViceRect &o)
{
    icon_drawVice(e.fromVariableMemory, recordBytes(e), o.x, o.y, o.width);
}

void bitIconVice(const ElementRecord &e, const ViceRect &o)
{
    bitIcon_drawVice(e.fromVariableMemory, recordBytes(e), o.x, o.y, o.width, o.height);
}

void pngNumberVice(const ElementRecord &e, const ViceRect &o)
{
    pngNumber_drawVice(e.fromVariableMemory, recordBytes(e), o.x, o.y, o.width);
}

void rtcVice(const ElementRecord &e, const ViceRect &o)
{
    RTC_drawVice(e.fromVariableMemory, recordBytes(e), o.x, o.y, o.width);
}

// --- what the page refresh compares ----------------------------------------------------------

quint8 memoryByte(quint32 at) { return at < kVariableBytes ? variableMemory.bytes[at] : quint8(0); }
quint8 shadowByte(quint32 at) { return at < kVariableBytes ? variableShadow.bytes[at] : quint8(0); }

// Label: at most 2W bytes, the first always, ending after a zero byte that follows a zero.
quint32 labelSpan(quint32 from, quint32 words)
{
    const quint32 most = 2 * words;
    for (quint32 i = 1; i < most; ++i)
        if (memoryByte(from + i) == 0 && memoryByte(from + i - 1) == 0)
            return i + 1;
    return most;
}

// qrcode: at most 2W bytes, ending after a zero byte that is followed by a zero byte.
quint32 qrcodeSpan(quint32 from, quint32 words)
{
    const quint32 most = 2 * words;
    for (quint32 i = 0; i < most; ++i)
        if (memoryByte(from + i) == 0 && memoryByte(from + i + 1) == 0)
            return i + 1;
    return most;
}

quint32 sizeBitsSpan(quint32 *byteOffset, int sizeBits)
{
    if (sizeBits == 0) {
        *byteOffset += 1;  // the low byte only
        return 1;
    }
    return 1u << sizeBits;
}

// Label text: words 0..W-1 compared, ending at the first word that is equal and zero.
bool labelTextChanged(quint32 from, quint32 words)
{
    for (quint32 i = 0; i < words; ++i) {
        const quint32 at = from + 2 * i;
        const quint16 now = quint16(memoryByte(at) << 8 | memoryByte(at + 1));
        const quint16 drawn = quint16(shadowByte(at) << 8 | shadowByte(at + 1));
        if (now != drawn)
            return true;
        if (now == 0)
            return false;
    }
    return false;
}

// qrcode text: bytes compared, ending after a zero byte that is followed by a zero byte.
bool qrcodeTextChanged(quint32 from, quint32 words)
{
    for (quint32 i = 0; i < 2 * words; ++i) {
        if (memoryByte(from + i) != shadowByte(from + i))
            return true;
        if (memoryByte(from + i) == 0 && memoryByte(from + i + 1) == 0)
            return false;
    }
    return false;
}

// textroll text: bytes compared, ending where both copies hold two zero bytes in a row.
bool textrollTextChanged(quint32 from, quint32 words)
{
    for (quint32 i = 0; i < 2 * words; ++i) {
        if (memoryByte(from + i) != shadowByte(from + i))
            return true;
        if (i >= 1 && memoryByte(from + i) == 0 && memoryByte(from + i - 1) == 0 && shadowByte(from + i) == 0
            && shadowByte(from + i - 1) == 0)
            return false;
    }
    return false;
}

bool bitChanged(quint16 address, int bit)
{
    return ((readVariable(address) ^ readShadowVariable(address)) >> (bit & 15)) & 1;
}

// label, qrcode, textroll and icon: the variable address leads the payload.
quint32 textFrom(const ElementRecord &e) { return 2u * e.payloadU16(rec::label::writeAddr.offset); }

// The text lengths in words: label and qrcode in their payload's second word, textroll in
// its 16-bit wordLength (the record's and the block's alike).
quint32 labelWords(const ElementRecord &e) { return e.payloadU16(rec::label::wordLength.offset); }
quint32 qrcodeWords(const ElementRecord &e) { return e.payloadU16(rec::qrcode::byteLength.offset); }
quint32 textrollWords(const ElementRecord &e) { return e.payloadU16(rec::textroll::wordLength.offset); }

// The variable bytes each kind shows: label and qrcode texts up to their end mark,
// textroll texts, number and pngNumber by their size bits.
quint32 labelVariableSpan(const ElementRecord &e, quint32 *at)
{
    *at = textFrom(e);
    return labelSpan(*at, labelWords(e));
}
quint32 qrcodeVariableSpan(const ElementRecord &e, quint32 *at)
{
    *at = textFrom(e);
    return qrcodeSpan(*at, qrcodeWords(e));
}
quint32 textrollVariableSpan(const ElementRecord &e, quint32 *at)
{
    *at = textFrom(e);
    return 2u * textrollWords(e);
}
quint32 numberVariableSpan(const ElementRecord &e, quint32 *at)
{
    *at = 2u * e.payloadU16(rec::number::writeAddr.offset);
    return sizeBitsSpan(at, e.payloadU8(rec::number::dataType.offset) & 0x0F);
}
quint32 pngNumberVariableSpan(const ElementRecord &e, quint32 *at)
{
    *at = 2u * e.payloadU16(rec::pngNumber::writeAddr.offset);
    return sizeBitsSpan(at, e.payloadU8(rec::pngNumber::dataType.offset) & 0x0F);
}

template <quint32 (*Span)(const ElementRecord &, quint32 *)>
bool variableSpanChanged(quint16, const ElementRecord &e)
{
    return spanChanged(e, Span);
}

bool labelChanged(quint16, const ElementRecord &e) { return labelTextChanged(textFrom(e), labelWords(e)); }
bool qrcodeChanged(quint16, const ElementRecord &e) { return qrcodeTextChanged(textFrom(e), qrcodeWords(e)); }
bool textrollChanged(quint16, const ElementRecord &e)
{
    return textrollTextChanged(textFrom(e), textrollWords(e));
}

// Whether the vice elements of an owner id changed. Icons and bitIcons read their owner id from
// the record's own payload in both modes (a parameter block ends before it).
bool ownerChanged(quint16 page, quint16 owner)
{
    return owner != er::kNoAddress && viceOwnerVariablesChanged(page, owner) == 1;
}

bool iconChanged(quint16 page, const ElementRecord &e)
{
    return spanChanged(e, oneWordSpan) || ownerChanged(page, quint16(recordField(e, rec::icon::overlay)));
}

bool bitIconChanged(quint16 page, const ElementRecord &e)
{
    return bitChanged(e.payloadU16(rec::bitIcon::writeAddr.offset), e.payloadU8(rec::bitIcon::bitIndex.offset))
        || ownerChanged(page, quint16(recordField(e, rec::bitIcon::overlay)));
}

// An icon drawn through its row in one of the encoder page's modes (1: loaded again over the
// restore copy, 2: redrawn after a write).
void drawIconInMode(quint8 mode, const ElementRecord &e, int index)
{
    engine.iconRedrawMode = mode;
    if (const DisplayKindOps *icon = displayKindOps(er::Icon))
        if (icon->draw)
            icon->draw(e, index);
}

// On a page with an encoder an icon whose variable changed is drawn in the encoder's mode.
void iconEncoderRefresh(const ElementRecord &e, int index)
{
    if (spanChanged(e, oneWordSpan))
        drawIconInMode(2, e, index);
}

void iconEncoderPageLoad(const ElementRecord &e, int index) { drawIconInMode(1, e, index); }

bool labelViceChanged(const ElementRecord &e)
{
    return blockChanged(e) || labelTextChanged(textFrom(e), labelWords(e));
}

template <quint32 (*Span)(const ElementRecord &, quint32 *)>
bool spanViceChanged(const ElementRecord &e)
{
    return blockChanged(e) || spanChanged(e, Span);
}

bool rtcViceChanged(const ElementRecord &) { return pageOps().rtcSecondFlag && pageOps().rtcSecondFlag(); }

bool bitIconViceChanged(const ElementRecord &e)
{
    return !e.fromVariableMemory
        && bitChanged(e.payloadU16(rec::bitIcon::writeAddr.offset), e.payloadU8(rec::bitIcon::bitIndex.offset));
}

void keepNoVariables(const ElementRecord &) {}

DisplayKindOps ops(void (*draw)(const ElementRecord &, int), void (*drawVice)(const ElementRecord &, const ViceRect &))
{
    DisplayKindOps o;
    o.draw = draw;
    o.drawVice = drawVice;
    o.readsParameters = true;
    return o;
}

// A show kind: drawn again in the passes when `changed` finds its variable changed.
DisplayKindOps show(DisplayKindOps o, bool (*changed)(quint16, const ElementRecord &), quint8 refresh)
{
    o.changed = changed;
    o.refresh = refresh;
    return o;
}

constexpr quint8 kShowAnywhere = RedrawWhenChanged | RedrawAfterWrite | DrawOffscreen;

}  // namespace

void registerTextPictureKinds()
{
    DisplayKindOps label = show(ops(drawShow<label_show>, labelVice), labelChanged, kShowAnywhere | ViceKind);
    label.viceChanged = labelViceChanged;
    label.variableSpan = labelVariableSpan;
    registerDisplayKind(er::Label, label);

    DisplayKindOps number = show(ops(drawNumber, numberVice), variableSpanChanged<numberVariableSpan>, kShowAnywhere | ViceKind);
    number.ordinal = &elementLists.numberIndex;
    number.variableSpan = numberVariableSpan;
    number.viceChanged = spanViceChanged<numberVariableSpan>;
    registerDisplayKind(er::Number, number);

    DisplayKindOps icon = show(ops(drawShow<icon_show>, iconVice), iconChanged, kShowAnywhere | ViceKind);
    icon.viceChanged = spanViceChanged<oneWordSpan>;
    icon.encoderRefresh = iconEncoderRefresh;
    icon.encoderPageLoad = iconEncoderPageLoad;
    icon.variableSpan = oneWordSpan;
    registerDisplayKind(er::Icon, icon);

    DisplayKindOps bitIcon = show(ops(drawShow<bitIcon_show>, bitIconVice), bitIconChanged, kShowAnywhere | ViceKind);
    bitIcon.viceChanged = bitIconViceChanged;
    bitIcon.variableSpan = oneWordSpan;
    registerDisplayKind(er::BitIcon, bitIcon);

    DisplayKindOps pngNumber =
        show(ops(drawPngNumber, pngNumberVice), variableSpanChanged<pngNumberVariableSpan>, kShowAnywhere | ViceKind);
    pngNumber.ordinal = &elementLists.pngNumberIndex;
    pngNumber.variableSpan = pngNumberVariableSpan;
    pngNumber.viceChanged = spanViceChanged<pngNumberVariableSpan>;
    registerDisplayKind(er::PngNumber, pngNumber);

    DisplayKindOps qrcode = show(ops(drawShow<qrcode_show>, nullptr), qrcodeChanged, RedrawWhenChanged | DrawOffscreen);
    qrcode.variableSpan = qrcodeVariableSpan;
    registerDisplayKind(er::Qrcode, qrcode);

    DisplayKindOps textroll = show(ops(loadTextroll, nullptr), textrollChanged, RedrawWhenChanged);
    textroll.ordinal = &elementLists.textrollCount;
    textroll.tick = textroll_tick;
    textroll.variableSpan = textrollVariableSpan;
    textroll.tickOrder = 5;
    registerDisplayKind(er::Textroll, textroll);

    DisplayKindOps rtc = ops(loadRtc, rtcVice);
    rtc.refresh = RefillWhenChanged | ViceKind;
    rtc.refill = refillRtc;
    rtc.shadowVariables = keepNoVariables;
    rtc.viceChanged = rtcViceChanged;
    rtc.tick = RTC_tick;
    rtc.tickOrder = 3;
    registerDisplayKind(er::Rtc, rtc);

    // The page-level elements: loaded with the list, never drawn or refreshed.
    for (const auto &row : {std::make_pair(er::Wav, wav_load), std::make_pair(er::Camera, camera_load),
                            std::make_pair(er::Video, video_load)}) {
        DisplayKindOps media;
        media.pageLoad = row.second;
        registerDisplayKind(row.first, media);
    }

    ElementHooks hooks = elementHooks();
    hooks.wavPlay = [](quint16 v) { wav_play(v); };
    hooks.cameraPoll = camera_poll;
    setElementHooks(hooks);
}

}  // namespace vimbrel::elements
