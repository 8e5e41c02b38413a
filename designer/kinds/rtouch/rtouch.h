#pragma once
// The rtouch kind: a ring slider turned by touch. A ring picture is revealed over a
// background picture up to the angle of a 16-bit variable, a slide button travels on a
// circle around the ring's centre, and a prompt number may show the value. Its record, its
// configuration line, its touch element and its previews (drawn as the rProgress ring's).

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QImage>
#include <QString>

namespace kestrune {

struct RtouchRecord {
    quint16 slot = 0xFFFF;
    quint16 writeAddr = 0;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    QString foreground;   // the ring picture; its centre is the ring's centre
    QString background;
    QString slideButton;
    quint16 slide_R = 50;  // radius of the slide button's circle
    quint16 touch_R = 50;  // half-width of the touch band around that circle
    qint16 minValue = 0;
    qint16 maxValue = 100;
    qint16 defaultValue = 0;
    qint16 startAngle = 0;  // degrees clockwise from straight below the centre
    qint16 finalAngle = 359;
    quint16 promptNum_x = 0;  // the prompt number's anchor, relative to X and Y
    quint16 promptNum_y = 0;
    quint8 integerDigit = 3;
    quint8 decimalDigit = 0;
    QString alignment = QStringLiteral("Left");
    qint32 fontID = 0;
    quint32 fontColor = 0;
    QString firstIcon;
    QString lastIcon;
    QString digitDisplayMode = QStringLiteral("NULL");
    QString objectName;
    QString name;
    QString reportToHost = QStringLiteral("Disable");
    quint8 touch = 1;  // 0: the ring only shows the variable
    quint16 overlay = 0xFFFF;
    quint16 lockState = 1;
};

// The rtouch kind's descriptor and its one work record (defined in rtouchkind.cpp).
extern const KindDescriptor rtouchKind;
extern RtouchRecord rtouch_workRecord;

constexpr int rtouchPayloadLength = pelmora::records::rtouch::layout.payloadLength;
constexpr int rtouchElementSize = pelmora::elements::kTouchHeaderSize + rtouchPayloadLength;  // 45

void rtouch_toCfgLine(QString &line, const RtouchRecord &record);
void rtouch_fromCfgLine(RtouchRecord &record, const QString &line);

// The 45-byte touch element and defaultValue as the variable's initial value; returns 45.
// The corner and the anchor are turned in the page frame in every pass; the cross-page
// pass sets the page-pass bit of the type word only.
int rtouch_compilePage(uchar *out, const QString &line, CompileContext &context);

// The angle the preview shows for defaultValue: startAngle + (defaultValue - minValue) x
// (finalAngle - startAngle) / (maxValue - minValue), 0 unless both differences are
// positive, held to 0..360.
int rtouch_sweptAngle(const RtouchRecord &record);
// The centre of the slide button at the angle, slide_R pixels from (cx, cy).
QPoint rtouch_buttonCentre(const RtouchRecord &record, int angle, int cx, int cy);
// The canvas preview: the background, the ring cut to the swept angle, the slide button
// and the prompt number; the background's size (the ring's without one, W x H without
// either). Pictures from folder + "Icon/", the number's font and digits from projectDir.
QImage rtouch_drawPreview(const RtouchRecord &record, const QString &folder);
QImage rtouch_previewOfLine(const QString &line);
// The adjustment dialog's picture: the background (or the ring's size without one) with
// the ring's lower-left quarter; no slide button.
QImage rtouch_dialogPreview(const RtouchRecord &record, const QString &folder);
// The prompt number alone; a transparent 10 x 10 picture when none is drawn.
QImage rtouch_dialogPreviewNumber(const RtouchRecord &record);

}  // namespace kestrune
