// Vimbrel running a busy 1024 x 600 image in its window, offscreen: a project made with the
// designer's library (a full-screen page picture, 25 labels and 25 numbers in a 24-pixel
// font, auto dimming after one second) is built, handed over, loaded and run for a span at
// zoom 1.0 and 2.0 with a touch held down (the screen stays bright). Reports frames shown per second, the CPU time per frame of the window thread and of
// the rest of the process (the engine thread), and the worst delay from a touch on the
// dimmed screen to the first shown frame that is bright again (the touch wakes the
// backlight). Run by hand: build with -DBUILD_BENCH=ON, then
// build/bench/bench_emulator_frames [seconds]
#include "bench/benchproject.h"
#include "designer/flash/flashbuild.h"
#include "designer/common/designerstate.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"
#include "designer/project/projectsettings.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/number/number.h"
#include "emulator/engine/enginestate.h"
#include "emulator/window/mainwindow.h"

#include "ui_mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>

using namespace kestrune;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 600;
constexpr int kTouches = 10;

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

void makeProject(const QString &folder, ProjectSession &session)
{
    startBenchProject(folder);

    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, kWidth, kHeight);
    gradient.setColorAt(0, QColor(40, 90, 160));
    gradient.setColorAt(1, QColor(200, 120, 40));
    painter.fillRect(picture.rect(), gradient);
    for (int i = 0; i < 60; ++i)
        painter.fillRect((i * 53) % 980, (i * 31) % 560, 40, 40, QColor::fromHsv((i * 29) % 360, 180, 230));
    painter.end();
    picture.save(folder + QStringLiteral("/Picture/0000_bg.png"));

    QStringList lines{QStringLiteral("Page0000:0000_bg.png;P;RGBColor(0,0,0);")};
    for (int i = 0; i < 25; ++i) {
        QString line;
        LabelRecord l;
        l.slot = quint16(i);
        l.objectName = l.name = QStringLiteral("label_%1").arg(i);
        l.writeAddr = quint16(0x100 + 20 * i);
        l.x = qint16(20 + 200 * (i % 5));
        l.y = qint16(20 + 110 * (i / 5));
        l.w = 180;
        l.h = 30;
        l.wordLength = 16;
        l.fontColor = 0xFFFFFF;
        l.defaultText = QStringLiteral("Label %1").arg(i);
        label_toCfgLine(line, l);
        lines << line;
        NumberRecord n;
        n.slot = quint16(i);
        n.objectName = n.name = QStringLiteral("number_%1").arg(i);
        n.writeAddr = quint16(0x1000 + i);
        n.x = qint16(20 + 200 * (i % 5));
        n.y = qint16(60 + 110 * (i / 5));
        n.w = 120;
        n.h = 30;
        n.fontColor = 0xFFFF00;
        n.defaultNumber = QString::number(1000 + i);
        number_toCfgLine(line, n);
        lines << line;
    }
    session.pageInfoList << lines.first();
    writePageCfg(session, pageCfgPath(projectDir, QStringLiteral("0000")), lines);
    session.fillPageTable();
    session.currentPageIndex = 0;
}

