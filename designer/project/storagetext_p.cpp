#include "designer/project/storagetext_p.h"

#include <QTextCodec>

namespace kestrune {

QString decodeUtf8OrGbk(const QByteArray &bytes, bool *gbk)
{
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString text = utf8->toUnicode(data.constData(), data.size(), &state);
    const bool useGbk = state.invalidChars > 0;
    // A file cut inside its last character keeps a visible mark of it.
    if (!useGbk && state.remainingChars > 0)
        text += QChar(QChar::ReplacementCharacter);
    if (useGbk) {
        QTextCodec *codec = QTextCodec::codecForName("GBK");
        text = codec ? codec->toUnicode(data) : QString::fromLatin1(data);
    }
    if (gbk)
        *gbk = useGbk;
    return text;
}

QStringList splitTextLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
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
