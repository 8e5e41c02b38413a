// encoder: the first encoder record of a page's display list. Right and Left move the
// selection through its items (or, in edit mode, step the selected item's variable); key 1
// runs the selected item; keys 2 and 3 run the second and third action of an action item.

#include "emulator/elements/encoder.h"

#include "emulator/elements/registration.h"
#include "emulator/elements/touchkinds/touchsupport.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/pagerefresh.h"
#include "emulator/engine/pageswitch.h"
#include "emulator/engine/systemactions.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"
#include "shared/kindrecords.h"

#include <QByteArray>
#include <QVector>

namespace vimbrel::elements {

namespace {

namespace enc = pelmora::records::encoder;

constexpr quint8 kNoKey = 0xFF;
constexpr quint16 kNoPage = 0xFFFF;
constexpr quint16 kLastSteppedAddress = 0x70FE;   // modes 2 and 3 leave higher addresses alone
constexpr quint16 kLastActionAddress = 0x71FF;    // action pairs above it are skipped
constexpr int kPairBytes = 4;
// The selected index is a byte (it is published as the low byte of the encoder's variable):
// items after the 256th of a record cannot be selected and are not registered.
constexpr int kMostItems = 256;

// The encoder of the page shown: a copy of its payload (writeAddr, then the items), the
// offsets of its items in it, the selection and the edit mode.
struct EncoderState {
    QByteArray payload;
    QVector<int> items;
    quint16 writeAddr = 0;
    quint8 selected = 0;
    bool editing = false;
};
EncoderState state;

quint8 byteAt(int at) { return at >= 0 && at < state.payload.size() ? quint8(state.payload.at(at)) : quint8(0); }
quint16 wordAt(int at) { return quint16(byteAt(at) | (byteAt(at + 1) << 8)); }

// Writes a variable as the touch elements do: a system address is acted on at once.
void writeAndAct(quint16 address, quint16 value)
{
    writeVariable(address, value);
    if (address > 0x6FFF)
        systemVariableWrite(address);
}


// Eight (address, value) pairs from `at`, stored for the host big-endian.
void reportPairs(int at)
{
    quint8 data[enc::kActionPairs * kPairBytes];
    for (int k = 0; k < enc::kActionPairs; ++k) {
        const quint16 address = wordAt(at + k * kPairBytes), value = wordAt(at + k * kPairBytes + 2);
        data[k * kPairBytes] = quint8(address >> 8);
        data[k * kPairBytes + 1] = quint8(address);
        data[k * kPairBytes + 2] = quint8(value >> 8);
        data[k * kPairBytes + 3] = quint8(value);
    }
    sendHostReport(data, int(sizeof data));
}

// An action at `at` (page, then pairs): `pairs` writes, the report, then the page or the
// refresh of the page shown.
void runAction(int at, int pairs, bool report)
{
    for (int k = 0; k < pairs; ++k) {
        const quint16 address = wordAt(at + 2 + k * kPairBytes);
        if (address <= kLastActionAddress)
            writeAndAct(address, wordAt(at + 4 + k * kPairBytes));
    }
    if (report)
        reportPairs(at + 2);
    const quint16 page = wordAt(at);
    if (page != kNoPage && page < pageCount() && pageOps().switchPageIfValid)
        pageOps().switchPageIfValid(page);
    else
        refreshPageAfterWrite(engine.currentPage);
}

// A mode 2 item: one step of its variable up or down, held at the limits or wrapped.
void stepItem(int item, quint8 modeByte)
{
    const quint16 address = wordAt(item + enc::adjWriteAddr.offset);
    if (address > kLastSteppedAddress)
        return;
    const int maximum = qint16(wordAt(item + enc::adjMaxValue.offset));
    const int minimum = qint16(wordAt(item + enc::adjMinValue.offset));
    const int step = qint16(wordAt(item + enc::adjStep.offset));
    const bool loop = byteAt(item + enc::loop.offset) == 1;
    const int v = qint16(readVariable(address));
    int next = 0;
    switch (byteAt(item + enc::gradation.offset)) {
    case 1:
        next = v + step <= maximum ? v + step : (loop ? minimum : maximum);
        break;
    case 0:
        next = v - step >= minimum ? v - step : (loop ? maximum : minimum);
        break;
    default:
        return;
    }
    writeVariable(address, quint16(next));
    if (modeByte & enc::kReportBit)
        reportWordVariable(address, quint16(next));
    if (address > 0x6FFF)
        systemVariableWrite(address);
    refreshPageAfterWrite(engine.currentPage);
}

// Key 1 on an item of mode 1, 2 or 3.
void runItem(int item)
{
    const quint8 modeByte = byteAt(item);
    switch (modeByte & enc::kModeMask) {
    case 1: {
        const int pairs = qMin<int>(enc::kActionPairs, (byteAt(item + 1) - 2) / kPairBytes);
        runAction(item + enc::kSingleAction, pairs, modeByte & enc::kReportBit);
        break;
    }
    case 2:
        stepItem(item, modeByte);
        break;
    case 3:
        state.editing = !state.editing;
        break;
    default:
        break;
    }
}

// Right or Left in edit mode: the selected item's variable one step towards its limit.
void editStep(int item, bool up)
{
    const quint16 address = wordAt(item + enc::adjWriteAddr.offset);
    if (address > kLastSteppedAddress)
        return;
    const int maximum = qint16(wordAt(item + enc::adjMaxValue.offset));
    const int minimum = qint16(wordAt(item + enc::adjMinValue.offset));
    const int step = qint16(wordAt(item + enc::adjStep.offset));
    const int v = qint16(readVariable(address));
    const int next = up ? qMin(v + step, maximum) : qMax(v - step, minimum);
    writeVariable(address, quint16(next));
    if (byteAt(item) & enc::kReportBit)
        reportWordVariable(address, quint16(next));
    if (address >= 0x7000)
        systemVariableWrite(address);
    refreshPageAfterWrite(engine.currentPage);
}

void moveSelection(bool up)
{
    const int last = state.items.size() - 1;
    int index = state.selected;
    if (up)
        index = index >= last ? 0 : index + 1;
    else
        index = index <= 0 ? last : index - 1;
    state.selected = quint8(index);
    writeAndAct(state.writeAddr, state.selected);
    refreshPageAfterWrite(engine.currentPage);
}

// The three actions of a mode 4 item, each with its report bit.
struct ActionPlace {
    int at;
    int reportBit;
};
constexpr ActionPlace kActions[3] = {{enc::kSingleAction, enc::kReportBit},
                                     {enc::kDoubleAction, enc::kDoubleReportBit},
                                     {enc::kLongAction, enc::kLongReportBit}};

}  // namespace

quint16 encoderWriteAddress() { return state.writeAddr; }

void encoder_load(const ElementRecord &element, int)
{
    state = EncoderState();
    state.payload = QByteArray(reinterpret_cast<const char *>(element.payload), qMax(0, element.payloadSize));
    state.writeAddr = element.payloadU16(enc::writeAddr.offset);
    for (int at = enc::kItemsOffset; at < state.payload.size() && state.items.size() < kMostItems;
         at += 2 + byteAt(at + 1))
        state.items.append(at);
    engineRuntime.encoderKeyCode = kNoKey;
    engine.pageHasEncoder = 1;
    const int last = state.items.size() - 1;
    state.selected = quint8(qMax(0, qMin<int>(variableLowByte(state.writeAddr), last)));
}

void encoder_poll()
{
    if (engine.pageHasEncoder != 1)
        return;
    const quint8 key = engineRuntime.encoderKeyCode;
    engineRuntime.encoderKeyCode = kNoKey;
    // An encoder without items has nothing to select or run.
    if (state.items.isEmpty() || key == kNoKey)
        return;
    const int item = state.items.at(qMin<int>(state.selected, state.items.size() - 1));
    const int mode = byteAt(item) & enc::kModeMask;
    switch (key) {
    case EncoderRight:
    case EncoderLeft:
        if (state.editing)
            editStep(item, key == EncoderRight);
        else
            moveSelection(key == EncoderRight);
        break;
    case EncoderKey1:
    case EncoderKey2:
    case EncoderKey3: {
        if (mode != 4) {
            if (key == EncoderKey1)
                runItem(item);
            break;
        }
        const ActionPlace &place = kActions[key - EncoderKey1];
        runAction(item + place.at, enc::kActionPairs, byteAt(item) & place.reportBit);
        break;
    }
    default:
        break;
    }
}

void registerEncoder()
{
    state = EncoderState();
    const DisplayKindOps *row = displayKindOps(pelmora::elements::Encoder);
    DisplayKindOps ops = row ? *row : DisplayKindOps();
    ops.draw = encoder_load;
    ops.loadsFirst = true;
    registerDisplayKind(pelmora::elements::Encoder, ops);
    ElementHooks hooks = elementHooks();
    hooks.encoderPoll = encoder_poll;
    setElementHooks(hooks);
    // A page switch or a pop-up leaves the edit mode.
    frameHooks.resetPageRuntime = [previous = frameHooks.resetPageRuntime](PageChange change) {
        callHook(previous, change);
        if (change != PageChange::Offscreen)
            state.editing = false;
    };
}

}  // namespace vimbrel::elements
