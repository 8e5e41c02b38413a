/*
 * Converts a wav widget between its record and its configuration line, and compiles it into its
 * display element. wav_compilePage reads the line back into a fresh record, writes the display
 * header with the parameter address, then puts the sound word right after the header.
 */
#include "designer/kinds/wav/wav.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

void wav_toCfgLine(QString &line, const WavRecord &r)
{
    // The field order here must match the order wav_fromCfgLine reads: address, the four rectangle
    // numbers, wavID, repeat, name, then lock state.
    line = CfgLineWriter(r.objectName)
               .address(r.parameterAddr)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .plainText(r.wavID)
               .plainText(r.repeat)
               .plainText(r.name)
               .finish(r.lockState);
}

void wav_fromCfgLine(WavRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.parameterAddr = quint16(in.address());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.wavID = in.plainText(true);
    // "true" and "false" are older forms of the two options; any other text is kept.
    r.repeat = in.plainText(true);
    if (r.repeat == QLatin1String("true"))
        r.repeat = QStringLiteral("Enable");
    else if (r.repeat == QLatin1String("false"))
        r.repeat = QStringLiteral("Disable");
    r.name = in.plainText(true);
    // An empty name falls back to the object name.
    if (r.name.isEmpty())
        r.name = r.objectName;
    r.lockState = readLockField(in);
}

quint16 wavSoundWord(const QString &wavID, const QString &repeat)
{
    // The +1 leaves word 0 for a name without a number; for example "0012…" gives 12, so the word
    // is 13, and with repeat "Enable" it is 13 with bit 15 set, 0x800D.
    const quint16 number = quint16(iconIdOf(wavID) + 1);
    return repeat == QLatin1String("Enable") ? quint16(number | pelmora::records::wav::kRepeatBit) : number;
}

int wav_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    WavRecord r;
    wav_fromCfgLine(r, line);
    writeDisplayHeader(out, *displayKind(Wav), c.pagePassFlag, r.parameterAddr, wavPayloadLength);
    putField(out + kDisplayHeaderSize, pelmora::records::wav::sound, wavSoundWord(r.wavID, r.repeat));
    return wavElementSize;
}

}  // namespace kestrune
