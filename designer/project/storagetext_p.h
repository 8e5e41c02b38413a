#pragma once
// Text file helpers of project storage: whole-file UTF-8/GBK decoding, line splitting
// and the byte-order-mark, CR LF form that storage writes.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kestrune {

// Decodes a text file's bytes as UTF-8, or as GBK when they hold an invalid UTF-8
// sequence; a leading byte-order mark is dropped. *gbk tells which was used.
QString decodeUtf8OrGbk(const QByteArray &bytes, bool *gbk = nullptr);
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
