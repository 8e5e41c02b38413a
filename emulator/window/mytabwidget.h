#pragma once
// A tab widget whose pages can be dragged out of the tab bar into windows of their
// own and come back when such a window is closed or released over the tab bar. Pages
// marked fixed stay docked.

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

namespace vimbrel {

// The tab bar that notices a drag leaving it.
class MyTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit MyTabBar(QWidget *parent = nullptr);

signals:
    void beginDragOut(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool tabPressed = false;
    bool dragOutStarted = false;
};

// The window that holds a detached page.
class MyTabPopup : public QDialog
{
    Q_OBJECT
public:
    explicit MyTabPopup(QWidget *parent = nullptr);
    void initTabPopup(QWidget *page);
    QWidget *contentWidget() const { return content; }

signals:
    void dragRelease(const QPoint &globalPosition);
    void closeEmulation();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *content = nullptr;
};

class MyTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit MyTabWidget(QWidget *parent = nullptr);

    int addTabPage(QWidget *page);
    void setFixedTab(int index);
    bool isFixedPage(QWidget *page) const { return fixedPages.contains(page); }
    // Moves the page into a window of its own near globalPosition; the popup is returned.
    MyTabPopup *detachTab(QWidget *page, const QPoint &globalPosition);

public slots:
    void closeTab(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void installDragTabBar();
    void onBeginDragOut(int index);
    void onDragFinished(QWidget *page);
    void onPopupDragRelease(MyTabPopup *popup, const QPoint &globalPosition);
    void onPopupClosed(MyTabPopup *popup);

    QList<QWidget *> fixedPages;

public:
    // The drag picture of a page: a white 30-pixel header with its title, the page
    // below it, a one-pixel outline.
    static QPixmap dragPicture(QWidget *page);
    // Starts the drag of a tab as the bar does when a drag leaves it. The drag itself
    // runs through runDrag, a seam that tests replace (a real drag needs a window system).
    void beginDragOut(int index) { onBeginDragOut(index); }
    std::function<void(QWidget *page, const QPixmap &picture)> runDrag;
};

}  // namespace vimbrel
