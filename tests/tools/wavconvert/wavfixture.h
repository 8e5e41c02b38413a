#pragma once
// Small WAV files built byte by byte for the converter's tests.

#include <QByteArray>
#include <QtEndian>

namespace wavfixture {

inline QByteArray u16(int v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(quint16(v), b.data());
    return b;
}

inline QByteArray u32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

inline QByteArray chunk(const char *id, const QByteArray &content, bool pad = true)
{
    QByteArray c = QByteArray(id, 4) + u32(quint32(content.size())) + content;
    if (pad && content.size() % 2)
        c.append('\0');
    return c;
}

inline QByteArray fmtChunk(int channels, int bits, int rate)
{
    const int block = channels * bits / 8;
    return chunk("fmt ", u16(1) + u16(channels) + u32(quint32(rate)) + u32(quint32(rate * block)) + u16(block)
                             + u16(bits));
}

// RIFF head, fmt chunk, the chunks between, then "data" (left out when withData is false).
inline QByteArray wav(int channels, int bits, int rate, const QByteArray &data, const QByteArray &between = {},
                      bool withData = true)
{
    QByteArray body = QByteArray("WAVE") + fmtChunk(channels, bits, rate) + between;
    if (withData)
        body += chunk("data", data);
    return QByteArray("RIFF") + u32(quint32(body.size())) + body;
}

// Little-endian 16-bit samples.
inline QByteArray words(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b += u16(v & 0xFFFF);
    return b;
}

}  // namespace wavfixture
