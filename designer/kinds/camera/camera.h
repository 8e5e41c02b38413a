#pragma once
// The camera kind: a window of the page in which the module shows its live video input
// while a control variable is non-zero. Its record, its configuration line and its
// 23-byte display element.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QString>

namespace kestrune {

struct CameraRecord {
    quint16 slot = 0xFFFF;
    quint16 parameterAddr = 0xFFFF;
    quint16 writeAddr = 0;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint16 direction = 0;
    // Settings of the module's video input, stored and compiled as they are.
    quint8 system = 0;
    quint8 channel = 0;
    quint8 contrast = 0;
    quint8 bright = 0;
    quint8 saturation = 0;
    quint8 hue = 0;
    quint8 blueMode = 0;
    QString defaultState = QStringLiteral("ON");  // "ON": the control variable starts as 1
    QString objectName;
    QString name;
    quint16 lockState = 1;
};

extern const KindDescriptor cameraKind;
extern CameraRecord camera_workRecord;

constexpr int cameraPayloadLength = pelmora::records::camera::layout.payloadLength;
constexpr int cameraElementSize = pelmora::elements::kDisplayHeaderSize + cameraPayloadLength;  // 23

void camera_toCfgLine(QString &line, const CameraRecord &record);
void camera_fromCfgLine(CameraRecord &record, const QString &line);

// The direction byte of the element: the low byte of the code, 270 as 0xFA.
quint8 cameraDirectionByte(quint16 direction);

// The 23-byte display element; returns 23. The control variable's initial value (1 for
// "ON", else 0) and the parameter block go to the area; what does not fit is logged.
int camera_compilePage(uchar *out, const QString &line, CompileContext &context);

}  // namespace kestrune
