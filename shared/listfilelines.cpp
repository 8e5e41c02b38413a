#include "shared/listfilelines.h"

#include "shared/fileio.h"

#include <QFile>
#include <QTextCodec>

namespace pelmora {

namespace {

// The number of byte sequences of the line that the codec cannot decode.
int invalidSequences(QTextCodec *codec, const QByteArray &bytes)
{
    if (codec->mibEnum() == 106) {  // UTF-8 counts them itself
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        codec->toUnicode(bytes.constData(), bytes.size(), &state);
        return state.invalidChars + state.remainingChars;
    }
    // GBK cannot encode U+FFFD, so every one in its output stands for an invalid sequence.
    return codec->toUnicode(bytes).count(QChar::ReplacementCharacter);
}

}  // namespace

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

QStringList readListFileLines(const QString &path, bool *opened)
{
    QStringList lines;
    QFile file(path);
    const bool isOpen = openRegularFile(file);
    if (opened)
        *opened = isOpen;
    if (!isOpen)
        return lines;
    QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    QTextCodec *current = utf8;
    bool first = true;
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        if (bytes.isEmpty() && file.error() != QFileDevice::NoError)
            break;
        if (first && bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        first = false;
        if (invalidSequences(current, bytes) > 0)
            current = current == utf8 ? gbk : utf8;
        QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
        QString line = current->toUnicode(bytes.constData(), bytes.size(), &state);
        line.remove(QLatin1Char('\r'));
        line.remove(QLatin1Char('\n'));
        lines << line;
    }
    return lines;
}

}  // namespace pelmora
