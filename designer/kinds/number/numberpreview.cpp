/*
 * Builds the design-time look of a number widget. number_previewText turns defaultNumber into the
 * digits the widget would show. number_drawPreview renders those digits and the unit in the
 * FontBin font onto a transparent W x H image, aligned horizontally and centred vertically.
 */
#include "designer/kinds/number/number.h"

#include "designer/common/fonttext.h"
#include "designer/common/paths.h"
#include "designer/common/valuetext.h"
#include "designer/kinds/kindsupport.h"
#include "shared/datatypes.h"
#include "shared/fontbinformat.h"
#include "shared/fontrender.h"

#include <QPainter>

namespace kestrune {

QString number_previewText(const NumberRecord &r)
{
    const int code = pelmora::dataTypeCode(r.dataType) & 0x7F;
    // The digit limit per masked type code is 3 for code 0, 5 for 1, 10 for 2 and 20 otherwise.
    // The kept integer digits k are integerDigit while integer plus decimal digits stay below the
    // limit, else what the decimals leave, else 1. For example, code 1 with 4 integer and 2
    // decimal digits gives k = 5 - 2 = 3.
    const int limit = code == 0 ? 3 : code == 1 ? 5 : code == 2 ? 10 : 20;
    const QString t = r.defaultNumber;
    // Searching from index 1 keeps a leading dot from splitting the text.
    const int dot = t.indexOf(QLatin1Char('.'), 1);
    const QString integerText = dot > 0 ? t.left(dot) : t;
    const bool hasFraction = dot > 0;
    const QString fractionText = hasFraction ? t.mid(dot + 1) : QString();
    int k = 1;
    if (r.integerDigit + r.decimalDigit < limit)
        k = r.integerDigit;
    else if (r.decimalDigit < limit)
        k = limit - r.decimalDigit;
    QString s = keepDigits(integerText, k);
    if (r.leadingZero == QLatin1String("Enable") && s.size() < r.integerDigit)
        s = QString(r.integerDigit - s.size(), QLatin1Char('0')) + s;
    if (r.decimalDigit == 0)
        return s;
    QString fraction = fractionText.left(r.decimalDigit);
    fraction += QString(r.decimalDigit - fraction.size(), QLatin1Char('0'));
    return s + QLatin1Char('.') + fraction;
}

QImage number_drawPreview(NumberRecord &r)
{
    const QString fontPath = fontBinPathById(r.fontID);
    if (fontPath.isEmpty()) {
        const QSize size = previewSize(r.w, r.h);
        return pelmora::transparentImage(size.width(), size.height());
    }
    // A font file that holds more than its head gives the glyph height.
    QByteArray head;
    pelmora::fontbin::Header header;
    if (readFileHead(&head, pelmora::fontbin::kHeaderSize, fontPath) > pelmora::fontbin::kHeaderSize
        && pelmora::fontbin::parseHeader(head, &header))
        r.h = qint16(header.height);
    const QSize size = previewSize(r.w, r.h);
    const int w = size.width();
    const int h = size.height();
    QImage preview = pelmora::transparentImage(w, h);
    if (preview.isNull())
        return preview;
    QString text = number_previewText(r);
    if (r.unitSymbol_length > 0)
        text += r.unitSymbol.left(r.unitSymbol_length);
    const QImage glyphs = pelmora::renderFontBinText(quint16(w), quint16(h), text, fontPath, r.fontColor);
    if (glyphs.isNull())
        return preview;
    int x = 0;
    // Centring applies only when the glyphs are narrower, and right alignment can give a negative
    // x that clips the left side; width 100 with glyphs 60 centres at x 20.
    if (r.alignment == 1 && glyphs.width() < w)
        x = (w - glyphs.width()) >> 1;
    else if (r.alignment == 2)
        x = w - glyphs.width();
    const int y = glyphs.height() < h ? (h - glyphs.height()) >> 1 : 0;
    QPainter painter(&preview);
    painter.drawImage(x, y, glyphs);
    return preview;
}

}  // namespace kestrune
