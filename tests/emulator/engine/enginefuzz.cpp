/*
 * Builds a seed flash image with pictures in many stored forms, an icon table and a font, and runs
 * the engine's picture, glyph and text paths over any image with arguments taken from a steering
 * byte string. fuzzSeedImage appends picture data and 12-byte descriptors through ImageBuilder,
 * then sets the icon and font directory words. exerciseEngine resets the engine, loads the image
 * and creates layers no larger than 128 x 96. It then draws the page and pop-up picture settings,
 * up to 16 icons with four further picture calls each, a page background, seven text modes through
 * every text and glyph entry point, and finally the built-in text. Every argument it does not
 * compute comes from steerByte.
 */
#include "tests/emulator/engine/enginefuzz.h"

#include "emulator/engine/builtinascii.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/picturedecode.h"
#include "emulator/engine/pictures.h"
#include "emulator/engine/text.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"
#include "shared/fontbinformat.h"
#include "shared/pictureformat.h"
#include "tests/emulator/engine/imagebuilder.h"
#include "tests/emulator/engine/picturepixel.h"

namespace vimbrel::test {

namespace pic = pelmora::picture;
namespace fb = pelmora::fontbin;
namespace fl = pelmora::flash;

namespace {

// Lays out header, both palette blocks, then both code streams; for 17 x 10 the 170 pixels split
// into 85 one-byte codes in segment 0 and a single pair (84, 85) in segment 1.
QByteArray zipPicture(int width, int height, int format)
{
    pic::ZipHeader header;
    header.width = width;
    header.height = height;
    header.segmentCount = 2;
    header.format = format;
    QByteArray blocks;
    QByteArray codes;
    const int pixels = width * height;
    for (int s = 0; s < 2; ++s) {
        pic::ZipPaletteBlock block;
        // The palette entries differ only by the segment number; as std::uint16_t the sum wraps,
        // so entry 255 of segment 1 becomes 0.
        for (int i = 0; i < 256; ++i)
            block.palette[i] = std::uint16_t(i * 257 + s);
        QByteArray segment;
        // Segment 0 takes the rounded-down half and segment 1 the rest: 171 pixels give 85 and 86.
        const int count = s == 0 ? pixels / 2 : pixels - pixels / 2;
        if (s == 0) {
            block.coding = 0;
            for (int i = 0; i < count; ++i)
                segment.append(char(i));
        } else {
            block.coding = 1;
            // Emits two bytes per 256 pixels, min(left, 256) - 1 and the low byte of left: 300
            // pixels give (255, 44) then (43, 44).
            for (int left = count; left > 0; left -= 256) {
                segment.append(char(qMin(left, 256) - 1));
                segment.append(char(left));
            }
        }
        // Each block records only its own segment's byte count.
        block.codeLength = quint32(segment.size());
        QByteArray b(pic::kZipPaletteBlockSize, '\0');
        pic::serializePaletteBlock(block, b.data());
        blocks += b;
        codes += segment;
    }
    return pic::serializeZipHeader(header) + blocks + codes;
}

// Fills the body up to the size expectedFileSize derives from this header, with the low byte of i
// * 7 at each offset i; asciiWidths cycle 0..11 over the 95 entries.
QByteArray fontFile()
{
    fb::Header header;
    header.tag[0] = 'G';
    header.tag[1] = 'B';
    header.width = 12;
    header.height = 12;
    header.pixelFormat = 1;
    header.startCode = 0xB0A1;
    header.endCode = 0xB0FE;
    for (int i = 0; i < 95; ++i)
        header.asciiWidths[i] = quint8(i % 12);
    QByteArray file = fb::serializeHeader(header);
    const qint64 size = fb::expectedFileSize(header);
    for (qint64 i = file.size(); i < size; ++i)
        file.append(char(i * 7));
    return file;
}

// Hands out steer bytes cyclically through the caller's counter; an empty steer gives 0 for every
// request, so a pass still runs with all-zero choices.
quint8 steerByte(const QByteArray &steer, int &at)
{
    if (steer.isEmpty())
        return 0;
    const quint8 b = quint8(steer[at % steer.size()]);
    ++at;
    return b;
}

}  // namespace

QByteArray fuzzSeedImage()
{
    ImageBuilder builder;
    builder.settings.panelWidth = 96;
    builder.settings.panelHeight = 64;
    builder.settings.modelIndex = 3;
    builder.settings.nandFlash = true;
    QByteArray icons;
    // The plain forms carry buffers sized for 20 x 10 pixels while their descriptors say 17 x 10;
    // format 16 has no data, address 0 and 0x07E0 in the length slot, the value kGreen has in the
    // page fixtures.
    const struct { int format; QByteArray data; int w; int h; } pictures[] = {
        {0, QByteArray(20 * 10 * 2, '\x35'), 17, 10},
        {1, QByteArray(20 * 10 * 2, '\x00'), 17, 10},
        {2, QByteArray(20 * 10 * 2, '\x8F'), 17, 10},
        {3, zipPicture(17, 10, 3), 17, 10},
        {4, zipPicture(17, 10, 4), 17, 10},
        {5, zipPicture(17, 10, 5), 17, 10},
        {6, QByteArray(20 * 10 * 4, '\x7F'), 17, 10},
        {8, QByteArray(20 * 10 * 3, '\x44'), 17, 10},
        {16, QByteArray(), 96, 64},
    };
    for (const auto &p : pictures) {
        // An entry without data appends nothing and points at address 0.
        const quint32 address = p.data.isEmpty() ? 0 : builder.append(p.data);
        icons += descriptorBytes(address, p.w, p.h, p.data.isEmpty() ? 0x07E0 : quint32(p.data.size()), p.format);
    }
    // The descriptors are appended after all picture data; the count 9 matches the table above.
    builder.setWord(fl::IconPartStart, builder.append(icons));
    builder.setWord(fl::IconCount, 9);
    builder.setWord(fl::FontPartStart, builder.append(fontFile()));
    return builder.build();
}

void exerciseEngine(const QByteArray &image, const QByteArray &steer)
{
    resetEngineState();
    resetVariables();
    engine.flashImage = image;
    loadDeviceConfig();
    // Same start-up as startEngine, except that the layer size is capped whatever the settings
    // block says.
    createLayers(qMin<int>(engine.screenWidth, 128), qMin<int>(engine.screenHeight, 96));
    int at = 0;
    const auto next = [&]() { return steerByte(steer, at); };
    const auto word = [&]() { return quint16(next() | next() << 8); };

    engine.currentPagePicture.format = next() % 18;
    // Either the icon table's start, which lies inside the image, or a raw 16-bit word.
    engine.currentPagePicture.address = next() % 2 ? engine.directory[fl::IconPartStart] : word();
    engine.currentPagePicture.width = word();
    engine.popupWindow.open = next() % 2;
    engine.popupPicture.format = next() % 18;
    engine.popupPicture.address = word();
    engine.popupPicture.width = word();
    engine.currentLanguage = next() % 3;
    engine.pageHasEncoder = next() % 2;
    engine.iconRedrawMode = next() % 3;
    engine.layers.overlayLayer = QImage(32, 32, QImage::Format_ARGB32_Premultiplied);

    const quint32 iconCount = engine.directory[fl::IconCount];
    // At most 16 icons however large IconCount is; the descriptor drawIcon leaves in
    // engine.lastPictureDescriptor feeds the four calls after it.
    for (quint32 n = 0; n < qMin<quint32>(iconCount, 16); ++n) {
        drawIcon(int(n), next() % 100, next() % 70, next() % 7, next() % 4 == 0);
        const PictureDescriptor d = engine.lastPictureDescriptor;
        drawPicture(next() % 90, next() % 60, engine.layers.displayLayer, next() % 20, next() % 20, d.width,
                    d.address, next() % 40, next() % 40, d.format);
        drawPictureCut(next() % 90, next() % 60, next() % 20, next() % 20, next() % 40, next() % 40, d.width,
                       d.address, word(), d.format);
        drawPictureOnto(d.width, d.height, d.address, d.length, d.format, next() % 7, next() % 90, next() % 60,
                        d.width, d.height, engine.layers.restoreLayer);
        picturePixelColour(d.address, word(), d.format);
    }
    composePageBackground(next() % 50, next() % 50, next() % 90, next() % 60, next() % 60, next() % 60);

    // The font address comes from the image; one text in four uses a steered word instead.
    const quint32 font = engine.directory[fl::FontPartStart];
    QByteArray text;
    for (int i = 0; i < 24; ++i)
        text.append(char(next()));
    for (int mode : {0, 1, 2, 3, 4, 6, 9}) {
        TextRequest r;
        r.mode = quint16(mode);
        r.fontAddress = next() % 4 == 0 ? word() : font;
        r.glyphWidth = next() % 40;
        r.glyphHeight = next() % 40;
        r.alignment = next() % 12;
        r.paint.foreground = word();
        r.paint.background = word();
        r.paint.fillBackground = next() % 2;
        r.paint.backgroundSource = next() % 4;
        r.paint.picture.format = next() % 18;
        r.paint.picture.address = word();
        r.paint.picture.width = word();
        r.drawMode = next() % 3;
        r.left = next();
        r.top = next();
        // The box ends 0 to 255 past its start, wrapped to 16 bits.
        r.right = quint16(r.left + next());
        r.bottom = quint16(r.top + next());
        r.spacing = next() % 4;
        r.lineGap = next() % 4;
        r.text = reinterpret_cast<const quint8 *>(text.constData());
        // next() % 25 keeps the length between 0 and the 24 bytes of text.
        r.length = quint16(next() % (text.size() + 1));
        drawText(r);
        drawTextOverGif(r);
        // The composed request repeats r's font, alignment, origin, text and length, with a box
        // size of its own.
        ComposedTextRequest c;
        c.mode = r.mode;
        c.fontAddress = r.fontAddress;
        c.glyphWidth = r.glyphWidth;
        c.glyphHeight = r.glyphHeight;
        c.alignment = r.alignment;
        c.x = r.left;
        c.y = r.top;
        c.boxWidth = next();
        c.boxHeight = next();
        c.text = r.text;
        c.length = r.length;
        drawTextComposed(c);
        FontRef ref;
        ref.mode = quint8(mode);
        ref.address = r.fontAddress;
        ref.glyphWidth = r.glyphWidth;
        ref.glyphHeight = r.glyphHeight;
        // The view's pixel format is steered separately from the font file's own format 1.
        ref.pixelFormat = next() % 6;
        const FontView view(ref);
        const int x = next() % 100, y = next() % 100;
        drawGlyph(view, ref.mode, r.paint, x, y, next(), r.text);
        drawGlyphOverGif(view, ref.mode, r.paint, x, y, next(), r.text);
        drawGlyphComposed(view, view.characterGlyph(ref.mode, r.text), r.paint.foreground, r.paint.background,
                          r.paint.fillBackground != 0, x, y, next());
    }
    drawBuiltinText(next(), next(), next() % 40, next() % 2, word(), word(), "Illegal UI file");
}

}  // namespace vimbrel::test
