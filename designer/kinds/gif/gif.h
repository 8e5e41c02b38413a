#pragma once
// The gif kind: an animation of the project's Gif folder that a variable starts, stops,
// plays once or hides. Its record, its configuration line, its compiled element and the
// first frame the canvas shows.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QImage>
#include <QString>

#include <array>

namespace kestrune {

struct GifRecord {
    quint16 slot = 0xFFFF;
    quint16 parameterAddr = 0xFFFF;
    quint16 spareWord = 2;
    quint16 WriteAddr = 0;  // the control variable
    quint16 byteLength = 2;
    std::array<quint16, 8> writeAddr{{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}};
    std::array<quint16, 8> writeAddr_value{{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF}};
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    quint16 startCode = 10;
    quint16 stopCode = 100;
    quint16 playOnceCode = 11;
    quint8 playAtStart = 0;
    quint8 interval = 5;
    QString gifName;
    QString dataFormat;
    QString defaultStatus = QStringLiteral("Run");
    QString objectName;
    QString name;
    QString effects = QStringLiteral("Disable");
    quint16 overlay = 0xFFFF;  // the owner id
    quint16 lockState = 1;
};

// The gif kind's descriptor and its one work record (defined in gifkind.cpp).
extern const KindDescriptor gifKind;
extern GifRecord gif_workRecord;
// The MCU type index of the open project: types 6, 7 and 8 have no effects row.
extern int gif_mcuTypeIndex;

// The kind's label table: a key's label in the language (0 English, else Chinese), the
// empty text for a key that the table does not hold; and its number of entries.
QString gif_paramLabel(const char *key, int languageIndex);
extern const int gifParamNameCount;

constexpr int gifElementSize = 60;
constexpr int gifPayloadLength = pelmora::records::gif::layout.payloadLength;
constexpr int gifBlockCount = pelmora::records::gif::layout.blockCount;

void gif_toCfgLine(QString &line, const GifRecord &record);
void gif_fromCfgLine(GifRecord &record, const QString &line);

// Whether the property table has the effects row for an MCU type index.
bool gif_hasEffectsRow(int mcuTypeIndex);

// The control variable's initial value for the record's default status. "Disappear" takes
// a value that none of the start, stop and play-once codes holds, so the animation stays
// hidden.
quint16 gif_initialValue(const GifRecord &record);

// The 60-byte element, the control variable's initial value and the parameter block;
// returns 60.
int gif_compilePage(uchar *out, const QString &line, CompileContext &context);

// The first frame of a gif file at its own size (a GIF, or a PNG, JPEG or BMP still, told
// by the content); a null image when it cannot be read.
QImage gif_drawPreview(const QString &path);
// The first frame of the line's animation (projectDir + "Gif/" + gifName); a null image
// without a name.
QImage gif_previewOfLine(const QString &line);

}  // namespace kestrune
