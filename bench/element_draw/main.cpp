// Vimbrel's gauges on one busy page: a 1024 x 600 page with 8 Clocks, 16 "2Dsmooth" needles
// with swing, 16 rProgress rings and 10 playing 80 x 80 gifs of 8 frames (50 ms a frame),
// run for 10 s of injected frames (20 ms each, two device
// ticks a frame, the second tick every 50th frame). The host moves every needle to a new
// angle once a second and changes every ring's value every frame. Reports the engine's
// milliseconds per frame (mean, median and worst). Then the page list: pages of 40 and of
// 400 small icon elements loaded as a page switch loads them, the microseconds per element
// of each (a page draws in time proportional to its list when the two are alike). Run by
// hand: build with -DBUILD_BENCH=ON, then build/bench/bench_element_draw [seconds].

#include "bench/benchimage.h"
#include "designer/common/picturecodec.h"
#include "designer/common/pictureconvert.h"
#include "emulator/elements/clock.h"
#include "emulator/elements/gif.h"
#include "emulator/elements/needle.h"
#include "emulator/elements/progress.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/clock.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"
#include "shared/kindrecords.h"
#include "shared/pictureformat.h"
#include "shared/resourceparts.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

using namespace vimbrel;
using namespace vimbrel::elements;
namespace fl = pelmora::flash;
namespace rec = pelmora::records;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 600;
constexpr int kClocks = 8;
constexpr int kNeedles = 16;
constexpr int kRings = 16;
constexpr int kGifs = 10;
constexpr int kGifFrames = 8;
constexpr int kGifSide = 80;
constexpr quint16 kGifControl = 0x0300;  // the gifs' control variables from here, one each
// Serves both as the start code in each gif record and as the value written to each control
// variable before the gif loads.
constexpr quint16 kGifRun = 1;
// Each simulated second is 50 frames of 20 ms, so the frame count is seconds x 50 (500 for the
// default 10 s). Clock seconds and needle targets change on every 50th frame.
constexpr int kFramesPerSecond = 50;
// These numbers index the icon table built in buildImage, in this order. IconCount is both the
// size of the pictures array there and the count written to the header.
enum Icon { DialIcon, CentreIcon, GaugeIcon, RingFront, RingBack, TinyIcon, IconCount };
// The list pages: page 0 holds kShortList icon elements, page 1 kLongList.
constexpr int kShortList = 40;
constexpr int kLongList = 400;
constexpr quint16 kListValue = 0x0400;

// Packs a 12-byte little-endian picture descriptor: a 4-byte address, 16-bit width and height, the
// low 24 bits of the length (0x012345 is stored as 45 23 01) and one format byte.
QByteArray descriptor(quint32 address, int w, int h, quint32 length, int format)
{
    QByteArray d(12, '\0');
    auto *p = reinterpret_cast<uchar *>(d.data());
    fl::putU32(p, address);
    p[4] = uchar(w); p[5] = uchar(w >> 8); p[6] = uchar(h); p[7] = uchar(h >> 8);
    p[8] = uchar(length); p[9] = uchar(length >> 8); p[10] = uchar(length >> 16); p[11] = uchar(format);
    return d;
}

// Draws an antialiased filled circle on a transparent square. With hole > 0 the centre circle is
// cleared back to transparent, so disc(100, ..., 50) leaves a ring 25 pixels wide.
QImage disc(int side, const QColor &fill, int hole)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(0, 0, side, side);
    if (hole > 0) {
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.drawEllipse((side - hole) / 2, (side - hole) / 2, hole, hole);
    }
    return image;
}

// Declared ahead because buildImage builds icon records before the definition below.
QByteArray iconRecord(int n);

