// The compressor that turns 16-bit pixels into a ZipPicture.
#include "designer/common/picturecodec.h"
#include "shared/pictureformat.h"
#include "tests/support/fstree.h"

#include <QtTest>

using namespace kestrune;
using namespace pelmora::picture;
using pelmora::test::hexBytes;

namespace {
// Puts pixel words into codecBuffer (room for a ZipPicture behind them) as an
// encoder would leave them.
void setPlainPixels(const QVector<std::uint16_t> &words)
{
    // The length counts bytes, two per pixel word. The extra kZipReserve bytes are left zero for
    // the compressor to write into.
    codecState.codecLength = words.size() * 2;
    codecState.codecBuffer = QByteArray(codecState.codecLength + kZipReserve, '\0');
    for (int i = 0; i < words.size(); ++i) {
        // Each word is stored low byte first.
        codecState.codecBuffer[2 * i] = char(words[i] & 0xFF);
        codecState.codecBuffer[2 * i + 1] = char(words[i] >> 8);
    }
}

// Consecutive values from first, so every pixel is a new colour.
QVector<std::uint16_t> distinctWords(int count, int first = 1)
{
    QVector<std::uint16_t> words;
    for (int i = 0; i < count; ++i)
        words.append(std::uint16_t(first + i));
    return words;
}

QImage solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Encodes image with encodePicture the way the conversions size the buffer.
void encode(const QImage &image, int code)
{
    // The row width may be padded when rowPadding is 1. The buffer holds width times height 16-bit
    // words, and encodePicture may replace codecLength with the zipped length.
    const int w = paddedWidth(image.width(), codecState.settings.rowPadding == 1);
    codecState.codecLength = w * image.height() * 2;
    codecState.codecBuffer = QByteArray(codecState.codecLength + kZipReserve, '\0');
    encodePicture(image, reinterpret_cast<uchar *>(codecState.codecBuffer.data()), code);
}

// The stream of a large picture: runs of `run` pixels of two colours in turn, or one
// colour throughout when run is 0.
std::uint16_t largeStreamWord(qint64 pixel, int run)
{
    // With run 3, pixels 0 to 2 are 0x1234, pixels 3 to 5 are 0xABCD, and so on; run 0 gives one
    // colour throughout.
    return run == 0 || (pixel / run) % 2 == 0 ? 0x1234 : 0xABCD;
}

// Puts such a stream into codecBuffer as setPlainPixels does, without a copy of it in a table.
void setLargeStream(qint64 pixels, int run)
{
    // The largest row is 153,400,610 pixels, or 306,801,220 bytes, which still fits in qint32.
    codecState.codecLength = qint32(pixels * 2);
    codecState.codecBuffer = QByteArray(codecState.codecLength + kZipReserve, '\0');
    auto *bytes = reinterpret_cast<uchar *>(codecState.codecBuffer.data());
    for (qint64 i = 0; i < pixels; ++i) {
        const std::uint16_t word = largeStreamWord(i, run);
        bytes[2 * i] = uchar(word & 0xFF);
        bytes[2 * i + 1] = uchar(word >> 8);
    }
}

// The first of count pixels whose word (wordAt(i)) is not the stream's; count when there is none.
template <typename WordAt>
qint64 firstStrayPixel(qint64 count, int run, WordAt wordAt)
{
    // Returns count when every pixel matches, so tests compare the result against the pixel total.
    for (qint64 i = 0; i < count; ++i) {
        if (wordAt(i) != largeStreamWord(i, run))
            return i;
    }
    return count;
}

// Reads count little-endian 16-bit words, the same layout setPlainPixels writes.
QVector<std::uint16_t> words(const QByteArray &bytes, int count)
{
    QVector<std::uint16_t> out;
    for (int i = 0; i < count; ++i)
        out.append(std::uint16_t(quint8(bytes[2 * i]) | (quint8(bytes[2 * i + 1]) << 8)));
    return out;
}
}  // namespace

