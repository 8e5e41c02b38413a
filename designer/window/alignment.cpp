#include "designer/window/alignment.h"

#include "designer/window/canvasmodel.h"
#include "designer/window/pagelinehelpers.h"

namespace kestrune {

QRect alignedRect(const QRect &widget, const QRect &reference, int mode)
{
    int x = widget.x(), y = widget.y(), w = widget.width(), h = widget.height();
    const QRect &r = reference;
    switch (mode) {
    case AlignLeft:
        x = qint16(r.x());
        break;
    case AlignRight:
        x = qMax(0, int(qint16(r.x() + r.width() - w)));
        break;
    case AlignTop:
        y = qint16(r.y());
        break;
    case AlignBottom:
        y = qMax(0, int(qint16(r.y() + r.height() - h)));
        break;
    case AlignWidth:
        w = qint16(r.width());
        break;
    case AlignHeight:
        h = qint16(r.height());
        break;
    case AlignShape:
        w = qint16(r.width());
        h = qint16(r.height());
        break;
    default:
        break;
    }
    return QRect(x, y, w, h);
}

void settleReference(QRect *reference, const QSize &page)
{
    if (reference->x() < 0)
        reference->moveLeft(0);
    if (reference->y() < 0)
        reference->moveTop(0);
    if (reference->x() > page.width())
        reference->moveLeft(0);
    if (reference->y() > page.height())
        reference->moveTop(0);
}

QVector<AlignedWidget> alignPageLines(QStringList &lines, int mode, QRect *reference, const QRect &drawn,
                                      float zoom, const QSize &canvasSize)
{
    const QSize page(canvasToDesign(canvasSize.width(), zoom), canvasToDesign(canvasSize.height(), zoom));
    settleReference(reference, page);
    const int left = canvasToDesign(drawn.x(), zoom);
    const int right = canvasToDesign(drawn.x() + drawn.width(), zoom);
    const int top = canvasToDesign(drawn.y(), zoom);
    const int bottom = canvasToDesign(drawn.y() + drawn.height(), zoom);

    QVector<AlignedWidget> aligned;
    for (int i = 0; i < lines.size(); ++i) {
        const KindMatch match = kindOf(lines.at(i), kindTestOrder());
        const KindDescriptor *kind = match.kind;
        if (!kind || !kind->readPlacement || kind->placeField < 0)
            continue;
        WidgetPlacement place;
        if (!kind->readPlacement(lines.at(i), &place))
            continue;
        if (place.slot < 0 || place.slot >= kind->capacity || place.lockState == 2)
            continue;
        if (!(left < place.x && place.x < right && top < place.y && place.y < bottom))
            continue;
        const QRect rect = alignedRect(QRect(place.x, place.y, place.w, place.h), *reference, mode);
        QString line = lineWithPlace(lines.at(i), kind->placeField, rect.x(), rect.y());
        line = lineWithPlace(line, kind->placeField + 2, rect.width(), rect.height());
        lines[i] = line;
        place.x = rect.x();
        place.y = rect.y();
        place.w = rect.width();
        place.h = rect.height();
        aligned.append(AlignedWidget{kind, i, place});
    }
    return aligned;
}

}  // namespace kestrune
