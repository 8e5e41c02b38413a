/*
 * Encodes a command's data as bytes according to its FrameData form, then writes a whole write
 * frame as one CSV row with its length and CRC. Numbers go through the shared decimal-list
 * converters, which give spaced hex that hexBytes turns back into bytes. Texts go through a
 * converter for their encoding and get zero padding. serialCommandText hex-encodes the data bytes
 * and joins command, address and data into one hex body. It computes the CRC over that body and
 * derives the length from body and CRC.
 */
#include "designer/export/commandframes.h"

#include "shared/crc16.h"
#include "shared/textcodec.h"

#include <QTextCodec>

namespace kestrune {

namespace {

QByteArray hexBytes(const QString &spacedHex)
{
    QString digits = spacedHex;
    // Spaces are removed before fromHex, so pieces such as "00 0A" join into one string of digits.
    digits.remove(QLatin1Char(' '));
    return QByteArray::fromHex(digits.toLatin1());
}

// BIG5 bytes of the text; a character that BIG5 cannot hold becomes "?".
QByteArray big5Bytes(const QString &text)
{
    QTextCodec *big5 = QTextCodec::codecForName("Big5");
    QByteArray out;
    for (int i = 0; i < text.size(); ++i) {
        int units = 1;
        // A surrogate pair is taken as one character, so a code point outside the BMP is
        // converted, or replaced, as a whole.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            units = 2;
        const QString ch = text.mid(i, units);
        i += units - 1;
        // ASCII characters are copied as they are, without asking the codec.
        if (ch.at(0).unicode() < 0x80) {
            out.append(char(ch.at(0).unicode()));
            continue;
        }
        // With this state the codec counts unmappable characters in invalidChars, which the check
        // below reads.
        QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
        const QByteArray encoded = big5 ? big5->fromUnicode(ch.constData(), ch.size(), &state) : QByteArray();
        // If the Big5 codec is missing, every non-ASCII character also becomes "?".
        if (!big5 || state.invalidChars > 0 || encoded.isEmpty())
            out.append('?');
        else
            out.append(encoded);
    }
    return out;
}

QByteArray textBytes(const QString &text, FrameData form)
{
    switch (form) {
    case FrameData::TextGb2312:
        return hexBytes(pelmora::textToHexCode(text, pelmora::TextCodeGb2312));
    case FrameData::TextBig5:
        return big5Bytes(text);
    case FrameData::TextUtf16Be:
        return hexBytes(pelmora::textToHexCode(text, pelmora::TextCodeUtf16));
    case FrameData::TextUtf8:
        return text.toUtf8();
    default:
        // Every other form falls back to GBK.
        return hexBytes(pelmora::textToHexCode(text, pelmora::TextCodeGbk));
    }
}

}  // namespace

QByteArray commandDataBytes(const QString &data, FrameData form)
{
    switch (form) {
    case FrameData::Char:
        return hexBytes(pelmora::decimalListToHexChar(data));
    case FrameData::Short:
        return hexBytes(pelmora::decimalListToHexShort(data));
    case FrameData::Int:
        return hexBytes(pelmora::decimalListToHexInt(data));
    case FrameData::Uchar:
        return hexBytes(pelmora::decimalListToHexUchar(data));
    case FrameData::Ushort:
        return hexBytes(pelmora::decimalListToHexUshort(data));
    case FrameData::Uint:
        return hexBytes(pelmora::decimalListToHexUint(data));
    case FrameData::Longlong:
        return hexBytes(pelmora::decimalListToHexLonglong(data));
    default:
        break;
    }
    QByteArray bytes = textBytes(data, form);
    // Example: 3 text bytes get one zero (4 in all), and 4 bytes get two (6 in all). The data
    // therefore always has an even length.
    bytes.append(bytes.size() % 2 == 1 ? QByteArray(1, '\0') : QByteArray(2, '\0'));
    return bytes;
}

QString commandLengthText(int count)
{
    const QString digits = QString::number(count, 16);
    // Example: 12 gives "c", which becomes "0C"; 29 gives "1d", which is left as it is.
    return digits.size() == 1 ? QLatin1Char('0') + digits.toUpper() : digits;
}

QString serialCommandText(const QString &page, const QString &name, const QString &widgetName, const QString &data,
                          const QString &address, FrameData form)
{
    const QString dataHex = QString::fromLatin1(commandDataBytes(data, form).toHex().toUpper());
    // body is hex text: "10", then the address digits, then the data digits.
    const QString body = QStringLiteral("10") + address + dataHex;
    const quint16 crc = pelmora::crc16ModbusHex(body);
    // The CRC's low byte is written first: 0x1234 gives 34, then 12.
    const QString crcText = hexDigits(crc & 0xFF, 2) + hexDigits(crc >> 8, 2);
    // Every byte is two hex digits, so the length counts the bytes of body and CRC. Example:
    // address "7000" with data "0001" gives the body "1070000001" (5 bytes). Adding the 2 CRC
    // bytes makes 7, which is written "07".
    const QString length = commandLengthText(int((body + crcText).size() / 2));
    return QStringList{page, widgetName, name, QStringLiteral("5AA5"), length, QStringLiteral("10"), address, dataHex,
                       crcText}
               .join(QLatin1Char(','))
        + QLatin1Char('\n');
}

}  // namespace kestrune
