// The qrcode, camera and sound elements: the symbol drawn on the screen and read back
// with zbarimg, the camera's open and close requests, and sounds handed over whole.

#include "tests/emulator/elements/elementfixture.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/media.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace vimbrel;
using namespace vimbrel::elements;
using namespace vimbrel::test;

namespace {

constexpr quint16 kPage = 0x0010;
constexpr int kTextAddr = 0x0040;

QByteArray qrcodePayload(int x, int y, int size, int byteLength = 16)
{
    return PayloadWriter().u16(kTextAddr).u16(byteLength).u16(x).u16(y).u8(size).data();
}


// Samples as the image stores them (unsigned, little-endian).
QByteArray samples(std::initializer_list<quint16> values)
{
    QByteArray b;
    for (quint16 v : values)
        b += char(v & 0xFF) + QByteArray(1, char(v >> 8));
    return b;
}

void start(int modelIndex = 0, const QVector<QByteArray> &sounds = {})
{
    ElementImageParts parts;
    parts.width = 160;
    parts.height = 120;
    parts.modelIndex = modelIndex;
    parts.sounds = sounds;
    startElements(buildElementImage(parts), kPage);
}

}  // namespace

class TestElementsMedia : public QObject
{
    Q_OBJECT

private slots:
    void init() { start(); }

    void qrcodeDrawsADecodableSymbol_data();
    void qrcodeDrawsADecodableSymbol();
    void qrcodeTextEndsAtItsZeroOrItsWindow();
    void qrcodeTooLongForASymbolIsWhite();
    void qrcodeSideBounded_data();
    void qrcodeSideBounded();
    void qrcodeOfAHugeSizeDrawsTheBoundedSymbol_data();
    void qrcodeOfAHugeSizeDrawsTheBoundedSymbol();

    void cameraOpensAndClosesOnChanges();

    void soundConvertedAndHandedOverWhole();
    void secondSoundFreesTheOneNeverTaken();
    void soundNumberBeyondTheTablePlaysNothing();
    void soundDataOutsideTheImagePlaysNothing();
    void zeroStopsTheMusic();
    void videoModelPlaysAMusicFile();
    void musicFileReachedThroughALinkIsMissing_data();
    void musicFileReachedThroughALinkIsMissing();
};

void TestElementsMedia::qrcodeDrawsADecodableSymbol_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("offset");
    QTest::newRow("size 1") << 1 << 3;
    QTest::newRow("size 2") << 2 << 5;
}

void TestElementsMedia::qrcodeDrawsADecodableSymbol()
{
    QFETCH(int, size);
    QFETCH(int, offset);
    // Only the bytes before the zero belong to the text, so the symbol must decode to "abc" and
    // the trailing "zzz" must not appear.
    putVariableBytes(kTextAddr, QByteArray("abc\0zzz", 7));
    qrcode_show(0, displayRecord(7, qrcodePayload(20, 10, size)));
    // Each size step is 50 pixels: size 2 gives a 100-pixel box over x 20..119 and y 10..109, so x
    // 120 already shows the page colour.
    const int side = size * 50;
    const QImage &screen = engine.layers.displayLayer;
    QCOMPARE(QColor(screen.pixel(20, 10)), QColor(Qt::white));
    QCOMPARE(QColor(screen.pixel(20 + side - 1, 10 + side - 1)), QColor(Qt::white));
    QCOMPARE(QColor(screen.pixel(20 + side, 10)), QColor(rgbOf565(kPage)));
    // The symbol starts at the offset: its finder pattern's corner is dark.
    QCOMPARE(QColor(screen.pixel(20 + offset, 10 + offset)), QColor(Qt::black));
    // The pixel diagonally before the offset is still white, so the dark finder corner begins
    // exactly at the offset inside the white margin.
    QCOMPARE(QColor(screen.pixel(20 + offset - 1, 10 + offset - 1)), QColor(Qt::white));
    // Only the decode is skipped; the pixel checks above have already run without zbarimg.
    if (!zbarInstalled())
        QSKIP("zbarimg is not installed");
    // The crop is converted to RGB32 and then enlarged four times with FastTransformation, which
    // does no smoothing, so each module stays a hard-edged block of pixels.
    QImage frame = screen.copy(0, 0, 160, 120).convertToFormat(QImage::Format_RGB32);
    frame = frame.scaled(frame.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QCOMPARE(decodeQrWithZbar(frame), QString("abc"));
}

void TestElementsMedia::qrcodeTextEndsAtItsZeroOrItsWindow()
{
    putVariableBytes(kTextAddr, QByteArray("abc\0def", 7));
    // The first argument is a byte address, twice the word address: kTextAddr 0x40 reads from byte
    // 0x80, and the zero ends the text at "abc".
    QCOMPARE(qrcodeText(2 * kTextAddr, 8), QByteArray("abc"));
    putVariableBytes(kTextAddr, QByteArray(40, 'x'));
    // With no zero in 40 bytes, a window of 8 yields 16 bytes, so the window is counted in 16-bit
    // words.
    QCOMPARE(qrcodeText(2 * kTextAddr, 8), QByteArray(16, 'x'));
    // A window that runs past the variable memory ends there.
    writeVariable(0x70FF, 0x4142);
    // The high byte of a word comes first: 0x4142 reads as 'A' then 'B'.
    QCOMPARE(qrcodeText(2 * 0x70FF, 0x100), QByteArray("AB"));
}

void TestElementsMedia::qrcodeTooLongForASymbolIsWhite()
{
    // 3000 bytes cannot fit in one symbol, yet the result keeps the requested 100 x 100 size.
    const QImage image = qrcode_render(QByteArray(3000, 'x'), 100, 100);
    QCOMPARE(image.size(), QSize(100, 100));
    // Every seventh pixel in each direction is checked, 225 samples in all.
    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 100; x += 7)
            QCOMPARE(QColor(image.pixel(x, y)), QColor(Qt::white));
}

