// The main window's mouse and keys on the canvas: the press, move and release state
// machine (adding, layout rectangles, rubber band, grabbing, moving and resizing one
// widget, dragging a multi-selection), the event filter of the canvas, the page table and
// the scroll area (arrow-key nudges, the resize-corner cursor, the context menus), and the
// live refresh of the current widget's record while it moves or is resized. The
// arithmetic lives in canvasmouse; this file puts it on the labels.
#include "designer/window/mainwindow.h"

#include "ui_mainwindow.h"

#include "designer/common/designerstate.h"
#include "designer/common/messages.h"
#include "designer/common/picturepreview.h"
#include "designer/project/pageproperties.h"
#include "designer/project/snapshots.h"
#include "designer/kinds/canvasslots.h"
#include "designer/window/canvaslooks.h"
#include "designer/window/alignment.h"
#include "designer/window/pagelinehelpers.h"
#include "designer/window/widgetcopy.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStandardItemModel>

namespace kestrune {

namespace {

// Transparent fill with a gray border: the frame of the layout and rubber-band rectangles shows
// only its outline over the page.
const QString rectangleStyle = QStringLiteral("background-color: rgba(255, 255, 160, 0);border: 2px solid gray");

// Objects of the window around the canvas: a press on them shows the page.
const char *const surroundingNames[] = {
    "centralwidget", "tabWidget", "tab",        "textEdit",      "widget",         "scrollArea",
    "qt_scrollarea_viewport",     "scrollAreaWidgetContents",    "widget_page",    "tableView_Page",
    "widget_para",   "tableView_Para",          "tableView_Wdg", "toolBar",        "statusbar",
};

// A point is on the canvas when it lies in 0..width-1 by 0..height-1. For a canvas of 800 x 600,
// (799, 599) is on it and (800, 10) is not.
bool onCanvas(const QPoint &point, const QSize &canvas)
{
    return point.x() >= 0 && point.y() >= 0 && point.x() <= canvas.width() - 1 && point.y() <= canvas.height() - 1;
}

// A named field of the kind's work record: the kind's own reader, else the value of the
// property-table row of that name.
QString workRecordField(const KindDescriptor &kind, const char *field)
{
    // No field name gives an empty text.
    if (!field)
        return QString();
    // When the kind has both its own field reader and a record line, that reader answers and the
    // table is not built.
    if (kind.fieldText && kind.workRecordLine)
        return kind.fieldText(kind.workRecordLine(), field);
    // A kind with neither a field reader nor a property table has no fields to give.
    if (!kind.paramTable)
        return QString();
    // A scratch model is filled by the kind's table builder with language index 0. The first row
    // whose column 0 equals the field exactly gives its column 1.
    QStandardItemModel rows;
    kind.paramTable(&rows, 0);
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.index(row, 0).data().toString() == QLatin1String(field))
            return rows.index(row, 1).data().toString();
    }
    // No row carries that name.
    return QString();
}

// A kind counts as movable only if it can both read and write its work record's rectangle. Callers
// skip anchoring and the live refresh when this gives null.
const KindDescriptor *movableKind(const QString &name)
{
    const KindMatch match = kindOf(name, loadKindOrder());
    if (!match.kind || !match.kind->workRecordRect || !match.kind->setWorkRecordRect)
        return nullptr;
    return match.kind;
}

// A default placement comes back when the kind cannot read one or has no record line, so callers
// must range-check its slot.
WidgetPlacement workRecordPlacement(const KindDescriptor &kind)
{
    WidgetPlacement place;
    if (kind.readPlacement && kind.workRecordLine)
        kind.readPlacement(kind.workRecordLine(), &place);
    return place;
}

}  // namespace

// Maps the event position from window coordinates to the canvas label's, so (0, 0) is the canvas's
// top-left corner for all the press, move and release arithmetic.
QPoint MainWindow::pointerOnCanvas(const QMouseEvent *event) const
{
    // The event's own position, not the global cursor: synthetic and remote pointers do
    // not move the cursor.
    return ui->label_Show->mapFrom(this, event->pos());
}

