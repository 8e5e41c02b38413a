#pragma once
// The varAdj kind: a touch key that steps one variable by adjStep between its limits,
// wrapping or stopping at them, shown with an unpressed and a pressed picture of the Icon
// folder; it can be triggered by a key code from the host instead of a touch. Its record,
// its configuration line and its compiled touch element.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace kestrune {

struct VarAdjRecord {
    quint16 slot = 0xFFFF;
    quint16 writeAddr = 0;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    qint16 adjStep = 1;
    quint16 hostControl_triggerValue = 0;
    qint32 minValue = 0;
    qint32 maxValue = 100;
    QString unpressedIcon;
    QString pressedIcon;
    QString dataType = QStringLiteral("uchar");
    QString gradation = QStringLiteral("+");
    QString cyclicalCounting = QStringLiteral("Loop");
    QString longPress = QStringLiteral("Once");
    QString objectName;
    QString name;
    QString reportToHost = QStringLiteral("Disable");
    QString hostControl = QStringLiteral("Disable");
    quint16 lockState = 1;
};

// The varAdj kind's descriptor and its one work record (defined in varadjkind.cpp).
extern const KindDescriptor varAdjKind;
extern VarAdjRecord varAdj_workRecord;

constexpr int varAdjPayloadLength = pelmora::records::varAdj::layout.payloadLength;
constexpr int varAdjElementSize = pelmora::elements::kTouchHeaderSize + varAdjPayloadLength;

void varAdj_toCfgLine(QString &line, const VarAdjRecord &record);
void varAdj_fromCfgLine(VarAdjRecord &record, const QString &line);

// The 27-byte touch element of a key line; returns 27.
int varAdj_compilePage(uchar *out, const QString &line, CompileContext &context);

// Fits the limits (and for a bit type the step) to the record's data type.
void varAdj_fitLimits(VarAdjRecord &record);

// The size of the unpressed picture of projectDir + "Icon/" as it really loads; an empty
// size for no name or a file that cannot be read (no stand-in picture).
QSize varAdj_pictureSize(const VarAdjRecord &record);
// The canvas picture of a line: its unpressed picture, a null image while it has none
// that loads.
QImage varAdj_previewOfLine(const QString &line);

}  // namespace kestrune
