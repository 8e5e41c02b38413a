/*
 * Keeps a fixed-capacity table of needle gauges for the current page and draws them. needle_load
 * reads a record into the next entry, seeds its angle from the variable and draws it once.
 * needle_deviceTick accumulates device ticks, and needle_tick redraws every entry once they reach
 * kNeedleTickPeriod. needle_draw composes dial, digits, pointer and pivot picture in the compose
 * layer and blits the box, except for IconNeedle gauges, which draw straight onto the display
 * layer and restore only their own previous rectangles. registerNeedle installs the kind's
 * operations and chains frame hooks so a page switch empties the table.
 */
#include "emulator/elements/needle.h"

#include "emulator/elements/clock.h"
#include "emulator/elements/elementsupport.h"
#include "emulator/elements/kindfields.h"
#include "emulator/elements/progress.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"
#include "shared/pictureformat.h"
#include "shared/trigtables.h"

namespace vimbrel::elements {

NeedleTable needleTable;

namespace {

namespace nf = pelmora::records::needle;

constexpr quint16 kNone = 0xFFFF;
// A shown number whose word address lies above this is not drawn.
constexpr quint16 kLastNumberAddress = 0x70FE;
// A pre-rendered pointer picture starts with its offsets dx, dy (two u16).
constexpr int kFramePrefix = 4;

quint32 iconCount() { return engine.directory[pelmora::flash::IconCount]; }

// For these formats the page background is composed under the dial picture before it is drawn.
bool underlaysPage(int format)
{
    namespace pic = pelmora::picture;
    return format == pic::Softpng || format == pic::ARGB4444 || format == pic::ARGB8888;
}

// The fields of the record or block into an entry; the runtime fields are left alone.
void readFields(quint8 mode, const QByteArray &record, NeedleEntry *e)
{
    const Payload p = readPayload(mode, record, nf::layout.blockCount);
    e->writeAddr = quint16(payloadField(p, nf::writeAddr));
    e->background = quint16(payloadField(p, nf::background));
    e->x = int(payloadField(p, nf::x));
    e->y = int(payloadField(p, nf::y));
    e->w = int(payloadField(p, nf::w));
    e->h = int(payloadField(p, nf::h));
    e->pivotX = int(payloadField(p, nf::pivotX));
    e->pivotY = int(payloadField(p, nf::pivotY));
    e->startAngle = quint16(payloadField(p, nf::startAngle));
    e->finalAngle = quint16(payloadField(p, nf::finalAngle));
    e->step = quint16(payloadField(p, nf::step));
    e->swing = quint8(payloadField(p, nf::swing));
    e->pivotIcon = quint16(payloadField(p, nf::pivotIcon));
    e->showNumber = quint8(payloadField(p, nf::showNumber));
    e->numberAddr = quint16(payloadField(p, nf::numberAddr));
    e->dataType = quint8(payloadField(p, nf::dataType));
    e->numberX = int(payloadField(p, nf::numberX));
    e->numberY = int(payloadField(p, nf::numberY));
    e->firstDigitIcon = quint16(payloadField(p, nf::firstIcon));
    const quint32 alignment = payloadField(p, nf::alignment);
    // The low 7 bits hold the alignment and bit 7 the leading-zero flag: 0x82 gives alignment 2
    // with leading zeros.
    e->alignment = quint8(alignment & 0x7F);
    e->leadingZero = quint8(alignment >> 7 & 1);
    e->integerDigits = quint8(payloadField(p, nf::integerDigits));
    e->decimalDigits = quint8(payloadField(p, nf::decimalDigits));
    e->needleType = quint8(payloadField(p, nf::needleType));
    // The stored width is halved, rounding down: 9 gives a halfWidth of 4.
    e->halfWidth = int(payloadField(p, nf::needleW) >> 1);
    e->length1 = int(payloadField(p, nf::needleL1));
    e->length2 = int(payloadField(p, nf::needleL2));
    e->colour1 = payloadField(p, nf::needleC1);
    e->colour2 = payloadField(p, nf::needleC2);
    e->firstFrame = quint16(payloadField(p, nf::firstFrame));
}

// The value of the shown number by its data type; its bytes go to the shadow (not for the
// signed low byte).
NumberValue needleNumber(quint16 address, quint8 dataType)
{
    // Bytes are read big-endian from byte address 2*address. Type 0x00 is the unsigned low byte,
    // 0x80 the signed low byte, 0x01 and 0x81 16-bit, and 0x02 and 0x82 both signed 32-bit; any
    // other type gives 0.
    const quint32 at = 2u * address;
    quint8 b[4] = {};
    readVariableBytes(at, b, 4);
    NumberValue v;
    const auto signedValue = [&v](qint64 s) {
        v.negative = s < 0;
        v.magnitude = v.negative ? quint64(0) - quint64(s) : quint64(s);
    };
    switch (dataType) {
    case 0x00: v.magnitude = b[1]; copyRangeToShadow(at + 1, 1); break;
    case 0x80: signedValue(qint8(b[1])); break;
    case 0x01: v.magnitude = quint16(b[0] << 8 | b[1]); copyRangeToShadow(at, 2); break;
    // Bytes FF FE give -2, stored as negative with magnitude 2.
    case 0x81: signedValue(qint16(quint16(b[0] << 8 | b[1]))); copyRangeToShadow(at, 2); break;
    case 0x02:
    case 0x82:
        signedValue(qint32(quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3]));
        copyRangeToShadow(at, 4);
        break;
    default: break;
    }
    return v;
}

void drawDigits(NeedleEntry &e)
{
    if (e.showNumber != 1 || e.numberAddr > kLastNumberAddress)
        return;
    const NumberValue v = needleNumber(e.numberAddr, e.dataType);
    const QVector<int> offsets =
        gaugeIconDigits(v.negative, v.magnitude, e.integerDigits, e.decimalDigits, e.leadingZero);
    QVector<PictureDescriptor> icons;
    int total = 0, tallest = 0;
    // An undrawable digit picture is skipped and adds no width.
    for (const int o : offsets) {
        const PictureDescriptor d = iconDescriptor(e.firstDigitIcon + o);
        if (!isDrawable(d))
            continue;
        icons << d;
        total += d.width;
        tallest = qMax(tallest, int(d.height));
    }
    int x = 0;
    // 0 is left-aligned, 1 centred and 2 right-aligned with numberX as the last column: total 30
    // at numberX 100 starts at 71.
    switch (e.alignment) {
    case 0: x = e.numberX; break;
    case 1: x = e.numberX - total / 2; break;
    case 2: x = e.numberX + 1 - total; break;
    default: break;
    }
    DrawingLayers &l = engine.layers;
    if (e.needleType == IconNeedle) {
        // The previous digit rectangle is restored from the page background only when it starts
        // left of the new start.
        if (e.digitX < x)
            copyLayerRect(e.digitX, e.digitY, l.pageBackgroundLayer, e.digitX, e.digitY, e.digitW, e.digitH,
                          l.displayLayer);
        int at = x;
        for (const PictureDescriptor &d : icons) {
            drawPictureOnto(d.width, d.height, d.address, d.length, d.format, 0, at, e.numberY, d.width, d.height,
                            l.displayLayer);
            at += d.width;
        }
        e.digitX = x;
        e.digitY = e.numberY;
        e.digitW = total;
        e.digitH = tallest;
        return;
    }
    // The other types draw the digits into the compose layer, relative to the gauge's box.
    int at = x - e.x;
    for (const PictureDescriptor &d : icons) {
        drawPicture(at, e.numberY - e.y, l.composeLayer, 0, 0, d.width, d.address, d.width, d.height, d.format);
        at += d.width;
    }
}

// The variable bounded to the angle range (written back when changed), then one swing step.
void moveToTarget(NeedleEntry &e)
{
    // With a range 0..270 and the variable at 300, the target becomes 270 and is written back.
    int target = readVariable(e.writeAddr);
    if (target > e.finalAngle)
        target = e.finalAngle;
    else if (target < e.startAngle)
        target = e.startAngle;
    if (target != readVariable(e.writeAddr))
        writeVariable(e.writeAddr, quint16(target));
    // Swing moves one step per draw. Current 100, target 130, step 20 goes to 120 and returns; on
    // the next draw 140 would pass 130, so the needle snaps to 130, and only then is the shadow
    // written.
    if (e.swing == 1 && e.currentAngle != target) {
        const int next = e.currentAngle < target ? e.currentAngle + e.step : e.currentAngle - e.step;
        const bool short_ = e.currentAngle < target ? next < target : next > target;
        if (short_) {
            e.currentAngle = next;
            return;
        }
    }
    e.currentAngle = target;
    writeShadowVariable(e.writeAddr, quint16(target));
}

// The point at distance `length` in direction `angle` from the pivot, truncated toward zero.
QPoint pointAt(int px, int py, int length, int angle)
{
    // The y term is subtracted, since screen y grows downward.
    return QPoint(int(px + length * pelmora::sinDeg(angle)), int(py - length * pelmora::cosDeg(angle)));
}

// The pre-rendered picture for the current angle; with step 0 the one drawn last.
int pictureNumber(const NeedleEntry &e)
{
    if (e.step == 0)
        return e.lastPicture;
    // With firstFrame 500, start 0, current 45 and step 15, the frame is 500 + 45/15 = 503.
    return e.firstFrame + (e.currentAngle - e.startAngle) / e.step;
}

struct Frame {
    PictureDescriptor d;
    int x = 0, y = 0;  // screen position of the pixels
};

bool frameOf(const NeedleEntry &e, int number, Frame *f)
{
    if (number < 0)
        return false;
    const PictureDescriptor d = iconDescriptor(number);
    // A frame must hold at least the 4-byte offset prefix; its pixels start after it.
    if (!isDrawable(d) || d.length < quint32(kFramePrefix))
        return false;
    f->d = d;
    f->d.address = d.address + kFramePrefix;
    f->d.length = d.length - kFramePrefix;
    // The frame's top-left is the pivot minus length1, moved by the stored offsets.
    f->x = e.pivotX - e.length1 + flashU16(d.address);
    f->y = e.pivotY - e.length1 + flashU16(quint64(d.address) + 2);
    return true;
}

void drawPointer(NeedleEntry &e)
{
    // The pivot is made relative to the compose layer, whose origin is the gauge's top-left.
    const int px = e.pivotX - e.x, py = e.pivotY - e.y;
    const int a = e.currentAngle;
    DrawingLayers &l = engine.layers;
    switch (e.needleType) {
    case Drawing2D:
    case Smooth2D: {
        // q1 and q3 lie halfWidth to either side of the pivot. The two triangles q1-b-t and q3-b-t
        // share the b-t axis, each in its own colour.
        const QPoint q1 = pointAt(px, py, e.halfWidth, a + 270), q3 = pointAt(px, py, e.halfWidth, a + 90);
        const QPoint b = pointAt(px, py, e.length2, a), t = pointAt(px, py, e.length1, a + 180);
        fillPolygon(q1.x(), q1.y(), b.x(), b.y(), t.x(), t.y(), e.colour2);
        fillPolygon(q3.x(), q3.y(), b.x(), b.y(), t.x(), t.y(), e.colour1);
        if (e.needleType == Smooth2D) {
            drawSmoothLine(q1.x(), q1.y(), b.x(), b.y(), 1, e.colour2);
            drawSmoothLine(q1.x(), q1.y(), t.x(), t.y(), 1, e.colour2);
            drawSmoothLine(b.x(), b.y(), q3.x(), q3.y(), 1, e.colour1);
            drawSmoothLine(q3.x(), q3.y(), t.x(), t.y(), 1, e.colour1);
        }
        break;
    }
    case Line: {
        const QPoint b = pointAt(px, py, e.length2, a), t = pointAt(px, py, e.length1, a + 180);
        // The Line type uses halfWidth as the stroke width.
        drawSmoothLine(b.x(), b.y(), t.x(), t.y(), e.halfWidth, e.colour1);
        break;
    }
    case Animation: {
        Frame f;
        const int number = pictureNumber(e);
        if (!frameOf(e, number, &f))
            break;
        drawPicture(f.x - e.x, f.y - e.y, l.composeLayer, 0, 0, f.d.width, f.d.address, f.d.width, f.d.height,
                    f.d.format);
        e.lastPicture = number;
        break;
    }
    case IconNeedle: {
        const int number = pictureNumber(e);
        Frame f;
        // An IconNeedle repaints only when the frame number changes, first restoring the previous
        // frame's rectangle from the page background.
        if (number == e.lastPicture || !frameOf(e, number, &f))
            break;
        copyLayerRect(e.pictureX, e.pictureY, l.pageBackgroundLayer, e.pictureX, e.pictureY, e.pictureW,
                      e.pictureH, l.displayLayer);
        drawPictureOnto(f.d.width, f.d.height, f.d.address, f.d.length, f.d.format, 0, f.x, f.y, f.d.width,
                        f.d.height, l.displayLayer);
        e.lastPicture = number;
        e.pictureX = f.x;
        e.pictureY = f.y;
        e.pictureW = f.d.width;
        e.pictureH = f.d.height;
        break;
    }
    default: break;
    }
}

void composeDial(const NeedleEntry &e)
{
    // A dial that names no picture counts as none: the page shows through.
    PictureDescriptor d;
    // The background index must be below the icon count before it is looked up.
    if (e.background != kNone && e.background < iconCount())
        d = iconDescriptor(e.background);
    if (!isDrawable(d)) {
        // Without a dial picture the page background fills the whole gauge box.
        composePageBackground(0, 0, e.x, e.y, e.w, e.h);
        return;
    }
    if (underlaysPage(d.format))
        composePageBackground(0, 0, e.x, e.y, d.width, d.height);
    drawPicture(0, 0, engine.layers.composeLayer, 0, 0, d.width, d.address, d.width, d.height, d.format);
}

}  // namespace

