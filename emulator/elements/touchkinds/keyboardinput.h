#pragma once
// What the keypad, the English and the Chinese keyboard share: the keyboard page's picture
// shown over the page, the kbkeys pressed and released on it, the typed text (one buffer,
// one keyboard open at a time), storing it into a string variable with its report, closing
// the keyboard, and the blinking cursor (engineRuntime.inputCursor holds its place, width,
// phase and ticks; the frame loop blinks it through frameHooks.drawCursor).

#include "emulator/engine/enginestate.h"
#include "emulator/engine/glyphs.h"
#include "emulator/engine/text.h"

#include <QRect>
#include <QtGlobal>

namespace vimbrel::elements {

constexpr int kInputTextSize = 300;

// Key codes the keyboards share.
constexpr quint16 kKeyCancel = 0xF0;
constexpr quint16 kKeyEnter = 0xF1;
constexpr quint16 kKeyBackspace = 0xF2;
constexpr quint16 kKeyShift = 0xF3;
constexpr quint16 kKeyDirect = 0xF4;
constexpr quint16 kKeyClear = 0xF5;

struct KeyboardState {
    quint8 keyPressed = 0;  // 0 no key held, 1 a kbkey held, 2 a pinyin candidate picked
    quint8 pressedKey = 0;
    quint16 savedPage = 0;
    // The text typed so far; bytes past textLength are 0.
    quint8 inputText[kInputTextSize] = {};
    quint16 textLength = 0;
    quint8 shiftLock = 0;  // enkeyB and cnkeyB
    // The keyboard page's picture and where it is shown.
    PictureDescriptor picture;
    quint16 pictureX = 0, pictureY = 0;
    // Draws (erased 0) or erases (erased 1) the open keyboard's cursor.
    void (*cursor)(quint8 erased) = nullptr;
};

// Which input field of a kind is armed: touched, its keyboard opening at the release.
struct KeyboardArming {
    quint8 armed = 0;
    quint8 armedIndex = 0;
};
KeyboardState &keyboardState();
// Back to the start: no key held, empty text, no picture (program start, tests).
void resetKeyboardState();
// Sets the frame loop's cursor hook and the display elements' question for the open
// keyboard's rectangle (registration).
void installKeyboardHooks();

// Whether the image holds the keyboard page; a keyboard whose page it lacks does not open
// (its entry is disarmed and the touch freed).
bool keyboardPageExists(quint16 page, KeyboardArming &arming);
// Reads page `page`'s picture as the keyboard picture placed at (x, y); savedPage takes the
// current page and the keyboard page becomes the current one.
void takeKeyboardPage(quint16 page, quint16 x, quint16 y);
// Draws the keyboard picture whole when it has data and its format is not 255.
void drawKeyboardPicture();
// The keyboard picture's screen rectangle as the keyboards put it into their record:
// x2 = x + width, y2 = y + height.
void putKeyboardRect(quint8 *record);
// Restores the screen rectangle from the keyboard picture.
void restoreFromKeyboard(int x, int y, int w, int h);
// The keyboard picture as the background of a text.
TextPaint keyboardPaint(quint32 colour);
// The input cursor's bar, the one character a keyboard draws at its cursor.
inline constexpr quint8 kCursorBar = '|';
// The input cursor at cursorX on its line, height pixels high: erased puts the keyboard
// picture back under it, otherwise bar (the keyboard's text request for kCursorBar) is drawn.
void showInputCursor(quint8 erased, quint16 cursorX, int height, TextRequest bar);

// The kbkey press walk while a keyboard is open and the finger is down: the first key hit
// (relative to where the keyboard picture is shown) while none is held is held, with its
// pressed look cut from its press page.
void pressKbkey();
quint16 heldKeyCode();
quint16 heldKeyPressPage();
// Restores the held key's rectangle from the keyboard picture.
void restoreHeldKey();

// Appends a byte while the text holds fewer than `bound` bytes (and fits the buffer);
// false when it was dropped.
bool appendInputByte(quint8 byte, int bound);
// Empties the text.
void clearInputText();
// The bytes of the string variable at writeAddr: up to 2 x wordLength bytes (and the
// buffer), until two zero bytes follow each other (not taken); with asciiOnly a byte of
// 0x80 or more ends the text.
void readInputText(quint16 writeAddr, quint16 wordLength, bool asciiOnly);
// Stores the text from byte 2 x writeAddr on, then two zero bytes where they lie within the
// string's 2 x wordLength bytes.
void storeInputText(quint16 writeAddr, quint16 wordLength);
// The report of a stored string: 0x41, writeAddr, the text in whole variables (a zero byte
// after an odd text); an empty text sends emptyBytes zero bytes. The text is cut to what the
// report frame holds.
void reportInputText(quint16 writeAddr, int emptyBytes);

// A keyboard kind's touch loop, once a pass. While its keyboard is closed a touch arms the
// first entry hit (none armed, touchBusy clear; touchBusy is then set) and the release opens
// it; a pending host trigger matching an entry arms it and opens at once. While the keyboard
// is open the finger presses kbkeys (press, after pressKbkey) and a held key acts at the
// release (release).
struct KeyboardLoop {
    int code = 0;
    KeyboardArming *arming = nullptr;
    void (*open)(int index) = nullptr;
    void (*press)() = nullptr;
    void (*release)() = nullptr;
};
void runKeyboardLoop(const KeyboardLoop &loop);

// Shows the page or pop-up the keyboard was opened from again.
void closeKeyboard();

}  // namespace vimbrel::elements
