#pragma once
// A page with one input field (keypad, enkeyB or cnkeyB) and a keyboard page of kbkeys, driven
// through the engine's request queue and frame loop: touches, key taps and host triggers, the
// variables, the reports and the pixels they leave.

#include "emulator/engine/enginerequests.h"
#include "shared/kindrecords.h"
#include "tests/emulator/elements/kindpages.h"

#include <QByteArray>
#include <QPoint>
#include <QRgb>
#include <QVector>

namespace vimbrel::test {

// Colours (RGB565) of the pages' plain pictures and of the typed text.
constexpr quint16 kMainColour = 0x07E0;
constexpr quint16 kKeyboardColour = 0x001F;
constexpr quint16 kPressedColour = 0xF800;
constexpr quint16 kInkColour = 0xFFFF;
// Pages: 0 the input field's page, 1 the keyboard, 2 the keyboard's pressed look.
constexpr quint16 kKeyboardPage = 1;
constexpr quint16 kPressedPage = 2;
// Where the keyboard picture (150 x 100) is shown on the 160 x 120 screen.
constexpr int kKeyboardX = 5;
constexpr int kKeyboardY = 10;
constexpr int kKeyboardWidth = 150;
constexpr int kKeyboardHeight = 100;
// The block font 0: 8 x 8 cells; every printable glyph is 4 pixels of ink wide ('*' 3, '|' kBarWidth).
constexpr int kCell = 8;
constexpr int kBarWidth = 2;
// Page 3: a pop-up (40 x 30) shown at kPopupX, kPopupY when the field stands on it.
constexpr quint16 kPopupPage = 3;
constexpr quint16 kPopupColour = 0xFFE0;
constexpr int kPopupX = 20;
constexpr int kPopupY = 30;
// The input field on page 0 (or on the pop-up, moved by its position).
constexpr int kFieldRight = 19;
constexpr int kFieldBottom = 9;

// Codes of the keyboard page's keys: digits, '-', '.', the control keys 0xF0..0xF8 and the
// letters a..z with their capital in the high byte (0x4161 for a).
QVector<quint16> keyCodes();
// The screen point at the middle of the key with this code.
QPoint keyPoint(quint16 code);
// The key that shows no pressed look (pressPage 0xFFFF).
constexpr quint16 kKeyWithoutLook = '9';

// The designer's pinyin table as the flash build carries it.
QByteArray pinyinTable();

struct KeyboardRig {
    // Builds and starts the image: page 0 holds `fieldRecord` (a touch record), page 1 the
    // keys; the pinyin table when withPinyin. Variables 0, page 0 shown, reports cleared.
    // onPopup: the field stands on page 3, opened as a pop-up over page 0.
    void start(const QByteArray &fieldRecord, bool withPinyin = false, bool onPopup = false);
    // One frame after the requests.
    void frame(const QVector<EngineRequest> &requests = {});
    void touch(int x, int y);
    void release();
    void tap(int x, int y);
    void key(quint16 code);
    void keys(const QVector<quint16> &codes);
    void hostTrigger(quint16 value);
    // Whether the field's keyboard is open.
    bool open(int touchCode) const;
    QRgb shown(int x, int y) const;
    // Bytes of the variable memory from byte 2 x address on.
    QByteArray bytesAt(quint16 address, int count) const;
};

// The shown colour of an RGB565 value.
QRgb colourOf(quint16 rgb565);

}  // namespace vimbrel::test
