#pragma once
// Dragging rows of the widget list in tests: the drag's start by the mouse and a drag
// runner that sends the drag events itself (a real drag's exec would block).

#include "designer/common/widgetlisttable.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>

#include <functional>

namespace widgetlisttest {

// Viewport point of the view whose point 12 pixels higher lies in row indicator.
inline QPoint pointUnder(const kestrune::TableView &view, int indicator)
{
    const QRect rect = view.visualRect(view.model()->index(indicator, 0));
    return QPoint(rect.center().x(), rect.center().y() + 12);
}

// Presses on a row of the view and moves the mouse far enough to start a drag.
inline void pressAndDrag(kestrune::TableView &view, int row)
{
    const QPoint start = view.visualRect(view.model()->index(row, 0)).center();
    QMouseEvent press(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &press);
    const QPoint far = start + QPoint(0, QApplication::startDragDistance() + 10);
    // The first move puts the view into its dragging state, the second starts the drag.
    for (int k = 0; k < 2; ++k) {
        QMouseEvent move(QEvent::MouseMove, far, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, far, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &release);
}

// A drag runner that enters the view, moves over the given points and then drops, or
// leaves when drop is false. Returns what the drop answered.
inline std::function<Qt::DropAction(QDrag *)> scriptedDrag(QWidget *viewport, const QList<QPoint> &moves, bool drop,
                                                  QByteArray *dragData = nullptr)
{
    return [=](QDrag *drag) {
        const QMimeData *mime = drag->mimeData();
        if (dragData)
            *dragData = mime->data(kestrune::TableView::dragMimeType);
        QDragEnterEvent enter(moves.first(), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        if (!enter.isAccepted())
            return Qt::IgnoreAction;
        for (const QPoint &p : moves) {
            QDragMoveEvent move(p, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        if (!drop) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(viewport, &leave);
            return Qt::IgnoreAction;
        }
        QDropEvent dropEvent(moves.last(), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropEvent);
        return dropEvent.isAccepted() ? dropEvent.dropAction() : Qt::IgnoreAction;
    };
}
}  // namespace widgetlisttest
