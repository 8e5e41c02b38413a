#include "designer/kinds/cfgline.h"

#include "designer/common/valuetext.h"

#include <cstring>
#include <limits>

namespace kestrune {

int signedDigitsValue(const QByteArray &field, bool *any)
{
    QByteArray kept;
    for (const char c : field) {
        if ((c >= '0' && c <= '9') || c == '-')
            kept += c;
    }
    if (any)
        *any = !kept.isEmpty();
    bool ok = false;
    const int value = kept.toInt(&ok);
    return ok ? value : 0;
}

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexNibble(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The first maxDigits decimal digits of the bytes as one number, held at 2^31 once it
// passes the int range; *digits tells how many.
// A UTF-8 byte of a character beyond ASCII is never a digit, so this reads what the
// field's text holds.
qint64 digitsOf(const char *p, int length, int maxDigits, int *digits)
{
    qint64 value = 0;
    *digits = 0;
    // Past the int range the value only stays above it: it is held there, never overflows.
    constexpr qint64 aboveInt = qint64(std::numeric_limits<int>::max()) + 1;
    for (int i = 0; i < length && *digits < maxDigits; ++i) {
        if (isDigit(p[i])) {
            value = qMin(value * 10 + (p[i] - '0'), aboveInt);
            ++*digits;
        }
    }
    return value;
}

// The hex field's value: up to eight hex digits after the first "x" (else "X"), up to
// the end or the first "/"; 0 without a marker or with nothing after it.
int hexFieldOf(const char *p, int length)
{
    const char *x = static_cast<const char *>(memchr(p, 'x', size_t(length)));
    if (!x)
        x = static_cast<const char *>(memchr(p, 'X', size_t(length)));
    if (!x)
        return 0;
    quint32 value = 0;
    int digits = 0;
    for (const char *c = x + 1; c < p + length && digits < 8; ++c) {
        if (*c == '/')
            break;
        const int nibble = hexNibble(*c);
        if (nibble < 0)
            continue;
        value = (value << 4) | quint32(nibble);
        ++digits;
    }
    return int(value);
}

const char hexMarker[] = "*Hex:";
constexpr int hexMarkerSize = 5;

// A "*Hex:" field of ASCII bytes decoded in place: pairs of hex digits up to the first
// that is 0; a first non-digit counts as 0, a second non-digit makes the byte 0.
bool asciiHexText(const char *p, int length, QString *text)
{
    if (length < hexMarkerSize || memcmp(p, hexMarker, hexMarkerSize) != 0)
        return false;
    for (int i = hexMarkerSize; i < length; ++i)
        if (uchar(p[i]) >= 0x80)
            return false;
    const int pairs = (length - hexMarkerSize) / 2;
    QByteArray bytes;
    bytes.reserve(pairs);
    for (int i = 0; i < pairs; ++i) {
        const char *at = p + hexMarkerSize + 2 * i;
        const int low = hexNibble(at[1]);
        const int byte = low < 0 ? 0 : qMax(0, hexNibble(at[0])) * 16 + low;
        if (byte == 0)
            break;
        bytes.append(char(byte));
    }
    *text = QString::fromUtf8(bytes);
    return true;
}

}  // namespace

CfgLineReader::CfgLineReader(const QString &line) : m_bytes(line.toUtf8())
{
    const int colon = m_bytes.indexOf(':');
    if (colon >= 0) {
        const char *p = m_bytes.constData();
        m_objectName = QString::fromUtf8(p, colon);
        int digits = 0;
        const qint64 slot = digitsOf(p, colon, 8, &digits);
        m_slot = digits == 0 ? quint16(0xFFFF) : quint16(slot);
        m_pos = colon + 1;
    }
}

bool CfgLineReader::nextRange(bool endsAtSemicolon, int *start, int *length)
{
    if (m_atEnd) {
        *start = *length = 0;
        return false;
    }
    const char *p = m_bytes.constData();
    const int size = m_bytes.size();
    int end = m_pos;
    while (end < size) {
        const char c = p[end];
        if (c == ',' || c == '\0' || (endsAtSemicolon && c == ';'))
            break;
        ++end;
    }
    *start = qMin(m_pos, size);
    *length = qMax(0, end - m_pos);
    if (end >= size)
        m_atEnd = true;
    m_pos = end + 1;
    return true;
}

QByteArray CfgLineReader::nextField(bool endsAtSemicolon)
{
    int start, length;
    if (!nextRange(endsAtSemicolon, &start, &length))
        return {};
    return m_bytes.mid(start, length);
}

int CfgLineReader::number(bool endsAtSemicolon)
{
    int start, length, digits;
    nextRange(endsAtSemicolon, &start, &length);
    // Every digit of the field counts, so a number beyond int reads as 0 however many
    // digits it has (leading zeros add nothing).
    const qint64 value = digitsOf(m_bytes.constData() + start, length, length, &digits);
    return value > std::numeric_limits<int>::max() ? 0 : int(value);
}

int CfgLineReader::hex(bool endsAtSemicolon)
{
    int start, length;
    nextRange(endsAtSemicolon, &start, &length);
    return hexFieldOf(m_bytes.constData() + start, length);
}

int CfgLineReader::address(bool endsAtSemicolon)
{
    int start, length;
    nextRange(endsAtSemicolon, &start, &length);
    return length == 0 ? 0xFFFF : hexFieldOf(m_bytes.constData() + start, length);
}

QString CfgLineReader::freeText(bool endsAtSemicolon)
{
    int start, length;
    nextRange(endsAtSemicolon, &start, &length);
    QString text;
    if (asciiHexText(m_bytes.constData() + start, length, &text))
        return text;
    return hexToUtf8Text(QString::fromUtf8(m_bytes.constData() + start, length));
}

QString CfgLineReader::plainText(bool endsAtSemicolon)
{
    int start, length;
    nextRange(endsAtSemicolon, &start, &length);
    return QString::fromUtf8(m_bytes.constData() + start, length);
}

bool CfgLineReader::option(const char *word, bool endsAtSemicolon)
{
    int start, length;
    nextRange(endsAtSemicolon, &start, &length);
    return size_t(length) == strlen(word) && memcmp(m_bytes.constData() + start, word, size_t(length)) == 0;
}

namespace {

// Appends the decimal text of the value (as decText writes it) and the separator.
void appendDecimal(QString &line, int value, char separator)
{
    char digits[16];
    int at = int(sizeof digits);
    digits[--at] = separator;
    quint32 left = value < 0 ? 0u - quint32(value) : quint32(value);
    do {
        digits[--at] = char('0' + left % 10);
        left /= 10;
    } while (left != 0);
    if (value < 0)
        digits[--at] = '-';
    line.append(QLatin1String(digits + at, int(sizeof digits) - at));
}

// Appends "0x" and the value's upper-case hex digits, at least width of them (as hexText
// writes it), and a ",".
void appendHex(QString &line, quint32 value, int width)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    char text[16];
    int at = int(sizeof text);
    text[--at] = ',';
    int written = 0;
    do {
        text[--at] = hexDigits[value & 0xF];
        value >>= 4;
        ++written;
    } while (value != 0 || written < width);
    text[--at] = 'x';
    text[--at] = '0';
    line.append(QLatin1String(text + at, int(sizeof text) - at));
}

}  // namespace

