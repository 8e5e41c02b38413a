#pragma once
// The slider kind: a touch area along which the user drags a knob to set one 16-bit
// variable between minValue and maxValue, drawn with a background, a bar and a knob
// picture of the Icon folder. Its record, its configuration line, its compiled touch
// element and its previews.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QImage>
#include <QString>

namespace kestrune {

struct SliderRecord {
    quint16 slot = 0xFFFF;
    quint16 writeAddr = 0;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint16 touch_X = 5;
    quint16 touch_Y = 5;
    quint16 touch_W = 0;
    quint16 touch_H = 0;
    qint16 minValue = 0;
    qint16 maxValue = 100;
    qint16 defaultValue = 0;
    quint16 bar_X = 0;
    quint16 bar_Y = 0;
    QString barIcon;
    QString slideButton;
    QString background;
    QString direction = QStringLiteral("L_to_R");
    QString objectName;
    QString name;
    QString reportToHost = QStringLiteral("Disable");
    quint16 lockState = 1;
};

// The slider kind's descriptor and its one work record (defined in sliderkind.cpp).
extern const KindDescriptor sliderKind;
extern SliderRecord slider_workRecord;

constexpr int sliderPayloadLength = pelmora::records::slider::layout.payloadLength;
constexpr int sliderElementSize = pelmora::elements::kTouchHeaderSize + sliderPayloadLength;

void slider_toCfgLine(QString &line, const SliderRecord &record);
void slider_fromCfgLine(SliderRecord &record, const QString &line);

// The direction code ("L_to_R" 0, "R_to_L" 1, "U_to_D" 2, "D_to_U" 3, else 0) as the
// screen turned by the rotation (0 to 3) sees it.
int slider_turnedDirection(const QString &direction, int screenRotation);

// The 32-byte touch element of a slider line and the variable's initial value; returns 32.
int slider_compilePage(uchar *out, const QString &line, CompileContext &context);

// The canvas preview at design scale, pictures from folder + "Icon/": the background, the
// bar at (bar_X, bar_Y), the knob placed by the initial value, the touch area marked.
QImage slider_drawPreview(const SliderRecord &record, const QString &folder);
// The adjustment dialog's previews: the canvas preview without the touch mark (W x H
// without a background), and the background alone (a transparent W x H without one).
QImage slider_dialogPreviewTouch(const SliderRecord &record, const QString &folder);
QImage slider_dialogPreview(const SliderRecord &record, const QString &folder);
// The canvas preview of a line, pictures from the project folder; a null image while the
// line names no bar picture (the canvas then shows the bare label).
QImage slider_previewOfLine(const QString &line);

}  // namespace kestrune
