#pragma once
// Text file helpers of project storage: whole-file UTF-8/GBK decoding, line splitting
// and the byte-order-mark, CR LF form that storage writes.

#include "shared/listfilelines.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kestrune {

using pelmora::decodeUtf8OrGbk;
// The lines of a decoded text: split at LF, a CR before the LF dropped; a text ending
// with a line end has no empty last line.
QStringList splitTextLines(const QString &text);
// The UTF-8 bytes of the text with a byte-order mark in front and CR LF after each line.
QByteArray bomTextWithCrLf(const QStringList &lines);
// The UTF-8 bytes of the text with a byte-order mark in front, every LF stored as CR LF.
QByteArray bomTextCrLf(const QString &text);

// The largest text file that storage reads whole (page files, lists, settings).
inline constexpr qint64 maxStorageFileBytes = qint64(256) * 1024 * 1024;

}  // namespace kestrune
