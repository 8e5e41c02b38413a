#pragma once
// The editing state of the designer's canvas: the zoom, the current widget, the cursor
// and the modes of a press (add, layout, rubber band), the selection, and what a press
// on a widget grabbed (its offset, geometry, resize corner and move anchor). The main
// window owns one and resets it between edits.

#include "designer/window/canvaslooks.h"
#include "designer/window/canvasmodel.h"
#include "designer/window/canvasmouse.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

namespace kestrune {

struct CanvasState {
    float zoomFactor = 1.0f;
    QPointer<QWidget> currentWidget;
    int cursorState = 0;  // 0 arrow, 1 and 2 as hoverCursorState(), 3 add (cross), 4 layout (hand)

    // Add mode: the kind name the next click creates.
    int addMode = 0;
    int addDragging = 0;
    QString pendingKindName;
    QRect newWidgetRect;  // canvas pixels

    // Layout (equal-spacing) mode.
    int layoutModeActive = 0;
    int layoutDragging = 0;
    int layoutMode = 0;

    // Rubber band and the multi-selection it caught (design pixels unless told).
    int rubberBandActive = 0;
    int selectionValid = 0;
    int selectedCount = 0;
    QRect referenceRect;
    QRect dragRect;  // canvas pixels
    QRect selectionBox;
    QRect copyArea;
    SelectionDrag selectionDrag;

    // The widget a press grabbed (canvas pixels).
    QPoint pressOffset;
    QRect pressGeometry;
    QPoint pressToEdge;
    int resizeCornerGrabbed = 0;
    int widgetMoved = 0;
    // Its design and canvas position when it was grabbed.
    MoveAnchor moveAnchor;
};

}  // namespace kestrune
