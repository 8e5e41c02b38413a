#pragma once
// The pngNumber kind: a variable's value drawn with numbered pictures of the Icon folder
// (digits 0 to 9, then the point and the minus sign). Its record, its configuration line,
// its compiled elements and its preview.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QImage>
#include <QString>

namespace kestrune {

struct PngNumberRecord {
    quint16 slot = 0xFFFF;
    quint16 parameterAddr = 0xFFFF;
    quint16 writeAddr = 0;
    quint16 byteLength = 2;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint8 integerDigit = 4;
    quint8 decimalDigit = 0;
    QString dataType = QStringLiteral("short");
    QString alignment = QStringLiteral("Left");
    QString firstIcon;
    QString lastIcon;
    QString defaultNumber = QStringLiteral("100");
    QString objectName;
    QString name;
    QString leadingZero = QStringLiteral("Disable");
    quint16 overlay = 0xFFFF;
    quint16 lockState = 1;
};

// The pngNumber kind's descriptor and its one work record (defined in pngnumberkind.cpp).
extern const KindDescriptor pngNumberKind;
extern PngNumberRecord pngNumber_workRecord;

constexpr int pngNumberElementSize = 21;
constexpr int pngNumberBlockCount = pelmora::records::pngNumber::layout.blockCount;
constexpr int pngNumberOverlayOffset = pelmora::records::pngNumber::layout.overlayOffset;

void pngNumber_toCfgLine(QString &line, const PngNumberRecord &record);
void pngNumber_fromCfgLine(PngNumberRecord &record, const QString &line);

// The 21-byte page element, the initial value and the parameter block; returns 21.
int pngNumber_compilePage(uchar *out, const QString &line, CompileContext &context);
// The 21-byte vice element (owner first); the same initial value and block; returns 21.
int pngNumber_compileVicePage(uchar *out, const QString &line, CompileContext &context);

// The picture offsets (from the first icon) the preview draws for the record's initial
// value: 11 minus, 10 point, 0..9 digits.
QVector<int> pngNumber_previewOffsets(const PngNumberRecord &record);
// The preview: W wide and as high as the digit-0 picture, the digits placed by the
// alignment; a transparent W x H image when the pictures cannot be found.
QImage pngNumber_drawPreview(const PngNumberRecord &record);
// The preview of a line for the canvas: a null image until both pictures are chosen.
QImage pngNumber_previewOfLine(const QString &line);

}  // namespace kestrune
