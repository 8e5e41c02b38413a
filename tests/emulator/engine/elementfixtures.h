#pragma once
// Pages with element lists for the engine's list, refresh and touch tests: record builders
// through the shared record headers, an image of pages, and a recorder that stands in for
// the element kinds in the dispatch table and notes every call the engine makes.

#include "emulator/engine/elementdispatch.h"

#include <QByteArray>
#include <QString>
#include <QVector>

namespace vimbrel::test {

class ImageBuilder;

struct PageLists {
    QByteArray display;
    QByteArray touch;
    QByteArray vice;
};

// A display record: type word = code | flags << 8, parameterAddr, length byte (payload size
// | bit7), payload.
QByteArray displayRecord(int code, const QByteArray &payload, quint16 parameterAddr = 0xFFFF, int flags = 0);
// An encoder record: type 14, 0xFFFF, u16 payload length, payload.
QByteArray encoderRecord(const QByteArray &payload);
QByteArray touchRecord(quint16 typeWord, const QByteArray &payload);
// A vice element: owner id, type word, parameterAddr, length byte = payload size + 2, payload.
QByteArray viceRecord(quint16 owner, int code, const QByteArray &payload, quint16 parameterAddr = 0xFFFF);
// Little-endian u16 words as bytes, padded with zeros to at least minSize bytes.
QByteArray words(std::initializer_list<int> values, int minSize = 0);
// The payload with bytes set at the given offsets.
QByteArray withU16(QByteArray payload, int at, quint16 value);
QByteArray withU8(QByteArray payload, int at, quint8 value);

// The page table, the vice table and the lists of the pages, added to builder's image
// (words 2, 3, 22, 23 set, and word 9 to the number of pages); the image is then loaded into
// the engine (startWithImage).
QByteArray imageWithPages(ImageBuilder &builder, const QVector<PageLists> &pages);
void startWithPages(ImageBuilder &builder, const QVector<PageLists> &pages);
void startWithPages(const QVector<PageLists> &pages);
// Loads the image into the engine (startEngine) with the variables cleared.
void startWithImage(const QByteArray &image);

// One call the engine made to a kind.
struct KindCall {
    QString what;   // "draw", "refill", "vice", "ownedDisplay", "touchDraw", "prepare", "angle",
                    // "ownedTouch", "wav", "uitimer"
    int code = 0;   // display code, or touch code
    int index = 0;  // index, or angle for "angle"
    int flag = 0;
    QByteArray payload;
    int listOffset = 0;
    int redrawMode = 0;  // engine.iconRedrawMode at the call
    quint16 owner = 0xFFFF;
};
extern QVector<KindCall> kindCalls;

// Registers the recorder for every display and touch code and the hooks; the encoder's draw
// sets pageHasEncoder as the encoder kind does. Clears the calls.
void installRecorder();
// The calls of one kind of call (and code, when code >= 0).
QVector<KindCall> callsOf(const QString &what, int code = -1);

}  // namespace vimbrel::test
