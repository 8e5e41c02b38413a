/*
 * Turns the module clock's current time into a list of icon offsets for an entry's display format,
 * then draws those icons in a row from the entry's position, on the overlay layer or on the
 * display layer. Entries enter the runtime table in page order and are drawn once when loaded and
 * again on each tick that finds the second flag set. A redraw with clearTail restores the
 * background of the date/time gap and of any part of the previous, wider row that the new row no
 * longer covers. drawVice composes the same offsets into composeLayer relative to an owner,
 * following the screen rotation.
 */
#include "emulator/elements/rtc.h"

#include "emulator/elements/elementsupport.h"
#include "emulator/elements/kindfields.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/clock.h"
#include "emulator/engine/pagerefresh.h"

namespace vimbrel::elements {

namespace {

// Marks the date/time boundary in an offsets list; it has no icon and becomes a blank of kGapWidth
// pixels on screen, kViceGapWidth when composed.
constexpr int kGap = -1;
constexpr int kGapWidth = 20;
constexpr int kViceGapWidth = 14;

// Appends the last two decimal digits, tens first: 2024 gives 2, 4 and 7 gives 0, 7.
void appendTwo(QVector<int> &list, int value)
{
    list << (value / 10) % 10 << value % 10;
}

// With fourDigits the year is cut to four digits (24 gives 0, 0, 2, 4); otherwise it takes as many
// digits as it has, with negative years shown as 0 (24 gives 2, 4).
void appendYear(QVector<int> &list, int year, bool fourDigits)
{
    if (fourDigits) {
        list << (year / 1000) % 10 << (year / 100) % 10;
        appendTwo(list, year);
        return;
    }
    for (const char c : QByteArray::number(qMax(0, year)))
        list << c - '0';
}

// Puts back the background of the strip (x, y, w, h) of an entry.
void restoreStrip(const RtcEntry &e, int x, int w, int h)
{
    // An empty strip has no background to put back.
    if (w <= 0 || h <= 0)
        return;
    DrawingLayers &l = engine.layers;
    // Overlay entries copy back from the overlay backdrop layer; the others redraw the same
    // rectangle cut from the current page picture.
    if (e.overlay) {
        copyLayerRect(x, e.y, l.overlayBackdropLayer, x, e.y, w, h, l.overlayLayer);
    } else {
        const PagePicture &page = engine.currentPagePicture;
        drawPictureCut(x, e.y, x, e.y, w, h, engine.screenWidth, page.address, page.lengthOrColour, page.format);
    }
}

// Draws the icons of a run from x; returns their width. Missing icons take no room.
int drawRun(const RtcEntry &e, const QVector<int> &offsets, int from, int to, int x)
{
    DrawingLayers &l = engine.layers;
    int drawn = 0;
    for (int i = from; i < to; ++i) {
        const PictureDescriptor d = iconDescriptor(e.firstIcon + offsets.at(i));
        if (!isDrawable(d))
            continue;
        if (e.overlay)
            drawPictureOnto(d.width, d.height, d.address, d.length, d.format, 5, x + drawn, e.y, d.width, d.height,
                            l.overlayLayer);
        else
            drawPictureOnto(d.width, d.height, d.address, d.length, d.format, 0, x + drawn, e.y, d.width, d.height,
                            l.displayLayer);
        drawn += d.width;
    }
    return drawn;
}

// Sums only drawable icons, as drawRun does, but takes the height from the run's first icon even
// when that icon is not drawable; an empty run leaves *height unchanged.
void measureRun(const RtcEntry &e, const QVector<int> &offsets, int from, int to, int *width, int *height)
{
    *width = 0;
    for (int i = from; i < to; ++i) {
        const PictureDescriptor d = iconDescriptor(e.firstIcon + offsets.at(i));
        if (i == from)
            *height = d.height;
        if (isDrawable(d))
            *width += d.width;
    }
}

}  // namespace

// Position is shifted by the popup offset; lastWidth keeps its default.
RtcEntry rtcEntry(quint8 mode, const QByteArray &record)
{
    namespace rf = pelmora::records::rtc;
    const Payload p = readPayload(mode, record, rf::layout.payloadLength);
    RtcEntry e;
    e.overlay = overlayFlag(record);
    e.x = quint16(payloadField(p, rf::x) + popupOffsetX());
    e.y = quint16(payloadField(p, rf::y) + popupOffsetY());
    e.firstIcon = quint16(payloadField(p, rf::firstIcon));
    e.displayFormat = quint8(payloadField(p, rf::displayFormat));
    e.overlayOwner = quint16(payloadField(p, rf::overlay));
    return e;
}

// Example, format 1 with a four-digit year on 2024-03-07: 2,0,2,4,11,0,3,12,0,7. Format 4 at
// 09:05:07: 0,9,10,0,5,10,0,7. An unknown format yields an empty list.
QVector<int> rtcIconOffsets(int displayFormat, const RtcTime &t, bool fourDigitYear)
{
    QVector<int> list;
    // The mark after the month is added only when something follows it (the day or the closing
    // mark), so format 10 ends with month then 12.
    const auto date = [&](bool year, bool month, bool day, bool marks) {
        if (year) {
            appendYear(list, t.year, fourDigitYear);
            list << 11;
        }
        if (month) {
            appendTwo(list, t.month);
            if (day || marks)
                list << 12;
        }
        if (day) {
            appendTwo(list, t.day);
            if (marks)
                list << 13;
        }
    };
    // Minutes are always shown; hour and seconds are optional, each joined by separator 10.
    const auto time = [&](bool hour, bool second) {
        if (hour) {
            appendTwo(list, t.hour);
            list << 10;
        }
        appendTwo(list, t.minute);
        if (second) {
            list << 10;
            appendTwo(list, t.second);
        }
    };
    switch (displayFormat) {
    case 0: date(true, true, true, false); list << kGap; time(true, true); break;
    case 1: date(true, true, true, false); break;
    case 2: appendYear(list, t.year, fourDigitYear); list << 11; appendTwo(list, t.month); break;
    case 3: date(false, true, true, false); break;
    case 4: time(true, true); break;
    case 5: appendTwo(list, t.hour); list << 10; appendTwo(list, t.minute); break;
    case 6: time(false, true); break;
    // The weekday is clamped, so an out-of-range value shows the first or last weekday icon.
    case 7: list << 14 + qBound(0, t.weekday, 6); break;
    case 8: date(true, true, true, true); list << kGap; time(true, true); break;
    case 9: date(true, true, true, true); break;
    case 10: date(true, true, false, true); break;
    case 11: date(false, true, true, true); break;
    default: break;
    }
    return list;
}

void RTC_draw(int index, bool clearTail)
{
    if (index < 0 || index >= kRtcCapacity)
        return;
    RtcEntry &e = elementRuntime.rtcs[index];
    const QVector<int> offsets = rtcIconOffsets(e.displayFormat, rtcNow());
    if (offsets.isEmpty())
        return;
    // The weekday format is a single icon: it is checked against the keyboard with its own size
    // and drawn without tail clearing or a lastWidth update.
    if (e.displayFormat == 7) {
        const PictureDescriptor d = iconDescriptor(e.firstIcon + offsets.first());
        if (keyboardCoversRect(e.x, e.y, d.width, d.height))
            return;
        drawRun(e, offsets, 0, 1, e.x);
        return;
    }
    const int gap = offsets.indexOf(kGap);
    // Formats without a time have no gap, so the date run is the whole list.
    const int dateEnd = gap < 0 ? offsets.size() : gap;
    int dateWidth = 0, height = 0;
    measureRun(e, offsets, 0, dateEnd, &dateWidth, &height);
    // A keyboard over the date run skips the whole redraw, leaving lastWidth unchanged.
    if (keyboardCoversRect(e.x, e.y, dateWidth, height))
        return;
    drawRun(e, offsets, 0, dateEnd, e.x);
    int width = dateWidth;
    if (gap >= 0) {
        if (clearTail)
            restoreStrip(e, e.x + dateWidth, kGapWidth, height);
        // The width counts the gap even when the time run draws nothing.
        width = dateWidth + kGapWidth + drawRun(e, offsets, gap + 1, offsets.size(), e.x + dateWidth + kGapWidth);
    }
    // Example: lastWidth 120 and width 100 restore the 20 pixels from e.x + 100.
    if (clearTail && width < e.lastWidth)
        restoreStrip(e, e.x + width, e.lastWidth - width, height);
    e.lastWidth = quint16(width);
}

void RTC_load(quint8 mode, const QByteArray &record)
{
    // A page with more RTCs than the table holds shows the first ones only.
    if (elementRuntime.rtcCount >= kRtcCapacity)
        return;
    elementRuntime.rtcs[elementRuntime.rtcCount] = rtcEntry(mode, record);
    // Drawn before the count grows, so the new entry's index equals the count; no tail is cleared
    // because nothing was drawn there yet.
    RTC_draw(elementRuntime.rtcCount, false);
    ++elementRuntime.rtcCount;
}

void RTC_refill(quint8 mode, const QByteArray &record, int index)
{
    if (index < 0 || index >= kRtcCapacity)
        return;
    const RtcEntry fresh = rtcEntry(mode, record);
    // lastWidth and the overlay flag are kept, so the next tick still clears what the old row
    // covered.
    RtcEntry &e = elementRuntime.rtcs[index];
    e.x = fresh.x;
    e.y = fresh.y;
    e.firstIcon = fresh.firstIcon;
    e.displayFormat = fresh.displayFormat;
}

void RTC_tick()
{
    if (secondFlags.rtcSecondFlag != 1)
        return;
    refreshPage(engine.currentPage);
    // The flag is checked again after the page refresh; only if it is still 1 is it cleared and
    // every entry redrawn.
    if (secondFlags.rtcSecondFlag != 1)
        return;
    secondFlags.rtcSecondFlag = 0;
    for (int i = 0; i < elementRuntime.rtcCount && i < kRtcCapacity; ++i)
        RTC_draw(i, true);
}

void RTC_drawVice(quint8 mode, const QByteArray &record, int ownerX, int ownerY, int ownerWidth)
{
    Q_UNUSED(ownerWidth)
    const RtcEntry e = rtcEntry(mode, record);
    // Formats 0 and 8 (date and time together) show the year with its own digit count; every other
    // format uses four digits.
    const bool fourDigits = e.displayFormat != 0 && e.displayFormat != 8;
    const QVector<int> offsets = rtcIconOffsets(e.displayFormat, rtcNow(), fourDigits);
    if (offsets.isEmpty())
        return;
    const PictureDescriptor first = iconDescriptor(e.firstIcon + offsets.first());
    // A first icon with a format above 2 stops the whole composition.
    if (first.format > 2)
        return;
    const int rotation = engine.screenRotation & 3;
    QImage &compose = engine.layers.composeLayer;
    const int x0 = e.x - ownerX, y0 = e.y - ownerY;
    int o = 0;
    for (const int offset : offsets) {
        if (offset == kGap) {
            o += kViceGapWidth;
            continue;
        }
        const PictureDescriptor d = iconDescriptor(e.firstIcon + offset);
        if (!isDrawable(d))
            continue;
        const int w = d.width, h = d.height;
        int x = x0, y = y0;
        if (e.displayFormat == 7) {
            // The weekday icon is not advanced; the rotation only chooses which corner of it sits
            // at the entry's position.
            x = rotation == 0 || rotation == 3 ? x0 : x0 - w;
            y = rotation >= 2 ? y0 - h : y0;
        } else {
            // Rotation 0 runs rightward from x0; 1 runs downward, shifted left by the first icon's
            // width; 2 runs leftward ending at x0, one icon height up; 3 runs upward.
            switch (rotation) {
            case 0: x = x0 + o; break;
            case 1: x = x0 - first.width; y = y0 + o; break;
            case 2: x = x0 - o - w; y = y0 - h; break;
            default: y = y0 - h - o; break;
            }
        }
        drawPicture(x, y, compose, 0, 0, w, d.address, w, h, d.format);
        // Rotations 1 and 3 advance by icon height, the others by width; the gap always advances
        // kViceGapWidth.
        o += rotation == 1 || rotation == 3 ? h : w;
    }
}

}  // namespace vimbrel::elements
