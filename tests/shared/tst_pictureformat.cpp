// Picture layouts the designer writes and the emulator reads.
#include "shared/pictureformat.h"
#include "tests/support/fstree.h"

#include <QtTest>

using namespace pelmora::picture;
using pelmora::test::hexBytes;

namespace {
// A ZipPicture of one segment whose palette holds the given colours and whose codes
// are the given bytes.
QByteArray oneSegmentZip(int width, int height, int coding, const QVector<std::uint16_t> &colours,
                         const QByteArray &codes, int format = RGB565Zip)
{
    // The declared total is the header, one palette block and the codes, so each picture built
    // here is exactly as long as it announces; the refusal cases then cut or alter the result.
    ZipHeader header;
    header.width = width;
    header.height = height;
    header.segmentCount = 1;
    header.format = format;
    header.totalLength = quint32(kZipHeaderSize + kZipPaletteBlockSize + codes.size());
    ZipPaletteBlock block;
    // The block's code length comes from the codes actually appended, so the announced length and
    // the bytes stay in step.
    block.codeLength = quint32(codes.size());
    block.coding = quint8(coding);
    for (int i = 0; i < colours.size(); ++i)
        block.palette[i] = colours[i];
    QByteArray data = serializeZipHeader(header);
    QByteArray blockBytes(kZipPaletteBlockSize, '\0');
    serializePaletteBlock(block, blockBytes.data());
    return data + blockBytes + codes;
}

// The header, palette blocks and codes of segments (coding, codes) that share the palette
// 0x1111, 0x2222; a code length of -1 is written as the segment's codes' own.
QByteArray segmentsZip(int width, int height, const QVector<QPair<int, QByteArray>> &segments, int announced = -1)
{
    ZipHeader header;
    header.width = width;
    header.height = height;
    header.segmentCount = segments.size();
    header.format = RGB565Zip;
    QByteArray blocks;
    QByteArray codes;
    for (const auto &segment : segments) {
        ZipPaletteBlock block;
        // A non-negative announced length replaces each block's own, so a case can promise more
        // code bytes than it supplies.
        block.codeLength = quint32(announced >= 0 ? announced : segment.second.size());
        block.coding = quint8(segment.first);
        block.palette[0] = 0x1111;
        block.palette[1] = 0x2222;
        QByteArray bytes(kZipPaletteBlockSize, '\0');
        serializePaletteBlock(block, bytes.data());
        blocks += bytes;
        codes += segment.second;
    }
    header.totalLength = quint32(kZipHeaderSize + blocks.size() + codes.size());
    // The bytes are the header, then every palette block, then all the segments' codes back to
    // back in segment order.
    return serializeZipHeader(header) + blocks + codes;
}

// A picture's bytes in memory as walkZipRuns reads them.
struct MemorySource {
    QByteArray data;
    // Gives a pointer to length bytes at offset, or null if any of them lies past the end; length
    // is compared with size - offset only after offset <= size holds, so the sum cannot wrap.
    const quint8 *span(quint64 offset, quint64 length) const
    {
        const quint64 size = quint64(data.size());
        return offset <= size && length <= size - offset ? reinterpret_cast<const quint8 *>(data.constData()) + offset
                                                         : nullptr;
    }
    // Bytes past the end read as 0 instead of failing.
    void read(quint8 *out, quint64 offset, quint32 length) const
    {
        for (quint32 i = 0; i < length; ++i)
            out[i] = offset + i < quint64(data.size()) ? quint8(data.at(int(offset + i))) : 0;
    }
};
}  // namespace

// Each case builds a picture in memory and checks it byte for byte, or through decodeZipPicture or
// walkZipRuns.
class TestPictureFormat : public QObject
{
    Q_OBJECT

private slots:
    void zipHeaderBytes()
    {
        ZipHeader header;
        header.width = 100;
        header.height = 10;
        header.segmentCount = 1;
        header.format = RGB565Zip;
        header.totalLength = 536;
        const QByteArray bytes = serializeZipHeader(header);
        // After the two leading bytes come width 100 (64 00) and height 10 (0A 00) as
        // little-endian words, one byte each for segment count and format, then 536 (18 02 00 00)
        // as four little-endian bytes.
        QCOMPARE(bytes, hexBytes("52 56 64 00 0A 00 01 03 18 02 00 00"));
        ZipHeader back;
        QVERIFY(parseZipHeader(bytes, &back));
        QCOMPARE(back.width, 100);
        QCOMPARE(back.height, 10);
        QCOMPARE(back.segmentCount, 1);
        QCOMPARE(back.format, 3);
        QCOMPARE(back.totalLength, 536u);
    }