QByteArray buildImage()
{
    QByteArray data;
    // Pads the data to an even length before each part, so every part starts at an even address.
    // It returns the part's flash address, which is the header size plus the offset in data; this
    // matches the head + data returned at the end.
    const auto append = [&data](const QByteArray &bytes) {
        if (data.size() % 2)
            data.append('\0');
        const quint32 at = quint32(fl::kHeaderSize + data.size());
        data.append(bytes);
        return at;
    };
    struct Picture {
        QImage image;
        int format;
    };
    const Picture pictures[IconCount] = {
        {disc(120, QColor(230, 230, 220), 0), 2}, {disc(12, QColor(40, 40, 40), 0), 2},
        {disc(140, QColor(20, 30, 60), 0), 2},    {disc(100, QColor(0, 200, 90), 50), 2},
        {disc(100, QColor(60, 60, 60), 50), 2},    {disc(8, QColor(200, 120, 40), 0), 2},
    };
    QByteArray table;
    for (const Picture &p : pictures) {
        kestrune::PictureEncoder encoder;
        kestrune::encodeForFormat(encoder, p.image, p.format, QString());
        const QByteArray pixels = encoder.takeData();
        // Each descriptor points at pixels appended just before it, and the descriptor table
        // itself is appended after all pixel data.
        table += descriptor(append(pixels), p.image.width(), p.image.height(), quint32(pixels.size()), p.format);
    }
    const quint32 icons = append(table);
    // One animation of solid RGB565 frames, its frame table behind the frames.
    QByteArray frameTable;
    for (int f = 0; f < kGifFrames; ++f) {
        // Each frame gets a different solid colour, with every pixel stored low byte first, so a
        // frame is 80 x 80 x 2 = 12800 bytes.
        const quint16 colour = quint16(0x001F + f * 0x0840);
        QByteArray pixels;
        for (int i = 0; i < kGifSide * kGifSide; ++i)
            pixels += char(colour & 0xFF) + QByteArray(1, char(colour >> 8));
        pelmora::picture::GifFrameDescriptor d;
        d.address = append(pixels);
        d.width = kGifSide;
        d.height = kGifSide;
        d.length = quint32(pixels.size());
        d.format = 0;
        frameTable += pelmora::picture::serializeGifFrameDescriptor(d);
    }
    const quint32 frames = append(frameTable);
    // The single gif entry holds the address of the frame table and the frame count, 8.
    QByteArray gifEntry(pelmora::parts::kGifEntrySize, '\0');
    pelmora::parts::writeAddressCount(reinterpret_cast<uchar *>(gifEntry.data()), {frames, quint32(kGifFrames)});
    const quint32 gifs = append(gifEntry);
    // Two pages of icon elements, their page entries and empty vice entries.
    QByteArray pageTable;
    // Page 0 gets 40 icon records and page 1 gets 400; each page entry records its list's address
    // and byte length.
    for (const int count : {kShortList, kLongList}) {
        QByteArray list;
        for (int i = 0; i < count; ++i)
            list += iconRecord(i);
        const quint32 at = append(list);
        QByteArray entry(fl::kPageEntrySize, '\0');
        fl::PageEntry e;
        e.displayAddress = at;
        e.displayLength = quint16(list.size());
        fl::writePageEntry(reinterpret_cast<uchar *>(entry.data()), e);
        pageTable += entry;
    }
    const quint32 pages = append(pageTable);
    // Two zeroed vice entries, one for each page.
    const quint32 vice = append(QByteArray(2 * fl::kViceEntrySize, '\0'));
    QByteArray head = benchImageHead(kWidth, kHeight);
    // Each directory word is 4 bytes wide, at its index times 4 in the head; the part addresses
    // and counts go there.
    auto *h = reinterpret_cast<uchar *>(head.data());
    fl::putU32(h + 4 * fl::IconPartStart, icons);
    fl::putU32(h + 4 * fl::IconCount, IconCount);
    fl::putU32(h + 4 * fl::GifPartStart, gifs);
    fl::putU32(h + 4 * fl::GifCount, 1);
    fl::putU32(h + 4 * fl::PagePartStart, pages);
    fl::putU32(h + 4 * fl::PageCount, 2);
    fl::putU32(h + 4 * fl::VicePartStart, vice);
    fl::putU32(h + 4 * fl::VicePageCount, 2);
    return head + data;
}

using FieldValues = std::initializer_list<std::pair<rec::Field, quint32>>;

// Builds a display record: a zeroed header of kDisplayHeaderSize bytes, with the kind code in byte
// 0, 0xFF in bytes 2 and 3 and the payload length in byte 4, followed by a zeroed payload. Each
// listed field is written into the payload, and fields not listed stay 0.
QByteArray record(int code, const rec::Layout &layout, FieldValues values)
{
    QByteArray r(pelmora::elements::kDisplayHeaderSize + layout.payloadLength, '\0');
    auto *p = reinterpret_cast<uchar *>(r.data());
    p[0] = uchar(code);
    p[2] = p[3] = 0xFF;
    p[4] = uchar(layout.payloadLength);
    for (const auto &v : values)
        rec::putField(p + pelmora::elements::kDisplayHeaderSize, v.first, v.second);
    return r;
}

