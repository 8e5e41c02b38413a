/*
 * Moves an enkeyB record to and from its configuration line and compiles the line into the touch
 * element. enkeyB_fromCfgLine reads the fields in the order enkeyB_toCfgLine writes them, so a
 * field added to one must go into the other at the same place. enkeyB_compilePage parses the line
 * into a local record, so compiling never touches enkeyB_workRecord.
 */
#include "designer/kinds/enkeyb/enkeyb.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/button/touchkey.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/keypad/keyboardgeometry.h"
#include "designer/kinds/keypad/keypad.h"
#include "designer/kinds/kindsupport.h"

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

void enkeyB_toCfgLine(QString &line, const EnkeyBRecord &r)
{
    line = CfgLineWriter(r.objectName)
               .address(r.writeAddr)
               .number(r.wordLength)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .plainText(r.fontID)
               .number(r.fontWidth).number(r.fontHeight)
               .plainText(r.cursorColor)
               .colour(r.fontColor)
               .number(r.entryBox_X).number(r.entryBox_Y)
               .plainText(r.pageID)
               .number(r.keyboard_X).number(r.keyboard_Y)
               .plainText(r.inputMode)
               .plainText(r.displayFormat)
               .plainText(r.name)
               .plainText(r.reportToHost)
               .plainText(r.backgroundPage)
               .plainText(r.hostControl)
               .address(r.hostControl_triggerValue)
               .finish(r.lockState);
}

void enkeyB_fromCfgLine(EnkeyBRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.writeAddr = quint16(in.hex());
    r.wordLength = quint16(in.number());
    // Plain casts narrow the numbers, so an out-of-range value wraps: a width of 70000 is stored
    // as 4464.
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.fontID = in.plainText();
    r.fontWidth = quint8(in.number());
    r.fontHeight = quint8(in.number());
    r.cursorColor = in.plainText();
    r.fontColor = quint32(in.hex());
    r.entryBox_X = quint16(in.number());
    r.entryBox_Y = quint16(in.number());
    r.pageID = in.plainText();
    r.keyboard_X = quint16(in.number());
    r.keyboard_Y = quint16(in.number());
    // From the input mode on, a ";" ends a field too.
    r.inputMode = in.plainText(true);
    r.displayFormat = in.plainText(true);
    // The remaining fields, from the name through the lock state, are read by the shared keyboard
    // line-end helper.
    readKeyboardLineEnd(in, r);
}

int enkeyB_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    namespace f = pelmora::records::enkeyB;
    EnkeyBRecord r;
    enkeyB_fromCfgLine(r, line);
    writeTouchHeader(out, *touchKindByPrefix("enkeyB"), r.reportToHost, c.pagePassFlag, enkeyBPayloadLength);
    uchar *p = out + kTouchHeaderSize;
    // The touch area is the widget's rectangle with inclusive edges. The host key code triggers it
    // only when hostControl is enabled, with hostControl_triggerValue as the code.
    putKeyArea(p, {f::left, f::top, f::right, f::bottom}, c, QRect(r.x, r.y, r.w, r.h), KeyEdges::Inclusive,
               isEnabled(r.hostControl), r.hostControl_triggerValue);
    putField(p, f::writeAddr, r.writeAddr);
    putField(p, f::wordLength, r.wordLength);
    // Only the exact text "New" gives 0; any other text, including an empty one, gives 1.
    putField(p, f::inputMode, r.inputMode == QLatin1String("New") ? 0u : 1u);
    putField(p, f::fontID, quint32(fontIdOf(r.fontID)));
    putField(p, f::fontWidth, r.fontWidth);
    putField(p, f::fontHeight, r.fontHeight);
    putField(p, f::cursorColour, quint32(keypad_colourBit(r.cursorColor)));
    putColour(p + f::fontColor.offset, r.fontColor, c.colourFormat);
    // The keyboard page is placed at keyboard_X and keyboard_Y, and each entry-box coordinate is
    // turned through that placement, which is why pointX and pointY each take both coordinates.
    const KeyboardGeometry g = keyboardGeometry(c, r.pageID, r.keyboard_X, r.keyboard_Y);
    putField(p, f::entryX, g.pointX(r.entryBox_X, r.entryBox_Y));
    putField(p, f::entryY, g.pointY(r.entryBox_X, r.entryBox_Y));
    putField(p, f::pageID, pageIdWord(r.pageID));
    putField(p, f::keyboardX, g.cornerX);
    putField(p, f::keyboardY, g.cornerY);
    // Only "Star" gives 1; "normal" or any other text gives 0.
    putField(p, f::displayFormat, r.displayFormat == QLatin1String("Star") ? 1u : 0u);
    // The size is fixed, and nothing is written to the parameter area even when the context has
    // one.
    return enkeyBElementSize;
}

}  // namespace kestrune
