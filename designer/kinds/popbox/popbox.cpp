/*
 * Reads and writes the popbox configuration line and compiles it into a touch element.
 * popbox_fromCfgLine reads the fields in the order popbox_toCfgLine writes them, turning the
 * dimming and option texts into Enable or Disable and letting an empty name fall back to the
 * object name. popbox_compilePage parses a line, asks the context for the size of the page named
 * by pageGoto and passes both to popbox_compileWithPageSize. That writes the touch header, the key
 * area, the return value, the icons and the page, then the box corner turned on the whole panel,
 * and finally the option bits.
 */
#include "designer/kinds/popbox/popbox.h"

#include "designer/common/designerstate.h"
#include "designer/common/picturepreview.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/button/touchkey.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;


namespace {

// The digits and minus signs of the field as a signed number; 0 when they make none
// ("--5").
qint16 signedField(const QByteArray &field)
{
    // The value is cut to 16 bits.
    return qint16(signedDigitsValue(field));
}

// "dim" and "Enable" turn dimming on, anything else ("normal" too) leaves it off.
QString dimmingText(const QByteArray &field)
{
    return enableText(field == "dim" || field == "Enable");
}

}  // namespace

void popbox_toCfgLine(QString &line, const PopboxRecord &r)
{
    // The field order here is the order popbox_fromCfgLine reads; changing one means changing
    // both.
    line = CfgLineWriter(r.objectName)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .address(r.returnValue)
               .plainText(r.unpressedIcon)
               .plainText(r.pressedIcon)
               .plainText(r.pageGoto)
               .number(r.box_X)
               .number(r.box_Y)
               .plainText(r.dimming)
               .plainText(r.name)
               .plainText(r.reportToHost)
               .plainText(r.clearLastPopupBox)
               .plainText(r.hostControl)
               .address(r.hostControl_triggerValue)
               .plainText(r.backgroundPage)
               .finish(r.lockState);
}

void popbox_fromCfgLine(PopboxRecord &r, const QString &line)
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
    r.pageGoto = in.plainText();
    // The box corner is read as a signed number, so a minus sign is kept.
    r.box_X = signedField(in.nextField());
    r.box_Y = signedField(in.nextField());
    // From dimming on, a ";" ends a field too.
    r.dimming = dimmingText(in.nextField(true));
    r.name = in.plainText(true);
    // An empty name takes the object name, so the table never shows a blank name.
    if (r.name.isEmpty())
        r.name = r.objectName;
    r.reportToHost = enableText(in.option("Enable", true));
    r.clearLastPopupBox = enableText(in.option("Enable", true));
    r.hostControl = enableText(in.option("Enable", true));
    r.hostControl_triggerValue = quint16(in.hex(true));
    r.backgroundPage = in.plainText(true);
    r.lockState = readLockField(in);
}

int popbox_compileWithPageSize(uchar *out, const PopboxRecord &r, const QSize &popupPage, const CompileContext &c)
{
    namespace f = pelmora::records::popbox;
    // reportToHost and the context's page pass flag go into the header.
    writeTouchHeader(out, *touchKindByPrefix("popbox"), r.reportToHost, c.pagePassFlag, popboxPayloadLength);
    uchar *p = out + kTouchHeaderSize;
    // Exclusive edges for the key rectangle; the host control switch and its trigger value travel
    // with the key area.
    putKeyArea(p, {f::left, f::top, f::right, f::bottom}, c, QRect(r.x, r.y, r.w, r.h), KeyEdges::Exclusive,
               isEnabled(r.hostControl), r.hostControl_triggerValue);
    putField(p, f::returnValue, r.returnValue);
    putField(p, f::unpressedIcon, iconIdWord(r.unpressedIcon));
    putField(p, f::pressedIcon, iconIdWord(r.pressedIcon));
    putField(p, f::pageGoto, pageIdWord(r.pageGoto));

    // The box lies on the whole panel, in the page pass and in the cross-page pass alike.
    int boxX = 0, boxY = 0, boxW = 0, boxH = 0;
    // Turned with the pop-up page's size and not the key's, so the box's corner lands where the
    // box itself will lie.
    c.rotateRectInPanel(quint16(r.box_X), quint16(r.box_Y), popupPage.width(), popupPage.height(), &boxX, &boxY, &boxW,
                        &boxH);
    putField(p, f::boxX, quint32(boxX));
    putField(p, f::boxY, quint32(boxY));
    // Both switches on give 0x01 | 0x02 = 3; both off give 0.
    putField(p, f::options,
             (isEnabled(r.dimming) ? popboxDimmingBit : 0) | (isEnabled(r.clearLastPopupBox) ? popboxClearLastBit : 0));
    return popboxElementSize;
}

int popbox_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    PopboxRecord r;
    popbox_fromCfgLine(r, line);
    // A key without a page still turns its box with the design screen size.
    return popbox_compileWithPageSize(out, r, c.pageBackgroundSize(parseDecField(r.pageGoto)), c);
}

}  // namespace kestrune