QByteArray clockRecord(int x, int y)
{
    namespace f = rec::analogClock;
    return record(8, f::layout,
                  {{f::x, quint32(x)}, {f::y, quint32(y)}, {f::background, DialIcon}, {f::hourLong, 32},
                   {f::hourShort, 8}, {f::hourWidth, 6}, {f::hourColour, 0x0000}, {f::minuteLong, 46},
                   {f::minuteShort, 10}, {f::minuteWidth, 4}, {f::minuteColour, 0x2104}, {f::secondLong, 52},
                   {f::secondShort, 14}, {f::secondWidth, 2}, {f::secondColour, 0xF800},
                   {f::centerIcon, CentreIcon}});
}

QByteArray needleRecord(int n, int x, int y)
{
    namespace f = rec::needle;
    // The pivot is the centre of the 140 x 140 box. Needle n reads variable 0x0100 + n, which main
    // writes with values from 30 to 330, matching the start and final angles.
    return record(18, f::layout,
                  {{f::writeAddr, quint32(0x0100 + n)}, {f::background, GaugeIcon}, {f::x, quint32(x)},
                   {f::y, quint32(y)}, {f::w, 140}, {f::h, 140}, {f::pivotX, quint32(x + 70)},
                   {f::pivotY, quint32(y + 70)}, {f::startAngle, 30}, {f::finalAngle, 330}, {f::step, 4},
                   {f::swing, 1}, {f::pivotIcon, CentreIcon}, {f::needleType, 1}, {f::needleW, 8},
                   {f::needleL1, 60}, {f::needleC1, 0xF800}, {f::needleL2, 14}, {f::needleC2, 0xFBE0},
                   {f::firstFrame, 0xFFFF}});
}

QByteArray gifRecord(int n, int x, int y)
{
    namespace f = rec::gif;
    QByteArray r = record(5, f::layout,
                          {{f::controlAddr, quint32(kGifControl + n)}, {f::x, quint32(x)}, {f::y, quint32(y)},
                           {f::w, kGifSide}, {f::h, kGifSide}, {f::gifId, 0}, {f::playAtStart, 1}, {f::interval, 5},
                           {f::startCode, kGifRun}, {f::stopCode, 2}, {f::playOnceCode, 3}, {f::overlay, 0xFFFF}});
    // Writes 0xFFFF into the writeAddr field of every write-action slot, one index at a time,
    // after the fields above.
    for (int i = 0; i < f::kWriteActions; ++i)
        rec::putField(reinterpret_cast<uchar *>(r.data()) + pelmora::elements::kDisplayHeaderSize, f::writeAddr,
                      0xFFFF, i);
    return r;
}

// A small icon element of the list pages, showing the tiny icon in a grid.
QByteArray iconRecord(int n)
{
    namespace f = rec::icon;
    // Places elements in 80 columns 12 pixels apart: element 85 sits at x 4 + 5 * 12 = 64, y 4 +
    // 12 = 16, and 400 elements fill 5 rows. Every element reads kListValue and has TinyIcon as
    // both its first and last icon.
    return record(3, f::layout,
                  {{f::writeAddr, kListValue}, {f::x, quint32(4 + (n % 80) * 12)}, {f::y, quint32(4 + (n / 80) * 12)},
                   {f::firstIcon, TinyIcon}, {f::lastIcon, TinyIcon}, {f::minDisplayID, 0}, {f::maxDisplayID, 0},
                   {f::overlay, 0xFFFF}});
}

// Microseconds per element of loading a list page `rounds` times.
double listMicrosPerElement(quint16 page, int elements, int rounds)
{
    QElapsedTimer timer;
    timer.start();
    for (int r = 0; r < rounds; ++r)
        loadDisplayElements(page);
    // Total nanoseconds divided by 1000, then by rounds times elements.
    return timer.nsecsElapsed() / 1e3 / (double(rounds) * elements);
}

