/*
 * Turns decoded text into lines and writes lines or text as UTF-8 with a byte-order mark and CR LF
 * line ends.
 */
#include "designer/project/storagetext_p.h"


namespace kestrune {

QStringList splitTextLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // split always gives at least one piece: "a\n" gives ["a", ""], which becomes ["a"], and ""
    // gives [].
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

QByteArray bomTextWithCrLf(const QStringList &lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        // The last line gets CR LF too, so splitTextLines reads the same lines back.
        bytes += "\r\n";
    }
    return bytes;
}

QByteArray bomTextCrLf(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace("\n", "\r\n");
    return QByteArray("\xEF\xBB\xBF") + bytes;
}

}  // namespace kestrune
