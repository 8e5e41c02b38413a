// The widget list table: row moves by drag and drop, and the delegate's markers.
#include "designer/common/widgetlisttable.h"
#include "tests/designer/common/widgetlistdrag.h"

#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QStandardItemModel>
#include <QtTest>

using namespace kestrune;
using widgetlisttest::scriptedDrag;

namespace {
// The model has two columns, the name and its lower-case copy, so rows() yields "Aa", "Bb" and so
// on. A moved row must keep both cells together to match the expected lists.
struct Fixture {
    Fixture(const QStringList &names = {"A", "B", "C", "D"})
    {
        model.setHorizontalHeaderLabels({"Widget", "Name"});
        for (const QString &name : names)
            model.appendRow({new QStandardItem(name), new QStandardItem(name.toLower())});
        view.setModel(&model);
        view.resize(300, 260);
        view.show();
        // Every drag event is sent to the viewport of a shown view, so the test waits until the
        // window is exposed before any test sends them.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Counts updateTableView emissions so each test can check how many times the view reported
        // a change.
        QObject::connect(&view, &TableView::updateTableView, [this] { ++updates; });
    }

    // Reads the model back row by row as name plus lower-case name, which is the form the expected
    // lists use.
    QStringList rows() const
    {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.item(r, 0)->text() + model.item(r, 1)->text();
        return out;
    }

    QPoint pointUnder(int indicator) const { return widgetlisttest::pointUnder(view, indicator); }
    void pressAndDrag(int row) { widgetlisttest::pressAndDrag(view, row); }