// Runs the event loop for ms milliseconds.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until done() or ms pass; false on the time-out.
template <typename Done>
bool runUntil(Done done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

int brightness(const QImage &screen, const QPoint &at)
{
    const QRgb p = screen.pixel(at);
    return qRed(p) + qGreen(p) + qBlue(p);
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    QTemporaryDir dir;
    QTemporaryDir programs;
    ProjectSession session;
    session.programDirOverride = programs.path();
    makeProject(dir.path(), session);

    auto settings = std::make_shared<ProjectSettings>();
    settings->lineEdit_XSIZE = QString::number(kWidth);
    settings->lineEdit_YSIZE = QString::number(kHeight);
    settings->checkBox_AutoBL = true;
    settings->lineEdit_KPTM = QStringLiteral("1");
    BuildOptions options = buildOptionsFrom(*settings);
    options.fixedTime = true;
    options.fixedDateTime = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
    NullLog quiet;
    BuildState state(session, options, quiet);
    const BuildResult built = makeFlashBin(state);
    if (!built.ok) {
        QTextStream(stderr) << "build failed: " << built.failures.join(QLatin1Char('\n')) << '\n';
        return 1;
    }

    QTextStream out(stdout);
    out << "image " << built.imageSize << " bytes, " << kWidth << "x" << kHeight << ", " << seconds
        << " s per zoom\n";
    for (const int zoomIns : {0, 5}) {
        vimbrel::MainWindow window(nullptr, programs.path());
        window.show();
        int shown = 0;
        QElapsedTimer sinceTouch;
        bool touching = false;
        QPoint probe(kWidth - 4, kHeight - 4);
        int brightLevel = -1;
        qint64 worstTouchMs = 0;
        bool woke = false;
        // Runs after the window has shown the frame (connected after the window's own slot).
        QObject::connect(window.workThread(), &vimbrel::WorkThread::Update_to_MainWindow, &window, [&] {
            ++shown;
            if (!touching)
                return;
            const QImage screen = window.form()->label_Show->pixmap(Qt::ReturnByValue).toImage();
            if (brightness(screen, probe * window.zoom()) >= brightLevel) {
                worstTouchMs = qMax(worstTouchMs, sinceTouch.elapsed());
                touching = false;
                woke = true;
            }
        });
        // The image the build handed over, loaded a second after the start.
        QSignalSpy loaded(&window, &vimbrel::MainWindow::Update_to_DialogInfo);
        if (!loaded.wait(5000) || window.flashImage().size() != built.imageSize) {
            QTextStream(stderr) << "the handed-over image was not loaded\n";
            return 1;
        }
        for (int i = 0; i < zoomIns; ++i)
            window.form()->actionZoomIn->trigger();
        runFor(300);

        // Frames over the span, awake: a touch held down keeps the screen from dimming.
        const QPoint local = window.form()->label_Show->mapTo(&window, QPoint(100, 100));
        const auto touch = [&window, local](QEvent::Type type) {
            QMouseEvent event(type, local, window.mapToGlobal(local), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&window, &event);
        };
        touch(QEvent::MouseButtonPress);
        runFor(100);
        const int framesBefore = window.workThread()->frameCount();
        const int shownBefore = shown;
        const double windowCpuBefore = threadCpuMs();
        const double processCpuBefore = processCpuMs();
        QElapsedTimer span;
        span.start();
        runFor(seconds * 1000);
        const double elapsedS = span.nsecsElapsed() / 1e9;
        const int framesMade = window.workThread()->frameCount() - framesBefore;
        const int framesShown = shown - shownBefore;
        const double windowCpu = threadCpuMs() - windowCpuBefore;
        const double restCpu = processCpuMs() - processCpuBefore - windowCpu;

        // Touches on the dimmed screen: the delay to the first bright frame shown.
        touch(QEvent::MouseButtonRelease);
        brightLevel = brightness(window.form()->label_Show->pixmap(Qt::ReturnByValue).toImage(), probe * window.zoom());
        const quint8 awakePwm = vimbrel::engine.backlightPwm.load();
        int touches = 0;
        for (int n = 0; n < kTouches; ++n) {
            if (!runUntil([&] { return vimbrel::engine.backlightPwm.load() != awakePwm; }, 5000)) {
                out << "the screen did not dim (backlight " << awakePwm << ")\n";
                break;
            }
            runFor(50);  // a dimmed frame is on the screen
            woke = false;
            touching = true;
            sinceTouch.start();
            touch(QEvent::MouseButtonPress);
            if (!runUntil([&] { return woke; }, 2000)) {
                out << "no bright frame after the touch\n";
                break;
            }
            touch(QEvent::MouseButtonRelease);
            ++touches;
        }

        const int coreGoal = zoomIns == 0 ? 5 : 15;
        out << "zoom " << window.zoom() << ": " << framesShown / elapsedS << " frames shown/s (goal 50; "
            << framesMade / elapsedS << " made/s), window thread " << windowCpu / qMax(framesShown, 1)
            << " ms CPU per shown frame, engine and the rest " << restCpu / qMax(framesMade, 1)
            << " ms CPU per frame made, whole process " << (windowCpu + restCpu) / (elapsedS * 10.0)
            << " % of a core (goal < " << coreGoal << " %); touch to bright frame: worst " << worstTouchMs
            << " ms over " << touches << " touches (goal < 20 ms)\n";
    }
    return 0;
}
