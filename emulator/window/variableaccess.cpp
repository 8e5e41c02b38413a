/*
 * Turns variable addresses into byte offsets of a VariableStore and converts between text and
 * stored values. readVariableText and writeVariableText check type and range, then go through
 * readUnsigned/writeUnsigned for big-endian numbers, or through readString/writeString for
 * zero-terminated text in a table encoding. Numbers may sit in the user area or, 16 bits wide, in
 * the system variables; strings live only in the user area. Both stores drop writes that run past
 * their size.
 */
#include "emulator/window/variableaccess.h"

#include "emulator/engine/variables.h"
#include "shared/codepage.h"
#include "shared/textcodec.h"

#include <QTextCodec>

namespace vimbrel {

namespace {

// Bytes of the user variables 0x0000..0x5FFF.
constexpr int userAreaEnd = 0xC000;
// These are variable addresses, not bytes: their words lie at bytes 0xE000..0xE3FF, beyond the
// user area.
constexpr int systemFirst = 0x7000;
constexpr int systemLast = 0x71FF;
// Longest strings a read returns, terminator included.
constexpr int maxStringBytes = 8192;
// UTF-16 code units, the same 8192 bytes.
constexpr int maxStringUnits = 4096;

// The bytes a value of the type carries; valueFits still gives a one-byte value a whole word.
int widthOf(int type)
{
    switch (type) {
    case TypeChar:
    case TypeUchar:
        return 1;
    case TypeInt:
    case TypeUint:
        return 4;
    case TypeLonglong:
        return 8;
    default:
        return 2;  // short, ushort and any other index
    }
}

bool isSystemVariable(int address)
{
    return address >= systemFirst && address <= systemLast;
}

// The bytes a value of the width takes at the variable lie in the user area (every
// width) or, for 16-bit values, in the system variables.
bool valueFits(int address, int width)
{
    if (address < 0)
        return false;
    const qint64 first = qint64(address) * 2;
    // Example: address 0x5FFF starts at byte 0xBFFE, so a short ending at 0xC000 fits and an int
    // ending at 0xC002 does not.
    const int span = width == 1 ? 2 : width;
    if (first + span <= userAreaEnd)
        return true;
    return width == 2 && isSystemVariable(address);
}

QTextCodec *codec(const char *name)
{
    return QTextCodec::codecForName(name);
}

}  // namespace

QByteArray ByteArrayVariableStore::read(int offset, int count) const
{
    QMutexLocker locker(&m_mutex);
    // mid() shortens or empties a read past the end instead of failing.
    return m_bytes.mid(offset, count);
}

void ByteArrayVariableStore::write(int offset, const QByteArray &bytes)
{
    QMutexLocker locker(&m_mutex);
    // A write that would run past the end is dropped whole, not cut.
    if (offset < 0 || offset + bytes.size() > m_bytes.size())
        return;
    m_bytes.replace(offset, bytes.size(), bytes);
}

int EngineVariableStore::size() const
{
    return int(kVariableBytes);
}

QByteArray EngineVariableStore::read(int offset, int count) const
{
    return m_engine->variables()->read(offset, count);
}

void EngineVariableStore::write(int offset, const QByteArray &bytes)
{
    if (offset < 0 || offset + bytes.size() > size())
        return;
    m_engine->writeVariables(offset, bytes);
}

quint64 VariableAccess::readUnsigned(int byteOffset, int width) const
{
    // A one-byte value is the low byte of its big-endian word, at the odd offset: word bytes 12 34
    // read as a char give 0x34.
    const QByteArray bytes = width == 1 ? m_store->read(byteOffset + 1, 1) : m_store->read(byteOffset, width);
    quint64 value = 0;
    for (char b : bytes)
        value = (value << 8) | quint8(b);
    return value;
}

void VariableAccess::writeUnsigned(int byteOffset, int width, quint64 value)
{
    // Only the low width bytes of value are kept, most significant first; a one-byte write also
    // zeroes the word's high byte, so value 0x1FF writes 00 FF.
    QByteArray bytes(width == 1 ? 2 : width, '\0');
    if (width == 1) {
        bytes[1] = char(value & 0xFF);
    } else {
        for (int i = width - 1; i >= 0; --i) {
            bytes[i] = char(value & 0xFF);
            value >>= 8;
        }
    }
    m_store->write(byteOffset, bytes);
}

QString VariableAccess::readVariableText(int address, int type, int encoding) const
{
    if (type == TypeString) {
        if (address < 0 || qint64(address) * 2 >= userAreaEnd)
            return QString();
        return readString(address * 2, encoding);
    }
    const int width = widthOf(type);
    // The store bound also covers a store smaller than the ranges; any miss reads as "0".
    if (!valueFits(address, width) || address * 2 + qMax(width, 2) > m_store->size())
        return QStringLiteral("0");
    const quint64 value = readUnsigned(address * 2, width);
    if (type == TypeLonglong)
        return QString::number(qint64(value));
    return QString::number(value);
}

QString VariableAccess::readString(int byteOffset, int encoding) const
{
    // A string ends at its zero, at the read limit or at the end of the user area.
    if (encoding == EncodingUnicode) {
        QString text;
        const int end = qMin(qMin(userAreaEnd, m_store->size()), byteOffset + 2 * maxStringUnits);
        // at + 1 < end keeps both bytes of each unit inside the bound.
        for (int at = byteOffset; at + 1 < end; at += 2) {
            const QByteArray unit = m_store->read(at, 2);
            const ushort u = ushort((quint8(unit.at(0)) << 8) | quint8(unit.at(1)));
            if (u == 0)
                break;
            text.append(QChar(u));
        }
        return text;
    }
    const int end = qMin(qMin(userAreaEnd, m_store->size()), byteOffset + maxStringBytes);
    const QByteArray area = m_store->read(byteOffset, end - byteOffset);
    const int zero = area.indexOf('\0');
    QByteArray bytes = zero < 0 ? area : area.left(zero);
    // BIG5 bytes are turned into GB form and then decoded as GBK; UTF-8 is decoded as UTF-8, and
    // every other index as GBK.
    if (encoding == EncodingBig5)
        bytes = big5ToGb(bytes);
    QTextCodec *decoder = codec(encoding == EncodingUtf8 ? "UTF-8" : "GBK");
    // codecForName gives null for a codec it lacks, and the read then yields an empty string.
    return decoder ? decoder->toUnicode(bytes) : QString();
}

void VariableAccess::writeVariableText(int address, const QString &text, int type, int encoding)
{
    if (address < 0)
        return;
    if (type == TypeString) {
        writeString(address * 2, text, encoding);
        return;
    }
    bool ok = false;
    qint64 value = text.toLongLong(&ok);
    // Text that is not a number stores 0, and writeUnsigned keeps only the low bytes, so "70000"
    // written into a short stores 0x1170.
    if (!ok)
        value = 0;
    const int width = widthOf(type);
    if (!valueFits(address, width) || address * 2 + qMax(width, 2) > m_store->size())
        return;
    writeUnsigned(address * 2, width, quint64(value));
    // 0x7000 asks for a page switch; the rest of the system range asks for a system-variable
    // write.
    if (address == systemFirst)
        m_requests->push({EngineRequest::PageSwitch, quint16(address)});
    else if (isSystemVariable(address))
        m_requests->push({EngineRequest::SystemVariableWrite, quint16(address)});
}

void VariableAccess::writeString(int byteOffset, const QString &text, int encoding)
{
    // Empty text writes nothing, not even a terminator, so the old string stays.
    if (text.isEmpty())
        return;
    QByteArray bytes;
    if (encoding == EncodingUnicode) {
        for (QChar c : text) {
            bytes.append(char(c.unicode() >> 8));
            bytes.append(char(c.unicode() & 0xFF));
        }
        if (qint64(byteOffset) + bytes.size() > userAreaEnd - 1)
            return;
        bytes.append(2, '\0');
    } else {
        const char *name = nullptr;
        switch (encoding) {
        case EncodingGb2312: name = "GB2312"; break;
        case EncodingGbk:
        case EncodingBig5: name = "GBK"; break;
        case EncodingUtf8: name = "UTF-8"; break;
        // An unknown encoding index writes nothing.
        default: return;
        }
        QTextCodec *encoder = codec(name);
        if (!encoder)
            return;
        bytes = encoder->fromUnicode(text);
        if (encoding == EncodingBig5)
            bytes = gbToBig5(bytes);
        // Text whose terminator would not fit below the end of the user area is refused whole
        // rather than cut.
        if (qint64(byteOffset) + bytes.size() > userAreaEnd - 1)
            return;
        bytes.append('\0');
    }
    m_store->write(byteOffset, bytes);
}

int parseHexAddress(const QString &text)
{
    int x = text.indexOf(QLatin1Char('x'));
    if (x < 0)
        x = text.indexOf(QLatin1Char('X'));
    if (x < 0)
        return 0;
    quint32 value = 0;
    int digits = 0;
    // Example: "0x12G4" skips the G and gives 0x124; a ninth digit is ignored.
    for (int i = x + 1; i < text.size() && digits < 8; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('/'))
            break;
        const int d = pelmora::hexDigitValue(c);
        if (d < 0)
            continue;
        value = (value << 4) | quint32(d);
        ++digits;
    }
    return int(value);
}

QByteArray gbToBig5(const QByteArray &text)
{
    return pelmora::convertCp936To950(text);
}

QByteArray big5ToGb(const QByteArray &text)
{
    return pelmora::convertCp950To936(text);
}

}  // namespace vimbrel
