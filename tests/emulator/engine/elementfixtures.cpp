/*
 * Builds flash images for engine tests from hand-made element records, and replaces each element
 * kind's drawing operations with recorders that append a KindCall to the shared kindCalls log. The
 * record builders write little-endian headers followed by the payload, while words, withU16 and
 * withU8 shape payloads. imageWithPages places each page's lists in an ImageBuilder, adds the page
 * and vice tables, and sets the header words. startWithPages or startWithImage then start the
 * engine. installRecorder clears the log and reinstalls the registered kinds with recorder
 * operations, and tests filter the log with callsOf.
 */
#include "tests/emulator/engine/elementfixtures.h"

#include "emulator/elements/registration.h"
#include "emulator/engine/enginestate.h"
#include "tests/emulator/engine/imagebuilder.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"

namespace vimbrel::test {

namespace fl = pelmora::flash;

// Shared call log that every recorder appends to; within this file only installRecorder clears it.
QVector<KindCall> kindCalls;

namespace {

// Writes the low byte first, so 0x1234 becomes 0x34 then 0x12.
void put16(QByteArray &b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

QByteArray copyPayload(const ElementRecord &e) { return QByteArray(reinterpret_cast<const char *>(e.payload), e.payloadSize); }

// The redraw mode is captured before draw clears it for code 3, so the entry shows the mode the
// element saw. Calls without an element keep KindCall's defaults for the element fields.
void record(const QString &what, int code, int index, const ElementRecord *e = nullptr)
{
    KindCall c;
    c.what = what;
    c.code = code;
    c.index = index;
    c.redrawMode = engine.iconRedrawMode;
    if (e) {
        c.flag = e->fromVariableMemory;
        c.payload = copyPayload(*e);
        c.listOffset = e->listOffset;
        c.owner = e->ownerId;
    }
    kindCalls.append(c);
}

void draw(const ElementRecord &e, int index)
{
    // The mask drops bits 8 to 11 of the type word, so 0x0A03 gives code 3.
    const int code = e.typeWord & 0xF0FF;
    record(QStringLiteral("draw"), code, index, &e);
    // An encoder element sets the page's encoder flag, so tests of encoder pages see it set.
    if (code == 14)
        engine.pageHasEncoder = 1;
    if (code == 3)
        engine.iconRedrawMode = 0;  // icon_show reads and clears it
}
void refill(const ElementRecord &e, int index) { record(QStringLiteral("refill"), e.typeWord & 0xF0FF, index, &e); }
void vice(const ElementRecord &e, const ViceRect &) { record(QStringLiteral("vice"), e.typeWord & 0xF0FF, 0, &e); }
void ownedGif(quint16, int index) { record(QStringLiteral("ownedDisplay"), 5, index); }
// Only index 0 reports an owner id, which is 1; every other index reports 0xFFFF.
quint16 gifOwner(int index) { return index == 0 ? 0x0001 : 0xFFFF; }

template <int Code> void touchDraw(int index) { record(QStringLiteral("touchDraw"), Code, index); }
template <int Code> void prepare(int index) { record(QStringLiteral("prepare"), Code, index); }
template <int Code> void angle(int index, int degrees)
{
    // The degrees go in the index field and the element index goes in listOffset.
    record(QStringLiteral("angle"), Code, degrees);
    kindCalls.last().listOffset = index;
}
template <int Code> void owned(quint16, int index) { record(QStringLiteral("ownedTouch"), Code, index); }
template <int Code> void registerTouch()
{
    const TouchKindOps *kind = touchKindOps(Code);
    // Starting from the registered row keeps any operations not replaced here; an unregistered
    // code starts from a default row.
    TouchKindOps ops = kind ? *kind : TouchKindOps();
    ops.draw = &touchDraw<Code>;
    ops.prepare = &prepare<Code>;
    ops.drawAtAngle = &angle<Code>;
    ops.refreshOwned = &owned<Code>;
    registerTouchKind(Code, ops);
}

}  // namespace

QByteArray displayRecord(int code, const QByteArray &payload, quint16 parameterAddr, int flags)
{
    QByteArray b;
    b.append(char(code));
    b.append(char(flags));
    put16(b, parameterAddr);
    // The length byte keeps only the low 7 bits of the payload size, but the whole payload is
    // still appended.
    b.append(char(payload.size() & 0x7F));
    return b + payload;
}

QByteArray encoderRecord(const QByteArray &payload)
{
    QByteArray b;
    // Encoder records always carry type 14, parameter 0xFFFF and a 16-bit length.
    put16(b, 14);
    put16(b, 0xFFFF);
    put16(b, payload.size());
    return b + payload;
}

QByteArray touchRecord(quint16 typeWord, const QByteArray &payload)
{
    QByteArray b;
    put16(b, typeWord);
    // The length is a single byte.
    b.append(char(payload.size()));
    return b + payload;
}

QByteArray viceRecord(quint16 owner, int code, const QByteArray &payload, quint16 parameterAddr)
{
    QByteArray b;
    put16(b, owner);
    put16(b, code);
    put16(b, parameterAddr);
    // The length counts the payload plus 2, so a 6-byte payload stores 8.
    b.append(char((payload.size() + 2) & 0x7F));
    return b + payload;
}

QByteArray words(std::initializer_list<int> values, int minSize)
{
    QByteArray b;
    for (int v : values)
        put16(b, v);
    // Pads with zeros up to minSize, so words({1, 2}, 8) gives 01 00 02 00 00 00 00 00.
    if (b.size() < minSize)
        b.append(QByteArray(minSize - b.size(), '\0'));
    return b;
}

QByteArray withU16(QByteArray payload, int at, quint16 value)
{
    // Grows the payload with zeros so the two-byte write fits past its end.
    if (payload.size() < at + 2)
        payload.append(QByteArray(at + 2 - payload.size(), '\0'));
    payload[at] = char(value & 0xFF);
    payload[at + 1] = char(value >> 8);
    return payload;
}

QByteArray withU8(QByteArray payload, int at, quint8 value)
{
    if (payload.size() < at + 1)
        payload.append(QByteArray(at + 1 - payload.size(), '\0'));
    payload[at] = char(value);
    return payload;
}

QByteArray imageWithPages(ImageBuilder &builder, const QVector<PageLists> &pages)
{
    QByteArray pageTable, viceTable;
    for (const PageLists &p : pages) {
        uchar entry[fl::kPageEntrySize];
        fl::PageEntry e;
        // An empty list leaves that entry's address and length at the PageEntry defaults.
        if (!p.display.isEmpty()) {
            e.displayAddress = builder.append(p.display);
            e.displayLength = quint16(p.display.size());
        }
        if (!p.touch.isEmpty()) {
            e.touchAddress = builder.append(p.touch);
            e.touchLength = quint16(p.touch.size());
        }
        fl::writePageEntry(entry, e);
        pageTable.append(reinterpret_cast<const char *>(entry), sizeof entry);
        uchar viceEntry[fl::kViceEntrySize];
        fl::ViceEntry v;
        if (!p.vice.isEmpty()) {
            v.address = builder.append(p.vice);
            v.length = quint16(p.vice.size());
        }
        fl::writeViceEntry(viceEntry, v);
        viceTable.append(reinterpret_cast<const char *>(viceEntry), sizeof viceEntry);
    }
    // The tables are appended after every page's lists. The page count is also written as the
    // picture count and the vice page count.
    builder.setWord(fl::PagePartStart, builder.append(pageTable));
    builder.setWord(fl::PageCount, quint32(pages.size()));
    builder.setWord(fl::PictureCount, quint32(pages.size()));
    builder.setWord(fl::VicePartStart, builder.append(viceTable));
    builder.setWord(fl::VicePageCount, quint32(pages.size()));
    return builder.build();
}

void startWithPages(ImageBuilder &builder, const QVector<PageLists> &pages)
{
    startWithImage(imageWithPages(builder, pages));
}

void startWithImage(const QByteArray &image)
{
    startEngine(image);
    resetVariables();  // the tests set the variables they use
}

void startWithPages(const QVector<PageLists> &pages)
{
    ImageBuilder builder;
    startWithPages(builder, pages);
}

void installRecorder()
{
    // The kinds' own rows, with the recorder in place of their drawing operations.
    resetElementDispatch();
    elements::registerKinds();
    kindCalls.clear();
    // Slot 0 is left alone. tick is cleared so that no ticking runs between recorded calls.
    for (int code = 1; code < kDisplayKindSlots; ++code) {
        const DisplayKindOps *kind = displayKindOps(code);
        DisplayKindOps ops = kind ? *kind : DisplayKindOps();
        ops.draw = &draw;
        ops.refill = &refill;
        ops.drawVice = &vice;
        ops.tick = nullptr;
        // Only kind 5 also gets owned-element refresh and owner lookup.
        if (code == 5) {
            ops.refreshOwned = &ownedGif;
            ops.runtimeOwnerId = &gifOwner;
        }
        registerDisplayKind(code, ops);
    }
    registerTouch<1>();
    registerTouch<3>();
    registerTouch<4>();
    registerTouch<6>();
    registerTouch<7>();
    registerTouch<8>();
    registerTouch<11>();
    ElementHooks hooks;
    // Hook calls are logged under fixed codes 10 and 16, with the sound code or timer index stored
    // as the index.
    hooks.wavPlay = [](quint16 code) { record(QStringLiteral("wav"), 10, code); };
    hooks.uitimerDraw = [](int index) { record(QStringLiteral("uitimer"), 16, index); };
    setElementHooks(hooks);
}

// A negative code matches every code; the log's order is kept.
QVector<KindCall> callsOf(const QString &what, int code)
{
    QVector<KindCall> out;
    for (const KindCall &c : kindCalls)
        if (c.what == what && (code < 0 || c.code == code))
            out.append(c);
    return out;
}

}  // namespace vimbrel::test
