#pragma once
// The arithmetic of the canvas's mouse and key editing, free of windows: the resize
// corner, dragging and nudging one widget inside the canvas, the position a moved widget
// stores, the steps of a live resize by the kind's resize rule, and the page-table menu.

#include "designer/kinds/kinds.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace kestrune {

// ---- Pointer and cursor ----------------------------------------------------------------

// Whether a press at the pointer (canvas pixels) grabs the resize corner of a widget at
// geometry: the last 9 columns and rows, x + w - pointer x <= 9 and y + h - pointer y <= 9.
bool inResizeCorner(const QRect &geometry, const QPoint &pointer);

// The cursor state that hovering the pointer over the current widget asks for: 1 strictly
// inside its last 9 columns and rows, 2 strictly inside elsewhere, 0 outside.
int hoverCursorState(const QRect &geometry, const QPoint &pointer);

// ---- Moving and resizing one widget ----------------------------------------------------

// The geometry of a widget dragged to `at` (its position at the press plus the pointer's
// displacement), kept inside the canvas: a negative x or y becomes 0, then a right or
// bottom edge beyond the canvas pulls it back (never below 0). sideIcon (0 none, 1 right,
// 2 below) keeps an icon label of iconSize beside it inside too; the gap is added as it is
// stored, in design pixels.
QPoint clampedMove(const QPoint &at, const QSize &size, const QSize &canvas, int sideIcon = 0,
                   const QSize &iconSize = QSize(), int gap = 0);

// The geometry of a widget whose corner is dragged by `displacement` from its geometry at
// the press: at least 20 x 20, cut by the canvas's right and bottom edges.
QRect resizedGeometry(const QRect &atPress, const QPoint &displacement, const QSize &canvas);

// One arrow-key step of an object at geometry on a canvas; key is Qt::Key_Up, Down, Left
// or Right. Returns false (and leaves *moved alone) for other keys and for Up or Left at 0.
bool nudgedPosition(int key, const QRect &geometry, const QSize &canvas, QPoint *moved);

// Where a moved widget's record stands: its design position when it was grabbed plus
// the design displacement of the canvas movement since then (each axis rounded), so that
// a widget moved back to where it was grabbed keeps its stored position at every zoom.
struct MoveAnchor {
    QString name;   // the widget it belongs to; empty for none
    QPoint design;  // the record's X, Y when grabbed
    QPoint canvas;  // the label's position when grabbed
    QPoint stored;  // the X, Y last written, to see that the record changed meanwhile
};
QPoint anchoredPosition(const MoveAnchor &anchor, const QPoint &canvasPosition, float zoom);

// ---- Live resize ------------------------------------------------------------------------

// The kind's work record as a live resize reads and changes it, and the window's parts of
// the steps. picture() builds the rule's picture from the record as it stands (the kind
// may change the record while drawing); show() puts a picture on the widget with the
// frame mode and returns the widget's new canvas size; table() fills and shows the
// property table from the record; sideIcon() places the icon label beside the widget.
struct LiveResizeHooks {
    std::function<QRect()> rect;
    std::function<void(const QRect &)> setRect;
    std::function<QString(const char *field)> field;
    std::function<QImage()> picture;
    std::function<QSize(const QImage &picture, int frameMode)> show;
    std::function<void()> table;
    std::function<void()> sideIcon;
    std::function<void(const QString &line)> log;
};

// One step of a live resize of the widget `name` in `slot` by the kind's rule: widget is
// its canvas geometry after the drag, position its design position (anchoredPosition).
// Writes X, Y, W and H into the record as the rule says, draws and shows the picture,
// fills the table and writes the log lines, through the hooks.
void liveResizeStep(const ResizeRule &rule, const QString &name, int slot, const QRect &widget,
                    const QPoint &position, float zoom, const LiveResizeHooks &hooks);

// ---- Page-table menu --------------------------------------------------------------------

// The command words of the page table's menu on a row: "NewPage", "ClonePage", "CleanPage",
// and "DeletePage" when the row is above 0 and equals the page number of the list's last
// entry, so that only the last page of the list is deleted from the menu.
QStringList pageMenuWords(const QStringList &pageInfoList, int row);

}  // namespace kestrune
