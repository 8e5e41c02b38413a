/*
 * Reorders the rows of a QStandardItemModel by dragging them within one TableView. startDrag
 * records the selected rows in both the mime data and dragRows, then runs the drag. While it runs,
 * dragMoveEvent turns the pointer position into indicatorRow and insertionRow, and dropEvent
 * inserts text copies of the dragged rows at insertionRow. If the drag ends as a move, startDrag
 * then removes the originals. The delegate reads dragging, indicatorRow and dragStartRow from its
 * view to draw the drop line, so those public fields are shared between the two classes.
 */
#include "designer/common/widgetlisttable.h"

#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>

#include <algorithm>
#include <cmath>

namespace kestrune {

const char *const TableView::dragMimeType = "TableView/text-icon";

TableView::TableView(QWidget *parent)
    : QTableView(parent)
{
    // The view is both the source and the target of its drags, and cells are never edited in
    // place.
    setDragEnabled(true);
    setAcceptDrops(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setStyleSheet(QStringLiteral("QListView::Item{height:20px;}"));
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void TableView::updateRowPair(int row)
{
    if (!model())
        return;
    // Both rows are repainted because the delegate draws the drop line in two halves: along the
    // bottom of the indicator row and along the top of the row after it.
    for (int r = row; r <= row + 1; ++r) {
        if (r < 0 || r >= model()->rowCount())
            continue;
        for (int c = 0; c < model()->columnCount(); ++c)
            update(model()->index(r, c));
    }
}

bool TableView::isOwnDrag(const QDropEvent *event) const
{
    // While this view runs its own drag, every drag event it gets belongs to that drag.
    return event->source() == this || m_ownDragRunning;
}

void TableView::startDrag(Qt::DropActions supportedActions)
{
    Q_UNUSED(supportedActions);
    dragRows.clear();
    dragStartRow = currentIndex().row();
    if (dragStartRow == 0)
        return;  // the page's own row stays first
    QByteArray data;
    // The layout is a qint32 count followed by one qint32 row per selected row; dropEvent reads it
    // back in the same order.
    QDataStream stream(&data, QIODevice::WriteOnly);
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedRows(0) : QModelIndexList();
    stream << qint32(selected.size());
    for (const QModelIndex &index : selected) {
        dragRows.append(index.row());
        stream << qint32(index.row());
    }
    auto *mime = new QMimeData;
    mime->setData(QString::fromLatin1(dragMimeType), data);
    auto *drag = new QDrag(this);
    drag->setMimeData(mime);

    // This flag is held for the whole run, so isOwnDrag accepts the drag's events even when their
    // source is not this view, as with a test runner.
    m_ownDragRunning = true;
    Qt::DropAction result;
    if (dragRunner) {
        result = dragRunner(drag);
        // A runner does not own the drag, so the drag is freed once control returns to the event
        // loop.
        drag->deleteLater();
    } else {
        result = drag->exec(Qt::MoveAction);  // Qt deletes the drag object
    }
    m_ownDragRunning = false;

    auto *items = qobject_cast<QStandardItemModel *>(model());
    if (result == Qt::MoveAction && items) {
        const int n = dragRows.size();
        // Rows are removed from the largest down, so each removal leaves the smaller rows still to
        // be removed in place. A row below the insertion point moved down by the n copies: with
        // row 5 dropped at insertionRow 2, the copy sits at 2 and the original is now at 6.
        std::sort(dragRows.begin(), dragRows.end());
        while (!dragRows.isEmpty()) {
            int r = dragRows.takeLast();
            if (insertionRow < r)
                r += n;  // the inserted copies pushed the row down
            items->removeRow(r);
        }
    }
    // This signal is sent whether or not rows were moved.
    emit updateTableView();
}

void TableView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!isOwnDrag(event)) {
        event->ignore();
        return;
    }
    // While dragging is set, the delegate paints the drop line.
    dragging = true;
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TableView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!isOwnDrag(event)) {
        event->ignore();
        return;
    }
    previousIndicatorRow = indicatorRow;
    const int x = int(std::lround(event->posF().x()));
    const int y = int(std::lround(event->posF().y()));
    // The row under a point 12 pixels above the pointer becomes the indicator. When that point
    // hits no row, indicatorRow becomes -1 and insertionRow keeps its last value.
    indicatorRow = indexAt(QPoint(x, y - 12)).row();
    if (indicatorRow != -1 && y > 11) {
        // The old pair is repainted first so its line is erased when the indicator moves to
        // another row.
        if (previousIndicatorRow != indicatorRow)
            updateRowPair(previousIndicatorRow);
        updateRowPair(indicatorRow);
        // Example: indicatorRow 3 gives insertionRow 4, so the rows land between rows 3 and 4.
        insertionRow = indicatorRow + 1;
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
}

void TableView::dragLeaveEvent(QDragLeaveEvent *event)
{
    previousIndicatorRow = indicatorRow;
    // -2 is the idle value, distinct from -1, which the delegate treats as "above the first row".
    // Setting insertionRow to -1 makes any later drop be refused.
    indicatorRow = -2;
    updateRowPair(previousIndicatorRow);
    dragging = false;
    insertionRow = -1;
    event->accept();
}

void TableView::dropEvent(QDropEvent *event)
{
    if (!isOwnDrag(event)) {
        event->ignore();
        return;
    }
    dragging = false;
    previousIndicatorRow = indicatorRow;
    indicatorRow = -2;
    updateRowPair(previousIndicatorRow);

    auto *items = qobject_cast<QStandardItemModel *>(model());
    QList<int> rows;
    const QByteArray data = event->mimeData() ? event->mimeData()->data(QString::fromLatin1(dragMimeType))
                                              : QByteArray();
    QDataStream stream(data);
    qint32 count = 0;
    stream >> count;
    // The row list must read without stream errors, have a count from 0 up to the model's row
    // count, and name only rows inside the model. Anything else is refused.
    bool valid = items && stream.status() == QDataStream::Ok && count >= 0 && count <= items->rowCount();
    for (qint32 k = 0; valid && k < count; ++k) {
        qint32 row = -1;
        stream >> row;
        valid = stream.status() == QDataStream::Ok && row >= 0 && row < items->rowCount();
        rows.append(row);
    }
    // A drop right at a dragged row, or just below it, would leave the order unchanged, so it is
    // refused. Example: for dragged row 4, insertionRow 4 or 5 is refused. Clearing dragRows means
    // startDrag then removes nothing.
    bool refused = !valid || insertionRow == -1;
    for (int r : qAsConst(rows))
        refused = refused || insertionRow == r || insertionRow == r + 1;
    if (refused) {
        dragRows.clear();
        event->ignore();
        return;
    }

    std::sort(rows.begin(), rows.end());
    QList<QList<QStandardItem *>> copies;
    for (int r : qAsConst(rows)) {
        QList<QStandardItem *> cells;
        for (int c = 0; c < items->columnCount(); ++c)
            cells.append(new QStandardItem(items->index(r, c).data(Qt::DisplayRole).toString()));
        copies.append(cells);
    }
    // The copies go in ascending row order into consecutive rows starting at insertionRow, and the
    // current index moves to the first copy.
    for (int k = 0; k < copies.size(); ++k)
        items->insertRow(insertionRow + k, copies[k]);
    setCurrentIndex(items->index(insertionRow, 0));
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

TableItemDelegate::TableItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

namespace {
void fillTriangle(QPainter *painter, QPointF a, QPointF b, QPointF c)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    painter->fillPath(path, Qt::black);
}

// Fills the pixels x0..x1 x y0..y1 (inclusive).
void fillPixels(QPainter *painter, int x0, int y0, int x1, int y1, const QColor &colour)
{
    painter->fillRect(QRectF(x0, y0, x1 - x0 + 1, y1 - y0 + 1), colour);
}
}  // namespace

void TableItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const int l = option.rect.left();
    const int t = option.rect.top();
    const int r = option.rect.right();
    const int b = option.rect.bottom();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    // A selected row gets a 4-pixel dark red strip at its left edge and grey over the rest.
    if (option.state & QStyle::State_Selected) {
        fillPixels(painter, l, t, l + 3, b, QColor(180, 0, 0));
        fillPixels(painter, l + 4, t, r, b, QColor(230, 231, 234));
    }
    const auto *view = qobject_cast<const TableView *>(option.widget);
    if (view && view->dragging && index.model()) {
        const int i = view->indicatorRow;
        const int s = view->dragStartRow;
        const int n = index.model()->rowCount();
        if (index.row() == i) {
            // No line is drawn when insertionRow i + 1 would be refused, that is when i is the
            // dragged row s or the row above it. The branch for row i + 1 applies the same test.
            if (i != s - 1 && i != s) {
                // The last row has no next row to draw the other half, so it draws the whole
                // 2-pixel line along its own bottom edge. Other rows draw 1 pixel, and the next
                // row adds 1 pixel at its top. The triangles mark the two ends of the line.
                if (i == n - 1) {
                    fillPixels(painter, l, b - 1, r, b, Qt::black);
                    fillTriangle(painter, QPointF(l, b - 3), QPointF(l, b - 1), QPointF(l + 2, b - 1));
                    fillTriangle(painter, QPointF(r + 1, b - 3), QPointF(r + 1, b - 1), QPointF(r - 1, b - 1));
                } else {
                    fillPixels(painter, l, b, r, b, Qt::black);
                    fillTriangle(painter, QPointF(l, b - 2), QPointF(l, b), QPointF(l + 2, b));
                    fillTriangle(painter, QPointF(r + 1, b - 2), QPointF(r + 1, b), QPointF(r - 1, b));
                }
            }
        } else if (index.row() == i + 1 && s != i && s != i + 1) {
            // With indicator -1, row 0 has no row above it, so it draws the full 2-pixel line at
            // its top.
            if (i == -1) {
                fillPixels(painter, l, t, r, t + 1, Qt::black);
                fillTriangle(painter, QPointF(l, t + 4), QPointF(l, t + 2), QPointF(l + 2, t + 2));
                fillTriangle(painter, QPointF(r + 1, t + 4), QPointF(r + 1, t + 2), QPointF(r - 1, t + 2));
            } else {
                fillPixels(painter, l, t, r, t, Qt::black);
                fillTriangle(painter, QPointF(l, t + 3), QPointF(l, t + 1), QPointF(l + 2, t + 1));
                fillTriangle(painter, QPointF(r + 1, t + 3), QPointF(r + 1, t + 1), QPointF(r - 1, t + 1));
            }
        }
    }
    // The painter state is restored before the base paint, so the text is drawn over the fills
    // with the caller's pen and render hints.
    painter->restore();
    QStyledItemDelegate::paint(painter, option, index);
}

}  // namespace kestrune