    void paletteBlockRoundTrip()
    {
        ZipPaletteBlock block;
        block.codeLength = 0x123456;
        block.coding = 1;
        block.palette[0] = 0xF800;
        block.palette[255] = 0x07E0;
        QByteArray bytes(kZipPaletteBlockSize, '\0');
        serializePaletteBlock(block, bytes.data());
        // codeLength takes three little-endian bytes, followed by the coding byte and palette[0]
        // as 00 F8; palette[255] fills the block's last two bytes.
        QCOMPARE(bytes.left(6), hexBytes("56 34 12 01 00 F8"));
        QCOMPARE(bytes.right(2), hexBytes("E0 07"));
        const ZipPaletteBlock back = parsePaletteBlock(bytes.constData());
        QCOMPARE(back.codeLength, 0x123456u);
        QCOMPARE(int(back.coding), 1);
        QCOMPARE(int(back.palette[0]), 0xF800);
        QCOMPARE(int(back.palette[255]), 0x07E0);
    }

    void decodesBothCodings_data()
    {
        QTest::addColumn<int>("coding");
        QTest::addColumn<QByteArray>("codes");
        QTest::addColumn<int>("paddedWidth");
        QTest::addColumn<QVector<int>>("expected");
        // 3 x 2 picture, colours A = 0x1111, B = 0x2222.
        QTest::newRow("index bytes") << 0 << hexBytes("00 00 01 01 00 01") << 3
                                     << QVector<int>{0x1111, 0x1111, 0x2222, 0x2222, 0x1111, 0x2222};
        // With coding 1 each pair is a count less one and a palette index: 01 00 is two A and 03
        // 01 is four B, six pixels in all; with coding 0 each byte is one pixel's index.
        QTest::newRow("run pairs") << 1 << hexBytes("01 00 03 01") << 3
                                   << QVector<int>{0x1111, 0x1111, 0x2222, 0x2222, 0x2222, 0x2222};
        // The output holds paddedWidth pixels per row, so 07 01, eight B, fills 4 x 2 rather than
        // the header's 3 x 2.
        QTest::newRow("padded rows") << 1 << hexBytes("07 01") << 4 << QVector<int>(8, 0x2222);
    }

    void decodesBothCodings()
    {
        QFETCH(int, coding);
        QFETCH(QByteArray, codes);
        QFETCH(int, paddedWidth);
        QFETCH(QVector<int>, expected);
        // A and B sit at palette indices 0 and 1.
        const QByteArray zip = oneSegmentZip(3, 2, coding, {0x1111, 0x2222}, codes);
        QVector<std::uint16_t> pixels;
        QCOMPARE(decodeZipPicture(zip, paddedWidth, &pixels), ZipDecodeResult::Ok);
        QVector<int> got;
        for (std::uint16_t p : pixels)
            got.append(p);
        QCOMPARE(got, expected);
    }

