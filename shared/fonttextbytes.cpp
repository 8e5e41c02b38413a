/*
 * Turns a text into the bytes a font of a given encoding draws, and cuts a text at its first NUL.
 */
#include "shared/fonttextbytes.h"

#include "shared/codepage.h"

#include <QTextCodec>

namespace pelmora {

bool isUtf16FontEncoding(int encoding)
{
    return encoding == 3 || encoding == 6 || encoding == 9;
}

QByteArray codePageTextBytes(const QString &text, bool big5)
{
    // The codec is looked up once; without a GBK codec the text falls back to Latin-1 bytes.
    static QTextCodec *const gbk = QTextCodec::codecForName("GBK");
    const QByteArray bytes = gbk ? gbk->fromUnicode(text) : text.toLatin1();
    return big5 ? convertCp936To950(bytes) : bytes;
}

QByteArray fontTextBytes(const QString &text, int encoding)
{
    if (!isUtf16FontEncoding(encoding))
        return codePageTextBytes(text, encoding == 2);
    QByteArray bytes;
    bytes.reserve(2 * text.size());
    for (const QChar ch : text)
        bytes.append(char(ch.unicode() >> 8)).append(char(ch.unicode() & 0xFF));
    return bytes;
}

QString textBeforeNul(const QString &text)
{
    const int nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

}  // namespace pelmora
