/*
 * Translates a number widget between its NumberRecord and its comma-separated configuration line,
 * and compiles that line into a display element and parameter-area data. number_fromCfgLine
 * normalises what it reads. Both compile entry points re-parse the line through it, so they see
 * clamped encoding, overlay and lock values. writePageElement lays out the header, the rotated
 * anchor, the fields and the unit bytes. writeVariables then stores the scaled initial value at
 * the write address and places the element's payload as the parameter block; the vice variant
 * builds the same element in a local buffer and converts it.
 */
#include "designer/kinds/number/number.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"
#include "shared/datatypes.h"
#include "shared/kindrecords.h"
#include "shared/rotation.h"

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::alignmentByte;
using pelmora::records::putField;

// Fields are written in exactly the order number_fromCfgLine reads them; moving one here without
// moving its read shifts every later field.
void number_toCfgLine(QString &line, const NumberRecord &r)
{
    line = CfgLineWriter(r.objectName)
               .address(r.writeAddr)
               .number(r.byteLength)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .number(r.fontWidth).number(r.fontID).number(r.encoding).number(r.alignment)
               .number(r.integerDigit).number(r.decimalDigit)
               .plainText(r.dataType)
               .number(r.unitSymbol_length)
               .colour(r.fontColor)
               .plainText(r.unitSymbol)
               .plainText(r.defaultNumber)
               .address(r.parameterAddr)
               .plainText(r.name)
               .plainText(r.leadingZero)
               .address(r.overlay)
               .finish(r.lockState);
}

void number_fromCfgLine(NumberRecord &r, const QString &line)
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
    r.fontWidth = quint16(in.number());
    r.fontID = quint8(in.number());
    const int encoding = in.number();
    // Encoding codes above 6 become 5; 0 to 6 pass through unchanged.
    r.encoding = quint8(encoding > 6 ? 5 : encoding);
    r.alignment = quint8(in.number());
    r.integerDigit = quint8(in.number());
    r.decimalDigit = quint8(in.number());
    boundDigitCounts(r.integerDigit, r.decimalDigit);
    r.dataType = in.plainText();
    // Only the type name "long" is remapped, to "longlong"; every other name is kept as read.
    if (r.dataType == QLatin1String("long"))
        r.dataType = QStringLiteral("longlong");
    r.unitSymbol_length = quint8(in.number());
    r.fontColor = quint32(in.hex());
    r.unitSymbol = in.plainText();
    r.defaultNumber = numberTextOf(in.nextField(true));
    r.parameterAddr = quint16(in.address(true));
    r.name = in.plainText(true);
    if (r.name.isEmpty())
        r.name = r.objectName;
    // Whatever the field holds, leadingZero always ends as one of the two words Enable or Disable.
    r.leadingZero = in.option("Enable", true) ? QStringLiteral("Enable") : QStringLiteral("Disable");
    const QByteArray overlay = in.nextField(true);
    // An empty overlay field means 0xFFFF; other values above 0x7FFF are clamped, so 0x9000
    // becomes 0x7FFF while 0xFFFF stays.
    int ov = overlay.isEmpty() ? 0xFFFF : parseHexAddrField(QString::fromUtf8(overlay));
    if (ov > 0x7FFF && ov != 0xFFFF)
        ov = 0x7FFF;
    r.overlay = quint16(ov);
    const quint16 lock = quint16(in.number(true));
    // A lock state of 0 is stored as 1; any other value is kept.
    r.lockState = lock == 0 ? 1 : lock;
}

namespace {

// Returns false for text toLongLong rejects (empty text, a lone sign, a dot, out of range),
// leaving *value at 0.
bool readInteger(const QString &text, qint64 *value)
{
    bool ok = false;
    *value = text.toLongLong(&ok);
    return ok;
}

// Multiplies by 10 `times` times, checking each step; on overflow *out is left untouched and false
// is returned, and a zero or negative count copies value unchanged.
bool scale(qint64 value, int times, qint64 *out)
{
    for (int i = 0; i < times; ++i)
        if (__builtin_mul_overflow(value, qint64(10), &value))
            return false;
    *out = value;
    return true;
}

}  // namespace

// Works in fixed point: the integer part times 10^decimalDigit plus the fraction digits cut or
// padded to decimalDigit. Tracing "-1.25" with 3 decimals: -1 scales to -1000, "25" pads to 250,
// and the leading minus gives -1000 - 250 = -1250. Unparsable integer text counts as 0, but an
// unparsable fraction fails.
bool number_initialValue(const QString &text, int decimalDigit, qint64 *value)
{
    if (decimalDigit > numberMaxDecimalDigits)
        return false;
    const int dot = text.indexOf(QLatin1Char('.'));
    qint64 integer = 0;
    // With no dot, or a dot at index 0, the whole text is read as one integer, so ".5" fails to
    // parse and yields 0.
    if (dot < 1) {
        if (!readInteger(text, &integer))
            integer = 0;
        return scale(integer, decimalDigit, value);
    }
    const QString integerText = text.left(dot);
    if (!readInteger(integerText, &integer))
        integer = 0;
    qint64 scaled = 0;
    if (!scale(integer, decimalDigit, &scaled))
        return false;
    QString fraction = text.mid(dot + 1);
    // Surplus digits are cut (truncating), missing ones filled with zeros.
    if (fraction.size() > decimalDigit)
        fraction.truncate(decimalDigit);
    qint64 f = 0;
    if (!fraction.isEmpty() && !readInteger(fraction, &f))
        return false;
    if (!scale(f, decimalDigit - fraction.size(), &f))
        return false;
    // The sign comes from the text, not from the parsed integer, so "-0.5" with 1 decimal still
    // gives 0 - 5 = -5.
    const bool negative = integerText.startsWith(QLatin1Char('-'));
    return negative ? !__builtin_sub_overflow(scaled, f, value) : !__builtin_add_overflow(scaled, f, value);
}

