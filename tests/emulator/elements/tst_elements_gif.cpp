// The gif element with the kinds registered as the program does: frames follow each other at
// the interval of the injected device ticks, a single play ends with the stop code and its
// writes (a page switch ends them), the owner id comes from the record also with a
// parameter block, and frame tables are cut to what the image holds.

#include "tests/emulator/elements/elementfixture.h"

#include "emulator/elements/gif.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/elementdispatch.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/touchtables.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"
#include "shared/kindrecords.h"
#include "shared/pictureformat.h"
#include "shared/resourceparts.h"

#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::elements;
using namespace vimbrel::test;

namespace fl = pelmora::flash;
namespace gf = pelmora::records::gif;

namespace {

// Checks the gif kind against an image built here: two plain pages and one gif whose frames are
// solid kSide squares, each in its own colour, so that one pixel inside the gif tells which frame
// is shown. start() boots the elements on that image, then registers the kinds and frame-loop
// hooks afresh, so the tests reach the dispatch the program uses. Tests drive either gif_step,
// which moves one frame per call whatever the interval, or pass(), which imitates a 20 ms engine
// pass through the frame hooks. The control word at kControl selects start, stop or a single play,
// and the record's write pairs act when a single play ends.
constexpr quint16 kPageColour = 0x0010;
// This is the record's controlAddr. kStart, kStop and kOnce go into the record's start, stop and
// play-once code fields, and tests switch the gif by writing one of them here.
constexpr quint16 kControl = 0x0020;
constexpr quint16 kStart = 1, kStop = 2, kOnce = 3;
// The gif square sits at (10, 8); shownFrame reads pixel (12, 10), inside it.
constexpr int kX = 10, kY = 8, kSide = 6;

// The red bits are always set, so no frame colour equals 0x0010 or 0x07E0, and frames 0 to 7 each
// get a different colour.
quint16 frameColour(int f) { return quint16(0xF800 | (f * 0x0041 + 0x20)); }

struct GifImage {
    // frames is how many entries and pictures the image holds; claimedFrames may exceed it, so
    // that the count reaches past the image's end.
    int frames = 5;             // frame entries and pictures in the image
    quint32 claimedFrames = 5;  // the count the gif table gives
};

// Two plain pages; one gif whose frames are solid kSide x kSide RGB565 pictures.
QByteArray gifImage(const GifImage &parts)
{
    ImageBuilder b;
    b.settings.panelWidth = 64;
    b.settings.panelHeight = 40;
    // Two zeroed page entries and two plain-colour pictures: page 0 in kPageColour and page 1 in
    // 0x07E0, which shows wherever page 1 is up.
    b.setWord(fl::PagePartStart, b.append(QByteArray(2 * fl::kPageEntrySize, '\0')));
    b.setWord(fl::PageCount, 2);
    const quint32 pictures = b.appendDescriptor(0, 64, 40, kPageColour, pelmora::parts::kPlainColourFormat);
    b.appendDescriptor(0, 64, 40, 0x07E0, pelmora::parts::kPlainColourFormat);
    b.setWord(fl::PicturePartStart, pictures);
    b.setWord(fl::PictureCount, 2);
    QVector<quint32> data;
    for (int f = 0; f < parts.frames; ++f) {
        QByteArray pixels;
        for (int i = 0; i < kSide * kSide; ++i)
            pixels += char(frameColour(f) & 0xFF) + QByteArray(1, char(frameColour(f) >> 8));
        data.append(b.append(pixels));
    }
    QByteArray entries;
    for (int f = 0; f < parts.frames; ++f) {
        pelmora::picture::GifFrameDescriptor d;
        d.address = data.at(f);
        d.width = kSide;
        d.height = kSide;
        d.length = quint32(kSide * kSide * 2);
        d.format = 0;
        entries += pelmora::picture::serializeGifFrameDescriptor(d);
    }
    // The frame table comes last: a count beyond it reaches past the image's end.
    QByteArray table(pelmora::parts::kGifEntrySize, '\0');
    const quint32 tableAddress = b.append(table);
    b.setWord(fl::GifPartStart, tableAddress);
    b.setWord(fl::GifCount, 1);
    QByteArray image = b.build();
    // The frame entries start at the built size rounded up to even: a 1001-byte image would put
    // them at 1002.
    const quint32 framesAt = quint32(image.size() + (image.size() & 1));
    image.resize(int(framesAt));
    image += entries;
    // The table entry can only be filled now, because the frames' address depends on the built
    // size; it gets that address and claimedFrames.
    pelmora::parts::writeAddressCount(reinterpret_cast<uchar *>(image.data()) + tableAddress,
                                      {framesAt, parts.claimedFrames});
    return image;
}

struct GifRecord {
    int gifId = 0;
    int interval = 10;
    int playAtStart = 0;
    QVector<QPair<int, int>> pairs;  // unused pairs are 0xFFFF
    quint16 owner = 0xFFFF;
};

QByteArray gifPayload(const GifRecord &r)
{
    QByteArray p(gf::layout.payloadLength, '\0');
    auto *d = reinterpret_cast<uchar *>(p.data());
    using pelmora::records::putField;
    putField(d, gf::controlAddr, kControl);
    putField(d, gf::x, kX);
    putField(d, gf::y, kY);
    putField(d, gf::w, kSide);
    putField(d, gf::h, kSide);
    putField(d, gf::gifId, quint32(r.gifId));
    putField(d, gf::playAtStart, quint32(r.playAtStart));
    putField(d, gf::interval, quint32(r.interval));
    putField(d, gf::startCode, kStart);
    putField(d, gf::stopCode, kStop);
    putField(d, gf::playOnceCode, kOnce);
    // Each of the kWriteActions slots gets the given pair, or, past the list, address 0xFFFF with
    // value 0.
    for (int i = 0; i < gf::kWriteActions; ++i) {
        putField(d, gf::writeAddr, i < r.pairs.size() ? quint32(r.pairs.at(i).first) : 0xFFFFu, i);
        putField(d, gf::writeValue, i < r.pairs.size() ? quint32(r.pairs.at(i).second) : 0u, i);
    }
    putField(d, gf::overlay, r.owner);
    return p;
}

void start(const GifImage &parts = GifImage())
{
    ElementImage image;
    image.image = gifImage(parts);
    startElements(image, kPageColour);
    // The kinds as the program registers them, over the engine runtime just reset.
    resetElementDispatch();
    registerKinds();
    registerFrameLoopHooks();
    resetTouchTables();
}

// One engine pass 20 ms after the last: two device ticks, then the element ticks.
void pass()
{
    // Two device ticks stand for 20 ms, so an interval of 10 changes the frame every 5 passes, or
    // 100 ms.
    frameHooks.deviceTicks(2);
    frameHooks.animatedTicks();
}

// The frame the gif shows, -1 for the page colour, -2 for anything else.
int shownFrame()
{
    const QRgb p = engine.layers.displayLayer.pixel(kX + 2, kY + 2);
    if (p == rgbOf565(kPageColour))
        return -1;
    for (int f = 0; f < 8; ++f)
        if (p == rgbOf565(frameColour(f)))
            return f;
    return -2;
}

}  // namespace

