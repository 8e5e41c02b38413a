#include "shared/packedtext.h"

#include <QtEndian>

#include <zlib.h>

namespace pelmora {

namespace {

void putU32(QByteArray &bytes, int offset, quint32 value)
{
    qToLittleEndian(value, reinterpret_cast<uchar *>(bytes.data() + offset));
}

quint32 getU32(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData() + offset));
}

}  // namespace

quint32 crc32Update(quint32 crc, const char *data, qint64 size)
{
    // zlib's crc32 inverts the value before and after each run; this CRC carries the raw
    // register, so the inversions are undone around each call. Runs are cut to what one
    // call takes.
    const auto *p = reinterpret_cast<const Bytef *>(data);
    crc = ~crc;
    while (size > 0) {
        const uInt n = uInt(qMin<qint64>(size, 1 << 30));
        crc = quint32(::crc32(crc, p, n));
        p += n;
        size -= n;
    }
    return ~crc;
}

quint32 crc32Combine(quint32 crcA, quint32 crcB, qint64 lengthB)
{
    // Without the inversions the CRC is linear: crcA moved on by lengthB zero bytes, xor
    // crcB; zlib's combine is that same operation.
    return quint32(::crc32_combine(crcA, crcB, z_off_t(lengthB)));
}

QByteArray rotateNibblesLeft(const QByteArray &text)
{
    const int n = text.size();
    QByteArray out(n, '\0');
    for (int i = 0; i < n; ++i) {
        const auto low = uchar(text[i]) & 0x0Fu;
        const auto nextHigh = uchar(text[(i + 1) % n]) >> 4;
        out[i] = char((low << 4) | nextHigh);
    }
    return out;
}

QByteArray rotateNibblesRight(const char *stored, int n, char wrapByte)
{
    QByteArray out(n, '\0');
    for (int i = 0; i < n; ++i) {
        const uchar previous = i == 0 ? uchar(wrapByte) : uchar(stored[i - 1]);
        out[i] = char(((previous & 0x0Fu) << 4) | (uchar(stored[i]) >> 4));
    }
    return out;
}

QByteArray packText(const QByteArray &utf8, quint32 stamp, quint32 *crc)
{
    QByteArray file(packedHeaderSize, '\0');
    file[0] = packedSignatureLetters[0];
    file[1] = packedSignatureLetters[1];
    putU32(file, 2, defaultProjectKey);
    putU32(file, 6, crcTemplateWord);
    putU32(file, 10, stamp);
    file[14] = '\r';
    file[15] = '\n';
    file += rotateNibblesLeft(utf8);
    const quint32 sum = crc32(file);
    putU32(file, 6, quint32(utf8.size()));
    putU32(file, 10, sum);
    if (crc)
        *crc = sum;
    return file;
}

PackedCheck checkPackedBytes(const QByteArray &file, quint32 stamp)
{
    if (file.size() <= packedHeaderSize)
        return PackedCheck::NotPacked;
    QByteArray copy = file;
    const quint32 stored = getU32(copy, 10);
    putU32(copy, 6, crcTemplateWord);
    putU32(copy, 10, stamp);
    if (crc32(copy) == stored)
        return PackedCheck::Valid;
    if (getU32(file, 2) == defaultProjectKey)
        return PackedCheck::OtherStamp;
    return PackedCheck::NotPacked;
}

}  // namespace pelmora
