#pragma once
// The open cnkeyB's record: where its fields lie, the copy kept while its keyboard is open,
// and the reads of its fields that the keyboard and the pinyin lines share.

#include "emulator/elements/touchkinds/keyboardinput.h"

#include <QtGlobal>

namespace vimbrel::elements {

// Places in a cnkeyB's table record (nibble header, fields from byte 6).
namespace cnkeyb {
constexpr int writeAddr = 14;
constexpr int wordLength = 16;
constexpr int displayMode = 18;
constexpr int textFont = 19;
constexpr int charWidth = 20;
constexpr int charHeight = 21;
constexpr int cursorColour = 22;
constexpr int textColour = 24;
constexpr int inputX = 28;
constexpr int inputY = 30;
constexpr int hintColour = 32;
constexpr int pinyinFont = 36;
constexpr int pinyinWidth = 37;
constexpr int pinyinHeight = 38;
constexpr int pinyinHintX = 40;
constexpr int pinyinHintY = 42;
constexpr int charHintX = 44;
constexpr int charHintY = 46;
constexpr int textSpacing = 48;
constexpr int pageId = 50;
constexpr int keyboardX = 52;
constexpr int keyboardY = 54;
constexpr int textFontAddress = 56;
constexpr int pinyinFontAddress = 60;
}  // namespace cnkeyb
constexpr int kCnkeyBRecordSize = 68;

struct CnkeyBState {
    KeyboardArming arming;
    quint8 directInput = 0;
    quint8 record[kCnkeyBRecordSize] = {};  // the armed entry, kept while its keyboard is open
};
// The one cnkeyB state of the engine.
CnkeyBState &cnkeyBState();

// The open cnkeyB's record (the armed entry as its keyboard opened).
const quint8 *cnkeyBRecord();

// Fields of the open cnkeyB's record.
quint16 cnkeyBField16(int at);
quint32 cnkeyBField32(int at);
quint32 cnkeyBColour(int at);

}  // namespace vimbrel::elements