class TestElementsGif : public QObject
{
    Q_OBJECT

private slots:
    void loopShowsEachFrameAtItsInterval();
    void singlePlayEndsWithStopCodeAndPairs();
    void pageSwitchEndsThePairs();
    void stopThenStart_data();
    void stopThenStart();
    void disappearShowsThePageAgain();
    void unknownControlValueShowsNothing();
    void ownerIdComesFromTheRecord_data();
    void ownerIdComesFromTheRecord();
    void framesAreCutToTheImage_data();
    void framesAreCutToTheImage();
};

void TestElementsGif::loopShowsEachFrameAtItsInterval()
{
    start();
    writeVariable(kControl, kStart);
    gif_load(0, displayRecord(5, gifPayload(GifRecord())));
    // Loading with the control word at kStart shows frame 0 at once.
    QCOMPARE(shownFrame(), 0);
    QVector<QPair<int, int>> changes;  // (ms, frame)
    int last = shownFrame();
    for (int ms = 20; ms <= 620; ms += 20) {
        pass();
        if (shownFrame() != last) {
            last = shownFrame();
            changes.append({ms, last});
        }
    }
    // Five frames at interval 10 give one change per 100 ms: frame 4 at 400 ms, then back to frame
    // 0 at 500 ms.
    const QVector<QPair<int, int>> expected{{100, 1}, {200, 2}, {300, 3}, {400, 4}, {500, 0}, {600, 1}};
    QCOMPARE(changes, expected);
}

