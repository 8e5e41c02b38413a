#pragma once
// Whole texts and list files that may be UTF-8 or GBK.
//
// readListFileLines reads a text list file line by line. Lines are decoded as UTF-8; a line with
// invalid sequences switches the decoder to GBK (and a line invalid in GBK back to
// UTF-8) for itself and the following lines. Files written on a Chinese system thus
// load whether they are UTF-8 or GBK.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pelmora {

// Decodes a whole text file's bytes as UTF-8, or as GBK when they hold an invalid UTF-8
// sequence; a leading byte-order mark is dropped. A text cut inside its last UTF-8
// character ends in U+FFFD. *gbk (if given) tells which was used.
QString decodeUtf8OrGbk(const QByteArray &bytes, bool *gbk = nullptr);

// The lines without "\r" and "\n"; a leading UTF-8 byte-order mark is dropped. A file
// that cannot be opened or is no regular file (a FIFO, a device: read as missing, without
// waiting) has no lines, and *opened (if given) is false.
QStringList readListFileLines(const QString &path, bool *opened = nullptr);

}  // namespace pelmora