namespace {

// The unit length of a page element of `size` bytes.
int unitLengthOf(int size)
{
    // Inverts the size returned by writePageElement to recover the clamped unit length n.
    return size - kDisplayHeaderSize - pelmora::records::number::layout.payloadLength;
}

// Writes the page element; returns its size and the record.
int writePageElement(uchar *out, NumberRecord &r, const QString &line, CompileContext &c)
{
    number_fromCfgLine(r, line);
    // Only the element's copy of the length is clamped; r keeps the line's value.
    int n = r.unitSymbol_length;
    if (n > numberMaxUnitLength) {
        if (c.area)
            c.area->log(r.objectName, QStringLiteral(": unit is longer than %1 bytes").arg(numberMaxUnitLength));
        n = numberMaxUnitLength;
    }
    namespace f = pelmora::records::number;
    writeDisplayHeader(out, *displayKind(Number), c.pagePassFlag, r.parameterAddr, f::layout.payloadLength + n);
    uchar *p = out + kDisplayHeaderSize;
    putField(p, f::writeAddr, r.writeAddr);
    // The anchor x follows alignment: 0 keeps the left edge, 1 the centre, 2 the right edge; x 10
    // and w 100 give 10, 60 or 110.
    int ax = r.x;
    if (r.alignment == 1)
        ax = r.x + r.w / 2;
    else if (r.alignment == 2)
        ax = r.x + r.w;
    // A nonzero pass flag selects the vice page's size as the rotation frame; x travels in the low
    // 16 bits and y in the high 16, going in and coming out.
    const bool vice = c.pagePassFlag != 0;
    const quint32 point = pelmora::rotatePoint(quint32(ax & 0xFFFF) | (quint32(r.y & 0xFFFF) << 16),
                                               quint16(vice ? c.vicePageWidth : c.pagePictureWidth),
                                               quint16(vice ? c.vicePageHeight : c.pagePictureHeight),
                                               c.screenRotation);
    putField(p, f::x, point & 0xFFFF);
    putField(p, f::y, point >> 16);
    putColour(p + f::foreground.offset, r.fontColor, c.colourFormat);
    putField(p, f::fontID, r.fontID);
    putField(p, f::fontWidth, r.fontWidth);
    putField(p, f::alignment, alignmentByte(r.alignment, r.leadingZero == QLatin1String("Enable")));
    putField(p, f::integerDigits, r.integerDigit);
    putField(p, f::decimalDigits, r.decimalDigit);
    putField(p, f::dataType, pelmora::dataTypeCode(r.dataType));
    putField(p, f::unitLength, quint32(n));
    // The unit's Latin-1 bytes, zero-filled past its end.
    const QByteArray unit = r.unitSymbol.toLatin1();
    for (int i = 0; i < n; ++i)
        p[f::unitOffset + i] = i < unit.size() ? uchar(unit.at(i)) : 0;
    // The overlay field's offset depends on n because it follows the variable-length unit bytes.
    putField(p, f::overlayAfter(n), r.overlay);
    return kDisplayHeaderSize + f::layout.payloadLength + n;
}

// Without a parameter area, neither the initial value nor the block is written.
void writeVariables(const NumberRecord &r, const uchar *payload, int n, CompileContext &c)
{
    if (!c.area)
        return;
    ParameterArea &area = *c.area;
    qint64 v = 0;
    if (!number_initialValue(r.defaultNumber, r.decimalDigit, &v)) {
        area.log(r.objectName, QStringLiteral(": initial value does not fit in 64 bits"));
    } else {
        // Bit 7 of the type code is masked off, so codes differing only there share a width: 0, 1
        // and 4 take 2 bytes, 2 takes 4, any other 8. The word address is doubled into a byte
        // offset.
        const int code = pelmora::dataTypeCode(r.dataType) & 0x7F;
        const int a = 2 * int(r.writeAddr);
        const int size = code == 0 || code == 4 || code == 1 ? 2 : code == 2 ? 4 : 8;
        if (a + size - 1 >= area.limit) {
            area.log(r.objectName, QStringLiteral(": write address is more than Max value"));
        } else if (code == 0) {
            area.bytes[a + 1] = char(v & 0xFF);
        } else if (code == 4) {
            area.bytes[a] = char(v & 0xFF);
        } else {
            // Big-endian order: 0x01020304 in 4 bytes becomes 01 02 03 04.
            for (int i = 0; i < size; ++i)
                area.bytes[a + i] = char((quint64(v) >> (8 * (size - 1 - i))) & 0xFF);
        }
    }
    // The block is placed even when the initial value failed; its length ends at the overlay field
    // for this n.
    area.placeBlock(r.parameterAddr, payload, pelmora::records::number::overlayOffset(n), r.objectName, "number");
}

}  // namespace

int number_compilePage(uchar *out, const QString &line, CompileContext &context)
{
    NumberRecord r;
    const int size = writePageElement(out, r, line, context);
    // unitLengthOf(size) yields the clamped n, not the line's unitSymbol_length.
    writeVariables(r, out + kDisplayHeaderSize, unitLengthOf(size), context);
    return size;
}

int number_compileVicePage(uchar *out, const QString &line, CompileContext &context)
{
    // The buffer holds the largest element because n never exceeds numberMaxUnitLength.
    uchar page[numberMaxElementSize];
    NumberRecord r;
    const int size = writePageElement(page, r, line, context);
    writeVariables(r, page + kDisplayHeaderSize, unitLengthOf(size), context);
    return writeViceFromDisplay(out, page, size, pelmora::records::number::overlayOffset(unitLengthOf(size)));
}

}  // namespace kestrune
