#pragma once
// The canvas's arithmetic, free of windows: the zoom steps and the conversions between
// design pixels (the page's own) and canvas pixels (design x zoom), the rubber band and
// the widgets it catches, and the positions of a dragged multi-selection.

#include "designer/kinds/kinds.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kestrune {

// ---- Zoom ------------------------------------------------------------------------------

// The zoom runs through 14 floats from 0.4 to 3.0; each step adds or takes 0.2 in double
// precision and stores the result as a float, so every factor but 1.0 lies a little
// above its decimal value (1.2000000477 for 1.2).
inline constexpr int zoomStepCount = 14;
// One step up; 3.0 and above stay.
float zoomedIn(float zoom);
// One step down while the factor is above the double 0.6; the last step reaches 0.4.
float zoomedOut(float zoom);
// The factor in per cent, truncated (120 for 1.2000000477).
int zoomPercent(float zoom);
// "UI Page: 120%  " (languageIndex 0) or "设计界面: 120%  " (1).
QString zoomStatusText(float zoom, int languageIndex);

// Design to canvas: trunc(value x zoom); canvas to design: trunc(value / zoom); both in
// double precision. A round trip can lose one unit (50 -> 60 -> 49 at 120 %).
int designToCanvas(int value, float zoom);
int canvasToDesign(int value, float zoom);
// Each of x, y, width and height converted on its own.
QRect designToCanvas(const QRect &rect, float zoom);
QRect canvasToDesign(const QRect &rect, float zoom);
QSize designToCanvas(const QSize &size, float zoom);

// ---- Widgets of the page ---------------------------------------------------------------

// One widget line of the page with its kind and placement.
struct PlacedWidget {
    const KindDescriptor *kind = nullptr;
    int line = -1;  // index in the page lines
    WidgetPlacement place;
};

// Every widget line whose kind (kindTestOrder) can read its placement, in line order; the
// page header and lines of no kind are passed over.
QVector<PlacedWidget> placedWidgets(const QStringList &lines);

// ---- Rubber band -----------------------------------------------------------------------

// The band between the press point and the pointer, whichever way it was drawn: x, y the
// smaller coordinates, w, h the absolute differences.
QRect bandRect(const QPoint &press, const QPoint &pointer);

// The widgets that a band (canvas pixels) catches and their bounding box.
struct BandCatch {
    QVector<int> caught;  // indices into the placed widgets, in line order
    QRect box;            // design pixels; the band itself when nothing is caught
};

// Converts the band's edges to design pixels (each truncated) and catches every widget
// inside them by its kind's rule (whole rectangle inside, edges included; or the top-left
// corner strictly inside). A widget whose slot lies beyond its kind's table is never caught.
BandCatch catchInBand(const QVector<PlacedWidget> &widgets, const QRect &band, float zoom);

// ---- Dragging a multi-selection --------------------------------------------------------

// The widgets of a multi-selection while its frame is dragged. Each widget's position
// is its design position at the press plus the design displacement of the whole drag,
// round(canvas displacement / zoom): a drag back to where it started moves nothing, and
// every step moves by whole design pixels at any zoom.
class SelectionDrag
{
public:
    struct Item {
        PlacedWidget widget;
        QPoint start;  // design position at the press
    };

    void begin(const QVector<PlacedWidget> &widgets);
    void end();
    bool active() const { return m_active; }

    // Adds one canvas step of the frame; returns the design displacement since the press.
    QPoint step(int dx, int dy, float zoom);
    QPoint displacement() const { return m_design; }

    const QVector<Item> &items() const { return m_items; }
    QPoint positionOf(int index) const { return m_items.at(index).start + m_design; }

private:
    QVector<Item> m_items;
    QPoint m_canvas;  // canvas displacement since the press
    QPoint m_design;
    bool m_active = false;
};

// Design displacement of a canvas displacement: each axis rounded half away from zero.
QPoint designDisplacement(const QPoint &canvas, float zoom);

}  // namespace kestrune

namespace kestrune {

// ---- Page lines ------------------------------------------------------------------------

// The line with the fields at placeField and placeField + 1 (counted from 0 after the
// object name's ":") replaced by x and y in decimal; the line unchanged when it has no
// such fields or placeField is negative.
QString lineWithPlace(const QString &line, int placeField, int x, int y);

}  // namespace kestrune
