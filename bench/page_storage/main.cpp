// Writes and reads back a page of 500 widget lines, plain and packed, and prints the
// microseconds per operation (mean and median over the runs). Usage: bench_page_storage [folder]
#include "designer/common/designerstate.h"
#include "designer/project/pagefiles.h"
#include "designer/project/projectsession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <vector>

using namespace kestrune;

namespace {

// Builds a page header line and then one label line per widget; the lines vary only in name,
// position and address.
QStringList makePage(int widgets)
{
    QStringList lines = {
        QStringLiteral("Page:Page0002,0x0001,Page0000,0x0000,,0x0000,,0x0000,bg.png;RGBColor(0,0,0);Main;Disable;0;0;Disable;")};
    for (int i = 0; i < widgets; ++i) {
        // For i = 5 this gives label_5:5,35,... with address 0x1005: x is i % 800, y is 7i % 480,
        // and the address is 0x1000 + i in four hex digits.
        lines.append(QStringLiteral("label_%1:%2,%3,200,32,0x%4,0x0000,05_Font24.bin,RGBColor(255,255,255),"
                                    "RGBColor(0,0,0),Left,UTF8,*Hex:E6B8A9E5BAA6,Disable,0,Disable;")
                         .arg(i)
                         .arg(i % 800)
                         .arg((i * 7) % 480)
                         .arg(0x1000 + i, 4, 16, QLatin1Char('0')));
    }
    return lines;
}

struct Result {
    double meanUs;
    double medianUs;
};

// Runs operation the given number of times and times each call on its own.
Result measure(int runs, const std::function<void()> &operation)
{
    std::vector<double> times;
    times.reserve(size_t(runs));
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        operation();
        // nsecsElapsed / 1000 gives microseconds.
        times.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    // The mean divides by runs, so runs must be at least 1; after sorting, index size / 2 is the
    // median, which is index 100 for 200 runs.
    return {sum / runs, times[times.size() / 2]};
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // An optional argument names the folder to work in (the default is the system's temporary folder).
    QTemporaryDir dir = argc > 1 ? QTemporaryDir(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/page_storage-XXXXXX"))
                                 : QTemporaryDir();
    if (!dir.isValid())
        return 1;
    // projectDir is set to the working folder, with a trailing slash, before any page file is
    // written.
    projectDir = dir.path() + QLatin1Char('/');
    ProjectSession session;
    const QStringList page = makePage(500);
    const QString path = dir.path() + QStringLiteral("/Page0000.cfg");
    const int runs = 200;
    QTextStream out(stdout);
    // The byte count is that of the lines joined with newlines in UTF-8, not the size of the file,
    // which differs in packed form.
    out << "page of " << page.size() << " lines, " << page.join(QLatin1Char('\n')).toUtf8().size() << " bytes, "
        << runs << " runs each\n";
    out << "operation            mean us   median us\n";

    for (const bool packed : {false, true}) {
        // Plain pages use the default key and packed pages use a key of their own; this stamp is
        // what writePageCfg and readPageCfgLines receive through session.
        session.projectStamp = packed ? 0x1234ABCDu : pelmora::defaultProjectKey;
        const char *form = packed ? "packed" : "plain ";
        bool ok = true;
        // &= is used rather than &&, so every write still runs and a single failure among the 200
        // marks the form as failed.
        const Result write = measure(runs, [&] { ok &= writePageCfg(session, path, page); });
        QStringList back;
        // Reading starts after all writes, so it reads the file the last write left; back keeps
        // only the last read.
        const Result read = measure(runs, [&] { back = readPageCfgLines(session, path); });
        // A failed write or a read that differs from the page stops the program with 1 before that
        // form's timings are printed.
        if (!ok || back != page) {
            out << "round trip failed (" << form << ")\n";
            return 1;
        }
        // The mean is padded to width 8 and the median to width 9, each with one decimal, to line
        // up under the header.
        out << QStringLiteral("write %1       %2  %3\n").arg(QLatin1String(form)).arg(write.meanUs, 8, 'f', 1).arg(write.medianUs, 9, 'f', 1);
        out << QStringLiteral("read  %1       %2  %3\n").arg(QLatin1String(form)).arg(read.meanUs, 8, 'f', 1).arg(read.medianUs, 9, 'f', 1);
    }
    return 0;
}
