// The columns of the kind table that paste, clone, lock and the layout commands use: each
// kind's capacity and the message shown when its slots are taken, and the built kinds'
// work-record operations (renumber, lock state, fresh addresses, multi-language option)
// and a line with another rectangle.

#include "designer/common/designerstate.h"
#include "designer/kinds/batvar/batvar.h"
#include "designer/kinds/biticon/biticon.h"
#include "designer/kinds/button/button.h"
#include "designer/kinds/icon/icon.h"
#include "designer/kinds/kinds.h"
#include "designer/kinds/clock/clock.h"
#include "designer/kinds/gif/gif.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/needle/needle.h"
#include "designer/kinds/number/number.h"
#include "designer/kinds/pngnumber/pngnumber.h"
#include "designer/kinds/popbox/popbox.h"
#include "designer/kinds/progress/progress.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/kinds/rprogress/rprogress.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/kinds/slidemenupro/slidemenupro.h"
#include "designer/kinds/rtouch/rtouch.h"
#include "designer/kinds/slider/slider.h"
#include "designer/kinds/slmenu/slmenu.h"
#include "designer/kinds/textroll/textroll.h"
#include "designer/kinds/uitimer/uitimer.h"
#include "designer/kinds/varadj/varadj.h"

#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace kestrune;

