// The main window's canvas: the edit-state reset, the page redraw and the current
// widget's look, the zoom and the page view reload, creating a widget at the click,
// showing a widget's parameters, the rubber band and dragging a multi-selection. The
// arithmetic lives in canvasmodel and canvaslooks; this file puts it on the labels.
#include "designer/window/mainwindow.h"

#include "ui_mainwindow.h"

#include "designer/common/designerstate.h"
#include "designer/common/messages.h"
#include "designer/common/valuetext.h"
#include "designer/project/pageproperties.h"
#include "designer/widgets/canvasslots.h"
#include "designer/widgets/cfgline.h"
#include "designer/window/canvaslooks.h"
#include "designer/window/pagelinehelpers.h"
#include "designer/window/previews.h"

#include <QMouseEvent>
#include <QStatusBar>

namespace kestrune {

namespace {

const QString rectangleStyle = QStringLiteral("background-color: rgba(255, 255, 160, 0);border: 2px solid gray");

// Setting a style sheet polishes the widget again, which is slow on a page of hundreds of
// widgets: a label that already carries the style is left alone.
void setStyleOnce(QWidget *widget, const QString &style)
{
    if (widget->styleSheet() != style)
        widget->setStyleSheet(style);
}

}  // namespace

// ---- Edit state and looks --------------------------------------------------------------

void MainWindow::resetEditState()
{
    setMouseTracking(false);
    pasteArea->hide();
    selectFrame->setObjectName(QStringLiteral("null"));
    selectFrame->hide();
    rubberBandActive = 0;
    selectionValid = 0;
    if (selectedCount > 0) {
        selectedCount = 0;
        clearWidgetSelection(session.pageLines);
        redrawPageWidgets();
    }
    layoutModeActive = 0;
    layoutDragging = 0;
    layoutMode = 0;
    addMode = 0;
    addDragging = 0;
    pendingKindName.clear();
    if (cursorState != 0) {
        setCursor(Qt::ArrowCursor);
        cursorState = 0;
    }
    statusReadyLabel->setText(QCoreApplication::translate("MainWindow", "  Ready..."));
}

void MainWindow::applyPicture(QLabel *label, QImage picture, int frameMode)
{
    const QImage shown = zoomedPicture(picture, zoomFactor, frameMode);
    if (shown.width() <= 0)
        return;
    label->setPixmap(QPixmap::fromImage(shown));
    label->adjustSize();
}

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
        const bool selected = selectedFlag(kind, place.slot) == 1;
        const PreviewRule &rule = kind.redrawRule;
        bool drawn = false;
        if (rule.source == PreviewSource::SideIconLabel) {
            drawn = placeSideIcon(kind, lines.at(i), place);
        } else {
            const LinePreview preview = previewOfLine(kind, rule, lines.at(i), scratchImage);
            drawn = preview.drawn;
            if (drawn)
                applyPicture(label, preview.picture, selected ? place.lockState : 0);
        }
        const bool locked = takesLockedStyle(rule.lockedStyle, selected, place.lockState, drawn);
        setStyleOnce(label, locked ? lockedWidgetStyle : selected ? selectedWidgetStyle : normalWidgetStyle);
    }
}

bool MainWindow::placeSideIcon(const KindDescriptor &kind, const QString &line, const WidgetPlacement &place)
{
    const QString icon = kind.fieldText ? kind.fieldText(line, "sIcon") : QString();
    if (icon.isEmpty()) {
        sideIcon = SideIconPlace();
        return false;
    }
    const QImage picture(projectDir + QLatin1String("Icon/") + icon);
    sideIcon = sideIconPlace(QRect(place.x, place.y, place.w, place.h), kind.fieldText(line, "direction"),
                             kind.fieldText(line, "Interval_H").toInt(), kind.fieldText(line, "Interval_V").toInt(),
                             picture.size(), zoomFactor);
    CanvasSlots &table = canvasSlotsOf(kind);
    if (place.slot < 0 || place.slot >= table.iconLabels.size() || !table.iconLabels[place.slot])
        return true;
    QLabel *iconLabel = table.iconLabels[place.slot];
    iconLabel->setGeometry(sideIcon.rect);
    const QImage shown = zoomedPicture(picture, zoomFactor, 0);
    if (shown.width() > 0) {
        iconLabel->setPixmap(QPixmap::fromImage(shown));
        iconLabel->adjustSize();
        iconLabel->show();
        iconLabel->setAttribute(Qt::WA_DeleteOnClose);
    }
    return true;
}

