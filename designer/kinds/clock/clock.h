#pragma once
// The Clock kind: an analogue clock whose hour, minute and second hands the module turns
// about the centre of a dial picture by its own real-time clock. Its record, its
// configuration line, its compiled element and its preview.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QImage>
#include <QString>

namespace kestrune {

struct ClockRecord {
    quint16 slot = 0xFFFF;
    quint16 parameterAddr = 0xFFFF;
    quint16 writeAddr = 0xFFFF;  // listed and reserved, not compiled
    quint16 writeLength = 0;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint8 hourHand_L = 40;
    quint8 hourHand_S = 15;
    quint8 hourHand_W = 10;
    quint32 hourHandColor = 0xB49600;
    quint8 minuteHand_L = 50;
    quint8 minuteHand_S = 15;
    quint8 minuteHand_W = 6;
    quint32 minuteHandColor = 0xB4FF00;
    quint8 secondHand_L = 65;
    quint8 secondHand_S = 20;
    quint8 secondHand_W = 3;
    quint32 secondHandColor = 0x00B400;
    QString background;
    QString centerIcon;
    QString reservedText;
    QString objectName;
    QString name;
    quint16 lockState = 1;
};

// The Clock kind's descriptor and its one work record (defined in clockkind.cpp).
extern const KindDescriptor ClockKind;
extern ClockRecord Clock_workRecord;

// The kind's label table: a key's label in the language (0 English, else Chinese), the
// empty text for a key that the table does not hold; and its number of entries.
QString Clock_paramLabel(const char *key, int languageIndex);
extern const int clockParamNameCount;

constexpr int clockElementSize = 31;
constexpr int clockPayloadLength = pelmora::records::analogClock::layout.payloadLength;

void Clock_toCfgLine(QString &line, const ClockRecord &record);
void Clock_fromCfgLine(ClockRecord &record, const QString &line);

// The 31-byte element and the parameter block; returns 31.
int Clock_compilePage(uchar *out, const QString &line, CompileContext &context);

// The clock with its hands in a fixed pose (hour up, minute left, second down) over the
// dial picture of folder + "Icon/" + background, the centre icon on top; the dial's size,
// or W x H without a dial.
QImage Clock_drawPreview(const ClockRecord &record, const QString &folder);
// The preview of a line for the canvas: a null image until a dial is chosen.
QImage Clock_previewOfLine(const QString &line);

}  // namespace kestrune