// ---- Press -------------------------------------------------------------------------------

void MainWindow::showPageForPress()
{
    // The page keeps its picture's own size; worked back from the zoomed canvas it would
    // come out a pixel short at zooms whose float lies above its decimal.
    if (session.pageProperties.pageWidth > 0 && session.pageProperties.pageHeight > 0) {
        // A page that already has a positive size keeps it, and the window's width and height
        // follow it.
        pageWidth = session.pageProperties.pageWidth;
        pageHeight = session.pageProperties.pageHeight;
    } else {
        // A page with no size yet takes the window's values.
        session.pageProperties.pageWidth = pageWidth;
        session.pageProperties.pageHeight = pageHeight;
    }
    // The shown values come from a local copy, so they stay as they were even if the call writes
    // into the live properties.
    const PageProperties copy = session.pageProperties;
    showPageParams(copy, session.pageProperties, *paraTableModel, languageIndex, ui->tableView_Para,
                   paraTableColWidths);
    // With the canvas itself current, later moves drag nothing, since the move handler returns for
    // the canvas.
    m_canvas.currentWidget = ui->label_Show;
}

// Records the widget's name, its stored design top-left and its canvas position as the base that
// anchoredPosition measures from. Without force, an anchor for the same widget and the same stored
// point is kept. refreshParamTableLive updates the anchor's stored point to each new position, so
// a run of nudges keeps measuring from the first one.
void MainWindow::anchorMove(QWidget *widget, const KindDescriptor &kind, bool force)
{
    const QPoint stored = kind.workRecordRect().topLeft();
    if (!force && m_canvas.moveAnchor.name == widget->objectName() && m_canvas.moveAnchor.stored == stored)
        return;
    m_canvas.moveAnchor = MoveAnchor{widget->objectName(), stored, widget->pos(), stored};
}

