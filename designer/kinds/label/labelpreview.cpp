#include "designer/kinds/label/label.h"

#include "designer/common/fonttext.h"
#include "designer/kinds/kindsupport.h"
#include "shared/fontrender.h"

#include <QPainter>

namespace kestrune {

namespace {

// Where a text image tw x th lies in a w x h preview for an alignment code.
QPoint textPosition(int alignment, int w, int h, int tw, int th)
{
    const int column = alignment % 3;
    const int row = alignment / 3;  // 0 centred, 1 top, 2 bottom; codes above 8 as "Left"
    int x = 0;
    if (alignment <= 8 && column == 1 && w > tw)
        x = (w - tw) >> 1;
    else if (alignment <= 8 && column == 2 && w > tw)
        x = w - tw;
    int y = 0;
    if ((alignment > 8 || row == 0) && h > th)
        y = (h - th) >> 1;
    else if (alignment <= 8 && row == 2 && h > th)
        y = h - th;
    return QPoint(x, y);
}

}  // namespace

QImage label_drawPreview(LabelRecord &r)
{
    const QString fontPath = fontBinPathById(r.fontID);
    if (fontPath.isEmpty()) {
        const QSize size = previewSize(r.w, r.h);
        return pelmora::transparentImage(size.width(), size.height());
    }
    const int w = previewSize(r.w, 0).width();
    const int renderAlignment = r.alignment % 3 == 2 && r.alignment <= 8 ? 2
                                : r.alignment % 3 == 1 && r.alignment <= 8 ? 1 : 0;
    const QString text = r.passwordMode == QLatin1String("Enable") ? QString(r.defaultText.size(), QLatin1Char('*'))
                                                                    : r.defaultText;
    // The preview grows to the text's height but never past the page: the text is drawn
    // as far down as the page reaches, and H takes the height of all its lines.
    int textHeight = 0;
    const QImage textImage =
        renderFontText(w, shownPageSize().height(), renderAlignment, text, fontPath, r.fontColor, &textHeight);
    if (textHeight > r.h)
        r.h = qint16(qMin(textHeight, 0x7FFF));
    const int h = previewSize(w, r.h).height();
    QImage preview = pelmora::transparentImage(w, h);
    if (preview.isNull())
        return preview;
    QPainter painter(&preview);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const QColor fill = r.backgroundColor == 1 ? QColor::fromRgb(r.background_Color | 0xFF000000u)
                                               : QColor(0, 0, 0, 0);
    painter.setPen(QPen(fill, 1));
    painter.setBrush(fill);
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!textImage.isNull())
        painter.drawImage(textPosition(r.alignment, w, h, textImage.width(), textImage.height()), textImage);
    return preview;
}

}  // namespace kestrune
