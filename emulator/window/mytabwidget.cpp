/*
 * Lets a tab be dragged out of the tab bar into a window of its own and brought back. MyTabBar
 * arms on a left press on a tab and, once the held pointer leaves its contents, emits beginDragOut
 * a single time; MyTabWidget checks that the page is not fixed, draws its picture and runs
 * runDrag. When the drag object is destroyed with the cursor outside the bar, detachTab moves the
 * page into a MyTabPopup. A left release of the popup over the bar, or its closing, puts the page
 * back as the current tab; fixedPages holds the pages that never leave.
 */
#include "emulator/window/mytabwidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace vimbrel {

MyTabBar::MyTabBar(QWidget *parent) : QTabBar(parent)
{
    setAttribute(Qt::WA_StyledBackground);
}

void MyTabBar::mousePressEvent(QMouseEvent *event)
{
    // The base handler runs first so the press selects the tab, and currentIndex() then names it;
    // with no tabs the index is -1 and no drag is armed.
    QTabBar::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && currentIndex() >= 0)
        tabPressed = true;
}

void MyTabBar::mouseMoveEvent(QMouseEvent *event)
{
    QTabBar::mouseMoveEvent(event);
    // Only a held button after a left press on a tab counts, and dragOutStarted lets one press
    // start at most one drag.
    if (!tabPressed || event->buttons() == Qt::NoButton || dragOutStarted)
        return;
    // While the pointer stays within the bar's contents the motion is left to QTabBar.
    if (contentsRect().contains(event->localPos().toPoint()))
        return;
    dragOutStarted = true;
    emit beginDragOut(currentIndex());
    // The drag took the mouse: end the bar's own press as if the button came up here.
    QApplication::postEvent(this, new QMouseEvent(QEvent::MouseButtonRelease, mapFromGlobal(QCursor::pos()),
                                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

void MyTabBar::mouseReleaseEvent(QMouseEvent *event)
{
    QTabBar::mouseReleaseEvent(event);
    tabPressed = false;
    dragOutStarted = false;
}

MyTabPopup::MyTabPopup(QWidget *parent) : QDialog(parent) {}

void MyTabPopup::initTabPopup(QWidget *page)
{
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    QPalette white = palette();
    white.setBrush(QPalette::Window, QBrush(Qt::white));
    setPalette(white);
    // Without a page the popup stays empty and contentWidget() stays null, which addTabPage turns
    // away with -1.
    if (!page)
        return;
    content = page;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
}

bool MyTabPopup::event(QEvent *event)
{
    // Left releases inside the window and on its frame are both reported, in screen coordinates,
    // for the tab widget to test against its bar.
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::NonClientAreaMouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton)
            emit dragRelease(mouse->screenPos().toPoint());
    }
    return QDialog::event(event);
}

void MyTabPopup::closeEvent(QCloseEvent *event)
{
    emit closeEmulation();
    QDialog::closeEvent(event);
}

MyTabWidget::MyTabWidget(QWidget *parent) : QTabWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    installDragTabBar();
    // exec blocks in Qt's drag loop until the drop; deleteLater lets the event loop destroy the
    // drag, and only its destroyed signal leads to onDragFinished, through a guarded pointer so
    // that a page deleted meanwhile is skipped.
    runDrag = [this](QWidget *page, const QPixmap &picture) {
        auto *drag = new QDrag(tabBar());
        drag->setMimeData(new QMimeData);
        drag->setPixmap(picture);
        drag->setHotSpot(QPoint(10, 0));
        QPointer<QWidget> kept(page);
        connect(drag, &QObject::destroyed, this, [this, kept] {
            if (kept)
                onDragFinished(kept);
        });
        drag->exec(Qt::MoveAction);
        drag->deleteLater();
    };
}

void MyTabWidget::installDragTabBar()
{
    auto *bar = new MyTabBar(this);
    setTabBar(bar);
    connect(bar, &QTabBar::tabCloseRequested, this, &MyTabWidget::closeTab);
    connect(bar, &MyTabBar::beginDragOut, this, &MyTabWidget::onBeginDragOut);
}

