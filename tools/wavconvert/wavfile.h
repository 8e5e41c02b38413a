#pragma once
// Reading the RIFF chunks of a PCM WAV file: its format fields and where its sample
// data lies. Every size and position taken from the file is checked against the
// file's length.

#include <QByteArray>
#include <QtGlobal>

namespace sondrel {

struct WavHeaderInfo {
    quint32 fmtChunkSize = 0;
    quint16 formatTag = 0;
    quint16 channelCount = 0;
    quint32 samplesPerSec = 0;
    quint32 avgBytesPerSec = 0;
    quint16 bitsPerSample = 0;
    quint32 dataSize = 0;
    qint64 dataOffset = 0;   // position of the first sample byte
};

struct WavReading {
    enum Status {
        Ok,
        TooShort,      // the file ends inside its RIFF head or fmt fields
        NoData,        // no "data" chunk
        DataTruncated, // the "data" chunk runs past the end of the file
    };
    Status status = TooShort;
    WavHeaderInfo info;          // fields found; all zero where a chunk is missing
    bool channelsSupported = false;  // one or two channels
    bool bitsSupported = false;      // 8 or 16 bits per sample
    bool formatSupported() const { return channelsSupported && bitsSupported; }
};

// Reads the head and walks the chunks after the fmt chunk. The chunk at byte 12 is
// taken as the fmt chunk; "data" gives the sample data; every other chunk is skipped
// by its size and the pad byte of an odd size.
WavReading readWavHeader(const QByteArray &file);

}  // namespace sondrel
