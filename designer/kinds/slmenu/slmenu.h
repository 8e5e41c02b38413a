#pragma once
// The slmenu kind: a strip of menu items dragged along one axis to pick a value between
// minValue and maxValue; its record, its configuration line, its touch element and the
// band picture that shows it on the canvas.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace kestrune {

struct SlmenuRecord {
    quint16 slot = 0xFFFF;
    quint16 writeAddr = 0;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint16 L1 = 30;
    quint16 L2 = 30;
    quint16 minValue = 0;
    quint16 maxValue = 10;
    quint16 adjStep = 1;
    quint16 defaultValue = 0;
    QString direction = QStringLiteral("Vertical");
    QString foreground;
    QString background;
    QString objectName;
    QString name;
    QString reportToHost = QStringLiteral("Disable");
    quint16 lockState = 1;
};

// The slmenu kind's descriptor and its one work record (defined in slmenukind.cpp).
extern const KindDescriptor slmenuKind;
extern SlmenuRecord slmenu_workRecord;

constexpr int slmenuPayloadLength = pelmora::records::slmenu::layout.payloadLength;
constexpr int slmenuElementSize = pelmora::elements::kTouchHeaderSize + slmenuPayloadLength;

void slmenu_toCfgLine(QString &line, const SlmenuRecord &record);
void slmenu_fromCfgLine(SlmenuRecord &record, const QString &line);

// The direction byte: bit 0 set for a strip that moves horizontally on the panel (a turn
// of 90 or 270 degrees swaps the design's axis), bit 7 set for a strip that stops at its
// ends ("Vertical", "Horizontal" and any other text), clear for the two "-Loop" words.
int slmenu_directionCode(const QString &direction, int screenRotation);

// The 28-byte touch element (right and bottom one past the rectangle, always in the page
// frame) and defaultValue as the variable's initial value; returns 28.
int slmenu_compilePage(uchar *out, const QString &line, CompileContext &context);

// What the band picture is made of: the menu's size and margins, its axis (0 vertical,
// 1 horizontal) and the full paths of its two pictures.
struct SlmenuBandParams {
    quint16 W = 0;
    quint16 H = 0;
    quint16 L1 = 0;
    quint16 L2 = 0;
    quint8 horizontal = 0;
    QString foregroundPath;
    QString backgroundPath;
};

// The background picture with the band between L1 and the axis length - L2 copied from the
// foreground picture (pixels replaced, alpha included). W wide and as high as the
// background for a horizontal menu, as wide as the background and H high for a vertical
// one (*fullSize, when given, receives that size); only the part of it that the page
// shows is made (previewSize), so an outsize W or H or picture costs no more than the
// page. An empty image when the background cannot be read.
QImage slmenuBandImage(const SlmenuBandParams &params, QSize *fullSize = nullptr);
// The band picture of a record, its pictures taken from projectDir + "Icon/".
QImage slmenu_bandImageOf(const SlmenuRecord &record, QSize *fullSize = nullptr);
// The canvas picture of a line: its band picture when it names a foreground picture,
// else a null image.
QImage slmenu_previewOfLine(const QString &line);

}  // namespace kestrune
