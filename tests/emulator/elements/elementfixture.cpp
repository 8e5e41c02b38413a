/*
 * Builds the flash images the element tests run on and the helpers around them. buildElementImage
 * appends the block font, icons, static texts, sounds and page 0's vice list through one
 * ImageBuilder, then writes their start words and counts. startElements starts the engine on that
 * image, clears the runtime state and paints the page background. displayRecord, viceRecord and
 * PayloadWriter build the records the tests place in element lists. The remaining functions read
 * or clear engine globals, write variable memory, or run the external zbarimg tool on a rendered
 * picture.
 */
#include "tests/emulator/elements/elementfixture.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/registration.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/engineruntime.h"
#include "emulator/engine/enginestate.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/variables.h"
#include "shared/elementrecords.h"
#include "shared/flashimage.h"
#include "shared/fontbinformat.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace vimbrel::test {

namespace fb = pelmora::fontbin;
namespace fl = pelmora::flash;
namespace er = pelmora::elements;

// The font header's widths and the glyph bitmaps both come from this function, so tests can
// predict the width of any drawn string from it.
int fixtureInkWidth(int c)
{
    return c == 'W' ? 6 : c == '*' ? 3 : c == '.' ? 2 : 4;
}

namespace {

// Each printable character's glyph is `h` rows of `(w + 7) / 8` bytes, with the leftmost ink
// pixels set from the most significant bit. With w = 8, 'W' has 6 pixels of ink, so every row is
// 0xFC.
QByteArray blockFont(int w, int h)
{
    fb::Header header;
    header.tag[0] = 'A';
    header.tag[1] = 'S';
    header.width = w;
    header.height = h;
    header.startCode = 0xFFFF;
    header.endCode = 0xFFFF;
    for (int c = 0x20; c <= 0x7E; ++c)
        header.asciiWidths[c - 0x20] = quint8(c == ' ' ? 0 : fixtureInkWidth(c));
    QByteArray file = fb::serializeHeader(header);
    const int rowBytes = (w + 7) / 8;
    for (int c = 0x20; c <= 0x7E; ++c) {
        QByteArray glyph(rowBytes * h, '\0');
        // Ink is clipped to the cell width, but the header width set above is not clipped, so with
        // w = 4 'W' is drawn 4 pixels wide while its header width is 6.
        const int ink = c == ' ' ? 0 : qMin(w, fixtureInkWidth(c));
        for (int r = 0; r < h; ++r)
            for (int x = 0; x < ink; ++x)
                glyph[r * rowBytes + x / 8] = char(glyph[r * rowBytes + x / 8] | (0x80 >> (x % 8)));
        file += glyph;
    }
    return file;
}

QByteArray u32Bytes(quint32 v)
{
    QByteArray b(4, '\0');
    fl::putU32(reinterpret_cast<uchar *>(b.data()), v);
    return b;
}

}  // namespace

ElementImage buildElementImage(const ElementImageParts &parts)
{
    ImageBuilder builder;
    builder.settings.panelWidth = quint16(parts.width);
    builder.settings.panelHeight = quint16(parts.height);
    builder.settings.modelIndex = parts.modelIndex;
    ElementImage result;
    result.font = builder.append(blockFont(parts.fontWidth, parts.fontHeight));
    // The font part is a two-word entry: the font's address followed by a zero word.
    builder.setWord(fl::FontPartStart, builder.append(u32Bytes(result.font) + u32Bytes(0)));
    builder.setWord(fl::FontCount, 1);

    QVector<quint32> iconData;
    for (const FixtureIcon &icon : parts.icons) {
        QByteArray pixels;
        for (int i = 0; i < icon.width * icon.height; ++i)
            pixels += char(icon.rgb565 & 0xFF) + QByteArray(1, char(icon.rgb565 >> 8));
        iconData.append(builder.append(pixels));
    }
    // The descriptors are appended one after another, so the part start is the first descriptor's
    // address. With no icons the start stays 0 and the count is 0.
    quint32 table = 0;
    for (int i = 0; i < parts.icons.size(); ++i) {
        const FixtureIcon &icon = parts.icons.at(i);
        const quint32 at = builder.appendDescriptor(iconData.at(i), icon.width, icon.height,
                                                    quint32(icon.width * icon.height * 2), 0);
        if (i == 0)
            table = at;
    }
    builder.setWord(fl::IconPartStart, table);
    builder.setWord(fl::IconCount, quint32(parts.icons.size()));

    QByteArray constantTable;
    for (const QByteArray &text : parts.constantTexts) {
        // Record layout: bytes 0 and 1 are colour, bytes 2 and 3 stay zero, bytes 4 and 5 hold the
        // text length low byte first, and the text follows.
        QByteArray record(6, '\0');
        record[0] = char(0xFF);  // colour 0x00FFFF... low byte first
        record[1] = char(0xFF);
        record[4] = char(text.size() & 0xFF);
        record[5] = char(text.size() >> 8);
        constantTable += u32Bytes(builder.append(record + text));
    }
    // The start word is written only when there are texts, but the count is written in every case.
    if (!constantTable.isEmpty())
        builder.setWord(fl::ConstantTextStart, builder.append(constantTable));
    builder.setWord(fl::ConstantTextCount, quint32(parts.constantTexts.size()));

    QByteArray soundTable;
    for (const QByteArray &sound : parts.sounds)
        soundTable += u32Bytes(builder.append(sound)) + u32Bytes(quint32(sound.size()));
    if (!soundTable.isEmpty())
        builder.setWord(fl::SoundPartStart, builder.append(soundTable));
    builder.setWord(fl::SoundCount, quint32(parts.sounds.size()));

    if (!parts.viceList.isEmpty()) {
        const quint32 list = builder.append(parts.viceList);
        QByteArray entry = u32Bytes(list);
        // The vice part entry is the list's address followed by its length as 16 bits, low byte
        // first. There is one entry, for page 0.
        entry += char(parts.viceList.size() & 0xFF);
        entry += char(parts.viceList.size() >> 8);
        builder.setWord(fl::VicePartStart, builder.append(entry));
        builder.setWord(fl::VicePageCount, 1);
    }
    result.image = builder.build();
    return result;
}