namespace {

struct FullEntry {
    const char *prefix;
    int capacity;
    const char *message;
    bool info;
};

// Every kind, in the order paste tests the prefixes.
const FullEntry fullEntries[] = {
    {"label", 512, "New Label id is over the maximum", false},
    {"number", 512, "New Number id is over the maximum", false},
    {"button", 128, "New Button id is over the maximum", false},
    {"icon", 128, "New Icon id is over the maximum", false},
    {"bitIcon", 128, "New Icon id is over the maximum", false},
    {"gif", 32, "New Gif id is over the maximum", false},
    {"varAdj", 256, "New varAdj id is over the maximum", false},
    {"slider", 32, "New Slider id is over the maximum", false},
    {"RTC", 16, "New RTC id is over the maximum", false},
    {"uitimer", 8, "New UITimer id is over the maximum", false},
    {"qrcode", 16, "New QRCode id is over the maximum", false},
    {"Clock", 8, "New Clock id is over the maximum", false},
    {"keypad", 128, "New Keypad id is over the maximum", false},
    {"kbkey", 200, "New KBkey id is over the maximum", false},
    {"textroll", 32, "New Textroll id is over the maximum", false},
    {"pngNumber", 512, "New pngNumber id is over the maximum", false},
    {"wav", 32, "New Wav id is over the maximum", false},
    {"slmenu", 64, "New SlMenu id is over the maximum", false},
    {"slidemenuPro", 1, "New SlMenu id is over the maximum", false},
    {"rtouch", 32, "New RTouch id is over the maximum", false},
    {"progress", 32, "New Progress id is over the maximum", false},
    {"rProgress", 32, "New rProgress id is over the maximum", false},
    {"enkeyB", 128, "New EN_KB id is over the maximum", false},
    {"cnkeyB", 128, "New CN_KB id is over the maximum", false},
    {"batVar", 128, "New batVar id is over the maximum", false},
    {"curve", 12, "New Curve id is over the maximum", false},
    {"popbox", 64, "New PopBox id is over the maximum", false},
    {"encoder", 8, "New Encoder id is over the maximum", false},
    {"camera", 4, "New camera id is over the maximum", false},
    {"video", 1, "New Video id is over the maximum", true},
    {"autoVar", 64, "New autoVar id is over the maximum", false},
    {"needle", 16, "New needle id is over the maximum", false},
};

const QStringList builtKinds = {"label",    "number",    "pngNumber", "qrcode", "RTC",          "textroll", "uitimer",
                                 "icon",     "bitIcon",   "gif",       "Clock",  "needle",       "progress", "rProgress",
                                 "slmenu", "slidemenuPro", "button", "batVar", "popbox", "varAdj", "slider", "rtouch"};

// The line of a record as the kind's reader and writer keep it (written, read, written).
template <typename Record, typename Reader, typename Writer>
QString keptLine(Reader from, Writer to, const Record &r)
{
    QString line;
    to(line, r);
    Record again;
    from(again, line);
    QString kept;
    to(kept, again);
    return kept;
}

// The line read into a record, changed and written again.
template <typename Record, typename Reader, typename Writer, typename Change>
QString changedLine(Reader from, Writer to, const QString &line, Change change)
{
    Record r;
    from(r, line);
    change(r);
    QString out;
    to(out, r);
    return out;
}

// Slot 3, locked or not, at 5, 6 size 70 x 80, a parameter block at 0x50: the fields every
// record shares, away from their defaults.
template <typename Record>
void setCommon(Record &r, const char *prefix, int lockState)
{
    r.slot = 3;
    r.objectName = QLatin1String(prefix) + QStringLiteral("_3");
    r.name = QStringLiteral("shown");
    r.parameterAddr = 0x50;
    r.x = 5;
    r.y = 6;
    r.w = 70;
    r.h = 80;
    r.lockState = quint16(lockState);
}

// Records of each built kind with the other fields a line keeps away from their defaults
// too, so that a field lost on the way shows in the line.
LabelRecord busyLabel(int lockState = 2)
{
    LabelRecord r;
    setCommon(r, "label", lockState);
    r.writeAddr = 0x40;
    r.wordLength = 20;
    r.fontWidth = 16;
    r.fontHeight = 24;
    r.fontID = 2;
    r.encoding = 5;  // what the work record reads for a font id without a file
    r.alignment = 4;
    r.backgroundColor = 1;
    r.background_Color = 0x123456;
    r.fontColor = 0x654321;
    r.multiLanguage = 1;
    r.defaultText = QStringLiteral("abc");
    r.passwordMode = QStringLiteral("Enable");
    r.overlay = 0x12;
    return r;
}

NumberRecord busyNumber(int lockState = 2)
{
    NumberRecord r;
    setCommon(r, "number", lockState);
    r.writeAddr = 0x40;
    r.byteLength = 4;
    r.fontWidth = 16;
    r.fontID = 2;
    r.encoding = 5;
    r.alignment = 1;
    r.integerDigit = 3;
    r.decimalDigit = 2;
    r.fontColor = 0x654321;
    r.dataType = QStringLiteral("int");
    r.defaultNumber = QStringLiteral("7");
    r.leadingZero = QStringLiteral("Enable");
    r.overlay = 0x12;
    return r;
}

PngNumberRecord busyPngNumber(int lockState = 2)
{
    PngNumberRecord r;
    setCommon(r, "pngNumber", lockState);
    r.writeAddr = 0x40;
    r.byteLength = 4;
    r.integerDigit = 3;
    r.decimalDigit = 1;
    r.dataType = QStringLiteral("int");
    r.alignment = QStringLiteral("Right");
    r.firstIcon = QStringLiteral("0.png");
    r.lastIcon = QStringLiteral("9.png");
    r.defaultNumber = QStringLiteral("42");
    r.leadingZero = QStringLiteral("Enable");
    r.overlay = 0x12;
    return r;
}

QrcodeRecord busyQrcode(int lockState = 2)
{
    QrcodeRecord r;
    setCommon(r, "qrcode", lockState);
    r.writeAddr = 0x40;
    r.byteLength = 120;
    r.size = 3;
    r.content = QStringLiteral("hello");
    return r;
}

RTCRecord busyRTC(int lockState = 2)
{
    RTCRecord r;
    setCommon(r, "RTC", lockState);
    r.firstIcon = QStringLiteral("a.png");
    r.lastIcon = QStringLiteral("b.png");
    r.displayFormat = QStringLiteral("HH:MM:SS");
    r.overlay = 0x12;
    return r;
}

TextrollRecord busyTextroll(int lockState = 2)
{
    TextrollRecord r;
    setCommon(r, "textroll", lockState);
    r.writeAddr = 0x40;
    r.wordLength = 40;
    r.fontWidth = 16;
    r.fontHeight = 16;
    r.fontID = 2;
    r.fontColor = 0x654321;
    r.backgroundColor = 0x123456;
    r.trailingSpace = 10;
    r.interval = 20;
    r.multiLanguage = 1;
    r.alignment = QStringLiteral("Center");
    r.scrollMode = QStringLiteral("Disable");
    r.transparency = QStringLiteral("Enable");
    r.defaultText = QStringLiteral("roll");
    return r;
}

UitimerRecord busyUitimer(int lockState = 2)
{
    UitimerRecord r;
    setCommon(r, "uitimer", lockState);
    r.presetAddr = 0x30;
    r.presetAddr_value = 60;
    r.countAddr = 0x31;
    r.countAddr_value = 5;
    r.controlAddr = 0x32;
    r.controlAddr_value = 0;
    r.writeAddr[0] = 0x60;
    r.writeAddr_value[0] = 9;
    r.writeAddr[7] = 0x61;
    r.writeAddr_value[7] = 8;
    r.firstIcon = QStringLiteral("a.png");
    r.lastIcon = QStringLiteral("b.png");
    r.countMode = QStringLiteral("-");
    r.globalCounting = QStringLiteral("Enable");
    return r;
}

IconRecord busyIcon(int lockState = 2)
{
    IconRecord r;
    setCommon(r, "icon", lockState);
    r.spareWord = 9;
    r.writeAddr = 0x40;
    r.byteLength = 4;
    r.minDisplayID = 3;
    r.maxDisplayID = 12;
    r.firstIcon = QStringLiteral("0001_a.png");
    r.lastIcon = QStringLiteral("0010_a.png");
    r.dataFormat = QStringLiteral("RGB565");
    r.defaultDisplayID = QStringLiteral("4");
    r.overlap = QStringLiteral("Enable");
    r.overlay = 0x12;
    return r;
}

GifRecord busyGif(int lockState = 2)
{
    GifRecord r;
    setCommon(r, "gif", lockState);
    r.spareWord = 9;
    r.WriteAddr = 0x40;
    r.startCode = 20;
    r.stopCode = 30;
    r.playOnceCode = 40;
    r.playAtStart = 1;
    r.interval = 7;
    r.gifName = QStringLiteral("0002_a.gif");
    r.dataFormat = QStringLiteral("RGB565");
    r.defaultStatus = QStringLiteral("Stop");
    r.writeAddr[0] = 0x60;
    r.writeAddr_value[0] = 9;
    r.writeAddr[7] = 0x61;
    r.writeAddr_value[7] = 8;
    r.effects = QStringLiteral("Enable");
    r.overlay = 0x12;
    return r;
}

BitIconRecord busyBitIcon(int lockState = 2)
{
    BitIconRecord r;
    setCommon(r, "bitIcon", lockState);
    r.writeAddr = 0x40;
    r.bitIndex = 7;
    r.offStateIcon = QStringLiteral("0001_off.png");
    r.onStateIcon = QStringLiteral("0002_on.png");
    r.overlap = QStringLiteral("Enable");
    r.overlay = 0x12;
    return r;
}

ClockRecord busyClock(int lockState = 2)
{
    ClockRecord r;
    setCommon(r, "Clock", lockState);
    r.writeAddr = 0x40;
    r.writeLength = 3;
    r.hourHand_L = 41;
    r.minuteHand_W = 7;
    r.secondHandColor = 0x123456;
    r.background = QStringLiteral("0001_dial.png");
    r.centerIcon = QStringLiteral("0002_c.png");
    r.reservedText = QStringLiteral("kept");
    return r;
}

NeedleRecord busyNeedle(int lockState = 2)
{
    NeedleRecord r;
    setCommon(r, "needle", lockState);
    r.writeAddr = 0x40;
    r.background = QStringLiteral("bg.png");
    r.pivot_X = 35;
    r.pivot_Y = 60;
    r.startAngle = 30;
    r.finalAngle = 300;
    r.step = 3;
    r.defaultValue = 120;
    r.swing = QStringLiteral("Enable");
    r.pivotIcon = QStringLiteral("pivot.png");
    r.needleType = QStringLiteral("Line");
    r.needle_W = 7;
    r.needle_L1 = 50;
    r.needle_C1 = 0x123456;
    r.needle_L2 = 9;
    r.needle_C2 = 0x654321;
    r.needleIcon = QStringLiteral("n.png");
    r.showNumber = QStringLiteral("Enable");
    r.showNumber_defaultNumber = QStringLiteral("-1.5");
    r.showNumber_numberAddr = 0x41;
    r.showNumber_dataType = QStringLiteral("int");
    r.showNumber_promptNum_X = 12;
    r.showNumber_promptNum_Y = 13;
    r.showNumber_firstIcon = QStringLiteral("0.png");
    r.showNumber_lastIcon = QStringLiteral("9.png");
    r.showNumber_alignment = QStringLiteral("Middle");
    r.showNumber_leadingZero = QStringLiteral("Enable");
    r.showNumber_integerDigit = 4;
    r.showNumber_decimalDigit = 1;
    return r;
}

ProgressRecord busyProgress(int lockState = 2)
{
    ProgressRecord r;
    setCommon(r, "progress", lockState);
    r.writeAddr = 0x40;
    r.bar_X = 3;
    r.bar_Y = 4;
    r.minValue = -10;
    r.maxValue = 90;
    r.defaultValue = 12;
    r.direction = QStringLiteral("D_to_U");
    r.barIcon = QStringLiteral("0001_bar.png");
    r.background = QStringLiteral("0002_bg.png");
    return r;
}

RProgressRecord busyRProgress(int lockState = 2)
{
    RProgressRecord r;
    setCommon(r, "rProgress", lockState);
    r.writeAddr = 0x40;
    r.foreground = QStringLiteral("0001_ring.png");
    r.background = QStringLiteral("0002_bg.png");
    r.minValue = -10;
    r.maxValue = 90;
    r.defaultValue = 12;
    r.startAngle = 20;
    r.finalAngle = 300;
    r.promptNum_X = 30;
    r.promptNum_Y = 31;
    r.integerDigit = 4;
    r.decimalDigit = 1;
    r.alignment = QStringLiteral("Right");
    r.fontColor = 0x654321;
    r.firstIcon = QStringLiteral("0010_d.png");
    r.lastIcon = QStringLiteral("0020_d.png");
    r.digitDisplayMode = QStringLiteral("IconNum");
    r.overlay = 0x12;
    return r;
}

RtouchRecord busyRtouch(int lockState = 2)
{
    RtouchRecord r;
    r.slot = 3;
    r.objectName = QStringLiteral("rtouch_3");
    r.name = QStringLiteral("shown");
    r.x = 5, r.y = 6, r.w = 70, r.h = 80;
    r.writeAddr = 0x40;
    r.foreground = QStringLiteral("0001_ring.png");
    r.background = QStringLiteral("0002_bg.png");
    r.slideButton = QStringLiteral("0003_btn.png");
    r.slide_R = 25, r.touch_R = 9;
    r.minValue = -10, r.maxValue = 90, r.defaultValue = 12;
    r.startAngle = 20, r.finalAngle = 300;
    r.promptNum_x = 30, r.promptNum_y = 31;
    r.integerDigit = 4, r.decimalDigit = 1;
    r.alignment = QStringLiteral("Right");
    r.fontColor = 0x654321;
    r.firstIcon = QStringLiteral("0010_d.png");
    r.lastIcon = QStringLiteral("0020_d.png");
    r.digitDisplayMode = QStringLiteral("IconNum");
    r.reportToHost = QStringLiteral("Enable");
    r.touch = 0;
    r.overlay = 0x12;
    r.lockState = quint16(lockState);
    return r;
}

SlmenuRecord busySlmenu(int lockState = 2)
{
    SlmenuRecord r;
    r.slot = 3;
    r.objectName = QStringLiteral("slmenu_3");
    r.name = QStringLiteral("shown");
    r.x = 5, r.y = 6, r.w = 70, r.h = 80;
    r.writeAddr = 0x40;
    r.L1 = 12, r.L2 = 13;
    r.direction = QStringLiteral("Horizontal-Loop");
    r.foreground = QStringLiteral("0001_a.png");
    r.background = QStringLiteral("0002_b.png");
    r.minValue = 2, r.maxValue = 20, r.defaultValue = 5, r.adjStep = 3;
    r.reportToHost = QStringLiteral("Enable");
    r.lockState = quint16(lockState);
    return r;
}

SlidemenuProRecord busySlidemenuPro(int lockState = 2)
{
    SlidemenuProRecord r;
    r.slot = 3;
    r.objectName = QStringLiteral("slidemenuPro_3");
    r.name = QStringLiteral("shown");
    r.x = 5, r.y = 6, r.w = 70, r.h = 80;
    r.writeAddr = 0x40;
    r.ID = 9;
    r.background = QStringLiteral("strip.png");
    r.pageGoto = QStringLiteral("Page2");
    r.direction = QStringLiteral("Vertical-Loop");
    r.stop = QStringLiteral("Enable");
    r.frameWidth = 30, r.frameHeight = 40;
    r.sIcon = QStringLiteral("0001_s.png");
    r.eIcon = QStringLiteral("0002_e.png");
    r.intervalV = 4, r.intervalH = 5;
    r.reportToHost = QStringLiteral("Enable");
    r.lockState = quint16(lockState);
    return r;
}

// The picture keys have no parameter block: slot 3, locked or not, at 5, 6 size 70 x 80,
// and their other fields away from their defaults.
template <typename Record>
void setKeyCommon(Record &r, const char *prefix, int lockState)
{
    r.slot = 3;
    r.objectName = QLatin1String(prefix) + QStringLiteral("_3");
    r.name = QStringLiteral("shown");
    r.x = 5;
    r.y = 6;
    r.w = 70;
    r.h = 80;
    r.lockState = quint16(lockState);
    r.hostControl_triggerValue = 0x21;
    r.unpressedIcon = QStringLiteral("0001_a.png");
    r.pressedIcon = QStringLiteral("0002_b.png");
    r.pageGoto = QStringLiteral("Page2");
    r.reportToHost = QStringLiteral("Enable");
    r.hostControl = QStringLiteral("Enable");
}

ButtonRecord busyButton(int lockState = 2)
{
    ButtonRecord r;
    setKeyCommon(r, "button", lockState);
    r.returnValue = 0x77;
    r.overlay = 0x12;
    return r;
}

BatVarRecord busyBatVar(int lockState = 2)
{
    BatVarRecord r;
    setKeyCommon(r, "batVar", lockState);
    r.writeAddr[1] = 0x60;
    r.writeAddr_value[1] = 9;
    r.overlay = 0x12;
    return r;
}

PopboxRecord busyPopbox(int lockState = 2)
{
    PopboxRecord r;
    setKeyCommon(r, "popbox", lockState);
    r.returnValue = 0x77;
    r.box_X = -10;
    r.box_Y = 30;
    r.dimming = QStringLiteral("Enable");
    r.clearLastPopupBox = QStringLiteral("Enable");
    r.backgroundPage = QStringLiteral("Page1");
    return r;
}

VarAdjRecord busyVarAdj(int lockState = 2)
{
    VarAdjRecord r;
    r.slot = 3;
    r.objectName = QStringLiteral("varAdj_3");
    r.name = QStringLiteral("shown");
    r.x = 5, r.y = 6, r.w = 70, r.h = 80;
    r.writeAddr = 0x40;
    r.adjStep = 5;
    r.minValue = -20, r.maxValue = 90;
    r.dataType = QStringLiteral("short");
    r.gradation = QStringLiteral("-");
    r.cyclicalCounting = QStringLiteral("Stop");
    r.longPress = QStringLiteral("Repeat");
    r.unpressedIcon = QStringLiteral("0012_up.png");
    r.pressedIcon = QStringLiteral("0013_down.png");
    r.reportToHost = QStringLiteral("Enable");
    r.hostControl = QStringLiteral("Enable");
    r.hostControl_triggerValue = 0x22;
    r.lockState = quint16(lockState);
    return r;
}

SliderRecord busySlider(int lockState = 2)
{
    SliderRecord r;
    r.slot = 3;
    r.objectName = QStringLiteral("slider_3");
    r.name = QStringLiteral("shown");
    r.x = 5, r.y = 6, r.w = 70, r.h = 80;
    r.writeAddr = 0x40;
    r.touch_X = 2, r.touch_Y = 3, r.touch_W = 60, r.touch_H = 70;
    r.minValue = -10, r.maxValue = 50, r.defaultValue = 7;
    r.bar_X = 4, r.bar_Y = 9;
    r.barIcon = QStringLiteral("0001_bar.png");
    r.slideButton = QStringLiteral("0002_knob.png");
    r.background = QStringLiteral("0003_bg.png");
    r.direction = QStringLiteral("D_to_U");
    r.reportToHost = QStringLiteral("Enable");
    r.lockState = quint16(lockState);
    return r;
}

QString labelLine(const LabelRecord &r) { return keptLine(label_fromCfgLine, label_toCfgLine, r); }
QString numberLine(const NumberRecord &r) { return keptLine(number_fromCfgLine, number_toCfgLine, r); }
QString pngNumberLine(const PngNumberRecord &r) { return keptLine(pngNumber_fromCfgLine, pngNumber_toCfgLine, r); }
QString textrollLine(const TextrollRecord &r) { return keptLine(textroll_fromCfgLine, textroll_toCfgLine, r); }

// The busy line of a built kind.
QString busyLine(const QString &prefix, int lockState = 2)
{
    if (prefix == QLatin1String("label"))
        return labelLine(busyLabel(lockState));
    if (prefix == QLatin1String("number"))
        return numberLine(busyNumber(lockState));
    if (prefix == QLatin1String("pngNumber"))
        return pngNumberLine(busyPngNumber(lockState));
    if (prefix == QLatin1String("qrcode"))
        return keptLine(qrcode_fromCfgLine, qrcode_toCfgLine, busyQrcode(lockState));
    if (prefix == QLatin1String("RTC"))
        return keptLine(RTC_fromCfgLine, RTC_toCfgLine, busyRTC(lockState));
    if (prefix == QLatin1String("textroll"))
        return textrollLine(busyTextroll(lockState));
    if (prefix == QLatin1String("icon"))
        return keptLine(icon_fromCfgLine, icon_toCfgLine, busyIcon(lockState));
    if (prefix == QLatin1String("bitIcon"))
        return keptLine(bitIcon_fromCfgLine, bitIcon_toCfgLine, busyBitIcon(lockState));
    if (prefix == QLatin1String("gif"))
        return keptLine(gif_fromCfgLine, gif_toCfgLine, busyGif(lockState));
    if (prefix == QLatin1String("Clock"))
        return keptLine(Clock_fromCfgLine, Clock_toCfgLine, busyClock(lockState));
    if (prefix == QLatin1String("needle"))
        return keptLine(needle_fromCfgLine, needle_toCfgLine, busyNeedle(lockState));
    if (prefix == QLatin1String("progress"))
        return keptLine(progress_fromCfgLine, progress_toCfgLine, busyProgress(lockState));
    if (prefix == QLatin1String("rProgress"))
        return keptLine(rProgress_fromCfgLine, rProgress_toCfgLine, busyRProgress(lockState));
    if (prefix == QLatin1String("slmenu"))
        return keptLine(slmenu_fromCfgLine, slmenu_toCfgLine, busySlmenu(lockState));
    if (prefix == QLatin1String("rtouch"))
        return keptLine(rtouch_fromCfgLine, rtouch_toCfgLine, busyRtouch(lockState));
    if (prefix == QLatin1String("slidemenuPro"))
        return keptLine(slidemenuPro_fromCfgLine, slidemenuPro_toCfgLine, busySlidemenuPro(lockState));
    if (prefix == QLatin1String("varAdj"))
        return keptLine(varAdj_fromCfgLine, varAdj_toCfgLine, busyVarAdj(lockState));
    if (prefix == QLatin1String("slider"))
        return keptLine(slider_fromCfgLine, slider_toCfgLine, busySlider(lockState));
    if (prefix == QLatin1String("button"))
        return keptLine(button_fromCfgLine, button_toCfgLine, busyButton(lockState));
    if (prefix == QLatin1String("batVar"))
        return keptLine(batVar_fromCfgLine, batVar_toCfgLine, busyBatVar(lockState));
    if (prefix == QLatin1String("popbox"))
        return keptLine(popbox_fromCfgLine, popbox_toCfgLine, busyPopbox(lockState));
    return keptLine(uitimer_fromCfgLine, uitimer_toCfgLine, busyUitimer(lockState));
}

const KindDescriptor &kindNamed(const QString &prefix)
{
    const KindDescriptor *kind = kindByPrefix(prefix);
    Q_ASSERT(kind);
    return *kind;
}

// The fields of a line after its object name.
QStringList fieldsOf(const QString &line)
{
    QString body = line.mid(line.indexOf(QLatin1Char(':')) + 1);
    body.chop(1);  // ";"
    return body.split(QLatin1Char(','));
}

QStringList prefixesWhere(bool (*test)(const KindDescriptor &))
{
    QStringList prefixes;
    for (const KindDescriptor *kind : kindTable())
        if (test(*kind))
            prefixes << kind->prefix;
    prefixes.sort();
    return prefixes;
}

}  // namespace

