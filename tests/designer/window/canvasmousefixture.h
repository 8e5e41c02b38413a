/*
 * Builds temporary program and project folders, constructs the real MainWindow on the program
 * folder and sets the shared project folder and design size. It also resets the designer and
 * canvas-slot globals so no earlier test's state leaks in. open() then fills the window's project
 * session with a page list and page lines, reloads the page view and shows the window. Only after
 * that do the helpers send synthetic mouse, key, context-menu and zoom input straight to the
 * canvas label or a given widget, and read back the page lines and log pane.
 */
#pragma once
// The real main window with an open colour page, for the canvas mouse tests and the
// other window tests: widget lines, mouse, key and context-menu events at canvas
// positions, and what the page's lines and the log pane hold.

#include "designer/common/designerstate.h"
#include "designer/project/pageproperties.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/qrcode/qrcode.h"
#include "designer/kinds/textroll/textroll.h"
#include "designer/window/mainwindow.h"
#include "tests/designer/window/canvastestsupport.h"
#include "tests/designer/window/windowinput.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace kestrune::test {

// Hands the textroll record writer to the shared widgetLine template; the widget is locked unless
// lockState says otherwise.
inline QString textrollLine(int slot, int x, int y, int w, int h, int lockState = 1)
{
    return widgetLine<TextrollRecord>("textroll", textroll_toCfgLine, slot, x, y, w, h, lockState);
}

inline QString qrcodeLine(int slot, int x, int y, int size)
{
    QrcodeRecord r;
    r.slot = quint16(slot);
    r.objectName = r.name = QStringLiteral("qrcode_%1").arg(slot);
    r.x = qint16(x);
    r.y = qint16(y);
    // The widget is a square of 50 pixels per size step, so size 2 gives 100 x 100.
    r.w = r.h = qint16(size * 50);
    r.size = quint8(size);
    r.content = QStringLiteral("abc");
    QString line;
    qrcode_toCfgLine(line, r);
    return line;
}

inline QString tableValue(const QAbstractItemModel *model, const QString &parameter)
{
    // Finds the first row whose column 0 exactly equals parameter and returns its column 1 text,
    // or an empty string when no row matches.
    const QModelIndexList rows = model->match(model->index(0, 0), Qt::DisplayRole, parameter, 1, Qt::MatchExactly);
    return rows.isEmpty() ? QString() : model->index(rows.first().row(), 1).data().toString();
}

// A program folder and a project folder for the real window; by default a design of
// 240 x 180, small enough for the whole canvas to show in the offscreen window.
struct Window {
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;

    explicit Window(int width = 240, int height = 180)
    {
        resetDesignerState();
        resetCanvasSlots();
        QDir(dir.path()).mkpath("prog");
        // Language index 0 is written into the program folder's settings file before the window is
        // constructed on that folder.
        QSettings(dir.filePath("prog/editorConfig.ini"), QSettings::IniFormat).setValue("/set/LanguageIndex", 0);
        window = std::make_unique<MainWindow>(nullptr, dir.filePath("prog"));
        for (const char *folder : {"prj/Picture", "prj/Icon", "prj/MultiLanguage", "prj/Plugin", "prj/FontBin"})
            QDir(dir.path()).mkpath(folder);
        // The trailing slash lets callers append relative paths such as "Icon/..." directly.
        projectDir = dir.filePath("prj") + "/";
        designWidth = width;
        designHeight = height;
    }

    void open(const QStringList &widgetLines, int pages = 1)
    {
        ProjectSession &s = window->projectSession();
        s.pageInfoList.clear();
        for (int i = 0; i < pages; ++i)
            s.pageInfoList << QStringLiteral("Page%1:RGBColor(0,0,255);p;RGBColor(0,0,255);").arg(i, 4, 10, QChar('0'));
        s.currentPageIndex = 0;
        s.pageProperties = PageProperties();
        s.pageProperties.pageId = 0;
        s.pageProperties.pageColor = "RGBColor(0,0,255)";
        // The page header line comes first and the widget lines follow it.
        s.pageLines = QStringList{pageHeaderLine(s.pageProperties)} + widgetLines;
        window->reloadPageView();
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The whole canvas must be visible, so events at any canvas position reach it; on failure
        // the QtTest macro returns from open() early.
        QCOMPARE(canvas()->visibleRegion().boundingRect(), canvas()->rect());
    }

    QLabel *canvas() const { return window->findChild<QLabel *>("label_Show"); }
    QString log() const { return window->textEdit()->toPlainText(); }
    // Counts the occurrences of "cfb NO." in the log text.
    int snapshots() const { return log().count("cfb NO."); }
    const QStringList &lines() const { return window->projectSession().pageLines; }

    void mouse(QEvent::Type type, const QPoint &at, Qt::MouseButton button = Qt::LeftButton)
    {
        // Press and move events report the button as held; release events report no buttons held.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, canvas()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(canvas(), &event);
    }
    void drag(const QPoint &from, const QPoint &to)
    {
        mouse(QEvent::MouseButtonPress, from);
        // Moves through the midpoint first, so a drag from (0,0) to (40,20) passes through
        // (20,10).
        mouse(QEvent::MouseMove, (from + to) / 2);
        mouse(QEvent::MouseMove, to);
        mouse(QEvent::MouseButtonRelease, to);
    }
    void click(const QPoint &at)
    {
        mouse(QEvent::MouseButtonPress, at);
        mouse(QEvent::MouseButtonRelease, at);
    }
    void zoomIn(int steps)
    {
        for (int i = 0; i < steps; ++i)
            window->findChild<QAction *>("actionZoomin")->trigger();
    }
    void key(QObject *to, int key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    }
    void contextMenu(QWidget *on)
    {
        // The event is placed at the fixed local point (5,5), mapped to global coordinates for the
        // widget.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), on->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(on, &event);
    }
};

}  // namespace kestrune::test
