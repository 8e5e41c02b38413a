// Vimbrel's engine drawing one busy page: a 1024 x 600 page picture (plain RGB565 and
// RGB565_zip), 50 aRGB4444 icons and 50 texts in a 2-bit font over the page background.
// Reports milliseconds per picture decode and per full redraw, against a memcpy of one
// frame in the same run. Run by hand: build with -DBUILD_BENCH=ON, then
// build/bench/bench_engine_draw [repeats].

#include "bench/benchimage.h"
#include "designer/common/picturecodec.h"
#include "designer/common/pictureconvert.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/text.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"
#include "tools/fontmaker/fontmaking.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace vimbrel;
namespace fl = pelmora::flash;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 600;
constexpr int kIcons = 50;
constexpr int kTexts = 50;

// Packs one 12-byte icon descriptor. fl::putU32 fills bytes 0..3 with the address. Width and
// height follow as low-byte-first 16-bit values in bytes 4..7. The length takes bytes 8..10 as a
// 24-bit value, so anything above 0xFFFFFF keeps only its low 24 bits. The format goes in byte 11.
QByteArray descriptor(quint32 address, int w, int h, quint32 length, int format)
{
    QByteArray d(12, '\0');
    auto *p = reinterpret_cast<uchar *>(d.data());
    fl::putU32(p, address);
    p[4] = uchar(w); p[5] = uchar(w >> 8); p[6] = uchar(h); p[7] = uchar(h >> 8);
    p[8] = uchar(length); p[9] = uchar(length >> 8); p[10] = uchar(length >> 16); p[11] = uchar(format);
    return d;
}

QImage pagePicture()
{
    // The first fillRect covers the whole rect, so no pixel of the uninitialised image survives
    // into the encoded picture.
    QImage image(kWidth, kHeight, QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(30, 60, 90));
    // Twelve bars at x = 40 + 80 i, 60 wide; the last, i = 11, spans 920..980, inside the 1024
    // width.
    for (int i = 0; i < 12; ++i)
        painter.fillRect(40 + i * 80, 40, 60, 520, QColor::fromHsv(i * 30, 200, 220));
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, kWidth, 40), Qt::AlignCenter, QStringLiteral("Pelmora page"));
    return image;
}

QImage iconPicture(int n)
{
    // Icons start transparent and the circle has alpha 200, so every icon carries partly
    // transparent pixels. The hue steps by 37 modulo 360, so neighbouring icons differ in colour.
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromHsv((n * 37) % 360, 255, 255, 200));
    painter.drawEllipse(2, 2, 44, 44);
    return image;
}

struct Page {
    quint32 address = 0;
    quint32 length = 0;
    int format = 0;
};

struct Built {
    QByteArray image;
    Page plain, zip;
    quint32 font = 0;
};

Built buildImage()
{
    QByteArray data;
    // Pads the blob to an even size and returns the chunk's flash address, which is
    // fl::kHeaderSize plus its offset in data. For example, a size of 5 is padded to 6 and the
    // call returns kHeaderSize + 6. These addresses hold only if the head later put in front is
    // exactly fl::kHeaderSize bytes.
    const auto append = [&data](const QByteArray &bytes) {
        if (data.size() % 2)
            data.append('\0');
        const quint32 at = quint32(fl::kHeaderSize + data.size());
        data.append(bytes);
        return at;
    };
    Built b;
    const QImage page = pagePicture();
    kestrune::PictureEncoder plain;
    kestrune::encodeForFormat(plain, page, 0, QString());
    QByteArray bytes = plain.takeData();
    b.plain = {append(bytes), quint32(bytes.size()), 0};
    kestrune::PictureEncoder zip;
    // The format number encodeForFormat returns is what the zip page record carries, so the decode
    // is told the format actually written.
    const int zipFormat = kestrune::encodeForFormat(zip, page, 3, QString());
    const bool zipped = zip.lastPictureZipped;
    bytes = zip.takeData();
    b.zip = {append(bytes), quint32(bytes.size()), zipFormat};
    // A page that did not compress is still timed; only the warning tells the two decode figures
    // apart.
    if (!zipped)
        QTextStream(stdout) << "warning: the page picture did not compress\n";

    QByteArray table;
    // Each icon's pixels are appended before its descriptor is made, so the descriptor table lands
    // after all 50 pixel blocks.
    for (int n = 0; n < kIcons; ++n) {
        kestrune::PictureEncoder icon;
        kestrune::encodeForFormat(icon, iconPicture(n), 2, QString());
        const QByteArray pixels = icon.takeData();
        table += descriptor(append(pixels), 48, 48, quint32(pixels.size()), 2);
    }
    const quint32 icons = append(table);

    glyvar::FontRequest request;
    request.font = QFont(QStringLiteral("DejaVu Sans"));
    request.font.setPixelSize(18);
    // The 24 x 24 cell size must match glyphWidth and glyphHeight in drawTexts, which read the
    // font at these sizes.
    request.settings.width = 24;
    request.settings.height = 24;
    request.settings.pixelFormat = 1;
    b.font = append(glyvar::makeAsciiFont(request));

    QByteArray head = benchImageHead(kWidth, kHeight);
    auto *p = reinterpret_cast<uchar *>(head.data());
    // The head is indexed as 32-bit words, so field k sits at byte 4 k.
    fl::putU32(p + 4 * fl::IconPartStart, icons);
    fl::putU32(p + 4 * fl::IconCount, kIcons);
    b.image = head + data;
    return b;
}

