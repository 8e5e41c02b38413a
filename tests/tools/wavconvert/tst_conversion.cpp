/*
 * Checks the WAV conversion functions against files built in memory with the wavfixture helpers.
 * The functions covered are header reading with its chunk walk, output size, gain and PWM offset,
 * sample extraction, framing with fades and ramps, the address record text and the derived output
 * names. Most checks are data-driven: a _data slot fills a table of inputs and expected results,
 * and the slot of the same name fetches one row and compares. The two local helpers decode 16-bit
 * little-endian words and assemble ConversionSettings, so each row states only the values it
 * varies.
 */
#include "tests/tools/wavconvert/wavfixture.h"
#include "tools/wavconvert/soundconversion.h"
#include "tools/wavconvert/wavfile.h"

#include <QtTest>

using namespace sondrel;
using namespace wavfixture;

// Registering the status enum lets it serve as the type of a QTest column and of QFETCH.
Q_DECLARE_METATYPE(sondrel::WavReading::Status)

namespace {
// Reads the bytes as unsigned 16-bit little-endian words, low byte first; an odd trailing byte is
// dropped because the loop needs both bytes of a pair. For example, the bytes 34 12 give 0x1234.
QList<int> wordsOf(const QByteArray &data)
{
    QList<int> result;
    for (int i = 0; i + 1 < data.size(); i += 2)
        result << int(uchar(data[i]) | (uchar(data[i + 1]) << 8));
    return result;
}

// Packs the five settings the conversion functions read into one value, in the order channel,
// eight-bit output, speed index, gain index and PWM flag.
ConversionSettings settingsOf(int channel, bool eightBit, int speed, int gain, bool pwm)
{
    ConversionSettings s;
    s.channel = channel;
    s.eightBit = eightBit;
    s.speedIndex = speed;
    s.gainIndex = gain;
    s.pwm = pwm;
    return s;
}
}  // namespace

