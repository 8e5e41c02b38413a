#include "emulator/engine/elementlists.h"

#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"
#include "shared/pathparts.h"

#include <QFileInfo>

#include <array>
#include <cstring>

namespace vimbrel {

ElementListState elementLists;
PageVideoRequest videoRequest;
PageCameraRequest cameraRequest;

namespace el = pelmora::elements;
namespace fl = pelmora::flash;

QString imageMediaFileOf(const QString &imageFolder, const QString &folder, const QString &key,
                         QDir::SortFlags order)
{
    const QString path = imageFolder + folder;
    if (imageFolder.isEmpty())
        return path;
    // The sub-folder may be a link to a folder (media kept on another disk); a link to
    // anything else would hand the player a file outside the image's folder: no file.
    const QFileInfo info(path);
    if (info.isSymLink() && !info.isDir())
        return QString();
    QString found = path;
    const QStringList names = QDir(path).entryList(QDir::Files | QDir::NoDotAndDotDot, order);
    for (const QString &name : names) {
        if (!QFileInfo(name).completeBaseName().contains(key, Qt::CaseSensitive))
            continue;
        const QString file = pelmora::pathInsideFolderOrRefuse(path, name);
        if (!file.isEmpty())
            found = file;
    }
    return found;
}

QString videoFolderOf(const QString &imageFolder)
{
    return imageFolder + QStringLiteral("Video");
}

QString videoFileOf(const QString &imageFolder, const QString &numberText)
{
    // The listing is sorted by name ignoring case, as every folder listing of the suite.
    return imageMediaFileOf(imageFolder, QStringLiteral("Video"), numberText, QDir::Name | QDir::IgnoreCase);
}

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

namespace {

// Table entry `index` of the table at directory word `startWord` (zeros outside the image).
template<int size>
std::array<uchar, size> tableEntryBytes(int startWord, quint16 index)
{
    std::array<uchar, size> bytes;
    const quint64 at = quint64(engine.directory[startWord]) + quint64(size) * index;
    for (int i = 0; i < size; ++i)
        bytes[size_t(i)] = flashU8(at + quint64(i));
    return bytes;
}

}  // namespace

PageLists readPageLists(quint16 page)
{
    const fl::PageEntry entry = fl::readPageEntry(tableEntryBytes<fl::kPageEntrySize>(fl::PagePartStart, page).data());
    const fl::ViceEntry vice = fl::readViceEntry(tableEntryBytes<fl::kViceEntrySize>(fl::VicePartStart, page).data());
    PageLists lists;
    lists.displayAddress = entry.displayAddress;
    lists.displayLength = entry.displayLength;
    lists.touchAddress = entry.touchAddress;
    lists.touchLength = entry.touchLength;
    lists.viceAddress = vice.address;
    lists.viceLength = vice.length;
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

quint16 displayTypeWord(const QByteArray &list, int offset) { return el::displayRecordAt(list, offset).typeWord; }

int displayRecordCode(const QByteArray &list, int offset) { return el::displayRecordAt(list, offset).code; }

int displayRecordStep(const QByteArray &list, int offset) { return el::displayRecordAt(list, offset).size; }

ElementRecord displayElement(const QByteArray &list, int offset)
{
    const el::DisplayView v = el::displayRecordAt(list, offset);
    ElementRecord e;
    e.listOffset = offset;
    e.typeWord = v.typeWord;
    // The encoder's items are its own record's; every other record names its parameters.
    e.parameterAddr = el::hasWordLength(v.typeWord) ? el::kNoAddress : v.parameterAddr;
    setRecordSpan(&e, list, offset, v.size);
    resolveParameters(&e, list, offset + v.payloadOffset, v.payloadLength);
    return e;
}

int viceRecordStep(const QByteArray &list, int offset) { return el::viceRecordAt(list, offset).size; }

ElementRecord viceElement(const QByteArray &list, int offset)
{
    const el::ViceView v = el::viceRecordAt(list, offset);
    ElementRecord e;
    e.listOffset = offset;
    e.ownerId = v.ownerId;
    e.typeWord = quint16(v.code | v.flag << 8);
    e.parameterAddr = v.parameterAddr;
    // The display record follows the owner id: the step less those two bytes.
    setRecordSpan(&e, list, offset + 2, v.size - 2);
    // The owner id and the display header take 7 bytes; the payload keeps N - 2 of them.
    resolveParameters(&e, list, offset + el::kViceHeaderSize, v.payloadLength - 2);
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
        const int code = displayRecordCode(list, offset);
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
