// The resize-corner cursor over the current widget, with a real pointer: the test starts
// its own X server (Xvfb) and moves the pointer with xdotool; without either program it
// is skipped.
#include "tests/designer/window/canvasmousefixture.h"

#include <QProcess>
#include <QStandardPaths>

#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kestrune;
using namespace kestrune::test;

namespace {

pid_t serverPid = 0;
bool serverRunning = false;

// Starts Xvfb on a free display and points DISPLAY at it; false when it cannot start.
bool startServer()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return false;
    for (int display = 90 + int(getpid() % 50); display < 200; ++display) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
            continue;
        const QByteArray program = xvfb.toLocal8Bit();
        const QByteArray name = ':' + QByteArray::number(display);
        const pid_t pid = fork();
        if (pid < 0)
            return false;
        if (pid == 0) {
            execl(program.constData(), "Xvfb", name.constData(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                  static_cast<char *>(nullptr));
            _exit(127);
        }
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(display);
        for (int i = 0; i < 100; ++i) {
            if (QFile::exists(socket)) {
                serverPid = pid;
                qputenv("DISPLAY", name);
                return true;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                break;  // it ended: try the next display
            usleep(50 * 1000);
        }
        if (waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    return false;
}

void movePointer(const QPoint &global)
{
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
}

}  // namespace

class TestCanvasHover : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!serverRunning)
            QSKIP("no X server with xdotool to move a real pointer");
    }

    void cornerCursorFollowsThePointer()
    {
        Window w;
        w.open({textrollLine(0, 40, 30, 100, 50)});
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        w.click(QPoint(60, 40));
        QCOMPARE(w.window->canvas().currentWidget->objectName(), QStringLiteral("textroll_0"));
        auto hoverAt = [&](const QPoint &onCanvas) {
            const QPoint global = w.canvas()->mapToGlobal(onCanvas);
            movePointer(global);
            QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), global, 3000);
            // The next event the canvas receives brings the feedback.
            w.canvas()->update();
            QTest::qWait(50);
        };
        hoverAt(QPoint(135, 75));  // in the last 9 columns and rows
        QCOMPARE(w.window->canvas().cursorState, 1);
        QCOMPARE(w.window->cursor().shape(), Qt::SizeFDiagCursor);
        hoverAt(QPoint(130, 75));  // the tenth column from the right
        QCOMPARE(w.window->canvas().cursorState, 2);
        QCOMPARE(w.window->cursor().shape(), Qt::ArrowCursor);
        hoverAt(QPoint(200, 150));  // outside the widget
        QCOMPARE(w.window->canvas().cursorState, 0);
        // No feedback while an Add command is armed (the page is current then): the cross stays.
        w.window->findChild<QAction *>("AddLabel")->trigger();
        hoverAt(QPoint(135, 75));
        QCOMPARE(w.window->canvas().cursorState, 3);
        QCOMPARE(w.window->cursor().shape(), Qt::CrossCursor);
    }
};

int main(int argc, char **argv)
{
    serverRunning = startServer();
    // The pointer of an offscreen platform cannot be moved by another program.
    qputenv("QT_QPA_PLATFORM", serverRunning ? "xcb" : "offscreen");
    int result = 0;
    {
        QApplication app(argc, argv);
        TestCanvasHover test;
        result = QTest::qExec(&test, argc, argv);
    }
    if (serverPid > 0) {
        kill(serverPid, SIGTERM);
        waitpid(serverPid, nullptr, 0);
    }
    return result;
}

#include "tst_canvashover.moc"
