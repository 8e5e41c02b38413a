/*
 * Maps each widget kind that opens dialogs on double click to its row editor, through a fixed
 * table pairing descriptor addresses with editor functions. rowEditorOf scans that table in order
 * and compares addresses, so a kind is found only through the descriptor object listed here, never
 * through a copy of it. A kind absent from the table gets null, and its rows open nothing. The
 * editors themselves come from the menus, pictures, media, text and touch headers included above.
 * Giving a kind dialogs on its rows takes both its editor and an entry here.
 */
#include "designer/window/roweditors.h"

#include "designer/kinds/kinds.h"
#include "designer/kinds/autovar/autovar.h"
#include "designer/kinds/camera/camera.h"
#include "designer/kinds/curve/curve.h"
#include "designer/kinds/batvar/batvar.h"
#include "designer/kinds/biticon/biticon.h"
#include "designer/kinds/button/button.h"
#include "designer/kinds/clock/clock.h"
#include "designer/kinds/cnkeyb/cnkeyb.h"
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
#include "designer/window/roweditors_menus.h"
#include "designer/window/roweditors_pictures.h"
#include "designer/window/roweditors_media.h"
#include "designer/window/roweditors_text.h"
#include "designer/window/roweditors_touch.h"

namespace kestrune {

namespace {

// One table entry: the kind's descriptor, matched by address, and the function that opens its
// rows' editors.
struct KindRowEditor {
    const KindDescriptor *kind;
    RowEditorFn edit;
};

// The window's column of row editors, for the kinds that open dialogs on their rows; every
// other kind (qrcode among them) edits its rows in place.
const KindRowEditor kindRowEditors[] = {
    {&labelKind, label_editRow},         {&numberKind, number_editRow},   {&RTCKind, RTC_editRow},
    {&uitimerKind, uitimer_editRow},     {&textrollKind, textroll_editRow},
    {&pngNumberKind, pngNumber_editRow},
    {&iconKind, icon_editRow},           {&bitIconKind, bitIcon_editRow}, {&gifKind, gif_editRow},
    {&ClockKind, Clock_editRow},         {&needleKind, needle_editRow},   {&progressKind, progress_editRow},
    {&rProgressKind, rProgress_editRow},
    {&buttonKind, button_editRow},       {&batVarKind, batVar_editRow},   {&varAdjKind, varAdj_editRow},
    {&sliderKind, slider_editRow},       {&rtouchKind, rtouch_editRow},
    {&popboxKind, popbox_editRow},       {&slmenuKind, slmenu_editRow},
    {&slidemenuProKind, slidemenuPro_editRow},
    {&keypadKind, keypad_editRow},       {&kbkeyKind, kbkey_editRow},     {&enkeyBKind, enkeyB_editRow},
    {&cnkeyBKind, cnkeyB_editRow},       {&encoderKind, encoder_editRow},
    {&autoVarKind, autoVar_editRow},     {&curveKind, curve_editRow},     {&cameraKind, camera_editRow},
    {&videoKind, video_editRow},         {&wavKind, wav_editRow},
};

}  // namespace

RowEditorFn rowEditorOf(const KindDescriptor &kind)
{
    // Linear scan in table order. The first entry holding the kind's address wins, so a second
    // entry for the same kind would never be returned.
    for (const KindRowEditor &entry : kindRowEditors) {
        if (entry.kind == &kind)
            return entry.edit;
    }
    return nullptr;
}

}  // namespace kestrune
