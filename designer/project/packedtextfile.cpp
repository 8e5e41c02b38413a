/*
 * Reads and writes text files in the packed form of shared/packedtext.h and computes the CRC-32 of
 * whole files. writePackedTextFile packs text under a stamp and replaces the file atomically.
 * checkPackedTextFile reports whether a file is packed and valid under that stamp.
 * readPackedTextLines unpacks without checking again, so callers run the check first. Every
 * whole-file read goes through readWholeFile with the maxStorageFileBytes limit.
 */
#include "designer/project/packedtextfile.h"

#include "designer/common/messages.h"
#include "designer/common/valuetext.h"
#include "designer/project/storagelog.h"
#include "designer/project/storagetext_p.h"
#include "shared/fileio.h"
#include "shared/packedtext.h"

#include <QFile>
#include <QtEndian>

namespace kestrune {

bool writePackedTextFile(const QString &text, const QString &path, quint32 stamp, StorageLog &log)
{
    quint32 crc = 0;
    const QByteArray file = pelmora::packText(text.toUtf8(), stamp, &crc);
    if (!pelmora::writeNewFileAtomically(path, file)) {
        showMessage(QObject::tr("Fail to open this file"), QObject::tr("Message"));
        return false;
    }
    log.append(QStringLiteral("Save crc: ") + hexText(crc, 8));
    return true;
}

int checkPackedTextFile(quint32 stamp, const QString &path)
{
    QByteArray bytes;
    if (path.isEmpty() || !pelmora::readWholeFile(path, &bytes, maxStorageFileBytes))
        return 0;
    return int(pelmora::checkPackedBytes(bytes, stamp));
}

QStringList readPackedTextLines(const QString &path, StorageLog &log)
{
    QByteArray bytes;
    if (path.isEmpty() || !pelmora::readWholeFile(path, &bytes, maxStorageFileBytes) || bytes.size() <= 18)
        return {};
    // The little-endian 32-bit value at byte 6 is taken as the text length and capped at the bytes
    // after the header, so n never exceeds what the buffer holds.
    const quint32 stored = qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData() + 6));
    log.append(QStringLiteral("ll = ") + QString::number(stored));
    const int n = int(qMin<qint64>(stored, bytes.size() - pelmora::packedHeaderSize));
    const QByteArray text = pelmora::rotateNibblesRight(bytes.constData() + pelmora::packedHeaderSize, n,
                                                        bytes.at(bytes.size() - 1));
    const int zero = text.indexOf('\0');
    log.append(QString::fromLatin1(zero < 0 ? text : text.left(zero)));
    log.append(QStringLiteral("Split"));

    QStringList lines;
    QByteArray line;
    for (int i = 0; i < n; ++i) {
        // The cast to uchar keeps UTF-8 bytes of 0x80 and above on the kept side. Bytes below 0x20
        // are dropped and logged with their 1-based position. Only 0x0A closes a line, so any tail
        // after the last line feed is never appended.
        const auto b = uchar(text[i]);
        if (b >= 0x20) {
            line += char(b);
            continue;
        }
        log.append(QStringLiteral("rdPos = ") + QString::number(i + 1) + QLatin1Char(',')
                   + hexText(b, 2));
        if (b == 0x0A) {
            const QString decoded = QString::fromUtf8(line);
            log.append(decoded);
            lines.append(decoded);
            line.clear();
        }
    }
    return lines;
}

quint32 fileCrc32(const QString &path, qint64 chunkBytes)
{
    if (chunkBytes <= 0)
        chunkBytes = fileCrcChunkBytes;
    if (path.isEmpty())
        return 0;
    QFile file(path);
    if (!pelmora::openRegularFile(file))
        return 0;
    const qint64 size = file.size();
    // The buffer holds at most one chunk. With the default chunk, a 70,000,000-byte file is read
    // as 32,000,000, 32,000,000 and 6,000,000 bytes. An empty file skips the loop and gives 0.
    QByteArray buffer(int(qMin(size, chunkBytes)), '\0');
    quint32 crc = 0;
    qint64 left = size;
    while (left > 0) {
        const qint64 want = qMin(left, chunkBytes);
        const qint64 got = file.read(buffer.data(), want);
        // A short read returns 0 instead of the CRC of part of the file.
        if (got != want)
            return 0;
        crc = pelmora::crc32Update(crc, buffer.constData(), got);
        left -= got;
    }
    return crc;
}

}  // namespace kestrune
