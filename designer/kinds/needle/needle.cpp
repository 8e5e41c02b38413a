/*
 * Reads and writes the needle's configuration line, bounds its angles and number digits, turns the
 * number's default text into a scaled integer, and compiles the needle into a display element.
 * needle_compilePage ties these together. It parses the line through needle_fromCfgLine, which
 * applies every bound, and writes the header and fields. It then looks the animation's frames up
 * in the context's frame table by needle_sameAnimation. When the context has a parameter area, it
 * also stores both variables' initial values and places the parameter block.
 */
#include "designer/kinds/needle/needle.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"
#include "shared/datatypes.h"
#include "shared/options.h"
#include "shared/rgb565.h"

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::alignmentByte;
using pelmora::records::putField;

namespace {


// Digits of the number: the decimals at most 18, the integer digits at most what is left,
// so that 10^(integer + decimal digits) stays within 64 bits.
void boundNeedleDigits(quint8 &integerDigits, quint8 &decimalDigits)
{
    // Decimals are capped first and keep their count: integer 10, decimal 15 stays decimal 15 and
    // becomes integer min(10, 18 - 15) = 3.
    decimalDigits = quint8(qMin(int(decimalDigits), needleMaxDigits));
    integerDigits = quint8(qMin(int(integerDigits), needleMaxDigits - decimalDigits));
}

}  // namespace

void needle_setSizeDefaults(NeedleRecord &r, int w, int h)
{
    // Example for a 200 x 100 widget: pivot (100, 75), needle_W 20, needle_L1 75 * 4 / 5 = 60,
    // needle_L2 100 * 3 / 20 = 15.
    const int pivotY = h * 3 / 4;
    r.pivot_X = quint16(w / 2);
    r.pivot_Y = quint16(pivotY);
    r.needle_W = quint16(w / 10);
    r.needle_L1 = quint16(pivotY * 4 / 5);
    r.needle_L2 = quint16(h * 3 / 20);
}

void needle_toCfgLine(QString &line, const NeedleRecord &r)
{
    // The field order here is the order needle_fromCfgLine reads them in; colours go out through
    // colour() and are read back as hex, and the lock state closes the line.
    line = CfgLineWriter(r.objectName)
               .address(r.parameterAddr)
               .address(r.writeAddr)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .plainText(r.background)
               .number(r.pivot_X).number(r.pivot_Y)
               .number(r.startAngle).number(r.finalAngle).number(r.step)
               .number(r.defaultValue)
               .plainText(r.swing)
               .plainText(r.pivotIcon)
               .plainText(r.needleType)
               .number(r.needle_W).number(r.needle_L1)
               .colour(r.needle_C1)
               .number(r.needle_L2)
               .colour(r.needle_C2)
               .plainText(r.needleIcon)
               .plainText(r.showNumber)
               .address(r.showNumber_numberAddr)
               .plainText(r.showNumber_defaultNumber)
               .plainText(r.showNumber_dataType)
               .number(r.showNumber_promptNum_X).number(r.showNumber_promptNum_Y)
               .plainText(r.showNumber_firstIcon)
               .plainText(r.showNumber_lastIcon)
               .plainText(r.showNumber_alignment)
               .plainText(r.showNumber_leadingZero)
               .number(r.showNumber_integerDigit).number(r.showNumber_decimalDigit)
               .plainText(r.name)
               .finish(r.lockState);
}

