#pragma once
// A sound bin made by Sondrel's conversion from a small mono 16-bit WAV.

#include "tests/tools/wavconvert/wavfixture.h"
#include "tools/wavconvert/soundconversion.h"

#include <QByteArray>
#include <initializer_list>

namespace soundfixture {

// The framed sound bin of the given samples at 8000 Hz; empty when the conversion fails.
inline QByteArray soundBin(std::initializer_list<int> samples)
{
    const QByteArray wav = wavfixture::wav(1, 16, 8000, wavfixture::words(samples));
    const sondrel::WavReading reading = sondrel::readWavHeader(wav);
    if (reading.status != sondrel::WavReading::Ok)
        return {};
    sondrel::ConversionSettings conv;
    QByteArray converted;
    if (!sondrel::convertSamples(wav, reading.info, conv, sondrel::outputSampleBytes(reading.info, conv), &converted))
        return {};
    return sondrel::framedBinData(converted, conv);
}

}  // namespace soundfixture
