/*
 * Computes alignment and equal spacing on a page's text lines rather than on the canvas widgets.
 * Each command converts the drawn canvas rectangle to design pixels, finds the lines of a known
 * kind through kindOf() and the kind's readPlacement, and rewrites each chosen line with the
 * kind's lineWithRect. It returns what it moved so the window can move the canvas labels to match.
 * referenceGeometry() supplies the reference rectangle that alignPageLines() needs.
 */
#include "designer/window/alignment.h"

#include "designer/window/canvasmodel.h"
#include "designer/common/valuetext.h"
#include "designer/window/pagelinehelpers.h"

#include <algorithm>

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
        // The result is cut to 16 bits before the clamp. Reference x 10, width 20 and widget width
        // 80 give -50, hence 0; a sum past 32767 wraps to a negative value and also lands at 0.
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
    // Negative corners are fixed before the page test. With an 800-wide page, x = 900 becomes 0,
    // not 800.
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
    // The page and each drawn bound are truncated on their own, so the right bound comes from x +
    // width, not from the converted left plus a converted width.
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
        if (!kind || !kind->readPlacement || !kind->lineWithRect)
            continue;
        WidgetPlacement place;
        if (!kind->readPlacement(lines.at(i), &place))
            continue;
        // A locked widget, or one whose slot lies outside its kind's table, is skipped and its
        // line kept.
        if (place.slot < 0 || place.slot >= kind->capacity || place.lockState == 2)
            continue;
        // Strict comparisons: a corner exactly on a drawn edge is not enclosed.
        if (!(left < place.x && place.x < right && top < place.y && place.y < bottom))
            continue;
        const QRect rect = alignedRect(QRect(place.x, place.y, place.w, place.h), *reference, mode);
        lines[i] = kind->lineWithRect(lines.at(i), rect);
        place.x = rect.x();
        place.y = rect.y();
        place.w = rect.width();
        place.h = rect.height();
        aligned.append(AlignedWidget{kind, i, place});
    }
    return aligned;
}

bool referenceGeometry(const QStringList &lines, const QString &key, QRect *reference)
{
    for (const QString &line : lines) {
        // The key must include the trailing colon, since it is compared with the text through the
        // colon. The first line with that key and a readable placement wins.
        if (textThroughColon(line) != key)
            continue;
        const KindDescriptor *kind = kindOf(line, kindTestOrder()).kind;
        WidgetPlacement place;
        if (!kind || !kind->readPlacement || !kind->readPlacement(line, &place))
            continue;
        *reference = QRect(place.x, place.y, place.w, place.h);
        return true;
    }
    return false;
}

QVector<AlignedWidget> spacePageLines(QStringList &lines, int mode, const QRect &drawn, float zoom)
{
    const int left = canvasToDesign(drawn.x(), zoom);
    const int right = canvasToDesign(drawn.x() + drawn.width(), zoom);
    const int top = canvasToDesign(drawn.y(), zoom);
    const int bottom = canvasToDesign(drawn.y() + drawn.height(), zoom);
    // Any mode other than SpaceHorizontally spaces vertically.
    const bool horizontal = mode == SpaceHorizontally;

    // The enclosed widgets with their coordinate on the axis, in line order.
    struct Enclosed {
        int coordinate;
        AlignedWidget widget;
    };
    QVector<Enclosed> enclosed;
    for (int i = 0; i < lines.size(); ++i) {
        const KindDescriptor *kind = kindOf(lines.at(i), kindTestOrder()).kind;
        if (!kind || !kind->readPlacement || !kind->lineWithRect)
            continue;
        WidgetPlacement place;
        if (!kind->readPlacement(lines.at(i), &place))
            continue;
        // A slot beyond the kind's table has no canvas label: such a line never moves.
        if (place.slot < 0 || place.slot >= kind->capacity)
            continue;
        if (!(left < place.x && place.x < right && top < place.y && place.y < bottom))
            continue;
        enclosed.append({horizontal ? place.x : place.y, AlignedWidget{kind, i, place}});
    }
    const int n = enclosed.size();
    if (n < 3)
        return {};
    // stable_sort keeps line order among widgets on the same coordinate, so line order decides
    // which of them stays first or last.
    std::stable_sort(enclosed.begin(), enclosed.end(),
                     [](const Enclosed &a, const Enclosed &b) { return a.coordinate < b.coordinate; });
    const int first = enclosed.first().coordinate;
    // Integer step: first 10, last 101 and n = 4 give 91 / 3 = 30, so the middle two go to 40 and
    // 70 and the last gap is 31.
    const int step = (enclosed.last().coordinate - first) / (n - 1);

    QVector<AlignedWidget> moved;
    for (int k = 1; k < n - 1; ++k) {
        AlignedWidget widget = enclosed.at(k).widget;
        if (widget.place.lockState == 2)
            continue;  // it keeps its place; the widgets after it are placed as if it had moved
        // Stored in 16 bits like the aligned rectangles; only the axis coordinate changes, while
        // width and height stay.
        const qint16 value = qint16(first + k * step);
        if (horizontal)
            widget.place.x = value;
        else
            widget.place.y = value;
        const QRect rect(widget.place.x, widget.place.y, widget.place.w, widget.place.h);
        replaceWidgetLine(lines, widget.place.name, widget.kind->lineWithRect(lines.at(widget.line), rect));
        moved.append(widget);
    }
    // The moved widgets come back in coordinate order, not line order.
    return moved;
}

}  // namespace kestrune
