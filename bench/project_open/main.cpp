// Opens a generated project of 100 pages with 200 widget lines each (every other page
// packed, the project keyed) in the designer window and shows its first page; then
// switches between two pages of 500 lines. Prints milliseconds (first open, then the
// median and the slowest of the runs). Usage: bench_project_open [folder] [runs]
#include "designer/common/designerstate.h"
#include "designer/common/valuetext.h"
#include "designer/project/dialogscript.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"
#include "designer/project/projectsettings.h"
#include "designer/kinds/canvasslots.h"
#include "designer/kinds/label/label.h"
#include "designer/window/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTextStream>
#include <algorithm>
#include <vector>

using namespace kestrune;

namespace {

// Packed pages and the page list are written with this key, and the same key is put into the
// project's ini and into the window's settings.
const quint32 projectKey = 0x1234ABCDu;

// Builds a page header for the given row and one label line per widget, with addresses 20 apart
// from 0x1000.
QStringList makePage(int row, int widgets)
{
    // QString::arg replaces every %1, so row 7 gives both Page0007 and P0007.
    QStringList lines = {QStringLiteral("Page:Page%1,0x0000,,0x0000,,0x0000,,0x0000,,0x0000;RGBColor(0,0,0);P%1;"
                                        "Disable;0;0;Disable;")
                             .arg(row, 4, 10, QLatin1Char('0'))};
    for (int i = 0; i < widgets; ++i) {
        LabelRecord label;
        label.objectName = QStringLiteral("label_%1").arg(i);
        label.name = label.objectName;
        label.writeAddr = quint16(0x1000 + i * 20);
        label.x = qint16((i * 37) % 700);
        label.y = qint16((i * 11) % 440);
        label.w = 100;
        label.h = 32;
        label.defaultText = QStringLiteral("Text %1").arg(i);
        QString line;
        label_toCfgLine(line, label);
        lines << line;
    }
    return lines;
}

// Writes 102 page files, the page list as bench.uiprj and bench.ini into folder, and returns the
// path of the .uiprj file.
QString makeProject(const QString &folder)
{
    QDir().mkpath(folder + QStringLiteral("/Plugin"));
    ProjectSession plain, packed;
    packed.projectStamp = projectKey;
    QStringList list;
    for (int row = 0; row < 102; ++row) {
        const QString id4 = QStringLiteral("%1").arg(row, 4, 10, QLatin1Char('0'));
        list << QStringLiteral("Page") + id4 + QStringLiteral(":RGBColor(0,0,0);P") + id4 + QStringLiteral(";");
        // Rows 100 and 101 are the two pages of 500 lines to switch between.
        const int widgets = row < 100 ? 200 : 500;
        // Even rows are packed with the key and odd rows are plain, so row 0, the first page
        // shown, is packed, row 100 is packed and row 101 is plain.
        writePageCfg(row % 2 ? plain : packed, pageCfgPath(folder + QLatin1Char('/'), id4), makePage(row, widgets));
    }
    const QString uiprj = folder + QStringLiteral("/bench.uiprj");
    // The page list is written through the packed session as well, so it carries the key.
    writePageCfg(packed, uiprj, list);
    ProjectSettings settings;
    settings.lineEdit_RV_KEY = hexText(projectKey, 8);
    QDateTime time = QDateTime::currentDateTime();
    QFile ini(folder + QStringLiteral("/bench.ini"));
    // If the ini file cannot be opened, the project is left without one and no error is reported.
    if (ini.open(QIODevice::WriteOnly))
        ini.write(projectIniBytes(settings, time));
    return uiprj;
}

struct Figures {
    double median;
    double slowest;
};

// times is taken by value, so sorting it leaves the caller's vector in run order; main relies on
// that when it reports openTimes.front() as the first open.
Figures figuresOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

}  // namespace

