// Picture conversion speed: 100 generated 800 x 480 PNG pictures (half photographic,
// half flat colour) converted to RGB565 and to RGB565_zip, single-threaded, against
// one ffmpeg process converting the whole numbered set (000.png, 001.png, ...) to raw
// RGB565.
//
//   bench_picture_codec [--count N] [--keep FOLDER] [--no-ffmpeg]

#include "designer/common/picturecodec.h"
#include "designer/common/pictureconvert.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

using namespace kestrune;

namespace {
// Every generated picture, and the megapixel figure, uses this size.
constexpr int kWidth = 800;
constexpr int kHeight = 480;

// Makes a picture of colour gradients with per-pixel noise; the same seed always gives the same
// picture.
QImage photographic(int seed)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // The seed is scrambled into the starting state; the + 1 keeps seed 0 from starting at state
    // 0.
    quint32 state = quint32(seed) * 2654435761u + 1;
    for (int y = 0; y < kHeight; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            // The generator is advanced once per pixel.
            state = state * 1664525u + 1013904223u;
            // The top four bits give 0 to 15, so the noise runs from -8 to 7.
            const int noise = int((state >> 24) & 15) - 8;
            // Noise can push a channel out of range, and qBound clamps it: at x 0 with seed 0 the
            // base is 0, and noise -8 gives 0.
            const int r = qBound(0, (x * 255 / kWidth + seed * 13) % 256 + noise, 255);
            const int g = qBound(0, (y * 255 / kHeight + seed * 29) % 256 + noise, 255);
            // The blue base is at most 1278 * 128 / 1280 = 127 before the seed offset, half the
            // range of red and green.
            const int b = qBound(0, ((x + y) * 128 / (kWidth + kHeight) + seed * 7) % 256 + noise, 255);
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

// Makes a picture of large flat areas: one fill colour, 12 solid rectangles and a line of text.
QImage flat(int seed)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((seed * 37) % 360, 60, 230));
    QPainter painter(&image);
    for (int i = 0; i < 12; ++i) {
        const QColor colour = QColor::fromHsv((seed * 37 + i * 53) % 360, 200, 100 + (i * 11) % 150);
        // Rectangles start below 700 x 400 and are 60 to 259 wide and 40 to 159 high, so some
        // reach past the edge, where QPainter clips them.
        painter.fillRect((i * 97 + seed * 13) % 700, (i * 61 + seed * 7) % 400, 60 + (i * 31) % 200,
                         40 + (i * 17) % 120, colour);
    }
    painter.setPen(Qt::black);
    // Drawing text needs fonts, which is why main creates a QGuiApplication.
    painter.drawText(20, 40, QStringLiteral("Page %1").arg(seed));
    return image;
}

// Time taken and total output bytes for one conversion pass.
struct Timing {
    double seconds = 0;
    qint64 bytes = 0;
};

// Times reading each PNG file together with encoding it, summing what pictureToBin returns into
// bytes.
Timing convertAll(const QStringList &files, int code)
{
    Timing t;
    QElapsedTimer timer;
    timer.start();
    PictureEncoder encoder;
    for (const QString &file : files) {
        PictureDescriptor record;
        t.bytes += pictureToBin(encoder, record, file, code);
        encoder.codecBuffer = QByteArray();  // released as the build releases it
    }
    t.seconds = timer.nsecsElapsed() / 1e9;
    return t;
}

// Times encoding alone, from pictures already held in memory.
Timing encodeAll(const QList<QImage> &images, int code)
{
    Timing t;
    QElapsedTimer timer;
    timer.start();
    PictureEncoder encoder;
    for (const QImage &image : images) {
        // A negative result from encodeForFormat adds 0 bytes; otherwise the encoder's codecLength
        // is counted.
        t.bytes += encodeForFormat(encoder, image, code, QString()) >= 0 ? encoder.codecLength : 0;
        encoder.codecBuffer = QByteArray();
    }
    t.seconds = timer.nsecsElapsed() / 1e9;
    return t;
}