// Keeps the press geometry, the pointer's offset from the top-left and its distance to one past
// the bottom-right. For a label at (100, 50) sized 40 x 20 and a pointer at (110, 60), the offset
// is (10, 10) and the distance to the edge is (30, 10).
void MainWindow::grabWidget(QLabel *label, const QPoint &pointer)
{
    m_canvas.pressGeometry = label->geometry();
    m_canvas.pressOffset = pointer - label->pos();
    m_canvas.pressToEdge = QPoint(m_canvas.pressGeometry.x() + m_canvas.pressGeometry.width() - pointer.x(),
                         m_canvas.pressGeometry.y() + m_canvas.pressGeometry.height() - pointer.y());
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    // No page is open: presses are ignored.
    if (session.currentPageIndex < 0)
        return;
    // A right press only drops the current widget and shows the page's properties; it starts no
    // drag.
    if (event->button() == Qt::RightButton) {
        if (m_canvas.currentWidget) {
            setCurrentWidgetSelected(false);
            showPageForPress();
        }
        return;
    }
    // Unnamed children cannot be matched by name below, so a press on them does nothing.
    QWidget *child = childAt(event->pos());
    if (!child || child->objectName().isEmpty())
        return;
    const QString name = child->objectName();
    const QPoint pointer = pointerOnCanvas(event);
    m_log.append(QStringLiteral("objNameStr: ") + name);
    // Add mode starts a zero-sized rectangle at the press point; the move and release handlers
    // stretch it while addDragging is 1.
    if (m_canvas.addMode == 1) {
        m_canvas.newWidgetRect = QRect(pointer, QSize());
        m_canvas.addDragging = 1;
        selectFrame->setStyleSheet(normalWidgetStyle);
        return;
    }
    // Layout mode starts its rectangle the same way. The frame's text is cleared and it gets the
    // outline style.
    if (m_canvas.layoutModeActive == 1) {
        m_canvas.dragRect = QRect(pointer, QSize());
        m_canvas.layoutDragging = 1;
        selectFrame->setText(QString());
        selectFrame->setStyleSheet(rectangleStyle);
        return;
    }
    // A press on the empty canvas shows the page, drops any selection and starts a rubber band
    // anchored at the press point.
    if (name == canvasObjectName) {
        const PageProperties copy = session.pageProperties;
        showPageParams(copy, session.pageProperties, *paraTableModel, languageIndex, ui->tableView_Para,
                       paraTableColWidths);
        if (m_canvas.currentWidget && m_canvas.currentWidget != ui->label_Show)
            setCurrentWidgetSelected(false);
        m_canvas.currentWidget = ui->label_Show;
        selectWidgetRow(QStringLiteral("Page"));
        resetEditState();
        m_canvas.rubberBandActive = 1;
        m_canvas.dragRect = QRect(pointer, QSize());
        selectFrame->setText(QString());
        selectFrame->setStyleSheet(rectangleStyle);
        return;
    }
    // A press on the window around the canvas shows the page properties. Nothing is changed when
    // nothing was current.
    for (const char *surrounding : surroundingNames) {
        if (name != QLatin1String(surrounding))
            continue;
        if (m_canvas.currentWidget) {
            if (m_canvas.currentWidget != ui->label_Show)
                setCurrentWidgetSelected(false);
            showPageForPress();
        }
        return;
    }
    // The old widget is unselected and forgotten before the pressed object is chosen.
    if (m_canvas.currentWidget)
        setCurrentWidgetSelected(false);
    m_canvas.currentWidget = nullptr;
    // A press on the selection frame drags the whole multi-selection; the frame is only moved,
    // never resized.
    if (child == selectFrame) {
        m_canvas.currentWidget = selectFrame;
        m_canvas.pressGeometry = selectFrame->geometry();
        m_canvas.pressOffset = pointer - selectFrame->pos();
        m_canvas.pressToEdge = m_canvas.pressGeometry.bottomRight() + QPoint(1, 1) - pointer;
        m_canvas.resizeCornerGrabbed = 0;
        // Each widget's design position at the press, from which the whole drag is measured.
        QVector<PlacedWidget> moving;
        // Only selected widgets whose lock state is not 2 take part in the drag.
        for (const PlacedWidget &widget : placedWidgets(session.pageLines)) {
            if (selectedFlag(*widget.kind, widget.place.slot) == 1 && widget.place.lockState != 2)
                moving.append(widget);
        }
        m_canvas.selectionDrag.begin(moving);
        return;
    }
    // Anything else must be a label to become current; other widgets leave nothing current.
    resetEditState();
    auto *label = qobject_cast<QLabel *>(child);
    if (!label)
        return;
    m_canvas.currentWidget = label;
    grabWidget(label, pointer);
    // A press in the label's resize corner resizes it during the move; elsewhere it moves.
    m_canvas.resizeCornerGrabbed = inResizeCorner(label->geometry(), pointer) ? 1 : 0;
    // Reset here so that only what showWidgetParams leaves in the count decides the check below.
    m_canvas.selectedCount = 0;
    showWidgetParams(name);
    // A fresh press always re-anchors, even when the stored position is unchanged.
    if (const KindDescriptor *kind = movableKind(name))
        anchorMove(label, *kind, true);
    // When the count is positive, the selection frame is laid over the label and named
    // select_frame.
    if (m_canvas.selectedCount > 0) {
        m_canvas.selectionBox = canvasToDesign(label->geometry(), m_canvas.zoomFactor);
        m_canvas.selectionValid = 1;
        selectFrame->setGeometry(label->geometry());
        selectFrame->setObjectName(QStringLiteral("select_frame"));
    }
    setCurrentWidgetSelected(true);
}

