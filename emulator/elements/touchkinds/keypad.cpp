// keypad: a number input field. A touch (or the host's trigger) opens its keyboard page over
// the page; the page's kbkeys type a sign, digits and a point, and enter stores the number,
// checked against the keypad's range, into its variable in the variable's data type.

#include "emulator/elements/elementsupport.h"
#include "emulator/elements/registration.h"
#include "emulator/elements/touchkinds/keyboardinput.h"
#include "emulator/elements/touchkinds/keypadinput.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/glyphs.h"
#include "emulator/engine/systemactions.h"
#include "emulator/engine/text.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"

#include <cstring>
#include <iterator>

namespace vimbrel::elements {

namespace {

namespace kf = pelmora::records::keypad;
// Copies the designer's keypad fields into the 52-byte table record, one span per group placed at
// the given byte, so the fields land at the places keypadinput.h names (left through decimalDigit
// from byte 6, the keypad and input positions from 20, and so on); only the font colour's span
// passes true to fieldSpan.
const TouchFieldCopy kFields[] = {fieldSpan(6, kf::left, kf::decimalDigit),   fieldSpan(20, kf::keypadX, kf::inputY),
                                  fieldSpan(28, kf::fontID, kf::fontWidth),   fieldSpan(31, kf::cursorColour, kf::cursorColour),
                                  fieldSpan(32, kf::pageID, kf::pageID),      fieldSpan(34, kf::inputLimit, kf::inputLimit),
                                  fieldSpan(36, kf::inputMin, kf::inputMin),  fieldSpan(40, kf::inputMax, kf::inputMax),
                                  fieldSpan(44, kf::alignment, kf::alignment),
                                  fieldSpan(48, kf::fontColor, kf::fontColor, true)};

// A keypad with this type word also sends the stored value to the host after enter.
constexpr quint16 kReportingKeypad = 0xC002;
// Loaded into the cursor's blinkTicks after each redraw of the text; opening the keyboard sets it
// to 0 instead.
constexpr int kCursorBlinkTicks = 60;

// openKeyboard copies the touched record here before loadTouchElements swaps in the keyboard
// page's touch list, so every later field read goes through this copy.
KeypadState keypad;

quint16 field16(int at) { return recordU16(keypad.record, at); }
quint16 kpadX() { return field16(kKeypadXAt); }
quint16 kpadY() { return field16(kKeypadYAt); }
quint16 inputX() { return field16(kInputXAt); }
quint8 alignment() { return keypad.record[kAlignmentAt]; }
quint8 fontHeight() { return keypad.record[kFontHeightAt]; }
// The font colour is three bytes, low byte first, from byte 48.
quint32 fontColour() { return quint32(keypad.record[kFontColourAt]) | quint32(keypad.record[kFontColourAt + 1]) << 8
                              | quint32(keypad.record[kFontColourAt + 2]) << 16; }

// Text request shared by the typed text and the cursor bar: ASCII mode, the record's font and
// glyph width, the height taken from the font header at open, and the record's alignment; callers
// set the rectangle.
TextRequest keypadText(const quint8 *text, int length, quint32 colour)
{
    TextRequest r;
    r.mode = ModeAscii;
    r.fontAddress = fontAddress(keypad.record[kFontIdAt]);
    r.glyphWidth = keypad.record[kFontWidthAt];
    r.glyphHeight = fontHeight();
    r.alignment = alignment();
    r.paint = keyboardPaint(colour);
    r.text = text;
    r.length = quint16(length);
    return r;
}

// The cursor's x: after the text when it is left-aligned, else left of the input's right end.
quint16 cursorX()
{
    const InputCursor &c = engineRuntime.inputCursor;
    // Example: kpadX 100, inputX 20, textWidth 30 gives 150 when left-aligned; right-aligned with
    // cursorWidth 4 it gives 116.
    return alignment() == 0 ? quint16(kpadX() + inputX() + c.textWidth) : quint16(kpadX() + inputX() - c.cursorWidth);
}

void keypadCursor(quint8 erased)
{
    // Any nonzero cursor colour byte draws the bar in 0xFFFF, zero in 0x0000.
    const quint16 colour = keypad.record[kCursorColourAt] ? 0xFFFF : 0x0000;
    showInputCursor(erased, cursorX(), fontHeight(), keypadText(&kCursorBar, 1, colour));
}

// Returns without changing any state when the record's keyboard page fails keyboardPageExists. The
// record must be copied first because field16, kpadX and the font helpers all read keypad.record.
void openKeyboard(int index)
{
    TouchTable &t = *touchTable(TouchKeypad);
    if (!keyboardPageExists(recordU16(t.record(index), kPageIdAt), keypad.arming))
        return;
    std::memcpy(keypad.record, t.record(index), sizeof keypad.record);
    takeKeyboardPage(field16(kPageIdAt), kpadX(), kpadY());
    drawKeyboardPicture();
    t.open = 1;
    t.inputActive = 1;
    putKeyboardRect(keypad.record);
    putKeyboardRect(t.record(index));

    const quint32 font = fontAddress(keypad.record[kFontIdAt]);
    const pelmora::fontbin::Header head = fontHeaderAt(font);
    // Written into the copy only; fontHeight() and the text rectangles read it from here.
    keypad.record[kFontHeightAt] = quint8(head.height);
    InputCursor &c = engineRuntime.inputCursor;
    c.cursorWidth = head.asciiWidths['|' - pelmora::fontbin::kAsciiFirst];  // the cursor is as wide as a '|'
    c.cursorY = quint16(kpadY() + field16(kInputYAt));
    c.textWidth = 0;
    keyboardState().cursor = keypadCursor;
    keypadCursor(0);

    // Loaded after the cursor is drawn; clearing touchBusy lets a key on the keyboard page take
    // the next press.
    loadTouchElements(field16(kPageIdAt));
    touchTables.touchBusy = 0;
    c.blinkTicks = 0;
    c.cursorErased = 0;
    clearInputText();
    keypad.arming.armed = 0;
    // Clears the typed counts so keypadTakeKey starts again from empty text.
    keypad.sign = keypad.integerCount = keypad.decimalCount = keypad.point = 0;
}

void storeAndReport()
{
    KeyboardState &k = keyboardState();
    // A result of 1 means the number is outside the range: nothing is stored, and the keyboard
    // stays open with its text.
    if (keypad_parseInput(k.inputText) == 1)
        return;
    const quint16 address = field16(kWriteAddrAt);
    const int stored = keypadStoredBytes(keypad.record[kDataTypeAt]);
    if (recordU16(keypad.record, kTypeWordAt) == kReportingKeypad && stored > 0) {
        // Two address bytes, high first, then up to 8 variable bytes read from byte address 2 ×
        // address.
        quint8 data[2 + 8] = {quint8(address >> 8), quint8(address)};
        readVariableBytes(2u * address, data + 2, stored);
        sendHostReport(data, 2 + stored);
    }
    // The value is already written at this point; the table is closed before the write is
    // signalled and the keyboard closed.
    touchTable(TouchKeypad)->open = 0;
    systemVariableWrite(address);
    closeKeyboard();
}

void releaseKey()
{
    KeyboardState &k = keyboardState();
    // Acts once per press: only while keyPressed is 1, and it clears that flag before handling the
    // code.
    if (k.keyPressed != 1)
        return;
    if (heldKeyPressPage() != 0xFFFF)
        restoreHeldKey();
    const quint16 code = heldKeyCode();
    k.keyPressed = 0;
    // Cancel closes without storing, enter stores and may keep the keyboard open, and any other
    // key redraws only when keypadTakeKey changed the text.
    if (code == kKeyCancel) {
        touchTable(TouchKeypad)->open = 0;
        closeKeyboard();
    } else if (code == kKeyEnter) {
        storeAndReport();
    } else if (keypadTakeKey(code)) {
        keypad_showInput();
    }
}

void keypad_touch()
{
    KeyboardLoop loop;
    loop.code = TouchKeypad;
    loop.arming = &keypad.arming;
    loop.open = openKeyboard;
    loop.release = releaseKey;
    runKeyboardLoop(loop);
}

}  // namespace

KeypadState &keypadState() { return keypad; }

// Left-aligned text runs from kpadX+inputX to 2 pixels short of the picture's right edge;
// right-aligned text ends just left of the cursor. The drawn line's width becomes textWidth, which
// cursorX reads.
void keypad_showInput()
{
    const KeyboardState &k = keyboardState();
    InputCursor &c = engineRuntime.inputCursor;
    TextRequest r = keypadText(k.inputText, k.textLength, fontColour());
    r.top = quint16(kpadY() + field16(kInputYAt));
    r.bottom = quint16(r.top + fontHeight() - 1);
    if (alignment() == 0) {
        r.left = quint16(kpadX() + inputX());
        r.right = quint16(kpadX() + k.picture.width - 2);
    } else {
        r.left = kpadX();
        r.right = quint16(kpadX() + inputX() - c.cursorWidth);
    }
    drawText(r);
    c.textWidth = engine.textLineWidth;
    c.blinkTicks = kCursorBlinkTicks;
}

quint8 keypad_parseInput(const quint8 *text)
{
    // Whether the number is negative comes from the typed minus, not from the text.
    return keypadStoreNumber(keypad.record, text, keyboardState().textLength, keypad.sign != 0);
}

void registerKeypad()
{
    // Resets the keypad state at each registration.
    keypad = KeypadState();
    TouchKindOps o;
    o.recordSize = kKeypadRecordSize;
    o.fill = [](const quint8 *p, quint8 *r, bool) { copyTouchFields(kFields, int(std::size(kFields)), p, r); };
    o.load = [](int, quint8 *r, bool) { addPopupToCorners(r, false); };
    o.touch = keypad_touch;
    o.dragClosesKeyboard = true;
    o.pressState = true;
    o.poll = TouchPoll::Second;
    o.pollRank = 4;
    registerTouchKind(TouchKeypad, o);
}

}  // namespace vimbrel::elements
