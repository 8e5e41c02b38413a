// Times the conversion of a 60-second 16-bit mono WAV file (44,100 samples per second)
// with the converter's default settings (left channel, 16 bits, 1:1, gain 1.0, PWM
// output): reading the file, converting, writing the bin file and its address text.
// When sox is installed it runs `sox in.wav -t raw -e unsigned -b 16 out.raw` on the
// same file. Each side is run five times; the best time counts.
#include "shared/fileio.h"
#include "tools/wavconvert/soundconversion.h"
#include "tools/wavconvert/wavfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtEndian>
#include <cmath>

namespace {
// Builds a PCM WAV in memory with a 44-byte header: 60 s at 44,100 Hz is 2,646,000 mono samples of
// 2 bytes, so 5,292,000 data bytes.
QByteArray sixtySecondWav()
{
    const int rate = 44100;
    const int samples = rate * 60;
    QByteArray data(samples * 2, '\0');
    for (int i = 0; i < samples; ++i) {
        // A 440 Hz sine at amplitude 12000 stays within the qint16 range, so the cast never wraps.
        const auto value = qint16(12000 * std::sin(i * 2 * M_PI * 440.0 / rate));
        qToLittleEndian<qint16>(value, data.data() + 2 * i);
    }
    QByteArray head(44, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian<quint32>(v, head.data() + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian<quint16>(v, head.data() + at); };
    head.replace(0, 4, "RIFF");
    // The RIFF size counts all bytes after its own 8: the 36 remaining header bytes plus the data,
    // here 5,292,036.
    put32(4, quint32(36 + data.size()));
    head.replace(8, 8, "WAVEfmt ");
    // The fmt chunk: length 16, format 1 (PCM), 1 channel, the rate, a byte rate of rate × 2 =
    // 88,200, block align 2 and 16 bits.
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, rate);
    put32(28, rate * 2);
    put16(32, 2);
    put16(34, 16);
    head.replace(36, 4, "data");
    put32(40, quint32(data.size()));
    return head + data;
}

// Runs every step of a conversion in order; any failed step returns false and main stops with exit
// code 1.
bool convert(const QString &wavPath, const QString &binPath)
{
    QByteArray file;
    if (!pelmora::readWholeFile(wavPath, &file))
        return false;
    const sondrel::WavReading reading = sondrel::readWavHeader(file);
    if (reading.status != sondrel::WavReading::Ok)
        return false;
    // Default-constructed settings are the converter's defaults named in the header comment.
    const sondrel::ConversionSettings settings;
    // The output size is computed first and handed to convertSamples along with the file.
    const qint64 size = sondrel::outputSampleBytes(reading.info, settings);
    QByteArray samples;
    if (!sondrel::convertSamples(file, reading.info, settings, size, &samples))
        return false;
    const QByteArray bin = sondrel::framedBinData(samples, settings);
    const QString text = sondrel::addrRecordHead(wavPath, reading.info, settings) + sondrel::addrRecordTail(bin.size());
    // Because of &&, the address text is written only after the bin file was written.
    return pelmora::writeFileAtomically(binPath, bin)
           && pelmora::writeFileAtomically(sondrel::addrTextPath(binPath), text.toLocal8Bit());
}
}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("in.wav"));
    pelmora::writeFileAtomically(wav, sixtySecondWav());

    // 1e18 only seeds the minimum; the first run always replaces it.
    double best = 1e18;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        // Every run writes the same out.bin, so each one overwrites the previous output.
        if (!convert(wav, dir.filePath(QStringLiteral("out.bin")))) {
            out << "conversion failed\n";
            return 1;
        }
        best = qMin(best, timer.nsecsElapsed() / 1e6);
    }
    out << QStringLiteral("Sondrel 60 s 16-bit mono, defaults: best of 5 %1 ms\n").arg(best, 0, 'f', 2);

    // The sox comparison is optional; without sox the program ends with exit code 0 after the
    // first line.
    const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    if (sox.isEmpty())
        return 0;
    double soxBest = 1e18;
    for (int run = 0; run < 5; ++run) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(sox, {wav, QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-e"),
                            QStringLiteral("unsigned"), QStringLiteral("-b"), QStringLiteral("16"),
                            dir.filePath(QStringLiteral("out.raw"))});
        // With -1 there is no time limit; the time includes starting the process and ends when sox
        // exits, whatever its exit status.
        process.waitForFinished(-1);
        soxBest = qMin(soxBest, timer.nsecsElapsed() / 1e6);
    }
    out << QStringLiteral("sox in.wav -t raw -e unsigned -b 16 out.raw: best of 5 %1 ms\n").arg(soxBest, 0, 'f', 2);
    // A ratio above 1 means the converter was faster than sox.
    out << QStringLiteral("ratio (sox time over Sondrel time): %1\n").arg(soxBest / best, 0, 'f', 2);
    return 0;
}
