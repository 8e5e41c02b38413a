#pragma once
// The needle gauge (display type 18): a pointer turned about a pivot to the angle held in a
// variable, drawn as a two-coloured polygon (with anti-aliased edges for "2Dsmooth"), as an
// anti-aliased line, or as one of the pre-rendered pointer pictures of the image, over a dial,
// with an optional pivot picture and a value in digit icons. With swing the pointer moves one
// step toward a new angle per drawing. Every needle of the page is drawn every sixth device
// tick (60 ms).

#include <QByteArray>
#include <QtGlobal>

namespace vimbrel::elements {

// The needles a page holds at most (the designer's capacity); later ones are not loaded.
constexpr int kNeedleCapacity = 16;
// Device ticks between two drawings of the page's needles.
constexpr int kNeedleTickPeriod = 6;

enum NeedleType : quint8 { Drawing2D = 0, Smooth2D = 1, PngDrawing = 2, Animation = 3, Line = 4, IconNeedle = 5 };

struct NeedleEntry {
    quint16 writeAddr = 0, background = 0xFFFF;
    int x = 0, y = 0, w = 0, h = 0;
    int pivotX = 0, pivotY = 0;
    quint16 startAngle = 0, finalAngle = 0, step = 0;
    int currentAngle = 0;
    quint8 swing = 0;
    quint16 pivotIcon = 0xFFFF;
    quint8 showNumber = 0;
    quint16 numberAddr = 0;
    quint8 dataType = 0;
    int numberX = 0, numberY = 0;
    quint16 firstDigitIcon = 0;
    quint8 alignment = 0, leadingZero = 0, integerDigits = 0, decimalDigits = 0, needleType = 0;
    int halfWidth = 0, length1 = 0, length2 = 0;
    quint32 colour1 = 0, colour2 = 0;
    quint16 firstFrame = 0xFFFF;   // the first pre-rendered pointer picture
    int lastPicture = -1;          // the pointer picture drawn last, -1 none
    int digitX = 0, digitY = 0, digitW = 0, digitH = 0;        // digits drawn last ("Icon")
    int pictureX = 0, pictureY = 0, pictureW = 0, pictureH = 0;  // pointer picture drawn last ("Icon")
};

struct NeedleTable {
    NeedleEntry entries[kNeedleCapacity];
    int count = 0;
    int tickCounter = 0;
};
extern NeedleTable needleTable;

void needle_load(quint8 mode, const QByteArray &record);
// Reads entry index's fields again from its changed block; the current angle and what was
// drawn last stay.
void needle_refill(quint8 mode, const QByteArray &record, int index);
// Device ticks passed: counted while the page has needles.
void needle_deviceTick(int ticks);
void needle_tick();
void needle_draw(int index);
void resetNeedleTable();
// The needle's row of the dispatch table and its hooks (page changes, device ticks).
void registerNeedle();

}  // namespace vimbrel::elements
