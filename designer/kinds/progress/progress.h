#pragma once
// The progress kind: a straight bar picture revealed over a background picture in
// proportion to a variable between two values. Its record, its configuration line, its
// compiled element and its previews.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QImage>
#include <QString>

namespace kestrune {

struct ProgressRecord {
    quint16 slot = 0xFFFF;
    quint16 writeAddr = 0;
    quint16 parameterAddr = 0xFFFF;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    qint16 bar_X = 0;
    qint16 bar_Y = 0;
    qint16 minValue = 0;
    qint16 maxValue = 100;
    qint16 defaultValue = 0;
    QString direction = QStringLiteral("L_to_R");
    QString barIcon;
    QString background;
    QString objectName;
    QString name;
    quint16 lockState = 1;
};

// The progress kind's descriptor and its one work record (defined in progresskind.cpp).
extern const KindDescriptor progressKind;
extern ProgressRecord progress_workRecord;

constexpr int progressPayloadLength = pelmora::records::progress::layout.payloadLength;
constexpr int progressElementSize = pelmora::elements::kDisplayHeaderSize + progressPayloadLength;

void progress_toCfgLine(QString &line, const ProgressRecord &record);
void progress_fromCfgLine(ProgressRecord &record, const QString &line);

// The growing side's code (L_to_R 0, R_to_L 1, U_to_D 2, D_to_U 3) turned with the screen.
int progress_rotatedDirection(const QString &direction, int screenRotation);

// The 24-byte display element, the initial value and the parameter block; returns 24.
int progress_compilePage(uchar *out, const QString &line, CompileContext &context);

// The canvas preview: the background with the whole bar over it at (bar_X, bar_Y), the
// background's size (the bar's without one, W x H without either); pictures from
// projectDir + "Icon/".
QImage progress_drawPreview(const ProgressRecord &record);
// The canvas preview of a line: a null image while the line names no bar picture.
QImage progress_previewOfLine(const QString &line);
// The adjustment dialog's picture: the background alone (W x H and transparent without one),
// pictures from folder + "Icon/".
QImage progress_dialogPreview(const ProgressRecord &record, const QString &folder);

}  // namespace kestrune
