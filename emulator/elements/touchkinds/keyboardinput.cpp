/*
 * Holds the one KeyboardState that the keypad, enkeyB and cnkeyB share, and the steps they build
 * on. runKeyboardLoop drives each kind once per pass: while the keyboard is closed it arms an
 * entry on touch-down and calls the kind's open on lift or on a host trigger; while open it calls
 * pressKbkey on touch-down and the kind's release on lift. Opening must call takeKeyboardPage
 * first, because text, cursor and key repaints all cut from the picture and origin it sets.
 * closeKeyboard drops the cursor hook and returns to the saved page or the open pop-up.
 */
#include "emulator/elements/touchkinds/keyboardinput.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/pageswitch.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/text.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"

#include <algorithm>
#include <cstring>

namespace vimbrel::elements {

namespace {

// Only one keyboard is open at a time, so one buffer and one picture serve all three kinds.
KeyboardState state;

// kbkey records: short header, fields from byte 4.
constexpr int kKeyX1At = 4;
constexpr int kKeyY1At = 6;
constexpr int kKeyX2At = 8;
constexpr int kKeyY2At = 10;
constexpr int kKeyCodeAt = 12;
constexpr int kKeyPressPageAt = 14;
// Marks a key with no press page, and is what heldKeyCode and heldKeyPressPage return when no key
// is held.
constexpr quint16 kNone = 0xFFFF;
constexpr int kNoPictureFormat = 255;
// Text bytes a string report carries at most: what the report frame holds after the command
// and the address, in whole variables.
constexpr int kReportTextRoom = 56;

// A picture with no data, or with format 255, is never drawn; every draw in this code checks this
// first.
bool drawable(const PictureDescriptor &d) { return d.length != 0 && d.format != kNoPictureFormat; }

// Cuts the key's rectangle from a picture and draws it at the key's place on the screen.
void drawKeyFrom(const PictureDescriptor &d, const quint8 *key)
{
    const int x1 = recordU16(key, kKeyX1At), y1 = recordU16(key, kKeyY1At);
    // Key corners are inclusive, so x1 10 and x2 19 give a width of 10; a reversed rectangle draws
    // nothing.
    const int w = recordU16(key, kKeyX2At) - x1 + 1, h = recordU16(key, kKeyY2At) - y1 + 1;
    if (w <= 0 || h <= 0 || !drawable(d))
        return;
    // The cut is taken at the key's own offsets inside the given picture and placed at the same
    // offsets from the keyboard's shown origin.
    drawPictureCut(state.pictureX + x1, state.pictureY + y1, x1, y1, w, h, d.width, d.address, d.length, d.format);
}

const quint8 *heldKey()
{
    const TouchTable *t = touchTable(TouchKbkey);
    // A pressedKey beyond the kbkey table's count yields null.
    return t && state.pressedKey < t->count ? t->record(state.pressedKey) : nullptr;
}

bool keyboardOpen(int code) { return touchTable(code) && touchTable(code)->open == 1; }

}  // namespace

KeyboardState &keyboardState() { return state; }

void resetKeyboardState() { state = KeyboardState(); }

void installKeyboardHooks()
{
    // With no keyboard open the hook is null, and the frame loop's call draws nothing.
    frameHooks.drawCursor = [](quint8 erased) {
        if (state.cursor)
            state.cursor(erased);
    };
    // Answers only while one of the three keyboards is open, giving the picture's rectangle at its
    // shown origin.
    elementRuntime.openKeyboardRect = []() -> std::optional<QRect> {
        if (!keyboardOpen(TouchKeypad) && !keyboardOpen(TouchEnkeyB) && !keyboardOpen(TouchCnkeyB))
            return std::nullopt;
        return QRect(state.pictureX, state.pictureY, state.picture.width, state.picture.height);
    };
}

bool keyboardPageExists(quint16 page, KeyboardArming &arming)
{
    if (page < pageCount())
        return true;
    arming.armed = 0;
    touchTables.touchBusy = 0;
    return false;
}

void takeKeyboardPage(quint16 page, quint16 x, quint16 y)
{
    state.picture = pagePictureDescriptor(page);
    state.pictureX = x;
    state.pictureY = y;
    // The page shown before opening is kept for closeKeyboard, and the keyboard page stays current
    // until the keyboard is closed.
    state.savedPage = engine.currentPage;
    engine.currentPage = page;
}

void drawKeyboardPicture()
{
    const PictureDescriptor &d = state.picture;
    if (drawable(d))
        drawPictureOnto(d.width, d.height, d.address, d.length, d.format, 0, state.pictureX, state.pictureY, d.width,
                        d.height, engine.layers.displayLayer);
}

void putKeyboardRect(quint8 *r)
{
    putRecordU16(r, kX1At, state.pictureX);
    putRecordU16(r, kY1At, state.pictureY);
    putRecordU16(r, kX2At, quint16(state.pictureX + state.picture.width));
    putRecordU16(r, kY2At, quint16(state.pictureY + state.picture.height));
}

void restoreFromKeyboard(int x, int y, int w, int h)
{
    const PictureDescriptor &d = state.picture;
    if (w <= 0 || h <= 0 || !drawable(d))
        return;
    // Screen coordinates become offsets inside the keyboard picture: x 120 with the picture at 100
    // cuts from column 20.
    drawPictureCut(x, y, quint16(x - state.pictureX), quint16(y - state.pictureY), w, h, d.width, d.address,
                   d.length, d.format);
}

void showInputCursor(quint8 erased, quint16 cursorX, int height, TextRequest bar)
{
    InputCursor &c = engineRuntime.inputCursor;
    c.cursorX = cursorX;
    // Erasing repaints cursorWidth by height pixels from the keyboard picture; drawing sets the
    // bar's box from cursorY down height rows.
    if (erased) {
        restoreFromKeyboard(c.cursorX, c.cursorY, c.cursorWidth, height);
        return;
    }
    bar.left = c.cursorX;
    bar.top = c.cursorY;
    bar.right = quint16(c.cursorX + c.cursorWidth + 1);
    bar.bottom = quint16(c.cursorY + height - 1);
    drawText(bar);
}

TextPaint keyboardPaint(quint32 colour)
{
    TextPaint paint;
    paint.foreground = colour;
    // Background source 1, together with the picture fields, fills the area behind the glyphs from
    // the keyboard picture; the origin packs x into the low half and y into the high half.
    paint.backgroundSource = 1;
    paint.picture.origin = quint32(state.pictureX) | quint32(state.pictureY) << 16;
    paint.picture.width = state.picture.width;
    paint.picture.address = state.picture.address;
    paint.picture.colour = state.picture.length;
    paint.picture.format = state.picture.format;
    return paint;
}

void pressKbkey()
{
    const int x = state.pictureX, y = state.pictureY;
    const TouchTable *t = touchTable(TouchKbkey);
    const int tx = engineRuntime.touch.x, ty = engineRuntime.touch.y;
    // Only the first key hit is held, because a hit sets keyPressed and later keys are then
    // skipped. While the finger stays down on later passes, keyPressed stays set, so no other key
    // is taken.
    for (int i = 0; t && i < t->count; ++i) {
        const quint8 *key = t->record(i);
        if (!key || state.keyPressed != 0)
            continue;
        if (tx < x + recordU16(key, kKeyX1At) || tx > x + recordU16(key, kKeyX2At)
            || ty < y + recordU16(key, kKeyY1At) || ty > y + recordU16(key, kKeyY2At))
            continue;
        const quint16 pressPage = recordU16(key, kKeyPressPageAt);
        // The pressed look is drawn only for a press page that names an existing page; the key is
        // held either way.
        if (pressPage != kNone && pressPage < pageCount())
            drawKeyFrom(pagePictureDescriptor(pressPage), key);
        state.keyPressed = 1;
        state.pressedKey = quint8(i);
    }
}

quint16 heldKeyCode()
{
    const quint8 *key = heldKey();
    return key ? recordU16(key, kKeyCodeAt) : kNone;
}

quint16 heldKeyPressPage()
{
    const quint8 *key = heldKey();
    return key ? recordU16(key, kKeyPressPageAt) : kNone;
}

void restoreHeldKey()
{
    if (const quint8 *key = heldKey())
        drawKeyFrom(state.picture, key);
}

bool appendInputByte(quint8 byte, int bound)
{
    // The limit is the smaller of the caller's bound and the buffer, so a full buffer drops bytes
    // even when the string is longer; a dropped byte leaves the text unchanged.
    if (state.textLength >= std::min(bound, kInputTextSize))
        return false;
    state.inputText[state.textLength++] = byte;
    return true;
}

void clearInputText()
{
    std::memset(state.inputText, 0, sizeof state.inputText);
    state.textLength = 0;
}

void readInputText(quint16 writeAddr, quint16 wordLength, bool asciiOnly)
{
    clearInputText();
    // One byte more than most is read, so the double-zero test at bytes[n + 1] stays within what
    // was fetched; bytes is one larger than the buffer for the same reason.
    const int most = std::min(2 * int(wordLength), kInputTextSize);
    quint8 bytes[kInputTextSize + 1] = {};
    readVariableBytes(2u * writeAddr, bytes, most + 1);
    int n = 0;
    // Stops at the limit, at two zero bytes in a row, or, with asciiOnly, at a high byte; a single
    // zero byte inside the text is kept. For example, 'A', 0, 'B', 0, 0 reads as 'A', 0, 'B'.
    while (n < most && !(bytes[n] == 0 && bytes[n + 1] == 0) && !(asciiOnly && bytes[n] >= 0x80))
        ++n;
    std::memcpy(state.inputText, bytes, size_t(n));
    state.textLength = quint16(n);
}

void storeInputText(quint16 writeAddr, quint16 wordLength)
{
    const quint32 at = 2u * writeAddr;
    writeVariableBytes(at, state.inputText, state.textLength);
    const quint8 zeros[2] = {};
    // Zero bytes follow the text only within the string's byte size: a 10-word string holding 19
    // bytes gets one, and a full one gets none.
    const int room = 2 * int(wordLength) - state.textLength;
    if (room > 0)
        writeVariableBytes(at + state.textLength, zeros, std::min(room, 2));
}

void reportInputText(quint16 writeAddr, int emptyBytes)
{
    // The address goes high byte first, and the text follows from byte 2.
    quint8 data[2 + kReportTextRoom] = {quint8(writeAddr >> 8), quint8(writeAddr)};
    int n = std::min(int(state.textLength), kReportTextRoom);
    std::memcpy(data + 2, state.inputText, size_t(n));
    // An empty text sends emptyBytes zeros, which data already holds from its initialisation. An
    // odd length is padded with one zero byte to fill whole variables, so 5 bytes send 6.
    if (n == 0)
        n = emptyBytes;
    else if (n % 2)
        data[2 + n++] = 0;
    sendHostReport(data, 2 + n);
}

void runKeyboardLoop(const KeyboardLoop &loop)
{
    TouchTable &t = *touchTable(loop.code);
    KeyboardArming &a = *loop.arming;
    const bool down = engineRuntime.touch.touchDown == 1;
    // Arming happens only while the keyboard is closed. Once an entry is armed or touchBusy is
    // set, later entries are skipped, so the first hit wins.
    if (down && t.open == 0) {
        for (int i = 0; i < t.count; ++i) {
            const quint8 *r = t.record(i);
            if (a.armed || touchTables.touchBusy
                || !touchHit(recordU16(r, kX1At), recordU16(r, kX2At), recordU16(r, kY1At), recordU16(r, kY2At),
                             r[kSlideFlagAt]))
                continue;
            a.armed = 1;
            a.armedIndex = quint8(i);
            touchTables.touchBusy = 1;
        }
    }
    // A host trigger opens its entry at once, ahead of any touch state, and ends the pass.
    const int fired = takeHostTrigger(t);
    if (fired >= 0) {
        a.armed = 1;
        a.armedIndex = quint8(fired);
        loop.open(fired);
        return;
    }
    if (down) {
        // Keys are pressed only once the keyboard is open and no entry is still armed.
        if (t.open && !a.armed) {
            pressKbkey();
            if (loop.press)
                loop.press();
        }
        return;
    }
    // On lift, an armed entry opens, and the cnkeyB and enkeyB opens clear the arming. Otherwise
    // an open keyboard with a held key or a picked candidate runs the release.
    if (a.armed && t.open == 0)
        loop.open(a.armedIndex);
    else if (t.open && state.keyPressed != 0)
        loop.release();
}

void closeKeyboard()
{
    // Clearing the hook first keeps the frame loop from drawing the cursor over the page being
    // restored.
    state.cursor = nullptr;
    const PopupWindow popup = engine.popupWindow;
    // A pop-up that is open is opened again; otherwise the page saved by takeKeyboardPage is shown
    // again.
    if (popup.open)
        openPopupIfValid(popup.page, popup.x, popup.y);
    else
        switchPageIfValid(state.savedPage);
}

}  // namespace vimbrel::elements
