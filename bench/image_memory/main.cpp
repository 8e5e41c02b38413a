// Vimbrel's memory with one flash image: the window loads the image as its Open action does
// and runs it for a span, offscreen; then the process's peak resident size is reported, and
// whether the window refused the image (the message it showed). One image per process, as
// the peak is the process's. Run by hand: build with -DBUILD_BENCH=ON, then
// build/bench/bench_image_memory <image file> [bytes to skip in front] [seconds]
// (a fuzz corpus input of emulator_run carries 16 script bytes in front of its image).
#include "emulator/window/mainwindow.h"
#include "shared/dialogs.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

namespace {

long peakResidentKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: bench_image_memory <image file> [bytes to skip] [seconds]\n";
        return 2;
    }
    const int skip = args.size() > 2 ? args.at(2).toInt() : 0;
    const int seconds = args.size() > 3 ? args.at(3).toInt() : 3;
    QFile in(args.at(1));
    if (!in.open(QIODevice::ReadOnly)) {
        out << "cannot read " << args.at(1) << "\n";
        return 2;
    }
    const QByteArray image = in.readAll().mid(skip);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pelmora_Flash.bin"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size())
        return 2;
    file.close();

    QStringList messages;
    pelmora::dialogs::setHandler([&messages](QWidget *, const pelmora::dialogs::Request &request) {
        messages << request.text;
        return pelmora::dialogs::Answer();
    });
    const long before = peakResidentKb();
    vimbrel::MainWindow window(nullptr, dir.path());
    window.show();
    window.loadFlashImage(path);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    out << args.at(1) << ": " << image.size() << " bytes, run " << seconds << " s\n";
    out << "  refused: " << (window.flashImage().isEmpty() ? "yes" : "no") << "\n";
    for (const QString &m : messages)
        out << "  message: " << m << "\n";
    out << "  peak resident: " << peakResidentKb() << " kB (" << before << " kB before the window)\n";
    return 0;
}