// ---- Move --------------------------------------------------------------------------------

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    // No page is open: moves are ignored.
    if (session.currentPageIndex < 0)
        return;
    const QPoint pointer = pointerOnCanvas(event);
    // The add and layout rectangles are drawn to the right and downward only.
    auto stretch = [&](QRect *rect) {
        // The size is the pointer minus the start point, so a drag left or up gives a negative
        // size and hides the frame. With a start at (100, 100) and the pointer at (90, 150), the
        // width is -10.
        rect->setWidth(pointer.x() - rect->x());
        rect->setHeight(pointer.y() - rect->y());
        const bool shown = rect->width() > 0 && rect->height() > 0;
        if (shown)
            selectFrame->setGeometry(*rect);
        selectFrame->setVisible(shown);
    };
    // In add mode a move never reaches the widget drag, even when no rectangle is being drawn.
    if (m_canvas.addMode == 1) {
        if (m_canvas.addDragging == 1)
            stretch(&m_canvas.newWidgetRect);
        return;
    }
    if (m_canvas.layoutModeActive == 1) {
        if (m_canvas.layoutDragging == 1)
            stretch(&m_canvas.dragRect);
        return;
    }
    // The band keeps the press point as its anchor, and only its size is stored. It is shown only
    // with a nonzero width and a positive height.
    if (m_canvas.rubberBandActive == 1) {
        const QRect band = bandRect(m_canvas.dragRect.topLeft(), pointer);
        m_canvas.dragRect.setSize(band.size());
        if (band.width() != 0 && band.height() > 0) {
            selectFrame->setGeometry(band);
            selectFrame->show();
        } else {
            selectFrame->hide();
        }
        return;
    }
    // Nothing is dragged when nothing is current, when the canvas is current, or when the current
    // widget is locked.
    if (!m_canvas.currentWidget || m_canvas.currentWidget == ui->label_Show
        || isWidgetLocked(m_canvas.currentWidget->objectName()))
        return;
    // A single widget is moved or resized here; the code after this handles the selection frame.
    if (m_canvas.currentWidget != selectFrame) {
        dragCurrentWidget(pointer);
        return;
    }
    // The selected widgets follow the frame's actual step after clamping, not the pointer's. With
    // the frame at x = 5 and a pointer step that would take it to -3, the clamp stops it at 0 and
    // the widgets move by -5.
    const QPoint before = selectFrame->pos();
    const QPoint at = clampedMove(pointer - m_canvas.pressOffset, selectFrame->size(), ui->label_Show->size());
    selectFrame->move(at);
    selectFrame->show();
    m_canvas.pressGeometry.moveTopLeft(at);
    dragSelectedWidgets(at.x() - before.x(), at.y() - before.y());
    // Marks the drag so that the release saves a snapshot.
    if (m_canvas.selectedCount > 0)
        m_canvas.widgetMoved = 1;
}

void MainWindow::dragCurrentWidget(const QPoint &pointer)
{
    // The current widget must be non-null here; mouseMoveEvent has already checked it.
    QWidget *widget = m_canvas.currentWidget;
    const QString name = widget->objectName();
    const QSize canvas = ui->label_Show->size();
    // The resize is measured from the press, not added up from move to move: the press point is
    // the press geometry's top-left plus the grab offset. The record is refreshed before its line
    // is written to the page lines.
    if (m_canvas.resizeCornerGrabbed == 1) {
        const QPoint pressPoint = m_canvas.pressGeometry.topLeft() + m_canvas.pressOffset;
        widget->setGeometry(resizedGeometry(m_canvas.pressGeometry, pointer - pressPoint, canvas));
        widget->show();
        refreshResizedWidget(name);
        storeWidgetLine(name, session.pageLines);
        m_canvas.widgetMoved = 1;
        return;
    }
    // Side and gap stay zero and the icon size empty unless the kind moves with a side icon.
    int side = 0;
    int gap = 0;
    QSize iconSize;
    const KindDescriptor *kind = movableKind(name);
    if (kind && kind->moveRule == MoveRule::PositionAndSideIcon) {
        const CanvasSlots &table = canvasSlotsOf(*kind);
        side = table.sideIcon.side;
        gap = table.sideIcon.gap;  // design pixels, as the menu stores it
        const int slot = workRecordPlacement(*kind).slot;
        // A slot outside the icon table, or one with no label, leaves the icon size empty.
        if (slot >= 0 && slot < table.iconLabels.size() && table.iconLabels[slot])
            iconSize = table.iconLabels[slot]->size();
    }
    // Subtracting the grab offset keeps the grabbed point under the pointer.
    const QPoint at = clampedMove(pointer - m_canvas.pressOffset, widget->size(), canvas, side, iconSize, gap);
    widget->move(at);
    widget->show();
    // The press geometry follows the widget, so later nudges and resizes start from here.
    m_canvas.pressGeometry.moveTopLeft(at);
    refreshParamTableLive(name);
    storeWidgetLine(name, session.pageLines);
    m_canvas.widgetMoved = 1;
}

