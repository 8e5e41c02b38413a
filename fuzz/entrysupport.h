#pragma once
// What the fuzz entries share: an input as bytes or text lines, its first byte as a mode,
// and a scratch folder for the readers that take a path.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace pelmora::fuzz {

QByteArray bytesOf(const std::uint8_t *data, std::size_t size);

// The folder the readers that take a path read their input from; made once per process.
const QString &scratchFolder();
// Writes the input to a file of the scratch folder and returns its path.
QString scratchFile(const QString &name, const QByteArray &bytes);

// The input's lines, split at CR LF, LF or CR.
QStringList textLines(const QByteArray &bytes);

// The first byte of an input chooses among the modes of a target; the rest is the data.
struct Split {
    std::uint8_t choice = 0;
    QByteArray rest;
};
Split splitFirst(const std::uint8_t *data, std::size_t size);

}  // namespace pelmora::fuzz
