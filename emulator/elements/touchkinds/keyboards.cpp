// enkeyB and cnkeyB: the English and the Chinese keyboard a touch opens. The enkeyB types
// ASCII text into a string variable: every key that is no control key enters the low byte of
// its code, or the high byte while the shift lock is on. The cnkeyB's run is cnkeyb.cpp.

#include "emulator/elements/elementsupport.h"
#include "emulator/elements/registration.h"
#include "emulator/elements/touchkinds/cnkeyb.h"
#include "emulator/elements/touchkinds/keyboardinput.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/text.h"
#include "emulator/engine/touchtables.h"

#include <cstring>
#include <iterator>

namespace vimbrel::elements {

namespace {

namespace ef = pelmora::records::enkeyB;
namespace cf = pelmora::records::cnkeyB;
// Each span fills the record from the byte offset given first, matching the kWriteAddrAt to
// kDisplayFormatAt places below. The font address at byte 40 is not copied; openKeyboard fills it
// in.
const TouchFieldCopy kEnkeyBFields[] = {fieldSpan(6, ef::left, ef::cursorColour),
                                        fieldSpan(24, ef::fontColor, ef::fontColor, true),
                                        fieldSpan(28, ef::entryX, ef::displayFormat)};
// The spans are not in record order: the pinyin font fields land at 36 before the cursor colour at
// 22. The font addresses at 56 and 60 are filled in when the cnkeyB opens, not copied.
const TouchFieldCopy kCnkeyBFields[] = {fieldSpan(6, cf::left, cf::textHeight),
                                        fieldSpan(36, cf::pinyinFont, cf::pinyinHeight),
                                        fieldSpan(22, cf::cursorColour, cf::cursorColour),
                                        fieldSpan(24, cf::inputTextColor, cf::inputTextColor, true),
                                        fieldSpan(28, cf::inputTextX, cf::inputTextY),
                                        fieldSpan(32, cf::hintColor, cf::hintColor, true),
                                        fieldSpan(40, cf::pinyinHintX, cf::textSpacing),
                                        fieldSpan(50, cf::pageID, cf::keyboardY)};

// Places in an enkeyB's table record (nibble header, fields from byte 6).
constexpr int kWriteAddrAt = 14;
constexpr int kWordLengthAt = 16;
constexpr int kInputModeAt = 18;
constexpr int kFontIdAt = 19;
constexpr int kFontWidthAt = 20;
constexpr int kFontHeightAt = 21;
constexpr int kCursorColourAt = 22;
constexpr int kFontColourAt = 24;
constexpr int kEntryXAt = 28;
constexpr int kEntryYAt = 30;
constexpr int kPageIdAt = 32;
constexpr int kKeyboardXAt = 34;
constexpr int kKeyboardYAt = 36;
constexpr int kDisplayFormatAt = 38;
constexpr int kFontAddressAt = 40;
// 44 bytes: the copied fields up to byte 39, then the resolved font address.
constexpr int kEnkeyBRecordSize = 44;
// A record whose type word holds this value reports the stored string to the host on Enter.
constexpr quint16 kReportingEnkeyB = 0xC009;

struct EnkeyBState {
    KeyboardArming arming;
    quint8 record[kEnkeyBRecordSize] = {};  // the armed entry, kept while its keyboard is open
};
// The one enkeyB state, reset by registerKeyboards; while the keyboard is open, every drawing
// routine reads its record copy.
EnkeyBState enkey;

quint16 field16(int at) { return recordU16(enkey.record, at); }
quint8 fontHeight() { return enkey.record[kFontHeightAt]; }
quint16 entryLeft() { return quint16(field16(kKeyboardXAt) + field16(kEntryXAt)); }
quint16 entryTop() { return quint16(field16(kKeyboardYAt) + field16(kEntryYAt)); }

TextRequest enkeyText(const quint8 *text, int length, quint32 colour)
{
    TextRequest r;
    r.mode = ModeAscii;
    // Read in host byte order from the four bytes that openKeyboard wrote.
    std::memcpy(&r.fontAddress, enkey.record + kFontAddressAt, 4);
    r.glyphWidth = enkey.record[kFontWidthAt];
    r.glyphHeight = fontHeight();
    r.alignment = 3;
    r.paint = keyboardPaint(colour);
    r.text = text;
    r.length = quint16(length);
    return r;
}

// The typed text in the entry box, masked with display format 1.
void drawTypedText()
{
    const KeyboardState &k = keyboardState();
    // Three little-endian bytes, read the same way cnkeyBColour reads them for the cnkeyB.
    const quint32 colour = quint32(enkey.record[kFontColourAt]) | quint32(enkey.record[kFontColourAt + 1]) << 8
        | quint32(enkey.record[kFontColourAt + 2]) << 16;
    TextRequest r = enkeyText(k.inputText, k.textLength, colour);
    // Any format other than 1 draws the text in mode 0.
    r.drawMode = enkey.record[kDisplayFormatAt] == 1 ? 1 : 0;
    r.left = entryLeft();
    r.top = entryTop();
    // Unlike the cnkeyB, the right edge has no inset; it is the keyboard picture's right side.
    r.right = quint16(field16(kKeyboardXAt) + k.picture.width);
    r.bottom = quint16(r.top + fontHeight() - 1);
    drawText(r);
    engineRuntime.inputCursor.textWidth = engine.textLineWidth;
}

void enkeyCursor(quint8 erased)
{
    const quint16 colour = enkey.record[kCursorColourAt] ? 0xFFFF : 0x0000;
    const quint16 x = quint16(entryLeft() + engineRuntime.inputCursor.textWidth);
    showInputCursor(erased, x, fontHeight(), enkeyText(&kCursorBar, 1, colour));
}

void openKeyboard(int index)
{
    TouchTable &t = *touchTable(TouchEnkeyB);
    if (!keyboardPageExists(recordU16(t.record(index), kPageIdAt), enkey.arming))
        return;
    // field16 and the drawing routines read only this copy.
    std::memcpy(enkey.record, t.record(index), sizeof enkey.record);
    KeyboardState &k = keyboardState();
    const quint16 page = field16(kPageIdAt);
    t.open = 1;
    t.inputActive = 1;
    const quint32 font = fontAddress(enkey.record[kFontIdAt]);
    std::memcpy(enkey.record + kFontAddressAt, &font, 4);
    InputCursor &c = engineRuntime.inputCursor;
    c.cursorX = entryLeft();
    c.cursorY = entryTop();
    c.cursorWidth = enkey.record[kFontWidthAt];
    // Must precede putKeyboardRect and drawKeyboardPicture, which use the picture and origin it
    // sets.
    takeKeyboardPage(page, field16(kKeyboardXAt), field16(kKeyboardYAt));
    putKeyboardRect(enkey.record);
    putKeyboardRect(t.record(index));
    loadTouchElements(page);

    clearInputText();
    enkey.arming.armed = 0;
    touchTables.touchBusy = 0;
    k.shiftLock = 0;
    c.textWidth = 0;
    drawKeyboardPicture();
    // Input mode 1 preloads the variable's text, cut at the first byte of 0x80 or more.
    if (enkey.record[kInputModeAt] == 1) {
        readInputText(field16(kWriteAddrAt), field16(kWordLengthAt), true);
        drawTypedText();
    }
    k.cursor = enkeyCursor;
    enkeyCursor(0);
    c.cursorErased = 0;
    c.blinkTicks = 0;
}

void close()
{
    touchTable(TouchEnkeyB)->open = 0;
    closeKeyboard();
}

void releaseKey()
{
    KeyboardState &k = keyboardState();
    if (k.keyPressed != 1)
        return;
    const quint16 code = heldKeyCode();
    // Keys with a press page are restored, except Shift. While shift lock is on, every key is
    // restored, Shift included, just before it turns the lock off.
    if ((heldKeyPressPage() != 0xFFFF && code != kKeyShift) || k.shiftLock)
        restoreHeldKey();
    k.keyPressed = 0;
    switch (code) {
    case kKeyCancel:
        close();
        return;
    case kKeyEnter:
        storeInputText(field16(kWriteAddrAt), field16(kWordLengthAt));
        if (recordU16(enkey.record, kTypeWordAt) == kReportingEnkeyB)
            reportInputText(field16(kWriteAddrAt), 0);
        close();
        return;
    case kKeyBackspace:
        engineRuntime.inputCursor.blinkTicks = 0;
        if (k.textLength != 0)
            --k.textLength;
        // With empty text this only rewrites byte 0 as zero, keeping the rule that bytes past
        // textLength are 0.
        k.inputText[k.textLength] = 0;
        drawTypedText();
        return;
    case kKeyShift:
        k.shiftLock ^= 1;
        return;
    case kKeyDirect:
        return;
    case kKeyClear:
        // Restores from the entry's left edge to the picture's right edge, the same span
        // drawTypedText can cover.
        restoreFromKeyboard(entryLeft(), entryTop(), k.picture.width - field16(kEntryXAt), fontHeight());
        clearInputText();
        engineRuntime.inputCursor.textWidth = 0;
        return;
    default:
        // Other keys enter the low byte, or the high byte under shift lock. A byte beyond 2 x
        // wordLength is dropped, but the text is still redrawn.
        appendInputByte(quint8(k.shiftLock ? code >> 8 : code), 2 * field16(kWordLengthAt));
        drawTypedText();
        return;
    }
}

void enkeyB_touch()
{
    KeyboardLoop loop;
    loop.code = TouchEnkeyB;
    loop.arming = &enkey.arming;
    loop.open = openKeyboard;
    loop.release = releaseKey;
    runKeyboardLoop(loop);
}

// Settings the two keyboards share; only the record size and pollRank differ between them.
TouchKindOps keyboard(int recordSize, quint8 pollRank)
{
    TouchKindOps o;
    o.recordSize = recordSize;
    o.load = [](int, quint8 *r, bool) { addPopupToCorners(r, false); };
    o.dragClearsState = true;
    o.pressState = true;
    o.poll = TouchPoll::Second;
    o.pollRank = pollRank;
    return o;
}

}  // namespace

void registerKeyboards()
{
    // Both states are reset before registering, so registration starts with nothing armed and
    // empty records.
    enkey = EnkeyBState();
    resetCnkeyB();
    TouchKindOps enkeyB = keyboard(kEnkeyBRecordSize, 5);
    enkeyB.fill = [](const quint8 *p, quint8 *r, bool) {
        copyTouchFields(kEnkeyBFields, int(std::size(kEnkeyBFields)), p, r);
    };
    enkeyB.touch = enkeyB_touch;
    registerTouchKind(TouchEnkeyB, enkeyB);
    TouchKindOps cnkeyB = keyboard(kCnkeyBRecordSize, 6);
    cnkeyB.fill = [](const quint8 *p, quint8 *r, bool) {
        copyTouchFields(kCnkeyBFields, int(std::size(kCnkeyBFields)), p, r);
    };
    cnkeyB.touch = cnkeyB_touch;
    registerTouchKind(TouchCnkeyB, cnkeyB);
}

}  // namespace vimbrel::elements
