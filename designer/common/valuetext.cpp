/*
 * Writes numbers, hex values and ids into value texts and reads them back with lenient scanners
 * that skip stray characters. Decimal readers go through collectDigits, which gathers digits from
 * anywhere in a text. Hex readers find an "x" with markerOf and read on from there with hexAfter.
 * File-name ids come from numberedIdOf, and the "*Hex:" pair wraps UTF-8 bytes as hex pairs.
 */
#include "designer/common/valuetext.h"

#include "shared/textcodec.h"

#include <QByteArray>

namespace kestrune {

namespace {

const QString hexPrefix = QStringLiteral("*Hex:");

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The first maxDigits decimal digits of the text's local 8-bit form, read as one
// number; *digits tells how many were found.
qint64 collectDigits(const QString &text, int maxDigits, int *digits)
{
    const QByteArray bytes = text.toLocal8Bit();
    qint64 value = 0;
    *digits = 0;
    // Digits are gathered wherever they stand: "Page12a3" with maxDigits 8 gives 123 and *digits
    // 3.
    for (int i = 0; i < bytes.size() && *digits < maxDigits; ++i) {
        if (isDecimalDigit(bytes.at(i))) {
            value = value * 10 + (bytes.at(i) - '0');
            ++*digits;
        }
    }
    return value;
}

// The hex value after the marker at index x, up to the end or the first "/".
int hexAfter(const QString &text, int x)
{
    // A marker that is the last character has nothing after it to read.
    if (x == text.size() - 1)
        return 0;
    quint32 value = 0;
    int digits = 0;
    // Non-hex characters are skipped, not ended on: "0x1F/2" reads 1 and F, stops at "/" and gives
    // 31.
    for (int i = x + 1; i < text.size() && digits < 8; ++i) {
        if (text.at(i) == QLatin1Char('/'))
            break;
        const int nibble = pelmora::hexDigitValue(text.at(i));
        if (nibble < 0)
            continue;
        value = (value << 4) | quint32(nibble);
        ++digits;
    }
    return int(value);
}

int markerOf(const QString &text)
{
    const int x = text.indexOf(QLatin1Char('x'));
    // A lower-case "x" anywhere wins over an upper-case one: in "X1x2" the marker is at index 2,
    // so the value is 2.
    return x >= 0 ? x : text.indexOf(QLatin1Char('X'));
}

// The leading digits of a file name within its first `window` characters, "_" ending
// the walk; the id when exactly `wanted` digits were found.
int numberedIdOf(const QString &name, int window, int wanted)
{
    if (name.isEmpty())
        return -1;
    int value = 0;
    int digits = 0;
    // Only the first `window` characters count, and non-digits among them are skipped.
    // fontIdOf("05_Arial24.bin") reads 0 and 5, stops at "_" and gives 5. "123.bin" has three
    // digits, so it gives -1.
    const int end = qMin(window, name.size());
    for (int i = 0; i < end; ++i) {
        const QChar c = name.at(i);
        if (c == QLatin1Char('_'))
            break;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            value = value * 10 + (c.unicode() - '0');
            ++digits;
        }
    }
    return digits == wanted ? value : -1;
}

}  // namespace

QString hexDigits(quint32 value, int width)
{
    // QString::number writes lower-case hex, hence toUpper. rightJustified only pads, so a value
    // longer than width keeps all its digits.
    return QString::number(value, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

QString hexText(quint32 value, int width)
{
    return QStringLiteral("0x") + hexDigits(value, width);
}

QString byteToHex2(quint8 value)
{
    static const char digits[] = "0123456789ABCDEF";
    // The high nibble picks the first character, and the low nibble the second.
    const char pair[2] = {digits[value >> 4], digits[value & 0x0F]};
    return QString::fromLatin1(pair, 2);
}

QString decText(int value)
{
    return QString::number(value);
}

QString zeroPadText(int value, int width)
{
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

QString keepDigits(const QString &text, int count)
{
    const QByteArray bytes = text.toLocal8Bit();
    // The window counts bytes of the local 8-bit form, and a negative count keeps the whole text:
    // "-12345" with count 3 starts at byte 3 and gives "-345".
    const int start = (count >= 0 && bytes.size() > count) ? bytes.size() - count : 0;
    QString result;
    if (bytes.startsWith('-'))
        result += QLatin1Char('-');
    for (int i = start; i < bytes.size(); ++i) {
        if (isDecimalDigit(bytes.at(i)))
            result += QLatin1Char(bytes.at(i));
    }
    return result;
}

int digitsToInt(const QString &text)
{
    int digits = 0;
    const qint64 value = collectDigits(text, 10, &digits);
    // Ten digits can reach 9999999999, which qint64 holds. Anything above INT_MAX, such as
    // "3000000000", becomes 0.
    return value > std::numeric_limits<int>::max() ? 0 : int(value);
}

int parseHexField(const QString &text)
{
    const int x = markerOf(text);
    return x < 0 ? 0 : hexAfter(text, x);
}

int parseHexAddrField(const QString &text)
{
    const int x = markerOf(text);
    return x < 0 ? 0xFFFF : hexAfter(text, x);
}

int parseDecField(const QString &text)
{
    if (text.isEmpty())
        return -1;
    int digits = 0;
    const qint64 value = collectDigits(text, 8, &digits);
    // Eight digits fit in an int, so the cast cannot overflow. "Page" gives -1, "Page0" gives 0.
    return digits == 0 ? -1 : int(value);
}

QString utf8ToHexText(const QString &text)
{
    // Example: "é" is the UTF-8 bytes C3 A9, which gives "*Hex:C3A9".
    return hexPrefix + QString::fromLatin1(text.toUtf8().toHex().toUpper());
}

QString hexToUtf8Text(const QString &text)
{
    if (!text.startsWith(hexPrefix))
        return text;
    QByteArray bytes;
    // A trailing odd character after the last full pair is ignored by the integer division.
    const int pairs = (text.size() - hexPrefix.size()) / 2;
    bytes.reserve(pairs);
    for (int i = 0; i < pairs; ++i) {
        const int at = hexPrefix.size() + 2 * i;
        const quint8 byte = hexPairToByte(text.at(at), text.at(at + 1));
        // A zero byte ends the decoding, and so does a pair whose low digit is not hex, since that
        // pair makes 0; the rest of the text is dropped.
        if (byte == 0)
            break;
        bytes.append(char(byte));
    }
    return QString::fromUtf8(bytes);
}

int iconIdOf(const QString &fileName)
{
    return numberedIdOf(fileName, 5, 4);
}

quint16 iconIdWord(const QString &fileName)
{
    const int id = iconIdOf(fileName);
    return id < 0 ? 0xFFFF : quint16(id);
}

quint16 pageIdWord(const QString &pageText)
{
    const int page = parseDecField(pageText);
    return page < 0 ? 0xFFFF : quint16(page);
}

int fontIdOf(const QString &fileName)
{
    return numberedIdOf(fileName, 3, 2);
}

QString textThroughColon(const QString &text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    // The ":" is kept: "label_3:abc" gives "label_3:".
    return colon < 0 ? QString() : text.left(colon + 1);
}

QString textBeforeColon(const QString &text)
{
    const int colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : text.left(colon);
}

}  // namespace kestrune
