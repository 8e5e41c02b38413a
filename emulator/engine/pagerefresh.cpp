#include "emulator/engine/pagerefresh.h"

#include "emulator/engine/elementlists.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"
#include "shared/pictureformat.h"

namespace vimbrel {

namespace el = pelmora::elements;

namespace {

quint8 memoryByte(quint32 at) { return at < kVariableBytes ? variableMemory.bytes[at] : quint8(0); }
quint8 shadowByte(quint32 at) { return at < kVariableBytes ? variableShadow.bytes[at] : quint8(0); }
quint16 recordU16(const quint8 *record, int at) { return quint16(record[at] | (record[at + 1] << 8)); }

// Label text: words 0..W-1 compared, ending at the first word that is equal and zero.
bool labelTextChanged(quint32 from, quint32 words)
{
    for (quint32 i = 0; i < words; ++i) {
        const quint32 at = from + 2 * i;
        const quint16 now = quint16(memoryByte(at) << 8 | memoryByte(at + 1));
        const quint16 drawn = quint16(shadowByte(at) << 8 | shadowByte(at + 1));
        if (now != drawn)
            return true;
        if (now == 0)
            return false;
    }
    return false;
}

// qrcode text: bytes compared, ending after a zero byte that is followed by a zero byte.
bool qrcodeTextChanged(quint32 from, quint32 words)
{
    for (quint32 i = 0; i < 2 * words; ++i) {
        if (memoryByte(from + i) != shadowByte(from + i))
            return true;
        if (memoryByte(from + i) == 0 && memoryByte(from + i + 1) == 0)
            return false;
    }
    return false;
}

// textroll text: bytes compared, ending where both copies hold two zero bytes in a row.
bool textrollTextChanged(quint32 from, quint32 words)
{
    for (quint32 i = 0; i < 2 * words; ++i) {
        if (memoryByte(from + i) != shadowByte(from + i))
            return true;
        if (i >= 1 && memoryByte(from + i) == 0 && memoryByte(from + i - 1) == 0 && shadowByte(from + i) == 0
            && shadowByte(from + i - 1) == 0)
            return false;
    }
    return false;
}

// The vice owner id of an icon or bitIcon: always in the record's own payload (a
// parameter block in the variable memory ends before it).
quint16 recordOwner(const ElementRecord &e, int payloadOffset)
{
    const int at = el::kDisplayHeaderSize + payloadOffset;
    return quint16(e.recordU8(at) | e.recordU8(at + 1) << 8);
}

bool bitChanged(quint16 address, int bit)
{
    return ((readVariable(address) ^ readShadowVariable(address)) >> (bit & 15)) & 1;
}

bool variableSpanChanged(int code, const ElementRecord &e)
{
    quint32 from = 0;
    const quint32 length = variableSpan(code, e, &from);
    return rangeChanged(from, length);
}

// Whether a show kind's element needs drawing again (label, number, icon, pngNumber,
// qrcode, textroll, progress, rProgress, bitIcon), its vice owner included.
bool showElementChanged(quint16 page, int code, const ElementRecord &e)
{
    if (blockChanged(e))
        return true;
    const quint32 from = 2u * e.payloadU16(0);
    quint16 owner = el::kNoAddress;
    switch (code) {
    case el::Label:
        return labelTextChanged(from, textWords(code, e));
    case el::Qrcode:
        return qrcodeTextChanged(from, textWords(code, e));
    case el::Textroll:
        return textrollTextChanged(from, textWords(code, e));
    case el::Number:
    case el::PngNumber:
    case el::Progress:
        return variableSpanChanged(code, e);
    case el::Icon:
        owner = recordOwner(e, 14);
        break;
    case el::RProgress:
        owner = e.payloadU16(34);
        break;
    case el::BitIcon:
        if (bitChanged(e.payloadU16(0), e.payloadU8(6)))
            return true;
        owner = recordOwner(e, 12);
        return owner != el::kNoAddress && viceOwnerVariablesChanged(page, owner) == 1;
    default:
        return false;
    }
    if (rangeChanged(from, 2))
        return true;
    return owner != el::kNoAddress && viceOwnerVariablesChanged(page, owner) == 1;
}

void drawElement(int code, const ElementRecord &e, int index)
{
    if (const DisplayKindOps *ops = displayKindOps(code))
        if (ops->draw)
            ops->draw(e, index);
}

const TouchKindOps *touchOps(int code)
{
    return touchKindOps(code);
}

// A touch element whose write variable changed may be drawn unless a finger drives it.
bool mayRedraw(const TouchTable &table, int index)
{
    return table.activeFlag == 0 || (table.activeFlag == 1 && index != table.activeIndex);
}

bool writeVariableChanged(const quint8 *record, int at) { return rangeChanged(2u * recordU16(record, at), 2); }

void refreshSliders(bool clearState)
{
    TouchTable &t = *touchTable(TouchSlider);
    const TouchKindOps *ops = touchOps(TouchSlider);
    for (int i = 0; i < t.count; ++i) {
        if (clearState)
            t.state = 0;
        if (writeVariableChanged(t.record(i), 26) && mayRedraw(t, i) && ops && ops->draw)
            ops->draw(i);
    }
}

void redrawRtouch(int i, bool signedValue)
{
    const TouchKindOps *ops = touchOps(TouchRtouch);
    if (!ops)
        return;
    if (ops->prepare)
        ops->prepare(i);
    if (ops->drawAtAngle)
        ops->drawAtAngle(i, rtouchRecordAngle(touchTable(TouchRtouch)->record(i), signedValue));
}

void refreshRtouches(quint16 page, bool ownerBranch)
{
    TouchTable &t = *touchTable(TouchRtouch);
    for (int i = 0; i < t.count; ++i) {
        const quint8 *r = t.record(i);
        if (writeVariableChanged(r, 4) && mayRedraw(t, i))
            redrawRtouch(i, false);
        else if (ownerBranch && recordU16(r, 68) != el::kNoAddress
                 && viceOwnerVariablesChanged(page, recordU16(r, 68)) == 1)
            redrawRtouch(i, true);
    }
}

void refreshSlmenus()
{
    TouchTable &t = *touchTable(TouchSlmenu);
    const TouchKindOps *ops = touchOps(TouchSlmenu);
    for (int i = 0; i < t.count; ++i) {
        if (!writeVariableChanged(t.record(i), 4) || !mayRedraw(t, i))
            continue;
        slmenuClampAndOffset(t.record(i));
        if (ops && ops->prepare)
            ops->prepare(i);
        if (ops && ops->draw)
            ops->draw(i);
    }
}

void refreshOwners(quint16 page, int code)
{
    const TouchTable &t = *touchTable(code);
    const TouchKindOps *ops = touchOps(code);
    if (ops && ops->refreshOwned)
        for (int i = 0; i < t.count; ++i)
            ops->refreshOwned(page, i);
}

void copyWriteVariablesToShadow()
{
    const struct { int code; int at; } writers[] = {{TouchSlider, 26}, {TouchRtouch, 4}, {TouchSlmenu, 4}};
    for (const auto &w : writers) {
        TouchTable &t = *touchTable(w.code);
        for (int i = 0; i < t.count; ++i)
            copyRangeToShadow(2u * recordU16(t.record(i), w.at), 2);
    }
}

void touchOnlyPass(quint16 page, bool clearSliderState)
{
    refreshSliders(clearSliderState);
    refreshRtouches(page, false);
    refreshOwners(page, TouchButton);
    refreshOwners(page, TouchBatVar);
    updateViceShadow(page);
    refreshSlmenus();
    copyWriteVariablesToShadow();
}

bool isShowKind(int code)
{
    switch (code) {
    case el::Label: case el::Number: case el::Icon: case el::PngNumber: case el::Progress: case el::RProgress:
    case el::BitIcon:
        return true;
    default:
        return false;
    }
}

// The shadow copy of one display record after a pass.
void shadowRecord(int code, const ElementRecord &e)
{
    copyBlockToShadow(e);
    switch (code) {
    case el::Uitimer:
        // Its variable, its time variable (checked by the uitimer step) and its control.
        for (int word = 0; word < 3; ++word)
            copyRangeToShadow(2u * e.payloadU16(2 * word), 2);
        break;
    case el::Gif: case el::Rtc: case el::Clock: case el::AutoVar: case el::Needle:
        break;
    default:
        copyVariableToShadow(code, e);
        break;
    }
}

}  // namespace

void refreshPage(quint16 page)
{
    if (!listPresent(readPageLists(page).displayLength)) {
        touchOnlyPass(page, false);
        return;
    }
    const QByteArray &list = elementLists.displayList;
    const int length = list.size();
    elementLists.textrollCount = 0;
    int running[kDisplayKindSlots] = {};

    for (int offset = 0; offset < length; offset += displayRecordStep(list, offset)) {
        const int code = displayTypeWord(list, offset) & 0xF0FF;
        if (code >= kDisplayKindSlots)
            continue;
        const ElementRecord e = displayElement(list, offset);
        switch (code) {
        case el::Label: case el::Icon: case el::Qrcode: case el::Progress: case el::RProgress: case el::BitIcon:
            if (showElementChanged(page, code, e))
                drawElement(code, e, running[code]);
            ++running[code];
            break;
        case el::Number:
            if (showElementChanged(page, code, e))
                drawElement(code, e, elementLists.numberIndex);
            ++elementLists.numberIndex;
            break;
        case el::PngNumber:
            if (showElementChanged(page, code, e))
                drawElement(code, e, elementLists.pngNumberIndex);
            ++elementLists.pngNumberIndex;
            break;
        case el::Textroll:
            if (showElementChanged(page, code, e))
                drawElement(code, e, elementLists.textrollCount);
            ++elementLists.textrollCount;
            break;
        case el::Gif: case el::Rtc: case el::Clock: case el::Uitimer: case el::AutoVar: case el::Needle:
            if (blockChanged(e))
                if (const DisplayKindOps *ops = displayKindOps(code))
                    if (ops->refill)
                        ops->refill(e, running[code]);
            ++running[code];
            break;
        default:
            break;
        }
    }

    // A stopped timer whose time variable changed shows the new time.
    int timer = 0;
    for (int offset = 0; offset < length; offset += displayRecordStep(list, offset)) {
        if ((displayTypeWord(list, offset) & 0xF0FF) != el::Uitimer)
            continue;
        const ElementRecord e = displayElement(list, offset);
        if (rangeChanged(2u * e.payloadU16(2), 2) && readVariable(e.payloadU16(4)) == 0 && elementHooks().uitimerDraw)
            elementHooks().uitimerDraw(timer);
        ++timer;
    }

    refreshSliders(true);
    refreshRtouches(page, true);
    refreshOwners(page, TouchButton);
    refreshOwners(page, TouchBatVar);
    if (const DisplayKindOps *gif = displayKindOps(el::Gif))
        if (gif->refreshOwned)
            for (int i = 0; i < running[el::Gif]; ++i)
                gif->refreshOwned(page, i);
    updateViceShadow(page);
    refreshSlmenus();
    copyWriteVariablesToShadow();

    for (int offset = 0; offset < length; offset += displayRecordStep(list, offset)) {
        const int code = displayTypeWord(list, offset) & 0xF0FF;
        shadowRecord(code, displayElement(list, offset));
    }
    elementLists.numberIndex = 0;
    elementLists.pngNumberIndex = 0;
}

void refreshPageAfterWrite(quint16 page)
{
    if (!listPresent(readPageLists(page).displayLength)) {
        touchOnlyPass(page, true);
        return;
    }
    const QByteArray &list = elementLists.displayList;
    const int length = list.size();
    int running[kDisplayKindSlots] = {};
    const DisplayKindOps *gif = displayKindOps(el::Gif);

    for (int offset = 0; offset < length; offset += displayRecordStep(list, offset)) {
        const int code = displayTypeWord(list, offset) & 0xF0FF;
        if (code == el::Gif) {
            const int index = running[el::Gif]++;
            if (gif && gif->refreshOwned && gif->runtimeOwnerId && gif->runtimeOwnerId(index) != el::kNoAddress)
                gif->refreshOwned(page, index);
            continue;
        }
        if (!isShowKind(code))
            continue;
        const ElementRecord e = displayElement(list, offset);
        int index = running[code]++;
        if (code == el::Number)
            index = elementLists.numberIndex++;
        else if (code == el::PngNumber)
            index = elementLists.pngNumberIndex++;
        if (showElementChanged(page, code, e))
            drawElement(code, e, index);
    }

    if (engine.pageHasEncoder == 1) {
        int icon = 0;
        for (int offset = 0; offset < length; offset += displayRecordStep(list, offset)) {
            if (displayTypeWord(list, offset) != el::Icon)
                continue;
            const ElementRecord e = displayElement(list, offset);
            if (rangeChanged(2u * e.payloadU16(0), 2)) {
                engine.iconRedrawMode = 2;
                drawElement(el::Icon, e, icon);
            }
            ++icon;
        }
    }

    refreshSliders(true);
    refreshRtouches(page, true);
    refreshSlmenus();
    copyWriteVariablesToShadow();
    refreshOwners(page, TouchButton);
    refreshOwners(page, TouchBatVar);
    updateViceShadow(page);

    // Records with flag bits keep their shadow until the next full pass.
    for (int offset = 0; offset < length; offset += displayRecordStep(list, offset)) {
        const int code = displayTypeWord(list, offset);
        if (isShowKind(code))
            shadowRecord(code, displayElement(list, offset));
    }
    elementLists.numberIndex = 0;
    elementLists.pngNumberIndex = 0;
}

// --- vice elements -------------------------------------------------------------------------

quint8 viceOwnerVariablesChanged(quint16 page, quint16 owner)
{
    const int length = viceWalkLength(page);
    const QByteArray &list = elementLists.viceList;
    for (int offset = 0; offset < length; offset += viceRecordStep(list, offset)) {
        const ElementRecord e = viceElement(list, offset);
        if (e.ownerId != owner)
            continue;
        bool changed = false;
        switch (e.typeWord) {
        case el::Label:
            changed = blockChanged(e) || labelTextChanged(2u * e.payloadU16(0), textWords(el::Label, e));
            break;
        case el::Number:
        case el::PngNumber:
        case el::Icon:
            changed = blockChanged(e) || variableSpanChanged(e.typeWord, e);
            break;
        case el::Rtc:
            changed = pageOps().rtcSecondFlag && pageOps().rtcSecondFlag();
            break;
        case el::BitIcon:
            changed = !e.fromVariableMemory && bitChanged(e.payloadU16(0), e.payloadU8(6));
            break;
        default:
            break;
        }
        if (changed)
            return 1;
    }
    return 0;
}

void updateViceShadow(quint16 page)
{
    const int length = viceWalkLength(page);
    const QByteArray &list = elementLists.viceList;
    for (int offset = 0; offset < length; offset += viceRecordStep(list, offset)) {
        const ElementRecord e = viceElement(list, offset);
        const int code = e.typeWord & 0xF0FF;
        switch (code) {
        case el::Label: case el::Number: case el::Icon: case el::PngNumber: case el::BitIcon:
            copyBlockToShadow(e);
            copyVariableToShadow(code, e);
            break;
        default:
            break;
        }
    }
}

// --- off-screen rendering ------------------------------------------------------------------

void renderDisplayElements(quint16 page)
{
    const PageLists lists = readPageLists(page);
    elementLists.displayList = readList(lists.displayAddress, lists.displayLength);
    const QByteArray &list = elementLists.displayList;
    int running[kDisplayKindSlots] = {};
    for (int offset = 0; offset < list.size(); offset += displayRecordStep(list, offset)) {
        const int code = displayTypeWord(list, offset);
        if (!isShowKind(code) && code != el::Qrcode)
            continue;
        int index = running[code]++;
        if (code == el::Number)
            index = elementLists.numberIndex++;
        else if (code == el::PngNumber)
            index = elementLists.pngNumberIndex++;
        drawElement(code, displayElement(list, offset), index);
    }
    elementLists.numberIndex = 0;
    elementLists.pngNumberIndex = 0;
}

}  // namespace vimbrel
