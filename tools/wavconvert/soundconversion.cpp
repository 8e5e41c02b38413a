/*
 * Turns the sample bytes of a parsed WAV file into bin data and address-text lines. convertSamples
 * runs a fixed order of steps. First extractSamples copies the kept bytes of each frame, at the
 * chosen speed, into a buffer sized by outputSampleBytes. Next, 8-bit files are moved to signed
 * bytes, but only when gain or PWM applies, and then applyGain and applyPwmOffset rewrite that
 * buffer in place. framedBinData adds the PWM ramps or the fade and tail, and the last helpers
 * build record text and file names from the same settings.
 */
#include "tools/wavconvert/soundconversion.h"

#include <cstring>

namespace sondrel {

namespace {
// Added to each signed 16-bit word under PWM, so -32767 becomes 0 and 0 becomes 32767; the fade
// also steers words toward it.
constexpr int kPwmMidpoint = 0x7FFF;
// Words faded before the 16-bit tail; the tail's 50 words plus one zero word make the 102 bytes of
// kPwmTailBytes.
constexpr int kFadeWords = 100;

// Writes value little-endian at bytes at and at+1, which must already exist in data.
void putU16(QByteArray &data, qint64 at, int value)
{
    data[int(at)] = char(value & 0xFF);
    data[int(at + 1)] = char((value >> 8) & 0xFF);
}

QString baseOfBinPath(const QString &binPath)
{
    // The suffix test is case-sensitive, so "x.BIN" is kept whole and "x" gains nothing to strip.
    return binPath.endsWith(QStringLiteral(".bin")) ? binPath.left(binPath.size() - 4) : binPath;
}
}  // namespace

int speedDivisor(int speedIndex)
{
    // Clamps the index to 0..4, giving 1, 2, 4, 8 or 16; an index of 7 gives 16 and -1 gives 1.
    return 1 << qBound(0, speedIndex, 4);
}

float gainFactor(int gainIndex)
{
    // index x 0.1f + 0.5f taken exactly (a double holds the sum of these small operands without loss), then
    // rounded to single precision once; two float operations round twice and give 1.4000001 for "1.4".
    const double step = double(0.1f);
    const double base = double(0.5f);
    return float(double(gainIndex) * step + base);
}

qint64 outputSampleBytes(const WavHeaderInfo &info, const ConversionSettings &settings, bool *eightBitFileAs16)
{
    // Cleared first so callers see false on every path except the 8-bit-to-16 one.
    if (eightBitFileAs16)
        *eightBitFileAs16 = false;
    qint64 size = info.dataSize;
    if (info.channelCount == 2 && settings.channel != TwoChannels)
        size /= 2;
    if (info.bitsPerSample == 16) {
        if (settings.eightBit)
            size /= 2;
    } else if (!settings.eightBit) {
        if (eightBitFileAs16)
            *eightBitFileAs16 = true;
        size *= 2;
    }
    // Example: a 40000-byte stereo 16-bit file, one channel, 8 bits, speed index 1, gives
    // 40000/2/2/2 = 5000; each division truncates.
    return size / speedDivisor(settings.speedIndex);
}

bool extractSamples(const QByteArray &file, const WavHeaderInfo &info, const ConversionSettings &settings,
                    qint64 outputSize, QByteArray *samples)
{
    // Sized and zeroed before any check, so even a false return leaves a buffer of outputSize
    // bytes.
    samples->fill('\0', int(qMax<qint64>(outputSize, 0)));
    const bool twoChannels = info.channelCount == 2;
    if (info.bitsPerSample != 8 && info.bitsPerSample != 16)
        return false;
    if (!twoChannels && settings.channel == TwoChannels)
        return false;
    const bool sixteen = info.bitsPerSample == 16;
    const int frameSize = (sixteen ? 2 : 1) * (twoChannels ? 2 : 1);
    // Byte offsets kept from each frame.
    int picks[4];
    int pickCount = 0;
    if (sixteen && !settings.eightBit) {
        if (!twoChannels || settings.channel != RightChannel) {
            picks[pickCount++] = 0;
            picks[pickCount++] = 1;
        }
        if (twoChannels && settings.channel != LeftChannel) {
            picks[pickCount++] = 2;
            picks[pickCount++] = 3;
        }
    } else {
        const int sampleBytes = sixteen ? 2 : 1;
        // Keeping only byte 1 of a little-endian sample gives its signed top 8 bits; e.g. right
        // channel of stereo 16-bit gives picks {3}.
        const int high = sixteen ? 1 : 0;  // the high byte of a 16-bit sample
        if (!twoChannels || settings.channel != RightChannel)
            picks[pickCount++] = high;
        if (twoChannels && settings.channel != LeftChannel)
            picks[pickCount++] = sampleBytes + high;
    }
    const qint64 step = qint64(frameSize) * speedDivisor(settings.speedIndex);
    // Clamped to the file's length, so a truncated data chunk is read only as far as it exists.
    const qint64 end = qMin<qint64>(info.dataOffset + info.dataSize, file.size());
    const char *in = file.constData();
    char *out = samples->data();
    qint64 written = 0;
    // step equals pickCount only at divisor 1 with every byte of the frame kept, such as stereo
    // 16-bit to both channels in 16 bits.
    if (step == pickCount && picks[0] == 0 && info.dataOffset < end) {
        // Every byte of every frame is kept: one copy.
        const qint64 whole = qMin(outputSize, (end - info.dataOffset) / frameSize * frameSize);
        std::memcpy(out, in + info.dataOffset, size_t(whole));
        return true;
    }
    // A partial last frame is dropped, and a step of divisor frames skips divisor-1 frames each
    // time.
    for (qint64 frame = info.dataOffset; frame + frameSize <= end; frame += step) {
        for (int i = 0; i < pickCount; ++i) {
            if (written >= outputSize)
                return true;
            out[written++] = in[frame + picks[i]];
        }
    }
    return true;
}

void unsignedToSignedBytes(QByteArray &samples)
{
    for (char &byte : samples)
        byte = char(uchar(byte) ^ 0x80);
}

namespace {
// Multiplies the little-endian 16-bit words of data, limited to -32767..32767.
void scaleWords(uchar *data, qint64 words, double gain)
{
    for (qint64 w = 0; w < words; ++w) {
        uchar *p = data + 2 * w;
        // The product truncates toward zero and is clamped to ±32767, so 20000 × 2.0 = 40000
        // becomes 32767 and -32768 never appears.
        const int value = qBound(-32767, int(double(qint16(p[0] | (p[1] << 8))) * gain), 32767);
        p[0] = uchar(value & 0xFF);
        p[1] = uchar((value >> 8) & 0xFF);
    }
}
}  // namespace

void applyGain(QByteArray &samples, const ConversionSettings &settings)
{
    if (settings.gainIndex == kUnityGainIndex || samples.isEmpty())
        return;
    const double gain = gainFactor(settings.gainIndex);
    uchar *data = reinterpret_cast<uchar *>(samples.data());
    if (settings.eightBit) {
        for (qint64 i = 0; i < samples.size(); ++i)
            data[i] = uchar(qBound(-127, int(double(qint8(data[i])) * gain), 127));
    } else {
        // An odd trailing byte is left unscaled by the halved count.
        scaleWords(data, samples.size() / 2, gain);
    }
}

void applyPwmOffset(QByteArray &samples, const ConversionSettings &settings)
{
    if (!settings.pwm || samples.isEmpty())
        return;
    uchar *data = reinterpret_cast<uchar *>(samples.data());
    const qint64 size = samples.size();
    if (settings.eightBit) {
        for (qint64 i = 0; i < size; ++i)
            data[i] = uchar(data[i] + 127);
    } else {
        // Stops before an odd trailing byte, which keeps its value.
        for (qint64 at = 0; at + 1 < size; at += 2) {
            const int value = ((data[at] | (data[at + 1] << 8)) + kPwmMidpoint) & 0xFFFF;
            data[at] = uchar(value & 0xFF);
            data[at + 1] = uchar(value >> 8);
        }
    }
}

bool convertSamples(const QByteArray &file, const WavHeaderInfo &info, const ConversionSettings &settings,
                    qint64 outputSize, QByteArray *samples)
{
    if (!extractSamples(file, info, settings, outputSize, samples))
        return false;
    // 16-bit sources reduced to 8 bits already hold signed high bytes, so only 8-bit files move
    // here; without gain or PWM they stay unsigned.
    if (info.bitsPerSample == 8 && (settings.gainIndex != kUnityGainIndex || settings.pwm))
        unsignedToSignedBytes(*samples);
    applyGain(*samples, settings);
    applyPwmOffset(*samples, settings);
    return true;
}

QByteArray framedBinData(const QByteArray &samples, const ConversionSettings &settings)
{
    if (!settings.pwm)
        return samples;
    QByteArray data;
    if (settings.eightBit) {
        data.reserve(samples.size() + kPwmRampBytes);
        // Ramp 0..127 before and 127..0 after the samples, 256 bytes in all, meeting 127, the
        // offset value of silence.
        for (int i = 0; i < 128; ++i)
            data.append(char(i));
        data.append(samples);
        for (int i = 127; i >= 0; --i)
            data.append(char(i));
        return data;
    }
    data.reserve(samples.size() + kPwmTailBytes);
    data.append(samples);
    // Fade the last words toward the midpoint: the j-th of them (from the earliest)
    // keeps 1/(j+1) of its distance from the midpoint, on the same side.
    const qint64 words = data.size() / 2;
    // With fewer than 100 words every word is faded, starting from the first.
    const qint64 first = qMax<qint64>(0, words - kFadeWords);
    for (qint64 w = first; w < words; ++w) {
        const int j = int(w - first);
        const auto *p = reinterpret_cast<const uchar *>(data.constData()) + 2 * w;
        const int distance = int(p[0] | (p[1] << 8)) - kPwmMidpoint;
        // Integer division toward zero keeps the side: a word of 40000 (distance 7233) at j = 3
        // becomes 32767 + 1808 = 34575.
        putU16(data, 2 * w, kPwmMidpoint + distance / (j + 1));
    }
    const int tailStart = data.size();
    data.resize(tailStart + kPwmTailBytes);
    for (int i = 0; i < 50; ++i)
        putU16(data, tailStart + 2 * i, 32112 - 655 * i);
    putU16(data, tailStart + 100, 0);
    return data;
}

QString addrRecordHead(const QString &wavPath, const WavHeaderInfo &info, const ConversionSettings &settings)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("{    //") + wavPath + crlf;
    text += settings.channel == TwoChannels ? QStringLiteral("2,   //Sound channel number")
                                            : QStringLiteral("1,   //Sound channel number");
    text += crlf;
    text += settings.eightBit ? QStringLiteral("8,   //8bits every sample") : QStringLiteral("16,  //16bits every sample");
    text += crlf;
    // The rate shrinks with the speed divisor: 44100 at speed index 2 is written as 11025.
    text += QString::number(info.samplesPerSec / quint32(speedDivisor(settings.speedIndex)))
            + QStringLiteral(",//Samples number per-second") + crlf;
    return text;
}

QString addrRecordTail(qint64 binBytes)
{
    return QString::number(binBytes) + QStringLiteral("//The bytes of Bin_File_Data_Size \r\n};\r\n");
}

QString addrTextPath(const QString &binPath)
{
    return baseOfBinPath(binPath) + QStringLiteral("-Addr.txt");
}

QString numberedBinPath(const QString &binPath, int index)
{
    if (index == 0)
        return binPath;
    // "song.bin" at index 2 gives "song-2.bin"; index 0 keeps the chosen path itself.
    return baseOfBinPath(binPath) + QLatin1Char('-') + QString::number(index) + QStringLiteral(".bin");
}

}  // namespace sondrel
