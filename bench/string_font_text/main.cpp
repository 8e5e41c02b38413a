// A label preview of a long text in a string font ("SS"): the label's text cycles through
// every entry of a font of that many 16 x 16 one-bit glyphs (codes from U+0100), drawn by
// label_drawPreview on an 800 x 480 page, 600 pixels wide. Prints the milliseconds of each
// draw, their median, the inked pixels and a checksum of the preview so that two builds can
// be compared; run it under /usr/bin/time -v for the peak memory.
//   bench_string_font_text [characters] [entries] [runs]   defaults 1,000,000, 5,000, 3
#include "designer/common/designerstate.h"
#include "designer/kinds/label/label.h"
#include "tools/fontmaker/fontmaking.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace kestrune;

namespace {

constexpr int kSide = 16;
constexpr int kFirstCode = 0x0100;

// A string font made by the font maker: that many 16 x 16 one-bit glyphs, codes from
// U+0100 on.
QByteArray stringFont(int entries)
{
    glyvar::FontRequest request;
    request.font = QFont(QStringLiteral("DejaVu Sans"));
    request.font.setPixelSize(14);
    request.settings.width = kSide;
    request.settings.height = kSide;
    QVector<ushort> characters;
    for (int i = 0; i < entries; ++i)
        characters.append(ushort(kFirstCode + i));
    return glyvar::makeStringFont(request, characters);
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int characters = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int entries = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 65535 - kFirstCode) : 5000;
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;

    QTemporaryDir dir;
    projectDir = dir.path() + QLatin1Char('/');
    QDir(dir.path()).mkpath(QStringLiteral("FontBin"));
    QFile font(projectDir + QStringLiteral("FontBin/01_Font16.bin"));
    if (!font.open(QIODevice::WriteOnly) || font.write(stringFont(entries)) < 0)
        return 1;
    font.close();
    designWidth = 800;
    designHeight = 480;

    LabelRecord label;
    label.w = 600;
    label.h = 40;
    label.fontID = 1;
    label.fontWidth = label.fontHeight = kSide;
    label.defaultText.reserve(characters);
    for (int i = 0; i < characters; ++i)
        label.defaultText += QChar(kFirstCode + int((qint64(i) * 7919) % entries));

    QTextStream out(stdout);
    std::vector<double> times;
    QByteArray checksum;
    for (int run = 0; run < runs; ++run) {
        LabelRecord r = label;
        QElapsedTimer timer;
        timer.start();
        const QImage preview = label_drawPreview(r);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        checksum = QCryptographicHash::hash(
                       QByteArray::fromRawData(reinterpret_cast<const char *>(preview.constBits()),
                                               int(preview.sizeInBytes())),
                       QCryptographicHash::Sha1)
                       .toHex()
                       .left(16);
        int inked = 0;
        for (int y = 0; y < preview.height(); ++y) {
            for (int x = 0; x < preview.width(); ++x)
                inked += qAlpha(preview.pixel(x, y)) != 0;
        }
        out << "draw " << run + 1 << ": " << times.back() << " ms, preview " << preview.width() << " x "
            << preview.height() << " (" << inked << " pixels inked), H " << r.h << "\n";
        out.flush();
    }
    std::sort(times.begin(), times.end());
    out << characters << " characters, " << entries << " entries: median " << times[times.size() / 2]
        << " ms, preview checksum " << checksum << "\n";
    return 0;
}
