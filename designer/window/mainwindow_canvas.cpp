// The main window's canvas: the edit-state reset, the page redraw and the current
// widget's look, the zoom and the page view reload, creating a widget at the click,
// showing a widget's parameters, the rubber band and dragging a multi-selection. The
// arithmetic lives in canvasmodel and canvaslooks; this file puts it on the labels.
#include "designer/window/mainwindow.h"

#include "ui_mainwindow.h"

#include "designer/common/designerstate.h"
#include "designer/common/messages.h"
#include "designer/common/valuetext.h"
#include "designer/project/projectopen.h"
#include "designer/project/languagerows.h"
#include "designer/project/pageproperties.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/cfgline.h"
#include "designer/window/canvaslooks.h"
#include "designer/window/pagelinehelpers.h"
#include "designer/window/previews.h"

#include <QMouseEvent>
#include <QStatusBar>

namespace kestrune {

namespace {

// Setting a style sheet polishes the widget again, which is slow on a page of hundreds of
// widgets: a label that already carries the style is left alone.
void setStyleOnce(QWidget *widget, const QString &style)
{
    // The test is a plain string comparison, so a style text that differs only in spacing still
    // counts as a change and is applied again.
    if (widget->styleSheet() != style)
        widget->setStyleSheet(style);
}

}  // namespace

// ---- Edit state and looks --------------------------------------------------------------

void MainWindow::resetEditState()
{
    // Returns the canvas to idle: it hides the paste area and the selection frame, drops any
    // rubber band, layout or add mode and the pending kind name, and puts back the arrow cursor.
    // It runs before a zoom and before an add is armed, so no half-made gesture survives a change
    // of scale or mode.
    setMouseTracking(false);
    pasteArea->hide();
    // The frame's name is reset here; armAddWidget gives it the armed row's frame name when an add
    // is armed.
    selectFrame->setObjectName(QStringLiteral("null"));
    selectFrame->hide();
    m_canvas.rubberBandActive = 0;
    m_canvas.selectionValid = 0;
    // The flags are cleared and the page redrawn only when something was selected, because the
    // redraw walks every page line. A count of 0 skips both.
    if (m_canvas.selectedCount > 0) {
        m_canvas.selectedCount = 0;
        clearWidgetSelection(session.pageLines);
        redrawPageWidgets();
    }
    m_canvas.layoutModeActive = 0;
    m_canvas.layoutDragging = 0;
    m_canvas.layoutMode = 0;
    m_canvas.addMode = 0;
    m_canvas.addDragging = 0;
    m_canvas.pendingKindName.clear();
    // cursorState caches the cursor now set: 0 is the arrow, 3 the cross from armAddWidget and 4
    // the pointing hand from enterLayoutMode. The check avoids calling setCursor when the arrow is
    // already shown.
    if (m_canvas.cursorState != 0) {
        setCursor(Qt::ArrowCursor);
        m_canvas.cursorState = 0;
    }
    statusReadyLabel->setText(QCoreApplication::translate("MainWindow", "  Ready..."));
}

// Scales the picture by the zoom factor with the given frame mode. If the result has no width, the
// label keeps its current pixmap and size.
void MainWindow::applyPicture(QLabel *label, QImage picture, int frameMode)
{
    const QImage shown = zoomedPicture(picture, m_canvas.zoomFactor, frameMode);
    if (shown.width() <= 0)
        return;
    label->setPixmap(QPixmap::fromImage(shown));
    // adjustSize resizes the label to the new pixmap, so its area on the canvas follows the zoom.
    label->adjustSize();
}

// Walks every page line: the kind is found in kindTestOrder and the placement is read, then the
// label in that slot is redrawn. Side-icon kinds go through placeIconLabel; the others get a
// preview picture, framed by the lock state when they are selected. A line with no kind, no
// placement reader, an unreadable placement or no label is skipped.
void MainWindow::redrawPageWidgets()
{
    const QStringList &lines = session.pageLines;
    const int n = lines.size();
    for (int i = 0; i < n; ++i) {
        const KindMatch match = kindOf(lines.at(i), kindTestOrder());
        if (!match.kind || !match.kind->readPlacement)
            continue;
        const KindDescriptor &kind = *match.kind;
        WidgetPlacement place;
        if (!kind.readPlacement(lines.at(i), &place))
            continue;
        QLabel *label = canvasWidgetAt(kind, place.slot);
        if (!label)
            continue;  // a slot beyond the table, or one without a label: nothing to touch
        // Only a flag equal to 1 counts as selected; any other value draws the widget as
        // unselected.
        const bool selected = selectedFlag(kind, place.slot) == 1;
        const PreviewRule &rule = kind.redrawRule;
        bool drawn = false;
        if (rule.source == PreviewSource::SideIconLabel) {
            drawn = placeIconLabel(kind, lines.at(i), place, m_canvas.zoomFactor);
        } else {
            const LinePreview preview = previewOfLine(kind, rule, lines.at(i), scratchImage);
            drawn = preview.drawn;
            // An unselected widget is drawn with frame mode 0; a selected one uses its lock state
            // as the frame mode.
            if (drawn)
                applyPicture(label, preview.picture, selected ? place.lockState : 0);
        }
        // The locked style takes precedence over the selected style, which takes precedence over
        // the normal one. takesLockedStyle decides from the rule, the selection, the lock state
        // and whether a picture was drawn.
        const bool locked = takesLockedStyle(rule.lockedStyle, selected, place.lockState, drawn);
        setStyleOnce(label, locked ? lockedWidgetStyle : selected ? selectedWidgetStyle : normalWidgetStyle);
    }
}

// Does nothing without a current widget. Raising a selected widget puts it above its siblings, so
// it is drawn and clicked on top. Its look is then redrawn with selection 1 or 0.
void MainWindow::setCurrentWidgetSelected(bool selected)
{
    if (!m_canvas.currentWidget)
        return;
    // The plain style is set first; drawWidgetLook may replace it with the locked style
    // afterwards.
    m_canvas.currentWidget->setStyleSheet(selected ? selectedWidgetStyle : normalWidgetStyle);
    if (selected)
        m_canvas.currentWidget->raise();
    drawWidgetLook(m_canvas.currentWidget->objectName(), selected ? 1 : 0);
}

// Redraws one widget from its kind's work record, not from the page lines. The name picks the
// kind, and the record's line gives the placement. The picture goes onto the current widget, and
// only if that widget is a QLabel. The page canvas itself is ignored, as are kinds without a work
// record or a placement reader.
void MainWindow::drawWidgetLook(const QString &name, int selected, bool logShown, int frameMode)
{
    if (name == canvasObjectName)
        return;
    const KindMatch match = kindOf(name, kindTestOrder());
    if (!match.kind || !match.kind->workRecordLine || !match.kind->readPlacement)
        return;
    const KindDescriptor &kind = *match.kind;
    const PreviewRule &rule = kind.lookRule;
    // For kinds whose rule asks for it, the record is reloaded with its constant text refreshed
    // before anything is drawn.
    if ((rule.extras & LookStaticTextRefresh) && kind.refreshConstantText && kind.loadWorkRecord)
        kind.loadWorkRecord(kind.refreshConstantText(kind.workRecordLine()));
    if ((rule.extras & LookSquareFromSize) && kind.fieldText && kind.workRecordRect && kind.setWorkRecordRect) {
        // A QR code is as wide and as high as its size field says (50 pixels a step).
        const int side = kind.fieldText(kind.workRecordLine(), "size(50pixels)").toInt() * 50;
        // A size field of 3 gives a 150 by 150 square at the same top-left corner. A field that is
        // not a number gives 0, so the rect becomes empty.
        kind.setWorkRecordRect(QRect(kind.workRecordRect().topLeft(), QSize(side, side)));
    }
    WidgetPlacement place;
    kind.readPlacement(kind.workRecordLine(), &place);
    // A frame is drawn only for a selected widget, and its mode is then the lock state.
    const int selectionFrame = selected == 1 ? place.lockState : 0;
    QLabel *slotWidget = canvasWidgetAt(kind, place.slot);
    // The label in the kind's slot table (slotWidget) receives the locked style, while the current
    // widget, cast to QLabel, receives the picture. The two are looked up separately.
    auto *label = qobject_cast<QLabel *>(m_canvas.currentWidget.data());
    bool drawn = false;
    if (rule.source == PreviewSource::SideIconLabel) {
        placeIconLabel(kind, kind.workRecordLine(), place, m_canvas.zoomFactor);
        drawn = true;  // the menu itself shows no preview; its lock shows as below
    } else {
        const LinePreview preview = previewOfWorkRecord(kind, rule, scratchImage);
        drawn = preview.drawn;
        if (drawn && label) {
            // A negative frameMode leaves the choice to the rule: unframed kinds get 0 and the
            // others get the selection frame. A value of 0 or above overrides both.
            const int frame = frameMode >= 0 ? frameMode : (rule.extras & LookUnframed) ? 0 : selectionFrame;
            const QImage shown = zoomedPicture(preview.picture, m_canvas.zoomFactor, frame);
            if (shown.width() > 0) {
                label->setPixmap(QPixmap::fromImage(shown));
                label->adjustSize();
                // The log line reports the frame mode actually used. It is written for kinds that
                // carry the button-log flag, or whenever logShown is set.
                if ((rule.extras & LookButtonLogLine) || logShown)
                    m_log.append(QStringLiteral("Cancel: ") + name + QStringLiteral(", Wdg index=")
                                 + QString::number(place.slot) + QLatin1Char(',')
                                 + QString::number(frameMode >= 0 ? frameMode : selectionFrame));
            }
        }
    }
    // Only the locked style is applied here. When it applies, it replaces the style
    // setCurrentWidgetSelected set just before the call.
    if (slotWidget && takesLockedStyle(rule.lockedStyle, selected == 1, place.lockState, drawn))
        slotWidget->setStyleSheet(lockedWidgetStyle);
}

// ---- Zoom and the page view --------------------------------------------------------------

void MainWindow::applyZoom(float zoom, const QString &statusText)
{
    // The factor is stored first because reloadPageView and the widget redraw both read
    // m_canvas.zoomFactor.
    m_canvas.zoomFactor = zoom;
    statusZoomLabel->setText(statusText);
    // The edit state is reset before the reload: a rubber band, frame or drag measured at the old
    // scale would not line up with the redrawn labels.
    resetEditState();
    reloadPageView();
}

void MainWindow::on_actionZoomin_triggered()
{
    const float zoom = zoomedIn(m_canvas.zoomFactor);
    applyZoom(zoom, zoomStatusText(zoom, languageIndex));
}

void MainWindow::on_toolButton_Zoom_in_clicked()
{
    // The toolbar buttons call the menu actions, so both paths share one zoom step and one status
    // text.
    on_actionZoomin_triggered();
}

void MainWindow::on_actionZoomout_triggered()
{
    const float zoom = zoomedOut(m_canvas.zoomFactor);
    applyZoom(zoom, zoomStatusText(zoom, languageIndex));
}

void MainWindow::on_toolButton_Zoom_out_clicked()
{
    on_actionZoomout_triggered();
}

void MainWindow::on_actionOriginal_triggered()
{
    // The status text is the Chinese one only when languageIndex is 1; any other value gets
    // English. The toolbar button below does the same, but passes the text through translate.
    applyZoom(1.0f, languageIndex == 1 ? QStringLiteral("设计界面: 100%  ") : QStringLiteral("UI Page: 100%  "));
}

void MainWindow::on_toolButton_100_clicked()
{
    applyZoom(1.0f, languageIndex == 1 ? QCoreApplication::translate("MainWindow", "设计界面: 100%  ")
                                       : QCoreApplication::translate("MainWindow", "UI Page: 100%  "));
}

// Rebuilds the canvas for the current page. It loads the background, deletes the old widget
// labels, scales the background to the zoom, shows the page parameters and recreates the widgets
// from the page lines.
void MainWindow::reloadPageView()
{
    // Without an open page there is nothing to draw: the factor and the text changed only.
    if (session.currentPageIndex < 0 || session.currentPageIndex >= session.snapshotCounters.size())
        return;
    const QImage page = pageBackgroundImage(projectDir, session.pageProperties, designWidth, designHeight, m_log);
    // currentWidget is cleared before the labels are deleted, so it never points at a deleted
    // label. Afterwards it is set back to the page label, which is still used once the deletion is
    // done.
    m_canvas.currentWidget = nullptr;
    deleteCanvasWidgets();
    m_canvas.currentWidget = ui->label_Show;

    const int counter = session.snapshotCounters.at(session.currentPageIndex);
    const QString file = projectDir + QStringLiteral("Plugin/Page") + zeroPadText(session.pageProperties.pageId, 4);
    // The log names the snapshot file when the page's counter lies between 1 and 50: counter 3
    // gives ".cfb3". A counter of 0 or 51 names the ".cfg" file instead.
    m_log.append(counter >= 1 && counter <= 50 ? file + QStringLiteral(".cfb") + QString::number(counter)
                                                : file + QStringLiteral(".cfg"));

    // The page size comes from the picture itself, never back from the zoomed canvas.
    session.pageProperties.pageWidth = page.width();
    session.pageProperties.pageHeight = page.height();
    canvasPageWidth = page.width();
    canvasPageHeight = page.height();
    pageWidth = page.width();
    pageHeight = page.height();
    // If either scaled side is 0, the pixmap stays null and the page label is cleared.
    const QSize canvas = designToCanvas(page.size(), m_canvas.zoomFactor);
    QPixmap pixmap;
    if (canvas.width() > 0 && canvas.height() > 0)
        pixmap = QPixmap::fromImage(page.scaled(canvas, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    ui->label_Show->setPixmap(pixmap);
    ui->label_Show->adjustSize();

    const PageProperties copy = session.pageProperties;
    showPageParams(copy, session.pageProperties, *paraTableModel, languageIndex, ui->tableView_Para,
                   paraTableColWidths);
    // This runs last, so the widgets are recreated at the new zoom on top of the background just
    // set.
    restorePageWidgets();
}

// ---- Creating, showing and selecting widgets ---------------------------------------------

void MainWindow::createWidgetAtClick(const QString &kindName)
{
    // Creates the widget named by the armed add, at m_canvas.newWidgetRect. Each kind in kindTable
    // is tried in order, first against its add name and then against its mode-one add name; the
    // first match wins. A mode-one match creates the widget with mode 1.
    if (kindName.isEmpty())
        return;
    const KindDescriptor *kind = nullptr;
    int mode = 0;
    for (const KindDescriptor *candidate : kindTable()) {
        const CreateRule &rule = candidate->createRule;
        if (rule.addName && kindName == QLatin1String(rule.addName)) {
            kind = candidate;
            break;
        }
        if (rule.modeOneAddName && kindName == QLatin1String(rule.modeOneAddName)) {
            kind = candidate;
            mode = 1;
            break;
        }
    }
    if (!kind || !kind->createWidget || !kind->workRecordLine || !kind->readPlacement)
        return;
    NewWidgetRequest request;
    request.canvas = ui->label_Show;
    request.rect = m_canvas.newWidgetRect;
    request.zoom = m_canvas.zoomFactor;
    request.normalStyle = normalWidgetStyle;
    // A 16-bit copy of the next write address is passed in, and it is written back only if
    // creation returns 1. A failed creation leaves nextWriteAddress unchanged; any value above
    // 65535 is cut to 16 bits.
    quint16 address = quint16(nextWriteAddress);
    request.nextWriteAddress = &address;
    request.mode = mode;
    if (kind->createWidget(request) != 1)
        return;
    nextWriteAddress = address;
    WidgetPlacement place;
    // The new widget's work record gives the name and the slot used for the steps below.
    kind->readPlacement(kind->workRecordLine(), &place);

    // The table is named by the page's id, as every other reader of it names it.
    if (kind->createRule.multiLanguage)
        removeCsvRow(place.name, projectDir + QStringLiteral("MultiLanguage/Page")
                                     + zeroPadText(session.pageProperties.pageId, 4) + QStringLiteral(".csv"));
    if (kind->paramTable)
        kind->paramTable(paraTableModel, languageIndex);
    refreshParaTable();
    storeWidgetLine(place.name, session.pageLines);
    // The previous current widget is unselected only if it is a widget and not the canvas. The new
    // slot's label then becomes current and is selected, which raises it and draws its look.
    if (m_canvas.currentWidget && m_canvas.currentWidget->objectName() != canvasObjectName)
        setCurrentWidgetSelected(false);
    m_canvas.currentWidget = canvasWidgetAt(*kind, place.slot);
    setCurrentWidgetSelected(true);
}

// Selects the widget's row, loads its line into the kind's work record, fills the parameter table
// and flags the widget selected. If the name has no line or no kind, the table is still refreshed
// with whatever it held.
void MainWindow::showWidgetParams(const QString &name)
{
    ui->tableView_Para->setEditTriggers(QAbstractItemView::DoubleClicked);
    selectWidgetRow(name);
    const int index = findWidgetLine(session.pageLines, name);
    const KindMatch match = kindOf(name, loadKindOrder());
    if (index >= 0 && match.kind && match.kind->loadWorkRecord && match.kind->readPlacement) {
        const KindDescriptor &kind = *match.kind;
        const QString &line = session.pageLines.at(index);
        kind.loadWorkRecord(line);
        if (kind.paramTable)
            kind.paramTable(paraTableModel, languageIndex);
        WidgetPlacement place;
        // A slot beyond the kind's table is never flagged (nor counted).
        if (kind.readPlacement(line, &place) && setSelectedFlag(kind, place.slot, 1))
            ++m_canvas.selectedCount;
    }
    refreshParaTable();
}

// The count restarts at 0, and each widget that catchInBand finds inside dragRect at the current
// zoom is flagged and counted. Flags already set on widgets outside the band are not cleared here.
// An empty page returns early with the count at 0 and selectionBox unchanged.
void MainWindow::selectWidgetsInRect()
{
    m_canvas.selectedCount = 0;
    if (session.pageLines.isEmpty())
        return;
    const QVector<PlacedWidget> widgets = placedWidgets(session.pageLines);
    const BandCatch caught = catchInBand(widgets, m_canvas.dragRect, m_canvas.zoomFactor);
    for (int i : caught.caught) {
        const PlacedWidget &widget = widgets.at(i);
        setSelectedFlag(*widget.kind, widget.place.slot, 1);
        ++m_canvas.selectedCount;
    }
    m_canvas.selectionBox = caught.box;
}

// Replaces the parameter table with five rows: the select area's name, then its X, Y, W and H in
// design units. These are converted back from the frame's canvas geometry with the zoom factor.
void MainWindow::fillSelectAreaTable()
{
    paraTableModel->removeRows(0, paraTableModel->rowCount());
    const QRect area = canvasToDesign(selectFrame->geometry(), m_canvas.zoomFactor);
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("name"), QStringLiteral("Select area")},
        {QStringLiteral("X"), decText(area.x())},
        {QStringLiteral("Y"), decText(area.y())},
        {QStringLiteral("W"), decText(area.width())},
        {QStringLiteral("H"), decText(area.height())},
    };
    for (const auto &row : rows)
        paraTableModel->appendRow({new QStandardItem(row.first), new QStandardItem(row.second)});
    ui->tableView_Para->setColumnWidth(0, paraTableColWidths[0]);
    ui->tableView_Para->setColumnWidth(1, paraTableColWidths[1]);
    ui->tableView_Para->viewport()->update();
}

// Moves every selected widget whose lock state is not 2 by dx, dy. step applies the offset at the
// current zoom. Each label is moved on the canvas, and its page line is rewritten with the new
// place and loaded into the kind's work record.
void MainWindow::dragSelectedWidgets(int dx, int dy)
{
    // Outside a mouse drag (an arrow key) each call is a drag of its own.
    const bool oneStep = !m_canvas.selectionDrag.active();
    if (oneStep) {
        QVector<PlacedWidget> moving;
        for (const PlacedWidget &widget : placedWidgets(session.pageLines)) {
            // A lock state of 2 keeps a widget in place; widgets in any other lock state move with
            // the selection.
            if (selectedFlag(*widget.kind, widget.place.slot) == 1 && widget.place.lockState != 2)
                moving.append(widget);
        }
        m_canvas.selectionDrag.begin(moving);
    }
    m_canvas.selectionDrag.step(dx, dy, m_canvas.zoomFactor);
    const auto &items = m_canvas.selectionDrag.items();
    for (int i = 0; i < items.size(); ++i) {
        const PlacedWidget &widget = items.at(i).widget;
        const QPoint at = m_canvas.selectionDrag.positionOf(i);
        if (QLabel *label = canvasWidgetAt(*widget.kind, widget.place.slot))
            label->move(designToCanvas(at.x(), m_canvas.zoomFactor), designToCanvas(at.y(), m_canvas.zoomFactor));
        // The lines keep their order during a drag; a line that moved is looked up again.
        int index = widget.line;
        // The cached index is trusted only when it is in range and the line there still starts
        // with the name and a colon. Otherwise the line is searched by name, and a widget whose
        // line is gone is skipped.
        if (index >= session.pageLines.size()
            || !session.pageLines.at(index).startsWith(widget.place.name + QLatin1Char(':')))
            index = findWidgetLine(session.pageLines, widget.place.name);
        if (index < 0)
            continue;
        // The place written into the line is in design coordinates; only the label position was
        // converted to canvas pixels.
        const QString line = lineWithPlace(session.pageLines.at(index), widget.kind->placeField, at.x(), at.y());
        if (widget.kind->loadWorkRecord)
            widget.kind->loadWorkRecord(line);
        session.pageLines[index] = line;
    }
    // Only a one-step drag is ended here; a mouse drag stays active across calls.
    if (oneStep)
        m_canvas.selectionDrag.end();
}

}  // namespace kestrune

