#include "designer/kinds/cfgline.h"

#include "designer/common/valuetext.h"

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

CfgLineReader::CfgLineReader(const QString &line) : m_bytes(line.toUtf8())
{
    const int colon = m_bytes.indexOf(':');
    if (colon >= 0) {
        m_objectName = QString::fromUtf8(m_bytes.left(colon));
        const int slot = parseDecField(m_objectName);
        m_slot = quint16(slot);  // -1 (no digit) is 65535
        m_pos = colon + 1;
    }
}

QByteArray CfgLineReader::nextField(bool endsAtSemicolon)
{
    if (m_atEnd)
        return {};
    int end = m_pos;
    const int size = m_bytes.size();
    while (end < size) {
        const char c = m_bytes.at(end);
        if (c == ',' || c == '\0' || (endsAtSemicolon && c == ';'))
            break;
        ++end;
    }
    const QByteArray field = m_bytes.mid(m_pos, end - m_pos);
    if (end >= size)
        m_atEnd = true;
    m_pos = end + 1;
    return field;
}

int CfgLineReader::number(bool endsAtSemicolon)
{
    return digitsToInt(QString::fromUtf8(nextField(endsAtSemicolon)));
}

int CfgLineReader::hex(bool endsAtSemicolon)
{
    return parseHexField(QString::fromUtf8(nextField(endsAtSemicolon)));
}

int CfgLineReader::address(bool endsAtSemicolon)
{
    const QByteArray field = nextField(endsAtSemicolon);
    return field.isEmpty() ? 0xFFFF : parseHexField(QString::fromUtf8(field));
}

QString CfgLineReader::freeText(bool endsAtSemicolon)
{
    return hexToUtf8Text(QString::fromUtf8(nextField(endsAtSemicolon)));
}

QString CfgLineReader::plainText(bool endsAtSemicolon)
{
    return QString::fromUtf8(nextField(endsAtSemicolon));
}

bool CfgLineReader::option(const char *word, bool endsAtSemicolon)
{
    return nextField(endsAtSemicolon) == word;
}

CfgLineWriter::CfgLineWriter(const QString &objectName) : m_line(objectName + QLatin1Char(':')) {}

CfgLineWriter &CfgLineWriter::number(int value)
{
    m_line += decText(value) + QLatin1Char(',');
    return *this;
}

CfgLineWriter &CfgLineWriter::address(quint32 value)
{
    m_line += hexText(value, 4) + QLatin1Char(',');
    return *this;
}

CfgLineWriter &CfgLineWriter::colour(quint32 value)
{
    m_line += hexText(value, 6) + QLatin1Char(',');
    return *this;
}

CfgLineWriter &CfgLineWriter::freeText(const QString &text)
{
    m_line += utf8ToHexText(text) + QLatin1Char(',');
    return *this;
}

CfgLineWriter &CfgLineWriter::plainText(const QString &text)
{
    m_line += text + QLatin1Char(',');
    return *this;
}

QString CfgLineWriter::finish(int lockState)
{
    return m_line + decText(lockState) + QLatin1Char(';');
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