// One process over the whole set, the way a user converts a numbered sequence.
double ffmpegAll(const QString &ffmpeg, const QString &folder, int count, const QString &outFile)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    // The %03d pattern matches the three-digit file names main writes, and -frames:v stops after
    // count pictures.
    process.start(ffmpeg, {"-v", "error", "-y", "-i", folder + "/%03d.png", "-frames:v", QString::number(count), "-f",
                           "rawvideo", "-pix_fmt", "rgb565le", outFile});
    // The wait is 600000 ms (ten minutes); a timeout or a nonzero exit code gives -1, and main
    // then prints no ffmpeg line.
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", process.readAllStandardError().constData());
        return -1;
    }
    return timer.nsecsElapsed() / 1e9;
}
}  // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);  // text drawing in the flat pictures needs fonts
    const QStringList args = app.arguments();
    int count = 100;
    QString keep;
    bool runFfmpeg = true;
    for (int i = 1; i < args.size(); ++i) {
        // Unrecognised arguments are ignored, as is a --count or --keep that has no value after
        // it.
        if (args[i] == "--count" && i + 1 < args.size())
            count = args[++i].toInt();
        else if (args[i] == "--keep" && i + 1 < args.size())
            keep = args[++i];
        else if (args[i] == "--no-ffmpeg")
            runFfmpeg = false;
    }
    QTemporaryDir temp;
    // With --keep the pictures go into that folder and stay; otherwise they go into a temporary
    // folder that is removed at exit.
    const QString folder = keep.isEmpty() ? temp.path() : keep;
    QDir().mkpath(folder);

    QStringList files;
    QList<QImage> images;
    for (int i = 0; i < count; ++i) {
        // Even indices are photographic and odd ones flat, so the set is half of each.
        const bool photo = i % 2 == 0;
        const QImage image = photo ? photographic(i) : flat(i);
        // Names are zero-padded to three digits (000.png, 001.png, ...), the pattern ffmpegAll
        // passes to ffmpeg.
        const QString path = folder + QStringLiteral("/%1.png").arg(i, 3, 10, QChar('0'));
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        files << path;
        images << image;
    }
    // 100 pictures of 800 x 480 give 38.4 Mpx.
    const double megapixels = double(count) * kWidth * kHeight / 1e6;
    QTextStream out(stdout);
    out << "pictures: " << count << " x " << kWidth << "x" << kHeight << " PNG (" << megapixels << " Mpx), single thread\n";

    // The warm-up converts the first two files with code 0 and discards the result.
    convertAll(files.mid(0, 2), 0);  // warm up the reader and the allocator
    const Timing plain = convertAll(files, pelmora::picture::RGB565);
    const Timing zip = convertAll(files, pelmora::picture::RGB565Zip);
    const Timing plainEncode = encodeAll(images, pelmora::picture::RGB565);
    const Timing zipEncode = encodeAll(images, pelmora::picture::RGB565Zip);

    auto line = [&](const char *name, const Timing &t) {
        // The name is left-aligned in a 34-wide field, and the width is then reset to 0 so the
        // numbers that follow are not padded.
        out << qSetFieldWidth(34) << Qt::left << name << qSetFieldWidth(0) << QString::asprintf("%8.3f s  %8.1f Mpx/s  %10lld bytes\n", t.seconds, megapixels / t.seconds, t.bytes);
    };
    line("RGB565 (read PNG + encode)", plain);
    line("RGB565_zip (read PNG + encode)", zip);
    line("RGB565 (encode only)", plainEncode);
    line("RGB565_zip (encode only)", zipEncode);
    // A ratio above 1 means RGB565_zip took longer than RGB565.
    out << QString::asprintf("RGB565_zip / RGB565 time: %.2f (read + encode), %.2f (encode only)\n",
                             zip.seconds / plain.seconds, zipEncode.seconds / plainEncode.seconds);

    if (runFfmpeg) {
        const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
        if (ffmpeg.isEmpty()) {
            out << "ffmpeg: not found\n";
        } else {
            QTemporaryDir raw;
            const QString outFile = raw.filePath("out.raw");
            // The time includes starting the ffmpeg process.
            const double seconds = ffmpegAll(ffmpeg, folder, count, outFile);
            // A failure returns -1 and has already printed ffmpeg's error output, so only a
            // positive time is reported.
            if (seconds > 0) {
                out << qSetFieldWidth(34) << Qt::left << "ffmpeg rgb565le (one process)" << qSetFieldWidth(0)
                    << QString::asprintf("%8.3f s  %8.1f Mpx/s  %10lld bytes\n", seconds, megapixels / seconds,
                                         QFileInfo(outFile).size());
                out << QString::asprintf("ffmpeg / RGB565 time: %.2f, ffmpeg / RGB565_zip time: %.2f\n",
                                         seconds / plain.seconds, seconds / zip.seconds);
            }
        }
    }
    return 0;
}