void needle_fromCfgLine(NeedleRecord &r, const QString &line)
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
    r.background = in.plainText();
    r.pivot_X = quint16(in.number());
    r.pivot_Y = quint16(in.number());
    r.startAngle = quint16(in.number());
    r.finalAngle = quint16(in.number());
    // The angles are bounded before the default value is clamped, so the clamp below works on the
    // bounded range.
    needle_boundAngles(r.startAngle, r.finalAngle);
    r.step = quint16(in.number());
    // A step of 0 reads as 1.
    if (r.step == 0)
        r.step = 1;
    r.defaultValue = qint16(in.number());
    // The clamp applies only when start lies below final: start 30, final 120 and default 200 give
    // 120, while start = final = 90 leaves the default as read.
    if (r.startAngle < r.finalAngle)
        r.defaultValue = qint16(qBound(int(r.startAngle), int(r.defaultValue), int(r.finalAngle)));
    r.swing = in.plainText();
    r.pivotIcon = in.plainText();
    r.needleType = in.plainText();
    r.needle_W = quint16(in.number());
    r.needle_L1 = quint16(in.number());
    r.needle_C1 = quint32(in.hex());
    r.needle_L2 = quint16(in.number());
    r.needle_C2 = quint32(in.hex());
    r.needleIcon = in.plainText();
    r.showNumber = in.plainText();
    r.showNumber_numberAddr = quint16(in.hex());
    r.showNumber_defaultNumber = in.plainText();
    r.showNumber_dataType = in.plainText();
    r.showNumber_promptNum_X = quint16(in.number());
    r.showNumber_promptNum_Y = quint16(in.number());
    r.showNumber_firstIcon = in.plainText();
    r.showNumber_lastIcon = in.plainText();
    r.showNumber_alignment = in.plainText();
    // Only a field matching the "Enable" option yields "Enable"; any other text becomes "Disable".
    r.showNumber_leadingZero = in.option("Enable") ? QStringLiteral("Enable") : QStringLiteral("Disable");
    r.showNumber_integerDigit = quint8(in.number());
    r.showNumber_decimalDigit = quint8(in.number());
    // After this, 10^(integer + decimal digits) fits in 64 bits for the glyph and value
    // conversions.
    boundNeedleDigits(r.showNumber_integerDigit, r.showNumber_decimalDigit);
    r.name = in.plainText(true);
    // An empty display name falls back to the object name.
    if (r.name.isEmpty())
        r.name = r.objectName;
    r.lockState = readLockField(in);
}

namespace {

// Text that is not a whole integer, such as "1.5", "abc" or "", gives 0.
qint64 integerOf(const QString &text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    return ok ? v : 0;
}

// Multiplies by 10 once per unit of exponent, checking each step for overflow; an exponent of 0 or
// less returns the value unchanged, and *out is left untouched on failure.
bool timesPowerOfTen(qint64 value, int exponent, qint64 *out)
{
    for (int i = 0; i < exponent; ++i)
        if (__builtin_mul_overflow(value, qint64(10), &value))
            return false;
    *out = value;
    return true;
}

}  // namespace

// Example, "12.345" with 2 decimals: 12 * 100 = 1200, the fraction cut to "34" adds 34, giving
// 1234. "-1.5" gives -100 - 50 = -150. Decimals are bounded to 0..18 first.
bool needle_numberValue(const QString &text, int decimalDigits, qint64 *value, bool *negative)
{
    const int d = qBound(0, decimalDigits, needleMaxDigits);
    bool minus = false;
    qint64 v = 0;
    const int point = text.indexOf(QLatin1Char('.'));
    // No point, or a point at index 0, reads the whole text as one integer; ".5" is therefore no
    // integer and gives 0.
    if (point <= 0) {
        if (!timesPowerOfTen(integerOf(text), d, &v))
            return false;
    } else {
        const QString integerText = text.left(point);
        qint64 integer = 0;
        if (!timesPowerOfTen(integerOf(integerText), d, &integer))
            return false;
        // The fraction is cut, not rounded: "1.239" with 2 decimals keeps "23".
        const QString fractionText = text.mid(point + 1).left(d);
        qint64 fraction = 0;
        // The missing places are filled by scaling: fraction "5" with 2 decimals has exponent 1
        // and gives 50.
        if (!timesPowerOfTen(integerOf(fractionText), d - fractionText.size(), &fraction))
            return false;
        // The sign comes from the text, since "-0.5" has integer part 0: it gives 0 - 50 = -50,
        // and negative is true.
        minus = integerText.startsWith(QLatin1Char('-'));
        if (minus ? __builtin_sub_overflow(integer, fraction, &v) : __builtin_add_overflow(integer, fraction, &v))
            return false;
    }
    *value = v;
    if (negative)
        *negative = minus || v < 0;
    return true;
}