// ---- Release -----------------------------------------------------------------------------

void MainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    // No page is open: releases are ignored.
    if (session.currentPageIndex < 0)
        return;
    const QPoint pointer = pointerOnCanvas(event);
    const QSize canvas = ui->label_Show->size();
    // In add mode, a release with no drag in progress does nothing.
    if (m_canvas.addMode == 1) {
        if (m_canvas.addDragging != 1)
            return;
        selectFrame->hide();
        // The final size comes from the release point, as in the move handler.
        m_canvas.newWidgetRect.setWidth(pointer.x() - m_canvas.newWidgetRect.x());
        m_canvas.newWidgetRect.setHeight(pointer.y() - m_canvas.newWidgetRect.y());
        // The press point is checked like the release: a widget never starts off the canvas.
        if (pointer.x() > canvas.width() - 1 || pointer.y() > canvas.height() - 1
            || !onCanvas(m_canvas.newWidgetRect.topLeft(), canvas)) {
            // The widget is refused when the release point lies past the canvas's right or bottom
            // edge, or when the press point lies off the canvas.
            showMessage(QCoreApplication::translate("MainWindow", "The focus is out of the effective range"),
                        QStringLiteral("Warning"));
        } else if (m_canvas.newWidgetRect.width() > 0 && m_canvas.newWidgetRect.height() > 0) {
            // A positive drag is widened to at least 20 x 20; a 5 x 30 drag gives a 20 x 30
            // widget.
            m_canvas.newWidgetRect.setWidth(qMax(m_canvas.newWidgetRect.width(), 20));
            m_canvas.newWidgetRect.setHeight(qMax(m_canvas.newWidgetRect.height(), 20));
            createWidgetAtClick(m_canvas.pendingKindName);
            for (const QString &line : session.pageLines)
                m_log.append(QStringLiteral("list:") + line);
            // Cleared so that the table fill below records the page with its new widget.
            skipNextSnapshot = 0;
            fillWidgetTable(session.pageLines);
            if (m_canvas.currentWidget)
                showWidgetParams(m_canvas.currentWidget->objectName());
        }
        // The drag ends whether or not a widget was made; add mode itself stays on.
        m_canvas.addDragging = 0;
        return;
    }
    if (m_canvas.layoutModeActive == 1) {
        if (m_canvas.layoutDragging == 1) {
            selectFrame->hide();
            m_canvas.dragRect.setWidth(pointer.x() - m_canvas.dragRect.x());
            m_canvas.dragRect.setHeight(pointer.y() - m_canvas.dragRect.y());
            if (m_canvas.dragRect.width() > 0 && m_canvas.dragRect.height() > 0) {
                // The layout mode chooses between spreading horizontally, spreading vertically and
                // aligning in the rectangle.
                if (m_canvas.layoutMode == SpaceHorizontally)
                    spreadHorizontally();
                else if (m_canvas.layoutMode == SpaceVertically)
                    spreadVertically();
                else
                    alignWidgetsInRect();
            }
            m_canvas.layoutDragging = 0;
            // A snapshot is saved after every layout drag, also when the rectangle was empty and
            // nothing changed.
            saveCfbSnapshot(session, session.currentPageIndex);
        }
        return;
    }
    if (m_canvas.rubberBandActive == 1) {
        // Raised so that the frame stays above the widgets that are about to be redrawn.
        selectFrame->raise();
        const QRect band = bandRect(m_canvas.dragRect.topLeft(), pointer);
        if (band.width() != 0 && band.height() > 0) {
            m_canvas.dragRect = band;
            // A new band selection empties the widget clipboard.
            widgetClipboard().clear();
            selectWidgetsInRect();
            redrawPageWidgets();
            // With nothing caught the frame hides. With one widget the frame hides and that widget
            // takes focus. With several, the frame becomes current and the table lists the
            // selected area.
            if (m_canvas.selectedCount == 0) {
                selectFrame->hide();
            } else if (m_canvas.selectedCount == 1) {
                selectFrame->hide();
                // The frame is named null while focusSelectedWidget runs and gets its select_frame
                // name back afterwards.
                selectFrame->setObjectName(QStringLiteral("null"));
                focusSelectedWidget();
                m_canvas.selectionValid = 1;
                // The selection box is kept in design pixels and converted to canvas pixels at the
                // current zoom.
                selectFrame->setGeometry(designToCanvas(m_canvas.selectionBox, m_canvas.zoomFactor));
                selectFrame->setObjectName(QStringLiteral("select_frame"));
            } else {
                m_canvas.selectionValid = 1;
                selectFrame->setGeometry(designToCanvas(m_canvas.selectionBox, m_canvas.zoomFactor));
                selectFrame->setObjectName(QStringLiteral("select_frame"));
                m_canvas.currentWidget = selectFrame;
                fillSelectAreaTable();
            }
        }
        // With no return here, a band release also goes through the cursor reset and the snapshot
        // check below.
        m_canvas.rubberBandActive = 0;
    }
    // Restores the arrow cursor that the resize corner may have changed.
    if (m_canvas.cursorState != 0) {
        setCursor(Qt::ArrowCursor);
        m_canvas.cursorState = 0;
    }
    m_canvas.selectionDrag.end();
    // A snapshot is saved only after a real move or resize; the flag is cleared first so that one
    // drag saves one snapshot.
    if (m_canvas.currentWidget && m_canvas.currentWidget != ui->label_Show && m_canvas.widgetMoved == 1) {
        m_canvas.widgetMoved = 0;
        saveCfbSnapshot(session, session.currentPageIndex);
    }
}

