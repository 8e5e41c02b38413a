// The one table that lists the kind units, whose descriptors come from their own folders,
// and the orders in which callers test a text against the prefixes.
#include "designer/kinds/kinds.h"

#include "designer/kinds/autovar/autovar.h"
#include "designer/kinds/batvar/batvar.h"
#include "designer/kinds/biticon/biticon.h"
#include "designer/kinds/button/button.h"
#include "designer/kinds/camera/camera.h"
#include "designer/kinds/clock/clock.h"
#include "designer/kinds/cnkeyb/cnkeyb.h"
#include "designer/kinds/curve/curve.h"
#include "designer/kinds/encoder/encoder.h"
#include "designer/kinds/enkeyb/enkeyb.h"
#include "designer/kinds/gif/gif.h"
#include "designer/kinds/icon/icon.h"
#include "designer/kinds/kbkey/kbkey.h"
#include "designer/kinds/keypad/keypad.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/needle/needle.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/pngnumber/pngnumber.h"
#include "designer/kinds/popbox/popbox.h"
#include "designer/kinds/progress/progress.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/kinds/rprogress/rprogress.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/kinds/rtouch/rtouch.h"
#include "designer/kinds/slidemenupro/slidemenupro.h"
#include "designer/kinds/slider/slider.h"
#include "designer/kinds/slmenu/slmenu.h"
#include "designer/kinds/textroll/textroll.h"
#include "designer/kinds/uitimer/uitimer.h"
#include "designer/kinds/varadj/varadj.h"
#include "designer/kinds/video/video.h"
#include "designer/kinds/wav/wav.h"

namespace kestrune {

// kindIndex returns a kind's position in this array and kindByPrefix scans it in this order, so
// moving an entry changes a kind's index. Each of the 32 descriptors appears once.
const std::array<const KindDescriptor *, kindCount> &kindTable()
{
    // A function-local static: it is built on the first call, and the reference returned stays
    // valid for the life of the program.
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

// kindOf returns the first kind whose prefix begins the text, so where one prefix begins another,
// the longer one has to be listed first. The focus table also takes its row order from this order.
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
    // kindOf recognises this order by its address, so only this returned object gets the "Page:"
    // test at its null entry; a copy of the array does not.
    return order;
}

// The 32 kinds, with the extra KindOrder slot left null at the end; kindOf skips that null and
// makes no page-header test for it.
const KindOrder &addKindOrder()
{
    // Differs from the load order only in where uitimer stands: here it comes right after RTC.
    static const KindOrder order = {
        &labelKind,    &numberKind,  &buttonKind,   &iconKind,    &bitIconKind,      &gifKind,     &varAdjKind,
        &sliderKind,   &RTCKind,     &uitimerKind,  &qrcodeKind,  &ClockKind,        &keypadKind,  &kbkeyKind,
        &textrollKind, &pngNumberKind, &wavKind,    &slmenuKind,  &slidemenuProKind, &rtouchKind,  &progressKind,
        &rProgressKind, &enkeyBKind, &cnkeyBKind,   &batVarKind,  &curveKind,        &popboxKind,  &encoderKind,
        &cameraKind,   &videoKind,   &autoVarKind,  &needleKind,  nullptr,
    };
    return order;
}

// Follows the kindTable order, with number swapped ahead of button and uitimer after encoder.
const KindOrder &loadKindOrder()
{
    static const KindOrder order = {
        &labelKind,    &numberKind,  &buttonKind,   &iconKind,    &bitIconKind,      &gifKind,     &varAdjKind,
        &sliderKind,   &RTCKind,     &qrcodeKind,   &ClockKind,   &keypadKind,       &kbkeyKind,   &textrollKind,
        &pngNumberKind, &wavKind,    &slmenuKind,   &slidemenuProKind, &rtouchKind,  &progressKind, &rProgressKind,
        &enkeyBKind,   &cnkeyBKind,  &batVarKind,   &curveKind,   &popboxKind,       &encoderKind, &uitimerKind,
        &cameraKind,   &videoKind,   &autoVarKind,  &needleKind,  nullptr,
    };
    // The trailing null only fills the kindCount + 1 slots of KindOrder.
    return order;
}

}  // namespace kestrune