void needle_draw(int index)
{
    if (index < 0 || index >= needleTable.count || index >= kNeedleCapacity)
        return;
    NeedleEntry &e = needleTable.entries[index];
    // A gauge any part of whose box the keyboard covers is not drawn at all.
    if (keyboardCoversRect(e.x, e.y, e.w, e.h))
        return;
    // Digits are drawn before the angle moves and the pointer is drawn, so in the compose layer
    // the pointer lies over the number.
    if (e.needleType != IconNeedle)
        composeDial(e);
    drawDigits(e);
    moveToTarget(e);
    drawPointer(e);
    if (e.needleType == IconNeedle)
        return;
    // The pivot picture is centred on the pivot, above the pointer.
    if (e.pivotIcon != kNone && e.pivotIcon < iconCount()) {
        const PictureDescriptor d = iconDescriptor(e.pivotIcon);
        if (isDrawable(d))
            drawPicture(e.pivotX - d.width / 2 - e.x, e.pivotY - d.height / 2 - e.y, engine.layers.composeLayer, 0,
                        0, d.width, d.address, d.width, d.height, d.format);
    }
    blitToDisplay(0, 0, engine.layers.composeLayer, e.x, e.y, e.w, e.h);
}

void needle_load(quint8 mode, const QByteArray &record)
{
    // A page with more needles than the table holds shows the first ones only.
    if (needleTable.count >= kNeedleCapacity)
        return;
    NeedleEntry &e = needleTable.entries[needleTable.count];
    e = NeedleEntry();
    readFields(mode, record, &e);
    // The entry starts at the variable's raw value; the moveToTarget call in needle_draw bounds it
    // at once.
    e.currentAngle = readVariable(e.writeAddr);
    ++needleTable.count;
    needle_draw(needleTable.count - 1);
}