void MainWindow::setCurrentWidgetSelected(bool selected)
{
    if (!currentWidget)
        return;
    currentWidget->setStyleSheet(selected ? selectedWidgetStyle : normalWidgetStyle);
    if (selected)
        currentWidget->raise();
    drawWidgetLook(currentWidget->objectName(), selected ? 1 : 0);
}

void MainWindow::drawWidgetLook(const QString &name, int selected)
{
    if (name == canvasObjectName)
        return;
    const KindMatch match = kindOf(name, kindTestOrder());
    if (!match.kind || !match.kind->workRecordLine || !match.kind->readPlacement)
        return;
    const KindDescriptor &kind = *match.kind;
    const PreviewRule &rule = kind.lookRule;
    if ((rule.extras & LookStaticTextRefresh) && kind.refreshConstantText && kind.loadWorkRecord)
        kind.loadWorkRecord(kind.refreshConstantText(kind.workRecordLine()));
    WidgetPlacement place;
    kind.readPlacement(kind.workRecordLine(), &place);
    const int frameMode = selected == 1 ? place.lockState : 0;
    QLabel *slotWidget = canvasWidgetAt(kind, place.slot);
    auto *label = qobject_cast<QLabel *>(currentWidget.data());
    bool drawn = false;
    if (rule.source == PreviewSource::SideIconLabel) {
        placeSideIcon(kind, kind.workRecordLine(), place);
        drawn = true;  // the menu itself shows no preview; its lock shows as below
    } else {
        const LinePreview preview = previewOfWorkRecord(kind, rule, scratchImage);
        drawn = preview.drawn;
        if (drawn && label) {
            const QImage shown = zoomedPicture(preview.picture, zoomFactor, (rule.extras & LookUnframed) ? 0 : frameMode);
            if (shown.width() > 0) {
                label->setPixmap(QPixmap::fromImage(shown));
                label->adjustSize();
                if (rule.extras & LookButtonLogLine)
                    m_log.append(QStringLiteral("Cancel: ") + name + QStringLiteral(", Wdg index=")
                                 + QString::number(place.slot) + QLatin1Char(',') + QString::number(frameMode));
            }
        }
    }
    if (slotWidget && takesLockedStyle(rule.lockedStyle, selected == 1, place.lockState, drawn))
        slotWidget->setStyleSheet(lockedWidgetStyle);
}

// ---- Zoom and the page view --------------------------------------------------------------

void MainWindow::applyZoom(float zoom, const QString &statusText)
{
    zoomFactor = zoom;
    statusZoomLabel->setText(statusText);
    resetEditState();
    reloadPageView();
}

void MainWindow::on_actionZoomin_triggered()
{
    const float zoom = zoomedIn(zoomFactor);
    applyZoom(zoom, zoomStatusText(zoom, languageIndex));
}

void MainWindow::on_toolButton_Zoom_in_clicked()
{
    on_actionZoomin_triggered();
}

void MainWindow::on_actionZoomout_triggered()
{
    const float zoom = zoomedOut(zoomFactor);
    applyZoom(zoom, zoomStatusText(zoom, languageIndex));
}

void MainWindow::on_toolButton_Zoom_out_clicked()
{
    on_actionZoomout_triggered();
}

void MainWindow::on_actionOriginal_triggered()
{
    applyZoom(1.0f, languageIndex == 1 ? QStringLiteral("设计界面: 100%  ") : QStringLiteral("UI Page: 100%  "));
}

void MainWindow::on_toolButton_100_clicked()
{
    applyZoom(1.0f, languageIndex == 1 ? QCoreApplication::translate("MainWindow", "设计界面: 100%  ")
                                       : QCoreApplication::translate("MainWindow", "UI Page: 100%  "));
}

