/*
 * Parses an in-memory WAV file: it reads the fmt fields at fixed positions from byte 12, then
 * walks the chunks after the fmt chunk looking for "data". Status starts as TooShort, becomes
 * NoData once the fmt fields fit, and Ok or DataTruncated once a data chunk is met. The channel
 * and bit flags are set even when no data chunk is found.
 */
#include "tools/wavconvert/wavfile.h"

namespace sondrel {

namespace {
constexpr qint64 kFmtPosition = 12;
// 36 is one past bitsPerSample at bytes 34 and 35; block align at 32 is not read.
constexpr qint64 kFmtFieldsEnd = kFmtPosition + 24;  // through bitsPerSample

quint16 u16At(const QByteArray &data, qint64 at)
{
    // No bounds check here; callers keep at+1 inside the file.
    const auto *p = reinterpret_cast<const uchar *>(data.constData()) + at;
    return quint16(p[0] | (p[1] << 8));
}

quint32 u32At(const QByteArray &data, qint64 at)
{
    return quint32(u16At(data, at)) | (quint32(u16At(data, at + 2)) << 16);
}
}  // namespace

WavReading readWavHeader(const QByteArray &file)
{
    WavReading reading;
    const qint64 size = file.size();
    if (size < kFmtFieldsEnd)
        return reading;
    WavHeaderInfo &info = reading.info;
    const qint64 p = kFmtPosition;
    info.fmtChunkSize = u32At(file, p + 4);
    info.formatTag = u16At(file, p + 8);
    info.channelCount = u16At(file, p + 10);
    info.samplesPerSec = u32At(file, p + 12);
    info.avgBytesPerSec = u32At(file, p + 16);
    info.bitsPerSample = u16At(file, p + 22);
    reading.channelsSupported = info.channelCount == 1 || info.channelCount == 2;
    reading.bitsSupported = info.bitsPerSample == 8 || info.bitsPerSample == 16;

    reading.status = WavReading::NoData;
    // A 16-byte fmt chunk puts the first candidate chunk at 36; a fmt size past the file's end
    // skips the loop and leaves NoData.
    qint64 position = p + 8 + qint64(info.fmtChunkSize) + (info.fmtChunkSize & 1);
    while (position + 8 <= size) {
        const QByteArray id = file.mid(int(position), 4);
        // Read as qint64, so position plus a size near 4 GiB cannot overflow.
        const qint64 chunkSize = u32At(file, position + 4);
        if (id == "data") {
            info.dataSize = quint32(chunkSize);
            info.dataOffset = position + 8;
            // Offset and size stay recorded even when truncated, so extraction can clamp to the
            // file's end.
            if (info.dataOffset + chunkSize > size) {
                reading.status = WavReading::DataTruncated;
                break;
            }
            reading.status = WavReading::Ok;
        }
        // The walk goes on after a data chunk, so a later "data" chunk replaces the fields of an
        // earlier one.
        position += 8 + chunkSize + (chunkSize & 1);
    }
    return reading;
}

}  // namespace sondrel
