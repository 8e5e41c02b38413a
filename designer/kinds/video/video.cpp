/*
 * Reads and writes the video configuration line and compiles it into the display element whose
 * parameter block goes to the compile context's area. The line holds the parameter address,
 * rectangle, file, progress, mode, spare option, name, eight write pairs and lock state, and
 * video_compilePage reparses it through video_fromCfgLine each time.
 */
#include "designer/kinds/video/video.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"
#include "shared/options.h"

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

void video_toCfgLine(QString &line, const VideoRecord &r)
{
    CfgLineWriter out(r.objectName);
    out.address(r.parameterAddr)
        .number(r.x).number(r.y).number(r.w).number(r.h)
        .plainText(r.videoID)
        .number(r.progress)
        .plainText(r.mode)
        .plainText(r.spareOption)
        .plainText(r.name);
    for (int i = 0; i < videoPairCount; ++i)
        out.address(r.writeAddr[size_t(i)]).address(r.writeAddr_value[size_t(i)]);
    // The last value is closed by ";", and the lock state follows it.
    line = out.finish(0);
    // finish is given 0 and its last three characters are cut, so the real lock state can be
    // appended behind a ";" in their place.
    line.chop(3);
    line += QLatin1Char(';') + decText(r.lockState) + QLatin1Char(';');
}

void video_fromCfgLine(VideoRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.parameterAddr = quint16(in.address());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.videoID = in.plainText(true);
    // Progress above 100 is cut to 100: a field of 150 reads as 100.
    r.progress = quint8(qMin(in.number(), 100));
    r.mode = in.plainText(true);
    r.spareOption = in.plainText(true);
    r.name = in.plainText(true);
    if (r.name.isEmpty())
        r.name = r.objectName;
    // An address ends only at ",", a value at ";" too; an empty field is a pair not in use.
    for (int i = 0; i < videoPairCount; ++i) {
        r.writeAddr[size_t(i)] = quint16(in.address());
        r.writeAddr_value[size_t(i)] = quint16(in.address(true));
    }
    r.lockState = readLockField(in);
}

int video_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    VideoRecord r;
    video_fromCfgLine(r, line);
    namespace f = pelmora::records::video;
    writeDisplayHeader(out, *displayKind(Video), c.pagePassFlag, r.parameterAddr, videoPayloadLength);
    uchar *p = out + kDisplayHeaderSize;
    putField(p, f::videoNumber, iconIdWord(r.videoID));
    int x, y, w, h;
    c.rotateRect(r.x, r.y, r.w, r.h, &x, &y, &w, &h);
    putField(p, f::left, quint32(x));
    putField(p, f::top, quint32(y));
    putField(p, f::right, quint32(x + w - 1));
    putField(p, f::bottom, quint32(y + h - 1));
    putField(p, f::mode, quint32(pelmora::playModeCode(r.mode)));
    putField(p, f::progress, r.progress);
    // Each pair goes into its indexed slot of the two pair fields as read, 0xFFFF addresses of
    // unused pairs included.
    for (int i = 0; i < videoPairCount; ++i) {
        putField(p, f::writeAddr, r.writeAddr[size_t(i)], i);
        putField(p, f::writeValue, r.writeAddr_value[size_t(i)], i);
    }
    // With no area the block is not placed, yet the 49-byte element is still written and its size
    // returned.
    if (c.area)
        c.area->placeBlock(r.parameterAddr, p, f::layout.blockCount, r.objectName, "video");
    return videoElementSize;
}

}  // namespace kestrune
