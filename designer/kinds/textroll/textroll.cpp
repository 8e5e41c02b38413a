/*
 * Converts a text roll record to and from its configuration line, compiles a line into the
 * module's display element and parameter area, and draws the designer's preview. Each entry point
 * that takes a line parses it through textroll_fromCfgLine first, so its clamps and fallbacks
 * apply to compiling and previews alike. Compiling writes a fixed-size element into out and, only
 * when the context carries a parameter area, also the initial text and the parameter block.
 */
#include "designer/kinds/textroll/textroll.h"

#include "designer/common/fonttext.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kindsupport.h"
#include "shared/options.h"

#include <QPainter>

namespace kestrune {

using namespace pelmora::elements;
using pelmora::records::putField;

// The order of fields here must match the order of reads in textroll_fromCfgLine. A new field must
// go in the same position in both, or every later field is read into the wrong member.
void textroll_toCfgLine(QString &line, const TextrollRecord &r)
{
    line = CfgLineWriter(r.objectName)
               .address(r.writeAddr)
               .number(r.x).number(r.y).number(r.w).number(r.h)
               .number(r.wordLength)
               .number(r.fontWidth).number(r.fontHeight).number(r.fontID).number(r.encoding)
               .colour(r.fontColor).colour(r.backgroundColor)
               .number(r.trailingSpace).number(r.interval)
               .plainText(r.alignment)
               .plainText(r.scrollMode)
               .freeText(r.defaultText)
               .plainText(r.transparency)
               .address(r.parameterAddr)
               .plainText(r.name)
               .number(r.multiLanguage)
               .finish(r.lockState);
}

void textroll_fromCfgLine(TextrollRecord &r, const QString &line)
{
    CfgLineReader in(line);
    r.objectName = in.objectName();
    r.slot = in.slot();
    r.writeAddr = quint16(in.hex());
    r.x = qint16(in.number());
    r.y = qint16(in.number());
    r.w = qint16(in.number());
    r.h = qint16(in.number());
    r.wordLength = quint16(in.number());
    r.fontWidth = quint8(in.number());
    r.fontHeight = quint8(in.number());
    r.fontID = quint8(in.number());
    const int encoding = quint8(in.number());
    // The value is narrowed to quint8 before the check, so 262 becomes 6 and is kept. A value of 9
    // is above 6 and becomes 5.
    r.encoding = quint8(encoding > 6 ? 5 : encoding);
    r.fontColor = quint32(in.hex());
    r.backgroundColor = quint32(in.hex());
    r.trailingSpace = readWholeNumberField(in);
    // Keeps the trailing space no wider than the widget: with W 100, a stored 150 becomes 100.
    if (int(r.trailingSpace) > int(r.w))
        r.trailingSpace = quint16(r.w);
    // The interval is capped at 255, so a stored 300 is read back as 255.
    r.interval = qMin<quint16>(readWholeNumberField(in), 255);
    r.alignment = in.plainText(true);
    r.scrollMode = in.plainText(true);
    r.defaultText = in.freeText(true);
    r.transparency = in.plainText(true);
    r.parameterAddr = quint16(in.address(true));
    r.name = in.plainText(true);
    // An empty name falls back to the object name, so the name row is never left blank.
    if (r.name.isEmpty())
        r.name = r.objectName;
    // Only 1 enables multi-language; any other number, for example 2, is stored as 0.
    r.multiLanguage = in.number(true) == 1 ? 1 : 0;
    r.lockState = readLockField(in);
}

int textroll_compilePage(uchar *out, const QString &line, CompileContext &c)
{
    TextrollRecord r;
    textroll_fromCfgLine(r, line);
    writeDisplayHeader(out, *displayKind(Textroll), c.pagePassFlag, r.parameterAddr, textrollPayloadLength);
    namespace f = pelmora::records::textroll;
    uchar *p = out + kDisplayHeaderSize;
    putField(p, f::writeAddr, r.writeAddr);
    int x, y, w, h;
    // Right and bottom are inclusive edges of the rotated rectangle: x 10 with w 100 gives a right
    // edge of 109.
    c.rotateRect(r.x, r.y, r.w, r.h, &x, &y, &w, &h);
    putField(p, f::left, quint32(x));
    putField(p, f::top, quint32(y));
    putField(p, f::right, quint32(x + w - 1));
    putField(p, f::bottom, quint32(y + h - 1));
    putField(p, f::wordLength, r.wordLength);
    putField(p, f::fontID, r.fontID);
    // The compiled glyph size and encoding come from the context's font for fontID, not from the
    // record's fontWidth, fontHeight and encoding.
    const BuildFont font = c.fontFor(r.fontID, r.objectName);
    putField(p, f::fontWidth, quint32(font.width));
    putField(p, f::fontHeight, quint32(font.height));
    putField(p, f::encoding, quint32(font.encoding));
    putField(p, f::alignment, quint32(pelmora::horizontalAlignmentOf(r.alignment)));
    putField(p, f::scrollMode, r.scrollMode == QLatin1String("Enable") ? 1 : 0);
    putColour(p + f::fontColor.offset, r.fontColor, c.colourFormat);
    putField(p, f::interval, r.interval);
    putColour(p + f::backgroundColor.offset, r.backgroundColor, c.colourFormat);
    putField(p, f::trailingSpace, r.trailingSpace);
    // The flag is inverted: a transparency of "Enable" writes opaque 0, and any other text writes
    // 1.
    putField(p, f::opaque, r.transparency == QLatin1String("Enable") ? 0 : 1);

    if (c.area) {
        ParameterArea &area = *c.area;
        if (!r.defaultText.isEmpty()) {
            // The text variable holds wordLength words: a longer text is cut rather than
            // written over the variables that follow it.
            const int room = 2 * int(r.wordLength);
            bool cut = false;
            const QByteArray bytes = fontTextBytesCut(r.defaultText, font.encoding, room, &cut);
            if (cut)
                area.log(r.objectName, QStringLiteral(": initial text is longer than %1 words, cut to %2 bytes")
                                           .arg(r.wordLength).arg(bytes.size()));
            // writeAddr counts 16-bit words, so the byte offset is twice it: 0x0100 starts at byte
            // 512.
            const qint64 start = 2 * qint64(r.writeAddr);
            if (!bytes.isEmpty()) {
                // The end of the text must be below area.limit and inside the byte array. For
                // example, 64 bytes at 512 need a limit above 576; otherwise nothing is copied and
                // a line is logged.
                if (start + bytes.size() < area.limit && start + bytes.size() <= area.bytes.size())
                    std::memcpy(area.bytes.data() + start, bytes.constData(), size_t(bytes.size()));
                else
                    area.log(r.objectName, QStringLiteral(":  more than Max value"));
            }
        }
        // The parameter block is placed after the text, still only when an area exists; the
        // element size returned below does not depend on the area.
        area.placeBlock(r.parameterAddr, p, f::layout.blockCount, r.objectName, "Textroll");
    }
    return textrollElementSize;
}

QImage textroll_drawPreview(const TextrollRecord &r)
{
    const QSize size = previewSize(r.w, r.h);
    const int w = size.width();
    const int h = size.height();
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QString fontPath = fontBinPathById(r.fontID);
    if (fontPath.isEmpty() || image.isNull())
        return image;

    QPainter painter(&image);
    // Source mode replaces pixels together with their alpha, so a transparent fill leaves the area
    // clear instead of blending. SourceOver is restored afterwards so the text blends onto the
    // background.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // The 24-bit colour is forced fully opaque. Only "Disable" paints a background; any other
    // transparency text leaves it clear.
    const QColor fill = r.transparency == QLatin1String("Disable") ? QColor(QRgb(0xFF000000 | r.backgroundColor))
                                                                    : QColor(0, 0, 0, 0);
    painter.setPen(QPen(fill, 1));
    painter.setBrush(fill);
    // With a 1-pixel pen, the rectangle from 0,0 to w-1,h-1 covers every pixel of the image.
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    const int align = pelmora::horizontalAlignmentOf(r.alignment);
    const QImage text = renderFontText(w, h, align, r.defaultText, fontPath, r.fontColor);
    if (text.isNull())
        return image;
    const int tw = text.width();
    const int th = text.height();
    // A shorter text is centred vertically, so h 40 with th 24 gives ty 8. A taller text starts at
    // the top.
    const int ty = th < h ? (h - th) >> 1 : 0;
    int tx = 0;
    // A scrolling text always starts at x 0. Otherwise, for w 200 and tw 80, align 1 gives tx 60
    // and align 2 gives tx 120; a text wider than w gets a negative tx under align 2.
    if (r.scrollMode != QLatin1String("Enable")) {
        if (align == 1)
            tx = tw < w ? (w - tw) >> 1 : 0;
        else if (align == 2)
            tx = w - tw;
    }
    painter.drawImage(tx, ty, text);
    return image;
}

QImage textroll_previewOfLine(const QString &line)
{
    TextrollRecord r;
    textroll_fromCfgLine(r, line);
    return textroll_drawPreview(r);
}

}  // namespace kestrune
