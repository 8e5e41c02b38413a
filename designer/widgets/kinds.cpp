/*
 * Defines the descriptors of the kinds without a file of their own, and the four fixed lists
 * through which every kind is reached. kindTable() gives each kind a position that kindIndex()
 * reports. kindOf() walks one of three 33-entry test orders by prefix, while kindByPrefix() needs
 * an exact prefix. Each list is a function-local static built on its first call, so the references
 * and addresses handed out stay the same for the whole run, and kindOf() relies on that.
 */
#include "designer/widgets/kinds.h"

#include "designer/common/valuetext.h"
#include "designer/widgets/label.h"
#include "designer/widgets/number.h"
#include "designer/widgets/pngnumber.h"
#include "designer/widgets/qrcode.h"
#include "designer/widgets/rtc.h"
#include "designer/widgets/textroll.h"
#include "designer/widgets/uitimer.h"

namespace kestrune {

namespace {

// The kinds whose files come later; their operations are null until then.
using EC = ElementClass;

// Five kinds here share the error text "Error edit index:", so the text alone does not tell which
// kind a failed line was.
constexpr KindDescriptor buttonKind = makeKind("button", EC::Touch, 128, "Error button index:");
constexpr KindDescriptor iconKind = makeKind("icon", EC::Display, 128, "Error edit index:");
constexpr KindDescriptor bitIconKind = makeKind("bitIcon", EC::Display, 128, "Error edit index:");
constexpr KindDescriptor gifKind = makeKind("gif", EC::Display, 32, "Error gif index:");
constexpr KindDescriptor varAdjKind = makeKind("varAdj", EC::Touch, 256, "Error varAdj index:");
constexpr KindDescriptor sliderKind = makeKind("slider", EC::Touch, 32, "Error Slider index:");
constexpr KindDescriptor ClockKind = makeKind("Clock", EC::Display, 8, "Error edit index:");
constexpr KindDescriptor keypadKind = makeKind("keypad", EC::Touch, 128, "Error keypad index:");
constexpr KindDescriptor kbkeyKind = makeKind("kbkey", EC::Touch, 200, "Error KBKey index:");
constexpr KindDescriptor wavKind = makeKind("wav", EC::Display, 32, "Error edit index:");
constexpr KindDescriptor slmenuKind = makeKind("slmenu", EC::Touch, 64, "Error SlMenu index:");
// withIconLabels() is applied inside a constexpr initializer, so it must be usable at compile
// time; slidemenuPro is the only kind here that gets it.
constexpr KindDescriptor slidemenuProKind = makeKind("slidemenuPro", EC::Touch, 1, "Error SlMenu index:").withIconLabels();
constexpr KindDescriptor rtouchKind = makeKind("rtouch", EC::Touch, 32, "Error RTouch index:");
constexpr KindDescriptor progressKind = makeKind("progress", EC::Display, 32, "Error Progress index:");
constexpr KindDescriptor rProgressKind = makeKind("rProgress", EC::Display, 32, "Error RProg index:");
constexpr KindDescriptor enkeyBKind = makeKind("enkeyB", EC::Touch, 128, "Error EN_KB index:");
constexpr KindDescriptor cnkeyBKind = makeKind("cnkeyB", EC::Touch, 128, "Error CN_KB index:");
// Among the descriptors defined here, only batVar, curve, popbox and encoder chain withTrace.
constexpr KindDescriptor batVarKind = makeKind("batVar", EC::Touch, 128, "Error BatchVar index:").withTrace("Draw batVar");
constexpr KindDescriptor curveKind = makeKind("curve", EC::Display, 12, "Error edit index:").withTrace("Draw curve");
constexpr KindDescriptor popboxKind = makeKind("popbox", EC::Touch, 64, "Error PopBox index:").withTrace("Draw popupbox");
constexpr KindDescriptor encoderKind = makeKind("encoder", EC::Touch, 8, "Error Encoder index:").withTrace("Draw encoder");
constexpr KindDescriptor cameraKind = makeKind("camera", EC::Display, 4, "Error Camera index:");
constexpr KindDescriptor videoKind = makeKind("video", EC::Display, 1, "Error Video index:");
constexpr KindDescriptor autoVarKind = makeKind("autoVar", EC::Display, 64, "Error AutoVar index:");
// A needle beyond its table creates nothing and says nothing.
constexpr KindDescriptor needleKind = makeKind("needle", EC::Display, 16, "");

}  // namespace

// kindIndex() reports positions in this table, so reordering it changes every kind's index; the 32
// entries are distinct and none is null.
const std::array<const KindDescriptor *, kindCount> &kindTable()
{
    static const std::array<const KindDescriptor *, kindCount> table = {
        &labelKind,   &buttonKind,  &numberKind,       &iconKind,   &bitIconKind,  &gifKind,
        &varAdjKind,  &sliderKind,  &RTCKind,          &qrcodeKind, &ClockKind,    &keypadKind,
        &kbkeyKind,   &textrollKind, &pngNumberKind,   &wavKind,    &slmenuKind,   &slidemenuProKind,
        &rtouchKind,  &progressKind, &rProgressKind,   &enkeyBKind, &cnkeyBKind,   &batVarKind,
        &curveKind,   &popboxKind,  &encoderKind,      &uitimerKind, &cameraKind,  &videoKind,
        &autoVarKind, &needleKind,
    };
    return table;
}

// The 19 kinds before the null entry include every Display kind defined in this file, and all 13
// after it are Touch kinds, so "Page:" is reported only once none of the first 19 prefixes begins
// the text.
const KindOrder &kindTestOrder()
{
    // The null entry is the page header test "Page:".
    static const KindOrder order = {
        &labelKind,   &numberKind,  &iconKind,    &bitIconKind,   &gifKind,     &RTCKind,       &uitimerKind,
        &qrcodeKind,  &ClockKind,   &textrollKind, &pngNumberKind, &wavKind,    &progressKind,  &rProgressKind,
        &curveKind,   &cameraKind,  &videoKind,   &autoVarKind,   &needleKind,  nullptr,        &buttonKind,
        &varAdjKind,  &sliderKind,  &keypadKind,  &kbkeyKind,     &slmenuKind,  &slidemenuProKind, &rtouchKind,
        &enkeyBKind,  &cnkeyBKind,  &batVarKind,  &popboxKind,    &encoderKind,
    };
    return order;
}

// Same as loadKindOrder() except that uitimer is tested right after RTC rather than after encoder;
// the final null fills KindOrder's extra slot and kindOf() skips it.
const KindOrder &addKindOrder()
{
    static const KindOrder order = {
        &labelKind,    &numberKind,  &buttonKind,   &iconKind,    &bitIconKind,      &gifKind,     &varAdjKind,
        &sliderKind,   &RTCKind,     &uitimerKind,  &qrcodeKind,  &ClockKind,        &keypadKind,  &kbkeyKind,
        &textrollKind, &pngNumberKind, &wavKind,    &slmenuKind,  &slidemenuProKind, &rtouchKind,  &progressKind,
        &rProgressKind, &enkeyBKind, &cnkeyBKind,   &batVarKind,  &curveKind,        &popboxKind,  &encoderKind,
        &cameraKind,   &videoKind,   &autoVarKind,  &needleKind,  nullptr,
    };
    return order;
}

// Matches kindTable() except that number is tested before button.
const KindOrder &loadKindOrder()
{
    static const KindOrder order = {
        &labelKind,    &numberKind,  &buttonKind,   &iconKind,    &bitIconKind,      &gifKind,     &varAdjKind,
        &sliderKind,   &RTCKind,     &qrcodeKind,   &ClockKind,   &keypadKind,       &kbkeyKind,   &textrollKind,
        &pngNumberKind, &wavKind,    &slmenuKind,   &slidemenuProKind, &rtouchKind,  &progressKind, &rProgressKind,
        &enkeyBKind,   &cnkeyBKind,  &batVarKind,   &curveKind,   &popboxKind,       &encoderKind, &uitimerKind,
        &cameraKind,   &videoKind,   &autoVarKind,  &needleKind,  nullptr,
    };
    return order;
}

// Returns at the first prefix that begins the text, so a prefix that begins another would have to
// be tested after it; no match leaves both fields empty and the result false.
KindMatch kindOf(const QString &text, const KindOrder &order)
{
    KindMatch match;
    // The page test depends on the address of the static order, not on its contents, so a copy of
    // kindTestOrder() is searched like the other orders. A "Page:" text that no earlier prefix
    // begins gives pageHeader with kindTestOrder() and no match with loadKindOrder().
    const bool withPageTest = &order == &kindTestOrder();
    for (const KindDescriptor *kind : order) {
        if (!kind) {
            if (withPageTest && text.startsWith(QLatin1String("Page:"))) {
                match.pageHeader = true;
                return match;
            }
            continue;
        }
        if (text.startsWith(QLatin1String(kind->prefix))) {
            match.kind = kind;
            return match;
        }
    }
    return match;
}

// Needs the text to equal a prefix, not just begin with it; the search runs in kindTable() order.
const KindDescriptor *kindByPrefix(const QString &prefix)
{
    for (const KindDescriptor *kind : kindTable()) {
        if (prefix == QLatin1String(kind->prefix))
            return kind;
    }
    return nullptr;
}

// Linear search by address; null, or a descriptor not in kindTable(), gives -1.
int kindIndex(const KindDescriptor *kind)
{
    const auto &table = kindTable();
    for (int i = 0; i < kindCount; ++i) {
        if (table[size_t(i)] == kind)
            return i;
    }
    return -1;
}

// The whole name, prefix included, goes to parseDecField, whose rules decide which digits count.
int slotNumberOf(const QString &name)
{
    return parseDecField(name);
}

}  // namespace kestrune