int main(int argc, char *argv[])
{
    // A platform already set in the environment is kept; otherwise offscreen is used.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir dir = argc > 1 ? QTemporaryDir(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/project_open-XXXXXX"))
                                 : QTemporaryDir();
    // atoi gives 0 for a non-number, and qMax raises that to 1.
    const int runs = argc > 2 ? qMax(1, atoi(argv[2])) : 10;
    if (!dir.isValid())
        return 1;
    // The window gets its own temporary program folder, apart from the project folder.
    QTemporaryDir programDir;
    const QString uiprj = makeProject(dir.path() + QStringLiteral("/bench"));
    MainWindow window(nullptr, programDir.path());
    // The window's key must equal projectKey, because the packed pages were written with it.
    window.openProjectSettings().lineEdit_RV_KEY = QStringLiteral("0x1234ABCD");
    DialogScript answers;
    QAction *open = window.findChild<QAction *>(QStringLiteral("actionInput_uiprj"));
    QTextStream out(stdout);

    std::vector<double> openTimes;
    for (int run = 0; run < runs; ++run) {
        // Reopening the open project removes its recovery file first: no restore question.
        if (window.projectSession().currentPageIndex >= 0)
            answers.queueButton(QStringLiteral("No"));  // do not save
        answers.queueText(uiprj);
        // pageLines is cleared so that the size check after trigger shows this run loaded the
        // page, not that an earlier run did.
        window.projectSession().pageLines.clear();
        QElapsedTimer timer;
        timer.start();
        open->trigger();
        openTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
        // 201 is the header line plus the 200 label lines of the first page.
        if (window.projectSession().pageLines.size() != 201) {
            out << "the first page did not open:\n" << window.textEdit()->toPlainText().right(2000) << "\n";
            return 1;
        }
    }
    std::vector<double> switchTimes;
    // The runs alternate between rows 100 and 101, giving ten switches for every open.
    for (int run = 0; run < 10 * runs; ++run) {
        const int row = 100 + run % 2;
        // The window's event loop runs between two switches, as it does for a user clicking
        // through pages: what the last switch posted (deferred deletes, updates) is done
        // before the next one is timed.
        QCoreApplication::processEvents();
        // processEvents alone does not deliver DeferredDelete events here, so they are sent
        // explicitly before the timer starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QElapsedTimer timer;
        timer.start();
        // currentWidget is cleared before the canvas widgets are deleted, so it does not point at
        // a deleted widget.
        window.canvas().currentWidget = nullptr;
        deleteCanvasWidgets();
        window.projectSession().currentPageIndex = row;
        window.setSkipNextSnapshot(true);
        // The row is padded to four digits, so row 100 loads page 0100.
        window.loadPage(pageCfgPath(projectDir, QStringLiteral("%1").arg(row, 4, 10, QLatin1Char('0'))));
        switchTimes.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // 501 is the header line plus 500 labels, checked only after the last switch.
    if (window.projectSession().pageLines.size() != 501) {
        out << "the 500-line page did not load\n";
        return 1;
    }
    const Figures opened = figuresOf(openTimes);
    const Figures switched = figuresOf(switchTimes);
    out << "project of 100 pages x 200 label lines (every other page packed), keyed\n";
    // The first open is reported apart from the median because figuresOf sorted a copy, so
    // openTimes.front() is still the first run.
    out << QStringLiteral("open and show first page: first %1 ms, median %2 ms, slowest %3 ms (%4 runs)"
                          " (goal: median < 100 ms)\n")
               .arg(openTimes.front(), 0, 'f', 1)
               .arg(opened.median, 0, 'f', 1)
               .arg(opened.slowest, 0, 'f', 1)
               .arg(runs);
    out << QStringLiteral("switch between two pages of 500 lines: median %1 ms, slowest %2 ms (%3 switches)"
                          " (goal: median < 30 ms)\n")
               .arg(switched.median, 0, 'f', 1)
               .arg(switched.slowest, 0, 'f', 1)
               .arg(switchTimes.size());
    return 0;
}
