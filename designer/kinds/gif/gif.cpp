/*
 * Moves a gif record to and from its configuration line, compiles it into the display element with
 * the control variable's initial value and the parameter block, and reads an animation's first
 * frame for the canvas. gif_fromCfgLine repairs the control codes as it reads. The start code is
 * never 0xFFFF, and the stop code differs from it and is never 0xFFFF. playOnceCodeOf keeps the
 * play-once code off both. gif_compilePage and gif_previewOfLine each parse the line into a local
 * record.
 */
#include "designer/kinds/gif/gif.h"

#include "designer/common/designerstate.h"
#include "designer/common/picturepreview.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"
#include "shared/options.h"
#include "shared/picturefile.h"

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

void gif_toCfgLine(QString &line, const GifRecord &r)
{
    CfgLineWriter out(r.objectName);
    out.address(r.parameterAddr)
        .number(r.spareWord)
        .address(r.WriteAddr)
        .number(r.byteLength)
        .number(r.x).number(r.y).number(r.w).number(r.h)
        .number(r.startCode)
        .number(r.stopCode)
        .number(r.playAtStart)
        .number(r.interval)
        .plainText(r.gifName)
        .plainText(r.dataFormat)
        .plainText(r.defaultStatus)
        .plainText(r.name)
        .number(r.playOnceCode);
    // The eight write actions follow the play-once code, each as its address and then its value,
    // in the order gif_fromCfgLine reads them.
    for (int i = 0; i < 8; ++i)
        out.address(r.writeAddr[size_t(i)]).address(r.writeAddr_value[size_t(i)]);
    line = out.plainText(r.effects).address(r.overlay).finish(r.lockState);
}

namespace {

bool holdsDigit(const QByteArray &field)
{
    // A field with no digit anywhere, such as an empty one, counts as not given.
    for (const char c : field)
        if (c >= '0' && c <= '9')
            return true;
    return false;
}

// The play-once code kept apart from the start and stop codes.
quint16 playOnceCodeOf(const QByteArray &field, quint16 start, quint16 stop)
{
    if (!holdsDigit(field)) {
        // When no code is given it is start + 1, or start + 2 if that is the stop code, so start
        // 10 and stop 11 give 12. If that lands on 0xFFFF it becomes stop + 1, so start 0xFFFE and
        // stop 0 give 1.
        quint16 code = quint16(start + 1);
        if (code == stop)
            code = quint16(start + 2);
        if (code == 0xFFFF)
            code = quint16(stop + 1);
        return code;
    }
    quint16 code = quint16(digitsToInt(QString::fromUtf8(field)));
    bool moved = false;
    // A given code equal to the start code moves up one, then moves off the stop code the same
    // way, with 0xFFFF wrapping to 0. For example, start 10, stop 11 and field 10 give 11 and then
    // 12.
    if (code == start) {
        code = quint16(start + 1);
        if (code == 0xFFFF)
            code = 0;
        moved = true;
    }
    if (code == stop) {
        code = quint16(stop + 1);
        if (code == 0xFFFF)
            code = 0;
        moved = true;
    }
    // A given 0xFFFF that matched neither code is also turned into 0.
    if (!moved && code == 0xFFFF)
        code = 0;
    return code;
}

}  // namespace

void gif_fromCfgLine(GifRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.parameterAddr = quint16(in.address());
    r.spareWord = quint16(in.number());
    r.WriteAddr = quint16(in.hex());
    r.byteLength = quint16(in.number());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.startCode = quint16(in.number());
    if (r.startCode == 0xFFFF)
        r.startCode = 0xFFFE;
    r.stopCode = quint16(in.number());
    // A stop code equal to the start code moves up one. With start 0xFFFE that gives 0xFFFF, which
    // the next step turns into 0.
    if (r.stopCode == r.startCode)
        r.stopCode = quint16(r.startCode + 1);
    if (r.stopCode == 0xFFFF)
        r.stopCode = 0;
    r.playAtStart = quint8(in.number());
    r.interval = quint8(in.number());
    r.gifName = in.plainText();
    r.dataFormat = in.plainText(true);
    r.defaultStatus = in.plainText(true);
    // Any status other than Run, Stop or RunOnce, including an empty field, is taken as Disappear.
    if (r.defaultStatus != QLatin1String("Run") && r.defaultStatus != QLatin1String("Stop")
        && r.defaultStatus != QLatin1String("RunOnce"))
        r.defaultStatus = QStringLiteral("Disappear");
    r.name = in.plainText(true);
    if (r.name.isEmpty())
        r.name = r.objectName;
    // The play-once code is read only after the start and stop codes are settled. It gets the raw
    // field so that an empty or non-numeric field can be told apart from a number.
    r.playOnceCode = playOnceCodeOf(in.nextField(true), r.startCode, r.stopCode);
    for (int i = 0; i < 8; ++i) {
        r.writeAddr[size_t(i)] = quint16(in.address());
        r.writeAddr_value[size_t(i)] = quint16(in.address());
    }
    // The stored text is always exactly Enable or Disable.
    r.effects = in.option("Enable", true) ? QStringLiteral("Enable") : QStringLiteral("Disable");
    r.overlay = readOverlayField(in);
    r.lockState = readLockField(in);
}