class TestKindEditColumns : public QObject
{
    Q_OBJECT

private slots:
    // The work records read fonts from an empty project: no font file has an id.
    void initTestCase()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        projectDir = m_dir->path() + QLatin1Char('/');
    }

    // ---- Capacity and the message when every slot is taken -------------------------------

    void fullMessages_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("info");
        for (const FullEntry &e : fullEntries)
            QTest::newRow(e.prefix) << QString::fromLatin1(e.prefix) << e.capacity << QString::fromLatin1(e.message)
                                    << e.info;
    }

    void fullMessages()
    {
        QFETCH(QString, prefix);
        QFETCH(int, capacity);
        QFETCH(QString, message);
        QFETCH(bool, info);
        const KindDescriptor *kind = kindByPrefix(prefix);
        QVERIFY(kind);
        QCOMPARE(kind->capacity, capacity);
        QCOMPARE(QString::fromLatin1(kind->fullMessage), message);
        QCOMPARE(kind->fullMessageIsInfo, info);
    }

    // The message table names every kind of the kind table once.
    void fullMessagesCoverEveryKind()
    {
        QSet<QString> listed;
        for (const FullEntry &e : fullEntries)
            listed.insert(QString::fromLatin1(e.prefix));
        QSet<QString> kinds;
        for (const KindDescriptor *kind : kindTable())
            kinds.insert(QString::fromLatin1(kind->prefix));
        QCOMPARE(int(std::size(fullEntries)), kindCount);
        QCOMPARE(listed, kinds);
    }

    // ---- Which kinds have the work-record operations -------------------------------------

    void operationKinds_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("prefixes");
        QStringList built = builtKinds;
        built.sort();
        QTest::newRow("renumber") << 0 << built;
        QTest::newRow("lock state") << 1 << built;
        QTest::newRow("line with rectangle") << 2 << built;
        QTest::newRow("fresh addresses")
            << 3
            << QStringList{"bitIcon", "gif",          "icon",   "label",    "number",  "pngNumber", "progress",
                           "qrcode",  "rProgress",    "rtouch", "slidemenuPro", "slider",  "slmenu",    "textroll",
                           "uitimer", "varAdj"};
        QTest::newRow("multi-language") << 4 << QStringList{"label", "textroll"};
    }

    void operationKinds()
    {
        QFETCH(int, column);
        QFETCH(QStringList, prefixes);
        using Test = bool (*)(const KindDescriptor &);
        const Test tests[] = {
            [](const KindDescriptor &k) { return k.renumberWorkRecord != nullptr; },
            [](const KindDescriptor &k) { return k.setWorkRecordLockState != nullptr; },
            [](const KindDescriptor &k) { return k.lineWithRect != nullptr; },
            [](const KindDescriptor &k) { return k.takeFreshAddresses != nullptr; },
            [](const KindDescriptor &k) { return k.workRecordMultiLanguage != nullptr; },
        };
        QCOMPARE(prefixesWhere(tests[column]), prefixes);
    }

    // ---- Fresh addresses -----------------------------------------------------------------

    void freshAddresses_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");  // the work record's line afterwards
        QTest::addColumn<int>("nextAfter");

        const auto label = [](const QString &line, quint16 parameterAddr, quint16 writeAddr) {
            return changedLine<LabelRecord>(label_fromCfgLine, label_toCfgLine, line, [=](LabelRecord &r) {
                r.parameterAddr = parameterAddr;
                r.writeAddr = writeAddr;
            });
        };
        const QString blockLabel = labelLine(busyLabel());
        QTest::newRow("label with parameter block") << "label" << blockLabel << label(blockLabel, 0x100, 0x10D) << 0x121;
        LabelRecord plain = busyLabel();
        plain.parameterAddr = 0xFFFF;
        const QString plainLabel = labelLine(plain);
        QTest::newRow("label without parameter block")
            << "label" << plainLabel << label(plainLabel, 0xFFFF, 0x100) << 0x114;

        const QString timer = busyLine(QStringLiteral("uitimer"));
        QTest::newRow("uitimer") << "uitimer" << timer
            << changedLine<UitimerRecord>(uitimer_fromCfgLine, uitimer_toCfgLine, timer, [](UitimerRecord &r) {
                   r.countAddr = 0x100;
                   r.presetAddr = 0x101;
                   r.controlAddr = 0x102;
               })
            << 0x103;

        const struct {
            const char *type;
            int words;
        } types[] = {{"int", 2},  {"uint", 2},    {"longlong", 4}, {"ushort", 1}, {"short", 1}, {"uchar", 1},
                     {"char", 1}, {"char_H8", 4}, {"bit0", 4},     {"bit3", 4},   {"bit15", 4}, {"float", 1}};
        for (const auto &t : types) {
            NumberRecord n = busyNumber();
            n.dataType = QString::fromLatin1(t.type);
            const QString line = numberLine(n);
            QTest::addRow("number %s", t.type) << "number" << line
                << changedLine<NumberRecord>(number_fromCfgLine, number_toCfgLine, line,
                                             [](NumberRecord &r) { r.writeAddr = 0x100; })
                << 0x100 + t.words;
        }
        for (const auto &t : {types[0], types[2], types[4]}) {
            PngNumberRecord n = busyPngNumber();
            n.dataType = QString::fromLatin1(t.type);
            const QString line = pngNumberLine(n);
            QTest::addRow("pngNumber %s", t.type) << "pngNumber" << line
                << changedLine<PngNumberRecord>(pngNumber_fromCfgLine, pngNumber_toCfgLine, line,
                                                [](PngNumberRecord &r) { r.writeAddr = 0x100; })
                << 0x100 + t.words;
        }

        const QString roll = busyLine(QStringLiteral("textroll"));
        QTest::newRow("textroll") << "textroll" << roll
            << changedLine<TextrollRecord>(textroll_fromCfgLine, textroll_toCfgLine, roll,
                                           [](TextrollRecord &r) { r.writeAddr = 0x100; })
            << 0x100 + 40;
        // One variable word each.
        const QString icon = busyLine(QStringLiteral("icon"));
        QTest::newRow("icon") << "icon" << icon
            << changedLine<IconRecord>(icon_fromCfgLine, icon_toCfgLine, icon,
                                       [](IconRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
        const QString bitIcon = busyLine(QStringLiteral("bitIcon"));
        QTest::newRow("bitIcon") << "bitIcon" << bitIcon
            << changedLine<BitIconRecord>(bitIcon_fromCfgLine, bitIcon_toCfgLine, bitIcon,
                                          [](BitIconRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
        const QString code = busyLine(QStringLiteral("qrcode"));
        QTest::newRow("qrcode") << "qrcode" << code
            << changedLine<QrcodeRecord>(qrcode_fromCfgLine, qrcode_toCfgLine, code,
                                         [](QrcodeRecord &r) { r.writeAddr = 0x100; })
            << 0x100 + 120;
        const QString gif = busyLine(QStringLiteral("gif"));
        QTest::newRow("gif") << "gif" << gif
            << changedLine<GifRecord>(gif_fromCfgLine, gif_toCfgLine, gif, [](GifRecord &r) { r.WriteAddr = 0x100; })
            << 0x101;
        // One word for the variable of a bar or a ring.
        const QString bar = busyLine(QStringLiteral("progress"));
        QTest::newRow("progress") << "progress" << bar
            << changedLine<ProgressRecord>(progress_fromCfgLine, progress_toCfgLine, bar,
                                           [](ProgressRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
        const QString ring = busyLine(QStringLiteral("rProgress"));
        QTest::newRow("rProgress") << "rProgress" << ring
            << changedLine<RProgressRecord>(rProgress_fromCfgLine, rProgress_toCfgLine, ring,
                                            [](RProgressRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
        const QString menu = busyLine(QStringLiteral("slmenu"));
        QTest::newRow("slmenu") << "slmenu" << menu
            << changedLine<SlmenuRecord>(slmenu_fromCfgLine, slmenu_toCfgLine, menu,
                                         [](SlmenuRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
        const QString ringTouch = busyLine(QStringLiteral("rtouch"));
        QTest::newRow("rtouch") << "rtouch" << ringTouch
            << changedLine<RtouchRecord>(rtouch_fromCfgLine, rtouch_toCfgLine, ringTouch,
                                         [](RtouchRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
        const QString menuPro = busyLine(QStringLiteral("slidemenuPro"));
        QTest::newRow("slidemenuPro") << "slidemenuPro" << menuPro
            << changedLine<SlidemenuProRecord>(slidemenuPro_fromCfgLine, slidemenuPro_toCfgLine, menuPro,
                                               [](SlidemenuProRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
        // varAdj and slider take one word, whatever their data type.
        const QString key = busyLine(QStringLiteral("varAdj"));
        QTest::newRow("varAdj") << "varAdj" << key
            << changedLine<VarAdjRecord>(varAdj_fromCfgLine, varAdj_toCfgLine, key,
                                         [](VarAdjRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
        const QString slider = busyLine(QStringLiteral("slider"));
        QTest::newRow("slider") << "slider" << slider
            << changedLine<SliderRecord>(slider_fromCfgLine, slider_toCfgLine, slider,
                                         [](SliderRecord &r) { r.writeAddr = 0x100; })
            << 0x101;
    }

    void freshAddresses()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QFETCH(int, nextAfter);
        const KindDescriptor &kind = kindNamed(prefix);
        kind.loadWorkRecord(line);
        QCOMPARE(kind.workRecordLine(), line);  // the fixture line reads back as it is
        QVERIFY(expected != line);
        QCOMPARE(kind.takeFreshAddresses(0x100), nextAfter);
        QCOMPARE(kind.workRecordLine(), expected);
    }

    // ---- Renumbering and the lock state --------------------------------------------------

    void renumberAndLock_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("lockBefore");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("lockAfter");
        for (const QString &prefix : builtKinds)
            QTest::addRow("%s unlocked", qPrintable(prefix)) << prefix << 2 << 7 << 1;
        QTest::newRow("label locked into slot 0") << "label" << 1 << 0 << 2;
        QTest::newRow("number into slot 511") << "number" << 1 << 511 << 1;
        QTest::newRow("uitimer locked into slot 10") << "uitimer" << 1 << 10 << 2;
        QTest::newRow("needle locked into slot 15") << "needle" << 1 << 15 << 2;
    }

    void renumberAndLock()
    {
        QFETCH(QString, prefix);
        QFETCH(int, lockBefore);
        QFETCH(int, slot);
        QFETCH(int, lockAfter);
        const KindDescriptor &kind = kindNamed(prefix);
        const QString before = busyLine(prefix, lockBefore);
        kind.loadWorkRecord(before);
        kind.renumberWorkRecord(slot);
        kind.setWorkRecordLockState(lockAfter);
        QCOMPARE(kind.workRecordLockState(), lockAfter);

        const QString after = kind.workRecordLine();
        WidgetPlacement placement;
        QVERIFY(kind.readPlacement(after, &placement));
        QCOMPARE(placement.name, prefix + QLatin1Char('_') + QString::number(slot));
        QCOMPARE(placement.slot, slot);
        QCOMPARE(placement.lockState, lockAfter);
        // Every field but the last, the lock state, is that of the line before.
        QStringList fieldsBefore = fieldsOf(before);
        QStringList fieldsAfter = fieldsOf(after);
        QCOMPARE(fieldsAfter.takeLast(), QString::number(lockAfter));
        fieldsBefore.removeLast();
        QCOMPARE(fieldsAfter, fieldsBefore);
    }

    // ---- The multi-language option -------------------------------------------------------

    void multiLanguage_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("on");
        LabelRecord label = busyLabel();
        QTest::newRow("label on") << "label" << labelLine(label) << true;
        label.multiLanguage = 0;
        QTest::newRow("label off") << "label" << labelLine(label) << false;
        TextrollRecord roll = busyTextroll();
        QTest::newRow("textroll on") << "textroll" << textrollLine(roll) << true;
        roll.multiLanguage = 0;
        QTest::newRow("textroll off") << "textroll" << textrollLine(roll) << false;
    }

    void multiLanguage()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, line);
        QFETCH(bool, on);
        const KindDescriptor &kind = kindNamed(prefix);
        kind.loadWorkRecord(line);
        QCOMPARE(kind.workRecordMultiLanguage(), on);
    }

    // ---- A line with another rectangle ---------------------------------------------------

    void lineWithRect_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QRect>("stored");  // as the 16-bit fields hold it
        for (const QString &prefix : builtKinds)
            QTest::addRow("%s", qPrintable(prefix)) << prefix << QRect(11, 22, 33, 44) << QRect(11, 22, 33, 44);
        QTest::newRow("label beyond 16 bits") << "label" << QRect(70000, 65537, 33, 44) << QRect(4464, 1, 33, 44);
        QTest::newRow("uitimer beyond 16 bits") << "uitimer" << QRect(11, 22, 65569, 44) << QRect(11, 22, 33, 44);
    }

    void lineWithRect()
    {
        QFETCH(QString, prefix);
        QFETCH(QRect, rect);
        QFETCH(QRect, stored);
        const KindDescriptor &kind = kindNamed(prefix);
        // The work record holds another widget of the kind, which the call leaves alone.
        kind.loadWorkRecord(busyLine(prefix, 1));
        const QString work = kind.workRecordLine();
        const QString line = busyLine(prefix);

        const QString moved = kind.lineWithRect(line, rect);
        QCOMPARE(kind.workRecordLine(), work);

        WidgetPlacement placement;
        QVERIFY(kind.readPlacement(moved, &placement));
        QCOMPARE(placement.name, prefix + QStringLiteral("_3"));
        QCOMPARE(QRect(placement.x, placement.y, placement.w, placement.h), stored);
        QCOMPARE(placement.lockState, 2);

        // Only the geometry fields differ, and they hold the new values.
        const QStringList before = fieldsOf(line);
        const QStringList after = fieldsOf(moved);
        QCOMPARE(after.size(), before.size());
        const QStringList geometry = {QString::number(stored.x()), QString::number(stored.y()),
                                      QString::number(stored.width()), QString::number(stored.height())};
        int changed = 0;
        for (int i = 0; i < before.size(); ++i) {
            if (after.at(i) == before.at(i))
                continue;
            ++changed;
            QVERIFY2(geometry.contains(after.at(i)), qPrintable(QStringLiteral("field %1: %2").arg(i).arg(after.at(i))));
        }
        QCOMPARE(changed, 4);
        // The old rectangle brings the line back as it was.
        QCOMPARE(kind.lineWithRect(moved, QRect(5, 6, 70, 80)), line);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestKindEditColumns)
#include "tst_kindcolumns_edit.moc"