void TestElementsGif::singlePlayEndsWithStopCodeAndPairs()
{
    // Three frames and a single play; the pair to 0x7100 sits between two plain variable writes.
    start(GifImage{3, 3});
    writeVariable(kControl, kOnce);
    GifRecord r;
    r.pairs = {{0x0100, 7}, {0x7100, 9}, {0x0101, 8}};
    gif_load(0, displayRecord(5, gifPayload(r)));
    QVector<int> shown{shownFrame()};
    gif_step(0);
    shown.append(shownFrame());
    gif_step(0);
    shown.append(shownFrame());
    QCOMPARE(shown, (QVector<int>{0, 1, 2}));
    // While frames remain, the control word still reads kOnce and no pair has been written.
    QCOMPARE(readVariable(kControl), kOnce);
    QCOMPARE(readVariable(0x0100), quint16(0));

    gif_step(0);  // the end: nothing drawn
    QCOMPARE(shownFrame(), 2);
    // The step after the last frame draws nothing, writes kStop to the control word, applies the
    // pairs (0x0101 too, after the one to 0x7100) and rewinds to frame 0.
    QCOMPARE(readVariable(kControl), kStop);
    QCOMPARE(readVariable(0x0100), quint16(7));
    QCOMPARE(readVariable(0x0101), quint16(8));
    QCOMPARE(gifTable().entries[0].currentFrame, 0);

    gif_step(0);  // now a stop: the frame stays
    QCOMPARE(shownFrame(), 2);
    QCOMPARE(gifTable().entries[0].currentFrame, 0);
}

void TestElementsGif::pageSwitchEndsThePairs()
{
    start(GifImage{2, 2});
    writeVariable(kControl, kOnce);
    GifRecord r;
    r.pairs = {{0x0100, 4}, {0x7000, 1}, {0x0101, 5}};
    gif_load(0, displayRecord(5, gifPayload(r)));
    // Through the frame loop: frame 1 at 100 ms, the end at 200 ms.
    for (int i = 0; i < 10; ++i)
        pass();
    // The pair to 0x0100 is written and the 0x7000 pair with 1 leaves the engine on page 1, but
    // the pair after it is never written. The new page empties the gif table and shows its green
    // where the gif was.
    QCOMPARE(readVariable(0x0100), quint16(4));
    QCOMPARE(engine.currentPage, quint16(1));
    QCOMPARE(readVariable(0x0101), quint16(0));
    QCOMPARE(int(gifTable().count), 0);
    QCOMPARE(engine.layers.displayLayer.pixel(kX + 2, kY + 2), rgbOf565(0x07E0));
}

void TestElementsGif::stopThenStart_data()
{
    QTest::addColumn<int>("playAtStart");
    QTest::addColumn<int>("resumed");
    // After a stop at frame 2, start resumes from frame 0 when playAtStart is 1, and from frame 3,
    // the next one, when it is 0.
    QTest::newRow("playAtStart 1: from the first frame") << 1 << 0;
    QTest::newRow("playAtStart 0: the frame after the one shown") << 0 << 3;
}

void TestElementsGif::stopThenStart()
{
    QFETCH(int, playAtStart);
    QFETCH(int, resumed);
    start();
    writeVariable(kControl, kStart);
    GifRecord r;
    r.playAtStart = playAtStart;
    gif_load(0, displayRecord(5, gifPayload(r)));
    gif_step(0);
    gif_step(0);
    // Two steps from frame 0 reach frame 2; the two steps under kStop must not move it.
    QCOMPARE(shownFrame(), 2);
    writeVariable(kControl, kStop);
    gif_step(0);
    gif_step(0);
    QCOMPARE(shownFrame(), 2);
    writeVariable(kControl, kStart);
    gif_step(0);
    QCOMPARE(shownFrame(), resumed);
}

void TestElementsGif::disappearShowsThePageAgain()
{
    start();
    writeVariable(kControl, kStart);
    gif_load(0, displayRecord(5, gifPayload(GifRecord())));
    gif_step(0);
    QCOMPARE(shownFrame(), 1);
    // overlayOption is 1 while a frame is shown and 0 once the gif has gone.
    QCOMPARE(int(gifTable().entries[0].overlayOption), 1);
    // A control value of 0xFFFF clears the gif back to page colour over its whole square, which
    // the far corner confirms.
    writeVariable(kControl, 0xFFFF);
    gif_step(0);
    QCOMPARE(shownFrame(), -1);
    QCOMPARE(engine.layers.displayLayer.pixel(kX + kSide - 1, kY + kSide - 1), rgbOf565(kPageColour));
    QCOMPARE(int(gifTable().entries[0].state), 0);
    QCOMPARE(int(gifTable().entries[0].overlayOption), 0);
    writeVariable(kControl, kStart);
    gif_step(0);
    // Starting again after that begins at frame 0.
    QCOMPARE(shownFrame(), 0);
}