void MainWindow::reloadPageView()
{
    // Without an open page there is nothing to draw: the factor and the text changed only.
    if (session.currentPageIndex < 0 || session.currentPageIndex >= session.snapshotCounters.size())
        return;
    const QImage page = pageBackgroundImage(session, m_log);
    currentWidget = nullptr;
    deleteCanvasWidgets();
    currentWidget = ui->label_Show;

    const int counter = session.snapshotCounters.at(session.currentPageIndex);
    const QString file = projectDir + QStringLiteral("Plugin/Page") + zeroPadText(session.pageProperties.pageId, 4);
    m_log.append(counter >= 1 && counter <= 50 ? file + QStringLiteral(".cfb") + QString::number(counter)
                                                : file + QStringLiteral(".cfg"));

    // The page size comes from the picture itself, never back from the zoomed canvas.
    session.pageProperties.pageWidth = page.width();
    session.pageProperties.pageHeight = page.height();
    const QSize canvas = designToCanvas(page.size(), zoomFactor);
    QPixmap pixmap;
    if (canvas.width() > 0 && canvas.height() > 0)
        pixmap = QPixmap::fromImage(page.scaled(canvas, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    ui->label_Show->setPixmap(pixmap);
    ui->label_Show->adjustSize();

    const PageProperties copy = session.pageProperties;
    showPageParams(copy, session.pageProperties, *paraTableModel, languageIndex, ui->tableView_Para,
                   paraTableColWidths);
    restorePageWidgets();
}

// ---- Creating, showing and selecting widgets ---------------------------------------------

void MainWindow::createWidgetAtClick(const QString &kindName)
{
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
    request.rect = newWidgetRect;
    request.zoom = zoomFactor;
    request.normalStyle = normalWidgetStyle;
    quint16 address = quint16(nextWriteAddress);
    request.nextWriteAddress = &address;
    request.mode = mode;
    if (kind->createWidget(request) != 1)
        return;
    nextWriteAddress = address;
    WidgetPlacement place;
    kind->readPlacement(kind->workRecordLine(), &place);

    // The table is named by the page's id, as every other reader of it names it.
    if (kind->createRule.multiLanguage)
        dropMultiLanguageRow(place.name, projectDir + QStringLiteral("MultiLanguage/Page")
                                             + zeroPadText(session.pageProperties.pageId, 4) + QStringLiteral(".csv"));
    if (kind->paramTable)
        kind->paramTable(paraTableModel, languageIndex);
    refreshParaTable();
    storeWidgetLine(place.name, session.pageLines);
    if (currentWidget && currentWidget->objectName() != canvasObjectName)
        setCurrentWidgetSelected(false);
    currentWidget = canvasWidgetAt(*kind, place.slot);
    setCurrentWidgetSelected(true);
}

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
            ++selectedCount;
    }
    refreshParaTable();
}

void MainWindow::selectWidgetsInRect()
{
    selectedCount = 0;
    if (session.pageLines.isEmpty())
        return;
    const QVector<PlacedWidget> widgets = placedWidgets(session.pageLines);
    const BandCatch caught = catchInBand(widgets, dragRect, zoomFactor);
    for (int i : caught.caught) {
        const PlacedWidget &widget = widgets.at(i);
        setSelectedFlag(*widget.kind, widget.place.slot, 1);
        ++selectedCount;
    }
    selectionBox = caught.box;
}

void MainWindow::fillSelectAreaTable()
{
    paraTableModel->removeRows(0, paraTableModel->rowCount());
    const QRect area = canvasToDesign(selectFrame->geometry(), zoomFactor);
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

void MainWindow::dragSelectedWidgets(int dx, int dy)
{
    // Outside a mouse drag (an arrow key) each call is a drag of its own.
    const bool oneStep = !selectionDrag.active();
    if (oneStep) {
        QVector<PlacedWidget> moving;
        for (const PlacedWidget &widget : placedWidgets(session.pageLines)) {
            if (selectedFlag(*widget.kind, widget.place.slot) == 1 && widget.place.lockState != 2)
                moving.append(widget);
        }
        selectionDrag.begin(moving);
    }
    selectionDrag.step(dx, dy, zoomFactor);
    const auto &items = selectionDrag.items();
    for (int i = 0; i < items.size(); ++i) {
        const PlacedWidget &widget = items.at(i).widget;
        const QPoint at = selectionDrag.positionOf(i);
        if (QLabel *label = canvasWidgetAt(*widget.kind, widget.place.slot))
            label->move(designToCanvas(at.x(), zoomFactor), designToCanvas(at.y(), zoomFactor));
        // The lines keep their order during a drag; a line that moved is looked up again.
        int index = widget.line;
        if (index >= session.pageLines.size()
            || !session.pageLines.at(index).startsWith(widget.place.name + QLatin1Char(':')))
            index = findWidgetLine(session.pageLines, widget.place.name);
        if (index < 0)
            continue;
        const QString line = lineWithPlace(session.pageLines.at(index), widget.kind->placeField, at.x(), at.y());
        if (widget.kind->loadWorkRecord)
            widget.kind->loadWorkRecord(line);
        session.pageLines[index] = line;
    }
    if (oneStep)
        selectionDrag.end();
}

}  // namespace kestrune

