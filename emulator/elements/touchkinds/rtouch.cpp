// rtouch: a ring slider. The ring picture shows from straight down, clockwise, up to the
// angle of a signed variable between its limits, with a knob on the ring and the value as
// text or digit icons; a finger on the ring's band sets the variable by its angle and the
// value is reported at the release. Its picture may own vice elements.

#include "emulator/elements/elementsupport.h"
#include "emulator/elements/progress.h"
#include "emulator/elements/registration.h"
#include "emulator/elements/touchkinds/rtouch.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pagerefresh.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/systemactions.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "emulator/engine/vicedraw.h"
#include "shared/flashimage.h"
#include "shared/pictureformat.h"
#include "shared/trigtables.h"

#include <cmath>
#include <iterator>

namespace vimbrel::elements {

namespace {

// The table record (touchtables.h: short header): the payload's fields from byte 4, then the
// ring's and the knob's geometry.
namespace rf = pelmora::records::rtouch;
// Each span copies a run of the table record's fields into the record, from the byte given. The
// first span fills bytes 4 up to the touch radius, and the other spans follow from bytes 20 to 68.
// Every `k…At` place below that is not a plain number is taken from these spans, so changing a
// span moves the places with it.
constexpr TouchFieldCopy kFields[] = {fieldSpan(4, rf::writeAddr, rf::touchR),
                                      fieldSpan(20, rf::minValue, rf::maxValue),
                                      fieldSpan(24, rf::startAngle, rf::finalAngle),
                                      fieldSpan(28, rf::numberX, rf::numberY),
                                      fieldSpan(32, rf::integerDigits, rf::fontID),
                                      fieldSpan(36, rf::fontColor, rf::fontColor, true),
                                      fieldSpan(40, rf::firstIcon, rf::lastIcon),
                                      fieldSpan(44, rf::numberMode, rf::numberMode),
                                      fieldSpan(66, rf::touch, rf::touch),
                                      fieldSpan(68, rf::overlay, rf::overlay)};
constexpr int kTypeAt = 0;
constexpr int kWriteVariableAt = recordPlace(kFields[0], rf::writeAddr);
constexpr int kXAt = recordPlace(kFields[0], rf::x);
constexpr int kYAt = recordPlace(kFields[0], rf::y);
constexpr int kForegroundAt = recordPlace(kFields[0], rf::foreground);
constexpr int kBackgroundAt = recordPlace(kFields[0], rf::background);
constexpr int kKnobAt = recordPlace(kFields[0], rf::slideButton);
constexpr int kSlideRAt = recordPlace(kFields[0], rf::slideR);
constexpr int kTouchRAt = recordPlace(kFields[0], rf::touchR);
constexpr int kMinAt = recordPlace(kFields[1], rf::minValue);
constexpr int kMaxAt = recordPlace(kFields[1], rf::maxValue);
constexpr int kStartAngleAt = recordPlace(kFields[2], rf::startAngle);
constexpr int kFinalAngleAt = recordPlace(kFields[2], rf::finalAngle);
constexpr int kNumberXAt = recordPlace(kFields[3], rf::numberX);
constexpr int kNumberYAt = recordPlace(kFields[3], rf::numberY);
constexpr int kIntegerDigitsAt = recordPlace(kFields[4], rf::integerDigits);
constexpr int kDecimalDigitsAt = recordPlace(kFields[4], rf::decimalDigits);
constexpr int kAlignmentAt = recordPlace(kFields[4], rf::alignment);
constexpr int kFontAt = recordPlace(kFields[4], rf::fontID);
constexpr int kFontColourAt = recordPlace(kFields[5], rf::fontColor);
constexpr int kFirstIconAt = recordPlace(kFields[6], rf::firstIcon);
constexpr int kNumberModeAt = recordPlace(kFields[7], rf::numberMode);
// Places 46 to 62 are not copied from the table. rtouch_loadGeometry and rtouch_draw write them
// from the ring and knob pictures.
constexpr int kRingWidthAt = 46;
constexpr int kRingHeightAt = 48;
constexpr int kRingFormatAt = 50;
constexpr int kKnobXAt = 52;
constexpr int kKnobYAt = 54;
constexpr int kKnobWidthAt = 56;
constexpr int kKnobHeightAt = 58;
constexpr int kCentreXAt = 60;
constexpr int kCentreYAt = 62;
constexpr int kTouchAt = recordPlace(kFields[8], rf::touch);
constexpr int kOwnerAt = recordPlace(kFields[9], rf::overlay);
constexpr int kRecordSize = 72;
// A record whose type word at place 0 equals this value reports its variable when the finger is
// released. Other records only write the variable.
constexpr quint16 kReportingRing = 0xC007;
// Marks no knob, no owner, or no point handled yet.
constexpr quint16 kNone = 0xFFFF;
// How far past either end of its angle range a finger still sets the end's value.
constexpr int kEndSlack = 9;

// The point the touch loop handled last (the kind's state besides the table's pressed
// flag and index); emptied with the page's tables.
struct LastPoint {
    // Starts at kNone so the first press is not mistaken for a repeat of an earlier point.
    quint16 x = kNone, y = kNone;
} lastPoint;

// Joins two 16-bit record words, with the lower word at `at`. For example, words 0x1234 and 0x00FF
// give 0x00FF1234.
quint32 recordU32(const quint8 *r, int at) { return quint32(recordU16(r, at)) | quint32(recordU16(r, at + 2)) << 16; }

// For these formats the page background is composed under the picture first, so whatever the
// picture leaves uncovered shows the page.
bool underlaysPage(int format)
{
    namespace pic = pelmora::picture;
    return format == pic::Softpng || format == pic::ARGB4444 || format == pic::ARGB8888;
}

// An icon number counts only if it is below the directory's icon count.
bool iconInTable(quint16 icon) { return icon < engine.directory[pelmora::flash::IconCount]; }

void drawWhole(const PictureDescriptor &d, int x, int y)
{
    // Draws the whole picture into the compose layer, where (0, 0) is the block's top-left corner.
    drawPicture(x, y, engine.layers.composeLayer, 0, 0, d.width, d.address, d.width, d.height, d.format);
}

// The ring's size and its centre on the screen, from the foreground picture.
void rtouch_loadGeometry(int index)
{
    quint8 *r = touchTable(TouchRtouch)->record(index);
    if (!r)
        return;
    const PictureDescriptor d = iconDescriptor(recordU16(r, kForegroundAt));
    putRecordU16(r, kRingWidthAt, d.width);
    putRecordU16(r, kRingHeightAt, d.height);
    // Both centre coordinates are taken from the ring's top-left plus half its size. For example,
    // x = 100 and width 81 give centre x 140. The touch loop measures the finger's distance and
    // angle from this centre.
    putRecordU16(r, kCentreXAt, quint16(recordU16(r, kXAt) + d.width / 2));
    putRecordU16(r, kCentreYAt, quint16(recordU16(r, kYAt) + d.height / 2));
}

// Draws ring `index` at `angle`: the page background or the background picture, the
// foreground's sector up to the angle, the knob, the value and the owner's vice elements,
// composed as one block and shown at once.
void rtouch_draw(int index, int angle)
{
    quint8 *r = touchTable(TouchRtouch)->record(index);
    if (!r)
        return;
    const quint16 foreground = recordU16(r, kForegroundAt);
    if (!iconInTable(foreground))
        return;
    const PictureDescriptor fore = iconDescriptor(foreground);
    if (!pictureFits(fore))
        return;
    const int x = recordU16(r, kXAt), y = recordU16(r, kYAt);
    const int w = fore.width, h = fore.height;
    // The ring's size and format are refreshed on every draw, not only when rtouch_loadGeometry
    // runs.
    putRecordU16(r, kRingWidthAt, fore.width);
    putRecordU16(r, kRingHeightAt, fore.height);
    r[kRingFormatAt] = fore.format;

    const quint16 background = recordU16(r, kBackgroundAt);
    const PictureDescriptor back = iconInTable(background) ? iconDescriptor(background) : PictureDescriptor();
    // A background that is missing or does not fit leaves only the page background behind the
    // ring.
    if (pictureFits(back)) {
        if (underlaysPage(back.format))
            composePageBackground(0, 0, x, y, w, h);
        drawWhole(back, 0, 0);
    } else {
        composePageBackground(0, 0, x, y, w, h);
    }
    // An angle outside 0 to 360 draws no sector at all. Otherwise the foreground is rendered into
    // its own transparent image, and composeSector takes the part of it up to the angle.
    if (angle >= 0 && angle <= 360) {
        QImage ring(w, h, QImage::Format_ARGB32_Premultiplied);
        ring.fill(Qt::transparent);
        drawPicture(0, 0, ring, 0, 0, w, fore.address, w, h, fore.format);
        composeSector(ring, angle);
    }

    const quint16 knobIcon = recordU16(r, kKnobAt);
    const PictureDescriptor knob = knobIcon != kNone && iconInTable(knobIcon) ? iconDescriptor(knobIcon)
                                                                              : PictureDescriptor();
    // The knob's size is stored before the fit check, so a record without a knob keeps whatever
    // the empty descriptor holds.
    putRecordU16(r, kKnobWidthAt, knob.width);
    putRecordU16(r, kKnobHeightAt, knob.height);
    if (knobIcon != kNone && pictureFits(knob)) {
        // Both knob coordinates are measured from (w-1)/2 and follow the same convention as
        // rtouchTouchAngle. For example, with w=201, radius 80, a 20×20 knob and angle 90, kx =
        // 100-80-10 = 10 and ky = 100+0-10 = 90, which puts the knob left of the centre.
        const int c = (w - 1) / 2;
        const float radius = float(recordU16(r, kSlideRAt));
        const int kx = int(float(c) - pelmora::sinDeg(angle) * radius - float(knob.width / 2));
        const int ky = int(float(c) + pelmora::cosDeg(angle) * radius - float(knob.height / 2));
        drawWhole(knob, kx, ky);
        putRecordU16(r, kKnobXAt, quint16(kx));
        putRecordU16(r, kKnobYAt, quint16(ky));
    }

    GaugeValue g;
    // The variable is read as a signed 16-bit value.
    g.value = qint16(readVariable(recordU16(r, kWriteVariableAt)));
    g.numberMode = r[kNumberModeAt];
    g.integerDigits = r[kIntegerDigitsAt];
    g.decimalDigits = r[kDecimalDigitsAt];
    g.alignment = r[kAlignmentAt];
    g.fontID = r[kFontAt];
    g.fontColor = recordU32(r, kFontColourAt);
    g.firstIcon = recordU16(r, kFirstIconAt);
    // The number's place is made relative to the block.
    g.x = recordU16(r, kNumberXAt) - x;
    g.y = recordU16(r, kNumberYAt) - y;
    g.width = w;
    g.height = h;
    drawGaugeValue(g);

    const quint16 owner = recordU16(r, kOwnerAt);
    // An owner of kNone draws no vice elements.
    if (owner != kNone)
        drawViceElements(engine.currentPage, owner, x, y, w, h);
    // The whole composed block goes to the display in a single transfer.
    blitToDisplay(0, 0, engine.layers.composeLayer, x, y, w, h);
}

// Draws through the kind's row, so that what the row holds is what runs.
void drawAt(int index, int angle)
{
    // If the row has no drawAtAngle, nothing is drawn.
    const TouchKindOps *ops = touchKindOps(TouchRtouch);
    if (ops && ops->drawAtAngle)
        ops->drawAtAngle(index, angle);
}

// Loads the geometry and draws record `index` at the angle of its variable.
void redraw(int index, const quint8 *r, RtouchAngleFor use)
{
    // The geometry is loaded first, then the ring is drawn at the angle rtouchRecordAngle gives
    // for the variable's current value.
    const TouchKindOps *ops = touchKindOps(TouchRtouch);
    if (ops && ops->prepare)
        ops->prepare(index);
    drawAt(index, rtouchRecordAngle(r, use));
}

void refresh(const TouchRefreshPass &pass)
{
    TouchTable &t = *touchTable(TouchRtouch);
    for (int i = 0; i < t.count; ++i) {
        const quint8 *r = t.record(i);
        const quint16 owner = recordU16(r, kOwnerAt);
        // A ring is redrawn when its write variable changed and touchMayRedraw allows it. On a
        // pass with the owner branch set, it is also redrawn when its owner's vice variables
        // changed, which is reported as 1.
        if ((touchWriteVariableChanged(r, kWriteVariableAt) && touchMayRedraw(t, i))
            || (pass.ownerBranch && owner != 0xFFFF && viceOwnerVariablesChanged(pass.page, owner) == 1))
            redraw(i, r, RtouchAngleFor::Refresh);
    }
}

// The whole degree of the direction (dx, dy) from the centre.
int rtouchTouchAngle(int dx, int dy)
{
    // Straight down is 0, growing clockwise on the screen: left 90, up 180, right 270.
    const double degrees = std::atan2(double(-dx), double(dy)) * 180.0 / M_PI;
    // Worked examples: finger left, (dx,dy) = (-10,0), gives atan2(10,0) = 90. Finger up, (0,-10),
    // gives 180. Finger right, (10,0), gives -90, which becomes 270 after adding 360.
    int a = int(std::lround(degrees));
    if (a < 0)
        a += 360;
    // A direction that rounds up to 360 is folded back to 0.
    return a >= 360 ? a - 360 : a;
}

void rtouch_touch()
{
    TouchTable &t = *touchTable(TouchRtouch);
    const TouchState &touch = engineRuntime.touch;
    if (touch.touchDown == 1) {
        for (int i = 0; i < t.count; ++i) {
            quint8 *r = t.record(i);
            // Rings with a touch flag of 0 are skipped. A point equal to the last handled one is
            // skipped for every ring, because lastPoint is shared by all rings.
            if (!r || r[kTouchAt] == 0 || (touch.x == lastPoint.x && touch.y == lastPoint.y))
                continue;
            // The differences are 64-bit so that squaring them cannot overflow.
            const qint64 dx = qint64(touch.x) - recordU16(r, kCentreXAt);
            const qint64 dy = qint64(touch.y) - recordU16(r, kCentreYAt);
            const qint64 d2 = dx * dx + dy * dy;
            const qint64 slideR = recordU16(r, kSlideRAt), touchR = r[kTouchRAt];
            // Only the band between slideR-touchR and slideR+touchR counts as the ring. For
            // example, slideR 80 and touchR 15 accept squared distances from 4225 to 9025, which
            // is 65 to 95 pixels from the centre.
            if (d2 < (slideR - touchR) * (slideR - touchR) || d2 > (slideR + touchR) * (slideR + touchR))
                continue;
            // Once a ring holds the press, only that ring follows the finger.
            if (t.activeFlag != 0 && t.activeIndex != i)
                continue;
            if (t.activeFlag == 0) {
                // If another kind holds the touch, no ring can take it. The ring that does take it
                // marks the touch busy, becomes active and loads its geometry.
                if (touchTables.touchBusy != 0)
                    continue;
                touchTables.touchBusy = 1;
                t.activeFlag = 1;
                t.activeIndex = quint8(i);
                rtouch_loadGeometry(i);
            }
            lastPoint = {touch.x, touch.y};

            const int a = rtouchTouchAngle(int(dx), int(dy));
            const int start = recordU16(r, kStartAngleAt), final = recordU16(r, kFinalAngleAt);
            const int minValue = qint16(recordU16(r, kMinAt)), maxValue = qint16(recordU16(r, kMaxAt));
            int value = 0, drawnAt = a;
            // The angle is mapped linearly onto the limits using integer division. For example,
            // start 0, final 270, limits 0 to 100 and a = 135 give 0 + 135*100/270 = 50.
            if (a >= start && a <= final) {
                // A ring without an angle range stands at its minimum.
                value = final == start ? minValue : minValue + (a - start) * (maxValue - minValue) / (final - start);
            } else if (a > final && a - final <= kEndSlack) {
                // Up to kEndSlack degrees past the final angle still gives the maximum, and the
                // ring is drawn at the final angle. For example, final 270 with a = 279 gives the
                // maximum, while 280 is ignored. The slack does not wrap around 0.
                value = maxValue;
                drawnAt = final;
            } else if (a < start && start - a <= kEndSlack) {
                value = minValue;
                drawnAt = start;
            } else {
                // Angles farther outside the range write nothing and draw nothing.
                continue;
            }
            const quint16 address = recordU16(r, kWriteVariableAt);
            writeVariable(address, quint16(value));
            drawAt(i, drawnAt);
            // Addresses above 0x6FFF are also passed to systemVariableWrite.
            if (address > 0x6FFF)
                systemVariableWrite(address);
            refreshPageAfterWrite(engine.currentPage);
        }
        return;
    }
    // A release only matters while a ring holds the touch.
    if (t.activeFlag == 0)
        return;
    // The touch is freed for every ring, whether or not that ring reports.
    t.activeFlag = 0;
    touchTables.touchBusy = 0;
    const quint8 *r = t.record(t.activeIndex);
    // Only a reporting ring sends its variable at the release.
    if (!r || recordU16(r, kTypeAt) != kReportingRing)
        return;
    const quint16 address = recordU16(r, kWriteVariableAt);
    reportWordVariable(address, readVariable(address));
}

}  // namespace

quint16 rtouchRecordAngle(const quint8 *r, RtouchAngleFor use)
{
    // The variable is read as a signed 16-bit value, and rtouchAngle maps it onto the record's
    // angle range for the given use.
    const int value = qint16(readVariable(recordU16(r, kWriteVariableAt)));
    return rtouchAngle(value, qint16(recordU16(r, kMinAt)), qint16(recordU16(r, kMaxAt)),
                       recordU16(r, kStartAngleAt), recordU16(r, kFinalAngleAt), use);
}

void registerRtouch()
{
    // The row ties the kind together: fill copies the table spans, load draws each ring at its
    // page-load angle, and prepare and drawAtAngle are what redraw and drawAt call.
    TouchKindOps o;
    o.recordSize = kRecordSize;
    o.shortHeader = true;
    o.fill = [](const quint8 *p, quint8 *r, bool) { copyTouchFields(kFields, int(std::size(kFields)), p, r); };
    o.load = [](int index, quint8 *r, bool) {
        // The popup offset is added to x and numberX and to y and numberY. The ring's centre is
        // computed later from x and y, so it includes the offset.
        addPopupToPoints(r, {kXAt, kNumberXAt}, {kYAt, kNumberYAt});
        redraw(index, r, RtouchAngleFor::PageLoad);
    };
    o.touch = rtouch_touch;
    o.prepare = rtouch_loadGeometry;
    o.drawAtAngle = rtouch_draw;
    o.drawnOffscreen = true;
    o.poll = TouchPoll::Second;
    o.pollRank = 3;
    o.refreshStep = TouchRefreshStep::Values;
    o.refresh = refresh;
    o.shadowWriteVariables = [] { copyTouchWriteVariablesToShadow(TouchRtouch, kWriteVariableAt); };
    registerTouchKind(TouchRtouch, o);
    // lastPoint is cleared at registration.
    lastPoint = LastPoint();
    // The page-reset hook chains to the previous one first, then clears lastPoint, so the first
    // press on a new page is not skipped as a repeat.
    frameHooks.resetPageRuntime = [previous = frameHooks.resetPageRuntime](PageChange change) {
        callHook(previous, change);
        lastPoint = LastPoint();
    };
}

}  // namespace vimbrel::elements
