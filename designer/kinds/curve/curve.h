#pragma once
// The curve kind: a trend curve of one of the module's twelve sample channels in a
// rectangle of the page. Its record, its configuration line, its compiled element and its
// preview (the dashed reference line).

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QImage>
#include <QString>

namespace kestrune {

struct CurveRecord {
    quint16 slot = 0xFFFF;
    quint16 parameterAddr = 0xFFFF;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint16 y_ReferenceLine = 0;
    quint16 y_ReferenceLine_referenceValue = 0;
    quint16 yScale = 256;  // kept through edits; the build computes the scale afresh
    quint32 lineColor = 0x00B400;
    quint8 channel = 0;
    quint8 x_Spacing = 1;
    quint8 lineWidth = 1;
    QString objectName;
    QString direction = QStringLiteral("R-L");
    QString name;
    QString maxData = QStringLiteral("256");
    QString minData = QStringLiteral("0");
    quint16 lockState = 1;
};

// The curve kind's descriptor and its one work record (defined in curvekind.cpp).
extern const KindDescriptor curveKind;
extern CurveRecord curve_workRecord;

constexpr int curveElementSize = 25;
constexpr int curvePayloadLength = pelmora::records::curve::layout.payloadLength;

void curve_toCfgLine(QString &line, const CurveRecord &record);
// Reads a line: numbers keep their digits only; an empty parameterAddr is 0xFFFF; a
// direction other than exactly "L-R" is "R-L"; an empty maxData is "256", an empty minData
// "0", and a maxData below minData makes minData "0"; an empty name is the object name.
void curve_fromCfgLine(CurveRecord &record, const QString &line);

// The scale written for the module: H x 256 / (maxData - minData), to a tenth, a tenth of
// 6 or more rounding up. *equal is set when the two are the same (the scale is then 256).
quint16 curve_scale(int h, const QString &maxData, const QString &minData, bool *equal);

// The 25-byte display element and its parameter block; returns 25. Equal maxData and
// minData are logged and give scale 256.
int curve_compilePage(uchar *out, const QString &line, CompileContext &context);

// A transparent W x H picture with a dashed red line along the reference row.
QImage curve_drawPreview(const CurveRecord &record);
QImage curve_previewOfLine(const QString &line);

}  // namespace kestrune
