/*
 * Converts a button record to and from its configuration line and compiles it into a touch
 * element. The line holds the rectangle, return value, both pictures, page, name, the two options,
 * trigger value, overlay and lock state, in that order. button_compilePage parses the line, writes
 * the touch header, then the key area and the word fields behind it.
 */
#include "designer/kinds/button/button.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/button/touchkey.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

// The writer's field order must match the order button_fromCfgLine reads, or every later field
// shifts.
void button_toCfgLine(QString &line, const ButtonRecord &r)
{
    line = CfgLineWriter(r.objectName)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .address(r.returnValue)
               .plainText(r.unpressedIcon)
               .plainText(r.pressedIcon)
               .plainText(r.pageGoto)
               .plainText(r.name)
               .plainText(r.reportToHost)
               .plainText(r.hostControl)
               .address(r.hostControl_triggerValue)
               .address(r.overlay)
               .finish(r.lockState);
}

void button_fromCfgLine(ButtonRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.returnValue = quint16(in.hex());
    r.unpressedIcon = in.plainText();
    r.pressedIcon = in.plainText();
    // From the page on, a ";" ends a field too.
    r.pageGoto = in.plainText(true).remove(QLatin1Char('"'));
    r.name = in.plainText(true);
    // An empty name falls back to the object name, so the table never shows a blank name.
    if (r.name.isEmpty())
        r.name = r.objectName;
    r.reportToHost = enableText(in.option("Enable", true));
    r.hostControl = enableText(in.option("Enable", true));
    r.hostControl_triggerValue = quint16(in.hex(true));
    r.overlay = readOverlayField(in);
    r.lockState = readLockField(in);
}

int button_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    ButtonRecord r;
    button_fromCfgLine(r, line);
    namespace f = pelmora::records::button;
    // reportToHost goes into the touch header. The payload starts right after its kTouchHeaderSize
    // bytes.
    writeTouchHeader(out, *touchKindByPrefix("button"), r.reportToHost, c.pagePassFlag, buttonPayloadLength);
    uchar *p = out + kTouchHeaderSize;
    // With inclusive edges, x 10 and w 50 give right 59. When hostControl is Enable, left becomes
    // 0xFFFF and top becomes the trigger value.
    putKeyArea(p, {f::left, f::top, f::right, f::bottom}, c, QRect(r.x, r.y, r.w, r.h), KeyEdges::Inclusive,
               isEnabled(r.hostControl), r.hostControl_triggerValue);
    putField(p, f::returnValue, r.returnValue);
    putField(p, f::unpressedIcon, iconIdWord(r.unpressedIcon));
    putField(p, f::pressedIcon, iconIdWord(r.pressedIcon));
    putField(p, f::pageGoto, pageIdWord(r.pageGoto));
    putField(p, f::overlay, r.overlay);
    // The size is always buttonElementSize, since nothing is placed in the parameter area.
    return buttonElementSize;
}

}  // namespace kestrune
