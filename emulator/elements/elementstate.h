#pragma once
// The element runtime's own state for the kinds of text, pictures and time: the width
// tables of numbers and pngNumbers, the textroll and RTC tables, the camera state, the
// sound request waiting for the frame loop. Engine thread only, except where a field
// says otherwise; one reset for tests and page switches.

#include "emulator/engine/enginerequests.h"

#include <QImage>
#include <QRect>

#include <atomic>
#include <functional>
#include <optional>

namespace vimbrel::elements {

constexpr int kWidthTableSize = 30;
constexpr int kTextrollCapacity = 5;
constexpr int kRtcCapacity = 6;

struct TextrollEntry {
    quint16 x = 0, y = 0, width = 0, height = 0;
    quint16 offset = 0;
    quint8 scrolling = 0;
    quint8 interval = 0;
    quint8 tickCount = 0;
    quint16 trailingSpace = 0;
    quint8 opaque = 0;
    quint8 scrollMode = 0;
    quint32 backgroundColor = 0;
    quint8 encoding = 0;
    quint32 fontAddress = 0;
    quint32 fontColor = 0;
    quint8 alignment = 0;
    quint16 right = 0, bottom = 0;
    quint32 textByteAddress = 0;  // variable-memory byte of the text
    quint16 wordLength = 0;       // text window: the text never reads past 2 x wordLength bytes
    quint16 stripWidth = 0;
    quint16 fontWidth = 0, fontHeight = 0;
};

struct RtcEntry {
    quint8 overlay = 0;
    quint16 x = 0, y = 0;
    quint16 firstIcon = 0;
    quint8 displayFormat = 0;
    quint16 lastWidth = 0;
    quint16 overlayOwner = 0;
};

// The module's date and time as the RTC shows it.
struct RtcTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int weekday = 0;  // 0 Sunday .. 6 Saturday
};

// Everything that belongs to the page on screen. A page switch, a pop-up and an off-screen
// page empty it whole (clearPageTables), so a kind that keeps its page's elements here (a
// timed kind, whose tick would go on drawing the page left) is stopped by every page change
// without a line of its own in the reset.
struct PageTables {
    quint16 numberWidthTable[kWidthTableSize] = {};
    quint16 pngNumberWidthTable[kWidthTableSize] = {};
    int numberOrdinal = 0;     // of the number being drawn in the current pass
    int pngNumberOrdinal = 0;

    TextrollEntry textrolls[kTextrollCapacity];
    quint8 textrollCount = 0;

    RtcEntry rtcs[kRtcCapacity];
    quint8 rtcCount = 0;
};

struct ElementRuntime : PageTables {
    std::atomic<quint8> textrollTickFlag{0};

    // The screen rectangle of the open keypad or keyboard picture; empty or none: no
    // keyboard is open.
    std::function<std::optional<QRect>()> openKeyboardRect;

    quint16 cameraValue = 0;   // the camera variable as camera_poll read it last
    quint8 musicPlaying = 0;
};

extern ElementRuntime elementRuntime;
// Sounds asked for and not yet taken by the frame loop: a newer one frees the older.
SoundRequestSlot &soundRequests();

// Every table empty and every flag at its start value (program start, tests).
void resetElementRuntime();
// What a page switch, a pop-up or an off-screen page clears: the whole PageTables.
void clearPageTables();

// The engine's real-time clock (clock.h) as the RTC shows it.
RtcTime rtcNow();

}  // namespace vimbrel::elements
