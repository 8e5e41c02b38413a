#pragma once
// The gif (display type 5): the frames of an animation of the image's gif part, played in
// a rectangle by the value of a control variable: in a loop, once (then the stop code and
// eight variable writes), stopped on the frame shown, or hidden. Vice elements can lie over
// it; they are drawn with every frame and again when their own variables change. Engine
// thread only.

#include "emulator/engine/elementdispatch.h"
#include "shared/pictureformat.h"

#include <QByteArray>
#include <QtGlobal>

namespace vimbrel::elements {

// The designer places at most 32 gifs on a page; more are skipped.
constexpr int kGifCapacity = 32;
constexpr int kGifPairs = 8;

struct GifEntry {
    quint8 overlayFlag = 0;   // frames go to the overlay layers
    quint32 frameTable = 0;   // flash address of frame entry 0
    int frameCount = 0;       // capped by the image
    quint16 controlAddr = 0;
    int x = 0, y = 0;
    int width = 0, height = 0;  // of the frame read last (the record's size before one)
    quint16 gifId = 0;
    quint8 playAtStart = 0;
    quint8 interval = 0;      // device ticks
    quint8 tickCounter = 0;
    int currentFrame = 0;
    quint16 stopCode = 0, startCode = 0, playOnceCode = 0;
    quint8 state = 0;         // 0 hidden, 1 playing or shown, 2 restarts at frame 0 on the next start
    quint16 writeAddr[kGifPairs] = {};
    quint16 writeValue[kGifPairs] = {};
    quint8 overlayOption = 0;  // 1 while it plays, 0 once hidden; read by the backdrop tests
    quint16 ownerId = 0xFFFF;
};

struct GifTable {
    GifEntry entries[kGifCapacity];
    quint8 count = 0;
    quint8 tickFlag = 0;
};

const GifTable &gifTable();

// A frame entry of the gif part (16 bytes each, after the frame table's address), read
// through pelmora::picture::parseGifFrameDescriptor; zeros for a frame outside the gif's
// frames.
using GifFrame = pelmora::picture::GifFrameDescriptor;
GifFrame gifFrame(const GifEntry &gif, int frame);

// Adds the gif (mode 0 from the record, 1 from its parameter block; the flags byte and
// the vice owner id always from the record): draws frame 0 when it is stopped, then steps
// it once. A control variable above 0x70FE, or a full table, adds nothing.
void gif_load(quint8 mode, const QByteArray &record);
// Rewrites entry `index` from its changed parameter block (playing state kept).
void gif_refill(quint8 mode, const QByteArray &record, int index);
void gif_deviceTick(int ticks);
void gif_tick();
void gif_step(int index);
// Redraws the vice elements of a stopped or hidden gif when their variables changed.
void gif_refresh(quint16 page, int index);
void gif_clear();

void registerGif(DisplayKindOps base);

}  // namespace vimbrel::elements
