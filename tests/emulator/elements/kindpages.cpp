/*
 * Builds a small flash image for the kind tests and starts the engine on it. Each icon becomes a
 * block of solid RGB565 pixels with its own descriptor. Each page gets a 120 x 80 picture
 * descriptor, and the pages' element lists are added. A wrapper around the page operations records
 * each frame sent to the host in hostReports, together with the page current at that moment. The
 * frame helpers then drive the engine one frame at a time, and shownAt reads the display back;
 * startKindPages must run before either.
 */
#include "tests/emulator/elements/kindpages.h"

#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/frameloop.h"
#include "emulator/engine/enginewiring.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/pageswitch.h"
#include "shared/flashimage.h"
#include "tests/emulator/engine/imagebuilder.h"

namespace vimbrel::test {

namespace fl = pelmora::flash;

// Cleared by each startKindPages and filled only by the sendToHost wrapper installed there.
QVector<HostReport> hostReports;

namespace {

quint16 rgb565(QRgb c)
{
    // Keeps the top 5 bits of red, 6 of green and 5 of blue; qRgb(255, 0, 0) gives 0xF800.
    return quint16((qRed(c) >> 3) << 11 | (qGreen(c) >> 2) << 5 | (qBlue(c) >> 3));
}

void addIcons(ImageBuilder &builder, const QVector<PageIcon> &icons)
{
    QVector<quint32> data;
    for (const PageIcon &icon : icons) {
        QByteArray pixels;
        const quint16 v = rgb565(icon.colour);
        // Each pixel is stored low byte first, so 0xF800 becomes the bytes 00 F8.
        for (int p = 0; p < icon.width * icon.height; ++p)
            pixels += char(v & 0xFF) + QByteArray(1, char(v >> 8));
        data.append(builder.append(pixels));
    }
    quint32 table = 0;
    // Descriptors are appended only after all pixel data, in icon order; only the first one's
    // position goes into the directory, beside the icon count.
    for (int i = 0; i < icons.size(); ++i) {
        const PageIcon &icon = icons.at(i);
        const quint32 at =
            builder.appendDescriptor(data.at(i), icon.width, icon.height, quint32(icon.width * icon.height * 2), 0);
        if (i == 0)
            table = at;
    }
    builder.setWord(fl::IconPartStart, table);
    builder.setWord(fl::IconCount, quint32(icons.size()));
}

}  // namespace

QRgb shownColour(QRgb c)
{
    // Passing the colour through RGB565 and back gives the colour the display can actually hold;
    // the alpha is forced opaque so it compares equal with shownAt.
    return rgb565ToArgb(rgb565(c)) | 0xFF000000;
}

QByteArray payloadOf(const pelmora::records::Layout &layout, std::initializer_list<FieldValue> values)
{
    // Bytes that no listed field covers stay 0; a repeated field takes its element from index.
    QByteArray payload(layout.payloadLength, '\0');
    for (const FieldValue &v : values)
        pelmora::records::putField(reinterpret_cast<uchar *>(payload.data()), v.field, v.value, v.index);
    return payload;
}

void startKindPages(const QVector<PageLists> &pages, const QVector<PageIcon> &icons, bool showPage, int pageCount)
{
    elements::prepareForImage();
    ImageBuilder builder;
    builder.settings.panelWidth = 120;
    builder.settings.panelHeight = 80;
    addIcons(builder, icons);
    quint32 pictures = 0;
    for (int page = 0; page < pages.size(); ++page) {
        // Every page picture is a descriptor with no data and the plain kPageColour565.
        const quint32 at = builder.appendDescriptor(0, 120, 80, kPageColour565, 16);
        if (page == 0)
            pictures = at;
    }
    builder.setWord(fl::PicturePartStart, pictures);
    QByteArray image = imageWithPages(builder, pages);
    // This overrides only the directory's count word, so the picture descriptors past the count
    // stay in the image.
    if (pageCount >= 0)
        setDirectoryWord(image, fl::PictureCount, quint32(pageCount));
    startWithImage(image);
    // The default operations are fetched and only sendToHost is replaced, so every other operation
    // stays as installed.
    installPageOps(nullptr);
    PageOps ops = pageOps();
    hostReports.clear();
    ops.sendToHost = [](const quint8 *frame, int length) {
        // The report keeps the frame from byte 3 on and tags it with the page shown when it was
        // sent.
        hostReports.append({QByteArray(reinterpret_cast<const char *>(frame) + 3, length), engine.currentPage});
    };
    setPageOps(ops);
    // With showPage false, a test can set variables before calling switchPage itself.
    if (showPage)
        switchPage(0);
}

QRgb shownAt(int x, int y)
{
    // Forces the alpha opaque so the pixel compares with shownColour.
    return engine.layers.displayLayer.pixel(x, y) | 0xFF000000;
}

void frame(const QVector<EngineRequest> &requests)
{
    // The requests are queued before the frame runs, so that one frame handles them.
    applyRequests(requests);
    runFrame(FrameOutput());
}

void press(int x, int y) { frame({EngineRequest::touchDown(x, y)}); }
void release() { frame({EngineRequest(EngineRequest::TouchUp)}); }
void key(int code) { frame({EngineRequest::key(quint8(code))}); }

// Gives the reports without their pages.
Reports reportBytes()
{
    Reports r;
    for (const HostReport &report : hostReports)
        r.append(report.bytes);
    return r;
}

// Each value is cut to its low byte.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

}  // namespace vimbrel::test
