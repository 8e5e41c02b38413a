#pragma once
// The rProgress kind: a ring picture revealed clockwise from the bottom over a background
// picture in proportion to a variable, with an optional prompt number drawn with a font
// file or with digit pictures. Its record, its configuration line, its compiled element
// and its previews.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QImage>
#include <QString>

namespace kestrune {

struct RProgressRecord {
    quint16 slot = 0xFFFF;
    quint16 parameterAddr = 0xFFFF;
    quint16 writeAddr = 0;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    QString foreground;
    QString background;
    qint16 minValue = 0;
    qint16 maxValue = 100;
    qint16 defaultValue = 0;
    qint16 startAngle = 0;
    qint16 finalAngle = 359;
    quint16 promptNum_X = 0;
    quint16 promptNum_Y = 0;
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
    quint16 overlay = 0xFFFF;
    quint16 lockState = 1;
};

// The rProgress kind's descriptor and its one work record (defined in rprogresskind.cpp).
extern const KindDescriptor rProgressKind;
extern RProgressRecord rProgress_workRecord;

constexpr int rProgressPayloadLength = pelmora::records::rProgress::layout.payloadLength;
constexpr int rProgressElementSize = pelmora::elements::kDisplayHeaderSize + rProgressPayloadLength;

void rProgress_toCfgLine(QString &line, const RProgressRecord &record);
void rProgress_fromCfgLine(RProgressRecord &record, const QString &line);

// The 41-byte display element, the initial value and the 34-byte parameter block
// (without the overlay pair); returns 41.
int rProgress_compilePage(uchar *out, const QString &line, CompileContext &context);

// The angle the preview reveals for defaultValue, clockwise from the bottom:
// (finalAngle - startAngle) x defaultValue / (maxValue - minValue), 0 unless both
// differences are positive, held to 0..360.
int rProgress_sweptAngle(const RProgressRecord &record);
// Clears from a copy of the ring picture everything outside the sector from angle 0
// clockwise to the angle (0..360) around the picture's centre.
QImage rProgress_cutRing(const QImage &ring, int angle);
// The canvas preview: the background, the ring cut to the swept angle and the prompt
// number; the background's size (the ring's without one, W x H without either). Ring
// pictures from folder + "Icon/", the number's font and digit pictures from projectDir.
QImage rProgress_drawPreview(const RProgressRecord &record, const QString &folder);
QImage rProgress_previewOfLine(const QString &line);
// The adjustment dialog's picture: the background with the ring's lower-left quarter.
QImage rProgress_dialogPreview(const RProgressRecord &record, const QString &folder);
// The prompt number alone as the preview draws it; a null image when none is drawn.
QImage rProgress_dialogPreviewNumber(const RProgressRecord &record);
// The text of the prompt number: defaultValue (its absolute value for digit pictures)
// with decimalDigit digits after the point.
QString rProgress_numberText(const RProgressRecord &record);

}  // namespace kestrune