// Examples: start 400 and final 10 give 359 and 360; start 100 and final 50 give 100 and 101.
void needle_boundAngles(quint16 &startAngle, quint16 &finalAngle)
{
    if (startAngle > 359)
        startAngle = 359;
    if (finalAngle < startAngle)
        finalAngle = quint16(startAngle + 1);
    if (finalAngle > 360)
        finalAngle = 360;
}

// needle_compilePage uses this to find a needle's frames in the context's table.
bool needle_sameAnimation(const NeedleFrameRange &a, const NeedleFrameRange &b)
{
    return a.startAngle == b.startAngle && a.finalAngle == b.finalAngle && a.step == b.step
        && a.needleIcon == b.needleIcon;
}

// The word address is doubled into a byte offset. Bit 7 of the type code is masked off. Code 2
// takes 4 bytes, code 3 takes 8, and any other code takes 2. Example: number address 0x10 with
// code 2 writes bytes 32..35, and only if byte 35 lies below both the limit and the buffer's size.
bool needle_storeNumber(ParameterArea &area, int numberAddr, const QString &dataType, qint64 value)
{
    const int code = pelmora::dataTypeCode(dataType) & 0x7F;
    const qint64 a = 2 * qint64(numberAddr);
    const int width = code == 2 ? 4 : code == 3 ? 8 : 2;
    if (a < 0 || a + width - 1 >= area.limit || a + width - 1 >= area.bytes.size())
        return false;
    char *bytes = area.bytes.data() + a;
    // Code 0 zeroes the word's first byte and puts the value's low byte in the second.
    if (code == 0) {
        bytes[0] = 0;
        bytes[1] = char(value & 0xFF);
    } else if (code == 4) {
        // Only the first byte is written; the word's second byte keeps what it held.
        bytes[0] = char(value & 0xFF);  // the high half of the word
    } else {
        // High byte first: 0x1234 in 2 bytes is 0x12, 0x34; a negative value fills all bytes from
        // its 64-bit two's complement, so it comes out sign-extended.
        for (int i = 0; i < width; ++i)
            bytes[i] = char((quint64(value) >> (8 * (width - 1 - i))) & 0xFF);
    }
    return true;
}

