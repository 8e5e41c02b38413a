/*
 * Holds the canvas arithmetic that needs no window. The zoom steps feed the design and canvas
 * conversions used by the rubber band and by dragging. placedWidgets turns page lines into
 * PlacedWidget entries. catchInBand tests those entries against a band in canvas pixels and
 * returns indices into that vector. SelectionDrag keeps the press positions of a caught set and
 * adds to them one rounded displacement for the whole drag. lineWithPlace writes a moved position
 * back into its page line.
 */
#include "designer/window/canvasmodel.h"

#include "designer/kinds/canvasslots.h"

#include <cmath>

namespace kestrune {

float zoomedIn(float zoom)
{
    // The test is on the stored float, so once a step reaches 3.0 or more the factor stays where
    // it is.
    if (zoom < 3.0f)
        return float(double(zoom) + 0.2);
    return zoom;
}

float zoomedOut(float zoom)
{
    if (double(zoom) > 0.6)
        return float(double(zoom) - 0.2);
    return zoom;
}

int zoomPercent(float zoom)
{
    // int() truncates toward zero, so a factor a little above 1.2 gives 120 and never 121.
    return int(100.0 * double(zoom));
}

QString zoomStatusText(float zoom, int languageIndex)
{
    const QString prefix = languageIndex == 1 ? QStringLiteral("设计界面: ") : QStringLiteral("UI Page: ");
    return prefix + QString::number(zoomPercent(zoom)) + QStringLiteral("%  ");
}

int designToCanvas(int value, float zoom)
{
    return int(double(value) * double(zoom));
}

int canvasToDesign(int value, float zoom)
{
    return int(double(value) / double(zoom));
}

QRect designToCanvas(const QRect &rect, float zoom)
{
    return QRect(designToCanvas(rect.x(), zoom), designToCanvas(rect.y(), zoom), designToCanvas(rect.width(), zoom),
                 designToCanvas(rect.height(), zoom));
}

QRect canvasToDesign(const QRect &rect, float zoom)
{
    return QRect(canvasToDesign(rect.x(), zoom), canvasToDesign(rect.y(), zoom), canvasToDesign(rect.width(), zoom),
                 canvasToDesign(rect.height(), zoom));
}

QSize designToCanvas(const QSize &size, float zoom)
{
    return QSize(designToCanvas(size.width(), zoom), designToCanvas(size.height(), zoom));
}

QVector<PlacedWidget> placedWidgets(const QStringList &lines)
{
    QVector<PlacedWidget> widgets;
    const int n = lines.size();
    for (int i = 0; i < n; ++i) {
        // The widget keeps i, its index in the page lines, and not its position in the returned
        // vector. A line is left out when readPlacement returns false.
        const KindMatch match = kindOf(lines.at(i), kindTestOrder());
        if (!match.kind || !match.kind->readPlacement)
            continue;
        PlacedWidget widget;
        widget.kind = match.kind;
        widget.line = i;
        if (match.kind->readPlacement(lines.at(i), &widget.place))
            widgets.append(widget);
    }
    return widgets;
}

QRect bandRect(const QPoint &press, const QPoint &pointer)
{
    // For a press at (50,40) and a pointer at (10,70), the band is x 10, y 40, w 40, h 30.
    return QRect(qMin(press.x(), pointer.x()), qMin(press.y(), pointer.y()), qAbs(pointer.x() - press.x()),
                 qAbs(pointer.y() - press.y()));
}

namespace {

bool caughtBy(const PlacedWidget &widget, int left, int top, int right, int bottom)
{
    const WidgetPlacement &p = widget.place;
    // The top-left rule uses strict comparisons, so a corner lying exactly on a band edge is not
    // caught.
    if (widget.kind->bandRule == BandRule::TopLeftInside)
        return left < p.x && p.x < right && top < p.y && p.y < bottom;
    return left <= p.x && p.x + p.w <= right && top <= p.y && p.y + p.h <= bottom;
}

}  // namespace

BandCatch catchInBand(const QVector<PlacedWidget> &widgets, const QRect &band, float zoom)
{
    const int left = canvasToDesign(band.x(), zoom);
    const int top = canvasToDesign(band.y(), zoom);
    // The right and bottom edges are converted from the canvas edge itself and not from the width.
    // For a band at x 10, width 50 and zoom 1.2000000477, left is 8 and right is 49.
    const int right = canvasToDesign(band.x() + band.width(), zoom);
    const int bottom = canvasToDesign(band.y() + band.height(), zoom);
    BandCatch result;
    // The box starts as the band's design edges and keeps them only while nothing is caught.
    int boxLeft = left, boxTop = top, boxRight = right, boxBottom = bottom;
    for (int i = 0; i < widgets.size(); ++i) {
        const PlacedWidget &widget = widgets.at(i);
        if (widget.place.slot < 0 || widget.place.slot >= widget.kind->capacity)
            continue;
        if (!caughtBy(widget, left, top, right, bottom))
            continue;
        const WidgetPlacement &p = widget.place;
        // The first caught widget replaces the band edges entirely, so the band never enlarges the
        // box.
        if (result.caught.isEmpty()) {
            boxLeft = p.x;
            boxTop = p.y;
            boxRight = p.x + p.w;
            boxBottom = p.y + p.h;
        } else {
            boxLeft = qMin(boxLeft, p.x);
            boxTop = qMin(boxTop, p.y);
            boxRight = qMax(boxRight, p.x + p.w);
            boxBottom = qMax(boxBottom, p.y + p.h);
        }
        // This stores an index into widgets, not a page line number.
        result.caught.append(i);
    }
    result.box = QRect(boxLeft, boxTop, boxRight - boxLeft, boxBottom - boxTop);
    return result;
}

QPoint designDisplacement(const QPoint &canvas, float zoom)
{
    // At a zoom of 2, a canvas value of 3 gives 2 and -3 gives -2.
    return QPoint(int(std::lround(double(canvas.x()) / double(zoom))),
                  int(std::lround(double(canvas.y()) / double(zoom))));
}

void SelectionDrag::begin(const QVector<PlacedWidget> &widgets)
{
    m_items.clear();
    m_items.reserve(widgets.size());
    for (const PlacedWidget &widget : widgets)
        m_items.append(Item{widget, QPoint(widget.place.x, widget.place.y)});
    m_canvas = QPoint();
    m_design = QPoint();
    m_active = true;
}

void SelectionDrag::end()
{
    m_items.clear();
    m_canvas = QPoint();
    m_design = QPoint();
    m_active = false;
}

QPoint SelectionDrag::step(int dx, int dy, float zoom)
{
    // The whole canvas sum is rounded again on each step instead of each step being rounded alone.
    // At a zoom of 2, three 1-pixel steps give design 1, 1 and then 2, where rounding each step
    // would give 3.
    m_canvas += QPoint(dx, dy);
    m_design = designDisplacement(m_canvas, zoom);
    return m_design;
}

}  // namespace kestrune

