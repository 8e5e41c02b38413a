// The main window's widget focus and alignment, both called when a mouse drag on the
// canvas ends: a rubber band that caught one widget makes it the current widget, and a
// layout rectangle aligns the widgets in it to the reference widget.
#include "designer/window/mainwindow.h"

#include "ui_mainwindow.h"

#include "designer/kinds/canvasslots.h"
#include "designer/window/alignment.h"
#include "designer/window/canvaslooks.h"
#include "designer/window/pagelinehelpers.h"
#include "designer/window/widgetfocus.h"

#include <QLabel>

namespace kestrune {

void MainWindow::focusSelectedWidget()
{
    if (m_canvas.currentWidget && m_canvas.currentWidget->objectName() != canvasObjectName)
        setCurrentWidgetSelected(false);
    m_canvas.currentWidget = nullptr;

    const FlaggedWidget found = firstFlaggedWidget(session.pageLines);
    if (!found.kind)
        return;
    const KindDescriptor &kind = *found.kind;
    const QString line = session.pageLines.at(found.line);
    QLabel *label = found.label;
    label->setStyleSheet(selectedWidgetStyle);  // not raised: the stacking order stays

    const KindFocus &focus = focusOf(kind);
    if (focus.rule.source == PreviewSource::SideIconLabel)
        placeIconLabel(kind, line, found.place, m_canvas.zoomFactor);
    const FocusLook look = focusLookOf(kind, focus, line, found.place.lockState, m_canvas.zoomFactor);
    if (!look.shown.isNull() && look.shown.width() > 0) {
        label->setPixmap(QPixmap::fromImage(look.shown));
        label->adjustSize();
    }
    if (look.lockedStyle)
        label->setStyleSheet(lockedWidgetStyle);

    m_canvas.currentWidget = label;
    if (kind.loadWorkRecord)
        kind.loadWorkRecord(line);
    showWidgetParams(found.place.name);
}

namespace {

// Keeps the current widget's work record equal to its line after a layout command moved
// it: clone and lock read the record.
void refreshCurrentRecord(const QWidget *current, const QStringList &lines, const QVector<AlignedWidget> &moved)
{
    if (!current)
        return;
    for (const AlignedWidget &widget : moved) {
        if (widget.place.name == current->objectName() && widget.kind->loadWorkRecord)
            widget.kind->loadWorkRecord(lines.at(widget.line));
    }
}

}  // namespace

void MainWindow::alignWidgetsInRect()
{
    const QVector<AlignedWidget> aligned =
        alignPageLines(session.pageLines, m_canvas.layoutMode, &m_canvas.referenceRect, m_canvas.dragRect,
                       m_canvas.zoomFactor, ui->label_Show->size());
    for (const AlignedWidget &widget : aligned) {
        QLabel *label = canvasWidgetAt(*widget.kind, widget.place.slot);
        if (!label)
            continue;
        label->setGeometry(designToCanvas(QRect(widget.place.x, widget.place.y, widget.place.w, widget.place.h),
                                          m_canvas.zoomFactor));
        if (!focusOf(*widget.kind).alignRedrawsPreview || !widget.kind->preview)
            continue;
        const QImage shown =
            zoomedPicture(widget.kind->preview(session.pageLines.at(widget.line)), m_canvas.zoomFactor, 0);
        if (shown.width() > 0) {
            label->setPixmap(QPixmap::fromImage(shown));
            label->adjustSize();
        }
    }
    refreshCurrentRecord(m_canvas.currentWidget, session.pageLines, aligned);
}

void MainWindow::spreadWidgets(int mode)
{
    const QVector<AlignedWidget> moved = spacePageLines(session.pageLines, mode, m_canvas.dragRect, m_canvas.zoomFactor);
    for (const AlignedWidget &widget : moved) {
        if (QLabel *label = canvasWidgetAt(*widget.kind, widget.place.slot))
            label->setGeometry(designToCanvas(
                QRect(widget.place.x, widget.place.y, widget.place.w, widget.place.h), m_canvas.zoomFactor));
    }
    refreshCurrentRecord(m_canvas.currentWidget, session.pageLines, moved);
}

void MainWindow::spreadHorizontally()
{
    spreadWidgets(SpaceHorizontally);
}

void MainWindow::spreadVertically()
{
    spreadWidgets(SpaceVertically);
}

}  // namespace kestrune
