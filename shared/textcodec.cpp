#include "shared/textcodec.h"

#include <QByteArray>
#include <QStringList>
#include <QTextCodec>

#include <limits>

namespace pelmora {

namespace {

// Mode 0 shares the GBK codec: the text codec library resolves every GB2312 name to
// GBK, so the narrower code page is cut out of it below (gb2312Bytes, gb2312Text).
QTextCodec *codecOfMode(int mode)
{
    if (mode == TextCodeUtf8)
        return QTextCodec::codecForName("UTF-8");
    return QTextCodec::codecForName("GBK");
}

// GB2312 in its two-byte form: lead byte A1..F7, trail byte A1..FE; GBK uses the same
// bytes for these characters.
bool isGb2312Pair(uchar lead, uchar trail)
{
    return lead >= 0xA1 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

// The GB2312 bytes of one code unit: ASCII as it is, a character of the code page as
// its two bytes, anything else as the replacement byte "?".
QByteArray gb2312Bytes(QChar c, QTextCodec *gbk)
{
    if (c.unicode() < 0x80)
        return QByteArray(1, char(c.unicode()));
    const QByteArray bytes = gbk->fromUnicode(QString(c));
    if (bytes.size() == 2 && isGb2312Pair(uchar(bytes.at(0)), uchar(bytes.at(1))))
        return bytes;
    return QByteArrayLiteral("?");
}

// GB2312 bytes as text: ASCII bytes as they are, each GB2312 pair as its character,
// every other byte as the replacement character.
QString gb2312Text(const QByteArray &bytes, QTextCodec *gbk)
{
    QString text;
    for (int i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes.at(i));
        if (b < 0x80) {
            text += QChar(b);
        } else if (i + 1 < bytes.size() && isGb2312Pair(b, uchar(bytes.at(i + 1)))) {
            text += gbk->toUnicode(bytes.mid(i, 2));
            ++i;
        } else {
            text += QChar(QChar::ReplacementCharacter);
        }
    }
    return text;
}

QString withoutBlanks(const QString &text)
{
    QString result = text;
    result.remove(QLatin1Char(' '));
    return result;
}

// Upper-case hex digits of the bytes, each followed by a blank.
QString spacedHexBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QString();
    return QString::fromLatin1(bytes.toHex(' ').toUpper()) + QLatin1Char(' ');
}

// The group read as an unsigned hex number; 0 when it is empty or holds anything
// but hex digits.
quint64 hexGroupValue(const QString &group)
{
    quint64 value = 0;
    for (const QChar c : group) {
        const int nibble = hexDigitValue(c);
        if (nibble < 0)
            return 0;
        value = (value << 4) | quint64(nibble);
    }
    return value;
}

// Cuts the digits into groups of `width` counted from the end and writes each
// group's value through `toDecimal`, joined by ",".
template<typename ToDecimal>
QString hexToDecimalList(const QString &hex, int width, ToDecimal toDecimal)
{
    const QString digits = withoutBlanks(hex);
    QStringList values;
    int start = 0;
    int length = digits.size() % width;
    if (length == 0)
        length = qMin(width, digits.size());
    do {
        values << toDecimal(hexGroupValue(digits.mid(start, length)));
        start += length;
        length = width;
    } while (start < digits.size());
    return values.join(QLatin1Char(','));
}

// Writes each item of the list as `digitCount` hex digits through `toWord`, then
// sets a blank between the bytes.
template<typename ToWord>
QString decimalListToHex(const QString &list, int digitCount, ToWord toWord)
{
    QString digits;
    const QStringList items = list.split(QLatin1Char(','));
    for (const QString &item : items)
        digits += QString::number(toWord(item), 16).toUpper().rightJustified(digitCount, QLatin1Char('0'));
    QString result;
    result.reserve(digits.size() * 3 / 2);
    for (int i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 2 == 0)
            result += QLatin1Char(' ');
        result += digits.at(i);
    }
    return result;
}

template<typename T>
T numberOr0(const QString &item)
{
    bool ok = false;
    const qlonglong value = item.toLongLong(&ok);
    if (!ok || value < qlonglong(std::numeric_limits<T>::min()) || value > qlonglong(std::numeric_limits<T>::max()))
        return 0;
    return T(value);
}

}  // namespace

int hexDigitValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