void needle_refill(quint8 mode, const QByteArray &record, int index)
{
    // Only the stored fields are read again; the angle and last-drawn state are kept, so a swing
    // in progress continues.
    if (index >= 0 && index < needleTable.count && index < kNeedleCapacity)
        readFields(mode, record, &needleTable.entries[index]);
}

void needle_deviceTick(int ticks)
{
    // The counter stops at 255.
    if (needleTable.count != 0 && ticks > 0)
        needleTable.tickCounter = qMin(needleTable.tickCounter + ticks, 255);
}

void needle_tick()
{
    // Every gauge is redrawn once the counter reaches the period, and the counter restarts at 0.
    if (needleTable.count == 0 || needleTable.tickCounter < kNeedleTickPeriod)
        return;
    needleTable.tickCounter = 0;
    for (int i = 0; i < needleTable.count; ++i)
        needle_draw(i);
}

void resetNeedleTable()
{
    needleTable = NeedleTable();
}

namespace {

void keepNoVariables(const ElementRecord &) {}

}  // namespace

void registerNeedle()
{
    DisplayKindOps o;
    // Each draw call loads a new entry, while refill rewrites the fields of an existing index.
    o.draw = [](const ElementRecord &e, int) { needle_load(e.fromVariableMemory, recordBytes(e)); };
    o.refill = [](const ElementRecord &e, int index) { needle_refill(e.fromVariableMemory, recordBytes(e), index); };
    o.tick = needle_tick;
    o.tickOrder = 8;
    o.refresh = RefillWhenChanged;
    o.shadowVariables = keepNoVariables;
    o.readsParameters = true;
    o.variableSpan = oneWordSpan;
    registerDisplayKind(pelmora::elements::Needle, o);
    resetNeedleTable();
    // A page switch or a pop-up empties the table; an off-screen page leaves the needles of
    // the page on screen running.
    frameHooks.resetPageRuntime = [previous = frameHooks.resetPageRuntime](PageChange change) {
        // The previous hook runs first, so hooks installed earlier still see every page change and
        // tick.
        callHook(previous, change);
        if (change != PageChange::Offscreen)
            needleTable.count = 0;
    };
    frameHooks.deviceTicks = [previous = frameHooks.deviceTicks](int ticks) {
        callHook(previous, ticks);
        needle_deviceTick(ticks);
    };
}

}  // namespace vimbrel::elements