namespace kestrune {

// ---- Mouse -------------------------------------------------------------------------------

namespace {

// Objects of the window around the canvas: a press on them shows the page.
const char *const surroundingNames[] = {
    "centralwidget", "tabWidget", "tab",        "textEdit",      "widget",         "scrollArea",
    "qt_scrollarea_viewport",     "scrollAreaWidgetContents",    "widget_page",    "tableView_Page",
    "widget_para",   "tableView_Para",          "tableView_Wdg", "toolBar",        "statusbar",
};

}  // namespace

QPoint MainWindow::pointerOnCanvas(const QMouseEvent *event) const
{
    return event->globalPos() - ui->label_Show->mapToGlobal(QPoint(0, 0));
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    if (session.currentPageIndex < 0 || event->button() == Qt::RightButton)
        return;
    QWidget *child = childAt(event->pos());
    if (!child || child->objectName().isEmpty())
        return;
    const QString name = child->objectName();
    const QPoint pointer = pointerOnCanvas(event);
    m_log.append(QStringLiteral("objNameStr: ") + name);
    if (addMode == 1) {
        newWidgetRect = QRect(pointer.x(), pointer.y(), 25, 25);
        addDragging = 1;
        selectFrame->setStyleSheet(normalWidgetStyle);
        return;
    }
    if (layoutModeActive == 1) {
        dragRect = QRect(pointer.x(), pointer.y(), 0, 0);
        layoutDragging = 1;
        selectFrame->setText(QString());
        selectFrame->setStyleSheet(rectangleStyle);
        return;
    }
    const PageProperties copy = session.pageProperties;
    if (name == canvasObjectName) {
        showPageParams(copy, session.pageProperties, *paraTableModel, languageIndex, ui->tableView_Para,
                       paraTableColWidths);
        if (currentWidget && currentWidget != ui->label_Show)
            setCurrentWidgetSelected(false);
        currentWidget = ui->label_Show;
        selectWidgetRow(QStringLiteral("Page"));
        resetEditState();
        rubberBandActive = 1;
        dragRect = QRect(pointer.x(), pointer.y(), 25, 25);
        selectFrame->setText(QString());
        selectFrame->setStyleSheet(rectangleStyle);
        return;
    }
    for (const char *surrounding : surroundingNames) {
        if (name != QLatin1String(surrounding))
            continue;
        if (currentWidget) {
            if (currentWidget != ui->label_Show)
                setCurrentWidgetSelected(false);
            showPageParams(copy, session.pageProperties, *paraTableModel, languageIndex, ui->tableView_Para,
                           paraTableColWidths);
            currentWidget = ui->label_Show;
        }
        return;
    }
    if (currentWidget)
        setCurrentWidgetSelected(false);
    currentWidget = nullptr;
    auto grab = [&](QWidget *object) {
        pressGeometry = object->geometry();
        pressOffset = pointer - object->pos();
        pressToEdge = QPoint(pressGeometry.x() + pressGeometry.width() - pointer.x(),
                             pressGeometry.y() + pressGeometry.height() - pointer.y());
    };
    if (child == selectFrame) {
        currentWidget = selectFrame;
        grab(selectFrame);
        resizeCornerGrabbed = 0;
        // Each widget's design position at the press, from which the whole drag is measured.
        QVector<PlacedWidget> moving;
        for (const PlacedWidget &widget : placedWidgets(session.pageLines)) {
            if (selectedFlag(*widget.kind, widget.place.slot) == 1 && widget.place.lockState != 2)
                moving.append(widget);
        }
        selectionDrag.begin(moving);
        return;
    }
    resetEditState();
    auto *label = qobject_cast<QLabel *>(child);
    if (!label)
        return;
    currentWidget = label;
    grab(label);
    resizeCornerGrabbed = pressToEdge.x() <= 9 && pressToEdge.y() <= 9 ? 1 : 0;
    selectedCount = 0;
    showWidgetParams(name);
    if (selectedCount > 0) {
        selectionBox = canvasToDesign(label->geometry(), zoomFactor);
        selectionValid = 1;
        selectFrame->setGeometry(label->geometry());
        selectFrame->setObjectName(QStringLiteral("select_frame"));
    }
    setCurrentWidgetSelected(true);
}

void MainWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (session.currentPageIndex < 0)
        return;
    const QPoint pointer = pointerOnCanvas(event);
    // The add and layout rectangles are drawn to the right and downward only.
    auto stretch = [&](QRect *rect) {
        rect->setWidth(pointer.x() - rect->x());
        rect->setHeight(pointer.y() - rect->y());
        const bool shown = rect->width() > 0 && rect->height() > 0;
        if (shown)
            selectFrame->setGeometry(*rect);
        selectFrame->setVisible(shown);
    };
    if (addMode == 1) {
        if (addDragging == 1)
            stretch(&newWidgetRect);
        return;
    }
    if (layoutModeActive == 1) {
        if (layoutDragging == 1)
            stretch(&dragRect);
        return;
    }
    if (rubberBandActive == 1) {
        const QRect band = bandRect(dragRect.topLeft(), pointer);
        dragRect.setSize(band.size());
        if (band.width() != 0 && band.height() > 0) {
            selectFrame->setGeometry(band);
            selectFrame->show();
        } else {
            selectFrame->hide();
        }
        return;
    }
    // Moving one widget follows the widget's own position refresh; here the frame of a
    // multi-selection is dragged.
    if (!currentWidget || currentWidget != selectFrame)
        return;
    const QPoint before = selectFrame->pos();
    QPoint at = pointer - pressOffset;
    const QSize canvas = ui->label_Show->size();
    at.setX(qMax(at.x(), 0));
    at.setY(qMax(at.y(), 0));
    if (at.x() + selectFrame->width() > canvas.width())
        at.setX(qMax(0, canvas.width() - selectFrame->width()));
    if (at.y() + selectFrame->height() > canvas.height())
        at.setY(qMax(0, canvas.height() - selectFrame->height()));
    selectFrame->move(at);
    selectFrame->show();
    pressGeometry.moveTopLeft(at);
    dragSelectedWidgets(at.x() - before.x(), at.y() - before.y());
    if (selectedCount > 0)
        widgetMoved = 1;
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (session.currentPageIndex < 0)
        return;
    const QPoint pointer = pointerOnCanvas(event);
    const QSize canvas = ui->label_Show->size();
    if (addMode == 1) {
        if (addDragging != 1)
            return;
        selectFrame->hide();
        newWidgetRect.setWidth(pointer.x() - newWidgetRect.x());
        newWidgetRect.setHeight(pointer.y() - newWidgetRect.y());
        if (pointer.x() > canvas.width() - 1 || pointer.y() > canvas.height() - 1) {
            showMessage(QCoreApplication::translate("MainWindow", "The focus is out of the effective range"),
                        QStringLiteral("Warning"));
        } else if (newWidgetRect.width() > 0 && newWidgetRect.height() > 0) {
            newWidgetRect.setWidth(qMax(newWidgetRect.width(), 20));
            newWidgetRect.setHeight(qMax(newWidgetRect.height(), 20));
            createWidgetAtClick(pendingKindName);
            for (const QString &line : session.pageLines)
                m_log.append(QStringLiteral("list:") + line);
            skipNextSnapshot = 0;
            if (currentWidget)
                showWidgetParams(currentWidget->objectName());
        }
        addDragging = 0;
        return;
    }
    if (layoutModeActive == 1) {
        // The layout commands act on the rectangle with the alignment operations.
        if (layoutDragging == 1) {
            selectFrame->hide();
            layoutDragging = 0;
        }
        return;
    }
    if (rubberBandActive == 1) {
        selectFrame->raise();
        const QRect band = bandRect(dragRect.topLeft(), pointer);
        if (band.width() != 0 && band.height() > 0) {
            dragRect = band;
            selectWidgetsInRect();
            redrawPageWidgets();
            if (selectedCount == 0) {
                selectFrame->hide();
            } else if (selectedCount == 1) {
                selectFrame->hide();
                selectFrame->setObjectName(QStringLiteral("null"));
                focusSelectedWidget();
                selectionValid = 1;
                selectFrame->setGeometry(designToCanvas(selectionBox, zoomFactor));
                selectFrame->setObjectName(QStringLiteral("select_frame"));
            } else {
                selectionValid = 1;
                selectFrame->setGeometry(designToCanvas(selectionBox, zoomFactor));
                selectFrame->setObjectName(QStringLiteral("select_frame"));
                currentWidget = selectFrame;
                fillSelectAreaTable();
            }
        }
        rubberBandActive = 0;
    }
    if (cursorState != 0) {
        setCursor(Qt::ArrowCursor);
        cursorState = 0;
    }
    selectionDrag.end();
    if (currentWidget && currentWidget != ui->label_Show && widgetMoved == 1)
        widgetMoved = 0;
}

}  // namespace kestrune
