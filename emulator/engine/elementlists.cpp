#include "emulator/engine/elementlists.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"

#include <cstring>

namespace vimbrel {

ElementListState elementLists;
PageVideoRequest videoRequest;
PageCameraRequest cameraRequest;

namespace el = pelmora::elements;
namespace fl = pelmora::flash;

void resetElementLists()
{
    elementLists = ElementListState();
    videoRequest = PageVideoRequest();
    cameraRequest = PageCameraRequest();
}

void resetListOrdinals()
{
    elementLists.numberIndex = 0;
    elementLists.pngNumberIndex = 0;
    elementLists.textrollCount = 0;
}

// --- list walking ------------------------------------------------------------------------

PageLists readPageLists(quint16 page)
{
    PageLists lists;
    const quint64 entry = quint64(engine.directory[fl::PagePartStart]) + quint64(fl::kPageEntrySize) * page;
    lists.displayAddress = flashU32(entry);
    lists.displayLength = flashU16(entry + 4);
    lists.touchAddress = flashU32(entry + 6);
    lists.touchLength = flashU16(entry + 10);
    const quint64 vice = quint64(engine.directory[fl::VicePartStart]) + quint64(fl::kViceEntrySize) * page;
    lists.viceAddress = flashU32(vice);
    lists.viceLength = flashU16(vice + 4);
    return lists;
}

QByteArray readList(quint32 address, quint16 length)
{
    if (!listPresent(length))
        return QByteArray();
    QByteArray list(length, '\0');
    flashRead(list.data(), address, length);
    return list;
}

void readViceList(quint16 page)
{
    const PageLists lists = readPageLists(page);
    if (listPresent(lists.viceLength))
        elementLists.viceList = readList(lists.viceAddress, lists.viceLength);
}

namespace {

quint8 listByte(const QByteArray &list, int offset)
{
    return offset >= 0 && offset < list.size() ? quint8(list.at(offset)) : quint8(0);
}

quint16 listU16(const QByteArray &list, int offset)
{
    return quint16(listByte(list, offset) | (listByte(list, offset + 1) << 8));
}

// The parameters of an element: its own payload (start in the list, declared length) or,
// when parameterAddr names one, the block in the variable memory.
void resolveParameters(ElementRecord *element, const QByteArray &list, int payloadStart, int declaredLength)
{
    if (element->parameterAddr == el::kNoAddress) {
        element->fromVariableMemory = 0;
        const int available = qMax(0, list.size() - payloadStart);
        element->payloadSize = qBound(0, declaredLength, available);
        element->payload = element->payloadSize > 0 ? reinterpret_cast<const quint8 *>(list.constData()) + payloadStart
                                                     : nullptr;
        return;
    }
    element->fromVariableMemory = 1;
    const quint32 countAt = 2u * element->parameterAddr;
    if (countAt + 1 >= kVariableBytes) {
        element->payload = nullptr;
        element->payloadSize = 0;
        return;
    }
    const int count = variableMemory.bytes[countAt];
    element->payload = variableMemory.bytes + countAt + 1;
    element->payloadSize = qMin<int>(count, int(kVariableBytes - (countAt + 1)));
}

// The record's own `size` bytes from start, cut where the list ends.
void setRecordSpan(ElementRecord *element, const QByteArray &list, int start, int size)
{
    if (start >= 0 && start < list.size()) {
        element->record = reinterpret_cast<const quint8 *>(list.constData()) + start;
        element->recordSize = qBound(0, size, list.size() - start);
    }
}

}  // namespace

quint16 displayTypeWord(const QByteArray &list, int offset) { return listU16(list, offset); }

int displayRecordStep(const QByteArray &list, int offset)
{
    if (el::hasWordLength(displayTypeWord(list, offset)))
        return listU16(list, offset + 4) + el::kEncoderHeaderSize;
    return (listByte(list, offset + 4) & el::kLengthMask) + el::kDisplayHeaderSize;
}

ElementRecord displayElement(const QByteArray &list, int offset)
{
    ElementRecord e;
    e.listOffset = offset;
    e.typeWord = displayTypeWord(list, offset);
    e.parameterAddr = listU16(list, offset + 2);
    setRecordSpan(&e, list, offset, displayRecordStep(list, offset));
    if (el::hasWordLength(e.typeWord)) {
        // The record's items are its own; its length is the u16 at bytes 4-5.
        e.parameterAddr = el::kNoAddress;
        resolveParameters(&e, list, offset + el::kEncoderHeaderSize, listU16(list, offset + 4));
    } else {
        resolveParameters(&e, list, offset + el::kDisplayHeaderSize, listByte(list, offset + 4) & el::kLengthMask);
    }
    return e;
}

int viceRecordStep(const QByteArray &list, int offset)
{
    return (listByte(list, offset + 6) & el::kLengthMask) + el::kDisplayHeaderSize;
}

ElementRecord viceElement(const QByteArray &list, int offset)
{
    ElementRecord e;
    e.listOffset = offset;
    e.ownerId = listU16(list, offset);
    e.typeWord = listU16(list, offset + 2);
    e.parameterAddr = listU16(list, offset + 4);
    // The display record follows the owner id: the step less those two bytes.
    setRecordSpan(&e, list, offset + 2, viceRecordStep(list, offset) - 2);
    // The owner id and the display header take 7 bytes; the payload keeps N - 2 of them.
    resolveParameters(&e, list, offset + el::kViceHeaderSize, (listByte(list, offset + 6) & el::kLengthMask) - 2);
    return e;
}

int viceWalkLength(quint16 page)
{
    const PageLists lists = readPageLists(page);
    if (!listPresent(lists.viceLength))
        return 0;
    return qMin<int>(lists.viceLength, elementLists.viceList.size());
}

// --- shadow ---------------------------------------------------------------------------

namespace {

// The part of [offset, offset + length) inside the memory.
quint32 boundedLength(quint32 byteOffset, quint32 length)
{
    if (byteOffset >= kVariableBytes)
        return 0;
    return qMin<quint32>(length, kVariableBytes - byteOffset);
}

}  // namespace

void copyRangeToShadow(quint32 byteOffset, quint32 length)
{
    const quint32 n = boundedLength(byteOffset, length);
    if (n > 0)
        std::memcpy(variableShadow.bytes + byteOffset, variableMemory.bytes + byteOffset, n);
}

bool rangeChanged(quint32 byteOffset, quint32 length)
{
    const quint32 n = boundedLength(byteOffset, length);
    return n > 0 && std::memcmp(variableShadow.bytes + byteOffset, variableMemory.bytes + byteOffset, n) != 0;
}

void copyBlockToShadow(const ElementRecord &element)
{
    if (element.fromVariableMemory)
        copyRangeToShadow(2u * element.parameterAddr, quint32(element.payloadSize) + 1);
}

bool blockChanged(const ElementRecord &element)
{
    return element.fromVariableMemory && rangeChanged(2u * element.parameterAddr, quint32(element.payloadSize) + 1);
}

quint32 variableSpan(int code, const ElementRecord &element, quint32 *byteOffset)
{
    *byteOffset = 0;
    const DisplayKindOps *ops = displayKindOps(code);
    return ops && ops->variableSpan ? ops->variableSpan(element, byteOffset) : 0;
}

quint32 oneWordSpan(const ElementRecord &element, quint32 *byteOffset)
{
    *byteOffset = 2u * element.payloadU16(0);
    return 2;
}

bool spanChanged(const ElementRecord &element, quint32 (*span)(const ElementRecord &, quint32 *))
{
    quint32 from = 0;
    const quint32 length = span(element, &from);
    return rangeChanged(from, length);
}

void copyVariableToShadow(int code, const ElementRecord &element)
{
    quint32 from = 0;
    const quint32 length = variableSpan(code, element, &from);
    copyRangeToShadow(from, length);
}

// --- loading -----------------------------------------------------------------------------

namespace {

// The parameters' shadow copy, then the kind's load (its draw in the main pass, its load over the
// restore copy in the encoder page's pass).
void loadWithParameters(int code, const ElementRecord &e, int index, void (*load)(const ElementRecord &, int))
{
    copyBlockToShadow(e);
    copyVariableToShadow(code, e);
    if (load)
        load(e, index);
}

}  // namespace

int nextElementIndex(const DisplayKindOps &ops, int running[], int code)
{
    const int index = running[code]++;
    return ops.ordinal ? (*ops.ordinal)++ : index;
}

void loadDisplayElements(quint16 page)
{
    const PageLists lists = readPageLists(page);
    if (!listPresent(lists.displayLength)) {
        elementLists.displayList.clear();
        readViceList(page);
        return;
    }
    elementLists.displayList = readList(lists.displayAddress, lists.displayLength);
    const QByteArray &list = elementLists.displayList;
    const int length = list.size();

    // The list's first record of a kind that loads first (the encoder).
    for (int offset = 0; offset < length; offset += displayRecordStep(list, offset)) {
        const DisplayKindOps *ops = displayKindOps(displayTypeWord(list, offset));
        if (!ops || !ops->loadsFirst)
            continue;
        if (ops->draw)
            ops->draw(displayElement(list, offset), 0);
        engine.layers.restoreLayer = engine.layers.pageBackgroundLayer.copy();
        break;
    }

    int running[kDisplayKindSlots] = {};
    for (int offset = 0; offset < length; offset += displayRecordStep(list, offset)) {
        const int code = displayTypeWord(list, offset) & 0xF0FF;
        const DisplayKindOps *ops = displayKindOps(code);
        if (!ops)
            continue;
        if (ops->readsParameters)
            loadWithParameters(code, displayElement(list, offset), nextElementIndex(*ops, running, code), ops->draw);
        else if (ops->pageLoad)
            ops->pageLoad(displayElement(list, offset));
    }

    // On a page with an encoder the kinds drawn over its restore copy are loaded again.
    if (engine.pageHasEncoder == 1) {
        int counted[kDisplayKindSlots] = {};
        for (int offset = 0; offset < length; offset += displayRecordStep(list, offset)) {
            const int code = displayTypeWord(list, offset);
            const DisplayKindOps *ops = displayKindOps(code);
            if (ops && ops->encoderPageLoad)
                loadWithParameters(code, displayElement(list, offset), counted[code]++, ops->encoderPageLoad);
        }
    }
    elementLists.numberIndex = 0;
    elementLists.pngNumberIndex = 0;
}

}  // namespace vimbrel
