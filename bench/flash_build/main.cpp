// Builds a generated project of 100 pages (an 800x480 picture, 10 labels and 10 numbers
// each) into a flash image, and in the same run times only decoding the 100 pictures with
// QImage. Prints both times (best of the runs) and their ratio, and the first build's
// ratio; the goals: the first build within the decode time, a rebuild within 0.66 of it.
// The parts registered in this build run; a part whose builder is not in the build stays
// absent and costs nothing. The heap is set up as Kestrune sets
// it; the first build of the process is printed apart (later builds reuse its memory).
// Usage: bench_flash_build [runs]
#include "bench/benchproject.h"
#include "designer/flash/flashbuild.h"
#include "designer/common/designerstate.h"
#include "designer/common/memoryreuse.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"
#include "designer/kinds/label/label.h"
#include "designer/kinds/number/number.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>

using namespace kestrune;

namespace {

constexpr int kPages = 100;

QString pageId(int page) { return QStringLiteral("%1").arg(page, 4, 10, QLatin1Char('0')); }

void makeProject(const QString &folder, ProjectSession &session)
{
    startBenchProject(folder);
    for (int page = 0; page < kPages; ++page) {
        QImage picture(800, 480, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, 800, 480);
        gradient.setColorAt(0, QColor::fromHsv((page * 37) % 360, 200, 220));
        gradient.setColorAt(1, QColor::fromHsv((page * 91) % 360, 160, 90));
        painter.fillRect(picture.rect(), gradient);
        for (int i = 0; i < 40; ++i)
            painter.fillRect((i * 53 + page * 7) % 760, (i * 31 + page) % 440, 40, 40,
                             QColor::fromRgb(quint32(0x9E3779B9u * quint32(i + page * 40))));
        painter.end();
        picture.save(folder + QStringLiteral("/Picture/%1_bg.png").arg(pageId(page)));
        QStringList lines{QStringLiteral("Page") + pageId(page) + QStringLiteral(":%1_bg.png;P;RGBColor(0,0,0);").arg(pageId(page))};
        for (int i = 0; i < 10; ++i) {
            LabelRecord l;
            l.slot = quint16(i);
            l.objectName = l.name = QStringLiteral("label_%1").arg(i);
            l.writeAddr = quint16(0x100 + 40 * (page * 10 + i) % 0x6000);
            l.x = qint16(20 + 70 * i);
            l.y = 20;
            l.w = 60;
            l.h = 30;
            l.wordLength = 10;
            l.defaultText = QStringLiteral("P%1 L%2").arg(page).arg(i);
            QString line;
            label_toCfgLine(line, l);
            lines << line;
            NumberRecord n;
            n.slot = quint16(i);
            n.objectName = n.name = QStringLiteral("number_%1").arg(i);
            n.writeAddr = quint16(0x6100 + page * 10 + i);
            n.x = qint16(20 + 70 * i);
            n.y = 80;
            n.w = 60;
            n.h = 30;
            n.defaultNumber = QString::number(page * 100 + i);
            number_toCfgLine(line, n);
            lines << line;
        }
        session.pageInfoList << lines.first();
        writePageCfg(session, pageCfgPath(projectDir, pageId(page)), lines);
    }
    session.fillPageTable();
    session.currentPageIndex = 0;
}

}  // namespace

int main(int argc, char **argv)
{
    keepFreedMemoryForReuse();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    QTemporaryDir dir;
    QTemporaryDir programs;
    ProjectSession session;
    session.programDirOverride = programs.path();
    makeProject(dir.path(), session);
    NullLog quiet;

    qint64 bestBuild = -1, bestDecode = -1, firstBuild = -1, imageSize = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        qint64 pixels = 0;
        for (int page = 0; page < kPages; ++page) {
            QImage picture(dir.path() + QStringLiteral("/Picture/%1_bg.png").arg(pageId(page)));
            pixels += qint64(picture.width()) * picture.height();
        }
        const qint64 decode = timer.nsecsElapsed();
        if (pixels != qint64(kPages) * 800 * 480)
            return 1;

        BuildOptions options;
        options.fixedTime = true;
        options.fixedDateTime = QDateTime(QDate(2026, 1, 1), QTime(0, 0));
        // The build's set-up takes the designer's state and loads the pages: it is timed too.
        timer.restart();
        BuildState state(session, options, quiet);
        const BuildResult result = makeFlashBin(state);
        const qint64 build = timer.nsecsElapsed();
        if (!result.ok) {
            QTextStream(stderr) << "build failed: " << result.failures.join(QLatin1Char('\n')) << '\n';
            return 1;
        }
        imageSize = result.imageSize;
        if (firstBuild < 0)
            firstBuild = build;
        bestBuild = bestBuild < 0 ? build : qMin(bestBuild, build);
        bestDecode = bestDecode < 0 ? decode : qMin(bestDecode, decode);
    }
    QTextStream out(stdout);
    out << "pages " << kPages << ", image " << imageSize << " bytes, best of " << runs << " runs\n";
    out << "build  " << bestBuild / 1000000.0 << " ms\n";
    out << "decode " << bestDecode / 1000000.0 << " ms (QImage load of the pictures)\n";
    out << "ratio  " << double(bestBuild) / double(bestDecode) << " (goal: a rebuild no slower than 0.66)\n";
    out << "first build of the process " << firstBuild / 1000000.0 << " ms, ratio "
        << double(firstBuild) / double(bestDecode) << " (goal <= 1.0)\n";
    return 0;
}
