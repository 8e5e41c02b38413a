#include "tools/wavconvert/soundconversion.h"

#include <cstring>

namespace sondrel {

namespace {
constexpr int kPwmMidpoint = 0x7FFF;
constexpr int kFadeWords = 100;

int s16At(const QByteArray &data, qint64 at)
{
    const auto *p = reinterpret_cast<const uchar *>(data.constData()) + at;
    return qint16(quint16(p[0] | (p[1] << 8)));
}

void putU16(QByteArray &data, qint64 at, int value)
{
    data[int(at)] = char(value & 0xFF);
    data[int(at + 1)] = char((value >> 8) & 0xFF);
}

QString baseOfBinPath(const QString &binPath)
{
    return binPath.endsWith(QStringLiteral(".bin")) ? binPath.left(binPath.size() - 4) : binPath;
}
}  // namespace

int speedDivisor(int speedIndex)
{
    return 1 << qBound(0, speedIndex, 4);
}

float gainFactor(int gainIndex)
{
    const float step = 0.1f;
    const float base = 0.5f;
    return float(gainIndex) * step + base;
}

qint64 outputSampleBytes(const WavHeaderInfo &info, const ConversionSettings &settings, bool *eightBitFileAs16)
{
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
    return size / speedDivisor(settings.speedIndex);
}

bool extractSamples(const QByteArray &file, const WavHeaderInfo &info, const ConversionSettings &settings,
                    qint64 outputSize, QByteArray *samples)
{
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
        const int high = sixteen ? 1 : 0;  // the high byte of a 16-bit sample
        if (!twoChannels || settings.channel != RightChannel)
            picks[pickCount++] = high;
        if (twoChannels && settings.channel != LeftChannel)
            picks[pickCount++] = sampleBytes + high;
    }
    const qint64 step = qint64(frameSize) * speedDivisor(settings.speedIndex);
    const qint64 end = qMin<qint64>(info.dataOffset + info.dataSize, file.size());
    qint64 out = 0;
    for (qint64 frame = info.dataOffset; frame + frameSize <= end; frame += step) {
        for (int i = 0; i < pickCount; ++i) {
            if (out >= outputSize)
                return true;
            (*samples)[int(out++)] = file[int(frame + picks[i])];
        }
        if (out >= outputSize)
            return true;
    }
    return true;
}

void unsignedToSignedBytes(QByteArray &samples)
{
    for (char &byte : samples)
        byte = char(uchar(byte) ^ 0x80);
}

void applyGain(QByteArray &samples, const ConversionSettings &settings)
{
    if (settings.gainIndex == kUnityGainIndex)
        return;
    const double gain = gainFactor(settings.gainIndex);
    if (settings.eightBit) {
        for (char &byte : samples) {
            const int value = int(double(qint8(byte)) * gain);
            byte = char(qBound(-127, value, 127));
        }
    } else {
        for (qint64 at = 0; at + 1 < samples.size(); at += 2) {
            const int value = int(double(s16At(samples, at)) * gain);
            putU16(samples, at, qBound(-32767, value, 32767));
        }
    }
}

void applyPwmOffset(QByteArray &samples, const ConversionSettings &settings)
{
    if (!settings.pwm)
        return;
    if (settings.eightBit) {
        for (char &byte : samples)
            byte = char(uchar(byte) + 127);
    } else {
        for (qint64 at = 0; at + 1 < samples.size(); at += 2)
            putU16(samples, at, (s16At(samples, at) + kPwmMidpoint) & 0xFFFF);
    }
}

bool convertSamples(const QByteArray &file, const WavHeaderInfo &info, const ConversionSettings &settings,
                    qint64 outputSize, QByteArray *samples)
{
    if (!extractSamples(file, info, settings, outputSize, samples))
        return false;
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
        for (int i = 0; i < 128; ++i)
            data.append(char(i));
        data.append(samples);
        for (int i = 127; i >= 0; --i)
            data.append(char(i));
        return data;
    }
    data = samples;
    // Fade the last words toward the midpoint: the j-th of them (from the earliest)
    // keeps 1/(j+1) of its distance from the midpoint, on the same side.
    const qint64 words = data.size() / 2;
    const qint64 first = qMax<qint64>(0, words - kFadeWords);
    for (qint64 w = first; w < words; ++w) {
        const int j = int(w - first);
        const auto *p = reinterpret_cast<const uchar *>(data.constData()) + 2 * w;
        const int distance = int(p[0] | (p[1] << 8)) - kPwmMidpoint;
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
    return baseOfBinPath(binPath) + QLatin1Char('-') + QString::number(index) + QStringLiteral(".bin");
}

}  // namespace sondrel