void TestElementsMedia::qrcodeSideBounded_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("side");
    // The side is 50 times the size, capped by the smaller screen side and by 2500. For example,
    // size 3 gives 150, cut to 120 by a height of 120; size 51 gives 2550, cut to 2500; and size
    // 255 on 800 x 480 gives 12750, cut to 480.
    QTest::newRow("size 2") << 160 << 120 << 2 << 100;
    QTest::newRow("size 0") << 160 << 120 << 0 << 0;
    QTest::newRow("the screen's height") << 160 << 120 << 3 << 120;
    QTest::newRow("the screen's width") << 120 << 160 << 3 << 120;
    QTest::newRow("the designer's largest") << 4096 << 4096 << 50 << 2500;
    QTest::newRow("one above it") << 4096 << 4096 << 51 << 2500;
    QTest::newRow("largest byte") << 4096 << 4096 << 255 << 2500;
    QTest::newRow("largest byte, small screen") << 800 << 480 << 255 << 480;
    // The layers' own bound on a screen side.
    QTest::newRow("screen beyond the layers") << 65535 << 65535 << 255 << 2500;
}

void TestElementsMedia::qrcodeSideBounded()
{
    QFETCH(int, screenWidth);
    QFETCH(int, screenHeight);
    QFETCH(int, size);
    QFETCH(int, side);
    // 65535 still fits the quint16 fields, so the 2500 cap must come from the layers and not from
    // an overflow.
    engine.screenWidth = quint16(screenWidth);
    engine.screenHeight = quint16(screenHeight);
    QCOMPARE(qrcodeSide(size), side);
}

void TestElementsMedia::qrcodeOfAHugeSizeDrawsTheBoundedSymbol_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("size in the record") << 0;
    // The host (or another widget) wrote the size into the element's parameter block.
    QTest::newRow("size written to the parameter block") << 1;
}

void TestElementsMedia::qrcodeOfAHugeSizeDrawsTheBoundedSymbol()
{
    QFETCH(int, mode);
    // This is the variable address of the parameter block read in mode 1.
    constexpr quint16 kBlock = 0x0100;
    putVariableBytes(kTextAddr, QByteArray("abc\0", 4));
    const QByteArray payload = qrcodePayload(20, 0, 255);
    if (mode == 1)
        putVariableBytes(kBlock, char(payload.size()) + payload);
    // In mode 1 the record itself carries size 1 at (0, 0), so a symbol at (20, 0) with a
    // 120-pixel side proves that the block's values were used instead.
    const QByteArray record = displayRecord(7, mode == 1 ? qrcodePayload(0, 0, 1) : payload, kBlock);
    // The first argument selects whether the fields come from the record (0) or from the parameter
    // block (1).
    qrcode_show(quint8(mode), record);
    // The 160 x 120 screen: a symbol of 120 pixels a side at (20, 0), the page right of it.
    const QImage expected = qrcode_render("abc", 120, 120).convertToFormat(QImage::Format_RGB32);
    const QImage screen = engine.layers.displayLayer.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(screen.copy(20, 0, 120, 120), expected);
    QCOMPARE(QColor(screen.pixel(140, 0)), QColor(rgbOf565(kPage)));
    // Column 19 lies just left of the symbol and column 140 just right of it; both must stay
    // page-coloured.
    QCOMPARE(QColor(screen.pixel(19, 119)), QColor(rgbOf565(kPage)));
}

