/*
 * Builds the text a label shows, taken either from variable memory or from a static text of the
 * current language in the flash image, and draws it through the text engine. labelDraw resolves
 * fields, text, font address, encoding and glyph size into one LabelDraw, which label_text,
 * label_show and label_drawVice all share. label_show draws a page label at its own position, over
 * the GIF layer when the overlay flag is set. label_drawVice draws into a box placed relative to
 * its owner for composition.
 */
#include "emulator/elements/textelements.h"

#include "emulator/elements/elementsupport.h"
#include "emulator/elements/kindfields.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/glyphs.h"
#include "emulator/engine/text.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"
#include "shared/resourceparts.h"

namespace vimbrel::elements {

namespace fl = pelmora::flash;

namespace {

// Static text constantNum (from 1) of the current language: its bytes (cut to the
// buffer), colour and font. False when the table holds no such text.
bool staticText(quint16 constantNum, QByteArray *text, quint32 *colour, quint8 *fontID)
{
    // The word after the table start holds the number of texts per language.
    const quint32 count = engine.directory[fl::ConstantTextStart + 1];
    if (constantNum == 0 || constantNum > count)
        return false;
    // Entries are grouped by language, each group holding count entries. With count 20, language 2
    // and constantNum 5, the index is 2*20+4 = 44, and the entry lies 44 entry sizes past the
    // table start; quint64 keeps the product from wrapping.
    const quint64 entry = quint64(engine.directory[fl::ConstantTextStart])
                          + quint64(pelmora::parts::kConstantEntrySize)
                                * (quint64(engine.currentLanguage) * count + constantNum - 1);
    // The entry must lie wholly in the flash image before its address word is read.
    if (!flashSpanInside(entry, pelmora::parts::kConstantEntrySize))
        return false;
    const quint32 address = flashU32(entry);
    if (address == pelmora::parts::kNoConstantText)
        return false;
    const pelmora::parts::ConstantTextHead head = readConstantTextRecordHead(address);
    *colour = head.colour;
    *fontID = head.fontId;
    // The text bytes follow the record header, and a longer text is cut to kLabelTextBuffer bytes.
    const int length = qMin<int>(head.count, kLabelTextBuffer);
    text->resize(length);
    flashRead(text->data(), address + pelmora::parts::kConstantRecordHeaderSize, length);
    return true;
}

// The label's own tag table: GB, GK, BG, AS, un and SS give their mode (the numbers of
// fontbin::Encoding); any other tag, "UN", "GT" and "TF" among them, keeps fallback.
quint8 encodingOfTag(const pelmora::fontbin::Header &font, quint8 fallback)
{
    namespace fb = pelmora::fontbin;
    switch (font.encoding) {
    case fb::GB2312:
    case fb::GBK:
    case fb::BIG5:
    case fb::Ascii:
    case fb::UnicodeWidth:
    case fb::String:
        return quint8(font.encoding);
    default:
        return fallback;
    }
}

QByteArray variableText(quint32 byteAddress, quint16 wordLength)
{
    // Each word holds two bytes; a wordLength of 10 reads 20 bytes, capped at kLabelTextBuffer.
    QByteArray text(qMin(2 * int(wordLength), kLabelTextBuffer), '\0');
    readVariableBytes(byteAddress, text.data(), text.size());
    return text;
}

// What a label draws: its fields, text, font and how the text is encoded.
struct LabelDraw {
    LabelFields f;
    QByteArray text;
    quint32 font = 0;
    quint8 encoding = 0, glyphWidth = 0, glyphHeight = 0;
};

// False when the label draws nothing: a page label whose address fails the test, or whose
// static text is missing. A vice label without its static text shows its variable.
bool labelDraw(quint8 mode, const QByteArray &record, bool vice, LabelDraw *d)
{
    LabelFields &f = d->f;
    f = labelFields(mode, record, vice);
    // The address used by vice labels is twice the word address, kept to 16 bits. Page labels
    // replace it through textByteAddress and draw nothing if it refuses.
    quint32 address = quint16(2u * f.writeAddr);
    if (!vice && !textByteAddress(f.writeAddr, &address))
        return false;
    // staticText writes its colour and font straight into f, so a found static text overrides the
    // record's foreground and fontID, and the font lookup below uses the new font.
    const bool isStatic = f.labelMode == 1 && staticText(f.constantNum, &d->text, &f.foreground, &f.fontID);
    // For a vice label, a missing static text falls through to the variable branch instead of
    // drawing nothing.
    if (!vice && f.labelMode == 1 && !isStatic)
        return false;
    d->font = fontAddress(f.fontID);
    if (isStatic) {
        // A static text takes tag, width and height from the font's head, the tag through the
        // label's own table (encodingOfTag).
        const pelmora::fontbin::Header head = fontHeaderAt(d->font);
        // When the font's tag is not in the label's table, the record's own encoding is kept.
        d->encoding = encodingOfTag(head, f.encoding);
        d->glyphWidth = quint8(head.width);
        d->glyphHeight = quint8(head.height);
    } else {
        d->encoding = f.encoding;
        d->glyphWidth = f.fontWidth;
        d->glyphHeight = f.fontHeight;
        // Only the variable branch reads variable memory; its glyph size comes from the record,
        // not from the font.
        d->text = variableText(address, f.wordLength);
    }
    return true;
}

}  // namespace

LabelFields labelFields(quint8 mode, const QByteArray &record, bool vice)
{
    namespace lf = pelmora::records::label;
    // mode 1 reads the parameter block's length instead of the record payload's.
    const Payload p = readPayload(mode, record, mode == 1 ? lf::layout.blockCount : lf::layout.payloadLength);
    LabelFields f;
    f.writeAddr = quint16(payloadField(p, lf::writeAddr));
    f.wordLength = quint16(payloadField(p, lf::wordLength));
    f.x = quint16(payloadField(p, lf::left) + popupOffsetX());
    f.y = quint16(payloadField(p, lf::top) + popupOffsetY());
    f.right = quint16(payloadField(p, lf::right) + popupOffsetX());
    f.bottom = quint16(payloadField(p, lf::bottom) + popupOffsetY());
    f.fontWidth = quint8(payloadField(p, lf::fontWidth));
    f.fontHeight = quint8(payloadField(p, lf::fontHeight));
    f.fontID = quint8(payloadField(p, lf::fontID));
    f.encoding = quint8(payloadField(p, lf::encoding));
    f.alignment = quint8(payloadField(p, lf::alignment));
    f.background = payloadField(p, lf::background);
    f.foreground = payloadField(p, lf::foreground);
    f.flags = quint8(payloadField(p, lf::flags));
    // For vice records, labelMode and constantNum are located through the overlay offset; page
    // labels pass -1.
    const int overlay = vice ? lf::layout.overlayOffset : -1;
    const pelmora::records::Field labelMode = pelmora::records::viceField(lf::labelMode, overlay);
    const pelmora::records::Field constantNum = pelmora::records::viceField(lf::constantNum, overlay);
    // The parameter block carries no static text, so mode 1 always gives labelMode 0.
    f.labelMode = mode == 1 ? 0 : quint8(payloadField(p, labelMode));
    f.constantNum = mode == 1 ? 0 : quint16(payloadField(p, constantNum));
    return f;
}

QByteArray label_text(quint8 mode, const QByteArray &record, bool vice)
{
    LabelDraw d;
    // A label that draws nothing yields an empty text.
    return labelDraw(mode, record, vice, &d) ? d.text : QByteArray();
}

void label_show(quint8 mode, const QByteArray &record)
{
    LabelDraw d;
    if (!labelDraw(mode, record, false, &d))
        return;
    const LabelFields &f = d.f;
    TextRequest r;
    r.mode = d.encoding;
    r.fontAddress = d.font;
    r.glyphWidth = d.glyphWidth;
    r.glyphHeight = d.glyphHeight;
    r.alignment = f.alignment;
    r.paint.foreground = f.foreground;
    r.paint.background = f.background;
    // Flag bit 0 fills the background and bit 1 selects draw mode 1; where a GIF backdrop lies
    // under the label's top-left corner, the background comes from source 2.
    r.paint.fillBackground = f.flags & 1;
    r.paint.backgroundSource = gifBackdropAt(f.x, f.y) ? 2 : 0;
    r.drawMode = (f.flags & 2) ? 1 : 0;
    r.left = f.x;
    r.top = f.y;
    r.right = f.right;
    r.bottom = f.bottom;
    r.text = reinterpret_cast<const quint8 *>(d.text.constData());
    r.length = quint16(d.text.size());
    if (overlayFlag(record))
        drawTextOverGif(r);
    else
        drawText(r);
}

void label_drawVice(quint8 mode, const QByteArray &record, int ownerX, int ownerY, int ownerWidth, int ownerHeight)
{
    Q_UNUSED(ownerWidth)
    Q_UNUSED(ownerHeight)
    LabelDraw d;
    // The result is not checked: with vice set, labelDraw never returns false.
    labelDraw(mode, record, true, &d);
    const LabelFields &f = d.f;
    ComposedTextRequest r;
    r.mode = d.encoding;
    r.fontAddress = d.font;
    r.glyphWidth = d.glyphWidth;
    r.glyphHeight = d.glyphHeight;
    r.alignment = f.alignment;
    r.foreground = f.foreground;
    r.background = f.background;
    r.fillBackground = f.flags & 1;
    // Coordinates are relative to the owner plus one. A label at x 120 in an owner at x 100 gets
    // r.x 21.
    r.x = quint16(f.x - ownerX + 1);
    r.y = quint16(f.y - ownerY + 1);
    // right and bottom are inclusive: x 120 with right 179 gives a box 60 pixels wide.
    r.boxWidth = quint16(f.right - f.x + 1);
    r.boxHeight = quint16(f.bottom - f.y + 1);
    r.text = reinterpret_cast<const quint8 *>(d.text.constData());
    r.length = quint16(d.text.size());
    drawTextComposed(r);
}

}  // namespace vimbrel::elements
