/*
 * Converts a camera record to and from its configuration line and compiles it into a display
 * element. When the compile context has a parameter area, the control variable's start value and
 * the payload block are placed into it.
 */
#include "designer/kinds/camera/camera.h"

#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

void camera_toCfgLine(QString &line, const CameraRecord &r)
{
    // The fields up to the name, then "<defaultState>;<lockState>;".
    line = CfgLineWriter(r.objectName)
               .address(r.parameterAddr)
               .address(r.writeAddr)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .number(r.direction)
               .number(r.system).number(r.channel).number(r.contrast).number(r.bright)
               .number(r.saturation).number(r.hue).number(r.blueMode)
               .plainText(r.name)
               .finish(0);
    // The last two characters finish(0) wrote are dropped. The line below puts the default state
    // before the lock state and ends the line itself.
    line.chop(2);
    line += r.defaultState + QLatin1Char(';') + decText(r.lockState) + QLatin1Char(';');
}

void camera_fromCfgLine(CameraRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.parameterAddr = quint16(in.address());
    r.writeAddr = quint16(in.hex());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.direction = quint16(in.number());
    // The seven video settings are read in line order and cut to 8 bits.
    quint8 *settings[] = {&r.system, &r.channel, &r.contrast, &r.bright, &r.saturation, &r.hue, &r.blueMode};
    for (quint8 *s : settings)
        *s = quint8(in.number());
    r.name = in.plainText(true);
    if (r.name.isEmpty())
        r.name = r.objectName;
    // Any field that option does not match as "ON" becomes "OFF".
    r.defaultState = in.option("ON", true) ? QStringLiteral("ON") : QStringLiteral("OFF");
    r.lockState = readLockField(in);
}

quint8 cameraDirectionByte(quint16 direction)
{
    // The low byte keeps 90 as 0x5A, but 270 & 0xFF would be 0x0E, so 270 is written as 0xFA
    // instead.
    return direction == 270 ? quint8(0xFA) : quint8(direction & 0xFF);
}

int camera_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    CameraRecord r;
    camera_fromCfgLine(r, line);
    namespace f = pelmora::records::camera;
    writeDisplayHeader(out, *displayKind(Camera), c.pagePassFlag, r.parameterAddr, cameraPayloadLength);
    uchar *p = out + kDisplayHeaderSize;
    putField(p, f::writeAddr, r.writeAddr);
    int x, y, w, h;
    // Turned into the pass's frame. The right and bottom edges are inclusive, so x 10 and w 100
    // give right 109.
    c.rotateRect(r.x, r.y, r.w, r.h, &x, &y, &w, &h);
    putField(p, f::left, quint32(x));
    putField(p, f::top, quint32(y));
    putField(p, f::right, quint32(x + w - 1));
    putField(p, f::bottom, quint32(y + h - 1));
    putField(p, f::direction, cameraDirectionByte(r.direction));
    putField(p, f::system, r.system);
    putField(p, f::channel, r.channel);
    putField(p, f::contrast, r.contrast);
    putField(p, f::bright, r.bright);
    putField(p, f::saturation, r.saturation);
    putField(p, f::hue, r.hue);
    putField(p, f::blueMode, r.blueMode);
    // Without a parameter area only the element is written, and nothing is logged.
    if (!c.area)
        return cameraElementSize;
    ParameterArea &area = *c.area;
    if (!storeWord(area, r.writeAddr, r.defaultState == QLatin1String("ON") ? 1 : 0))
        area.log(r.objectName, QStringLiteral(": write address is more than Max value"));
    // The payload just written at p is also placed as the block at parameterAddr,
    // layout.blockCount long.
    area.placeBlock(r.parameterAddr, p, f::layout.blockCount, r.objectName, "camera");
    return cameraElementSize;
}

}  // namespace kestrune
