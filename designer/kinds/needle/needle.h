#pragma once
// The needle kind: a gauge pointer that turns about a pivot over a background picture and
// follows a variable, optionally with a second variable's value drawn in numbered icons.
// Its record, its configuration line, its compiled element, the frame table of the
// animated needles it looks its frames up in, and its previews.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QImage>
#include <QString>
#include <QVector>

namespace kestrune {

struct NeedleRecord {
    quint16 slot = 0xFFFF;
    quint16 parameterAddr = 0xFFFF;
    quint16 writeAddr = 0;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    QString background;
    quint16 pivot_X = 0;
    quint16 pivot_Y = 0;
    quint16 startAngle = 0;
    quint16 finalAngle = 180;
    quint16 step = 5;
    qint16 defaultValue = 90;
    QString swing = QStringLiteral("Disable");
    QString pivotIcon;
    QString needleType = QStringLiteral("2D");
    quint16 needle_W = 0;
    quint16 needle_L1 = 0;
    quint32 needle_C1 = 0x969696;
    quint16 needle_L2 = 0;
    quint32 needle_C2 = 0xB4B4B4;
    QString needleIcon;
    QString showNumber = QStringLiteral("Disable");
    QString showNumber_defaultNumber = QStringLiteral("0");
    quint16 showNumber_numberAddr = 0xFFFF;
    QString showNumber_dataType = QStringLiteral("short");
    quint16 showNumber_promptNum_X = 0;
    quint16 showNumber_promptNum_Y = 0;
    QString showNumber_firstIcon;
    QString showNumber_lastIcon;
    QString showNumber_alignment = QStringLiteral("Left");
    QString showNumber_leadingZero = QStringLiteral("Disable");
    quint8 showNumber_integerDigit = 3;
    quint8 showNumber_decimalDigit = 0;
    QString objectName;
    QString name;
    quint16 lockState = 1;
};

// The needle kind's descriptor and its one work record (defined in needlekind.cpp).
extern const KindDescriptor needleKind;
extern NeedleRecord needle_workRecord;

constexpr int needleElementSize = 64;
constexpr int needlePayloadLength = pelmora::records::needle::layout.payloadLength;
// Integer and decimal digits of the number together: 10^18 still fits in 64 bits.
constexpr int needleMaxDigits = 18;

// The defaults of a new needle of the given size (pivot, needle lengths and width).
void needle_setSizeDefaults(NeedleRecord &record, int w, int h);

void needle_toCfgLine(QString &line, const NeedleRecord &record);
void needle_fromCfgLine(NeedleRecord &record, const QString &line);

// The angles as a line is read, within one turn: the start at most 359; the final angle
// one above the start when it lies below it, and at most 360.
void needle_boundAngles(quint16 &startAngle, quint16 &finalAngle);

// Same start, final angle and step (16 bits) and the same needle picture (exact).
bool needle_sameAnimation(const NeedleFrameRange &a, const NeedleFrameRange &b);
// Empties the work record.
void needle_resetState();

// The 64-byte display element, the initial values of both variables and the parameter
// block; returns 64.
int needle_compilePage(uchar *out, const QString &line, CompileContext &context);
// The value of a number text times 10^decimalDigits: the text before the first "." read as
// an integer, the text behind it cut to decimalDigits characters (no rounding) and filled
// with zeros; a part that is no integer reads as 0. negative: the text's integer part
// begins with "-" or the value is below 0. False when the value does not fit in 64 bits.
bool needle_numberValue(const QString &text, int decimalDigits, qint64 *value, bool *negative = nullptr);
// The number's initial value written at its variable by the data type's width: one byte
// in the low half of the word (char, uchar), one in the high half (char_H8, uchar_H8), one
// word (short, ushort, bit types and unknown names), two (int, uint) or four sign-extended
// (longlong), high byte first. False, writing nothing, when it does not end below the
// area's limit.
bool needle_storeNumber(pelmora::elements::ParameterArea &area, int numberAddr, const QString &dataType,
                        qint64 value);

// The pictures of a record, drawn in design pixels from projectFolder + "Icon/".
// The canvas preview: background (or W x H), number, needle at the default angle, the
// dashed cross through the pivot and the pivot icon. Of the needle only the part that can
// reach the preview is drawn, whatever needle_W, needle_L1 and needle_L2 ask for.
QImage needle_drawPreview(const NeedleRecord &record, const QString &projectFolder);
// The number alone; a transparent 20 x 15 picture when its icons cannot be found.
QImage needle_drawNumber(const NeedleRecord &record, const QString &projectFolder);
// The background alone (empty without one), for the adjustment dialog.
QImage needle_dialogPreview(const NeedleRecord &record, const QString &projectFolder);
// The glyphs of the number in drawing order: 0-9 digits, 10 the point, 11 the minus sign.
QVector<int> needle_numberGlyphs(const NeedleRecord &record);

}  // namespace kestrune
