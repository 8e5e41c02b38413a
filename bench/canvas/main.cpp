// The canvas of a page of 500 labels and numbers in the real window (offscreen): the
// time to redraw every widget at 100 % and at 200 %, and the time per mouse move while
// the frame of 50 selected widgets is dragged. Prints the median and the worst of the
// runs. Usage: bench_canvas [runs]
#include "designer/common/designerstate.h"
#include "designer/project/pageproperties.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/number/number.h"
#include "designer/window/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace kestrune;

namespace {

// Builds 250 label lines and 250 number lines, pair i sharing slot i, in 25 columns 30 pixels
// apart and rows 22 pixels apart. Labels start at y 0 and numbers at y 240, so slot 37 sits at x
// 360, with the label at y 22 and the number at y 262. The farthest right edge is 24 * 30 + 28 =
// 748 and the lowest bottom is 240 + 9 * 22 + 20 = 458, both inside the 800 x 480 design set in
// main.
QStringList pageOf500()
{
    QStringList lines;
    for (int i = 0; i < 250; ++i) {
        LabelRecord l;
        l.slot = quint16(i);
        l.objectName = l.name = QStringLiteral("label_%1").arg(i);
        l.x = qint16((i % 25) * 30);
        l.y = qint16((i / 25) * 22);
        l.w = 28;
        l.h = 20;
        l.fontWidth = l.fontHeight = 16;
        l.defaultText = QStringLiteral("L%1").arg(i);
        QString line;
        label_toCfgLine(line, l);
        lines << line;
        NumberRecord n;
        n.slot = quint16(i);
        n.objectName = n.name = QStringLiteral("number_%1").arg(i);
        n.x = qint16((i % 25) * 30);
        n.y = qint16(240 + (i / 25) * 22);
        n.w = 28;
        n.h = 20;
        number_toCfgLine(line, n);
        lines << line;
    }
    return lines;
}

struct Figures {
    double median = 0;
    double worst = 0;
};

// Takes the samples by copy and sorts them. The median is the element at size / 2, which is the
// upper middle for an even count (index 10 of 20), and the worst is the last. The vector must not
// be empty; qMax(1, ...) on the run count ensures that.
Figures figuresOf(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

}  // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is constructed, since the platform plugin is chosen at that point.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-numeric argument converts to 0, which qMax turns into one run.
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("prj/Picture");
    MainWindow window(nullptr, dir.path());
    projectDir = dir.path() + "/prj/";
    designWidth = 800;
    designHeight = 480;
    ProjectSession &s = window.projectSession();
    s.pageInfoList = QStringList{QStringLiteral("Page0001.cfg,,RGBColor(0,0,0),main")};
    s.currentPageIndex = 0;
    s.pageProperties.pageId = 1;
    s.pageProperties.pageColor = QStringLiteral("RGBColor(0,0,0)");
    s.pageLines = QStringList{pageHeaderLine(s.pageProperties)} + pageOf500();
    window.reloadPageView();

    // 50 widgets of the multi-selection: the first 25 labels and numbers.
    const KindDescriptor &label = *kindByPrefix(QStringLiteral("label"));
    const KindDescriptor &number = *kindByPrefix(QStringLiteral("number"));
    for (int i = 0; i < 25; ++i) {
        setSelectedFlag(label, i, 1);
        setSelectedFlag(number, i, 1);
    }

    QTextStream out(stdout);
    // The second zoom is 1.0 + 0.2 * 5 = 2.0, printed as int(100 * 2.0) = 200 %.
    for (float zoom : {1.0f, float(1.0 + 0.2 * 5)}) {
        window.canvas().zoomFactor = zoom;
        std::vector<double> ms;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            window.redrawPageWidgets();
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        const Figures f = figuresOf(ms);
        out << "redraw 500 widgets at " << int(100.0 * double(zoom)) << " %: median " << f.median << " ms, worst "
            << f.worst << " ms (goal < 50 ms)\n";
    }

    window.canvas().zoomFactor = 1.2000000477f;
    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        // Rebuilt on each run from the page lines, keeping only widgets whose selected flag is 1,
        // which are the 50 flagged above.
        QVector<PlacedWidget> moving;
        for (const PlacedWidget &w : placedWidgets(s.pageLines)) {
            if (selectedFlag(*w.kind, w.place.slot) == 1)
                moving.append(w);
        }
        window.canvas().selectionDrag.begin(moving);
        // Ten steps of (+3, +1) are followed by ten of (-3, -1), so the offsets passed sum to zero
        // over a run; each run adds 20 samples.
        for (int step = 0; step < 20; ++step) {
            QElapsedTimer timer;
            timer.start();
            window.dragSelectedWidgets(step < 10 ? 3 : -3, step < 10 ? 1 : -1);
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        window.canvas().selectionDrag.end();
    }
    const Figures f = figuresOf(ms);
    out << "drag step, 50 of 500 widgets selected, at 120 %: median " << f.median << " ms, worst " << f.worst
        << " ms (goal < 8 ms)\n";
    return 0;
}