void TestElementsMedia::cameraOpensAndClosesOnChanges()
{
    PageCameraRequest &camera = cameraRequest;
    camera.elementPresent = 1;
    camera.controlAddress = 0x30;
    camera.x = 10;
    camera.y = 20;
    camera.width = 100;
    camera.height = 80;
    camera.direction = 2;
    // The flags are cleared first so that the first poll cannot count a request left over from
    // earlier.
    clearMediaFlags();
    int opens = 0, closes = 0;
    // The values 0, 1, 5, 0, 0 give one open (0 to 1) and one close (5 to 0). Moving from 1 to 5
    // stays open and the repeated 0 asks nothing, so a request follows only a change between zero
    // and nonzero.
    for (quint16 v : {0, 1, 5, 0, 0}) {
        writeVariable(0x30, v);
        camera_poll();
        const MediaFlags flags = mediaFlags();
        if (flags.cameraStartRequest == 1) {
            ++opens;
            QCOMPARE(flags.cameraWindow, QRect(10, 20, 100, 80));
            QCOMPARE(flags.cameraDirection, 2);
        }
        if (flags.cameraCloseRequest == 1)
            ++closes;
        // Clearing after each poll means every request is counted in the round that raised it.
        clearMediaFlags();
        if (v == 1)
            QCOMPARE(opens, 1);
    }
    QCOMPARE(opens, 1);
    QCOMPARE(closes, 1);
    // The runtime keeps the last value the poll saw, which is 0 after the final round.
    QCOMPARE(elements::elementRuntime.cameraValue, quint16(0));
    // Without a camera element on the page nothing is asked.
    camera.elementPresent = 0;
    writeVariable(0x30, 1);
    camera_poll();
    QCOMPARE(mediaFlags().cameraStartRequest, 0);
}

void TestElementsMedia::soundConvertedAndHandedOverWhole()
{
    // Sound numbers start at 1, so wav_play(3) takes the third entry. Each sample has 0x7FFF
    // subtracted modulo 2^16: 0x8000 becomes 0x0001, 0x7FFF becomes 0x0000, and 0x0000 becomes
    // 0x8001.
    start(0, {samples({1}), samples({2}), samples({0x8000, 0x7FFF, 0x0000}), samples({4}), samples({5})});
    wav_play(3);
    QCOMPARE(mediaFlags().wavPlayRequest, 1);
    std::optional<SoundRequest> request = soundRequests().take();
    QVERIFY(request.has_value());
    QCOMPARE(request->pcm, samples({0x0001, 0x0000, 0x8001}));
    QVERIFY(!request->repeat);
    QVERIFY(request->musicFilePath.isEmpty());
    // A request is handed over once; a second take finds nothing.
    QVERIFY(!soundRequests().take().has_value());

    // The top bit asks for repeat, and the low bits still select sound 3.
    wav_play(0x8003);
    request = soundRequests().take();
    QVERIFY(request.has_value());
    QVERIFY(request->repeat);
    QCOMPARE(request->pcm, samples({0x0001, 0x0000, 0x8001}));
}

void TestElementsMedia::secondSoundFreesTheOneNeverTaken()
{
    start(0, {samples({1, 1}), samples({2})});
    // The count is read before playing because earlier tests in this process may already have
    // raised it.
    const int replacedBefore = soundRequests().replacedCount();
    wav_play(1);
    wav_play(2);
    // A second play before any take replaces the pending request and counts one replacement, so
    // only the later sound remains to be taken.
    QCOMPARE(soundRequests().replacedCount(), replacedBefore + 1);
    const std::optional<SoundRequest> request = soundRequests().take();
    QVERIFY(request.has_value());
    // The one sample of sound 2 is converted the same way: 2 - 0x7FFF wraps to 0x8003.
    QCOMPARE(request->pcm, samples({quint16(2 - 0x7FFF)}));
    QVERIFY(!soundRequests().take().has_value());
}

void TestElementsMedia::soundNumberBeyondTheTablePlaysNothing()
{
    start(0, {samples({1})});
    // With a one-entry table, 2 and 0x7FFF are beyond it, and 0x8000 is repeat with number 0. None
    // of these queues a request.
    for (quint16 v : {2, 0x8000, 0x7FFF}) {
        wav_play(v);
        QVERIFY(!soundRequests().take().has_value());
    }
}

