/*
 * Builds one record of each built widget kind with its fields set away from their defaults, and
 * turns it into the config line that kind's writer produces. setCommon and setKeyCommon fill the
 * fields many kinds share; the busyX functions add each kind's own fields. keptLine runs a record
 * through write, read and write, so the line it returns holds only what the reader kept. busyLine
 * picks the kind by its prefix name and returns that kept line, so a test can compare it against a
 * line from elsewhere. Every busyX takes the lock state and defaults it to 2.
 */
#pragma once
// Records of every built kind with their fields away from their defaults ("busy" records),
// so that a field lost on the way through a line shows, and the lines they give.

#include "designer/common/designerstate.h"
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
#include "designer/kinds/kinds.h"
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

#include <QString>

namespace kestrune::busyrecords {

// The line of a record as the kind's reader and writer keep it (written, read, written).
template <typename Record, typename Reader, typename Writer>
inline QString keptLine(Reader from, Writer to, const Record &r)
{
    // The first write turns the busy record into a line, so the reader sees every field the writer
    // emits.
    QString line;
    to(line, r);
    // A fresh default-constructed record, so any field the reader fails to set keeps its default
    // and shows up changed in the second write.
    Record again;
    from(again, line);
    QString kept;
    // Writing the re-read record gives the line after one full round trip. If reader and writer
    // agree, this equals the first line; a dropped field makes the two differ.
    to(kept, again);
    return kept;
}

// The line read into a record, changed and written again.
template <typename Record, typename Reader, typename Writer, typename Change>
inline QString changedLine(Reader from, Writer to, const QString &line, Change change)
{
    // The record starts default-constructed, so fields the line does not carry stay at their
    // defaults before change runs.
    Record r;
    from(r, line);
    // change receives the record by reference after reading, so it edits the parsed values before
    // they are written again.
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
    // Slot 3 pairs with the "_3" suffix of objectName, e.g. prefix "label" gives "label_3".
    r.slot = 3;
    r.objectName = QLatin1String(prefix) + QStringLiteral("_3");
    r.name = QStringLiteral("shown");
    // parameterAddr is set only by setCommon. The kinds that fill their shared fields by hand
    // further down leave it at its default.
    r.parameterAddr = 0x50;
    r.x = 5;
    r.y = 6;
    r.w = 70;
    r.h = 80;
    // lockState arrives as int and is narrowed to quint16. The default 2 and the values tests pass
    // fit in that range.
    r.lockState = quint16(lockState);
}

// Records of each built kind with the other fields a line keeps away from their defaults
// too, so that a field lost on the way shows in the line.
inline LabelRecord busyLabel(int lockState = 2)
{
    LabelRecord r;
    setCommon(r, "label", lockState);
    // From here on, each value differs from the record's default, so a writer or reader that loses
    // the field changes the kept line.
    r.writeAddr = 0x40;
    r.wordLength = 20;
    r.fontWidth = 16;
    r.fontHeight = 24;
    r.fontID = 2;
    r.encoding = 5;  // what the work record reads for a font id without a file
    r.alignment = 4;
    r.backgroundColor = 1;
    // backgroundColor and background_Color are two separate fields; both are set so that neither
    // can be lost unnoticed.
    r.background_Color = 0x123456;
    r.fontColor = 0x654321;
    r.multiLanguage = 1;
    r.defaultText = QStringLiteral("abc");
    r.passwordMode = QStringLiteral("Enable");
    r.overlay = 0x12;
    return r;
}

// A number display record: its write address, length, font, digit counts, data type, default and
// leading-zero option are all set away from their defaults.
inline NumberRecord busyNumber(int lockState = 2)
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

// Icon-based number: firstIcon and lastIcon name the digit icons, and alignment is a text here
// rather than a number as in the number record.
inline PngNumberRecord busyPngNumber(int lockState = 2)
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

// byteLength 120 and size 3 are arbitrary non-default values; content is a short text the line
// must carry through.
inline QrcodeRecord busyQrcode(int lockState = 2)
{
    QrcodeRecord r;
    setCommon(r, "qrcode", lockState);
    r.writeAddr = 0x40;
    r.byteLength = 120;
    r.size = 3;
    r.content = QStringLiteral("hello");
    return r;
}

inline CameraRecord busyCamera(int lockState = 2)
{
    CameraRecord r;
    setCommon(r, "camera", lockState);
    r.writeAddr = 0x40;
    r.direction = 270;
    // Seven fields set in one comma expression, each to a distinct value 1 to 7, so that two
    // fields swapped on the way through the line would show.
    r.system = 1, r.channel = 2, r.contrast = 3, r.bright = 4, r.saturation = 5, r.hue = 6, r.blueMode = 7;
    r.defaultState = QStringLiteral("OFF");
    return r;
}

inline VideoRecord busyVideo(int lockState = 2)
{
    VideoRecord r;
    setCommon(r, "video", lockState);
    r.videoID = QStringLiteral("0007_intro.mp4");
    r.progress = 42;
    r.mode = QStringLiteral("RepeatPlay");
    r.spareOption = QStringLiteral("Keep");
    // Only write-address slots 0 and 7 are filled, each with its own value, so the array must hold
    // at least eight entries. The slots between stay at their defaults.
    r.writeAddr[0] = 0x40, r.writeAddr_value[0] = 1;
    r.writeAddr[7] = 0x41, r.writeAddr_value[7] = 2;
    return r;
}

inline WavRecord busyWav(int lockState = 2)
{
    WavRecord r;
    setCommon(r, "wav", lockState);
    // wavID uses the numbered file-name form ("0003_beep.bin"), like other file references in
    // these records.
    r.wavID = QStringLiteral("0003_beep.bin");
    r.repeat = QStringLiteral("Enable");
    return r;
}

inline RTCRecord busyRTC(int lockState = 2)
{
    RTCRecord r;
    setCommon(r, "RTC", lockState);
    // firstIcon and lastIcon get two different names so that a reader swapping or merging them
    // changes the line.
    r.firstIcon = QStringLiteral("a.png");
    r.lastIcon = QStringLiteral("b.png");
    r.displayFormat = QStringLiteral("HH:MM:SS");
    r.overlay = 0x12;
    return r;
}

inline TextrollRecord busyTextroll(int lockState = 2)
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
    // trailingSpace and interval get different values (10 and 20), so a mix-up between these two
    // integer fields shows.
    r.trailingSpace = 10;
    r.interval = 20;
    r.multiLanguage = 1;
    r.alignment = QStringLiteral("Center");
    r.scrollMode = QStringLiteral("Disable");
    r.transparency = QStringLiteral("Enable");
    r.defaultText = QStringLiteral("roll");
    return r;
}

