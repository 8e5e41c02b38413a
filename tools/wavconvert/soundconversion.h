#pragma once
// Turning the samples of a PCM WAV file into the raw sound data of a WavBin file and
// the lines of its address text.

#include "tools/wavconvert/wavfile.h"

#include <QByteArray>
#include <QString>

namespace sondrel {

enum ChannelChoice { LeftChannel = 0, RightChannel = 1, TwoChannels = 2 };

struct ConversionSettings {
    int channel = LeftChannel;  // comboBox_Channel index
    bool eightBit = false;      // comboBox_BitsSample index 0
    int speedIndex = 0;         // comboBox_Speed index: 1:1, 1:2, 1:4, 1:8, 1:16
    int gainIndex = 5;          // comboBox_Gain index: 0.5 .. 2.0 in steps of 0.1
    bool pwm = true;            // "Output PWM"
};

constexpr int kUnityGainIndex = 5;
constexpr int kPwmRampBytes = 256;   // 8-bit ramps around the samples
constexpr int kPwmTailBytes = 102;   // 16-bit tail after the samples

int speedDivisor(int speedIndex);
// The gain factor of a gain entry, in single precision as the entry computes it.
float gainFactor(int gainIndex);

// Sample bytes the conversion produces for a file of these fields. *eightBitFileAs16
// is set when a file of 8 bits per sample meets "16bits" (the size is then doubled).
qint64 outputSampleBytes(const WavHeaderInfo &info, const ConversionSettings &settings,
                         bool *eightBitFileAs16 = nullptr);

// Copies the kept samples of the file's data into a buffer of outputSize bytes (zeros
// where no sample lands). False when the settings ask for both channels of a file that
// has neither one nor two, or for a sample size other than 8 and 16 bits.
bool extractSamples(const QByteArray &file, const WavHeaderInfo &info, const ConversionSettings &settings,
                    qint64 outputSize, QByteArray *samples);

// Extraction, then (for 8-bit files, only when gain or PWM applies) the move to signed
// bytes, the gain and the PWM offset: the samples of one file before framing.
bool convertSamples(const QByteArray &file, const WavHeaderInfo &info, const ConversionSettings &settings,
                    qint64 outputSize, QByteArray *samples);

// 8-bit WAV samples are unsigned around 128; gain and PWM offset work on signed bytes.
void unsignedToSignedBytes(QByteArray &samples);
void applyGain(QByteArray &samples, const ConversionSettings &settings);
void applyPwmOffset(QByteArray &samples, const ConversionSettings &settings);
// The data of one file in the bin file: with PWM the ramps (8 bits) or the fade and
// tail (16 bits) around the samples; without it the samples as they are.
QByteArray framedBinData(const QByteArray &samples, const ConversionSettings &settings);

// Lines 1 to 4 and lines 5 to 6 of a file's address text record, each line ended by CR LF.
QString addrRecordHead(const QString &wavPath, const WavHeaderInfo &info, const ConversionSettings &settings);
QString addrRecordTail(qint64 binBytes);

// The address text's path and the numbered bin paths of the separate-files mode, made
// from the chosen bin path by taking off its own ".bin" suffix.
QString addrTextPath(const QString &binPath);
QString numberedBinPath(const QString &binPath, int index);

}  // namespace sondrel
