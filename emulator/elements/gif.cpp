/*
 * Plays the page's gif elements from a fixed table of up to 32 entries, which gif_load fills in
 * load order and gif_clear empties on every page reset. The device-tick hook raises each entry's
 * tick counter and sets the tick flag. gif_tick then steps every entry whose counter has reached
 * its interval. gif_step reads the control variable and either draws the next frame, ends a single
 * play, freezes the gif or hides it. Frames go straight to the display or overlay layer, or, when
 * the gif owns vice elements, are composed in composeLayer with those elements over them.
 */
#include "emulator/elements/gif.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/elementsupport.h"
#include "emulator/elements/kindfields.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pagerefresh.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/systemactions.h"
#include "emulator/engine/variables.h"
#include "emulator/engine/vicedraw.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"
#include "shared/pictureformat.h"
#include "shared/resourceparts.h"

#include <QRect>

namespace vimbrel::elements {

namespace er = pelmora::elements;
namespace gf = pelmora::records::gif;
namespace fl = pelmora::flash;

namespace {

// Entries are appended by gif_load and addressed by position: that position is the index refill,
// step, refresh and runtimeOwnerId receive, and count never exceeds kGifCapacity.
GifTable table;
// Incremented whenever the table is emptied: a write that changed the page ends the walk
// over the table that was left.
quint32 pageGeneration = 0;

// A record whose control variable lies above this is not added, and a refill with such a value is
// ignored.
constexpr quint16 kLastControlAddress = 0x70FE;
// End-of-play pairs with an address above this are skipped; from kSystemVariableFirst up, a write
// also triggers the system action.
constexpr quint16 kLastPairAddress = 0x70FF;
// Tested after the start, play-once and stop codes, so a record that sets one of those to 0xFFFF
// plays or stops instead of hiding.
constexpr quint16 kDisappear = 0xFFFF;
constexpr int kFullScreenFormat = 3;
constexpr int kAlwaysDrawnFormat = 8;

enum class Play { Loop, Once };

// Format 8 is always drawn, 6, 7 and 9 up never, 5 only in a loop, the rest always. For example,
// format 5 in a single play is skipped, yet gif_step still advances currentFrame.
bool formatDrawn(int format, Play play)
{
    if (format == kAlwaysDrawnFormat)
        return true;
    if (format == 6 || format == 7 || format >= 9)
        return false;
    return !(format == 5 && play == Play::Once);
}

// Formats with transparency: the page background goes under the frame.
bool seeThrough(int format) { return format == 1 || format == 2; }

// While a keypad or keyboard picture touches the rectangle, gif_step neither draws, stops nor
// hides the gif.
bool keyboardCovers(const GifEntry &g)
{
    return keyboardCoversRect(g.x, g.y, g.width, g.height);
}

void drawOnto(const GifFrame &f, int backdrop, int x, int y, QImage &target)
{
    drawPictureOnto(f.width, f.height, f.address, f.length, f.format, backdrop, x, y, f.width, f.height, target);
}

// Puts what lies under the gif's rectangle into composeLayer at (0, 0).
void composeUnder(const GifEntry &g, int w, int h) { composeBackdrop(g.overlayFlag, g.x, g.y, w, h); }

// composeLayer's (0, 0, w, h) to the gif's place: the display, or the overlay layer.
void showComposed(const GifEntry &g, int w, int h)
{
    DrawingLayers &l = engine.layers;
    if (g.overlayFlag)
        copyLayerRect(0, 0, l.composeLayer, g.x, g.y, w, h, l.overlayLayer);
    else
        blitToDisplay(0, 0, l.composeLayer, g.x, g.y, w, h);
}

// The gif takes each frame's size, so hide and refresh later cover the rectangle of the frame
// drawn last.
void drawFrame(GifEntry &g, int frame, Play play)
{
    const GifFrame f = gifFrame(g, frame);
    g.width = f.width;
    g.height = f.height;
    DrawingLayers &l = engine.layers;
    // A full-screen format 3 frame goes through pageBackgroundLayer before the formatDrawn test,
    // so it shows in either play mode.
    if (f.format == kFullScreenFormat && f.width == engine.screenWidth && f.height == engine.screenHeight) {
        drawOnto(f, 0, 0, 0, l.pageBackgroundLayer);
        blitToDisplay(0, 0, l.pageBackgroundLayer, g.x, g.y, f.width, f.height);
        return;
    }
    if (!formatDrawn(f.format, play))
        return;
    // Without a vice owner the frame is drawn straight onto the overlay layer or the display
    // layer.
    if (g.ownerId == er::kNoAddress) {
        if (g.overlayFlag)
            drawOnto(f, 5, g.x, g.y, l.overlayLayer);
        else
            drawOnto(f, 0, g.x, g.y, l.displayLayer);
        return;
    }
    // Only the transparent formats get the backdrop composed first; other formats are drawn over
    // whatever composeLayer already holds.
    if (seeThrough(f.format))
        composeUnder(g, f.width, f.height);
    drawOnto(f, -1, 0, 0, l.composeLayer);  // over what composeLayer holds
    drawViceElements(engine.currentPage, g.ownerId, g.x, g.y, f.width, f.height);
    showComposed(g, f.width, f.height);
}

// The end of a single play: the stop code, then the pairs until one changes the page.
void endSinglePlay(const GifEntry g)
{
    // The stop code is written first, without a system action, so the next step finds the gif
    // stopped. The entry is a copy, so its pairs stay readable if a pair write empties the table;
    // the generation test then ends the loop.
    writeVariable(g.controlAddr, g.stopCode);
    const quint32 generation = pageGeneration;
    for (int i = 0; i < kGifPairs && generation == pageGeneration; ++i) {
        const quint16 address = g.writeAddr[i];
        if (address > kLastPairAddress)
            continue;
        writeVariable(address, g.writeValue[i]);
        if (address >= kSystemVariableFirst)
            systemVariableWrite(address);
    }
}

void hide(GifEntry &g)
{
    // Only a shown gif repaints what lay under it: with a vice owner the backdrop plus the vice
    // elements, in the overlay the saved overlay backdrop, otherwise the cut of the page picture.
    if (g.state != 0) {
        DrawingLayers &l = engine.layers;
        const int w = g.width, h = g.height;
        if (g.ownerId != er::kNoAddress) {
            composeUnder(g, w, h);
            drawViceElements(engine.currentPage, g.ownerId, g.x, g.y, w, h);
            showComposed(g, w, h);
        } else if (g.overlayFlag) {
            copyLayerRect(g.x, g.y, l.overlayBackdropLayer, g.x, g.y, w, h, l.overlayLayer);
        } else {
            const PagePicture &page = engine.currentPagePicture;
            drawPictureCut(g.x, g.y, g.x, g.y, w, h, engine.screenWidth, page.address, page.lengthOrColour,
                           page.format);
        }
    }
    g.state = 0;
    g.currentFrame = 0;
}

// Frame table and count of gif `id`: an id beyond the gif part, or a table outside the
// image, gives no frames; the count is cut to the entries the image holds.
void locateFrames(GifEntry &g)
{
    g.frameTable = 0;
    g.frameCount = 0;
    if (g.gifId >= engine.directory[fl::GifCount])
        return;
    const quint64 entry = quint64(engine.directory[fl::GifPartStart]) + quint64(g.gifId) * pelmora::parts::kGifEntrySize;
    if (!flashSpanInside(entry, pelmora::parts::kGifEntrySize))
        return;
    const pelmora::parts::AddressCount table = readAddressCountEntry(entry);
    const quint32 first = table.address;
    // The count keeps its low 24 bits and is capped by the whole descriptors after the table
    // start. For example, with a 1000-byte image and a table at 960, held is (1000-960)/16 = 2, so
    // a count of 5 gives 2 frames.
    const quint64 frames = table.count & 0xFFFFFF;
    const quint64 size = quint64(engine.flashImage.size());
    const quint64 held = first < size ? (size - first) / pelmora::picture::kGifFrameDescriptorSize : 0;
    g.frameTable = first;
    g.frameCount = int(qMin(frames, held));
}

// The record's fields into g (the playing state is left as it is).
bool readFields(quint8 mode, const QByteArray &record, GifEntry &g)
{
    const Payload p = readPayload(mode, record, gf::layout.payloadLength);
    const quint16 control = quint16(payloadField(p, gf::controlAddr));
    // The entry is rejected before any field is set, so gif_refill leaves it as it was.
    if (control > kLastControlAddress)
        return false;
    g.overlayFlag = overlayFlag(record);
    g.controlAddr = control;
    // The position includes the offset of a pop-up open at the time the record is read.
    g.x = int(payloadField(p, gf::x)) + popupOffsetX();
    g.y = int(payloadField(p, gf::y)) + popupOffsetY();
    g.gifId = quint16(payloadField(p, gf::gifId));
    g.playAtStart = quint8(payloadField(p, gf::playAtStart));
    g.interval = quint8(payloadField(p, gf::interval));
    g.startCode = quint16(payloadField(p, gf::startCode));
    g.stopCode = quint16(payloadField(p, gf::stopCode));
    g.playOnceCode = quint16(payloadField(p, gf::playOnceCode));
    for (int i = 0; i < kGifPairs; ++i) {
        g.writeAddr[i] = quint16(payloadField(p, gf::writeAddr, i));
        g.writeValue[i] = quint16(payloadField(p, gf::writeValue, i));
    }
    // The parameter block ends before the owner id: it always comes from the record.
    const int owner = er::kDisplayHeaderSize + gf::overlay.offset;
    // The owner id is read as two little-endian bytes; a record too short to hold them gives no
    // owner.
    g.ownerId = quint16((owner + 1 < record.size()) ? quint8(record.at(owner)) | quint8(record.at(owner + 1)) << 8
                                                    : er::kNoAddress);
    locateFrames(g);
    return true;
}

bool overlayGifCovers(int x, int y)
{
    // The bounds are inclusive, so a point one pixel right of or below the rectangle still counts;
    // only gifs with overlayOption 1 count.
    for (int i = 0; i < table.count; ++i) {
        const GifEntry &g = table.entries[i];
        if (g.overlayOption == 1 && g.x <= x && x <= g.x + g.width && g.y <= y && y <= g.y + g.height)
            return true;
    }
    return false;
}

}  // namespace

const GifTable &gifTable() { return table; }

GifFrame gifFrame(const GifEntry &gif, int frame)
{
    GifFrame f;
    if (frame < 0 || frame >= gif.frameCount)
        return f;
    // locateFrames counts only the entries that lie whole in the image.
    const quint64 at = quint64(gif.frameTable) + quint64(frame) * pelmora::picture::kGifFrameDescriptorSize;
    QByteArray entry(pelmora::picture::kGifFrameDescriptorSize, '\0');
    // A descriptor address that cannot be read stays all zeros.
    if (at <= 0xFFFFFFFFu)
        flashRead(entry.data(), quint32(at), entry.size());
    pelmora::picture::parseGifFrameDescriptor(entry, 0, &f);
    return f;
}

void gif_load(quint8 mode, const QByteArray &record)
{
    // When the table is full the record is skipped until the next page reset empties it.
    if (table.count >= kGifCapacity)
        return;
    GifEntry g;
    if (!readFields(mode, record, g))
        return;
    const Payload p = readPayload(mode, record, gf::layout.payloadLength);
    g.width = int(payloadField(p, gf::w));
    g.height = int(payloadField(p, gf::h));
    g.overlayOption = lengthBit7(mode, record) ? 1 : 0;
    // A gif that starts stopped shows frame 0 at once, drawn as a single play, so a format 5 frame
    // is skipped here.
    if (readVariable(g.controlAddr) == g.stopCode && g.frameCount > 0) {
        drawFrame(g, 0, Play::Once);
        // With a vice owner, overlayOption 1 makes gif_refresh redraw the frame under the vice
        // elements.
        if (g.ownerId != er::kNoAddress)
            g.overlayOption = 1;
    }
    const int index = table.count;
    table.entries[index] = g;
    ++table.count;
    // Stepping once at load shows the first frame of a gif whose control value is already the
    // start code, without waiting for a tick.
    gif_step(index);
}

void gif_refill(quint8 mode, const QByteArray &record, int index)
{
    if (index < 0 || index >= table.count)
        return;
    GifEntry g = table.entries[index];
    if (!readFields(mode, record, g))
        return;
    // A new gifId can bring fewer frames; the clamp keeps refresh's currentFrame - 1 inside them.
    g.currentFrame = qMin(g.currentFrame, g.frameCount);
    table.entries[index] = g;
}

void gif_deviceTick(int ticks)
{
    for (int i = 0; i < table.count; ++i) {
        GifEntry &g = table.entries[i];
        // The counter saturates at 255 and ignores negative counts; for example, 250 plus 10 ticks
        // gives 255, which reaches any interval.
        g.tickCounter = quint8(qMin(int(g.tickCounter) + qMax(ticks, 0), 255));
    }
    table.tickFlag = 1;
}

void gif_tick()
{
    if (table.count == 0 || table.tickFlag != 1)
        return;
    // The flag is cleared before the walk, so each deviceTicks call yields at most one walk.
    table.tickFlag = 0;
    const quint32 generation = pageGeneration;
    for (int i = 0; i < table.count && generation == pageGeneration; ++i) {
        if (table.entries[i].tickCounter < table.entries[i].interval)
            continue;
        gif_step(i);
        // A step may write variables that reset the page; the test then keeps the counter reset
        // off the new table's entry.
        if (generation == pageGeneration)
            table.entries[i].tickCounter = 0;
    }
}

void gif_step(int index)
{
    if (index < 0 || index >= table.count)
        return;
    GifEntry &g = table.entries[index];
    const quint16 v = readVariable(g.controlAddr);
    if (v == g.startCode || v == g.playOnceCode) {
        const bool loop = v == g.startCode;
        // State 2, left by a stop with playAtStart 1, restarts the animation from frame 0.
        if (g.state == 2)
            g.currentFrame = 0;
        g.state = 1;
        g.overlayOption = 1;
        // Past the last frame, a loop wraps and draws frame 0 in this same step, while a single
        // play ends without drawing.
        if (g.currentFrame >= g.frameCount) {
            g.currentFrame = 0;
            if (!loop) {
                endSinglePlay(g);
                return;
            }
        }
        // An animation without frames shows nothing and stays on frame 0.
        if (g.frameCount == 0 || keyboardCovers(g))
            return;
        drawFrame(g, g.currentFrame, loop ? Play::Loop : Play::Once);
        ++g.currentFrame;
    } else if (v == g.stopCode) {
        if (keyboardCovers(g))
            return;
        // A stop keeps the frame shown and sets overlayOption by whether the gif was playing (1)
        // or hidden (0).
        if (g.state == 1)
            g.overlayOption = 1;
        else if (g.state == 0)
            g.overlayOption = 0;
        if (g.playAtStart == 1)
            g.state = 2;
    } else if (v == kDisappear) {
        g.overlayOption = 0;
        if (keyboardCovers(g))
            return;
        hide(g);
    }
}

void gif_refresh(quint16 page, int index)
{
    if (index < 0 || index >= table.count)
        return;
    GifEntry &g = table.entries[index];
    // A playing gif redraws its vice elements with every frame, so only stopped or hidden gifs are
    // refreshed here.
    if (g.ownerId == er::kNoAddress || viceOwnerVariablesChanged(page, g.ownerId) != 1)
        return;
    const quint16 v = readVariable(g.controlAddr);
    if (v != g.stopCode && v != kDisappear)
        return;
    // The frame drawn last is the one before currentFrame, or the final frame after a wrap to 0.
    // With no frames, shown is -1, f is all zeros and the size is kept.
    const int shown = g.currentFrame > 0 ? g.currentFrame - 1 : g.frameCount - 1;
    const GifFrame f = gifFrame(g, shown);
    if (shown >= 0) {
        g.width = f.width;
        g.height = f.height;
    }
    // overlayOption 1 shows the frozen frame and 0 only the backdrop; the vice elements then go
    // over either and the result is copied to the display.
    if (g.overlayOption == 1) {
        if (seeThrough(f.format))
            composePageBackground(0, 0, g.x, g.y, g.width, g.height);
        drawOnto(f, -1, 0, 0, engine.layers.composeLayer);
    } else if (g.overlayOption == 0) {
        composePageBackground(0, 0, g.x, g.y, g.width, g.height);
    }
    drawViceElements(page, g.ownerId, g.x, g.y, g.width, g.height);
    blitToDisplay(0, 0, engine.layers.composeLayer, g.x, g.y, g.width, g.height);
}

void gif_clear()
{
    table = GifTable();
    // Bumping the generation stops any walk over the table in progress, in gif_tick or
    // endSinglePlay.
    ++pageGeneration;
}

void registerGif(DisplayKindOps base)
{
    base.draw = [](const ElementRecord &e, int) { gif_load(e.fromVariableMemory, recordBytes(e)); };
    base.refill = [](const ElementRecord &e, int index) { gif_refill(e.fromVariableMemory, recordBytes(e), index); };
    base.tick = gif_tick;
    base.refreshOwned = gif_refresh;
    base.runtimeOwnerId = [](int index) {
        return index >= 0 && index < table.count ? table.entries[index].ownerId : quint16(er::kNoAddress);
    };
    registerDisplayKind(er::Gif, base);
    gif_clear();
    engine.overlayGifAt = overlayGifCovers;
    // The new hook is chained after the one already installed, which runs first.
    frameHooks.deviceTicks = [previous = frameHooks.deviceTicks](int ticks) {
        callHook(previous, ticks);
        gif_deviceTick(ticks);
    };
    // Every page change, Offscreen included, empties the table once the earlier hooks have run.
    frameHooks.resetPageRuntime = [previous = frameHooks.resetPageRuntime](PageChange change) {
        callHook(previous, change);
        gif_clear();
    };
}

}  // namespace vimbrel::elements