inline UitimerRecord busyUitimer(int lockState = 2)
{
    UitimerRecord r;
    setCommon(r, "uitimer", lockState);
    // Each of the three addresses has its own value field; all six are distinct so pairs cannot be
    // crossed unnoticed.
    r.presetAddr = 0x30;
    r.presetAddr_value = 60;
    r.countAddr = 0x31;
    r.countAddr_value = 5;
    r.controlAddr = 0x32;
    r.controlAddr_value = 0;
    // Write-address slots 0 and 7 with values 9 and 8, the same pattern the gif and autoVar
    // records use.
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

inline AutoVarRecord busyAutoVar(int lockState = 2)
{
    AutoVarRecord r;
    setCommon(r, "autoVar", lockState);
    r.presetAddr = 0x30;
    r.presetAddr_value = 4;
    r.loopCode = 7;
    r.onceCode = 8;
    r.stopCode = 9;
    r.stepValue = 3;
    r.interval = 25;
    r.targetAddr = 0x31;
    r.dataType = QStringLiteral("int");
    // minValue and maxValue are kept as text, and a negative minimum checks that the sign survives
    // the line.
    r.minValue = QStringLiteral("-20");
    r.maxValue = QStringLiteral("5000");
    r.gradation = QStringLiteral("-");
    r.reportToHost = QStringLiteral("Enable");
    r.writeAddr[0] = 0x60;
    r.writeAddr_value[0] = 9;
    r.writeAddr[7] = 0x61;
    r.writeAddr_value[7] = 8;
    return r;
}

inline CurveRecord busyCurve(int lockState = 2)
{
    CurveRecord r;
    setCommon(r, "curve", lockState);
    // The reference line and its reference value are separate fields set to different numbers (12
    // and 500).
    r.y_ReferenceLine = 12;
    r.y_ReferenceLine_referenceValue = 500;
    r.yScale = 77;
    r.lineColor = 0x123456;
    r.channel = 9;
    r.x_Spacing = 4;
    r.lineWidth = 2;
    r.direction = QStringLiteral("L-R");
    // maxData and minData are text fields, set with max above min.
    r.maxData = QStringLiteral("900");
    r.minData = QStringLiteral("100");
    return r;
}

inline IconRecord busyIcon(int lockState = 2)
{
    IconRecord r;
    setCommon(r, "icon", lockState);
    // spareWord is set to 9 even though it has no visible use here, so the line must still carry
    // it.
    r.spareWord = 9;
    r.writeAddr = 0x40;
    r.byteLength = 4;
    // The display-ID range 3 to 12 sits inside the icon range 0001 to 0010 by number only as text;
    // the writer is not shown to check it.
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

inline GifRecord busyGif(int lockState = 2)
{
    GifRecord r;
    setCommon(r, "gif", lockState);
    // Both WriteAddr and the writeAddr array are set. They are different members, and each must
    // survive the line on its own.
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

inline BitIconRecord busyBitIcon(int lockState = 2)
{
    BitIconRecord r;
    setCommon(r, "bitIcon", lockState);
    r.writeAddr = 0x40;
    // bitIndex 7 with distinct off and on icons, so a swap of the two icon fields shows.
    r.bitIndex = 7;
    r.offStateIcon = QStringLiteral("0001_off.png");
    r.onStateIcon = QStringLiteral("0002_on.png");
    r.overlap = QStringLiteral("Enable");
    r.overlay = 0x12;
    return r;
}

inline ClockRecord busyClock(int lockState = 2)
{
    ClockRecord r;
    setCommon(r, "Clock", lockState);
    r.writeAddr = 0x40;
    // Only a few of the hand fields are set (hour length, minute width, second colour), one per
    // hand, so each hand's group is exercised.
    r.writeLength = 3;
    r.hourHand_L = 41;
    r.minuteHand_W = 7;
    r.secondHandColor = 0x123456;
    r.background = QStringLiteral("0001_dial.png");
    r.centerIcon = QStringLiteral("0002_c.png");
    r.reservedText = QStringLiteral("kept");
    return r;
}

inline NeedleRecord busyNeedle(int lockState = 2)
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
    // needleType "Line" with both the icon and the line fields set, so the line must keep the
    // fields of both needle styles at once.
    r.needleType = QStringLiteral("Line");
    r.needle_W = 7;
    r.needle_L1 = 50;
    r.needle_C1 = 0x123456;
    r.needle_L2 = 9;
    r.needle_C2 = 0x654321;
    r.needleIcon = QStringLiteral("n.png");
    r.showNumber = QStringLiteral("Enable");
    // The showNumber_ group is a nested number display; its default number "-1.5" is negative and
    // fractional so both features must pass as text.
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

inline ProgressRecord busyProgress(int lockState = 2)
{
    ProgressRecord r;
    setCommon(r, "progress", lockState);
    r.writeAddr = 0x40;
    r.bar_X = 3;
    r.bar_Y = 4;
    // A negative minimum with a default inside the range (-10 to 90, default 12).
    r.minValue = -10;
    r.maxValue = 90;
    r.defaultValue = 12;
    r.direction = QStringLiteral("D_to_U");
    r.barIcon = QStringLiteral("0001_bar.png");
    r.background = QStringLiteral("0002_bg.png");
    return r;
}

inline RProgressRecord busyRProgress(int lockState = 2)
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
    // digitDisplayMode "IconNum" is set together with both the font colour and the digit icons, so
    // the line keeps fields of either display mode.
    r.digitDisplayMode = QStringLiteral("IconNum");
    r.overlay = 0x12;
    return r;
}

inline RtouchRecord busyRtouch(int lockState = 2)
{
    RtouchRecord r;
    // This record is filled by hand instead of with setCommon, so it gets no parameterAddr. The
    // other shared fields take the same values setCommon would give.
    r.slot = 3;
    r.objectName = QStringLiteral("rtouch_3");
    r.name = QStringLiteral("shown");
    r.x = 5, r.y = 6, r.w = 70, r.h = 80;
    r.writeAddr = 0x40;
    r.foreground = QStringLiteral("0001_ring.png");
    r.background = QStringLiteral("0002_bg.png");
    r.slideButton = QStringLiteral("0003_btn.png");
    // slide_R and touch_R are two radii with different values.
    r.slide_R = 25, r.touch_R = 9;
    r.minValue = -10, r.maxValue = 90, r.defaultValue = 12;
    r.startAngle = 20, r.finalAngle = 300;
    // Lower-case promptNum_x and promptNum_y, unlike rProgress's promptNum_X and promptNum_Y: the
    // member names differ between these two records.
    r.promptNum_x = 30, r.promptNum_y = 31;
    r.integerDigit = 4, r.decimalDigit = 1;
    r.alignment = QStringLiteral("Right");
    r.fontColor = 0x654321;
    r.firstIcon = QStringLiteral("0010_d.png");
    r.lastIcon = QStringLiteral("0020_d.png");
    r.digitDisplayMode = QStringLiteral("IconNum");
    r.reportToHost = QStringLiteral("Enable");
    // touch is set to 0 explicitly.
    r.touch = 0;
    r.overlay = 0x12;
    r.lockState = quint16(lockState);
    return r;
}

inline SlmenuRecord busySlmenu(int lockState = 2)
{
    SlmenuRecord r;
    // Filled by hand like rtouch: no parameterAddr, everything else matching setCommon's values.
    r.slot = 3;
    r.objectName = QStringLiteral("slmenu_3");
    r.name = QStringLiteral("shown");
    r.x = 5, r.y = 6, r.w = 70, r.h = 80;
    r.writeAddr = 0x40;
    r.L1 = 12, r.L2 = 13;
    r.direction = QStringLiteral("Horizontal-Loop");
    r.foreground = QStringLiteral("0001_a.png");
    r.background = QStringLiteral("0002_b.png");
    // minValue 2, maxValue 20, default 5 and step 3 are all different, so any two of them swapped
    // changes the line.
    r.minValue = 2, r.maxValue = 20, r.defaultValue = 5, r.adjStep = 3;
    r.reportToHost = QStringLiteral("Enable");
    r.lockState = quint16(lockState);
    return r;
}

inline SlidemenuProRecord busySlidemenuPro(int lockState = 2)
{
    SlidemenuProRecord r;
    // Shared fields by hand again, without parameterAddr; ID, frame size and the two intervals
    // follow.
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
    // The same shared values as setCommon except that parameterAddr is not touched. The key fields
    // every picture key carries come after it.
    r.slot = 3;
    r.objectName = QLatin1String(prefix) + QStringLiteral("_3");
    r.name = QStringLiteral("shown");
    r.x = 5;
    r.y = 6;
    r.w = 70;
    r.h = 80;
    r.lockState = quint16(lockState);
    // Every key gets the same trigger value, icons, target page and two Enable options; each busyX
    // below adds only its kind's extra fields.
    r.hostControl_triggerValue = 0x21;
    r.unpressedIcon = QStringLiteral("0001_a.png");
    r.pressedIcon = QStringLiteral("0002_b.png");
    r.pageGoto = QStringLiteral("Page2");
    r.reportToHost = QStringLiteral("Enable");
    r.hostControl = QStringLiteral("Enable");
}

inline ButtonRecord busyButton(int lockState = 2)
{
    ButtonRecord r;
    setKeyCommon(r, "button", lockState);
    // returnValue 0x77 plus the overlay byte are the button's only fields beyond setKeyCommon.
    r.returnValue = 0x77;
    r.overlay = 0x12;
    return r;
}

inline BatVarRecord busyBatVar(int lockState = 2)
{
    BatVarRecord r;
    setKeyCommon(r, "batVar", lockState);
    // Only write-address slot 1 is filled, so the array needs at least two entries.
    r.writeAddr[1] = 0x60;
    r.writeAddr_value[1] = 9;
    r.overlay = 0x12;
    return r;
}

inline PopboxRecord busyPopbox(int lockState = 2)
{
    PopboxRecord r;
    setKeyCommon(r, "popbox", lockState);
    r.returnValue = 0x77;
    // A negative box_X checks that signed coordinates survive the line.
    r.box_X = -10;
    r.box_Y = 30;
    r.dimming = QStringLiteral("Enable");
    r.clearLastPopupBox = QStringLiteral("Enable");
    r.backgroundPage = QStringLiteral("Page1");
    return r;
}

inline VarAdjRecord busyVarAdj(int lockState = 2)
{
    VarAdjRecord r;
    r.slot = 3;
    r.objectName = QStringLiteral("varAdj_3");
    r.name = QStringLiteral("shown");
    r.x = 5, r.y = 6, r.w = 70, r.h = 80;
    // Filled by hand without setCommon, so no parameterAddr. Its minimum is negative and its step
    // positive.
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

inline SliderRecord busySlider(int lockState = 2)
{
    SliderRecord r;
    r.slot = 3;
    r.objectName = QStringLiteral("slider_3");
    r.name = QStringLiteral("shown");
    r.x = 5, r.y = 6, r.w = 70, r.h = 80;
    // The touch area (2, 3, 60 x 70) lies inside the widget's 70 x 80 size; the bar offset is
    // separate from it.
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

inline KbkeyRecord busyKbkey(int lockState = 2)
{
    KbkeyRecord r;
    r.slot = 3;
    r.objectName = QStringLiteral("kbkey_3");
    r.name = QStringLiteral("shown");
    r.x = 5, r.y = 6, r.w = 70, r.h = 80;
    // keyCode 0x00F1 and a page name in the "Page0002" form.
    r.keyCode = 0x00F1;
    r.pressPage = QStringLiteral("Page0002");
    r.reportToHost = QStringLiteral("Enable");
    r.lockState = quint16(lockState);
    return r;
}

inline EncoderRecord busyEncoder(int lockState = 2)
{
    EncoderRecord r;
    r.slot = 3;
    r.objectName = QStringLiteral("encoder_3");
    r.name = QStringLiteral("shown");
    r.x = 5, r.y = 6, r.w = 70, r.h = 80;
    r.writeAddr = 0x40;
    // encoderItemCount items are filled with "NULL" first, so items[2] and items[7] below replace
    // existing entries. This needs encoderItemCount to be at least 8.
    for (int i = 0; i < encoderItemCount; ++i)
        r.items << QStringLiteral("NULL");
    // Two items differ from the NULL filler. Their texts are passed through as they are and
    // compared only as part of the line.
    r.items[2] = QStringLiteral("3,0x0041,-5,90,2,Enable");
    r.items[7] = QStringLiteral("1,Page0004,0x0042,0x0001");
    r.lockState = quint16(lockState);
    return r;
}

inline KeypadRecord busyKeypad(int lockState = 2)
{
    KeypadRecord r;
    r.slot = 3;
    r.objectName = QStringLiteral("keypad_3");
    r.name = QStringLiteral("shown");
    r.x = 5, r.y = 6, r.w = 70, r.h = 80;
    r.writeAddr = 0x40;
    r.byteLength = 4;
    r.kpad_X = 30, r.kpad_Y = 40, r.input_X = 7, r.input_Y = 9;
    // input_Max above input_Min, with the minimum negative.
    r.input_Max = 500, r.input_Min = -50;
    r.dataType = QStringLiteral("int");
    // fontID is a file name here, whereas label and number records use a numeric fontID.
    r.fontID = QStringLiteral("02_Font16.bin");
    r.pageID = QStringLiteral("2");
    r.reservedText = QStringLiteral("r");
    r.fontColor = 0x123456;
    r.reportToHost = QStringLiteral("Enable");
    r.backgroundPage = QStringLiteral("1");
    r.hostControl = QStringLiteral("Enable");
    r.hostControl_triggerValue = 0x23;
    r.lockState = quint16(lockState);
    return r;
}

inline EnkeyBRecord busyEnkeyB(int lockState = 2)
{
    EnkeyBRecord r;
    r.slot = 3;
    r.objectName = QStringLiteral("enkeyB_3");
    r.name = QStringLiteral("shown");
    r.x = 5, r.y = 6, r.w = 70, r.h = 80;
    r.writeAddr = 0x40;
    r.wordLength = 8;
    r.fontID = QStringLiteral("02_Font16.bin");
    // cursorColor is a colour name, while fontColor is a number.
    r.cursorColor = QStringLiteral("Black");
    r.fontColor = 0x123456;
    r.entryBox_X = 7, r.entryBox_Y = 9;
    r.pageID = QStringLiteral("2");
    r.keyboard_X = 30, r.keyboard_Y = 40;
    r.inputMode = QStringLiteral("Modify");
    r.displayFormat = QStringLiteral("Star");
    r.reportToHost = QStringLiteral("Enable");
    r.backgroundPage = QStringLiteral("1");
    r.hostControl = QStringLiteral("Enable");
    r.hostControl_triggerValue = 0x23;
    r.lockState = quint16(lockState);
    return r;
}

inline CnkeyBRecord busyCnkeyB(int lockState = 2)
{
    CnkeyBRecord r;
    r.slot = 3;
    r.objectName = QStringLiteral("cnkeyB_3");
    r.name = QStringLiteral("shown");
    r.x = 5, r.y = 6, r.w = 70, r.h = 80;
    r.writeAddr = 0x40;
    r.wordLength = 8;
    r.displayMode = QStringLiteral("Modify");
    // Two font files, one for text and one for the hint row, with different names so a swap shows.
    r.textFont = QStringLiteral("02_Font16.bin");
    r.pinyinFont = QStringLiteral("03_Font24.bin");
    r.cursorColor = QStringLiteral("Black");
    r.inputTextColor = 0x123456;
    r.inputText_X = 7, r.inputText_Y = 9;
    r.hintColor = 0x654321;
    // Four hint coordinates all different (11 to 14), so any crossed pair changes the line.
    r.pinyinHint_X = 11, r.pinyinHint_Y = 12, r.charHint_X = 13, r.charHint_Y = 14;
    r.textSpacing = 5;
    r.pageID = QStringLiteral("2");
    r.keyboard_X = 30, r.keyboard_Y = 40;
    r.reportToHost = QStringLiteral("Enable");
    r.backgroundPage = QStringLiteral("1");
    r.hostControl = QStringLiteral("Enable");
    r.hostControl_triggerValue = 0x23;
    r.lockState = quint16(lockState);
    return r;
}

// Named shortcuts for four kinds. Each passes that kind's reader and writer to keptLine.
inline QString labelLine(const LabelRecord &r) { return keptLine(label_fromCfgLine, label_toCfgLine, r); }
inline QString numberLine(const NumberRecord &r) { return keptLine(number_fromCfgLine, number_toCfgLine, r); }
inline QString pngNumberLine(const PngNumberRecord &r) { return keptLine(pngNumber_fromCfgLine, pngNumber_toCfgLine, r); }
inline QString textrollLine(const TextrollRecord &r) { return keptLine(textroll_fromCfgLine, textroll_toCfgLine, r); }

// The busy line of a built kind.
inline QString busyLine(const QString &prefix, int lockState = 2)
{
    // The prefix is matched exactly and case-sensitively, top to bottom. "label" returns the kept
    // label line with the given lock state.
    if (prefix == QLatin1String("label"))
        return labelLine(busyLabel(lockState));
    if (prefix == QLatin1String("number"))
        return numberLine(busyNumber(lockState));
    if (prefix == QLatin1String("pngNumber"))
        return pngNumberLine(busyPngNumber(lockState));
    if (prefix == QLatin1String("qrcode"))
        return keptLine(qrcode_fromCfgLine, qrcode_toCfgLine, busyQrcode(lockState));
    if (prefix == QLatin1String("camera"))
        return keptLine(camera_fromCfgLine, camera_toCfgLine, busyCamera(lockState));
    if (prefix == QLatin1String("video"))
        return keptLine(video_fromCfgLine, video_toCfgLine, busyVideo(lockState));
    if (prefix == QLatin1String("wav"))
        return keptLine(wav_fromCfgLine, wav_toCfgLine, busyWav(lockState));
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
    if (prefix == QLatin1String("kbkey"))
        return keptLine(kbkey_fromCfgLine, kbkey_toCfgLine, busyKbkey(lockState));
    if (prefix == QLatin1String("encoder"))
        return keptLine(encoder_fromCfgLine, encoder_toCfgLine, busyEncoder(lockState));
    if (prefix == QLatin1String("cnkeyB"))
        return keptLine(cnkeyB_fromCfgLine, cnkeyB_toCfgLine, busyCnkeyB(lockState));
    if (prefix == QLatin1String("enkeyB"))
        return keptLine(enkeyB_fromCfgLine, enkeyB_toCfgLine, busyEnkeyB(lockState));
    if (prefix == QLatin1String("keypad"))
        return keptLine(keypad_fromCfgLine, keypad_toCfgLine, busyKeypad(lockState));
    if (prefix == QLatin1String("autoVar"))
        return keptLine(autoVar_fromCfgLine, autoVar_toCfgLine, busyAutoVar(lockState));
    if (prefix == QLatin1String("curve"))
        return keptLine(curve_fromCfgLine, curve_toCfgLine, busyCurve(lockState));
    // Any prefix not matched above falls through to here, so both "uitimer" and an unknown or
    // mis-cased name such as "Label" return the uitimer line.
    return keptLine(uitimer_fromCfgLine, uitimer_toCfgLine, busyUitimer(lockState));
}

}  // namespace kestrune::busyrecords
