/*
 * Turns a keypad widget's configuration line into its record and back, and compiles the line into
 * the page's touch element. keypad_toCfgLine writes the fields in the order that
 * keypad_fromCfgLine reads them. On reading, keypad_fromCfgLine also tidies the limits and the
 * data type. keypad_compilePage reads the line again and writes the touch header and key area. It
 * then places the keypad page through keyboardGeometry and fills the payload fields after the
 * header.
 */
#include "designer/kinds/keypad/keypad.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/button/touchkey.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/keypad/keyboardgeometry.h"
#include "designer/kinds/kindsupport.h"
#include "shared/datatypes.h"
#include "shared/options.h"

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

int keypad_colourBit(const QString &colour)
{
    return colour == QLatin1String("Black") ? 0 : 1;
}

quint16 keypad_byteLengthOf(const QString &dataType)
{
    // Any code the switch does not list falls to the default of 2 bytes.
    switch (pelmora::dataTypeCode(dataType)) {
    case 0x00:
    case 0x80:
        return 1;
    case 0x02:
    case 0x82:
        return 4;
    case 0x83:
        return 8;
    default:
        return 2;
    }
}

void keypad_toCfgLine(QString &line, const KeypadRecord &r)
{
    // This field order must match what keypad_fromCfgLine reads back. Moving a field breaks the
    // reading of saved lines.
    line = CfgLineWriter(r.objectName)
               .address(r.writeAddr)
               .number(r.byteLength)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .number(r.kpad_X).number(r.kpad_Y)
               .number(r.input_X).number(r.input_Y)
               .number(r.input_Max).number(r.input_Min)
               .number(r.integerDigit).number(r.decimalDigit).number(r.fontWidth)
               .plainText(r.inputLimit)
               .plainText(r.alignment)
               .plainText(r.cursorColor)
               .plainText(r.fontID)
               .plainText(r.dataType)
               .plainText(r.pageID)
               .plainText(r.reservedText)
               .colour(r.fontColor)
               .plainText(r.name)
               .plainText(r.reportToHost)
               .plainText(r.backgroundPage)
               .plainText(r.hostControl)
               .address(r.hostControl_triggerValue)
               .finish(r.lockState);
}

void keypad_fromCfgLine(KeypadRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.writeAddr = quint16(in.hex());
    r.byteLength = quint16(in.number());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.kpad_X = quint16(in.number());
    r.kpad_Y = quint16(in.number());
    r.input_X = quint16(in.number());
    r.input_Y = quint16(in.number());
    // The limits keep their sign; an upper limit below the lower one becomes the lower one
    // plus one (in 32 bits).
    r.input_Max = signedDigitsValue(in.nextField());
    r.input_Min = signedDigitsValue(in.nextField());
    // For example, a Min of 100 and a Max of 50 give a Max of 101. Equal limits stay as they are.
    if (r.input_Max < r.input_Min)
        r.input_Max = qint32(quint32(r.input_Min) + 1u);
    r.integerDigit = quint8(in.number());
    r.decimalDigit = quint8(in.number());
    r.fontWidth = quint8(in.number());
    r.inputLimit = in.plainText();
    r.alignment = in.plainText();
    r.cursorColor = in.plainText();
    r.fontID = in.plainText();
    r.dataType = in.plainText();
    // A saved type of long is read as longlong, so keypad_byteLengthOf gives it 8 bytes.
    if (r.dataType == QLatin1String("long"))
        r.dataType = QStringLiteral("longlong");
    r.pageID = in.plainText();
    // From the reserved text on, a ";" ends a field too.
    r.reservedText = in.plainText(true);
    r.fontColor = quint32(in.hex(true));
    // The remaining fields are the tail shared with the other keyboard entry kinds.
    readKeyboardLineEnd(in, r);
}

int keypad_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    namespace f = pelmora::records::keypad;
    KeypadRecord r;
    // The element is built from a fresh record of the line, so the work record is left as it was.
    keypad_fromCfgLine(r, line);
    writeTouchHeader(out, *touchKindByPrefix("keypad"), r.reportToHost, c.pagePassFlag, keypadPayloadLength);
    // Every field offset below counts from p, the start of the payload just after the touch
    // header.
    uchar *p = out + kTouchHeaderSize;
    // The widget's rectangle is turned into panel coordinates with inclusive edges. The
    // hostControl enable state and its trigger value go into the key area with it.
    putKeyArea(p, {f::left, f::top, f::right, f::bottom}, c, QRect(r.x, r.y, r.w, r.h), KeyEdges::Inclusive,
               isEnabled(r.hostControl), r.hostControl_triggerValue);
    putField(p, f::writeAddr, r.writeAddr);
    putField(p, f::dataType, pelmora::dataTypeCode(r.dataType));
    putField(p, f::integerDigit, r.integerDigit);
    putField(p, f::decimalDigit, r.decimalDigit);
    // kpad_X and kpad_Y place the keypad page's corner on the panel, while the input point is
    // turned only within that page. For example, at rotation 1 on a 480 x 272 page, input (20, 10)
    // becomes (262, 20).
    const KeyboardGeometry g = keyboardGeometry(c, r.pageID, r.kpad_X, r.kpad_Y);
    putField(p, f::keypadX, g.cornerX);
    putField(p, f::keypadY, g.cornerY);
    putField(p, f::inputX, g.pointX(r.input_X, r.input_Y));
    putField(p, f::inputY, g.pointY(r.input_X, r.input_Y));
    putField(p, f::fontID, quint32(fontIdOf(r.fontID)));
    putField(p, f::fontWidth, r.fontWidth);
    putField(p, f::cursorColour, quint32(keypad_colourBit(r.cursorColor)));
    putField(p, f::pageID, pageIdWord(r.pageID));
    // Only text that isTrueText accepts turns the limit check on.
    putField(p, f::inputLimit, pelmora::isTrueText(r.inputLimit) ? 1u : 0u);
    // Signed limits go out as their 32-bit pattern, so -5 becomes 0xFFFFFFFB.
    putField(p, f::inputMax, quint32(r.input_Max));
    putField(p, f::inputMin, quint32(r.input_Min));
    putField(p, f::alignment, quint32(pelmora::horizontalAlignmentOf(r.alignment)));
    // The colour is written at its offset in the context's colour format, not as a plain field.
    putColour(p + f::fontColor.offset, r.fontColor, c.colourFormat);
    // The size is fixed; what the line holds never changes it.
    return keypadElementSize;
}

}  // namespace kestrune
