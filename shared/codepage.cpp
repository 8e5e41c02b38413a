#include "shared/codepage.h"

#include <QTextCodec>

namespace pelmora {

QByteArray convertCp936To950(const QByteArray &text)
{
    if (text.isEmpty())
        return text;
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    QTextCodec *big5 = QTextCodec::codecForName("Big5");
    if (!gbk || !big5)
        return QByteArray(text.size(), '?');
    const QString unicode = gbk->toUnicode(text);
    QByteArray out;
    out.reserve(text.size());
    // Character by character, so that what BIG5 lacks becomes exactly one "?".
    for (int i = 0; i < unicode.size(); ++i) {
        int units = 1;
        if (unicode.at(i).isHighSurrogate() && i + 1 < unicode.size() && unicode.at(i + 1).isLowSurrogate())
            units = 2;
        const QString ch = unicode.mid(i, units);
        i += units - 1;
        QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
        const QByteArray encoded = big5->fromUnicode(ch.constData(), ch.size(), &state);
        if (state.invalidChars > 0 || encoded.isEmpty() || ch.at(0) == QChar::ReplacementCharacter)
            out.append('?');
        else
            out.append(encoded);
    }
    return out;
}

}  // namespace pelmora
