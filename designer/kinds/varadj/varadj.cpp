/*
 * Reads and writes the varAdj configuration line, turns it into the compiled touch element, fits a
 * record's limits to its data type and finds the picture that sizes and previews a key.
 * varAdj_fromCfgLine is the one reader: compilation and preview each reparse the line they are
 * given, so they never depend on the kind's work record, while varAdj_fitLimits and
 * varAdj_pictureSize act on whatever record the caller holds.
 */
#include "designer/kinds/varadj/varadj.h"

#include "designer/common/designerstate.h"
#include "designer/common/picturepreview.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"
#include "shared/datatypes.h"

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

namespace {

// A limit field: its digits and minus signs in their order as one decimal number; a text
// that is then no number (such as 1-2) gives 0.
qint32 signedLimit(const QByteArray &field)
{
    return signedDigitsValue(field);
}

}  // namespace

void varAdj_toCfgLine(QString &line, const VarAdjRecord &r)
{
    // Fields go out in the order varAdj_fromCfgLine reads them back: rectangle, address, step,
    // limits, four option texts, both pictures, name, the two enables, trigger value and lock
    // state.
    line = CfgLineWriter(r.objectName)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .address(r.writeAddr)
               .number(r.adjStep)
               .number(r.minValue).number(r.maxValue)
               .plainText(r.dataType)
               .plainText(r.gradation)
               .plainText(r.cyclicalCounting)
               .plainText(r.longPress)
               .plainText(r.unpressedIcon)
               .plainText(r.pressedIcon)
               .plainText(r.name)
               .plainText(r.reportToHost)
               .plainText(r.hostControl)
               .address(r.hostControl_triggerValue)
               .finish(r.lockState);
}

void varAdj_fromCfgLine(VarAdjRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r = VarAdjRecord();
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.writeAddr = quint16(in.hex());
    r.adjStep = qint16(in.number());
    r.minValue = signedLimit(in.nextField());
    r.maxValue = signedLimit(in.nextField());
    r.dataType = in.plainText();
    r.gradation = in.plainText();
    r.cyclicalCounting = in.plainText();
    r.longPress = in.plainText();
    r.unpressedIcon = in.plainText(true);
    r.pressedIcon = in.plainText(true);
    r.name = in.plainText(true);
    // An empty name falls back to the object name, so a line without one still has a name to show.
    if (r.name.isEmpty())
        r.name = r.objectName;
    // Only "Enable" counts; any other text is stored as "Disable", and the same holds for
    // hostControl below.
    r.reportToHost = in.option("Enable", true) ? QStringLiteral("Enable") : QStringLiteral("Disable");
    r.hostControl = in.option("Enable", true) ? QStringLiteral("Enable") : QStringLiteral("Disable");
    r.hostControl_triggerValue = quint16(in.hex(true));
    r.lockState = readLockField(in);
}

int varAdj_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    VarAdjRecord r;
    varAdj_fromCfgLine(r, line);
    namespace f = pelmora::records::varAdj;
    writeTouchHeader(out, *touchKindByPrefix("varAdj"), r.reportToHost, c.pagePassFlag, varAdjPayloadLength);
    uchar *p = out + kTouchHeaderSize;
    int x, y, w, h;
    c.rotateRect(r.x, r.y, r.w, r.h, &x, &y, &w, &h);
    // Under host control the left edge becomes 0xFFFF and the top holds the trigger value, while
    // right and bottom still come from the rectangle: x 10 and w 40 give right 49.
    const bool host = r.hostControl == QLatin1String("Enable");
    putField(p, f::left, host ? 0xFFFFu : quint32(x));
    putField(p, f::top, host ? quint32(r.hostControl_triggerValue) : quint32(y));
    putField(p, f::right, quint32(x + w - 1));
    putField(p, f::bottom, quint32(y + h - 1));
    putField(p, f::writeAddr, r.writeAddr);
    putField(p, f::dataType, pelmora::dataTypeCode(r.dataType));
    // Direction is 0 only for "-", wrap 1 only for "Loop", and further below repeat 0 only for
    // "Once"; any other text takes the other value.
    putField(p, f::direction, r.gradation == QLatin1String("-") ? 0 : 1);
    putField(p, f::wrap, r.cyclicalCounting == QLatin1String("Loop") ? 1 : 0);
    putField(p, f::adjStep, quint16(r.adjStep));
    // The signed limits are cast to 32 bits, so a minimum of -127 goes out as 0xFFFFFF81.
    putField(p, f::maxValue, quint32(r.maxValue));
    putField(p, f::minValue, quint32(r.minValue));
    putField(p, f::unpressedIcon, iconIdWord(r.unpressedIcon));
    putField(p, f::pressedIcon, iconIdWord(r.pressedIcon));
    putField(p, f::repeat, r.longPress == QLatin1String("Once") ? 0 : 1);
    return varAdjElementSize;
}

void varAdj_fitLimits(VarAdjRecord &r)
{
    // A code with bit 0x40 set forces limits 0 and 1 and step 1 and skips the cutting below;
    // otherwise 0x00 cuts to 0..255, 0x80 to -127..127, 0x81 to -32767..32767 and any other code
    // to 0..65535, so under 0x80 limits -200 and 50 become -127 and 50.
    const int code = pelmora::dataTypeCode(r.dataType);
    qint32 low = 0, high = 65535;
    if (code & 0x40) {
        r.minValue = 0;
        r.maxValue = 1;
        r.adjStep = 1;
        return;
    }
    if (code == 0x00)
        high = 255;
    else if (code == 0x80)
        low = -127, high = 127;
    else if (code == 0x81)
        low = -32767, high = 32767;
    // Only the far sides are cut: a lower limit above the upper one stays as typed.
    if (r.minValue < low)
        r.minValue = low;
    if (r.maxValue > high)
        r.maxValue = high;
}

QSize varAdj_pictureSize(const VarAdjRecord &r)
{
    if (r.unpressedIcon.isEmpty())
        return QSize();
    const QSize size = imageSizeOf(resourceFilePath(projectDir, "Icon", r.unpressedIcon));
    // A zero or negative width or height, as from a file that cannot be read, also gives the empty
    // size.
    return size.width() > 0 && size.height() > 0 ? size : QSize();
}

QImage varAdj_previewOfLine(const QString &line)
{
    VarAdjRecord r;
    varAdj_fromCfgLine(r, line);
    // The line's own record is checked, not the work record, so the canvas can preview any line.
    if (varAdj_pictureSize(r).isEmpty())
        return QImage();
    return loadImageOrPlaceholder(resourceFilePath(projectDir, "Icon", r.unpressedIcon));
}

}  // namespace kestrune