    void refusesBadData_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("result");
        // good places exactly 3 x 2 pixels: one run of 05 + 1 = 6 of colour 0.
        const QByteArray good = oneSegmentZip(3, 2, 1, {0x1111}, hexBytes("05 00"));
        // Unlike header cut, which keeps the leading bytes of a real picture, these do not start
        // like one, so they are NotZip rather than Truncated.
        QTest::newRow("plain pixels") << hexBytes("00 F8 00 F8") << int(ZipDecodeResult::NotZip);
        QTest::newRow("header cut") << good.left(8) << int(ZipDecodeResult::Truncated);
        // 100 bytes keep the 12-byte header but end inside the first palette block.
        QTest::newRow("block cut") << good.left(100) << int(ZipDecodeResult::Truncated);
        QTest::newRow("codes cut") << good.left(good.size() - 1) << int(ZipDecodeResult::Truncated);
        QTest::newRow("width 0") << oneSegmentZip(0, 2, 1, {0x1111}, hexBytes("05 00")) << int(ZipDecodeResult::BadHeader);
        QTest::newRow("height 0") << oneSegmentZip(3, 0, 1, {0x1111}, hexBytes("05 00")) << int(ZipDecodeResult::BadHeader);
        // A header whose format is RGB565 rather than RGB565Zip is refused.
        QTest::newRow("format 0") << oneSegmentZip(3, 2, 1, {0x1111}, hexBytes("05 00"), RGB565)
                                  << int(ZipDecodeResult::BadHeader);
        // FF 00 is a run of 256 pixels against the 6 the picture has.
        QTest::newRow("run past the end") << oneSegmentZip(3, 2, 1, {0x1111}, hexBytes("FF 00"))
                                          << int(ZipDecodeResult::BadCodes);
        // With coding 0 two bytes place only 2 of the 6 pixels.
        QTest::newRow("too few pixels") << oneSegmentZip(3, 2, 0, {0x1111}, hexBytes("00 00"))
                                        << int(ZipDecodeResult::BadCodes);
        // The third byte leaves half a pair.
        QTest::newRow("odd pair bytes") << oneSegmentZip(3, 2, 1, {0x1111}, hexBytes("05 00 01"))
                                        << int(ZipDecodeResult::BadCodes);
        // The emulator passes a segment of another coding over, placing nothing.
        QTest::newRow("coding 2") << oneSegmentZip(3, 2, 2, {0x1111}, hexBytes("00 00 00 00 00 00"))
                                  << int(ZipDecodeResult::BadCodes);
        QByteArray bigCount = good;
        // Byte 6 is the header's segment count; 200 palette blocks do not fit in the bytes that
        // follow.
        bigCount[6] = char(200);  // 200 segments announced, one present
        QTest::newRow("segments past the end") << bigCount << int(ZipDecodeResult::Truncated);
        // Sizes that no allocation should be made for before the codes are checked.
        QTest::newRow("65535 x 32767 without codes")
            << oneSegmentZip(65535, 32767, 1, {0x1111}, QByteArray()) << int(ZipDecodeResult::BadCodes);
        // One run places 256 pixels, far fewer than the 2147385345 of 65535 x 32767.
        QTest::newRow("65535 x 32767, one run")
            << oneSegmentZip(65535, 32767, 1, {0x1111}, hexBytes("FF 00")) << int(ZipDecodeResult::BadCodes);
        // 4096 index bytes place 4096 of the 65535 x 65535 pixels.
        QTest::newRow("65535 x 65535 as index bytes, too few")
            << oneSegmentZip(65535, 65535, 0, {0x1111}, QByteArray(4096, '\0')) << int(ZipDecodeResult::BadCodes);
        // Codes that place all 65535 x 8193 pixels: sound, but more than a decoder holds.
        QByteArray runs;
        // 2097375 runs of 256 plus one of 255 make 536928255 pixels, exactly 65535 x 8193, so only
        // the size is refused.
        for (int i = 0; i < 2097375; ++i)
            runs.append("\xFF\x00", 2);
        runs.append("\xFE\x00", 2);
        QTest::newRow("more pixels than are held")
            << oneSegmentZip(65535, 8193, 1, {0x1111}, runs) << int(ZipDecodeResult::TooLarge);
    }

    void refusesBadData()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, result);
        // The vector starts non-empty so the check below proves a refused decode clears it, not
        // merely that it adds nothing.
        QVector<std::uint16_t> pixels{1, 2, 3};
        QCOMPARE(int(decodeZipPicture(data, 3, &pixels)), result);
        QVERIFY(pixels.isEmpty());
    }

    // The runs the emulator draws a picture with, whatever the picture's faults: walkZipRuns
    // over a 4-pixel stride and two rows, every run reported as "y:from-to=entry".
    void walksRuns_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QString>("runs");
        const QRect all(0, 0, 4, 2);
        // Three A then five B on a 4-pixel stride: the B run starts at x 3 of row 0 and is split
        // at the row end, going on as 1:0-4; each run's end is exclusive.
        const QByteArray runs = segmentsZip(4, 2, {{1, hexBytes("02 00 04 01")}});
        QTest::newRow("runs across a row end") << runs << all << "0:0-3=1111 0:3-4=2222 1:0-4=2222";
        // The wanted rectangle clips runs: only row 1, x 1 up to 3, is reported.
        QTest::newRow("only the wanted pixels") << runs << QRect(1, 1, 2, 1) << "1:1-3=2222";
        // 09 00 is ten A, two more than the 8 pixels, so 03 01 finds no row left.
        QTest::newRow("codes past the last row place nothing")
            << segmentsZip(4, 2, {{1, hexBytes("09 00 03 01")}}) << all << "0:0-4=1111 1:0-4=1111";
        // Segments go on where the one before stopped: index bytes 01 00 give B then A, and the
        // second segment's six B cover 0:2-4 and all of row 1.
        QTest::newRow("index bytes, then runs")
            << segmentsZip(4, 2, {{0, hexBytes("01 00")}, {1, hexBytes("05 01")}}) << all
            << "0:0-1=2222 0:1-2=1111 0:2-4=2222 1:0-4=2222";
        // The coding-2 segment moves nothing, so the next segment's single index byte lands at
        // 0:0.
        QTest::newRow("a segment of coding 2 is passed over")
            << segmentsZip(4, 2, {{2, hexBytes("00 00")}, {0, hexBytes("01")}}) << all << "0:0-1=2222";
        // 01 00 is two A; the lone 05 after it is not a pair and places nothing.
        QTest::newRow("odd last run byte ignored") << segmentsZip(4, 2, {{1, hexBytes("01 00 05")}}) << all
                                                  << "0:0-2=1111";
        // Four code bytes are announced but two exist, and then no run is reported at all, not
        // even the first.
        QTest::newRow("codes cut: nothing") << segmentsZip(4, 2, {{1, hexBytes("07 00")}}, 4) << all << "";
        // 300 bytes end inside the palette block.
        QTest::newRow("a block cut: nothing") << segmentsZip(4, 2, {{1, hexBytes("07 00")}}).left(300) << all << "";
    }

    void walksRuns()
    {
        QFETCH(QByteArray, data);
        QFETCH(QRect, wanted);
        QFETCH(QString, runs);
        ZipHeader header;
        QVERIFY(parseZipHeader(data, &header));
        QStringList got;
        // The entry mapper returns palette words unchanged, so reports show the raw 1111 or 2222;
        // stride 4 and 2 rows match the pictures built above.
        walkZipRuns(header.segmentCount, MemorySource{data}, 4, 2, wanted, [](std::uint16_t e) { return e; },
                    [&got](int y, int from, int to, std::uint16_t entry) {
                        got << QStringLiteral("%1:%2-%3=%4").arg(y).arg(from).arg(to).arg(entry, 4, 16);
                    });
        QCOMPARE(got.join(QLatin1Char(' ')), runs);
    }

    void gifFrameDescriptorBytes()
    {
        GifFrameDescriptor frame;
        frame.address = 0x01020304;
        frame.width = 320;
        frame.height = 240;
        frame.length = 0xABCDEF;
        frame.format = ARGB4444;
        const QByteArray bytes = serializeGifFrameDescriptor(frame);
        // The address as four little-endian bytes, four zero bytes, width 320 and height 240 as
        // little-endian words, the length in three bytes and the format in the last, 16 bytes in
        // all.
        QCOMPARE(bytes, hexBytes("04 03 02 01 00 00 00 00 40 01 F0 00 EF CD AB 02"));
        GifFrameDescriptor back;
        QVERIFY(parseGifFrameDescriptor(bytes, 0, &back));
        QCOMPARE(back.address, frame.address);
        QCOMPARE(back.width, 320);
        QCOMPARE(back.height, 240);
        QCOMPARE(back.length, 0xABCDEFu);
        QCOMPARE(back.format, 2);
        // The 16 bytes hold only the descriptor read at 0, so asking with 1 fails.
        QVERIFY(!parseGifFrameDescriptor(bytes, 1, &back));
    }

    void paddedWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("padding");
        QTest::addColumn<int>("expected");
        // With padding a width rounds up to a multiple of 4 (5 to 8, 10 to 12) while 0 and exact
        // multiples stay; without padding it is unchanged.
        QTest::newRow("0 padded") << 0 << true << 0;
        QTest::newRow("1 padded") << 1 << true << 4;
        QTest::newRow("4 padded") << 4 << true << 4;
        QTest::newRow("5 padded") << 5 << true << 8;
        QTest::newRow("8 padded") << 8 << true << 8;
        QTest::newRow("10 padded") << 10 << true << 12;
        QTest::newRow("5 plain") << 5 << false << 5;
    }

    void paddedWidths()
    {
        QFETCH(int, width);
        QFETCH(bool, padding);
        QFETCH(int, expected);
        QCOMPARE(paddedWidth(width, padding), expected);
    }
};

QTEST_GUILESS_MAIN(TestPictureFormat)
#include "tst_pictureformat.moc"
