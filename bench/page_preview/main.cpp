// The page preview of a 1024 x 600 picture page with 300 widgets of the drawn kinds (100
// icon pictures, 100 labels, 100 rings): the time per renderPagePreview at 100 % and at
// 200 %. Prints the median and the worst of the runs. Usage: bench_page_preview [runs]
#include "bench/benchproject.h"
#include "designer/common/designerstate.h"
#include "designer/kinds/icon/icon.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/rprogress/rprogress.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"
#include "designer/project/storagelog.h"
#include "designer/window/pagepreview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <vector>

using namespace kestrune;

namespace {

// Writes a PNG of the given size that is either filled with colour or, for a ring, transparent
// with only a circle outline drawn in colour.
void savePicture(const QString &path, const QSize &size, const QColor &colour, bool ring)
{
    QImage image(size, QImage::Format_ARGB32);
    // A ring picture starts transparent, so only the stroke drawn below is opaque.
    image.fill(ring ? QColor(Qt::transparent) : colour);
    if (ring) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, 8));
        // The 8 px pen is centred on the path, so with a 4 px inset the stroke reaches the edges:
        // for 32 x 32 the circle spans 24 px and its stroke covers 0 to 32.
        painter.drawEllipse(QRect(QPoint(4, 4), size - QSize(8, 8)));
    }
    image.save(path, "PNG");
}

// Builds a page header line and then 300 widget lines, three for each of 100 grid cells: an icon,
// a label and a ring.
QStringList pageOf300()
{
    QStringList lines{QStringLiteral("Page:Page0000,0x0000,,0x0000,,0x0000,,0x0000,,0x0000;RGBColor(0,0,0);Main;"
                                     "Disable;0;0;Disable;")};
    for (int i = 0; i < 100; ++i) {
        // Ten columns 100 px apart and ten rows 58 px apart; the label sits right of the icon and
        // the ring under the label (26 + 32 = 58). The last ring ends at y 522 + 58 = 580 and the
        // last label at x 950 + 48 = 998, inside the 1024 x 600 page.
        const qint16 x = qint16((i % 10) * 100);
        const qint16 y = qint16((i / 10) * 58);
        QString line;
        IconRecord icon;
        icon.slot = quint16(i);
        icon.objectName = icon.name = QStringLiteral("icon_%1").arg(i);
        icon.x = x;
        icon.y = y;
        icon.w = icon.h = 48;
        // Every icon shows the same file, which main writes under Icon/ before the page is
        // rendered.
        icon.firstIcon = icon.lastIcon = QStringLiteral("0000_icon.png");
        icon_toCfgLine(line, icon);
        lines << line;
        LabelRecord label;
        label.slot = quint16(i);
        label.objectName = label.name = QStringLiteral("label_%1").arg(i);
        label.x = qint16(x + 50);
        label.y = y;
        label.w = 48;
        label.h = 24;
        label.fontWidth = label.fontHeight = 24;
        label.defaultText = QStringLiteral("T%1").arg(i);
        label_toCfgLine(line, label);
        lines << line;
        RProgressRecord ring;
        ring.slot = quint16(i);
        ring.objectName = ring.name = QStringLiteral("rProgress_%1").arg(i);
        ring.x = qint16(x + 50);
        ring.y = qint16(y + 26);
        ring.w = ring.h = 32;
        // These names match the two ring pictures that main saves in the Icon folder.
        ring.foreground = QStringLiteral("ring_fg.png");
        ring.background = QStringLiteral("ring_bg.png");
        // Each ring gets its own value, 0 to 99.
        ring.defaultValue = qint16(i);
        rProgress_toCfgLine(line, ring);
        lines << line;
    }
    return lines;
}

}  // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets the widgets and painting run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;
    QTemporaryDir dir;
    // The pictures below are written under projectDir, so the project is started before they are
    // saved.
    startBenchProject(dir.path());
    // QImage::save does not create missing folders, so the Icon folder is made first.
    QDir(dir.path()).mkpath(QStringLiteral("Icon"));
    // The design size is set to the page picture's 1024 x 600.
    designWidth = 1024;
    designHeight = 600;
    savePicture(projectDir + QStringLiteral("Picture/page.png"), QSize(1024, 600), QColor(40, 80, 120), false);
    savePicture(projectDir + QStringLiteral("Icon/0000_icon.png"), QSize(48, 48), QColor(200, 120, 0), false);
    savePicture(projectDir + QStringLiteral("Icon/ring_fg.png"), QSize(32, 32), QColor(0, 200, 0), true);
    savePicture(projectDir + QStringLiteral("Icon/ring_bg.png"), QSize(32, 32), QColor(60, 60, 60), true);

    ProjectSession session;
    // A single page entry names page.png as its picture; index 0 in renderPagePreview below refers
    // to it.
    session.pageInfoList = QStringList{QStringLiteral("Page0000:page.png;Main;RGBColor(0,0,0);")};
    StringListLog log;
    // If the page file cannot be written, the program exits with 1 before anything is timed.
    if (!writePageCfg(session.projectStamp, log, pageCfgPath(projectDir, QStringLiteral("0000")), pageOf300()))
        return 1;

    QTextStream out(stdout);
    for (float zoom : {1.0f, 2.0f}) {
        std::vector<double> ms;
        QSize size;
        for (int run = 0; run < runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            // Only the size of the last run's picture is kept, for the report.
            size = renderPagePreview(session, 0, zoom, log).size();
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::sort(ms.begin(), ms.end());
        // After sorting, index size / 2 is the median and back() is the slowest run.
        out << "page preview of 300 widgets at " << int(100.0f * zoom) << " % (" << size.width() << " x "
            << size.height() << "): median " << ms[ms.size() / 2] << " ms, worst " << ms.back()
            << " ms (goal < 100 ms)\n";
    }
    // Whatever writing and rendering logged is printed on one line, with entries joined by " | ".
    if (!log.lines.isEmpty())
        out << "log: " << log.lines.join(QLatin1String(" | ")) << '\n';
    return 0;
}