int needle_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    NeedleRecord r;
    // Parsing through needle_fromCfgLine means the element carries bounded angles, a nonzero step
    // and bounded digits.
    needle_fromCfgLine(r, line);
    namespace f = pelmora::records::needle;
    writeDisplayHeader(out, *displayKind(Needle), c.pagePassFlag, r.parameterAddr, needlePayloadLength);
    uchar *p = out + kDisplayHeaderSize;

    // Turned within the page frame in every pass of the page builder.
    int x = 0, y = 0, w = 0, h = 0;
    // The pivot and the number's position are relative to the widget, so r.x and r.y are added to
    // put them in page coordinates before turning.
    c.rotateRectInPage(r.x, r.y, r.w, r.h, &x, &y, &w, &h);
    // The turned point comes back packed: X in the low 16 bits, Y in the high 16, split this way
    // in the fields below.
    const quint32 pivot = c.rotatePointInPage(r.x + r.pivot_X, r.y + r.pivot_Y);
    const quint32 number = c.rotatePointInPage(r.x + r.showNumber_promptNum_X, r.y + r.showNumber_promptNum_Y);

    putField(p, f::writeAddr, r.writeAddr);
    putField(p, f::background, iconIdWord(r.background));
    putField(p, f::x, quint32(x));
    putField(p, f::y, quint32(y));
    putField(p, f::w, quint32(w));
    putField(p, f::h, quint32(h));
    putField(p, f::pivotX, pivot & 0xFFFF);
    putField(p, f::pivotY, pivot >> 16);
    putField(p, f::startAngle, r.startAngle);
    putField(p, f::finalAngle, r.finalAngle);
    putField(p, f::step, r.step);
    // Only the exact text "Enable" gives 1.
    putField(p, f::swing, r.swing == QLatin1String("Enable") ? 1 : 0);
    putField(p, f::pivotIcon, iconIdWord(r.pivotIcon));
    putField(p, f::showNumber, r.showNumber == QLatin1String("Enable") ? 1 : 0);
    putField(p, f::numberAddr, r.showNumber_numberAddr);
    // Here the full type code goes into the element, bit 7 included, unlike the masked code used
    // for storing.
    putField(p, f::dataType, pelmora::dataTypeCode(r.showNumber_dataType));
    putField(p, f::numberX, number & 0xFFFF);
    putField(p, f::numberY, number >> 16);
    putField(p, f::firstIcon, iconIdWord(r.showNumber_firstIcon));
    putField(p, f::lastIcon, iconIdWord(r.showNumber_lastIcon));
    putField(p, f::alignment, alignmentByte(pelmora::horizontalAlignmentOf(r.showNumber_alignment),
                                            r.showNumber_leadingZero == QLatin1String("Enable")));
    putField(p, f::integerDigits, r.showNumber_integerDigit);
    putField(p, f::decimalDigits, r.showNumber_decimalDigit);
    putField(p, f::needleType, quint32(pelmora::needleTypeCode(r.needleType)));
    putField(p, f::needleW, r.needle_W);
    putField(p, f::needleL1, r.needle_L1);
    putField(p, f::needleC1, pelmora::storedColour(r.needle_C1, c.colourFormat));
    putField(p, f::needleL2, r.needle_L2);
    putField(p, f::needleC2, pelmora::storedColour(r.needle_C2, c.colourFormat));

    // Every needle looks its animation up, whatever its type.
    NeedleFrameRange own;
    own.startAngle = r.startAngle;
    own.finalAngle = r.finalAngle;
    own.step = r.step;
    own.needleIcon = r.needleIcon;
    // Both frames stay 0xFFFF when there is no frame table or no entry matches; the first matching
    // entry wins.
    quint16 firstFrame = 0xFFFF;
    quint16 lastFrame = 0xFFFF;
    const QVector<NeedleFrameRange> noFrames;
    for (const NeedleFrameRange &a : c.needleFrames ? *c.needleFrames : noFrames) {
        if (needle_sameAnimation(a, own)) {
            firstFrame = a.firstFrame;
            lastFrame = a.lastFrame;
            break;
        }
    }
    putField(p, f::firstFrame, firstFrame);
    putField(p, f::lastFrame, lastFrame);
    putField(p, f::needleIcon, iconIdWord(r.needleIcon));

    // Without a parameter area, only the 64-byte element is written; no initial value is stored
    // and no block is placed.
    if (!c.area)
        return needleElementSize;
    ParameterArea &area = *c.area;
    // The default angle is stored as one word; a failure is only logged and compiling goes on.
    if (!storeWord(area, r.writeAddr, quint16(r.defaultValue)))
        area.log(r.objectName, QStringLiteral(": write address is more than Max value"));

    // The number's variable takes its initial value whether the number is shown or not.
    qint64 value = 0;
    // A default number that does not fit in 64 bits is logged and not stored.
    if (!needle_numberValue(r.showNumber_defaultNumber, r.showNumber_decimalDigit, &value)) {
        area.log(r.objectName, QStringLiteral(": initial value does not fit in 64 bits"));
    } else if (!needle_storeNumber(area, r.showNumber_numberAddr, r.showNumber_dataType, value)) {
        const int code = pelmora::dataTypeCode(r.showNumber_dataType) & 0x7F;
        area.log(r.objectName, code == 0 ? QStringLiteral(": write address is more than Max value")
                                         : QStringLiteral(":  more than Max value"));
    }
    // The block is placed even when storing an initial value failed.
    area.placeBlock(r.parameterAddr, p, needlePayloadLength, r.objectName, "Needle");
    return needleElementSize;
}

}  // namespace kestrune