void TestElementsMedia::soundDataOutsideTheImagePlaysNothing()
{
    start(0, {samples({1, 2})});
    // Entry 1 claims more bytes than the image holds.
    QByteArray image = engine.flashImage;
    const quint32 table = engine.directory[pelmora::flash::SoundPartStart];
    // The word four bytes into the sound table is overwritten in a copy of the image, which is
    // then put back as the engine's image.
    pelmora::flash::putU32(reinterpret_cast<uchar *>(image.data()) + table + 4, 0x7FFFFFF0u);
    engine.flashImage = image;
    wav_play(1);
    QVERIFY(!soundRequests().take().has_value());
}

void TestElementsMedia::zeroStopsTheMusic()
{
    start(0, {samples({1})});
    wav_play(1);
    writeVariable(0x700A, 1);
    elements::elementRuntime.musicPlaying = 1;
    wav_play(0);
    // Zero also drops the request queued by wav_play(1) before it.
    QVERIFY(!soundRequests().take().has_value());
    QCOMPARE(readVariable(0x700A), quint16(0));
    QCOMPARE(mediaFlags().musicStopRequest, 1);
    QCOMPARE(mediaFlags().wavPlayRequest, 0);
    QCOMPARE(elements::elementRuntime.musicPlaying, quint8(0));
}

void TestElementsMedia::videoModelPlaysAMusicFile()
{
    // Model index 5 selects music files from a folder instead of the sound table.
    start(5, {});
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("Music"));
    for (const char *name : {"0010_other.mp3", "0011_song.mp3", "notes.txt"}) {
        QFile file(dir.filePath(QString("Music/") + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The image folder is passed with its trailing slash, and the lookup goes into its Music
    // subfolder. Number 12 picks the file whose name begins 0011.
    wav_play(12, dir.path() + "/");
    std::optional<SoundRequest> request = soundRequests().take();
    QVERIFY(request.has_value());
    QCOMPARE(QFileInfo(request->musicFilePath).fileName(), QString("0011_song.mp3"));
    // Without a match the request names the folder itself.
    wav_play(0x8063, dir.path() + "/");
    request = soundRequests().take();
    QVERIFY(request.has_value());
    QCOMPARE(request->musicFilePath, dir.path() + "/Music");
    QVERIFY(request->repeat);
}

void TestElementsMedia::musicFileReachedThroughALinkIsMissing_data()
{
    QTest::addColumn<QString>("link");     // what in the image's folder is a link to outside
    QTest::addColumn<QString>("request");  // the path named, below the image's folder; "-": none
    // Music/ holds 0011_a.mp3 and 0011_b.mp3; the outside folder holds the same two.
    QTest::newRow("no link: the later match") << QString() << "Music/0011_b.mp3";
    QTest::newRow("the later match a link: the earlier one") << "Music/0011_b.mp3" << "Music/0011_a.mp3";
    QTest::newRow("Music a link to a folder: its later match") << "Music" << "Music/0011_b.mp3";
    QTest::newRow("Music a link to a file: no file") << "Music>0011_b.mp3" << "-";
}

void TestElementsMedia::musicFileReachedThroughALinkIsMissing()
{
    QFETCH(QString, link);
    QFETCH(QString, request);
    start(5, {});
    QTemporaryDir dir;
    const QString image = dir.path() + "/image/";
    const QString outside = dir.path() + "/outside/";
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(QDir().mkpath(image));
    const QStringList names{"0011_a.mp3", "0011_b.mp3"};
    for (const QString &name : names) {
        QFile f(outside + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // "Music" turns the folder itself into a link to outside, "Music>name" links it to one file,
    // and anything else builds a real Music folder.
    if (link == "Music") {
        QVERIFY(QFile::link(outside, image + "Music"));
    } else if (link.startsWith("Music>")) {
        QVERIFY(QFile::link(outside + link.mid(6), image + "Music"));
    } else {
        QVERIFY(QDir().mkpath(image + "Music"));
        for (const QString &name : names) {
            QFile f(image + "Music/" + name);
            // Only the file named by the row becomes a link; the other one, or both when no link
            // is named, is created as a regular file.
            QVERIFY(link == "Music/" + name ? QFile::link(outside + name, f.fileName()) : f.open(QIODevice::WriteOnly));
        }
    }
    wav_play(12, image);
    const std::optional<SoundRequest> sound = soundRequests().take();
    QVERIFY(sound.has_value());
    // Finding the file opens none: the player opens what the request names.
    QCOMPARE(sound->musicFilePath, request == "-" ? QString() : image + request);
}

// The test runs as a core application without a window system; the images are drawn and compared
// in memory.
QTEST_GUILESS_MAIN(TestElementsMedia)
#include "tst_elements_media.moc"
