#pragma once
// The number kind: a variable's value drawn as digits with a FontBin font and an optional
// unit. Its record, its configuration line and its compiled elements.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"

#include <QImage>
#include <QString>

namespace kestrune {

// The number kind's descriptor (defined first in numberkind.cpp).
extern const KindDescriptor numberKind;

struct NumberRecord {
    quint16 slot = 0xFFFF;
    quint16 parameterAddr = 0xFFFF;
    quint16 writeAddr = 0;
    quint16 byteLength = 2;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint16 fontWidth = 32;
    quint8 fontID = 0;
    quint8 encoding = 0;
    quint8 alignment = 0;
    quint8 integerDigit = 4;
    quint8 decimalDigit = 0;
    quint8 unitSymbol_length = 0;
    quint32 fontColor = 0;
    QString dataType = QStringLiteral("short");
    QString unitSymbol;
    QString defaultNumber = QStringLiteral("0");
    QString objectName;
    QString name;
    QString leadingZero = QStringLiteral("Disable");
    quint16 overlay = 0xFFFF;
    quint16 lockState = 1;
};

// The record of the number being shown and edited.
extern NumberRecord number_workRecord;

// The most unit bytes an element holds: 18 + 109 keeps the length byte below 128.
constexpr int numberMaxUnitLength = 109;
// The most decimal digits an initial value is scaled by in 64 bits.
constexpr int numberMaxDecimalDigits = pelmora::elements::kMaxShownDecimals;
constexpr int numberMaxElementSize = 23 + numberMaxUnitLength;

void number_toCfgLine(QString &line, const NumberRecord &record);
void number_fromCfgLine(NumberRecord &record, const QString &line);

// The page element (23 + unit bytes), its initial value and parameter block; returns its size.
// `out` must hold numberMaxElementSize bytes.
int number_compilePage(uchar *out, const QString &line, CompileContext &context);
// The vice element (owner first, same size); the same initial value and block.
int number_compileVicePage(uchar *out, const QString &line, CompileContext &context);

// The initial value scaled by 10^decimals; false when it does not fit in 64 bits.
bool number_initialValue(const QString &defaultNumber, int decimalDigit, qint64 *value);

// The text the preview shows: the initial value's digits cut to the integer digits the
// data type holds, leading zeros when enabled, and the decimal digits.
QString number_previewText(const NumberRecord &record);
// The number's look at design scale: W x H, transparent, its text and unit in its
// FontBin font and colour. H becomes the font's glyph height. A transparent rectangle
// when no font file has the id.
QImage number_drawPreview(NumberRecord &record);

}  // namespace kestrune
