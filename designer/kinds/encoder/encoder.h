#pragma once
// The encoder kind: a rotary knob with 16 item places (encoderitems.h) and one variable
// holding the number of the current item. Its rectangle only places it on the canvas: the
// compiled display record carries no geometry. Its record, its configuration line and its
// display record.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/elementrecords.h"
#include "shared/kindrecords.h"

#include <QString>
#include <QStringList>

namespace kestrune {

constexpr int encoderItemCount = pelmora::records::encoder::kMaxItems;

struct EncoderRecord {
    quint16 slot = 0xFFFF;
    quint16 writeAddr = 0;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    QString objectName;
    QString name;
    QStringList items;  // the item texts of places 0-15
    quint16 lockState = 1;
};

// The encoder's descriptor is declared in kinds.h; its one work record lives in encoderkind.cpp.
extern EncoderRecord encoder_workRecord;

// The largest record: the header, writeAddr and 16 items of mode 4.
constexpr int encoderMaxElementSize = pelmora::elements::kEncoderHeaderSize + 2 + encoderItemCount * 106;  // 1704

// objectName ":" writeAddr, X, Y, W, H, name "," then the 16 items each closed by ";" and the
// lock state and ";". A list shorter than 16 is filled with "NULL"; only 16 are written.
void encoder_toCfgLine(QString &line, const EncoderRecord &record);
// Reads a line: the items end at ";" only (their own fields use ","); an item of four
// characters or fewer, or missing, is "NULL"; an empty name is the object name; a missing
// or 0 lock state is 1.
void encoder_fromCfgLine(EncoderRecord &record, const QString &line);

// The display record 0E 00, FF FF, u16 length (size - 6), writeAddr, then every item of
// modes 1-4 in place order; returns its size (8 to 1704 bytes). Neither the rotation nor the
// page pass changes it.
int encoder_compilePage(uchar *out, const QString &line, CompileContext &context);

}  // namespace kestrune