int MyTabWidget::addTabPage(QWidget *page)
{
    if (!page)
        return -1;
    page->setAttribute(Qt::WA_DeleteOnClose);
    const int index = addTab(page, page->windowTitle());
    setCurrentIndex(index);
    return index;
}

void MyTabWidget::setFixedTab(int index)
{
    QWidget *page = widget(index);
    // widget() gives null for an index out of range, and a page already fixed is not added twice.
    if (index < 0 || index >= count() || !page || fixedPages.contains(page))
        return;
    fixedPages.append(page);
    tabBar()->setTabButton(index, QTabBar::RightSide, nullptr);
}

void MyTabWidget::closeTab(int index)
{
    QWidget *page = widget(index);
    if (!page || fixedPages.contains(page))
        return;
    // removeTab only takes the page out of the bar; close() with the delete-on-close attribute
    // then deletes it.
    removeTab(index);
    page->close();
}

void MyTabWidget::showEvent(QShowEvent *event)
{
    QTabWidget::showEvent(event);
    // Pages added with addTab directly get the same attribute, so closeTab deletes them too.
    for (int i = 0; i < count(); ++i)
        widget(i)->setAttribute(Qt::WA_DeleteOnClose);
}

QPixmap MyTabWidget::dragPicture(QWidget *page)
{
    // Example: a 100x50 page gives 102x81, with the header on rows 0..29, the page on rows 30..79
    // at columns 1..100, and the outline on column 0, column 101 and row 80.
    QPixmap picture(page->width() + 2, page->height() + 31);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    if (painter.isActive()) {
        const QRect header(0, 0, picture.width(), 30);
        painter.fillRect(header, Qt::white);
        painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("  ") + page->windowTitle());
        painter.drawRect(0, 0, page->width() + 1, page->height() + 30);
    }
    // The painter is ended before render(), which paints the page into the same pixmap with a
    // painter of its own.
    painter.end();
    page->render(&picture, QPoint(1, 30));
    return picture;
}

void MyTabWidget::onBeginDragOut(int index)
{
    QWidget *page = widget(index);
    if (index < 0 || index >= count() || !page || fixedPages.contains(page))
        return;
    runDrag(page, dragPicture(page));
}

void MyTabWidget::onDragFinished(QWidget *page)
{
    const QPoint cursor = tabBar()->mapFromGlobal(QCursor::pos());
    if (!tabBar()->contentsRect().contains(cursor))
        detachTab(page, QCursor::pos());
}

MyTabPopup *MyTabWidget::detachTab(QWidget *page, const QPoint &globalPosition)
{
    const int index = indexOf(page);
    if (index < 0)
        return nullptr;
    removeTab(index);
    auto *popup = new MyTabPopup(this);
    // The popup deletes itself on close; on both ways back, addTabPage re-parents the page into
    // the tabs first, so the page does not go with it.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->initTabPopup(page);
    popup->setWindowTitle(page->windowTitle());
    popup->resize(page->size());
    popup->move(globalPosition - QPoint(10, 10));
    connect(popup, &MyTabPopup::dragRelease, this,
            [this, popup](const QPoint &position) { onPopupDragRelease(popup, position); });
    connect(popup, &MyTabPopup::closeEmulation, this, [this, popup] { onPopupClosed(popup); });
    popup->show();
    page->show();
    popup->activateWindow();
    popup->setFocus(Qt::OtherFocusReason);
    return popup;
}

void MyTabWidget::onPopupDragRelease(MyTabPopup *popup, const QPoint &globalPosition)
{
    if (!tabBar()->contentsRect().contains(tabBar()->mapFromGlobal(globalPosition)))
        return;
    addTabPage(popup->contentWidget());
    // Cutting the popup's connections before closing keeps its closeEvent from adding the page a
    // second time.
    disconnect(popup, nullptr, nullptr, nullptr);
    popup->close();
}

void MyTabWidget::onPopupClosed(MyTabPopup *popup)
{
    addTabPage(popup->contentWidget());
    disconnect(popup, nullptr, nullptr, nullptr);
}

}  // namespace vimbrel
