#pragma once
// Reads a text list file line by line. Lines are decoded as UTF-8; a line with
// invalid sequences switches the decoder to GBK (and a line invalid in GBK back to
// UTF-8) for itself and the following lines. Files written on a Chinese system thus
// load whether they are UTF-8 or GBK.

#include <QString>
#include <QStringList>

namespace pelmora {

// The lines without "\r" and "\n"; a leading UTF-8 byte-order mark is dropped. A file
// that cannot be opened has no lines, and *opened (if given) is false.
QStringList readListFileLines(const QString &path, bool *opened = nullptr);

}  // namespace pelmora
