/*
 * Converts batVar records to and from configuration lines and compiles a line into a touch
 * element. Compiling parses the line through batVar_fromCfgLine and writes the touch header. It
 * then writes the key area and the icon, page, pair and overlay fields. Nothing is placed in a
 * parameter area.
 */
#include "designer/kinds/batvar/batvar.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/button/touchkey.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

void batVar_toCfgLine(QString &line, const BatVarRecord &r)
{
    CfgLineWriter out(r.objectName);
    // The field order must match batVar_fromCfgLine: geometry, icons and page, the pairs, then the
    // name, host options, trigger value, overlay and lock.
    out.number(r.x).number(r.y).number(r.w).number(r.h)
        .plainText(r.unpressedIcon)
        .plainText(r.pressedIcon)
        .plainText(r.pageGoto);
    for (int i = 0; i < batVarPairCount; ++i)
        out.address(r.writeAddr[size_t(i)]).address(r.writeAddr_value[size_t(i)]);
    line = out.plainText(r.name)
               .plainText(r.reportToHost)
               .plainText(r.hostControl)
               .address(r.hostControl_triggerValue)
               .address(r.overlay)
               .finish(r.lockState);
}

void batVar_fromCfgLine(BatVarRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.unpressedIcon = in.plainText();
    r.pressedIcon = in.plainText();
    r.pageGoto = in.plainText();
    // An empty pair field is a pair not in use; a number without "0x" reads as 0.
    for (int i = 0; i < batVarPairCount; ++i) {
        r.writeAddr[size_t(i)] = quint16(in.address());
        r.writeAddr_value[size_t(i)] = quint16(in.address());
    }
    // From the name on, a ";" ends a field too.
    r.name = in.plainText(true);
    // An empty name falls back to the object name.
    if (r.name.isEmpty())
        r.name = r.objectName;
    r.reportToHost = enableText(in.option("Enable", true));
    r.hostControl = enableText(in.option("Enable", true));
    r.hostControl_triggerValue = quint16(in.hex(true));
    r.overlay = readOverlayField(in);
    r.lockState = readLockField(in);
}

int batVar_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    BatVarRecord r;
    batVar_fromCfgLine(r, line);
    namespace f = pelmora::records::batVar;
    writeTouchHeader(out, *touchKindByPrefix("batVar"), r.reportToHost, c.pagePassFlag, batVarPayloadLength);
    uchar *p = out + kTouchHeaderSize;
    // The key area comes from the widget rectangle with inclusive edges. The host trigger value is
    // passed together with whether hostControl is enabled.
    putKeyArea(p, {f::left, f::top, f::right, f::bottom}, c, QRect(r.x, r.y, r.w, r.h), KeyEdges::Inclusive,
               isEnabled(r.hostControl), r.hostControl_triggerValue);
    // The icon and page names are stored as id words, not as text.
    putField(p, f::unpressedIcon, iconIdWord(r.unpressedIcon));
    putField(p, f::pressedIcon, iconIdWord(r.pressedIcon));
    putField(p, f::pageGoto, pageIdWord(r.pageGoto));
    for (int i = 0; i < batVarPairCount; ++i) {
        putField(p, f::writeAddr, r.writeAddr[size_t(i)], i);
        putField(p, f::writeValue, r.writeAddr_value[size_t(i)], i);
    }
    putField(p, f::overlay, r.overlay);
    return batVarElementSize;
}

}  // namespace kestrune
