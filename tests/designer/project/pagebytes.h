#pragma once
// The bytes of a plain page file or page list: byte-order mark, each line ended by CR LF.

#include <QByteArray>
#include <QStringList>

inline QByteArray plainPageBytes(const QStringList &lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}
