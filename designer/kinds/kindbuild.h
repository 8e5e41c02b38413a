#pragma once
// The columns of a kind that the flash build reads: how it reads a line's overlap fields
// and writes the line again with another overlap group, the part the kind plays in the
// overlap groups, and which page step compiles its element.

#include "designer/kinds/widgetfields.h"

namespace kestrune {

// Field positions after a line's ":" for a kind whose overlap fields are read by position:
// X (Y, W and H follow it), the overlay group, the released picture (-1: none) and the
// field count with the lock state. A line with another field count is not read, but a
// line of a kind with lockOptional may end at its overlay.
struct OverlapLayout {
    int x = -1;
    int overlay = -1;
    int unpressedIcon = -1;
    int fields = 0;  // 0: the kind is not read by position
    bool lockOptional = false;
};

constexpr OverlapLayout overlapLayout(int x, int overlay, int fields, int unpressedIcon = -1, bool lockOptional = false)
{
    OverlapLayout l;
    l.x = x;
    l.overlay = overlay;
    l.unpressedIcon = unpressedIcon;
    l.fields = fields;
    l.lockOptional = lockOptional;
    return l;
}

// The part a kind plays in the overlap groups of a page. An owner gathers the members that
// lie inside it into a group; the owners take their turns by rank, one order for the
// overlap update of the page files and one for the page part's scans. A kind that is both
// owner and member is an owner only while no earlier owner holds it.
struct OverlapRole {
    int ownerRank = 0;       // turn in the overlap update; 0: not an owner
    int pageScanRank = 0;    // turn among the page part's owner scans; 0 for a kind that is not an owner
    bool member = false;     // joins the group of an owner that holds it
    bool ownerNeedsUnpressedIcon = false;  // owns a group only with its released picture set
    bool viceLineRewritten = false;        // the vice list compiles the line written again with its group
};

// How a widget's range of icons (first, last) is checked.
enum class IconRangeRule {
    None,
    IconWidget,   // the icon kind: format from dataFormat, a lone first image is marked
    TimeDigits,   // RTC, uitimer
    Digits,       // pngNumber, the digit ranges of rProgress and rtouch
    NeedleDigits, // the number range of needle
};

// Where a kind's lines name icons, for the icon check. A kind read through its own reader
// gives its range by readRange; the others give their field positions after the ":":
// up to three single pictures, a range (first, last; -1: none), the data format field
// (-1: none) and the fewest fields a line must have.
struct IconColumn {
    IconRangeRule range = IconRangeRule::None;
    void (*readRange)(const QString &line, QString *first, QString *last) = nullptr;
    int minFields = 0;  // 0: not read by position
    int singles[3] = {-1, -1, -1};
    int first = -1;
    int last = -1;
    int dataFormat = -1;
    bool offStateFirst = false;  // singles are offStateIcon, onStateIcon (a missing off stops)
    bool animatedNeedle = false; // conflicts report the needle's message; its frames are made
};

constexpr IconColumn iconRangeReader(IconRangeRule range, void (*read)(const QString &, QString *, QString *))
{
    IconColumn c;
    c.range = range;
    c.readRange = read;
    return c;
}

constexpr IconColumn iconFields(int minFields, int single0, int single1, int single2, IconRangeRule range = IconRangeRule::None,
                                int first = -1, int last = -1)
{
    IconColumn c;
    c.range = range;
    c.minFields = minFields;
    c.singles[0] = single0;
    c.singles[1] = single1;
    c.singles[2] = single2;
    c.first = first;
    c.last = last;
    return c;
}

// Which of the page part's steps compiles the kind's element.
enum class PageStep {
    None,   // no step
    Lead,   // before every other element, own pass only
    Owner,  // the owner scans, in pageScanRank order
    Last,   // the closing scan over the page's lines
};

}  // namespace kestrune
