#include "emulator/elements/textelements.h"

#include "emulator/elements/elementsupport.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/text.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"
#include "shared/resourceparts.h"

namespace vimbrel::elements {

namespace fl = pelmora::flash;

namespace {

struct LabelFields {
    quint16 writeAddr, wordLength, x, y, right, bottom;
    quint8 fontWidth, fontHeight, fontID, encoding, alignment;
    quint32 background, foreground;
    quint8 flags, labelMode;
    quint16 constantNum;
};

// Payload bytes 0-23 are the same in page and vice records; the static-text fields follow
// the owner id in the page record (26, 27) and directly in the vice record (24, 25).
LabelFields labelFields(quint8 mode, const QByteArray &record, bool vice)
{
    const Payload p = readPayload(mode, record, mode == 1 ? 24 : 29);
    LabelFields f;
    f.writeAddr = p.u16(0);
    f.wordLength = p.u16(2);
    f.x = quint16(p.u16(4) + popupOffsetX());
    f.y = quint16(p.u16(6) + popupOffsetY());
    f.right = quint16(p.u16(8) + popupOffsetX());
    f.bottom = quint16(p.u16(10) + popupOffsetY());
    f.fontWidth = p.u8(12);
    f.fontHeight = p.u8(13);
    f.fontID = p.u8(14);
    f.encoding = p.u8(15);
    f.alignment = p.u8(16);
    f.background = p.u24(17);
    f.foreground = p.u24(20);
    f.flags = p.u8(23);
    const int staticAt = vice ? 24 : 26;
    f.labelMode = mode == 1 ? 0 : p.u8(staticAt);
    f.constantNum = mode == 1 ? 0 : p.u16(staticAt + 1);
    return f;
}

// Static text constantNum (from 1) of the current language: its bytes (cut to the
// buffer), colour and font. False when the table holds no such text.
bool staticText(quint16 constantNum, QByteArray *text, quint32 *colour, quint8 *fontID)
{
    const quint32 count = engine.directory[fl::ConstantTextStart + 1];
    if (constantNum == 0 || constantNum > count)
        return false;
    const quint64 entry = quint64(engine.directory[fl::ConstantTextStart])
                          + 4u * (quint64(engine.currentLanguage) * count + constantNum - 1);
    if (!flashSpanInside(entry, 4))
        return false;
    const quint32 address = flashU32(entry);
    if (address == pelmora::parts::kNoConstantText)
        return false;
    *colour = flashU24(address);
    *fontID = flashU8(quint64(address) + 3);
    const int length = qMin<int>(flashU16(quint64(address) + 4), kLabelTextBuffer);
    text->resize(length);
    flashRead(text->data(), address + 6, length);
    return true;
}

quint8 encodingOfTag(quint32 font, quint8 fallback)
{
    const char a = char(flashU8(font)), b = char(flashU8(quint64(font) + 1));
    const struct { char a, b; quint8 mode; } tags[] = {
        {'G', 'B', 0}, {'G', 'K', 1}, {'B', 'G', 2}, {'A', 'S', 4}, {'u', 'n', 6}, {'S', 'S', 9},
    };
    for (const auto &t : tags)
        if (t.a == a && t.b == b)
            return t.mode;
    return fallback;
}

QByteArray variableText(quint32 byteAddress, quint16 wordLength)
{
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
    quint32 address = quint16(2u * f.writeAddr);
    if (!vice && !textByteAddress(f.writeAddr, &address))
        return false;
    const bool isStatic = f.labelMode == 1 && staticText(f.constantNum, &d->text, &f.foreground, &f.fontID);
    if (!vice && f.labelMode == 1 && !isStatic)
        return false;
    d->font = fontAddress(f.fontID);
    if (isStatic) {
        d->encoding = encodingOfTag(d->font, f.encoding);
        d->glyphWidth = flashU8(quint64(d->font) + 2);
        d->glyphHeight = flashU8(quint64(d->font) + 3);
    } else {
        d->encoding = f.encoding;
        d->glyphWidth = f.fontWidth;
        d->glyphHeight = f.fontHeight;
        d->text = variableText(address, f.wordLength);
    }
    return true;
}

}  // namespace

QByteArray label_text(quint8 mode, const QByteArray &record, bool vice)
{
    LabelDraw d;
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
    r.x = quint16(f.x - ownerX + 1);
    r.y = quint16(f.y - ownerY + 1);
    r.boxWidth = quint16(f.right - f.x + 1);
    r.boxHeight = quint16(f.bottom - f.y + 1);
    r.text = reinterpret_cast<const quint8 *>(d.text.constData());
    r.length = quint16(d.text.size());
    drawTextComposed(r);
}

}  // namespace vimbrel::elements