    // Enters the view with drag and moves it so that the indicator lies under row.
    void enterUnder(QDrag *drag, int row)
    {
        // The enter alone does not place the indicator; the move that follows at the same point is
        // what sets indicatorRow for that row.
        QDragEnterEvent enter(pointUnder(row), Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        QDragMoveEvent move(pointUnder(row), Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
    }

    QStandardItemModel model;
    TableView view;
    int updates = 0;
};

}  // namespace

// Drives TableView through synthetic drag events. A test either sets dragRunner to a scripted drag
// or to a lambda that sends events itself. Each lambda returns the drop action that the
// press-and-drag then sees.
class TestWidgetListTable : public QObject
{
    Q_OBJECT

private slots:
    // indicatorRow starts at -2 because -1 is a real position: the delegate draws a line over the
    // first row for it, as the delegate rows show.
    void viewSettings()
    {
        Fixture f;
        QVERIFY(f.view.dragEnabled());
        QVERIFY(f.view.acceptDrops());
        QCOMPARE(f.view.editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(f.view.selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(f.view.selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(f.view.horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
        QCOMPARE(f.view.styleSheet(), QString("QListView::Item{height:20px;}"));
        QCOMPARE(f.view.indicatorRow, -2);
        QCOMPARE(f.view.dragStartRow, -1);
        QCOMPARE(f.view.insertionRow, -1);
    }

    // row is the dragged row, indicator is the row the line sits under, and the drop inserts at
    // indicator + 1. For example, D (row 3) under A (row 0) goes in at 1, giving A D B C. Dropping
    // B under A or under itself leaves the order unchanged.
    void moves_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("indicator");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("D under A") << 3 << 0 << QStringList{"Aa", "Dd", "Bb", "Cc"};
        QTest::newRow("B under D") << 1 << 3 << QStringList{"Aa", "Cc", "Dd", "Bb"};
        QTest::newRow("C under A") << 2 << 0 << QStringList{"Aa", "Cc", "Bb", "Dd"};
        QTest::newRow("B under A: its own place") << 1 << 0 << QStringList{"Aa", "Bb", "Cc", "Dd"};
        QTest::newRow("B under B: its own place") << 1 << 1 << QStringList{"Aa", "Bb", "Cc", "Dd"};
    }

    void moves()
    {
        QFETCH(int, row);
        QFETCH(int, indicator);
        QFETCH(QStringList, after);
        Fixture f;
        f.view.setCurrentIndex(f.model.index(row, 0));
        QByteArray data;
        // The scripted drag passes over row 2 before stopping under the indicator row, so the last
        // move decides the target. data receives the bytes the drag carried.
        f.view.dragRunner = scriptedDrag(f.view.viewport(), {f.pointUnder(2), f.pointUnder(indicator)}, true, &data);
        f.pressAndDrag(row);
        QCOMPARE(f.view.dragStartRow, row);
        QCOMPARE(f.view.insertionRow, indicator + 1);
        // Big-endian count, then the rows.
        QCOMPARE(data, QByteArray::fromHex("00000001") + QByteArray::fromHex(QByteArray::number(row, 16).rightJustified(8, '0')));
        QCOMPARE(f.rows(), after);
        // A completed move emits updateTableView exactly once.
        QCOMPARE(f.updates, 1);
        // After the drop the drag state is back to idle: not dragging, indicator at -2 and no
        // dragged rows kept.
        QVERIFY(!f.view.dragging);
        QCOMPARE(f.view.indicatorRow, -2);
        QVERIFY(f.view.dragRows.isEmpty());
    }

    // The line under the last row gives insertion row 4, which equals rowCount, so B is appended.
    // The current index follows the moved row to row 3.
    void dropUnderLastRowAppends()
    {
        Fixture f;
        f.view.setCurrentIndex(f.model.index(1, 0));
        f.view.dragRunner = scriptedDrag(f.view.viewport(), {f.pointUnder(3)}, true);
        f.pressAndDrag(1);
        QCOMPARE(f.rows(), (QStringList{"Aa", "Cc", "Dd", "Bb"}));
        QCOMPARE(f.view.currentIndex().row(), 3);
    }

    // Pressing row 0 never starts a drag: the runner is not called, no update is emitted and the
    // order is unchanged.
    void firstRowIsNeverDragged()
    {
        Fixture f;
        f.view.setCurrentIndex(f.model.index(0, 0));
        bool ran = false;
        f.view.dragRunner = [&ran](QDrag *) {
            ran = true;
            return Qt::MoveAction;
        };
        f.pressAndDrag(0);
        QVERIFY(!ran);
        QCOMPARE(f.updates, 0);
        QCOMPARE(f.rows(), (QStringList{"Aa", "Bb", "Cc", "Dd"}));
    }

    // The move into the top of the viewport sets indicatorRow to -1 but leaves insertionRow at 2
    // from the earlier move under row 1. The leave then clears insertionRow to -1. Even though the
    // drag ends with IgnoreAction, updates is still 1, so the signal comes at the end of any drag
    // that started.
    void topOfViewportSetsNoInsertion()
    {
        Fixture f;
        f.view.setCurrentIndex(f.model.index(2, 0));
        int insertionAfterTop = -99;
        int indicatorAfterTop = -99;
        f.view.dragRunner = [&](QDrag *drag) {
            f.enterUnder(drag, 1);
            QDragMoveEvent top(QPoint(20, 5), Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.view.viewport(), &top);
            insertionAfterTop = f.view.insertionRow;
            indicatorAfterTop = f.view.indicatorRow;
            QDragLeaveEvent leave;
            QApplication::sendEvent(f.view.viewport(), &leave);
            return Qt::IgnoreAction;
        };
        f.pressAndDrag(2);
        QCOMPARE(indicatorAfterTop, -1);
        QCOMPARE(insertionAfterTop, 2);  // left from the move inside the table
        QCOMPARE(f.view.insertionRow, -1);
        QCOMPARE(f.rows(), (QStringList{"Aa", "Bb", "Cc", "Dd"}));
        QCOMPARE(f.updates, 1);
    }

    // The point (-1, -1) is a marker replaced in the test by the point under row 3, since that
    // position depends on the fixture's layout, which does not exist yet when the table is built.
    void repaintsOnlyWhereTheIndicatorIs_data()
    {
        QTest::addColumn<QPoint>("second");  // the second move, after one under row 1
        QTest::addColumn<bool>("repainted");
        QTest::newRow("top 12 pixels: no repaint") << QPoint(20, 5) << false;
        QTest::newRow("under another row") << QPoint(-1, -1) << true;
    }

    void repaintsOnlyWhereTheIndicatorIs()
    {
        QFETCH(QPoint, second);
        QFETCH(bool, repainted);
        Fixture f;
        if (second == QPoint(-1, -1))
            second = f.pointUnder(3);
        f.view.setCurrentIndex(f.model.index(2, 0));
        // Counts Paint events on the viewport. It returns false so painting still goes ahead.
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Paint)
                    ++paints;
                return false;
            }
        } counter;
        f.view.viewport()->installEventFilter(&counter);
        int paintsAfterSecondMove = -1;
        f.view.dragRunner = [&](QDrag *drag) {
            f.enterUnder(drag, 1);
            // Flushes the repaints caused by the enter and first move before the counter is reset,
            // so only the second move's repaints are counted.
            QApplication::processEvents();
            counter.paints = 0;
            QDragMoveEvent move(second, Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.view.viewport(), &move);
            QApplication::processEvents();
            paintsAfterSecondMove = counter.paints;
            QDragLeaveEvent leave;
            QApplication::sendEvent(f.view.viewport(), &leave);
            return Qt::IgnoreAction;
        };
        f.pressAndDrag(2);
        QCOMPARE(paintsAfterSecondMove > 0, repainted);
    }

