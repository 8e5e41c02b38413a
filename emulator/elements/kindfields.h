#pragma once
// What the display elements read of their payload, each through its kind's field list in
// shared/kindrecords.h: the stored values, with the open pop-up's offset added to the
// positions. mode 0 reads the record, mode 1 the parameter block; the record starts at
// its type byte. A field beyond the record or the memory reads as 0.

#include "emulator/elements/elementstate.h"
#include "emulator/elements/elementsupport.h"
#include "shared/kindrecords.h"

#include <QByteArray>
#include <QtGlobal>

namespace vimbrel::elements {

inline quint32 payloadField(const Payload &p, const pelmora::records::Field &field, int index = 0)
{
    return pelmora::records::getField(p.bytes, kMaxPayload, field, index);
}

struct LabelFields {
    quint16 writeAddr, wordLength, x, y, right, bottom;
    quint8 fontWidth, fontHeight, fontID, encoding, alignment;
    quint32 background, foreground;
    quint8 flags, labelMode;
    quint16 constantNum;
};
// A vice record's payload leaves out the overlay pair: its static-text fields follow byte 23.
// The parameter block ends before the overlay pair, so mode 1 reads no static text.
LabelFields labelFields(quint8 mode, const QByteArray &record, bool vice);

// number: the shared number fields, its colour, font and unit.
struct NumberElementFields : pelmora::records::NumberFields {
    quint32 foreground = 0;
    quint8 fontID = 0, fontWidth = 0;
    QByteArray unit;
};
NumberElementFields numberFields(quint8 mode, const QByteArray &record);

// pngNumber: the shared number fields and its glyph pictures.
struct PngNumberFields : pelmora::records::NumberFields {
    int firstIcon = 0, lastIcon = 0;
};
PngNumberFields pngNumberFields(quint8 mode, const QByteArray &record);

// RTC: its entry as the element table keeps it (overlay flag from the record's byte 1).
RtcEntry rtcEntry(quint8 mode, const QByteArray &record);

struct TextrollFields {
    quint16 writeAddr = 0, x = 0, y = 0, right = 0, bottom = 0, wordLength = 0;
    quint8 fontID = 0, fontWidth = 0, fontHeight = 0, encoding = 0, alignment = 0, scrollMode = 0;
    quint32 fontColor = 0, backgroundColor = 0;
    quint8 interval = 0, opaque = 0;
    quint16 trailingSpace = 0;
};
TextrollFields textrollFields(quint8 mode, const QByteArray &record);

struct QrcodeFields {
    quint16 writeAddr = 0, byteLength = 0;
    int x = 0, y = 0;
    quint8 size = 0;
};
QrcodeFields qrcodeFields(quint8 mode, const QByteArray &record);

// icon and bitIcon: the parameter block ends before the owner id, which comes from the
// record in both modes.
struct IconFields {
    quint16 writeAddr;
    int x, y;
    int firstIcon;
    quint16 minDisplayID, maxDisplayID, ownerId;
};
IconFields iconFields(quint8 mode, const QByteArray &record);

struct BitIconFields {
    quint16 writeAddr;
    int x, y;
    quint8 bit;  // the bit of the variable that is tested
    int iconOff, iconOn;
    quint16 ownerId;
};
BitIconFields bitIconFields(quint8 mode, const QByteArray &record);

}  // namespace vimbrel::elements
