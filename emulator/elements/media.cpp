/*
 * Renders qrcode elements from variable text onto the display or overlay layer. wav_play turns a
 * sound number into a SoundRequest, built from the flash sound table or, on the video model, from
 * a Music folder file, and posts it for the frame loop.
 */
#include "emulator/elements/media.h"

#include "emulator/elements/elementstate.h"
#include "emulator/elements/elementsupport.h"
#include "emulator/elements/kindfields.h"
#include "emulator/elements/mediarequests.h"
#include "emulator/engine/elementlists.h"
#include "emulator/engine/flashaccess.h"
#include "emulator/engine/layers.h"
#include "emulator/engine/variables.h"
#include "shared/flashimage.h"
#include "shared/qrsymbol.h"
#include "shared/resourceparts.h"

namespace vimbrel::elements {

namespace fl = pelmora::flash;

namespace {

constexpr int kVideoModel = 5;

}  // namespace

QByteArray qrcodeText(quint32 byteAddress, quint16 byteLength)
{
    QByteArray window(2 * int(byteLength), '\0');
    readVariableBytes(byteAddress, window.data(), window.size());
    // The window is twice byteLength bytes; text stops at the first zero byte, or fills the window
    // when there is none.
    const int end = window.indexOf('\0');
    return end < 0 ? window : window.left(end);
}

QImage qrcode_render(const QByteArray &text, int width, int height)
{
    return pelmora::qr::renderSymbol(text, width, height);
}

int qrcodeSide(int size)
{
    const int screenSide = qMin(qBound(1, int(engine.screenWidth), kMaxScreenSide),
                                qBound(1, int(engine.screenHeight), kMaxScreenSide));
    // The size is bounded to 0..kQrcodeMaxSize and scaled by 50. On a 480x272 screen, size 3 gives
    // 150 and size 8 gives 400, cut to 272.
    return qMin(qBound(0, size, kQrcodeMaxSize) * 50, screenSide);
}

QrcodeFields qrcodeFields(quint8 mode, const QByteArray &record)
{
    namespace qf = pelmora::records::qrcode;
    const Payload p = readPayload(mode, record, qf::layout.payloadLength);
    QrcodeFields f;
    f.writeAddr = quint16(payloadField(p, qf::writeAddr));
    f.byteLength = quint16(payloadField(p, qf::byteLength));
    f.x = int(payloadField(p, qf::x)) + popupOffsetX();
    f.y = int(payloadField(p, qf::y)) + popupOffsetY();
    f.size = quint8(payloadField(p, qf::size));
    return f;
}

void qrcode_show(quint8 mode, const QByteArray &record)
{
    const QrcodeFields f = qrcodeFields(mode, record);
    const int x = f.x, y = f.y;
    const int side = qrcodeSide(f.size);
    // The designer writes the content as UTF-8: its bytes are encoded as they stand.
    const QImage symbol = qrcode_render(qrcodeText(quint16(2u * f.writeAddr), f.byteLength), side, side)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The overlay flag of the record decides whether the symbol lands on the overlay layer or on
    // the display layer.
    QImage &target = overlayFlag(record) ? engine.layers.overlayLayer : engine.layers.displayLayer;
    copyLayerRect(0, 0, symbol, x, y, symbol.width(), symbol.height(), target);
}

void wav_play(quint16 v, const QString &imageFolder)
{
    if (v == 0) {
        // Stopping drops any waiting request, clears the sound variable and the playing state, and
        // asks the frame loop to stop the music.
        soundRequests().take();
        writeVariable(kSoundVariable, 0);
        elementRuntime.musicPlaying = 0;
        requestMusicStop();
        return;
    }
    const bool videoModel = engine.modelIndex == kVideoModel;
    // 0x8000 is repeat with sound number 0; only the video model goes on, since there it names a
    // music file key.
    if (v == 0x8000 && !videoModel)
        return;
    SoundRequest request;
    request.repeat = v & 0x8000;
    const quint32 n = v & 0x7FFF;
    bool ready = false;
    if (n >= 1 && n <= engine.directory[fl::SoundCount]) {
        const quint64 entry = quint64(engine.directory[fl::SoundPartStart]) + quint64(pelmora::parts::kWavEntrySize) * (n - 1);
        const pelmora::parts::AddressCount sound = readAddressCountEntry(entry);
        const quint32 address = sound.address;
        // The length is rounded down to an even count of bytes so only whole 16-bit samples are
        // read.
        const quint32 length = sound.count & ~1u;
        // Only sound data that lie wholly in the image are converted.
        if (length > 0 && flashSpanInside(entry, pelmora::parts::kWavEntrySize) && flashSpanInside(address, length)) {
            request.pcm.resize(int(length));
            flashRead(request.pcm.data(), address, qint32(length));
            auto *samples = reinterpret_cast<uchar *>(request.pcm.data());
            for (quint32 i = 0; i + 1 < length; i += 2) {
                // Each little-endian sample has 0x7FFF subtracted modulo 2^16: 0x8000 becomes
                // 0x0001 and 0x0000 becomes 0x8001.
                const quint16 s = quint16(samples[i] | samples[i + 1] << 8) - 0x7FFF;
                samples[i] = uchar(s);
                samples[i + 1] = uchar(s >> 8);
            }
            ready = true;
        }
    }
    if (videoModel) {
        // The file key is the sound number minus one in four digits: n 3 gives "0002". The PCM
        // data read above are discarded, and the request counts as ready whether or not the table
        // lookup succeeded.
        const QString key = QString::asprintf("%04d", int(n) - 1);
        const QString folder = imageFolder.isEmpty() ? loadedImageFolder() : imageFolder;
        request.pcm.clear();
        request.musicFilePath = imageMediaFileOf(folder, QStringLiteral("Music"), key, QDir::Name);
        ready = true;
    }
    // The request is complete before the frame loop is told of it.
    if (ready) {
        soundRequests().post(std::move(request));
        requestWavPlay();
    }
}

}  // namespace vimbrel::elements
