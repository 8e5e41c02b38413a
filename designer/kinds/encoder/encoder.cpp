/*
 * Writes and reads the encoder's configuration line and compiles it into the encoder display
 * record. encoder_fromCfgLine splits off the object name at the first colon, then walks the UTF-8
 * bytes with LineCursor: the address, four numbers, the name, sixteen items ending at ";", and the
 * lock state. encoder_compilePage parses the line, starts the payload with writeAddr, appends each
 * item's compiled bytes from encoderitems.cpp, and writes the six-byte header in front.
 */
#include "designer/kinds/encoder/encoder.h"

#include "designer/common/valuetext.h"
#include "designer/kinds/encoder/encoderitems.h"

#include <cstring>

namespace kestrune {

namespace {

// This text fills the item places that are missing, and replaces any item of four characters or
// fewer.
const QString kNull = QStringLiteral("NULL");

// Walks the UTF-8 bytes of a line field by field; a field ends at one of the given
// characters or at the end of the line.
class LineCursor {
public:
    // The cursor keeps a reference to the bytes, so the array must outlive it.
    explicit LineCursor(const QByteArray &bytes, int from) : m_bytes(bytes), m_pos(from) {}
    QByteArray take(const char *ends)
    {
        // Once a field has ended at the last byte, the position passes the size and further fields
        // read empty.
        if (m_pos > m_bytes.size())
            return {};
        int end = m_pos;
        // std::strchr also matches the terminating NUL, so a zero byte in the line ends a field as
        // well.
        while (end < m_bytes.size() && !std::strchr(ends, m_bytes.at(end)))
            ++end;
        const QByteArray field = m_bytes.mid(m_pos, end - m_pos);
        // This steps past the end character so it is not part of the next field.
        m_pos = end + 1;
        return field;
    }
    // The character at the cursor; 0 at the end.
    char peek() const { return m_pos < m_bytes.size() ? m_bytes.at(m_pos) : '\0'; }

private:
    const QByteArray &m_bytes;
    int m_pos;
};

// A number field ends at "," only, and its text goes through digitsToInt.
qint16 digitsField(LineCursor &in) { return qint16(digitsToInt(QString::fromUtf8(in.take(",")))); }

}  // namespace

void encoder_toCfgLine(QString &line, const EncoderRecord &r)
{
    line = r.objectName + QLatin1Char(':') + hexText(r.writeAddr, 4) + QLatin1Char(',') + decText(r.x)
           + QLatin1Char(',') + decText(r.y) + QLatin1Char(',') + decText(r.w) + QLatin1Char(',') + decText(r.h)
           + QLatin1Char(',') + r.name + QLatin1Char(',');
    // Items beyond sixteen are dropped, and missing places are written as "NULL".
    for (int i = 0; i < encoderItemCount; ++i)
        line += (i < r.items.size() ? r.items.at(i) : kNull) + QLatin1Char(';');
    line += decText(r.lockState) + QLatin1Char(';');
}

void encoder_fromCfgLine(EncoderRecord &r, const QString &line)
{
    const QByteArray bytes = line.toUtf8();
    // With no colon, colon is -1, so the object name is empty and the cursor starts at byte 0.
    const int colon = bytes.indexOf(':');
    r.objectName = colon >= 0 ? QString::fromUtf8(bytes.left(colon)) : QString();
    r.slot = quint16(parseDecField(r.objectName));  // no digit: 65535
    LineCursor in(bytes, colon + 1);
    r.writeAddr = quint16(parseHexField(QString::fromUtf8(in.take(","))));
    r.x = digitsField(in);
    r.y = digitsField(in);
    r.w = digitsField(in);
    r.h = digitsField(in);
    r.name = QString::fromUtf8(in.take(",;"));
    if (r.name.isEmpty())
        r.name = r.objectName;
    r.items.clear();
    for (int i = 0; i < encoderItemCount; ++i) {
        // Items end at ";" only, so the commas inside an item stay in its text.
        const QString item = QString::fromUtf8(in.take(";"));
        // The length is counted in UTF-16 units here, while encoder_itemMode counts UTF-8 bytes.
        r.items << (item.size() > 4 ? item : kNull);
    }
    // An empty or missing lock field reads as 0. For example, "...;;" gives 0, which then becomes
    // 1, while "...;2;" gives 2.
    const char next = in.peek();
    const int lock = next == '\0' || next == ',' || next == ';' ? 0
                                                                : digitsToInt(QString::fromUtf8(in.take(",;")));
    r.lockState = lock == 0 ? 1 : quint16(lock);
}

int encoder_compilePage(uchar *out, const QString &line, CompileContext &)
{
    EncoderRecord r;
    encoder_fromCfgLine(r, line);
    namespace el = pelmora::elements;
    // The payload starts with two zero bytes that hold writeAddr, and the compiled items follow.
    QByteArray payload(2, '\0');
    pelmora::records::putField(reinterpret_cast<uchar *>(payload.data()), pelmora::records::encoder::writeAddr,
                               r.writeAddr);
    // Items of mode 0 compile to empty arrays, so only items of modes 1 to 4 appear, in place
    // order.
    for (const QString &item : r.items)
        payload += encoder_compiledItem(item);
    el::putU16(out, el::Encoder);
    el::putU16(out + 2, el::kNoAddress);
    // The length field counts the payload only, without the header.
    el::putU16(out + 4, quint32(payload.size()));
    // out must hold up to encoderMaxElementSize bytes.
    std::memcpy(out + el::kEncoderHeaderSize, payload.constData(), size_t(payload.size()));
    return el::kEncoderHeaderSize + payload.size();
}

}  // namespace kestrune
