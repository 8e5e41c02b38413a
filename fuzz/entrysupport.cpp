#include "fuzz/entrysupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>

namespace pelmora::fuzz {

QByteArray bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), int(size));
}

const QString &scratchFolder()
{
    static QTemporaryDir dir;
    static const QString path = dir.path() + QLatin1Char('/');
    return path;
}

QString scratchFile(const QString &name, const QByteArray &bytes)
{
    const QString path = scratchFolder() + name;
    // A new file each time: ext4 writes back a file truncated and written again when it
    // is closed, which made most of a run wait for the disk.
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();  // the harness itself cannot work: not a finding of the reader
    if (file.write(bytes) != bytes.size())
        std::abort();
    return path;
}

QStringList textLines(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

Split splitFirst(const std::uint8_t *data, std::size_t size)
{
    Split split;
    if (size > 0) {
        split.choice = data[0];
        split.rest = bytesOf(data + 1, size - 1);
    }
    return split;
}

}  // namespace pelmora::fuzz
