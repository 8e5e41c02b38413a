#pragma once
// The widget list of the main window: a table whose rows the user reorders by dragging
// them within the table, and the delegate that marks the selected row and draws the
// drop line between two rows while a drag is under way.

#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

class QDrag;

namespace kestrune {

class TableView : public QTableView
{
    Q_OBJECT

public:
    explicit TableView(QWidget *parent = nullptr);

    // Repaints every cell of row and of the row after it (rows outside the model are
    // ignored).
    void updateRowPair(int row);

    // Runs a started drag and returns how it ended; QDrag::exec when empty. Tests put a
    // runner here that sends the drag events themselves, because exec blocks.
    std::function<Qt::DropAction(QDrag *)> dragRunner;

    bool dragging = false;
    int indicatorRow = -2;          // row above whose lower edge a drop would land
    int previousIndicatorRow = -2;
    int dragStartRow = -1;
    int insertionRow = -1;          // where a drop inserts
    QList<int> dragRows;

    static const char *const dragMimeType;

signals:
    void updateTableView();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    bool isOwnDrag(const QDropEvent *event) const;
    bool m_ownDragRunning = false;
};

class TableItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TableItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

}  // namespace kestrune