void TestElementsGif::unknownControlValueShowsNothing()
{
    start();
    // The value 77 matches none of the three codes: across 12 passes, or 240 ms, nothing is drawn
    // and the frame stays at 0.
    writeVariable(kControl, 77);
    gif_load(0, displayRecord(5, gifPayload(GifRecord())));
    for (int i = 0; i < 12; ++i)
        pass();
    QCOMPARE(shownFrame(), -1);
    QCOMPARE(gifTable().entries[0].currentFrame, 0);
}

void TestElementsGif::ownerIdComesFromTheRecord_data()
{
    QTest::addColumn<bool>("block");
    QTest::newRow("payload in the record") << false;
    QTest::newRow("parameter block: the word after it is another element's") << true;
}

void TestElementsGif::ownerIdComesFromTheRecord()
{
    QFETCH(bool, block);
    start();
    writeVariable(kControl, kStop);
    GifRecord r;
    r.owner = 0x0042;
    const QByteArray payload = gifPayload(r);
    constexpr quint16 kBlock = 0x0200;
    QByteArray record = displayRecord(5, payload, block ? kBlock : 0xFFFF);
    if (block) {
        // Length byte, the 53 bytes of the block, then a word that is no owner id.
        QByteArray memory(1, char(gf::layout.blockCount));
        // The word 0x1234, stored low byte first, follows the block where an owner id might
        // otherwise be read.
        memory += payload.left(gf::layout.blockCount) + QByteArray("\x34\x12", 2);
        writeVariableBytes(2u * kBlock, memory.constData(), memory.size());
        // The record's own payload differs from the block but for the owner id.
        record[5 + gf::x.offset] = 0;
    }
    gif_load(block ? 1 : 0, record);
    QCOMPARE(int(gifTable().count), 1);
    // In both rows the owner is the record's 0x0042 and x is kX.
    QCOMPARE(gifTable().entries[0].ownerId, quint16(0x0042));
    QCOMPARE(gifTable().entries[0].x, kX);
    const DisplayKindOps *ops = displayKindOps(5);
    QVERIFY(ops && ops->runtimeOwnerId);
    // The kind's runtimeOwnerId gives the same owner for entry 0.
    QCOMPARE(ops->runtimeOwnerId(0), quint16(0x0042));
}

void TestElementsGif::framesAreCutToTheImage_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<quint32>("claimed");
    QTest::addColumn<int>("gifId");
    QTest::addColumn<int>("frameCount");
    QTest::newRow("count as held") << 3 << 3u << 0 << 3;
    // A claimed count of 0xFFFFFF is cut to the 3 frames held, and gif number 1, outside the
    // one-entry table, gives no frames at all.
    QTest::newRow("count beyond the image") << 3 << 0xFFFFFFu << 0 << 3;
    QTest::newRow("gif number beyond the gif table") << 3 << 3u << 1 << 0;
}

void TestElementsGif::framesAreCutToTheImage()
{
    QFETCH(int, held);
    QFETCH(quint32, claimed);
    QFETCH(int, gifId);
    QFETCH(int, frameCount);
    start(GifImage{held, claimed});
    writeVariable(kControl, kStart);
    GifRecord r;
    r.gifId = gifId;
    // Interval 0 advances one frame per pass, so over 2 * held passes the frames run 0, 1, 2, 0,
    // 1, 2, or show page colour (-1) throughout when there are no frames.
    r.interval = 0;
    gif_load(0, displayRecord(5, gifPayload(r)));
    QCOMPARE(gifTable().entries[0].frameCount, frameCount);
    QVector<int> shown;
    for (int i = 0; i < 2 * held; ++i) {
        shown.append(shownFrame());
        pass();
    }
    QVector<int> expected;
    for (int i = 0; i < 2 * held; ++i)
        expected.append(frameCount ? i % frameCount : -1);
    QCOMPARE(shown, expected);
}

QTEST_MAIN(TestElementsGif)
#include "tst_elements_gif.moc"