// ---- Live refresh of the current widget ---------------------------------------------------

void MainWindow::refreshParamTableLive(QString name)
{
    // Without a movable kind or a current widget, the record is left as it is.
    const KindDescriptor *kind = movableKind(name);
    if (!kind || !m_canvas.currentWidget)
        return;
    QRect record = kind->workRecordRect();
    const QPoint canvasPosition = m_canvas.currentWidget->pos();
    // While the anchor names this widget, the position is worked out from the anchor. Otherwise
    // each canvas coordinate is turned back into design pixels at the zoom. The record keeps its
    // size.
    const QPoint position = m_canvas.moveAnchor.name == name
        ? anchoredPosition(m_canvas.moveAnchor, canvasPosition, m_canvas.zoomFactor)
        : QPoint(canvasToDesign(canvasPosition.x(), m_canvas.zoomFactor),
                 canvasToDesign(canvasPosition.y(), m_canvas.zoomFactor));
    record.moveTopLeft(position);
    kind->setWorkRecordRect(record);
    // Keeping the anchor's stored point in step with the record lets the next unforced anchorMove
    // find a match and keep the anchor.
    if (m_canvas.moveAnchor.name == name)
        m_canvas.moveAnchor.stored = position;
    // A kind that moves with a side icon gets its icon placed again at the new position.
    if (kind->moveRule == MoveRule::PositionAndSideIcon)
        placeIconLabel(*kind, kind->workRecordLine(), workRecordPlacement(*kind), m_canvas.zoomFactor);
    // The kind rebuilds the property table from its record before the table is refreshed.
    if (kind->paramTable)
        kind->paramTable(paraTableModel, languageIndex);
    refreshParaTable();
}