void usePage(const Page &page)
{
    // Sets the engine's current page picture; the text timings are taken once after each call of
    // this, one per page format.
    engine.currentPagePicture.format = quint8(page.format);
    engine.currentPagePicture.address = page.address;
    engine.currentPagePicture.lengthOrColour = page.length;
    engine.currentPagePicture.width = kWidth;
    engine.currentPagePicture.height = kHeight;
}

void decodePage(const Page &page)
{
    // Decodes the whole page at (0, 0) into the page background layer; it does not read
    // engine.currentPagePicture.
    drawPictureOnto(kWidth, kHeight, page.address, page.length, page.format, 0, 0, 0, kWidth, kHeight,
                    engine.layers.pageBackgroundLayer);
}

void drawIcons()
{
    // A 10 x 5 grid on a 100-pixel pitch. Icon 49 sits at (920, 460) and ends at (968, 508),
    // inside the page.
    for (int n = 0; n < kIcons; ++n)
        drawIcon(n, 20 + (n % 10) * 100, 60 + (n / 10) * 100, 0, 0);
}

void drawTexts(quint32 font)
{
    static const QByteArray text("Value 12345.6");
    for (int n = 0; n < kTexts; ++n) {
        TextRequest r;
        r.mode = ModeAscii;
        r.fontAddress = font;
        r.glyphWidth = 24;
        r.glyphHeight = 24;
        r.alignment = 0;
        r.paint.foreground = 0xFFFF;
        // Five columns 200 apart and ten rows 48 apart. For n = 49 the box is left 810, top 542,
        // right 999, bottom 571, within 1024 x 600.
        r.left = quint16(10 + (n % 5) * 200);
        r.top = quint16(110 + (n / 5) * 48);
        r.right = quint16(r.left + 189);
        r.bottom = quint16(r.top + 29);
        r.text = reinterpret_cast<const quint8 *>(text.constData());
        r.length = quint16(text.size());
        drawText(r);
    }
}

void redraw(const Page &page, quint32 font)
{
    // Order matters: the page goes to the background layer and is copied to the display layer
    // first. Icons and texts then draw on top; drawing them earlier would be overwritten by the
    // copy.
    decodePage(page);
    copyLayerRect(0, 0, engine.layers.pageBackgroundLayer, 0, 0, kWidth, kHeight, engine.layers.displayLayer);
    drawIcons();
    drawTexts(font);
}

}  // namespace

int main(int argc, char *argv[])
{
    // Must be set before the QGuiApplication is made; QPainter and QFont in buildImage need that
    // application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Defaults to 100. A non-numeric or zero argument gives 0 from toInt and is raised to 1.
    const int repeats = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 100;
    const Built built = buildImage();
    resetEngineState();
    resetVariables();
    // The image is installed before loadDeviceConfig and createLayers, which run after it and take
    // the screen size from the engine.
    engine.flashImage = built.image;
    loadDeviceConfig();
    createLayers(engine.screenWidth, engine.screenHeight);

    // Each frame is 1024 x 600 x 4 = 2,457,600 bytes, the 2.4 MB in the report.
    QByteArray frameA(kWidth * kHeight * 4, '\x11'), frameB(kWidth * kHeight * 4, '\0');
    const double copy = medianMilliseconds(repeats, [&]() {
        std::memcpy(frameB.data(), frameA.constData(), size_t(frameA.size()));
        // Writes copied data back into the source, so each repeat depends on the previous copy and
        // the copy has a visible effect.
        frameA[0] = frameB[1];
    });
    const double decodePlain = medianMilliseconds(repeats, [&]() { decodePage(built.plain); });
    const double decodeZip = medianMilliseconds(repeats, [&]() { decodePage(built.zip); });
    usePage(built.plain);
    const double redrawPlain = medianMilliseconds(repeats, [&]() { redraw(built.plain, built.font); });
    // These partial timings run after the redraw loop, so they draw over the display layer left by
    // the last redraw.
    const double icons = medianMilliseconds(repeats, [&]() { drawIcons(); });
    const double texts = medianMilliseconds(repeats, [&]() { drawTexts(built.font); });
    usePage(built.zip);
    const double redrawZip = medianMilliseconds(repeats, [&]() { redraw(built.zip, built.font); });
    const double textsZip = medianMilliseconds(repeats, [&]() { drawTexts(built.font); });

    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(3);
    out << "page 1024x600, " << kIcons << " aRGB4444 icons 48x48, " << kTexts << " texts of 13 characters (24 px, 2 bit), "
        << repeats << " repeats, median\n";
    out << "memcpy of one frame (2.4 MB):      " << copy << " ms\n";
    out << "decode page picture RGB565:        " << decodePlain << " ms (" << decodePlain / copy << " x memcpy)\n";
    out << "decode page picture RGB565_zip:    " << decodeZip << " ms (" << decodeZip / copy << " x memcpy), "
        << built.zip.length << " bytes\n";
    out << "full redraw, RGB565 page:          " << redrawPlain << " ms (goal <= 1 ms)\n";
    out << "full redraw, RGB565_zip page:      " << redrawZip << " ms (goal <= 1 ms)\n";
    out << "  of which " << kIcons << " icons:              " << icons << " ms\n";
    out << "  of which " << kTexts << " texts (RGB565 page):" << texts << " ms\n";
    out << "  of which " << kTexts << " texts (zip page):   " << textsZip << " ms\n";
    return 0;
}