QByteArray ringRecord(int n, int x, int y)
{
    namespace f = rec::rProgress;
    // Ring n reads variable 0x0200 + n over a 0 to 1000 range, which is the range random(1001)
    // produces.
    return record(12, f::layout,
                  {{f::writeAddr, quint32(0x0200 + n)}, {f::x, quint32(x)}, {f::y, quint32(y)},
                   {f::foreground, RingFront}, {f::background, RingBack}, {f::minValue, 0}, {f::maxValue, 1000},
                   {f::startAngle, 0}, {f::finalAngle, 360}, {f::numberMode, 0}, {f::overlay, 0xFFFF}});
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int seconds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 10;
    resetEngineState();
    resetVariables();
    resetClock();
    // The image must be in the engine before loadDeviceConfig. createLayers then takes its size
    // from the engine's screen fields.
    engine.flashImage = buildImage();
    loadDeviceConfig();
    createLayers(engine.screenWidth, engine.screenHeight);
    // The same colour value is set on the current page picture and filled over the display; a copy
    // of the display then becomes the page background layer.
    engine.currentPagePicture.format = 16;
    engine.currentPagePicture.lengthOrColour = 0x18E3;
    fillDisplayRect(0, 0, kWidth, kHeight, 0x18E3);
    engine.layers.pageBackgroundLayer = engine.layers.displayLayer.copy();
    resetClockTable();
    resetNeedleTable();
    gif_clear();

    // Clocks along the top, needles in two rows, rings in two rows at the bottom.
    for (int i = 0; i < kClocks; ++i)
        Clock_load(0, clockRecord(4 + i * 127, 4));
    for (int i = 0; i < kNeedles; ++i) {
        // Initial values are 30 + 17 * i, reaching 285 for i = 15, inside the needles' 30 to 330
        // range. Each is written before its needle loads.
        writeVariable(quint16(0x0100 + i), quint16(30 + 17 * i));
        needle_load(0, needleRecord(i, 2 + (i % 8) * 127, 128 + (i / 8) * 142));
    }
    for (int i = 0; i < kGifs; ++i) {
        // The control variable already holds the start code when the gif loads.
        writeVariable(quint16(kGifControl + i), kGifRun);
        gif_load(0, gifRecord(i, 20 + i * 100, 300));
    }
    // Stops with exit code 1 unless all ten gifs are in the gif table.
    if (gifTable().count != kGifs) {
        QTextStream(stderr) << "the gifs did not load: " << gifTable().count << " of " << kGifs << "\n";
        return 1;
    }
    // The ring records are kept here and passed to rProgress_show on every frame; they are never
    // loaded.
    std::vector<QByteArray> rings;
    for (int i = 0; i < kRings; ++i)
        rings.push_back(ringRecord(i, 12 + (i % 8) * 127, 400 + (i / 8) * 100));

    std::vector<double> times;
    const int frames = seconds * kFramesPerSecond;
    quint32 seed = 12345;
    // A linear congruential generator with a fixed seed, so every run writes the same sequence.
    // The bits from 8 upward are taken modulo range, giving 0 to range - 1.
    const auto random = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % quint32(range));
    };
    for (int frame = 0; frame < frames; ++frame) {
        // The host's writes and the injected clock happen between frames.
        if (frame % kFramesPerSecond == 0) {
            rtcAddSecond();
            secondFlags.clockSecondFlag = 1;
            for (int i = 0; i < kNeedles; ++i)
                writeVariable(quint16(0x0100 + i), quint16(30 + random(301)));
        }
        for (int i = 0; i < kRings; ++i)
            writeVariable(quint16(0x0200 + i), quint16(random(1001)));
        // Only the engine's tick and show calls are timed; the host writes above fall outside the
        // measurement.
        QElapsedTimer timer;
        timer.start();
        Clock_tick();
        needle_deviceTick(2);
        needle_tick();
        gif_deviceTick(2);
        gif_tick();
        for (const QByteArray &r : rings)
            rProgress_show(0, r);
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    // The mean is summed from the unsorted samples. After sorting, the median is at size / 2 and
    // the worst is the last.
    double total = 0;
    for (const double t : times)
        total += t;
    std::sort(times.begin(), times.end());
    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(3);
    out << "page 1024x600: " << kClocks << " Clocks, " << kNeedles << " 2Dsmooth needles with swing, " << kRings
        << " rProgress rings (all changing every frame), " << kGifs << " playing gifs; " << frames << " frames (" << seconds
        << " s of 20 ms frames)\n";
    out << "ms per frame: mean " << total / frames << ", median " << times[times.size() / 2] << ", worst "
        << times.back() << "\n";

    // The list pages: the same number of elements loaded from the short and the long page.
    elements::registerKinds();
    writeVariable(kListValue, 0);
    // Both pages load the same number of elements: with 10 s, the 400000 elements come to 10000
    // rounds of the 40-element page and 1000 rounds of the 400-element page.
    const int elementsLoaded = 40000 * seconds;
    // Five untimed loads of the long page run before the timed ones.
    listMicrosPerElement(1, kLongList, 5);  // warm-up
    const double shortList = listMicrosPerElement(0, kShortList, elementsLoaded / kShortList);
    const double longList = listMicrosPerElement(1, kLongList, elementsLoaded / kLongList);
    out << "page list of " << kShortList << " icon elements: " << shortList << " us per element; of " << kLongList
        << ": " << longList << " us per element (ratio " << longList / shortList << ")\n";
    return 0;
}