CfgLineWriter::CfgLineWriter(const QString &objectName)
{
    m_line.reserve(objectName.size() + 160);
    m_line += objectName;
    m_line += QLatin1Char(':');
}

CfgLineWriter &CfgLineWriter::number(int value)
{
    appendDecimal(m_line, value, ',');
    return *this;
}

CfgLineWriter &CfgLineWriter::address(quint32 value)
{
    appendHex(m_line, value, 4);
    return *this;
}

CfgLineWriter &CfgLineWriter::colour(quint32 value)
{
    appendHex(m_line, value, 6);
    return *this;
}

CfgLineWriter &CfgLineWriter::freeText(const QString &text)
{
    static const char hexDigits[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    m_line += QLatin1String(hexMarker, hexMarkerSize);
    const int at = m_line.size();
    m_line.resize(at + 2 * bytes.size());
    QChar *out = m_line.data() + at;
    for (const char c : bytes) {
        *out++ = QLatin1Char(hexDigits[uchar(c) >> 4]);
        *out++ = QLatin1Char(hexDigits[uchar(c) & 0xF]);
    }
    m_line += QLatin1Char(',');
    return *this;
}

CfgLineWriter &CfgLineWriter::plainText(const QString &text)
{
    m_line += text;
    m_line += QLatin1Char(',');
    return *this;
}

QString CfgLineWriter::finish(int lockState)
{
    appendDecimal(m_line, lockState, ';');
    return m_line;
}

int findWidgetLine(const QStringList &lines, const QString &objectName)
{
    const QString key = objectName + QLatin1Char(':');
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).startsWith(key))
            return i;
    return -1;
}

void storeWidgetLine(QStringList &lines, const QString &objectName, const QString &line)
{
    const int i = findWidgetLine(lines, objectName);
    if (i >= 0)
        lines[i] = line;
    else
        lines.append(line);
}

void fitRectInPage(int *x, int *y, int *w, int *h, int pageWidth, int pageHeight)
{
    *w = qBound(0, *w, qMax(0, pageWidth));
    *h = qBound(0, *h, qMax(0, pageHeight));
    if (*x + *w > pageWidth)
        *x = pageWidth - *w;
    if (*y + *h > pageHeight)
        *y = pageHeight - *h;
}

}  // namespace kestrune
