// slmenu: a roller. A strip of item pictures is dragged along one axis inside its rectangle;
// the band across the middle shows the item under it from the foreground picture, the
// margins before and after it the neighbouring items from the background picture. At the
// release the roller snaps to the nearest item and writes its value to the variable.

#include "emulator/elements/registration.h"
#include "emulator/elements/touchkinds/slmenu.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pagerefresh.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/systemactions.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/pictureformat.h"

#include <iterator>

namespace vimbrel::elements {

namespace {

namespace pic = pelmora::picture;

// The table record (short header): the payload's fields from byte 4, then the scroll offset.
namespace mf = pelmora::records::slmenu;
constexpr TouchFieldCopy kFields[] = {fieldSpan(4, mf::writeAddr, mf::bottom),     fieldSpan(14, mf::L1, mf::L2),
                                      fieldSpan(18, mf::direction, mf::direction), fieldSpan(20, mf::foreground, mf::background),
                                      fieldSpan(26, mf::maxValue, mf::maxValue),   fieldSpan(28, mf::minValue, mf::minValue),
                                      fieldSpan(30, mf::adjStep, mf::adjStep)};
constexpr int kWriteVariableAt = recordPlace(kFields[0], mf::writeAddr);
constexpr int kX1At = recordPlace(kFields[0], mf::left), kY1At = recordPlace(kFields[0], mf::top);
constexpr int kX2At = recordPlace(kFields[0], mf::right), kY2At = recordPlace(kFields[0], mf::bottom);
constexpr int kL1At = recordPlace(kFields[1], mf::L1);
constexpr int kL2At = recordPlace(kFields[1], mf::L2);
constexpr int kDirectionAt = recordPlace(kFields[2], mf::direction);
constexpr int kForegroundAt = recordPlace(kFields[3], mf::foreground);
constexpr int kBackgroundAt = recordPlace(kFields[3], mf::background);
constexpr int kMaxValueAt = recordPlace(kFields[4], mf::maxValue);
constexpr int kMinValueAt = recordPlace(kFields[5], mf::minValue);
constexpr int kAdjStepAt = recordPlace(kFields[6], mf::adjStep);
constexpr int kScrollOffsetAt = 32;
constexpr int kRecordSize = kScrollOffsetAt + 2;

constexpr quint16 kReportingSlmenu = 0xC006;
constexpr quint16 kDayVariable = 0x7004;
constexpr quint16 kMonthVariable = 0x7003;
constexpr quint16 kYearVariable = 0x7002;

// What the rollers of a page share: the finger's last point, the strip's size as read last
// and how many days the month of the day roller lacks of 31.
struct SlmenuShared {
    quint16 lastX = 0;
    quint16 lastY = 0;
    quint16 stripWidth = 0;
    quint16 stripHeight = 0;
    quint8 dayShortfall = 0;
};
SlmenuShared shared;

bool horizontal(const quint8 *r) { return r[kDirectionAt] & 0x01; }
bool looping(const quint8 *r) { return !(r[kDirectionAt] & 0x80); }

// Length of the roller along its axis.
int extent(const quint8 *r)
{
    return horizontal(r) ? int(recordU16(r, kX2At)) - int(recordU16(r, kX1At))
                         : int(recordU16(r, kY2At)) - int(recordU16(r, kY1At));
}
// One item's length: the extent without the margins.
int band(const quint8 *r) { return extent(r) - int(recordU16(r, kL1At)) - int(recordU16(r, kL2At)); }

// A roller whose step or band is 0 (or less) cannot turn a position into a value: it is
// neither drawn nor dragged.
bool runnable(const quint8 *r) { return recordU16(r, kAdjStepAt) != 0 && band(r) > 0; }

bool present(const PictureDescriptor &d) { return d.length != 0 && d.format != pic::NoPicture; }

// Entry `index` of the table; the loader draws an entry before it counts it.
quint8 *entry(int index)
{
    TouchTable *t = touchTable(TouchSlmenu);
    return t ? t->record(index) : nullptr;
}

void slmenu_loadIcons(int index)
{
    const quint8 *r = entry(index);
    if (!r)
        return;
    const PictureDescriptor background = iconDescriptor(recordU16(r, kBackgroundAt));
    shared.stripWidth = background.width;
    shared.stripHeight = background.height;
}

// The composition of one roller: strips [a, b) of a picture along the axis, the whole cross
// extent T wide, placed at `at` along the axis in the compose layer.
struct Composer {
    bool across;  // horizontal roller
    int cross;    // T
    void strip(const PictureDescriptor &d, int a, int b, int at) const
    {
        const int length = b - a;
        if (length <= 0 || a < 0)
            return;
        QImage &target = engine.layers.composeLayer;
        if (across)
            drawPicture(at, 0, target, a, 0, d.width, d.address, length, qMin<int>(cross, d.height), d.format);
        else
            drawPicture(0, at, target, 0, a, d.width, d.address, qMin<int>(cross, d.width), length, d.format);
    }
};

void slmenu_draw(int index)
{
    quint8 *r = entry(index);
    if (!r || !runnable(r))
        return;
    const PictureDescriptor fg = iconDescriptor(recordU16(r, kForegroundAt));
    const PictureDescriptor bg = iconDescriptor(recordU16(r, kBackgroundAt));
    shared.stripWidth = bg.width;
    shared.stripHeight = bg.height;
    if (!present(bg))
        return;
    const bool across = horizontal(r);
    const int S = across ? bg.width : bg.height;
    const int E = extent(r), L1 = recordU16(r, kL1At), L2 = recordU16(r, kL2At), B = band(r);
    int o = qint16(recordU16(r, kScrollOffsetAt));
    // The offset stays on the strip.
    if (o > S || o < 0) {
        o = o > S ? S : 0;
        putRecordU16(r, kScrollOffsetAt, quint16(o));
    }
    const int x1 = recordU16(r, kX1At), y1 = recordU16(r, kY1At);
    const int T = across ? int(recordU16(r, kY2At)) - y1 : bg.width;
    if (bg.format == pic::Softpng || bg.format == pic::ARGB4444 || bg.format == pic::ARGB8888) {
        if (across)
            composePageBackground(0, 0, x1, y1, E, T);
        else
            composePageBackground(0, 0, x1, y1, T, E);
    }
    const Composer c{across, T};
    const bool withBand = present(fg);
    const auto bandStrip = [&](int a, int b, int at) {
        if (withBand)
            c.strip(fg, a, b, at);
    };
    if (o == 0 || o == S) {
        c.strip(bg, S - L1, S, 0);
        bandStrip(0, B, L1);
        c.strip(bg, B, B + L2, E - L2);
    } else if (o < L1) {
        c.strip(bg, S - (L1 - o), S, 0);
        c.strip(bg, 0, o, L1 - o);
        bandStrip(o, o + B, L1);
        c.strip(bg, o + B, o + B + L2, E - L2);
    } else if (S + L1 - E < o && o <= S - B) {
        c.strip(bg, o - L1, o, 0);
        bandStrip(o, o + B, L1);
        c.strip(bg, o + B, S, E - L2);
        c.strip(bg, 0, o + B + L2 - S, S + L1 - o);
    } else if (S - B < o) {
        c.strip(bg, o - L1, o, 0);
        bandStrip(o, S, L1);
        bandStrip(0, o + B - S, L1 + S - o);
        c.strip(bg, o + B - S, o + B - S + L2, E - L2);
    } else {
        c.strip(bg, o - L1, o, 0);
        bandStrip(o, o + B, L1);
        c.strip(bg, o + B, o + B + L2, E - L2);
    }
    if (across)
        blitToDisplay(0, 0, engine.layers.composeLayer, x1, y1, E, bg.height);
    else
        blitToDisplay(0, 0, engine.layers.composeLayer, x1, y1, bg.width, E);
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The part of the day roller's strip past the last day of the month shown in 0x7003 and
// 0x7002; sets how many days the month lacks.
int dayCut(const quint8 *r)
{
    const int month = variableLowByte(kMonthVariable);
    const int year = 2000 + variableLowByte(kYearVariable);
    int days = 0;
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        days = 31;
        break;
    case 4: case 6: case 9: case 11:
        days = 30;
        break;
    case 2:
        days = isLeapYear(year) ? 29 : 28;
        break;
    default:
        return 0;
    }
    shared.dayShortfall = quint8(31 - days);
    const int maximum = recordU16(r, kMaxValueAt);
    return maximum > days ? band(r) * (maximum - days) : 0;
}

void dragStep(int index)
{
    quint8 *r = entry(index);
    if (!r)
        return;
    const TouchState &touch = engineRuntime.touch;
    const bool across = horizontal(r);
    const int d = across ? qint16(quint16(shared.lastX - touch.x)) : qint16(quint16(shared.lastY - touch.y));
    int o = qint16(quint16(recordU16(r, kScrollOffsetAt) + d));
    int cut = 0;
    if (!across && recordU16(r, kWriteVariableAt) == kDayVariable)
        cut = dayCut(r);
    const int S = across ? shared.stripWidth : shared.stripHeight;
    if (looping(r)) {
        if (o < 0)
            o += S - cut;
        if (o > S - cut)
            o += cut - S;
    } else {
        if (o < 0)
            o = 0;
        if (o > S - cut - band(r))
            o = S - cut - band(r);
    }
    putRecordU16(r, kScrollOffsetAt, quint16(o));
    if (d == 0)
        return;
    slmenu_draw(index);
    if (across)
        shared.lastX = touch.x;
    else
        shared.lastY = touch.y;
}

// The snap at the release: the nearest item's value into the variable, the report, the
// redraw and the short refresh.
void release(TouchTable &t)
{
    t.state = 0;
    const int index = t.activeIndex;
    quint8 *r = entry(index);
    if (r) {
        const int B = band(r);
        const int o = qint16(recordU16(r, kScrollOffsetAt));
        const int q = o / B, remainder = o % B;
        const quint16 minimum = recordU16(r, kMinValueAt), step = recordU16(r, kAdjStepAt);
        const quint16 address = recordU16(r, kWriteVariableAt);
        quint16 value = quint16(minimum + (remainder > (B >> 1) ? q + 1 : q) * step);
        if (int(value) <= int(recordU16(r, kMaxValueAt)) - shared.dayShortfall) {
            putRecordU16(r, kScrollOffsetAt, quint16((value - minimum) / step * B));
        } else {
            value = minimum;
            putRecordU16(r, kScrollOffsetAt, 0);
        }
        writeVariable(address, value);
        if (recordU16(r, 0) == kReportingSlmenu) {
            const quint16 stored = readVariable(address);
            const quint8 data[4] = {quint8(address >> 8), quint8(address), quint8(stored >> 8), quint8(stored)};
            sendHostReport(data, 4);
        }
        slmenu_draw(index);
        if (address > 0x6FFF)
            systemVariableWrite(address);
        refreshPageAfterWrite(engine.currentPage);
    }
    t.activeFlag = 0;
    touchTables.touchBusy = 0;
}

bool hit(const quint8 *r)
{
    const TouchState &touch = engineRuntime.touch;
    return recordU16(r, kX1At) <= touch.x && touch.x <= recordU16(r, kX2At) && recordU16(r, kY1At) <= touch.y
           && touch.y <= recordU16(r, kY2At) && touchTables.touchBusy == 0;
}

void slmenu_touch()
{
    TouchTable &t = *touchTable(TouchSlmenu);
    if (engineRuntime.touch.touchDown != 1) {
        if (t.activeFlag)
            release(t);
        return;
    }
    // The drag starts in the first roller the finger is in while no element holds the touch;
    // nothing moves in that pass.
    if (t.state == 0) {
        for (int i = 0; i < t.count; ++i) {
            const quint8 *r = t.record(i);
            if (!r || !runnable(r) || !hit(r))
                continue;
            slmenu_loadIcons(i);
            t.state = 1;
            t.activeFlag = 1;
            t.activeIndex = quint8(i);
            touchTables.touchBusy = 1;
            shared.lastX = engineRuntime.touch.x;
            shared.lastY = engineRuntime.touch.y;
            shared.dayShortfall = 0;
            return;
        }
        return;
    }
    // Once dragging, the roller follows the finger wherever it is.
    if (t.activeFlag)
        dragStep(t.activeIndex);
}

// Loads the icons and draws record `index` through the kind's row.
void loadIconsAndDraw(int index)
{
    const TouchKindOps *ops = touchKindOps(TouchSlmenu);
    if (ops && ops->prepare)
        ops->prepare(index);
    if (ops && ops->draw)
        ops->draw(index);
}

void refresh(const TouchRefreshPass &)
{
    TouchTable &t = *touchTable(TouchSlmenu);
    for (int i = 0; i < t.count; ++i)
        if (touchWriteVariableChanged(t.record(i), kWriteVariableAt) && touchMayRedraw(t, i))
            loadIconsAndDraw(i);
}

}  // namespace

quint16 slmenuClampAndOffset(quint8 *r)
{
    const quint16 address = recordU16(r, kWriteVariableAt);
    const quint16 value = readVariable(address);
    const quint16 maximum = recordU16(r, kMaxValueAt), minimum = recordU16(r, kMinValueAt);
    const quint16 step = recordU16(r, kAdjStepAt);
    // The band's length as the module's 16-bit arithmetic takes it.
    const quint16 usable = quint16(band(r));
    quint16 offset = 0;
    if (value > maximum) {
        writeVariable(address, maximum);
        offset = step ? quint16((maximum - minimum) / step * usable) : 0;
    } else if (value > minimum) {
        offset = step ? quint16((value - minimum) / step * usable) : 0;
    } else {
        writeVariable(address, minimum);
    }
    putRecordU16(r, kScrollOffsetAt, offset);
    return offset;
}

void registerSlmenu()
{
    shared = SlmenuShared();
    TouchKindOps o;
    o.recordSize = kRecordSize;
    o.shortHeader = true;
    o.fill = [](const quint8 *p, quint8 *r, bool) { copyTouchFields(kFields, int(std::size(kFields)), p, r); };
    o.load = [](int index, quint8 *r, bool) {
        addPopupToCorners(r, true);
        slmenuClampAndOffset(r);
        loadIconsAndDraw(index);
    };
    o.touch = slmenu_touch;
    o.draw = slmenu_draw;
    o.prepare = slmenu_loadIcons;
    o.drawnOffscreen = true;
    o.dragClearsState = true;
    o.pressState = true;
    o.poll = TouchPoll::Second;
    o.pollRank = 2;
    o.refreshStep = TouchRefreshStep::Late;
    o.refresh = refresh;
    o.shadowWriteVariables = [] { copyTouchWriteVariablesToShadow(TouchSlmenu, kWriteVariableAt); };
    registerTouchKind(TouchSlmenu, o);
}

}  // namespace vimbrel::elements