quint8 hexPairToByte(QChar high, QChar low)
{
    const int lowNibble = hexDigitValue(low);
    if (lowNibble < 0)
        return 0;
    const int highNibble = qMax(0, hexDigitValue(high));
    return quint8(highNibble * 16 + lowNibble);
}

QString textToHexCode(const QString &text, int mode)
{
    if (mode == TextCodeUtf16) {
        QByteArray bytes;
        for (const QChar c : text)
            bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        return spacedHexBytes(bytes);
    }
    QTextCodec *codec = codecOfMode(mode);
    if (mode == TextCodeUtf8)
        return spacedHexBytes(codec->fromUnicode(text));
    QByteArray bytes;
    for (const QChar c : text) {
        // One code unit at a time: the halves of a surrogate pair are encoded on
        // their own, so each becomes the codec's replacement byte.
        if (mode == TextCodeGb2312)
            bytes += gb2312Bytes(c, codec);
        else if (c.isSurrogate())
            bytes += '?';
        else
            bytes += codec->fromUnicode(QString(c));
    }
    return spacedHexBytes(bytes);
}

QString hexCodeToText(const QString &hex, int mode)
{
    if (mode == TextCodeUtf16)
        return utf16HexToText(hex);
    // fromHex pairs digits from the end and skips what is no hex digit.
    const QByteArray bytes = QByteArray::fromHex(withoutBlanks(hex).toLatin1());
    if (mode == TextCodeGb2312)
        return gb2312Text(bytes, codecOfMode(mode));
    return codecOfMode(mode)->toUnicode(bytes);
}

QString utf16HexToText(const QString &hex)
{
    const QString digits = withoutBlanks(hex);
    QString result;
    for (int i = 0; i < digits.size(); i += 4)
        result += QChar(ushort(hexGroupValue(digits.mid(i, 4))));
    return result;
}

QString hexToDecimalListUchar(const QString &hex)
{
    return hexToDecimalList(hex, 4, [](quint64 v) { return QString::number(quint8(v)); });
}

QString hexToDecimalListChar(const QString &hex)
{
    return hexToDecimalList(hex, 4, [](quint64 v) { return QString::number(qint8(quint8(v))); });
}

QString hexToDecimalListUshort(const QString &hex)
{
    return hexToDecimalList(hex, 4, [](quint64 v) { return QString::number(quint16(v)); });
}

QString hexToDecimalListShort(const QString &hex)
{
    return hexToDecimalList(hex, 4, [](quint64 v) { return QString::number(qint16(quint16(v))); });
}

QString hexToDecimalListUint(const QString &hex)
{
    return hexToDecimalList(hex, 8, [](quint64 v) { return QString::number(quint32(v)); });
}

QString hexToDecimalListInt(const QString &hex)
{
    return hexToDecimalList(hex, 8, [](quint64 v) { return QString::number(qint32(quint32(v))); });
}

QString hexToDecimalListLonglong(const QString &hex)
{
    return hexToDecimalList(hex, 16, [](quint64 v) { return QString::number(qint64(v)); });
}

QString decimalListToHexUchar(const QString &list)
{
    return decimalListToHex(list, 4, [](const QString &item) {
        const int v = numberOr0<qint16>(item);
        return quint16(v >= 0 && v <= 255 ? v : 0);
    });
}

QString decimalListToHexChar(const QString &list)
{
    return decimalListToHex(list, 4, [](const QString &item) {
        const int v = numberOr0<qint16>(item);
        return quint16(v >= -128 && v <= 127 ? (v & 0xFF) : 0);
    });
}

QString decimalListToHexUshort(const QString &list)
{
    return decimalListToHex(list, 4, [](const QString &item) { return numberOr0<quint16>(item); });
}

QString decimalListToHexShort(const QString &list)
{
    return decimalListToHex(list, 4, [](const QString &item) { return quint16(numberOr0<qint16>(item)); });
}

QString decimalListToHexUint(const QString &list)
{
    return decimalListToHex(list, 8, [](const QString &item) { return numberOr0<quint32>(item); });
}

QString decimalListToHexInt(const QString &list)
{
    return decimalListToHex(list, 8, [](const QString &item) { return quint32(numberOr0<qint32>(item)); });
}

QString decimalListToHexLonglong(const QString &list)
{
    return decimalListToHex(list, 16, [](const QString &item) { return quint64(numberOr0<qint64>(item)); });
}

}  // namespace pelmora