class TestConversion : public QObject
{
    Q_OBJECT
private slots:
    void readsChunks_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<WavReading::Status>("status");
        QTest::addColumn<quint32>("dataSize");
        QTest::addColumn<qint64>("dataOffset");
        const QByteArray data(1000, '\x01');
        // Offsets follow from the layout: 12 bytes of RIFF head, 24 of fmt chunk (8 of head and 16
        // of body) and 8 of data chunk head give 44. An extra chunk passed to wav lands before the
        // data chunk and adds its 8-byte head plus its body, so "INFOabcd" adds 16 and gives 60.
        QTest::newRow("plain 44-byte head") << wav(1, 16, 22050, data) << WavReading::Ok << 1000u << qint64(44);
        QTest::newRow("LIST before data") << wav(1, 16, 22050, data, chunk("LIST", "INFOabcd")) << WavReading::Ok
                                          << 1000u << qint64(60);
        // The "id3 " body of 10 bytes adds 18, giving 62, although the reader has no special case
        // for this chunk.
        QTest::newRow("unknown chunk skipped") << wav(1, 16, 22050, data, chunk("id3 ", "0123456789"))
                                               << WavReading::Ok << 1000u << qint64(62);
        // An odd body is followed by one pad byte: "abc" takes 3 + 1 bytes plus an 8-byte head,
        // adding 12 and giving 56; "INFOa" takes 5 + 1 + 8, giving 58.
        QTest::newRow("odd chunk and its pad") << wav(1, 16, 22050, data, chunk("JUNK", "abc")) << WavReading::Ok
                                               << 1000u << qint64(56);
        QTest::newRow("odd LIST and its pad") << wav(1, 16, 22050, data, chunk("LIST", "INFOa")) << WavReading::Ok
                                              << 1000u << qint64(58);
        // A chunk after the data chunk does not move the data offset.
        QTest::newRow("data before LIST") << wav(1, 16, 22050, data) + chunk("LIST", "INFO") << WavReading::Ok
                                          << 1000u << qint64(44);
        QTest::newRow("no data chunk") << wav(1, 16, 22050, data, chunk("LIST", "INFO"), false)
                                       << WavReading::NoData << 0u << qint64(0);
        // The header still gives the declared size of 1000 and the offset of 44 when only 456 data
        // bytes follow; the status alone flags the shortfall.
        QTest::newRow("data past the end") << wav(1, 16, 22050, data).left(500) << WavReading::DataTruncated
                                           << 1000u << qint64(44);
        // A cut inside the fmt chunk leaves the size and the offset at zero.
        QTest::newRow("cut inside fmt") << wav(1, 16, 22050, data).left(30) << WavReading::TooShort << 0u
                                        << qint64(0);
    }

    void readsChunks()
    {
        QFETCH(QByteArray, file);
        QFETCH(WavReading::Status, status);
        QFETCH(quint32, dataSize);
        QFETCH(qint64, dataOffset);
        const WavReading reading = readWavHeader(file);
        QCOMPARE(reading.status, status);
        QCOMPARE(reading.info.dataSize, dataSize);
        QCOMPARE(reading.info.dataOffset, dataOffset);
    }

    void readsFormatFields()
    {
        // Two channels of 24 bits at 44100 Hz give 44100 × 2 × 3 = 264600 average bytes per
        // second. The reading records whether it supports the channel count and the bit depth, and
        // these are separate flags.
        const WavReading reading = readWavHeader(wav(2, 24, 44100, QByteArray(12, '\0')));
        QCOMPARE(reading.info.channelCount, quint16(2));
        QCOMPARE(reading.info.bitsPerSample, quint16(24));
        QCOMPARE(reading.info.samplesPerSec, 44100u);
        QCOMPARE(reading.info.avgBytesPerSec, 44100u * 6);
        QCOMPARE(reading.info.fmtChunkSize, 16u);
        QVERIFY(reading.channelsSupported);
        QVERIFY(!reading.bitsSupported);
        // Four channels are outside the supported channel counts.
        QVERIFY(!readWavHeader(wav(4, 16, 8000, QByteArray(8, '\0'))).channelsSupported);
    }

    void firstChunkIsTakenAsFmt()
    {
        // A JUNK chunk right after the RIFF head is read as the fmt chunk; the real fmt
        // chunk after it is then one more chunk to skip.
        const QByteArray junk = chunk("JUNK", u16(1) + u16(2) + u32(8000) + u32(32000) + u16(4) + u16(16) + u32(0));
        const QByteArray body = QByteArray("WAVE") + junk + fmtChunk(1, 8, 11025) + chunk("data", QByteArray(8, 'd'));
        const WavReading reading = readWavHeader(QByteArray("RIFF") + u32(quint32(body.size())) + body);
        QCOMPARE(reading.status, WavReading::Ok);
        QCOMPARE(reading.info.fmtChunkSize, 20u);
        QCOMPARE(reading.info.channelCount, quint16(2));
        QCOMPARE(reading.info.bitsPerSample, quint16(16));
        QCOMPARE(reading.info.samplesPerSec, 8000u);
        // The offset is 12 of RIFF head, plus 28 for the JUNK chunk (8 + 20), plus 24 for the real
        // fmt chunk, plus 8 for the data head.
        QCOMPARE(reading.info.dataOffset, qint64(12 + 28 + 24 + 8));
        QCOMPARE(reading.info.dataSize, 8u);
    }

    void outputSize_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("eightBit");
        QTest::addColumn<int>("speed");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("warned");
        // Each row has 1000 data bytes. Speed index k keeps one sample in 2^k (index 2 is 1:4,
        // index 4 is 1:16). The right channel at 8 bits keeps 1000 / 4 = 250 bytes, and 1:4 gives
        // 250 / 4, truncated to 62. At 1:16, 500 mono samples give 31 samples, which is 62 bytes.
        QTest::newRow("mono 16 to 16") << 1 << 16 << 0 << false << 0 << qint64(1000) << false;
        QTest::newRow("mono 16 to 8") << 1 << 16 << 0 << true << 0 << qint64(500) << false;
        QTest::newRow("stereo left") << 2 << 16 << 0 << false << 0 << qint64(500) << false;
        QTest::newRow("stereo both") << 2 << 16 << 2 << false << 0 << qint64(1000) << false;
        QTest::newRow("stereo right 8, 1:4") << 2 << 16 << 1 << true << 2 << qint64(62) << false;
        QTest::newRow("8-bit as 8") << 1 << 8 << 0 << true << 0 << qint64(1000) << false;
        // Asking for 16-bit output from an 8-bit file doubles the size to 2000 and sets the
        // warning flag.
        QTest::newRow("8-bit as 16 doubles") << 1 << 8 << 0 << false << 0 << qint64(2000) << true;
        QTest::newRow("1:16") << 1 << 16 << 0 << false << 4 << qint64(62) << false;
    }

    void outputSize()
    {
        QFETCH(int, channels);
        QFETCH(int, bits);
        QFETCH(int, channel);
        QFETCH(bool, eightBit);
        QFETCH(int, speed);
        QFETCH(qint64, size);
        QFETCH(bool, warned);
        WavHeaderInfo info;
        info.channelCount = quint16(channels);
        info.bitsPerSample = quint16(bits);
        info.dataSize = 1000;
        bool warning = false;
        QCOMPARE(outputSampleBytes(info, settingsOf(channel, eightBit, speed, 5, true), &warning), size);
        QCOMPARE(warning, warned);
    }

    // Each factor is index x 0.1f + 0.5f rounded once to single precision, so some lie off their printed
    // decimal ("1.4" is 1.399999976, "1.8" is 1.800000072).
    void gainFactors_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("factor");
        const double factors[16] = {0.5,         0.600000024, 0.699999988, 0.800000012, 0.899999976, 1.0,
                                    1.100000024, 1.200000048, 1.299999952, 1.399999976, 1.5,         1.600000024,
                                    1.700000048, 1.800000072, 1.899999976, 2.0};
        const char *const texts[16] = {"0.5", "0.6", "0.7", "0.8", "0.9", "1.0", "1.1", "1.2",
                                       "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9", "2.0"};
        for (int i = 0; i < 16; ++i)
            QTest::newRow(texts[i]) << i << factors[i];
    }
    void gainFactors()
    {
        QFETCH(int, index);
        QFETCH(double, factor);
        const double got = double(gainFactor(index));
        // Neighbouring single-precision values lie 1.2e-7 apart, so 1e-9 tells them apart.
        QVERIFY2(qAbs(got - factor) < 1e-9, qPrintable(QString::number(got, 'g', 12)));
    }

    void gainAndOffset_data()
    {
        QTest::addColumn<bool>("eightBit");
        QTest::addColumn<int>("gain");
        QTest::addColumn<bool>("pwm");
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QByteArray>("out");
        // Gain index 2 is 0.699999988, so 100 becomes 69.9999988, truncated toward zero to 69, and
        // -100 becomes -69.
        QTest::newRow("0.7 truncates") << false << 2 << false << words({100, -100}) << words({69, -69});
        QTest::newRow("0.9 truncates") << false << 4 << false << words({100}) << words({89});
        // 5 × 1.399999976 = 6.99999988, which truncates to 6, not 7.
        QTest::newRow("1.4 just below 1.4") << false << 9 << false << words({5, -5}) << words({6, -6});
        QTest::newRow("1.4 pwm") << false << 9 << true << words({5}) << words({0x7FFF + 6});
        // At index 5 the factor is exactly 1.0, so even -32768 stays as it is.
        QTest::newRow("1.0 untouched") << false << 5 << false << words({-32768, 32767}) << words({-32768, 32767});
        // 1.1 pushes -32768 to about -36045, which is held at -32767. The negative limit is
        // -32767, not -32768, as the 2.0 row shows again.
        QTest::newRow("1.1 limits") << false << 6 << false << words({-32768, 32767}) << words({-32767, 32767});
        QTest::newRow("2.0 limits") << false << 15 << false << words({20000, -20000}) << words({32767, -32767});
        // With PWM the offset 0x7FFF is added: -32767 becomes 0 and 32767 becomes 0xFFFE. -32768
        // becomes -1, which the 16-bit word stores as 0xFFFF.
        QTest::newRow("pwm 16") << false << 5 << true << words({-32767, 0, 32767, -32768})
                                << words({0, 0x7FFF, 0xFFFE, 0xFFFF});
        // 8-bit samples are read as signed bytes: 0x80 is -128, doubled and held at -127 (0x81);
        // 127 stays at 127; 16 becomes 32.
        QTest::newRow("8-bit 2.0 limits") << true << 15 << false << QByteArray("\x80\x7F\x10", 3)
                                          << QByteArray("\x81\x7F\x20", 3);
        // The 8-bit PWM offset is 127: -128 becomes -1 (0xFF), 0 becomes 0x7F and 127 becomes
        // 0xFE.
        QTest::newRow("8-bit pwm") << true << 5 << true << QByteArray("\x80\x00\x7F", 3)
                                   << QByteArray("\xFF\x7F\xFE", 3);
    }

    void gainAndOffset()
    {
        QFETCH(bool, eightBit);
        QFETCH(int, gain);
        QFETCH(bool, pwm);
        QFETCH(QByteArray, in);
        QFETCH(QByteArray, out);
        const ConversionSettings s = settingsOf(0, eightBit, 0, gain, pwm);
        // Gain is applied before the offset; the offset works on the scaled signed values.
        applyGain(in, s);
        applyPwmOffset(in, s);
        QCOMPARE(in, out);
    }

    void extracts_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("eightBit");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray stereo = words({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
        // 36 bytes of stereo 16-bit data hold 9 frames. The left channel has 9 samples, and 1:4
        // keeps 2 of them, from frames 0 and 4, which are words 1 and 9.
        QTest::newRow("left 1:4 keeps every 16th byte") << 2 << 16 << 0 << false << 2 << stereo << words({1, 9});
        QTest::newRow("right") << 2 << 16 << 1 << false << 0 << words({1, 2, 3, 4}) << words({2, 4});
        QTest::newRow("both") << 2 << 16 << 2 << false << 0 << words({1, 2, 3, 4}) << words({1, 2, 3, 4});
        // 8-bit output keeps the high byte of each little-endian word: 0x1234 is stored as 34 12,
        // so 0x12 is kept.
        QTest::newRow("high bytes") << 1 << 16 << 0 << true << 0 << words({0x1234, 0x5678})
                                    << QByteArray("\x12\x56", 2);
        QTest::newRow("stereo high bytes both") << 2 << 16 << 2 << true << 0 << words({0x1234, 0x5678})
                                                << QByteArray("\x12\x56", 2);
        // The four-channel data is stepped word by word as if it were mono, so 1:2 keeps words 1
        // and 3.
        QTest::newRow("four channels walked as one, 1:2") << 4 << 16 << 0 << false << 1 << words({1, 2, 3, 4})
                                                          << words({1, 3});
        QTest::newRow("8-bit right") << 2 << 8 << 1 << true << 0 << QByteArray("\x01\x02\x03\x04", 4)
                                     << QByteArray("\x02\x04", 2);
    }

    void extracts()
    {
        QFETCH(int, channels);
        QFETCH(int, bits);
        QFETCH(int, channel);
        QFETCH(bool, eightBit);
        QFETCH(int, speed);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, expected);
        const QByteArray file = wav(channels, bits, 8000, data);
        const WavReading reading = readWavHeader(file);
        const ConversionSettings s = settingsOf(channel, eightBit, speed, 5, false);
        QByteArray samples;
        // The output buffer size comes from outputSampleBytes, the same size a caller would
        // reserve.
        QVERIFY(extractSamples(file, reading.info, s, outputSampleBytes(reading.info, s), &samples));
        QCOMPARE(samples, expected);
    }

    void refusesUnsupportedExtraction_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("channel");
        QTest::newRow("four channels as two") << 4 << 16 << 2;
        QTest::newRow("24 bits") << 1 << 24 << 0;
    }

    void refusesUnsupportedExtraction()
    {
        QFETCH(int, channels);
        QFETCH(int, bits);
        QFETCH(int, channel);
        const QByteArray file = wav(channels, bits, 8000, QByteArray(48, '\x05'));
        const WavReading reading = readWavHeader(file);
        QByteArray samples;
        // Extraction refuses both channels of a four-channel file and any 24-bit file. The buffer
        // keeps the 48 requested bytes, all zero.
        QVERIFY(!extractSamples(file, reading.info, settingsOf(channel, false, 0, 5, false), 48, &samples));
        QCOMPARE(samples, QByteArray(48, '\0'));
    }

    void eightBitFilesBecomeSignedForPwm()
    {
        // The file's 8-bit samples are unsigned: 0x80, 0xFF and 0x00 stand for 0, 127 and -128
        // once made signed.
        const QByteArray file = wav(1, 8, 8000, QByteArray("\x80\xFF\x00", 3));
        const WavReading reading = readWavHeader(file);
        QByteArray samples;
        // Midpoint 128 -> 0 -> 127 with the offset; without gain or PWM the bytes stay.
        QVERIFY(convertSamples(file, reading.info, settingsOf(0, true, 0, 5, true), 3, &samples));
        // 0xFF (127) plus 127 gives 0xFE, and 0x00 (-128) plus 127 gives -1, which is 0xFF.
        QCOMPARE(samples, QByteArray("\x7F\xFE\xFF", 3));
        QVERIFY(convertSamples(file, reading.info, settingsOf(0, true, 0, 5, false), 3, &samples));
        QCOMPARE(samples, QByteArray("\x80\xFF\x00", 3));
    }

    void framesSixteenBitPwm()
    {
        QByteArray samples;
        for (int i = 0; i < 500; ++i)
            samples += u16(0x7FFF + 100);
        // 500 words of midpoint + 100 make 1000 bytes. Framing adds a tail of 51 words (102
        // bytes), giving 1102.
        const QByteArray framed = framedBinData(samples, settingsOf(0, false, 0, 5, true));
        QCOMPARE(framed.size(), 1102);
        QList<int> tail;
        for (int i = 0; i < 50; ++i)
            tail << 32112 - 655 * i;
        tail << 0;
        QCOMPARE(wordsOf(framed.right(102)), tail);
        QCOMPARE(tail.at(49), 17);
        const QList<int> faded = wordsOf(framed.left(1000));
        QCOMPARE(faded.at(399), 0x7FFF + 100);  // before the fade
        // The last 100 samples fade: sample 400 + j keeps its distance from the midpoint divided
        // by j + 1. That gives 100, 50, 33, and at j = 99 it gives 1.
        QCOMPARE(faded.at(400), 0x7FFF + 100);  // j = 0
        QCOMPARE(faded.at(401), 0x7FFF + 50);
        QCOMPARE(faded.at(402), 0x7FFF + 33);
        QCOMPARE(faded.at(499), 0x7FFF + 1);
    }

    void fadeKeepsTheSideOfTheMidpoint()
    {
        // With only three samples the fade starts at the first one. Its distance of −90 stays at j
        // = 0 and halves to −45 at j = 1, staying below the midpoint. The last sample, at the
        // midpoint, stays put.
        const QByteArray framed = framedBinData(words({0x7FFF - 90, 0x7FFF - 90, 0x7FFF}), settingsOf(0, false, 0, 5, true));
        QCOMPARE(wordsOf(framed.left(6)), QList<int>({0x7FFF - 90, 0x7FFF - 45, 0x7FFF}));
    }

    void framesEightBitPwm()
    {
        // 8-bit PWM framing adds a ramp of 128 bytes (0 to 127) before the data and its mirror
        // after it: 500 + 256 = 756.
        const QByteArray framed = framedBinData(QByteArray(500, '\x40'), settingsOf(0, true, 0, 5, true));
        QCOMPARE(framed.size(), 756);
        for (int i = 0; i < 128; ++i) {
            QCOMPARE(int(uchar(framed[i])), i);
            QCOMPARE(int(uchar(framed[755 - i])), i);
        }
        // Without PWM, 8-bit framing returns the data unchanged.
        QCOMPARE(framedBinData(QByteArray(5, '\x40'), settingsOf(0, true, 0, 5, false)), QByteArray(5, '\x40'));
    }

    void addrRecord()
    {
        WavHeaderInfo info;
        info.samplesPerSec = 44100;
        // Speed index 2 divides 44100 by 4, giving the rate of 11025 in the record. The head holds
        // the path, the channel setting, the bit depth and the rate; the tail adds the byte count
        // and the closing brace.
        QCOMPARE(addrRecordHead("D:/snd/door.wav", info, settingsOf(2, false, 2, 5, true)) + addrRecordTail(1102),
                 QString("{    //D:/snd/door.wav\r\n2,   //Sound channel number\r\n16,  //16bits every sample\r\n"
                         "11025,//Samples number per-second\r\n1102//The bytes of Bin_File_Data_Size \r\n};\r\n"));
        QCOMPARE(addrRecordHead("a.wav", info, settingsOf(1, true, 0, 5, true)),
                 QString("{    //a.wav\r\n1,   //Sound channel number\r\n8,   //8bits every sample\r\n"
                         "44100,//Samples number per-second\r\n"));
    }

    void outputNames_data()
    {
        QTest::addColumn<QString>("binPath");
        QTest::addColumn<QString>("addr");
        QTest::addColumn<QString>("second");
        // The address text replaces a trailing ".bin" with "-Addr.txt", and number k > 0 inserts
        // "-k" before ".bin". Only the final suffix counts, so a folder named x.bin is kept. A
        // path without the suffix gets ".bin" added after its number.
        QTest::newRow("plain") << "D:/snd/door.bin" << "D:/snd/door-Addr.txt" << "D:/snd/door-1.bin";
        QTest::newRow(".bin in a folder") << "D:/x.bin/y.bin" << "D:/x.bin/y-Addr.txt" << "D:/x.bin/y-1.bin";
        QTest::newRow("no suffix") << "D:/snd/door" << "D:/snd/door-Addr.txt" << "D:/snd/door-1.bin";
    }

    void outputNames()
    {
        QFETCH(QString, binPath);
        QFETCH(QString, addr);
        QFETCH(QString, second);
        QCOMPARE(addrTextPath(binPath), addr);
        QCOMPARE(numberedBinPath(binPath, 0), binPath);
        QCOMPARE(numberedBinPath(binPath, 1), second);
    }
};

QTEST_APPLESS_MAIN(TestConversion)
#include "tst_conversion.moc"
