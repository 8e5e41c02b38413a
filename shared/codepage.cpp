/*
 * Converts text between the GBK and Big5 code pages by decoding it with one Qt codec into Unicode
 * and encoding it back with the other, one character at a time.
 */
#include "shared/codepage.h"

#include <QTextCodec>

namespace pelmora {

namespace {

QByteArray convertCodePage(const QByteArray &text, const char *fromName, const char *toName)
{
    if (text.isEmpty())
        return text;
    QTextCodec *from = QTextCodec::codecForName(fromName);
    QTextCodec *to = QTextCodec::codecForName(toName);
    // A codec missing from this Qt build gives one "?" per input byte, which keeps the length of
    // the input.
    if (!from || !to)
        return QByteArray(text.size(), '?');
    const QString unicode = from->toUnicode(text);
    QByteArray out;
    out.reserve(text.size());
    // Character by character, so that what BIG5 lacks becomes exactly one "?".
    for (int i = 0; i < unicode.size(); ++i) {
        int units = 1;
        // A surrogate pair is one character, so a character outside both code pages gives one "?"
        // rather than two.
        if (unicode.at(i).isHighSurrogate() && i + 1 < unicode.size() && unicode.at(i + 1).isLowSurrogate())
            units = 2;
        const QString ch = unicode.mid(i, units);
        i += units - 1;
        QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
        const QByteArray encoded = to->fromUnicode(ch.constData(), ch.size(), &state);
        // U+FFFD stands for input bytes that failed to decode, so they become "?" as well.
        if (state.invalidChars > 0 || encoded.isEmpty() || ch.at(0) == QChar::ReplacementCharacter)
            out.append('?');
        else
            out.append(encoded);
    }
    return out;
}

}  // namespace

QByteArray convertCp936To950(const QByteArray &text)
{
    return convertCodePage(text, "GBK", "Big5");
}

QByteArray convertCp950To936(const QByteArray &text)
{
    return convertCodePage(text, "Big5", "GBK");
}

}  // namespace pelmora
