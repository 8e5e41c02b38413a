/*
 * Runs the Chinese keyboard's touch cycle. cnkeyB_touch hands runKeyboardLoop three callbacks:
 * openKeyboard copies the armed table entry into the shared cnkeyB record and shows the keyboard
 * page, pressCandidate picks a pinyin candidate, and releaseKey turns the held kbkey into an
 * action through act. Every field read and every drawing goes through that copied record, so
 * openKeyboard must run before anything else here reads it. Typing state lives in the shared
 * keyboard text buffer, in the pinyin letters and candidate page, and in the shift-lock and
 * direct-input flags; together these choose the Mode each key is handled in.
 */
#include "emulator/elements/touchkinds/cnkeyb.h"

#include "emulator/elements/elementsupport.h"
#include "emulator/elements/touchkinds/keyboardinput.h"
#include "emulator/elements/touchkinds/pinyin.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/text.h"
#include "emulator/engine/touchtables.h"

#include <cstring>

namespace vimbrel::elements {

namespace {

namespace ck = cnkeyb;

constexpr quint16 kReportingCnkeyB = 0xC00A;
constexpr quint16 kKeyPreviousPage = 0xF7;
constexpr quint16 kKeyNextPage = 0xF8;

// Bound once to the single state that cnkeyBState returns; resetCnkeyB assigns through it, so the
// reference stays valid.
CnkeyBState &cnkey = cnkeyBState();

enum class Mode { Pinyin, Shifted, Direct };

quint8 charHeight() { return cnkey.record[ck::charHeight]; }
// The input line's screen position is the keyboard picture's origin plus the record's input
// offset, truncated to 16 bits.
quint16 inputLeft() { return quint16(cnkeyBField16(ck::keyboardX) + cnkeyBField16(ck::inputX)); }
quint16 inputTop() { return quint16(cnkeyBField16(ck::keyboardY) + cnkeyBField16(ck::inputY)); }

// Builds a GBK text request in the record's text font and glyph size, painted over the keyboard
// picture so that erased text shows the picture again; callers fill in the rectangle.
TextRequest typedText(const quint8 *text, int length, quint32 colour)
{
    TextRequest r;
    r.mode = ModeGbk;
    r.fontAddress = cnkeyBField32(ck::textFontAddress);
    r.glyphWidth = cnkey.record[ck::charWidth];
    r.glyphHeight = charHeight();
    r.alignment = 3;
    r.paint = keyboardPaint(colour);
    r.text = text;
    r.length = quint16(length);
    return r;
}

// The typed text from the input position to the keyboard's right edge, less `rightInset`.
void drawTypedText(int rightInset = 0)
{
    const KeyboardState &k = keyboardState();
    TextRequest r = typedText(k.inputText, k.textLength, cnkeyBColour(ck::textColour));
    r.left = inputLeft();
    r.top = inputTop();
    // rightInset narrows the right edge; act passes twice the input X offset for non-letter bytes
    // typed in pinyin mode.
    r.right = quint16(cnkeyBField16(ck::keyboardX) + k.picture.width - rightInset);
    r.bottom = quint16(r.top + charHeight() - 1);
    drawText(r);
    // The drawn width places the cursor, because cnkeyCursor adds it to inputLeft.
    engineRuntime.inputCursor.textWidth = engine.textLineWidth;
}

void cnkeyCursor(quint8 erased)
{
    // The cursor colour field acts as a flag: any nonzero byte draws the bar in 0xFFFF.
    const quint16 colour = cnkey.record[ck::cursorColour] ? 0xFFFF : 0x0000;
    const quint16 x = quint16(inputLeft() + engineRuntime.inputCursor.textWidth);
    showInputCursor(erased, x, charHeight(), typedText(&kCursorBar, 1, colour));
}

// Writes in host byte order, the same way cnkeyBField32 reads it back.
void putField32(int at, quint32 v) { std::memcpy(cnkey.record + at, &v, 4); }

void openKeyboard(int index)
{
    TouchTable &t = *touchTable(TouchCnkeyB);
    // A missing keyboard page disarms the entry and frees the touch, so the keyboard stays closed.
    if (!keyboardPageExists(recordU16(t.record(index), ck::pageId), cnkey.arming))
        return;
    // From here on, every cnkeyBField read sees this copy, not the table entry.
    std::memcpy(cnkey.record, t.record(index), sizeof cnkey.record);
    KeyboardState &k = keyboardState();
    const quint16 page = cnkeyBField16(ck::pageId);
    takeKeyboardPage(page, cnkeyBField16(ck::keyboardX), cnkeyBField16(ck::keyboardY));
    drawKeyboardPicture();
    t.open = 1;
    t.inputActive = 1;
    // Both the copy and the table entry take the keyboard's rectangle as their corners.
    putKeyboardRect(cnkey.record);
    putKeyboardRect(t.record(index));
    // Font ids are resolved to addresses once per open and cached in the copy; typedText reads
    // textFontAddress from there.
    putField32(ck::pinyinFontAddress, fontAddress(cnkey.record[ck::pinyinFont]));
    putField32(ck::textFontAddress, fontAddress(cnkey.record[ck::textFont]));
    touchTables.touchBusy = 0;
    resetPinyin();
    k.shiftLock = 0;
    cnkey.directInput = 0;
    InputCursor &c = engineRuntime.inputCursor;
    c.cursorY = inputTop();
    c.cursorWidth = cnkey.record[ck::charWidth];
    c.textWidth = 0;
    clearInputText();
    // Display mode 1 starts from the string variable's current contents, read as GBK without the
    // ASCII-only cut, and draws them so the cursor starts after them.
    if (cnkey.record[ck::displayMode] == 1) {
        readInputText(cnkeyBField16(ck::writeAddr), cnkeyBField16(ck::wordLength), false);
        drawTypedText();
    }
    // The frame loop's cursor hook calls this until closeKeyboard clears it.
    k.cursor = cnkeyCursor;
    cnkeyCursor(0);
    loadTouchElements(page);
    cnkey.arming.armed = 0;
    c.cursorErased = 0;
    c.blinkTicks = 0;
}

void close()
{
    touchTable(TouchCnkeyB)->open = 0;
    closeKeyboard();
}

void appendByte(quint8 byte, int rightInset = 0)
{
    // The bound is the string's size in bytes, because wordLength counts 16-bit variables: a word
    // length of 10 allows 20 bytes. A dropped byte redraws nothing.
    if (appendInputByte(byte, 2 * int(cnkeyBField16(ck::wordLength))))
        drawTypedText(rightInset);
}

// Removes the text's last character: one byte, or two when it is a two-byte GBK character.
void textBackspace()
{
    KeyboardState &k = keyboardState();
    int last = 0;
    // Walks from the start, one character at a time, with a lead byte of 0x80 or more stepping
    // two. For the bytes 'a', 0xB0, 0xA1 the walk visits 0 then 1, so last is 1 and both GBK bytes
    // are removed. Starting at the front keeps lead and trail bytes paired.
    for (int i = 0; i < k.textLength; i += k.inputText[i] >= 0x80 ? 2 : 1)
        last = i;
    if (k.textLength == 0)
        return;
    // Zeroing the removed bytes keeps the rule that bytes past textLength are 0.
    std::memset(k.inputText + last, 0, size_t(k.textLength - last));
    k.textLength = quint16(last);
    drawTypedText();
}

void clearText()
{
    // Repaints the drawn text's width from the keyboard picture before the buffer is emptied.
    restoreFromKeyboard(inputLeft(), inputTop(), engineRuntime.inputCursor.textWidth, charHeight());
    clearInputText();
    engineRuntime.inputCursor.textWidth = 0;
}

void letterEntry(quint8 letter)
{
    PinyinState &p = pinyinState();
    // Any letter, whether kept or not, sends the candidates back to their first page.
    p.candidatePage = 0;
    if (keyboardState().shiftLock || letter == 0)
        return;
    // The first letter always starts a search. Later letters are kept only while fewer than
    // kPinyinLetters are held and the last search found candidates.
    if (p.letterCount == 0) {
        p.letters[0] = letter;
        p.letterCount = 1;
        pinyin_search();
    } else if (p.letterCount < kPinyinLetters && p.candidateCount != 0) {
        p.letters[p.letterCount++] = letter;
        pinyin_search();
    }
}

// Pending pinyin letters take priority, so a half-typed syllable keeps taking letters and page
// keys. With no letters, shift lock beats direct input, and pinyin is the default.
Mode currentMode()
{
    if (pinyinState().letterCount != 0)
        return Mode::Pinyin;
    if (keyboardState().shiftLock)
        return Mode::Shifted;
    return cnkey.directInput ? Mode::Direct : Mode::Pinyin;
}

// The mode is read once before the switch, so Shift and Direct toggle against the mode that was in
// force when the key was released.
void act(quint16 code)
{
    KeyboardState &k = keyboardState();
    PinyinState &p = pinyinState();
    const Mode mode = currentMode();
    // A plain key carries two characters: the low byte unshifted and the high byte under shift
    // lock.
    const quint8 low = quint8(code), high = quint8(code >> 8);
    switch (code) {
    case kKeyCancel:
        close();
        return;
    case kKeyEnter:
        storeInputText(cnkeyBField16(ck::writeAddr), cnkeyBField16(ck::wordLength));
        // The stored string is reported only when the record's type word is 0xC00A; an empty text
        // then sends two zero bytes.
        if (recordU16(cnkey.record, kTypeWordAt) == kReportingCnkeyB)
            reportInputText(cnkeyBField16(ck::writeAddr), 2);
        close();
        return;
    case kKeyBackspace:
        if (mode == Mode::Pinyin && p.letterCount != 0) {
            p.letters[--p.letterCount] = 0;
            p.candidatePage = 0;
            pinyin_search();
        } else {
            textBackspace();
        }
        return;
    case kKeyShift:
        // Pinyin mode toggles shift, direct mode turns it on, and shifted mode turns it off.
        k.shiftLock = mode == Mode::Pinyin ? k.shiftLock ^ 1 : mode == Mode::Direct ? 1 : 0;
        return;
    case kKeyDirect:
        // Direct mode turns the flag off. In shifted mode it toggles the flag underneath, which
        // takes effect once shift is off.
        cnkey.directInput = mode == Mode::Direct ? 0 : cnkey.directInput ^ 1;
        return;
    case kKeyClear:
        clearText();
        return;
    case kKeyPreviousPage:
        if (mode == Mode::Pinyin && p.letterCount != 0) {
            // The previous page stops at 0 but still searches again.
            if (p.candidatePage != 0)
                --p.candidatePage;
            pinyin_search();
        }
        return;
    case kKeyNextPage:
        // The next page has no upper bound here and needs no pending letters; letterEntry sets it
        // back to 0.
        if (mode == Mode::Pinyin) {
            ++p.candidatePage;
            pinyin_search();
        }
        return;
    default:
        break;
    }
    // Shifted mode enters the high byte and direct mode the low byte. In pinyin mode, lowercase
    // letters, or any key while letters are pending, go to the pinyin search, and other bytes are
    // typed straight in with a narrowed right edge.
    if (mode == Mode::Shifted)
        appendByte(high);
    else if (mode == Mode::Direct)
        appendByte(low);
    else if (p.letterCount != 0 || (low >= 'a' && low <= 'z'))
        letterEntry(low);
    else
        appendByte(low, 2 * cnkeyBField16(ck::inputX));
}

void releaseKey()
{
    KeyboardState &k = keyboardState();
    // A keyPressed of 2 means a candidate was picked during the press: the pinyin lines are
    // repainted and the text redrawn, and no key action runs.
    if (k.keyPressed == 2) {
        pinyin_restoreLines();
        drawTypedText();
        k.keyPressed = 0;
        return;
    }
    if (k.keyPressed != 1)
        return;
    const quint16 code = heldKeyCode();
    // Keys with a press page are restored, except Shift and Direct. Those two are restored only
    // when their flag is on before act, that is when this release turns it off, so their pressed
    // look stays while the lock holds.
    if ((heldKeyPressPage() != 0xFFFF && code != kKeyShift && code != kKeyDirect) || (code == kKeyShift && k.shiftLock)
        || (code == kKeyDirect && cnkey.directInput))
        restoreHeldKey();
    // Cleared before act so that close and the next press see no key held.
    k.keyPressed = 0;
    act(code);
}

// After the key walk of a press: a touch on a candidate while no key is held picks it.
void pressCandidate()
{
    const PinyinState &p = pinyinState();
    // keyPressed is still 0 only when pressKbkey hit no key, so a touch on a key never also picks
    // a candidate.
    if (keyboardState().keyPressed == 0 && p.letterCount != 0 && p.candidateCount != 0)
        pinyin_pick();
}

}  // namespace

void cnkeyB_touch()
{
    // Runs on each touch pass; the shared loop decides between arming, opening, pressing and
    // releasing.
    KeyboardLoop loop;
    loop.code = TouchCnkeyB;
    loop.arming = &cnkey.arming;
    loop.open = openKeyboard;
    loop.press = pressCandidate;
    loop.release = releaseKey;
    runKeyboardLoop(loop);
}

void resetCnkeyB()
{
    // Clears the arming, the direct flag and the record; registerKbkey resets the shared keyboard
    // state separately.
    cnkey = CnkeyBState();
    resetPinyin();
}

}  // namespace vimbrel::elements