    // A drop that arrives straight after the enter, with no move in between, is refused and the
    // rows stay as they were.
    void dropBeforeAnyMoveIsRefused()
    {
        Fixture f;
        f.view.setCurrentIndex(f.model.index(2, 0));
        f.view.dragRunner = [&](QDrag *drag) {
            QDragEnterEvent enter(QPoint(20, 40), Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.view.viewport(), &enter);
            QDropEvent drop(QPoint(20, 40), Qt::MoveAction, drag->mimeData(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(f.view.viewport(), &drop);
            return drop.isAccepted() ? Qt::MoveAction : Qt::IgnoreAction;
        };
        f.pressAndDrag(2);
        QCOMPARE(f.rows(), (QStringList{"Aa", "Bb", "Cc", "Dd"}));
    }

    // The payload has the view's own MIME type and the same big-endian layout the moves test sees
    // (count 1, row 1). Because no drag was started by this view, both the enter and the drop are
    // still refused.
    void foreignDragsRefused()
    {
        Fixture f;
        QMimeData mime;
        mime.setData(TableView::dragMimeType, QByteArray::fromHex("0000000100000001"));
        QDragEnterEvent enter(f.pointUnder(2), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.view.viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        QVERIFY(!f.view.dragging);
        QDropEvent drop(f.pointUnder(2), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.view.viewport(), &drop);
        QVERIFY(!drop.isAccepted());
        QCOMPARE(f.rows(), (QStringList{"Aa", "Bb", "Cc", "Dd"}));
    }

    // D, moved from row 3 under row 0, lands at row 1 with its text but without the icon, because
    // the moved row is rebuilt from its texts only.
    void movedRowKeepsOnlyTexts()
    {
        Fixture f;
        QPixmap icon(4, 4);
        icon.fill(Qt::red);
        f.model.item(3, 0)->setIcon(QIcon(icon));
        f.view.setCurrentIndex(f.model.index(3, 0));
        f.view.dragRunner = scriptedDrag(f.view.viewport(), {f.pointUnder(0)}, true);
        f.pressAndDrag(3);
        QCOMPARE(f.model.item(1, 0)->text(), QString("D"));
        QVERIFY(f.model.item(1, 0)->icon().isNull());
    }

    // The delegate paints one 40 by 20 cell, and blackRows lists the y values that must be dark at
    // x 20. The line sits at the bottom of the indicator row, or on two pixels at the last row. It
    // sits at the top of the row after the indicator, or on two pixels over the first row when the
    // indicator is -1. No line is drawn next to the dragged row itself, and none when not
    // dragging.
    void delegateMarkers_data()
    {
        QTest::addColumn<int>("cellRow");
        QTest::addColumn<bool>("dragging");
        QTest::addColumn<int>("indicator");
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("blackRows");  // rows of the 20-pixel cell that are black at x 20
        QTest::newRow("line under row 1") << 1 << true << 1 << 3 << QList<int>{19};
        QTest::newRow("line under the last row") << 3 << true << 3 << 1 << QList<int>{18, 19};
        QTest::newRow("no line at the dragged row") << 1 << true << 1 << 1 << QList<int>{};
        QTest::newRow("no line just above it") << 1 << true << 1 << 2 << QList<int>{};
        QTest::newRow("line over the next row") << 2 << true << 1 << 3 << QList<int>{0};
        QTest::newRow("line over the first row") << 0 << true << -1 << 2 << QList<int>{0, 1};
        QTest::newRow("no line over the dragged row") << 2 << true << 1 << 2 << QList<int>{};
        QTest::newRow("not dragging") << 1 << false << 1 << 3 << QList<int>{};
    }

    void delegateMarkers()
    {
        QFETCH(int, cellRow);
        QFETCH(bool, dragging);
        QFETCH(int, indicator);
        QFETCH(int, start);
        QFETCH(QList<int>, blackRows);
        // Empty names keep text pixels out of the column at x 20 that the test scans.
        Fixture f({"", "", "", ""});
        f.view.dragging = dragging;
        f.view.indicatorRow = indicator;
        f.view.dragStartRow = start;
        TableItemDelegate delegate;
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 40, 20);
        option.widget = &f.view;
        {
            QPainter painter(&image);
            delegate.paint(&painter, option, f.model.index(cellRow, 0));
        }
        for (int y = 0; y < 20; ++y)
            QCOMPARE(qGray(image.pixel(20, y)) < 30, blackRows.contains(y));
        if (!blackRows.isEmpty()) {
            // The arrowheads darken the cell's edge next to the line.
            const int y = blackRows.first() == 0 ? (blackRows.size() == 2 ? 3 : 2) : blackRows.first() - 1;
            QVERIFY(qGray(image.pixel(0, y)) < 250);
        }
    }

    // A selected cell gets a dark red bar four pixels wide (x 0 to 3) at its left edge and a light
    // gray fill running to the bottom-right corner.
    void delegateSelectedMarker()
    {
        Fixture f({"", ""});
        TableItemDelegate delegate;
        QImage image(40, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 40, 20);
        option.widget = &f.view;
        option.state |= QStyle::State_Selected;
        option.palette.setBrush(QPalette::Highlight, Qt::transparent);  // keep the base's highlight out
        {
            QPainter painter(&image);
            delegate.paint(&painter, option, f.model.index(1, 0));
        }
        QCOMPARE(image.pixel(0, 10), qRgb(180, 0, 0));
        QCOMPARE(image.pixel(3, 10), qRgb(180, 0, 0));
        QCOMPARE(image.pixel(4, 10), qRgb(230, 231, 234));
        QCOMPARE(image.pixel(39, 19), qRgb(230, 231, 234));
    }
};

// Widgets are shown, so this needs a full application rather than a core one.
QTEST_MAIN(TestWidgetListTable)
#include "tst_widgetlisttable.moc"