void startElements(const ElementImage &image, quint16 pageColour565)
{
    // startEngine runs first; the runtime, the element lists and the element state are then
    // cleared so that no state is left over from an earlier test.
    startEngine(image.image);
    resetEngineRuntime();
    resetElementLists();
    elements::resetElementRuntime();
    engine.currentPagePicture = PagePicture();
    engine.currentPagePicture.format = 16;
    engine.currentPagePicture.lengthOrColour = pageColour565;
    fillDisplayRect(0, 0, engine.screenWidth, engine.screenHeight, pageColour565);
    // The filled display is copied as the page background layer.
    engine.layers.pageBackgroundLayer = engine.layers.displayLayer.copy();
}

QByteArray displayRecord(int code, const QByteArray &payload, quint16 parameterAddr, int flag, bool bit7)
{
    QByteArray record(er::kDisplayHeaderSize, '\0');
    auto *p = reinterpret_cast<uchar *>(record.data());
    p[0] = uchar(code);
    p[1] = uchar(flag);
    er::putU16(p + 2, parameterAddr);
    // Only the low 7 bits of the payload size are kept, and bit7 sets the top bit. A 3-byte
    // payload with bit7 gives 0x83, and a 130-byte payload wraps to 2.
    p[4] = uchar((payload.size() & 0x7F) | (bit7 ? 0x80 : 0));
    return record + payload;
}

QByteArray viceRecord(quint16 owner, int code, const QByteArray &payload, int lengthByte)
{
    // The display header starts at offset 2, after the owner. Its flag byte stays zero and its
    // parameter address is kNoAddress. The length byte is written as given rather than taken from
    // the payload.
    QByteArray record(2 + er::kDisplayHeaderSize, '\0');
    auto *p = reinterpret_cast<uchar *>(record.data());
    er::putU16(p, owner);
    p[2] = uchar(code);
    er::putU16(p + 4, er::kNoAddress);
    p[6] = uchar(lengthByte);
    return record + payload;
}

PayloadWriter &PayloadWriter::u8(int v)
{
    m_data += char(v & 0xFF);
    return *this;
}

PayloadWriter &PayloadWriter::u16(int v)
{
    // Writes low byte first, so 0x1234 becomes 34 12.
    return u8(v).u8(v >> 8);
}

PayloadWriter &PayloadWriter::u24(quint32 v)
{
    // 0x123456 becomes 56 34 12.
    return u8(int(v)).u8(int(v >> 8)).u8(int(v >> 16));
}

PayloadWriter &PayloadWriter::bytes(const QByteArray &b)
{
    m_data += b;
    return *this;
}

MediaFlags mediaFlags()
{
    const MediaRequests &m = engineRuntime.media;
    MediaFlags f;
    f.wavPlayRequest = m.wavPlayRequest;
    f.musicStopRequest = m.musicStopRequest;
    f.cameraStartRequest = m.cameraStartRequest;
    f.cameraCloseRequest = m.cameraCloseRequest;
    // The camera window and direction come from the global cameraRequest, not from
    // engineRuntime.media.
    const PageCameraRequest &c = cameraRequest;
    f.cameraWindow = QRect(c.x, c.y, c.width, c.height);
    f.cameraDirection = c.direction;
    return f;
}

// Only the four request counters are cleared; the camera window and direction are left as they
// are.
void clearMediaFlags()
{
    MediaRequests &m = engineRuntime.media;
    m.wavPlayRequest = 0;
    m.musicStopRequest = 0;
    m.cameraStartRequest = 0;
    m.cameraCloseRequest = 0;
}

QString decodeQrWithZbar(const QImage &image)
{
    // The temporary directory and the PNG inside it are removed when the function returns.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("qr.png"));
    image.save(path);
    QProcess zbar;
    zbar.start(QStandardPaths::findExecutable(QStringLiteral("zbarimg")), {"--raw", "-q", path});
    // Waits up to 30 seconds. If zbarimg is not found, the process has no program to start and the
    // result is empty.
    zbar.waitForFinished(30000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

bool zbarInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty();
}

QRgb rgbOf565(quint16 v)
{
    return rgb565ToArgb(v);
}

void putVariableBytes(quint16 address, const QByteArray &bytes)
{
    // Variable addresses count 16-bit words, so address 0x1000 starts at byte 0x2000.
    writeVariableBytes(2u * address, bytes.constData(), bytes.size());
}

}  // namespace vimbrel::test
