/*
 * Converts a cnkeyB record to and from its configuration line and compiles the line into a touch
 * element. The writer and the reader walk the same field order, and the reader ends with a shared
 * helper for the common tail of the keyboard kinds. Compilation parses the line, writes the touch
 * header, then fills the payload at the layout's field offsets. The text, letter and candidate
 * points are all turned within the keyboard page through one geometry.
 */
#include "designer/kinds/cnkeyb/cnkeyb.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/button/touchkey.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/keypad/keyboardgeometry.h"
#include "designer/kinds/keypad/keypad.h"
#include "designer/kinds/kindsupport.h"

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

void cnkeyB_toCfgLine(QString &line, const CnkeyBRecord &r)
{
    // Writes field for field in the reader's order; addresses and colours are read back as hex,
    // and the lock state ends the line.
    line = CfgLineWriter(r.objectName)
               .address(r.writeAddr)
               .number(r.wordLength)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .plainText(r.textFont)
               .number(r.textWidth).number(r.textHeight)
               .plainText(r.pinyinFont)
               .number(r.pinyinWidth).number(r.pinyinHeight)
               .plainText(r.cursorColor)
               .colour(r.inputTextColor)
               .number(r.inputText_X).number(r.inputText_Y)
               .colour(r.hintColor)
               .number(r.pinyinHint_X).number(r.pinyinHint_Y)
               .number(r.charHint_X).number(r.charHint_Y)
               .plainText(r.pageID)
               .number(r.keyboard_X).number(r.keyboard_Y)
               .plainText(r.displayMode)
               .number(r.textSpacing)
               .plainText(r.name)
               .plainText(r.reportToHost)
               .plainText(r.backgroundPage)
               .plainText(r.hostControl)
               .address(r.hostControl_triggerValue)
               .finish(r.lockState);
}

void cnkeyB_fromCfgLine(CnkeyBRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    // Each cast keeps only the low bits of the value read, so a text width of 300 becomes 44.
    r.writeAddr = quint16(in.hex());
    r.wordLength = quint16(in.number());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.textFont = in.plainText();
    r.textWidth = quint8(in.number());
    r.textHeight = quint8(in.number());
    r.pinyinFont = in.plainText();
    r.pinyinWidth = quint8(in.number());
    r.pinyinHeight = quint8(in.number());
    r.cursorColor = in.plainText();
    r.inputTextColor = quint32(in.hex());
    r.inputText_X = quint16(in.number());
    r.inputText_Y = quint16(in.number());
    r.hintColor = quint32(in.hex());
    r.pinyinHint_X = quint16(in.number());
    r.pinyinHint_Y = quint16(in.number());
    r.charHint_X = quint16(in.number());
    r.charHint_Y = quint16(in.number());
    r.pageID = in.plainText();
    r.keyboard_X = quint16(in.number());
    r.keyboard_Y = quint16(in.number());
    // From the display mode on, a ";" ends a field too.
    r.displayMode = in.plainText(true);
    r.textSpacing = quint16(in.number(true));
    // The tail is read by the shared helper and must keep the writer's order: name, reportToHost,
    // backgroundPage, hostControl, its trigger value, lock state.
    readKeyboardLineEnd(in, r);
}

int cnkeyB_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    namespace f = pelmora::records::cnkeyB;
    CnkeyBRecord r;
    cnkeyB_fromCfgLine(r, line);
    writeTouchHeader(out, *touchKindByPrefix("cnkeyB"), r.reportToHost, c.pagePassFlag, cnkeyBPayloadLength);
    // The field offsets below count from the end of the touch header.
    uchar *p = out + kTouchHeaderSize;
    putKeyArea(p, {f::left, f::top, f::right, f::bottom}, c, QRect(r.x, r.y, r.w, r.h), KeyEdges::Inclusive,
               isEnabled(r.hostControl), r.hostControl_triggerValue);
    putField(p, f::writeAddr, r.writeAddr);
    putField(p, f::wordLength, r.wordLength);
    // An exact, case-sensitive match: "New" gives 0, and any other text, "new" included, gives 1.
    putField(p, f::displayMode, r.displayMode == QLatin1String("New") ? 0u : 1u);
    putField(p, f::textFont, quint32(fontIdOf(r.textFont)));
    putField(p, f::textWidth, r.textWidth);
    putField(p, f::textHeight, r.textHeight);
    putField(p, f::pinyinFont, quint32(fontIdOf(r.pinyinFont)));
    putField(p, f::pinyinWidth, r.pinyinWidth);
    putField(p, f::pinyinHeight, r.pinyinHeight);
    putField(p, f::cursorColour, quint32(keypad_colourBit(r.cursorColor)));
    // Colours go through putColour at the field's offset, so the context's colour format decides
    // their bytes.
    putColour(p + f::inputTextColor.offset, r.inputTextColor, c.colourFormat);
    const KeyboardGeometry g = keyboardGeometry(c, r.pageID, r.keyboard_X, r.keyboard_Y);
    // Each coordinate takes both X and Y of its point, since a turned X can depend on the point's
    // Y.
    putField(p, f::inputTextX, g.pointX(r.inputText_X, r.inputText_Y));
    putField(p, f::inputTextY, g.pointY(r.inputText_X, r.inputText_Y));
    putColour(p + f::hintColor.offset, r.hintColor, c.colourFormat);
    putField(p, f::pinyinHintX, g.pointX(r.pinyinHint_X, r.pinyinHint_Y));
    putField(p, f::pinyinHintY, g.pointY(r.pinyinHint_X, r.pinyinHint_Y));
    putField(p, f::charHintX, g.pointX(r.charHint_X, r.charHint_Y));
    putField(p, f::charHintY, g.pointY(r.charHint_X, r.charHint_Y));
    putField(p, f::textSpacing, r.textSpacing);
    putField(p, f::pageID, pageIdWord(r.pageID));
    // The corner comes from the geometry, not from keyboard_X and keyboard_Y as typed.
    putField(p, f::keyboardX, g.cornerX);
    putField(p, f::keyboardY, g.cornerY);
    return cnkeyBElementSize;
}

}  // namespace kestrune
