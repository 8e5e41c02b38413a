#pragma once
// The label kind: one line of text drawn with a FontBin font, either a variable text
// (its characters in variable memory) or a static text (a row of the constant texts).
// Its record, its configuration line and its compiled elements.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QImage>
#include <QString>

namespace kestrune {

// The label kind's descriptor (defined first in labelkind.cpp).
extern const KindDescriptor labelKind;

struct LabelRecord {
    quint16 slot = 0xFFFF;
    quint16 parameterAddr = 0xFFFF;
    quint16 writeAddr = 0;
    quint16 wordLength = 20;
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint16 fontWidth = 32;
    quint16 fontHeight = 32;
    quint8 fontID = 0;
    quint8 encoding = 0;
    quint8 alignment = 0;
    quint8 backgroundColor = 0;
    quint32 background_Color = 0xD3D3D3;
    quint32 fontColor = 0x000000;
    quint8 multiLanguage = 0;
    QString defaultText;
    QString objectName;
    QString name;
    QString passwordMode = QStringLiteral("Disable");
    quint16 overlay = 0xFFFF;
    quint8 staticText = 0;
    quint16 Constant_Num = 0;
    quint16 lockState = 1;
};

// The record of the label being shown and edited.
extern LabelRecord label_workRecord;

constexpr int labelElementSize = 34;
constexpr int labelOverlayOffset = pelmora::records::label::layout.overlayOffset;
constexpr int labelBlockCount = pelmora::records::label::layout.blockCount;

// Writes the record's line; a variable text's Constant_Num is written (and set) as 0.
void label_toCfgLine(QString &line, LabelRecord record);
// Reads a line; never fails (missing fields read empty).
void label_fromCfgLine(LabelRecord &record, const QString &line);

// The 34-byte display element of a label line, its initial text and parameter block;
// returns 34. `out` must hold labelElementSize bytes.
int label_compilePage(uchar *out, const QString &line, CompileContext &context);
// The 34-byte vice element (owner first); the same initial text and block.
int label_compileVicePage(uchar *out, const QString &line, CompileContext &context);

// The label's look at design scale: W x H, its background when enabled, its text in
// its FontBin font aligned in the rectangle. H grows to the text's height. A transparent
// rectangle when no font file has the id; a null image for a width or height of 0.
QImage label_drawPreview(LabelRecord &record);

}  // namespace kestrune
