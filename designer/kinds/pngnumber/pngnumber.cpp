/*
 * Does for an icon-digit number what number.cpp does for a font number: it reads and writes the
 * configuration line, compiles a fixed-size element whose initial value goes through
 * storeTypedValue, and draws a preview. The preview first turns defaultNumber into a list of icon
 * offsets (0 to 9 for digits, 10 for the point, 11 for the minus). pngNumber_drawPreview then
 * draws those pictures from the icon set starting at firstIcon and sizes the strip from the same
 * list. Unlike the number line, this line starts with the parameter address and keeps alignment as
 * text.
 */
#include "designer/kinds/pngnumber/pngnumber.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/common/designerstate.h"
#include "designer/common/picturepreview.h"
#include "designer/kinds/icondigit.h"
#include "designer/kinds/kindsupport.h"
#include "designer/kinds/number/number.h"
#include "shared/datatypes.h"
#include "shared/options.h"

#include <QPainter>
#include <QVector>

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::alignmentByte;
using pelmora::records::putField;

// Field order must match pngNumber_fromCfgLine, with the parameter address first.
void pngNumber_toCfgLine(QString &line, const PngNumberRecord &r)
{
    line = CfgLineWriter(r.objectName)
               .address(r.parameterAddr)
               .address(r.writeAddr)
               .number(r.byteLength)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .number(r.integerDigit).number(r.decimalDigit)
               .plainText(r.dataType)
               .plainText(r.alignment)
               .plainText(r.firstIcon)
               .plainText(r.lastIcon)
               .plainText(r.defaultNumber)
               .plainText(r.name)
               .plainText(r.leadingZero)
               .address(r.overlay)
               .finish(r.lockState);
}

void pngNumber_fromCfgLine(PngNumberRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.parameterAddr = quint16(in.address());
    r.writeAddr = quint16(in.hex());
    r.byteLength = quint16(in.number());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.integerDigit = quint8(in.number());
    r.decimalDigit = quint8(in.number());
    boundDigitCounts(r.integerDigit, r.decimalDigit);
    r.dataType = in.plainText(true);
    if (r.dataType == QLatin1String("long"))
        r.dataType = QStringLiteral("longlong");
    // Alignment stays a name; horizontalAlignmentOf turns it into a code when compiling and
    // drawing.
    r.alignment = in.plainText(true);
    r.firstIcon = in.plainText(true);
    r.lastIcon = in.plainText(true);
    r.defaultNumber = numberTextOf(in.nextField(true));
    r.name = in.plainText(true);
    if (r.name.isEmpty())
        r.name = r.objectName;
    r.leadingZero = in.option("Enable", true) ? QStringLiteral("Enable") : QStringLiteral("Disable");
    r.overlay = readOverlayField(in);
    r.lockState = readLockField(in);
}

namespace {

PngNumberRecord writePageElement(uchar *out, const QString &line, const CompileContext &c)
{
    PngNumberRecord r;
    pngNumber_fromCfgLine(r, line);
    namespace f = pelmora::records::pngNumber;
    // The payload length is fixed because this element carries no unit bytes.
    writeDisplayHeader(out, *displayKind(PngNumber), c.pagePassFlag, r.parameterAddr, f::layout.payloadLength);
    uchar *p = out + kDisplayHeaderSize;
    putField(p, f::writeAddr, r.writeAddr);
    putField(p, f::dataType, pelmora::dataTypeCode(r.dataType));
    const int alignment = pelmora::horizontalAlignmentOf(r.alignment);
    // The rotated anchor packs x in the low 16 bits and y in the high 16, as the two fields below
    // unpack it.
    const quint32 anchor = c.rotatePoint(anchorX(r.x, r.w, alignment), r.y);
    putField(p, f::x, anchor & 0xFFFF);
    putField(p, f::y, anchor >> 16);
    putField(p, f::integerDigits, r.integerDigit);
    putField(p, f::decimalDigits, r.decimalDigit);
    putField(p, f::alignment, alignmentByte(alignment, r.leadingZero == QLatin1String("Enable")));
    putField(p, f::firstIcon, iconIdWord(r.firstIcon));
    putField(p, f::lastIcon, iconIdWord(r.lastIcon));
    putField(p, f::overlay, r.overlay);
    // Returns the parsed record so the caller can write the variables without parsing again.
    return r;
}

void writeVariables(const PngNumberRecord &r, const uchar *payload, CompileContext &c)
{
    if (!c.area)
        return;
    ParameterArea &area = *c.area;
    qint64 value = 0;
    const int code = pelmora::dataTypeCode(r.dataType);
    if (!number_initialValue(r.defaultNumber, r.decimalDigit, &value)) {
        area.log(r.objectName, QStringLiteral(": initial value does not fit in 64 bits"));
    } else if (!storeTypedValue(area, r.writeAddr, code, value)) {
        const int width = typedValueWidth(code);
        area.log(r.objectName, width == 2 || width == 4 ? QStringLiteral(":  more than Max value")
                                                        : QStringLiteral(": write address is more than Max value"));
    }
    // As for the font number, the block is placed even if the initial value failed.
    area.placeBlock(r.parameterAddr, payload, pngNumberBlockCount, r.objectName, "PngNumber");
}

}  // namespace

int pngNumber_compilePage(uchar *out, const QString &line, CompileContext &context)
{
    const PngNumberRecord r = writePageElement(out, line, context);
    writeVariables(r, out + kDisplayHeaderSize, context);
    // The element size never depends on the line.
    return pngNumberElementSize;
}

