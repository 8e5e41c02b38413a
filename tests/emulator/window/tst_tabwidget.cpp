// The detachable tab widget: fixed pages stay, other pages go into windows of their
// own and come back when the window is closed or released over the tab bar.
#include "emulator/window/mytabwidget.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QtTest>

using namespace vimbrel;

namespace {

// Builds a tab widget with a fixed Information page at index 0 and a movable Emulation page at
// index 1. The pages are held through QPointer so a case can see when one has been deleted.
struct Fixture {
    MyTabWidget tabs;
    QPointer<QWidget> info = new QWidget;
    QPointer<QWidget> emulation = new QWidget;
    QList<QWidget *> dragged;

    Fixture()
    {
        info->setWindowTitle(QStringLiteral("Information"));
        emulation->setWindowTitle(QStringLiteral("Emulation"));
        emulation->resize(300, 200);
        tabs.addTabPage(info);
        tabs.setFixedTab(0);
        tabs.addTabPage(emulation);
        // runDrag is replaced, so a drag start only records the page it would carry.
        tabs.runDrag = [this](QWidget *page, const QPixmap &) { dragged.append(page); };
        tabs.resize(400, 300);
        tabs.show();
    }
    // findChild returns null when no popup is a child of the tab widget.
    MyTabPopup *popup() const { return tabs.findChild<MyTabPopup *>(); }
};

}  // namespace

class TestTabWidget : public QObject
{
    Q_OBJECT
private slots:
    void pagesAreAddedAsCurrentTabs()
    {
        Fixture f;
        QCOMPARE(f.tabs.count(), 2);
        QCOMPARE(f.tabs.tabText(1), QStringLiteral("Emulation"));
        // Adding a page makes it current, takes its window title as the tab text and marks it to
        // be deleted on close. A null page is refused with -1.
        QCOMPARE(f.tabs.currentIndex(), 1);
        QVERIFY(f.emulation->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(f.tabs.addTabPage(nullptr), -1);
    }

    void theFixedTabIsNeitherDraggedNorClosed()
    {
        Fixture f;
        QVERIFY(f.tabs.isFixedPage(f.info));
        // Neither dragging nor closing touches the fixed tab, and an index past the last tab is
        // ignored. Only index 1 reaches runDrag.
        f.tabs.beginDragOut(0);
        QVERIFY(f.dragged.isEmpty());
        f.tabs.closeTab(0);
        QCOMPARE(f.tabs.count(), 2);
        QVERIFY(f.info);
        f.tabs.beginDragOut(7);
        QVERIFY(f.dragged.isEmpty());
        f.tabs.beginDragOut(1);
        QCOMPARE(f.dragged, QList<QWidget *>{f.emulation.data()});
    }

    void closingANonFixedTabDeletesItsPage()
    {
        Fixture f;
        f.tabs.closeTab(1);
        QCOMPARE(f.tabs.count(), 1);
        // QTRY_VERIFY runs the event loop until the pointer clears, so the page need not be
        // deleted inside closeTab itself.
        QTRY_VERIFY(!f.emulation);
    }

    void detachedPageLivesInAWindowOfItsOwn()
    {
        Fixture f;
        // The popup is placed 10 pixels up and left of the given point, so (500, 400) becomes
        // (490, 390). It offers a close button but no minimize button.
        MyTabPopup *popup = f.tabs.detachTab(f.emulation, QPoint(500, 400));
        QVERIFY(popup);
        QCOMPARE(f.tabs.count(), 1);
        QCOMPARE(popup->windowTitle(), QStringLiteral("Emulation"));
        QCOMPARE(popup->contentWidget(), f.emulation.data());
        QCOMPARE(f.emulation->parentWidget(), popup);
        QCOMPARE(popup->pos(), QPoint(490, 390));
        QVERIFY(popup->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!popup->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    }

    void closingThePopupDocksThePageAgain()
    {
        Fixture f;
        QPointer<MyTabPopup> popup = f.tabs.detachTab(f.emulation, QPoint(500, 400));
        // Switching to tab 0 first lets the later index check show that the docked page becomes
        // current again.
        f.tabs.setCurrentIndex(0);
        popup->close();
        QCOMPARE(f.tabs.count(), 2);
        QCOMPARE(f.tabs.widget(1), f.emulation.data());
        QCOMPARE(f.tabs.currentIndex(), 1);
        QTRY_VERIFY(!popup);
        QVERIFY(f.emulation);  // the page lives on
    }

    void releaseOverTheTabBarDocks()
    {
        Fixture f;
        QPointer<MyTabPopup> popup = f.tabs.detachTab(f.emulation, QPoint(500, 400));
        // A release 500 pixels below the bar's top is off the bar, so the page stays detached and
        // the popup lives on.
        const QPoint elsewhere = f.tabs.tabBar()->mapToGlobal(QPoint(5, 500));
        emit popup->dragRelease(elsewhere);
        QCOMPARE(f.tabs.count(), 1);
        QVERIFY(popup);
        const QPoint overBar = f.tabs.tabBar()->mapToGlobal(QPoint(5, 5));
        emit popup->dragRelease(overBar);
        QCOMPARE(f.tabs.count(), 2);
        QCOMPARE(f.tabs.widget(1), f.emulation.data());
        QTRY_VERIFY(!popup);
        QVERIFY(f.emulation);
    }

    void onlyALeftReleaseIsReported()
    {
        Fixture f;
        MyTabPopup *popup = f.tabs.detachTab(f.emulation, QPoint(500, 400));
        QSignalSpy spy(popup, &MyTabPopup::dragRelease);
        // The right-button release must emit nothing. The left one emits the release point in
        // global coordinates.
        QTest::mouseRelease(popup, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(spy.count(), 0);
        QTest::mouseRelease(popup, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toPoint(), popup->mapToGlobal(QPoint(5, 5)));
    }

    void dragPictureHasAHeaderAndAnOutline()
    {
        QLabel page;
        page.setWindowTitle(QStringLiteral("Emulation"));
        page.setAutoFillBackground(true);
        QPalette p = page.palette();
        p.setColor(QPalette::Window, Qt::green);
        page.setPalette(p);
        page.resize(100, 50);
        const QImage picture = MyTabWidget::dragPicture(&page).toImage();
        // Width 102 is the page's 100 plus two columns, and height 81 is its 50 plus 31 rows. The
        // corners are black outline, (90, 15) falls in the white header and (50, 60) in the green
        // page.
        QCOMPARE(picture.size(), QSize(102, 81));
        QCOMPARE(QColor(picture.pixel(0, 0)), QColor(Qt::black));
        QCOMPARE(QColor(picture.pixel(101, 80)), QColor(Qt::black));
        QCOMPARE(QColor(picture.pixel(90, 15)), QColor(Qt::white));
        QCOMPARE(QColor(picture.pixel(50, 60)), QColor(Qt::green));
    }
};

QTEST_MAIN(TestTabWidget)
#include "tst_tabwidget.moc"
