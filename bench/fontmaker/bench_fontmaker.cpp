// Times the GB2312 font maker on the whole GB2312 range (A1A0..F7FE, 8,273 glyphs with
// the ASCII part) at 16 x 16 and 32 x 32 pixels, 1 bit per pixel, from one TrueType
// font, the file write included. When otf2bdf is installed it runs it side by side on
// the same font file and pixel size with the Unicode codes of the same characters.
//
// bench_fontmaker [font file] [font family]
#include "shared/fileio.h"
#include "tools/fontmaker/fontmaking.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextStream>
#include <cstdio>

namespace {
// The Unicode codes of the assigned GB2312 characters and of ASCII 0x20..0x7E, as an
// otf2bdf subset list.
QString gb2312Subset(int *count)
{
    QTextCodec *codec = QTextCodec::codecForName("GB2312");
    QStringList codes;
    for (int c = 0x20; c <= 0x7E; ++c)
        codes << QString::number(c);
    for (int lead = 0xA1; lead <= 0xF7; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            const char pair[2] = {char(lead), char(trail)};
            const QString text = codec->toUnicode(pair, 2);
            if (text.size() == 1 && text[0] != QChar(0xFFFD))
                codes << QString::number(text[0].unicode());
        }
    }
    *count = codes.size();
    return codes.join(QLatin1Char(' '));
}
}  // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString fontFile = args.value(1, QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"));
    const QString family = args.value(2, QStringLiteral("WenQuanYi Micro Hei"));
    QTemporaryDir dir;
    QTextStream out(stdout);
    const QString peer = QStandardPaths::findExecutable(QStringLiteral("otf2bdf"));
    int subsetCount = 0;
    const QString subset = gb2312Subset(&subsetCount);

    for (int size : {16, 32}) {
        glyvar::FontRequest request;
        request.font = QFont(family);
        request.font.setPixelSize(size);
        request.settings.width = size;
        request.settings.height = size;
        request.settings.pixelFormat = 0;
        request.startCode = 0xA1A0;
        request.endCode = 0xF7FE;
        const int glyphs = 95 + (0xF7 - 0xA1 + 1) * 94;
        QElapsedTimer timer;
        timer.start();
        const QByteArray file = glyvar::makeCodePageFont(request, pelmora::fontbin::GB2312);
        pelmora::writeFileAtomically(dir.filePath(QStringLiteral("gb%1.bin").arg(size)), file);
        const double ms = timer.nsecsElapsed() / 1e6;
        out << QStringLiteral("Glyvar  GB2312 %1x%1 1 bpp: %2 glyphs, %3 bytes, %4 ms, %5 glyphs/s\n")
                   .arg(size)
                   .arg(glyphs)
                   .arg(file.size())
                   .arg(ms, 0, 'f', 1)
                   .arg(glyphs / (ms / 1000.0), 0, 'f', 0);
        out.flush();
        if (peer.isEmpty())
            continue;
        QProcess process;
        const QString bdf = dir.filePath(QStringLiteral("gb%1.bdf").arg(size));
        timer.restart();
        process.start(peer, {QStringLiteral("-p"), QString::number(size), QStringLiteral("-r"), QStringLiteral("72"),
                             QStringLiteral("-l"), subset, QStringLiteral("-o"), bdf, fontFile});
        process.waitForFinished(-1);
        const double peerMs = timer.nsecsElapsed() / 1e6;
        QByteArray written;
        pelmora::readWholeFile(bdf, &written);
        const int peerGlyphs = written.count("STARTCHAR");
        out << QStringLiteral("otf2bdf GB2312 %1 px        : %2 glyphs (of %3 asked), %4 ms, %5 glyphs/s, exit %6\n")
                   .arg(size)
                   .arg(peerGlyphs)
                   .arg(subsetCount)
                   .arg(peerMs, 0, 'f', 1)
                   .arg(peerGlyphs / (peerMs / 1000.0), 0, 'f', 0)
                   .arg(process.exitCode());
        out << QStringLiteral("ratio (Glyvar glyphs/s over otf2bdf glyphs/s): %1\n")
                   .arg((glyphs / ms) / (peerGlyphs / peerMs), 0, 'f', 2);
        out.flush();
    }
    return 0;
}