namespace kestrune {

QString lineWithPlace(const QString &line, int placeField, int x, int y)
{
    // Fields are counted from the first colon; any colon after it is treated as field text.
    const int colon = line.indexOf(QLatin1Char(':'));
    if (placeField < 0 || colon < 0)
        return line;
    // Find the start and end of fields placeField and placeField + 1.
    int start = colon + 1;
    // This skips placeField commas, so start ends up on the first character of field placeField.
    for (int i = 0; i < placeField; ++i) {
        const int comma = line.indexOf(QLatin1Char(','), start);
        if (comma < 0)
            return line;
        start = comma + 1;
    }
    // The x field must end with a comma; otherwise the line comes back unchanged.
    const int firstEnd = line.indexOf(QLatin1Char(','), start);
    if (firstEnd < 0)
        return line;
    // The y field ends at the next comma, or failing that at a ';', or failing that at the end of
    // the line.
    int secondEnd = line.indexOf(QLatin1Char(','), firstEnd + 1);
    if (secondEnd < 0) {
        secondEnd = line.indexOf(QLatin1Char(';'), firstEnd + 1);
        if (secondEnd < 0)
            secondEnd = line.size();
    }
    // For "B1:a,10,20,c;" with placeField 1, x 5 and y 6, the result is "B1:a,5,6,c;".
    return line.left(start) + QString::number(x) + QLatin1Char(',') + QString::number(y) + line.mid(secondEnd);
}

}  // namespace kestrune