void MainWindow::refreshResizedWidget(QString name)
{
    // Without a movable kind or a label as the current widget, no resize step is run.
    const KindDescriptor *found = movableKind(name);
    auto *label = qobject_cast<QLabel *>(m_canvas.currentWidget.data());
    if (!found || !label)
        return;
    const KindDescriptor &kind = *found;
    const WidgetPlacement place = workRecordPlacement(kind);
    // The picture goes to the label in the record's slot, or to the current label when that slot
    // has none.
    QLabel *slotLabel = canvasWidgetAt(kind, place.slot);
    if (!slotLabel)
        slotLabel = label;
    const QPoint position = m_canvas.moveAnchor.name == name
        ? anchoredPosition(m_canvas.moveAnchor, label->pos(), m_canvas.zoomFactor)
        : QPoint(canvasToDesign(label->x(), m_canvas.zoomFactor), canvasToDesign(label->y(), m_canvas.zoomFactor));
    // The kind's live-resize rule drives liveResizeStep, which reaches the record, the picture,
    // the label and the table only through the hooks below.
    const ResizeRule &rule = kind.liveResize;

    LiveResizeHooks hooks;
    hooks.rect = kind.workRecordRect;
    hooks.setRect = kind.setWorkRecordRect;
    hooks.field = [&](const char *field) { return workRecordField(kind, field); };
    hooks.picture = [&]() -> QImage {
        switch (rule.picture.source) {
        case PreviewSource::KindPreview:
            // A kind's own look comes before its preview of the record line.
            if (kind.look)
                return kind.look();
            return kind.preview && kind.workRecordLine ? kind.preview(kind.workRecordLine()) : QImage();
        case PreviewSource::IconPicture:
            // The icon file is the one named by the rule's first field of the record.
            return loadImageOrPlaceholder(
                resourceFilePath(projectDir, "Icon", workRecordField(kind, rule.picture.fields[0])));
        case PreviewSource::ScratchImage:
            // The blank 20 x 20 scratch picture is no placeholder: the widget keeps the dragged size.
            return scratchImage.width() > 32 ? scratchImage.copy() : QImage();
        default:
            return QImage();
        }
    };
    // Returns the label's size after adjustSize. An empty picture leaves the label as it was, and
    // its old size is returned.
    hooks.show = [&](const QImage &picture, int frameMode) {
        const QImage shown = zoomedPicture(picture, m_canvas.zoomFactor, frameMode);
        if (shown.width() > 0) {
            slotLabel->setPixmap(QPixmap::fromImage(shown));
            slotLabel->adjustSize();
        }
        return slotLabel->size();
    };
    hooks.table = [&] {
        if (kind.paramTable)
            kind.paramTable(paraTableModel, languageIndex);
        refreshParaTable();
    };
    hooks.sideIcon = [&] {
        placeIconLabel(kind, kind.workRecordLine(), workRecordPlacement(kind), m_canvas.zoomFactor);
    };
    hooks.log = [&](const QString &line) { m_log.append(line); };
    liveResizeStep(rule, name, place.slot, label->geometry(), position, m_canvas.zoomFactor, hooks);
    // The anchor follows the record as the step left it.
    if (m_canvas.moveAnchor.name == name)
        m_canvas.moveAnchor.stored = kind.workRecordRect().topLeft();
}

// ---- Keys, cursor feedback and context menus ----------------------------------------------

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Arrow keys are handled in eventFilter, not here.
    QMainWindow::keyPressEvent(event);
}