int pngNumber_compileVicePage(uchar *out, const QString &line, CompileContext &context)
{
    uchar page[pngNumberElementSize];
    const PngNumberRecord r = writePageElement(page, line, context);
    writeVariables(r, page + kDisplayHeaderSize, context);
    // The display element is built in the local buffer first, then converted into the vice
    // element.
    return writeViceFromDisplay(out, page, pngNumberElementSize, pngNumberOverlayOffset);
}

// Tracing "-12.5" with 2 decimals and 3 integer digits, leading zero off: the value is -1250, and
// the magnitude 1250 splits at 100 into 12 and 50. The offsets are 11, 1, 2, 10, 5, 0.
QVector<int> pngNumber_previewOffsets(const PngNumberRecord &r)
{
    const QString text = r.defaultNumber;
    const int dd = r.decimalDigit;
    qint64 value = 0;
    if (!number_initialValue(text, dd, &value))
        value = 0;
    const int dot = text.indexOf(QLatin1Char('.'));
    // The sign is also taken from text with a dot, so "-0.0" shows a minus though its value is 0.
    // Text that number_initialValue rejects shows as 0.
    bool negative = dot >= 1 && text.startsWith(QLatin1Char('-'));
    if (value < 0)
        negative = true;
    // The magnitude in unsigned arithmetic: the most negative value has no signed opposite.
    quint64 integer = value < 0 ? 0 - quint64(value) : quint64(value);
    quint64 fraction = 0;
    if (dd > 0) {
        // 10^dd beyond 64 bits is above every value: all of it is fraction.
        quint64 scale = 1;
        bool beyond = false;
        for (int i = 0; i < dd && !beyond; ++i)
            beyond = __builtin_mul_overflow(scale, quint64(10), &scale);
        fraction = beyond ? integer : integer % scale;
        integer = beyond ? 0 : integer / scale;
    }
    // Higher digits than integerDigit are dropped (10^19 no longer fits: nothing to drop).
    if (r.integerDigit < 19) {
        quint64 modulus = 1;
        for (int i = 0; i < r.integerDigit; ++i)
            modulus *= 10;
        integer %= modulus;
    }

    QVector<int> offsets;
    if (negative)
        offsets.append(11);
    QVector<int> digits;
    // With leading zero on, exactly integerDigit digits are produced, zeros included; with it off,
    // only the significant ones.
    if (r.leadingZero == QLatin1String("Enable")) {
        quint64 v = integer;
        for (int i = 0; i < r.integerDigit; ++i, v /= 10)
            digits.prepend(int(v % 10));
    } else {
        for (quint64 v = integer; v > 0; v /= 10)
            digits.prepend(int(v % 10));
    }
    // A zero integer part still shows a single 0 digit.
    if (digits.isEmpty())
        digits.append(0);
    offsets += digits;
    if (dd > 0) {
        offsets.append(10);
        QVector<int> fractionDigits;
        quint64 v = fraction;
        // The fraction always gets dd digits, so "1.05" with dd 2 gives fraction 5, drawn as 0
        // then 5.
        for (int i = 0; i < dd; ++i, v /= 10)
            fractionDigits.prepend(int(v % 10));
        offsets += fractionDigits;
    }
    return offsets;
}

QImage pngNumber_drawPreview(const PngNumberRecord &r)
{
    const QSize size = previewSize(r.w, r.h);
    const QImage blank = transparentImage(size.width(), size.height());
    const IconSet icons(r.firstIcon);
    // An unfound icon set, or a first icon id not below the last, gives the transparent blank.
    if (!icons.found() || iconIdOf(r.firstIcon) >= iconIdOf(r.lastIcon))
        return blank;
    const QImage digit0 = projectIconPicture(projectDir, r.firstIcon);
    // Every digit is taken as wide as the first icon, the digit 0; point and minus use their own
    // widths, or 0 when absent.
    const int d = digit0.width();
    const int height = digit0.height();
    const int pointWidth = icons.has(10) ? icons.picture(10).width() : 0;
    const int minusWidth = icons.has(11) ? icons.picture(11).width() : 0;

    const QVector<int> offsets = pngNumber_previewOffsets(r);
    const bool negative = !offsets.isEmpty() && offsets.first() == 11;
    const int dd = r.decimalDigit;
    // Integer digits are what remains of the offsets after the sign and after the point plus
    // decimals; the trace above gives 6 - 1 - 3 = 2.
    const int integerDigits = offsets.size() - (negative ? 1 : 0) - (dd > 0 ? dd + 1 : 0);
    const int stripWidth = d * (integerDigits + dd) + (negative ? minusWidth : 0) + (dd > 0 ? pointWidth : 0);

    QImage strip = transparentImage(stripWidth, height);
    if (!strip.isNull()) {
        QPainter painter(&strip);
        icons.draw(painter, offsets, 0);
    }
    const int w = size.width();
    // The result is as tall as the digit pictures, not as h.
    QImage result = transparentImage(w, height);
    if (result.isNull() || strip.isNull())
        return result;
    int x = 0;
    // Alignment applies only when the strip fits; a wider strip starts at 0 and is clipped on the
    // right.
    if (stripWidth <= w) {
        const int alignment = pelmora::horizontalAlignmentOf(r.alignment);
        if (alignment == 1)
            x = (w - stripWidth) / 2;
        else if (alignment == 2)
            x = w - stripWidth;
    }
    QPainter painter(&result);
    painter.drawImage(x, 0, strip);
    return result;
}

QImage pngNumber_previewOfLine(const QString &line)
{
    PngNumberRecord r;
    pngNumber_fromCfgLine(r, line);
    // A restored widget shows its pictures only once both are chosen.
    if (r.firstIcon.isEmpty() || r.lastIcon.isEmpty())
        return QImage();
    return pngNumber_drawPreview(r);
}

}  // namespace kestrune