bool gif_hasEffectsRow(int mcuTypeIndex)
{
    return mcuTypeIndex < 6 || mcuTypeIndex > 8;
}

quint16 gif_initialValue(const GifRecord &r)
{
    switch (pelmora::gifModeCode(r.defaultStatus)) {
    case 0: return r.startCode;
    case 1: return r.stopCode;
    case 3: return r.playOnceCode;
    default: break;
    }
    // Half way between start and stop, moved on past every code that shows the animation.
    quint16 value = quint16((quint32(r.startCode) + r.stopCode) / 2);
    // For example, start 10, stop 100 and play-once 11 give 55. Start 10, stop 11 and play-once 12
    // step from 10 to 13. At most three values are skipped, so the loop ends.
    while (value == r.startCode || value == r.stopCode || value == r.playOnceCode)
        ++value;
    return value;
}

int gif_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    GifRecord r;
    gif_fromCfgLine(r, line);
    namespace f = pelmora::records::gif;
    writeDisplayHeader(out, *displayKind(Gif), c.pagePassFlag, r.parameterAddr, gifPayloadLength,
                       r.effects == QLatin1String("Enable"));
    uchar *p = out + kDisplayHeaderSize;
    putField(p, f::controlAddr, r.WriteAddr);
    int x, y, w, h;
    // The context turns the rectangle to the panel's orientation before it is written.
    c.rotateRect(r.x, r.y, r.w, r.h, &x, &y, &w, &h);
    putField(p, f::x, quint32(x));
    putField(p, f::y, quint32(y));
    putField(p, f::w, quint32(w));
    putField(p, f::h, quint32(h));
    putField(p, f::gifId, quint16(iconIdOf(r.gifName)));  // -1 (no id) is 0xFFFF
    putField(p, f::playAtStart, r.playAtStart);
    putField(p, f::interval, r.interval);
    putField(p, f::startCode, r.startCode);
    putField(p, f::stopCode, r.stopCode);
    putField(p, f::dataFormat, quint32(pelmora::imageFormatCode(r.dataFormat)));
    putField(p, f::playOnceCode, r.playOnceCode);
    for (int i = 0; i < f::kWriteActions; ++i) {
        putField(p, f::writeAddr, r.writeAddr[size_t(i)], i);
        putField(p, f::writeValue, r.writeAddr_value[size_t(i)], i);
    }
    putField(p, f::overlay, r.overlay);
    // Without a parameter area only the element is written; the initial value and the block are
    // skipped.
    if (!c.area)
        return gifElementSize;
    ParameterArea &area = *c.area;
    // A control address out of range is logged and the compile goes on.
    if (!storeWord(area, r.WriteAddr, gif_initialValue(r)))
        area.log(r.objectName, QStringLiteral(": write address is more than Max value"));
    // The payload just written is also placed as the parameter block at parameterAddr.
    area.placeBlock(r.parameterAddr, p, gifBlockCount, r.objectName, "Gif", out[4]);
    return gifElementSize;
}

QImage gif_drawPreview(const QString &path)
{
    if (path.isEmpty())
        return QImage();
    pelmora::PictureFileReader file(path, pelmora::PictureFormats::StillsAndGif);
    QImage frame;
    if (!file.reader().read(&frame))
        return QImage();
    return frame;
}

QImage gif_previewOfLine(const QString &line)
{
    GifRecord r;
    gif_fromCfgLine(r, line);
    if (r.gifName.isEmpty())
        return QImage();
    return gif_drawPreview(resourceFilePath(projectDir, "Gif", r.gifName));
}

}  // namespace kestrune