class TestZipPicture : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test, so settings such as rowPadding and byteSwap565 changed by one test
    // do not carry over to the next.
    void init() { resetPictureCodec(); }

    // 100 by 10 gives 1,000 pixels. The output is a 12-byte header, a 516-byte palette block (6
    // bytes shown plus 510 zero bytes) and 8 code bytes, 536 in all.
    void redPictureExactBytes()
    {
        encode(solid(100, 10, qRgb(255, 0, 0)), RGB565Zip);
        QVERIFY(codecState.lastPictureZipped);
        QCOMPARE(codecState.codecLength, 536);
        const QByteArray data = codecState.codecBuffer.left(codecState.codecLength);
        QCOMPARE(data.left(12), hexBytes("52 56 64 00 0A 00 01 03 18 02 00 00"));
        // One block: 8 code bytes, run-length coded, red in slot 0, every other slot 0.
        QCOMPARE(data.mid(12, 6), hexBytes("08 00 00 01 00 F8"));
        QCOMPARE(data.mid(18, 510), QByteArray(510, '\0'));
        // 1,000 pixels: three runs of 256 and one of 232.
        QCOMPARE(data.mid(528), hexBytes("FF 00 FF 00 FF 00 E7 00"));
    }

    // Coding 0 stores one index byte per pixel and coding 1 stores run pairs. Pairs are used only
    // when they are shorter: for 2 pixels they take 2 bytes, the same as 2 index bytes, so indexes
    // are kept. 257 pixels need a full run of 256 and then a run of 1.
    void singleColourRuns_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("coding");
        QTest::addColumn<QByteArray>("codes");
        QTest::newRow("2 pixels: pairs not shorter") << 2 << 0 << hexBytes("00 00");
        QTest::newRow("3 pixels") << 3 << 1 << hexBytes("02 00");
        QTest::newRow("256 pixels") << 256 << 1 << hexBytes("FF 00");
        QTest::newRow("257 pixels") << 257 << 1 << hexBytes("FF 00 00 00");
    }

    void singleColourRuns()
    {
        QFETCH(int, pixels);
        QFETCH(int, coding);
        QFETCH(QByteArray, codes);
        setPlainPixels(QVector<std::uint16_t>(pixels, 0x1234));
        QCOMPARE(buildPalettes(), 0);
        QCOMPARE(codecState.segmentCount, 1);
        QCOMPARE(int(codecState.segmentBlocks[0].palette[0]), 0x1234);
        for (int slot = 1; slot < 256; ++slot)
            QCOMPARE(int(codecState.segmentBlocks[0].palette[slot]), 0);
        // Filled with 0x7F so the check shows that mapToPalette overwrote every byte.
        QByteArray indexes(pixels, '\x7F');
        mapToPalette(reinterpret_cast<quint8 *>(indexes.data()));
        QCOMPARE(indexes, QByteArray(pixels, '\0'));
        QByteArray out(4 * pixels, '\0');
        const int length = rleEncode(reinterpret_cast<const quint8 *>(indexes.constData()),
                                     reinterpret_cast<quint8 *>(out.data()));
        QCOMPARE(length, codes.size());
        QCOMPARE(out.left(length), codes);
        QCOMPARE(int(codecState.segmentBlocks[0].coding), coding);
        QCOMPARE(int(codecState.segmentBlocks[0].codeLength), codes.size());
    }

    void segmentEndsBeforeThe256thColour()
    {
        // Colours 1..255 at pixels 0..254, a new colour at pixel 255, then it repeats.
        QVector<std::uint16_t> stream = distinctWords(256);
        stream.append(QVector<std::uint16_t>(10, 256));
        setPlainPixels(stream);
        // The 256th distinct colour goes into scratch slot 255, but the segment covers only the
        // 255 pixels before it. The next segment starts at pixel 255 and holds that pixel plus its
        // 10 repeats, 11 in all.
        QCOMPARE(paletteSegment(stream.constData(), stream.size(), 0), 255);
        QCOMPARE(int(codecState.scratchPalette[255]), 256);
        QCOMPARE(buildPalettes(), 0);
        QCOMPARE(codecState.segmentCount, 2);
        QCOMPARE(codecState.segmentLengths[0], 255);
        QCOMPARE(codecState.segmentLengths[1], 11);
        QCOMPARE(int(codecState.segmentBlocks[0].palette[0]), 1);
        QCOMPARE(int(codecState.segmentBlocks[0].palette[254]), 255);
        QCOMPARE(int(codecState.segmentBlocks[0].palette[255]), 256);  // not a pixel of segment 0
        QCOMPARE(int(codecState.segmentBlocks[1].palette[0]), 256);
        QCOMPARE(int(codecState.segmentBlocks[1].palette[1]), 0);
    }

    // With 40 distinct colours, slot i holds pixel i, so the codes are the indexes 0 to 39 and run
    // pairs are not chosen.
    void allDifferentPixelsStoreIndexes()
    {
        setPlainPixels(distinctWords(40, 100));
        QCOMPARE(buildPalettes(), 0);
        QByteArray indexes(40, '\0');
        mapToPalette(reinterpret_cast<quint8 *>(indexes.data()));
        QByteArray codes(160, '\0');
        QCOMPARE(rleEncode(reinterpret_cast<const quint8 *>(indexes.constData()), reinterpret_cast<quint8 *>(codes.data())),
                 40);
        QCOMPARE(int(codecState.segmentBlocks[0].coding), 0);
        for (int i = 0; i < 40; ++i)
            QCOMPARE(int(quint8(codes[i])), i);
    }

    // Slots are handed out in order of first appearance, and a repeated colour reuses its earlier
    // slot.
    void repeatedColourTakesItsFirstSlot()
    {
        setPlainPixels({5, 6, 5, 7, 6});
        QCOMPARE(buildPalettes(), 0);
        QByteArray indexes(5, '\0');
        mapToPalette(reinterpret_cast<quint8 *>(indexes.data()));
        QCOMPARE(indexes, hexBytes("00 01 00 02 01"));
    }

    void zipDecision_data()
    {
        QTest::addColumn<QVector<std::uint16_t>>("stream");
        QTest::addColumn<bool>("zipped");
        // Codes equal to seven tenths of the plain length (rounded down) keep the plain pixels.
        QTest::newRow("1 pixel: 1 code byte vs 1") << QVector<std::uint16_t>{9} << false;
        QTest::newRow("2 distinct: 2 vs 2") << distinctWords(2) << false;
        QTest::newRow("3 distinct: 3 vs 4") << distinctWords(3) << true;
        QTest::newRow("flat") << QVector<std::uint16_t>(500, 0xFFFF) << true;
        QVector<std::uint16_t> busy;
        for (int i = 0; i < 256 * 256; ++i)
            busy.append(std::uint16_t(i % 300));
        // With 300 colours cycling, each segment ends after 255 pixels, so 65,536 pixels would
        // need more than 255 segments and the stream stays plain.
        QTest::newRow("255 segments not enough") << busy << false;
    }

    void zipDecision()
    {
        QFETCH(QVector<std::uint16_t>, stream);
        QFETCH(bool, zipped);
        setPlainPixels(stream);
        const QByteArray before = codecState.codecBuffer.left(codecState.codecLength);
        // The whole stream is passed as one row of stream.size() pixels. The result tells whether
        // the picture was zipped.
        QCOMPARE(zipPlainPixels(quint16(stream.size()), 1), zipped);
        if (!zipped) {
            // When the picture is not zipped, both the length and the plain bytes must be left
            // untouched.
            QCOMPARE(codecState.codecLength, stream.size() * 2);
            QCOMPARE(codecState.codecBuffer.left(codecState.codecLength), before);
            return;
        }
        QVector<std::uint16_t> decoded;
        QCOMPARE(decodeZipPicture(codecState.codecBuffer.left(codecState.codecLength), stream.size(), &decoded),
                 ZipDecodeResult::Ok);
        QCOMPARE(decoded, stream);
    }

    // Large pictures: plain data past 306,783,378 bytes, whose seven tenths pass 2^31 before
    // the division, and segments whose codes are longer than the 24-bit length field of a
    // palette block holds (such a picture stays plain). The largest row needs about 620 MB:
    // the plain pixels, then the index and code bytes, one byte a pixel each.
    void zipDecisionOfLargePictures_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("run");
        QTest::addColumn<bool>("zipped");
        QTest::addColumn<int>("coding");
        QTest::addColumn<int>("codeLength");
        const int flatPixels = 12386 * 12385;  // 306,801,220 bytes of plain data
        // One colour is coded as runs of 256 pixels at two bytes each, so the code length is the
        // pixel count rounded up to whole runs, times two.
        QTest::newRow("one colour, 12386 x 12385")
            << 12386 << 12385 << 0 << true << 1 << (flatPixels + 255) / 256 * 2;
        // 4095 × 4097 is 16,777,215 pixels, exactly 0xFFFFFF index bytes. The alternating pixels
        // of run 1 make pairs longer than indexes.
        QTest::newRow("index bytes that just fit, 4095 x 4097")
            << 4095 << 4097 << 1 << true << 0 << 0xFFFFFF;
        // 4096 × 4096 is one index byte more than the 24-bit field holds, so the picture stays
        // plain.
        QTest::newRow("index bytes past 24 bits, 4096 x 4096") << 4096 << 4096 << 1 << false << 0 << 0;
        // Runs of three pixels: 2 code bytes for 3 pixels, 16,800,000 in all.
        QTest::newRow("pairs past 24 bits, 6000 x 4200") << 6000 << 4200 << 3 << false << 0 << 0;
    }

    void zipDecisionOfLargePictures()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, run);
        QFETCH(bool, zipped);
        QFETCH(int, coding);
        QFETCH(int, codeLength);
        const qint64 pixels = qint64(width) * height;
        setLargeStream(pixels, run);
        // Both sizes are passed as 16-bit values; the widest row, 12386, fits in that range.
        QCOMPARE(zipPlainPixels(quint16(width), quint16(height)), zipped);
        if (!zipped) {
            QCOMPARE(qint64(codecState.codecLength), pixels * 2);
            // A plain result must not start with the zip signature, and every pixel must still be
            // the stream's own.
            QVERIFY(!hasZipMagic(codecState.codecBuffer));
            const auto *plain = reinterpret_cast<const uchar *>(codecState.codecBuffer.constData());
            QCOMPARE(firstStrayPixel(pixels, run, [plain](qint64 i) { return plain[2 * i] | plain[2 * i + 1] << 8; }),
                     pixels);
            return;
        }
        const QByteArray zip = codecState.codecBuffer.left(codecState.codecLength);
        resetPictureCodec();  // the plain pixels and the compressor's buffers go before the decoding
        ZipHeader header;
        QVector<std::uint16_t> decoded;
        QCOMPARE(decodeZipPicture(zip, width, &decoded, &header), ZipDecodeResult::Ok);
        QCOMPARE(header.width, width);
        QCOMPARE(header.height, height);
        QCOMPARE(header.segmentCount, 1);
        // One segment means the total is the header, a single palette block and the codes.
        QCOMPARE(header.totalLength, quint32(kZipHeaderSize + kZipPaletteBlockSize + codeLength));
        const ZipPaletteBlock block = parsePaletteBlock(zip.constData() + kZipHeaderSize);
        QCOMPARE(int(block.coding), coding);
        QCOMPARE(qint64(block.codeLength), qint64(codeLength));
        QCOMPARE(qint64(decoded.size()), pixels);
        QCOMPARE(firstStrayPixel(pixels, run, [&decoded](qint64 i) { return decoded.at(int(i)); }), pixels);
    }

    void oddTotalGetsPadByte()
    {
        // 5 distinct pixels: 12 + 516 + 5 index bytes = 533.
        setPlainPixels(distinctWords(5, 0x4000));
        QVERIFY(zipPlainPixels(5, 1));
        // The buffer length is rounded up to 534, while the header keeps the true total of 533 and
        // the pad byte is zero.
        QCOMPARE(codecState.codecLength, 534);
        ZipHeader header;
        QVERIFY(parseZipHeader(codecState.codecBuffer, &header));
        QCOMPARE(header.totalLength, 533u);
        QCOMPARE(int(codecState.codecBuffer[533]), 0);
    }

    // With rowPadding set, a width of 5 is padded to 8 and the padding pixels are white (0xFFFF),
    // taking slot 1. The header still records width 5. Each row codes as a run of 5 in slot 0 (04
    // 00) followed by a run of 3 in slot 1 (02 01), which is why decoding at width 8 gives 16
    // pixels.
    void paddingPixelsTakePart()
    {
        codecState.settings.rowPadding = 1;
        encode(solid(5, 2, qRgb(255, 0, 0)), RGB565Zip);
        QVERIFY(codecState.lastPictureZipped);
        ZipHeader header;
        QVERIFY(parseZipHeader(codecState.codecBuffer, &header));
        QCOMPARE(header.width, 5);
        const ZipPaletteBlock block = parsePaletteBlock(codecState.codecBuffer.constData() + kZipHeaderSize);
        QCOMPARE(int(block.palette[0]), 0xF800);
        QCOMPARE(int(block.palette[1]), 0xFFFF);
        QCOMPARE(codecState.codecBuffer.mid(12 + 516, 8), hexBytes("04 00 02 01 04 00 02 01"));
        QVector<std::uint16_t> decoded;
        QCOMPARE(decodeZipPicture(codecState.codecBuffer.left(codecState.codecLength), 8, &decoded),
                 ZipDecodeResult::Ok);
        QCOMPARE(decoded.size(), 16);
        QCOMPARE(int(decoded[5]), 0xFFFF);
    }

    // With byteSwap565 set, the palette still holds red as 0xF800, unswapped.
    void zipIgnoresByteSwap()
    {
        codecState.settings.byteSwap565 = 1;
        encode(solid(20, 20, qRgb(255, 0, 0)), RGB565Zip);
        QVERIFY(codecState.lastPictureZipped);
        const ZipPaletteBlock block = parsePaletteBlock(codecState.codecBuffer.constData() + kZipHeaderSize);
        QCOMPARE(int(block.palette[0]), 0xF800);
    }

    // Each zip format is checked against its plain output.
    void formatsRoundTrip_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("RGB565_zip") << int(RGB565Zip);
        QTest::newRow("softpng_zip") << int(SoftpngZip);
        QTest::newRow("aRGB4444_zip") << int(ARGB4444Zip);
    }

    void formatsRoundTrip()
    {
        QFETCH(int, code);
        QImage image(37, 23, QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgba((x / 8) * 40, (y / 6) * 60, 90, x < 3 ? 0 : 255));
        // The test takes the format code three below each zipped code as its plain counterpart,
        // and expects the zip to decode to exactly those words.
        encode(image, code - 3);
        const QByteArray plain = codecState.codecBuffer.left(codecState.codecLength);
        encode(image, code);
        QVERIFY(codecState.lastPictureZipped);
        ZipHeader header;
        QVector<std::uint16_t> decoded;
        QCOMPARE(decodeZipPicture(codecState.codecBuffer.left(codecState.codecLength), 37, &decoded, &header),
                 ZipDecodeResult::Ok);
        // The header must carry the zipped format code that was asked for.
        QCOMPARE(header.format, code);
        QCOMPARE(decoded, words(plain, 37 * 23));
    }
};

QTEST_GUILESS_MAIN(TestZipPicture)
#include "tst_zippicture.moc"
