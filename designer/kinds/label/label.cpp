/*
 * Converts a label between its record and its comma-separated configuration line. It also compiles
 * a line into the 34-byte display element and, for a variable text, into its initial text and
 * parameter block in variable memory. Both compile entry points parse the line again through
 * writePageElement, so the line is the source, not any work record. The vice form builds the
 * display element in a local buffer and passes it to writeViceFromDisplay.
 */
#include "designer/kinds/label/label.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/label/labeltexts.h"
#include "shared/fonttextbytes.h"
#include "shared/kindrecords.h"

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

// The record is a by-value parameter, so zeroing Constant_Num for a variable text leaves the
// caller's record as it was.
void label_toCfgLine(QString &line, LabelRecord r)
{
    if (r.staticText != 1)
        r.Constant_Num = 0;
    // The field order here must match the reads in label_fromCfgLine and the field list built in
    // label_applyTable. A field out of step would shift every field after it.
    line = CfgLineWriter(r.objectName)
               .address(r.writeAddr)
               .number(r.wordLength)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .number(r.fontWidth).number(r.fontHeight).number(r.fontID).number(r.encoding)
               .number(r.alignment).number(r.backgroundColor)
               .colour(r.background_Color).colour(r.fontColor)
               .freeText(r.defaultText)
               .address(r.parameterAddr)
               .plainText(r.name)
               .plainText(r.passwordMode)
               .number(r.multiLanguage).number(r.staticText).number(r.Constant_Num)
               .address(r.overlay)
               .finish(r.lockState);
}

void label_fromCfgLine(LabelRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.writeAddr = quint16(in.hex());
    r.wordLength = quint16(in.number());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.fontWidth = quint16(in.number());
    r.fontHeight = quint16(in.number());
    r.fontID = quint8(in.number());
    const int encoding = in.number();
    // Encoding codes above 6 are stored as 5, so a "Custom" 9 read back becomes 5.
    r.encoding = quint8(encoding > 6 ? 5 : encoding);
    r.alignment = quint8(in.number());
    r.backgroundColor = quint8(in.number());
    r.background_Color = quint32(in.hex());
    r.fontColor = quint32(in.hex());
    r.defaultText = in.freeText(true);
    const QByteArray parameterAddr = in.nextField(true);
    // An empty parameter field means the label has no parameter block, marked 0xFFFF.
    r.parameterAddr = parameterAddr.isEmpty() ? 0xFFFF : quint16(parseHexField(QString::fromUtf8(parameterAddr)));
    r.name = in.plainText(true);
    if (r.name.isEmpty())
        r.name = r.objectName;
    r.passwordMode = in.option("Enable", true) ? QStringLiteral("Enable") : QStringLiteral("Disable");
    r.multiLanguage = quint8(in.number(true)) == 1 ? 1 : 0;
    r.staticText = quint8(in.number(true)) == 1 ? 1 : 0;
    r.Constant_Num = quint16(in.number(false));
    const QByteArray overlay = in.nextField(true);
    int ov = overlay.isEmpty() ? 0xFFFF : parseHexAddrField(QString::fromUtf8(overlay));
    // Overlay addresses from 0x8000 to 0xFFFE are clamped to 0x7FFF (0x9000 reads as 0x7FFF).
    // 0xFFFF stays as "no overlay".
    if (ov >= 0x8000 && ov != 0xFFFF)
        ov = 0x7FFF;
    r.overlay = quint16(ov);
    const quint16 lock = quint16(in.number(true));
    // A lock of 0 reads as 1, so lockState is never 0 after parsing.
    r.lockState = lock == 0 ? 1 : lock;
}

namespace {

// Writes the frame and the 29 payload bytes; returns the record and the font used.
LabelRecord writePageElement(uchar *out, const QString &line, CompileContext &c, BuildFont *font)
{
    LabelRecord r;
    label_fromCfgLine(r, line);
    namespace f = pelmora::records::label;
    writeDisplayHeader(out, *displayKind(Label), c.pagePassFlag, r.parameterAddr, f::layout.payloadLength);
    uchar *p = out + kDisplayHeaderSize;
    putField(p, f::writeAddr, r.writeAddr);
    putField(p, f::wordLength, r.wordLength);
    int x, y, w, h;
    // The design rectangle is rotated first. Right and bottom are inclusive: x 10 with w 100 gives
    // right 109.
    c.rotateRect(r.x, r.y, r.w, r.h, &x, &y, &w, &h);
    putField(p, f::left, quint32(x));
    putField(p, f::top, quint32(y));
    putField(p, f::right, quint32(x + w - 1));
    putField(p, f::bottom, quint32(y + h - 1));
    *font = c.fontFor(r.fontID, r.objectName);
    // Width, height and encoding come from the font the context resolved for the id, not from the
    // record's own font fields.
    putField(p, f::fontWidth, quint32(font->width));
    putField(p, f::fontHeight, quint32(font->height));
    putField(p, f::fontID, r.fontID);
    putField(p, f::encoding, quint32(font->encoding));
    putField(p, f::alignment, r.alignment);
    putColour(p + f::background.offset, r.background_Color, c.colourFormat);
    putColour(p + f::foreground.offset, r.fontColor, c.colourFormat);
    // Bit 0 is the background enable and bit 1 is password mode: an enabled background with
    // password on gives 3.
    putField(p, f::flags, quint32(r.backgroundColor | (r.passwordMode == QLatin1String("Enable") ? 2 : 0)));
    putField(p, f::overlay, r.overlay);
    putField(p, f::labelMode, r.staticText);
    putField(p, f::constantNum, r.Constant_Num);
    return r;
}

QByteArray initialTextBytes(const LabelRecord &r, int encoding)
{
    const bool units = pelmora::isUtf16FontEncoding(encoding);
    // For UTF-16 font encodings the text is first cut to wordLength characters.
    const QString text = units ? r.defaultText.left(int(r.wordLength)) : r.defaultText;
    // The bytes are capped at the variable's size in bytes: wordLength 20 allows at most 40.
    return pelmora::fontTextBytes(text, encoding).left(2 * int(r.wordLength));
}

// The initial text and the parameter block of a variable text.
void writeVariables(const LabelRecord &r, const uchar *payload, int encoding, CompileContext &c)
{
    // A static text has no variable, and without an area nothing can be placed.
    if (r.staticText == 1 || !c.area)
        return;
    if (!r.defaultText.isEmpty())
        c.area->writeInitial(2 * int(r.writeAddr), initialTextBytes(r, encoding), r.objectName);
    // The block is placed even when the default text is empty. Its contents are the payload just
    // written after the header.
    c.area->placeBlock(r.parameterAddr, payload, labelBlockCount, r.objectName, "label");
}

}  // namespace

int label_compilePage(uchar *out, const QString &line, CompileContext &context)
{
    BuildFont font;
    const LabelRecord r = writePageElement(out, line, context, &font);
    // The font's encoding is used, not the record's stored code.
    writeVariables(r, out + kDisplayHeaderSize, font.encoding, context);
    return labelElementSize;
}

int label_compileVicePage(uchar *out, const QString &line, CompileContext &context)
{
    uchar page[labelElementSize];
    BuildFont font;
    const LabelRecord r = writePageElement(page, line, context, &font);
    writeVariables(r, page + kDisplayHeaderSize, font.encoding, context);
    // The display element is built in the local page buffer. The returned size is whatever
    // writeViceFromDisplay reports.
    return writeViceFromDisplay(out, page, labelElementSize, labelOverlayOffset);
}

}  // namespace kestrune
