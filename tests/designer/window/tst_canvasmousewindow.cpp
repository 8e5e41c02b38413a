// The canvas's mouse and keys through the real window, offscreen: adding at the canvas
// edges, grabbing the resize corner or the body of a widget, resizing by the kind's rule,
// moving at a zoom, the arrow keys, the right button and the context menus.
#include "tests/designer/window/canvasmousefixture.h"
#include "tests/support/scripteddialogs.h"

#include <QMenu>
#include <QScrollArea>
#include <QTableView>

using namespace kestrune;
using namespace kestrune::test;

// Each test opens the real window offscreen through the fixture, drives it with synthetic mouse
// and key events, and checks the saved lines, the shown widgets, the parameter table and the
// snapshot count.
class TestCanvasMouseWindow : public QObject
{
    Q_OBJECT

private slots:
    void addRectangleAtTheCanvasEdges_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<bool>("warning");
        // In these rows the canvas is 240 x 180 design pixels: the last column is 239 and the last
        // row 179.
        QTest::addColumn<QRect>("created");  // design pixels; null: nothing
        // The press moves only 5 right, so the width is raised to 20, while the 40 down is kept.
        QTest::newRow("5 right, 40 down") << QPoint(100, 100) << QPoint(105, 140) << false << QRect(100, 100, 20, 40);
        QTest::newRow("on the last column") << QPoint(150, 100) << QPoint(239, 140) << false << QRect(150, 100, 89, 40);
        // A release at x 240, one column past the canvas, produces the warning and no widget.
        QTest::newRow("one past the last column") << QPoint(150, 100) << QPoint(240, 140) << true << QRect();
        QTest::newRow("on the last row") << QPoint(100, 130) << QPoint(140, 179) << false << QRect(100, 130, 40, 49);
        QTest::newRow("one past the last row") << QPoint(100, 130) << QPoint(140, 180) << true << QRect();
        QTest::newRow("pressed above the canvas") << QPoint(100, -1) << QPoint(140, 40) << true << QRect();
        // A rectangle drawn up and to the left creates nothing and raises no warning.
        QTest::newRow("drawn up and left") << QPoint(100, 100) << QPoint(50, 50) << false << QRect();
    }
    void addRectangleAtTheCanvasEdges()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(bool, warning);
        QFETCH(QRect, created);
        // Records every dialog raised during the test, so its count, title and text can be
        // checked.
        pelmora::test::ScriptedDialogs dialogs;
        Window w;
        w.open({});
        // Arms label add mode, so the drag below draws a new label.
        w.window->findChild<QAction *>("AddLabel")->trigger();
        const int before = w.lines().size();
        w.drag(press, release);
        QCOMPARE(dialogs.count(), warning ? 1 : 0);
        if (warning) {
            QCOMPARE(dialogs.last().title, QStringLiteral("Warning"));
            QVERIFY(dialogs.last().text.contains("The focus is out of the effective range"));
        }
        // A line is added only for rows that expect a rectangle.
        QCOMPARE(w.lines().size(), before + (created.isNull() ? 0 : 1));
        if (!created.isNull())
            QCOMPARE(geometryOf(w.lines(), "label_0"), created);
        QCOMPARE(w.window->canvas().addMode, 1);  // armed for the next one
    }

    void cornerResizesAndTheBodyMoves_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QRect>("stored");
        // A text roll at (40, 30), 100 x 50, dragged by (50, 30).
        QTest::newRow("last column and row") << QPoint(139, 79) << QRect(40, 30, 150, 80);
        QTest::newRow("ninth column and row from the corner") << QPoint(131, 71) << QRect(40, 30, 150, 80);
        QTest::newRow("tenth column from the right") << QPoint(130, 75) << QRect(90, 60, 100, 50);
        QTest::newRow("tenth row from the bottom") << QPoint(135, 70) << QRect(90, 60, 100, 50);
    }
    void cornerResizesAndTheBodyMoves()
    {
        QFETCH(QPoint, press);
        QFETCH(QRect, stored);
        Window w;
        w.open({textrollLine(0, 40, 30, 100, 50)});
        // A drag that changes the page must take exactly one snapshot, no matter how many move
        // events it has.
        const int snapshots = w.snapshots();
        w.drag(press, press + QPoint(50, 30));
        QCOMPARE(geometryOf(w.lines(), "textroll_0"), stored);
        QLabel *label = w.window->findChild<QLabel *>("textroll_0");
        QCOMPARE(label->geometry(), stored);
        QCOMPARE(tableValue(w.window->parameterModel(), "W"), QString::number(stored.width()));
        QCOMPARE(tableValue(w.window->parameterModel(), "X"), QString::number(stored.x()));
        QCOMPARE(w.snapshots(), snapshots + 1);  // one for the whole drag
        // A click without moving takes none.
        w.click(label->geometry().center());
        QCOMPARE(w.snapshots(), snapshots + 1);
    }

    void pictureSizedKindKeepsItsSizeAtTwoHundred()
    {
        Window w;
        w.open({qrcodeLine(0, 20, 20, 1)});
        // Five steps reach 200 %, so the code stored at (20, 20), 50 x 50 shows at (40, 40), 100 x
        // 100.
        w.zoomIn(5);  // 200 %
        QLabel *label = w.window->findChild<QLabel *>("qrcode_0");
        QCOMPARE(label->geometry(), QRect(40, 40, 100, 100));
        // A drag from the corner to a point farther out leaves the stored size at 50 x 50.
        w.drag(QPoint(139, 139), QPoint(260, 170));
        QCOMPARE(geometryOf(w.lines(), "qrcode_0"), QRect(20, 20, 50, 50));
        QCOMPARE(label->size(), QSize(100, 100));  // the code drawn at 50 x 2
        // Shrinking from the same corner leaves the stored size unchanged as well.
        w.drag(QPoint(139, 139), QPoint(100, 100));
        QCOMPARE(geometryOf(w.lines(), "qrcode_0"), QRect(20, 20, 50, 50));
    }

    void dragAtAZoomKeepsWholeDesignPixels()
    {
        Window w;
        w.open({textrollLine(0, 100, 50, 100, 50)});
        w.zoomIn(1);  // 120 %
        const QStringList before = w.lines();
        QLabel *label = w.window->findChild<QLabel *>("textroll_0");
        QCOMPARE(label->pos(), QPoint(120, 60));
        // 12 canvas pixels at 120 % are 10 design pixels, so x goes from 100 to 110.
        w.drag(QPoint(130, 70), QPoint(142, 70));
        QCOMPARE(geometryOf(w.lines(), "textroll_0"), QRect(110, 50, 100, 50));
        w.drag(QPoint(142, 70), QPoint(130, 70));
        // Dragging back restores the lines exactly, so repeated moves do not drift.
        QCOMPARE(w.lines(), before);
    }

    void arrowKeysNudgeTheCurrentWidget()
    {
        Window w;
        // The trailing 2 makes the second text roll the locked one that the end of the test relies
        // on.
        w.open({textrollLine(0, 10, 0, 100, 50), textrollLine(1, 150, 100, 60, 40, 2)});
        w.click(QPoint(50, 20));
        QCOMPARE(w.window->canvas().currentWidget->objectName(), QStringLiteral("textroll_0"));
        const int snapshots = w.snapshots();
        w.key(w.canvas(), Qt::Key_Right);
        QCOMPARE(geometryOf(w.lines(), "textroll_0"), QRect(11, 0, 100, 50));
        QCOMPARE(w.snapshots(), snapshots + 1);
        // Each nudge appends a log line ending with the number of the snapshot just taken.
        QVERIFY(w.log().endsWith(QStringLiteral("Page0000cfb NO.%1").arg(snapshots + 1)));
        // Up at y 0: nothing, not even a snapshot.
        w.key(w.canvas(), Qt::Key_Up);
        QCOMPARE(geometryOf(w.lines(), "textroll_0"), QRect(11, 0, 100, 50));
        QCOMPARE(w.snapshots(), snapshots + 1);
        // The page table passes the keys on too; the scroll area swallows them.
        w.key(w.window->findChild<QTableView *>("tableView_Page"), Qt::Key_Down);
        QCOMPARE(geometryOf(w.lines(), "textroll_0"), QRect(11, 1, 100, 50));
        w.key(w.window->findChild<QScrollArea *>("scrollArea"), Qt::Key_Down);
        QCOMPARE(geometryOf(w.lines(), "textroll_0"), QRect(11, 1, 100, 50));
        // A locked widget stays put.
        w.click(QPoint(170, 120));
        QCOMPARE(w.window->canvas().currentWidget->objectName(), QStringLiteral("textroll_1"));
        const QStringList before = w.lines();
        w.key(w.canvas(), Qt::Key_Left);
        // Neither a key nor a drag moves the locked widget.
        w.drag(QPoint(170, 120), QPoint(200, 140));
        QCOMPARE(w.lines(), before);
    }

    void arrowKeysMoveTheSelectionFrame()
    {
        Window w;
        w.open({textrollLine(0, 10, 10, 70, 30), textrollLine(1, 10, 50, 70, 30), textrollLine(2, 100, 10, 70, 30, 2)});
        // The rubber band covers all three widgets, and the selection frame becomes the current
        // widget.
        w.drag(QPoint(1, 1), QPoint(200, 100));
        QCOMPARE(w.window->canvas().currentWidget.data(), static_cast<QWidget *>(w.window->selectionFrame()));
        const int snapshots = w.snapshots();
        w.key(w.canvas(), Qt::Key_Right);
        w.key(w.canvas(), Qt::Key_Down);
        QCOMPARE(geometryOf(w.lines(), "textroll_0"), QRect(11, 11, 70, 30));
        QCOMPARE(geometryOf(w.lines(), "textroll_1"), QRect(11, 51, 70, 30));
        QCOMPARE(geometryOf(w.lines(), "textroll_2"), QRect(100, 10, 70, 30));  // locked
        // Each key press moves the selection as a whole and takes one snapshot.
        QCOMPARE(w.snapshots(), snapshots + 2);
        // With the page current the keys move nothing.
        w.click(QPoint(230, 170));
        const QStringList before = w.lines();
        w.key(w.canvas(), Qt::Key_Left);
        QCOMPARE(w.lines(), before);
    }

    void nudgesAtAZoomAddUpToDesignPixels()
    {
        Window w;
        w.open({textrollLine(0, 10, 10, 80, 30)});
        // Ten steps reach 300 %, where one canvas pixel is a third of a design pixel.
        w.zoomIn(10);  // 300 %
        w.click(QPoint(40, 40));
        const QStringList before = w.lines();
        for (int i = 0; i < 3; ++i)
            w.key(w.canvas(), Qt::Key_Right);
        // Three nudges of one canvas pixel each add up to one design pixel.
        QCOMPARE(geometryOf(w.lines(), "textroll_0"), QRect(11, 10, 80, 30));
        for (int i = 0; i < 3; ++i)
            w.key(w.canvas(), Qt::Key_Left);
        QCOMPARE(w.lines(), before);
    }

    void rightButtonShowsThePageAtItsOwnSize()
    {
        Window w;
        w.open({textrollLine(0, 10, 10, 100, 50)});
        w.zoomIn(1);  // 120 %: the canvas is 288 x 216, which divided back gives 239 x 179
        w.click(QPoint(30, 30));
        // A right press makes the canvas itself current, so the page's parameters fill the table.
        w.mouse(QEvent::MouseButtonPress, QPoint(30, 30), Qt::RightButton);
        QCOMPARE(w.window->canvas().currentWidget.data(), static_cast<QWidget *>(w.canvas()));
        // The page reports its stored 240 x 180, not the 239 x 179 that comes from dividing the
        // canvas back.
        QCOMPARE(w.window->pageSize().width(), 240);
        QCOMPARE(w.window->pageSize().height(), 180);
        QCOMPARE(tableValue(w.window->parameterModel(), "W"), QStringLiteral("240"));
        QCOMPARE(tableValue(w.window->parameterModel(), "H"), QStringLiteral("180"));
    }

    void canvasContextMenuDisarmsAddMode()
    {
        Window w;
        w.open({});
        w.window->findChild<QAction *>("AddLabel")->trigger();
        // In add mode cursorState is 3; the context menu must reset both it and addMode.
        QCOMPARE(w.window->canvas().cursorState, 3);
        w.contextMenu(w.canvas());
        QCOMPARE(w.window->canvas().addMode, 0);
        QCOMPARE(w.window->canvas().cursorState, 0);
        // After disarming, a press starts a rubber band instead of adding a widget, so the line
        // count stays 1.
        w.mouse(QEvent::MouseButtonPress, QPoint(200, 150));
        QCOMPARE(w.window->canvas().rubberBandActive, 1);
        QCOMPARE(w.lines().size(), 1);
    }

    void pageMenuOffersDeleteOnTheLastRowOnly_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("offered");
        for (int row = 0; row < 4; ++row)
            QTest::newRow(qPrintable(QStringLiteral("row %1 of 4").arg(row))) << 4 << row << (row == 3);
        QTest::newRow("single page") << 1 << 0 << false;
    }
    void pageMenuOffersDeleteOnTheLastRowOnly()
    {
        QFETCH(int, pages);
        QFETCH(int, row);
        QFETCH(bool, offered);
        Window w;
        // Opens an empty design with the given number of pages.
        w.open({}, pages);
        w.window->projectSession().fillPageTable();
        auto *table = w.window->findChild<QTableView *>("tableView_Page");
        table->setModel(&w.window->projectSession().pageTableModel);
        // The current row of the table decides whether DeletePage is offered.
        table->setCurrentIndex(w.window->projectSession().pageTableModel.index(row, 0));
        QStringList words;
        QStringList chosen;
        // Stands in for running the menu: it records each action's whatsThis word and returns the
        // second action, ClonePage.
        w.window->setPageMenuChooser([&](QMenu *menu, const QPoint &) -> QAction * {
            for (QAction *action : menu->actions())
                words << action->whatsThis();
            return menu->actions().value(1);
        });
        // Captures the chosen word instead of running the page command.
        w.window->setPageCommand([&](const QString &word) { chosen << word; });
        // Arms add mode first, so the test can show that the page menu disarms it.
        w.window->findChild<QAction *>("AddLabel")->trigger();
        w.contextMenu(table);
        QStringList expected = {"NewPage", "ClonePage", "CleanPage"};
        if (offered)
            expected << "DeletePage";
        QCOMPARE(words, expected);
        QCOMPARE(chosen, QStringList{"ClonePage"});
        QCOMPARE(w.window->canvas().addMode, 0);  // the menu ends the editing mode
    }
};

// The full main is needed here, because these tests build the real window.
QTEST_MAIN(TestCanvasMouseWindow)
#include "tst_canvasmousewindow.moc"