// Callers must pass a non-null current widget. A key that nudgedPosition declines changes nothing
// and saves no snapshot.
void MainWindow::nudgeCurrentWidget(int key)
{
    QWidget *widget = m_canvas.currentWidget;
    const QRect geometry = widget->geometry();
    QPoint moved;
    if (!nudgedPosition(key, geometry, ui->label_Show->size(), &moved))
        return;
    const QString name = widget->objectName();
    // The selection frame has no kind and no anchor. A widget is anchored without force, so a run
    // of nudges keeps one anchor.
    const KindDescriptor *kind = widget == selectFrame ? nullptr : movableKind(name);
    if (kind)
        anchorMove(widget, *kind, false);
    m_canvas.pressGeometry.moveTopLeft(moved);
    widget->setGeometry(QRect(moved, geometry.size()));
    if (widget == selectFrame) {
        // The frame carries the selected widgets by the same step.
        dragSelectedWidgets(moved.x() - geometry.x(), moved.y() - geometry.y());
    } else {
        refreshParamTableLive(name);
        storeWidgetLine(name, session.pageLines);
    }
    // Each accepted nudge saves its own snapshot.
    saveCfbSnapshot(session, session.currentPageIndex);
}

void MainWindow::updateHoverCursor()
{
    // Add and layout modes keep their own cursor.
    if (!m_canvas.currentWidget || m_canvas.addMode == 1 || m_canvas.layoutModeActive == 1)
        return;
    // The global cursor is made relative to the canvas's top-left corner.
    const QPoint pointer = QCursor::pos() - ui->label_Show->mapToGlobal(QPoint(0, 0));
    const int state = hoverCursorState(m_canvas.currentWidget->geometry(), pointer);
    // The cursor is set only when the state changes; state 1 shows the diagonal resize cursor.
    if (state == m_canvas.cursorState)
        return;
    m_canvas.cursorState = state;
    setCursor(state == 1 ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
}

void MainWindow::showPageMenu()
{
    resetEditState();
    const QModelIndex current = ui->tableView_Page->currentIndex();
    // Without a current row, the menu acts on row 0, and that page is shown first.
    const int row = current.isValid() ? current.row() : 0;
    showPage(row);
    QMenu menu(this);
    for (const QString &word : pageMenuWords(session.pageInfoList, row)) {
        // Each action keeps its untranslated word in whatsThis, so the command receives that word
        // whatever language the menu shows.
        QAction *action = menu.addAction(QCoreApplication::translate("MainWindow", word.toLatin1().constData()));
        action->setWhatsThis(word);
    }
    // An installed execPageMenu hook replaces the menu's own exec.
    QAction *chosen = execPageMenu ? execPageMenu(&menu, QCursor::pos()) : menu.exec(QCursor::pos());
    if (chosen && pageCommand)
        pageCommand(chosen->whatsThis());
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // With no page open, the filter only passes events on.
    if (session.currentPageIndex < 0)
        return QMainWindow::eventFilter(watched, event);
    if (m_canvas.currentWidget) {
        const QString name = m_canvas.currentWidget->objectName();
        const bool keyPress = event->type() == QEvent::KeyPress;
        // With a widget or a selection current the arrow keys move it; the scroll area
        // does not scroll by them meanwhile.
        if (watched == ui->scrollArea && name != canvasObjectName && keyPress)
            return true;
        // Neither the canvas nor the Paste_area object is nudged.
        if (name != canvasObjectName && name != QLatin1String("Paste_area")) {
            // A locked widget stops the filter here, so it also gets no context menus or cursor
            // updates.
            if (isWidgetLocked(name))
                return QMainWindow::eventFilter(watched, event);
            // Key presses on the canvas or the page table reach the nudge; the event is still
            // passed on afterwards.
            if (keyPress && (watched == ui->label_Show || watched == ui->tableView_Page))
                nudgeCurrentWidget(static_cast<QKeyEvent *>(event)->key());
        }
    }
    // A context menu on the page table opens the page menu.
    if (event->type() == QEvent::ContextMenu && watched == ui->tableView_Page) {
        showPageMenu();
    } else if (event->type() == QEvent::ContextMenu && watched == ui->label_Show) {
        // A right-click on the canvas disarms add and layout mode and drops the selection.
        resetEditState();
        clearWidgetSelection(session.pageLines);
        redrawPageWidgets();
    } else {
        // Every other event updates the hover cursor.
        updateHoverCursor();
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace kestrune
