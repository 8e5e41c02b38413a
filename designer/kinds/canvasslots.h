#pragma once
// The canvas slot tables: per widget kind one label per slot (null = free) and one
// selected flag per slot, sized by the kind's capacity. The tables live here, in one
// place; the kinds and the main window reach them through the functions below.

#include "designer/kinds/kinds.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVector>

class QLabel;

namespace kestrune {

// A design value times the zoom (or a canvas value divided by it), truncated toward zero.
inline int truncated(double value)
{
    return int(value);
}

// Where the icon label beside a cross-page menu goes: right of the menu (side 1) or, for
// the directions "Horizontal" and "Horizontal-Loop", below it (side 2); the gap is
// intervalH. Sums in design pixels, then times zoom, truncated.
struct SideIconPlace {
    int side = 0;
    int gap = 0;
    QRect rect;  // canvas pixels
};
SideIconPlace sideIconPlace(const QRect &menu, const QString &direction, int intervalH, int intervalV,
                            const QSize &picture, float zoom);

struct CanvasSlots {
    QVector<QPointer<QLabel>> widgets;  // capacity entries
    QVector<quint8> selectedFlags;      // capacity entries, 1 = in the multi-selection
    QVector<QPointer<QLabel>> iconLabels;  // kinds with a picture label beside the widget
    // Where the last placed icon label of the kind stands (side 0: none); a drag of the
    // widget keeps the two together inside the canvas.
    SideIconPlace sideIcon;
};

// The tables of a kind (created on first use with the kind's capacity).
CanvasSlots &canvasSlotsOf(const KindDescriptor &kind);

// The label in a slot, or null (also for a slot outside the table).
QLabel *canvasWidgetAt(const KindDescriptor &kind, int slot);
// The lowest free slot of the kind, -1 when all are taken.
int freeSlot(const KindDescriptor &kind);
// Sets the selected flag of a slot; a slot outside the table is ignored. False then.
bool setSelectedFlag(const KindDescriptor &kind, int slot, quint8 value);
quint8 selectedFlag(const KindDescriptor &kind, int slot);

// Forgets every slot and flag of every kind without deleting any label.
void resetCanvasSlots();
// Deletes every canvas label of every kind (and the picture labels beside them) and
// empties every table.
void deleteCanvasWidgets();

// A new canvas label in the kind's slot, as every widget's label is made: a child of
// the canvas with the object name, auto-filled background, no frame, the normal style,
// the geometry (canvas pixels), deleted on close, its text plain (a name from a page file
// is shown as written); not shown yet. Null for a slot outside the table.
QLabel *createCanvasLabel(const KindDescriptor &kind, int slot, const QString &name, const QRect &geometry,
                          QLabel *canvas, const QString &normalStyle);

// The hidden picture label ("sicon") beside the widget in a slot of a kind with icon
// labels, made anew (an older one is deleted); null for a slot outside the table.
QLabel *createIconLabel(const KindDescriptor &kind, int slot, QLabel *canvas);

// Puts the icon label of the widget in a slot beside it as the line says. When the line's
// "sIcon" field names a picture (in projectDir + "Icon/"), the kind's sideIcon becomes
// its place (sideIconPlace of the line's rectangle, "direction", "Interval_H" and
// "Interval_V"), the label takes that geometry and, when the picture loads, shows it at
// its size times zoom. An empty "sIcon" sets sideIcon to side 0 and leaves the label as it
// is. True when the line names an icon.
bool placeIconLabel(const KindDescriptor &kind, const QString &line, const WidgetPlacement &place, float zoom);

// Creates the canvas label of one widget line of the kind, as a restored page shows it:
// a child of the canvas named by the line's object name, in the line's slot, at its
// geometry times zoom (a side below 10 drawn 25), normal style, showing the kind's restore
// text and, where the kind's restore rule draws one, its picture (restoredPicture), whose
// size the label then takes. scratch is the window's scratch picture (the video
// placeholder); a kind whose picture it is takes its size into the work record. Returns
// the empty text, or the kind's error text and the slot number when the slot does not fit
// the kind's table (nothing is created then). A kind with icon labels gets its icon label
// anew, placed as the line says (placeIconLabel). A kind that cannot read its lines yet
// creates nothing and returns the empty text.
QString restoreCanvasWidget(const KindDescriptor &kind, const QString &line, QLabel *canvas, float zoom,
                            const QString &normalStyle, const QImage &scratch = QImage());

// The picture a restored widget shows, zoomed: its restore rule's picture placed at the
// line's X and Y, cut to the part that lies on the page the canvas shows
// (shownPageSize), scaled by zoom (truncated, aspect ratio ignored, smoothly). The part
// keeps its place from the widget's corner, where the label stands (laidFromCorner): a
// widget beginning left of or above the page gets transparent room before it. A null
// picture when the rule draws none or no part of it lies on the page, so an outsize line
// never costs more than the page.
QImage restoredPicture(const KindDescriptor &kind, const QString &line, const WidgetPlacement &placement, float zoom,
                       const QImage &scratch);

}  // namespace kestrune
