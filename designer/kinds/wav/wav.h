#pragma once
// The wav kind: a sound of the project's WavBin folder that the module plays when the page
// is shown. Its rectangle only places it on the canvas. Its record, its configuration line
// and its 7-byte display element.

#include "designer/kinds/compilecontext.h"
#include "designer/kinds/kinds.h"
#include "shared/kindrecords.h"

#include <QString>

namespace kestrune {

struct WavRecord {
    quint16 slot = 0xFFFF;
    quint16 parameterAddr = 0xFFFF;  // written into the header only; a table edit sets it back to 0xFFFF
    qint16 x = 0;
    qint16 y = 0;
    qint16 w = 0;
    qint16 h = 0;
    QString wavID;  // the file name; its leading four digits are the sound number
    QString repeat = QStringLiteral("Disable");  // exactly "Enable": the sound repeats
    QString objectName;
    QString name;
    quint16 lockState = 1;
};

extern const KindDescriptor wavKind;
extern WavRecord wav_workRecord;

constexpr int wavPayloadLength = pelmora::records::wav::layout.payloadLength;
constexpr int wavElementSize = pelmora::elements::kDisplayHeaderSize + wavPayloadLength;  // 7

void wav_toCfgLine(QString &line, const WavRecord &record);
void wav_fromCfgLine(WavRecord &record, const QString &line);

// The sound word of a file name and repeat option: the four-digit id + 1 (0 without one),
// with bit 15 for a repeat of exactly "Enable".
quint16 wavSoundWord(const QString &wavID, const QString &repeat);

// The 7-byte display element (byte 1 the page-pass flag); returns 7. Nothing goes to the
// parameter area.
int wav_compilePage(uchar *out, const QString &line, CompileContext &context);

}  // namespace kestrune
