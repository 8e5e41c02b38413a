/*
 * Builds the text of the serial command frames that read (03) or write (10) a variable, and runs
 * the variable table's read and write through VariableAccess. Values become hex data fields by
 * type: strings go through the text codec and get a zero terminator, numbers go through a table of
 * decimal-list converters indexed by the type number. commandFrameText joins command, address and
 * data, computes a CRC-16/MODBUS over them, and gives the frame length in bytes of that body. Both
 * actions first read or write the variable and then build the frame from the same address text.
 */
#include "emulator/window/commandframetext.h"

#include "emulator/window/variableaccess.h"

#include "shared/crc16.h"
#include "shared/textcodec.h"

#include <QRegularExpression>

namespace vimbrel {

namespace {

QString withoutBlanks(QString text)
{
    // Every whitespace character is removed, so digit counts cover hex digits only.
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

int textModeOf(int encoding)
{
    switch (encoding) {
    case EncodingGb2312: return pelmora::TextCodeGb2312;
    case EncodingUnicode: return pelmora::TextCodeUtf16;
    case EncodingUtf8: return pelmora::TextCodeUtf8;
    default: return pelmora::TextCodeGbk;  // GBK, and BIG5 shown by its GBK bytes
    }
}

QString stringTerminator(int byteCount)
{
    // Example: "AB" in UTF-8 is 2 bytes, so it gets "0000" and becomes "41420000". A 3-byte text
    // gets "00", which fills its second variable.
    return byteCount % 2 ? QStringLiteral("00") : QStringLiteral("0000");
}

using Conversion = QString (*)(const QString &);

struct TypeConversions {
    Conversion toHex;
    Conversion fromHex;
};

const TypeConversions *conversionsOf(int type)
{
    static const TypeConversions table[] = {
        {pelmora::decimalListToHexChar, pelmora::hexToDecimalListChar},
        {pelmora::decimalListToHexShort, pelmora::hexToDecimalListShort},
        {pelmora::decimalListToHexInt, pelmora::hexToDecimalListInt},
        {pelmora::decimalListToHexUchar, pelmora::hexToDecimalListUchar},
        {pelmora::decimalListToHexUshort, pelmora::hexToDecimalListUshort},
        {pelmora::decimalListToHexUint, pelmora::hexToDecimalListUint},
        {pelmora::decimalListToHexLonglong, pelmora::hexToDecimalListLonglong},
    };
    // The row order must match the type numbers char..longlong. An index outside the table,
    // including TypeString, gives null, and the callers then use an empty field or the digits as
    // typed.
    return type >= 0 && type < int(std::size(table)) ? &table[type] : nullptr;
}

}  // namespace

QString hexDigits(quint32 value, int count)
{
    return QString::number(value, 16).toUpper().rightJustified(count, QLatin1Char('0'));
}

QString commandFrameText(const FrameSettings &settings, const QString &command, const QString &addressText,
                         const QString &payload)
{
    const QString data = withoutBlanks(payload);
    // Drops the first two characters, so "0x7000" becomes "7000".
    const QString address = addressText.mid(2);
    QString body = withoutBlanks(command + address + data);
    const quint16 crc = pelmora::crc16ModbusHex(body);
    // The CRC goes low byte first: 0x00BB becomes "BB00".
    const QString crcText = hexDigits(crc & 0xFF, 2) + hexDigits(crc >> 8, 2);
    if (!settings.noCrc)
        body += crcText;
    // The length counts the bytes of command, address, data and the CRC when it is sent, but not
    // the header. For "03", "7000", "0001" and a two-byte CRC it is 7, so "07".
    const QString length = hexDigits(quint32(body.size() / 2), 2);
    QString text = settings.header + QLatin1Char(' ') + length + QLatin1Char(' ') + command + QLatin1Char(' ') + address
        + QLatin1Char(' ') + data;
    if (!settings.noCrc)
        text += QLatin1Char(' ') + crcText;
    return text;
}

QString valueDataField(const QString &value, int type, int encoding)
{
    if (type == TypeString) {
        const QString hex = withoutBlanks(pelmora::textToHexCode(value, textModeOf(encoding)));
        // The terminator goes by the bytes the text encodes to, not by its characters.
        return hex + stringTerminator(hex.size() / 2);
    }
    const TypeConversions *conversions = conversionsOf(type);
    return conversions ? withoutBlanks(conversions->toHex(value)) : QString();
}

QString wordCountText(const QString &data)
{
    // Four hex digits fill one variable: "41420000" gives "0002".
    return hexDigits(quint32(withoutBlanks(data).size() / 4), 4);
}

VariableActionResult readVariableAction(VariableAccess &access, const FrameSettings &settings,
                                        const QString &addressText, int type, int encoding)
{
    VariableActionResult result;
    result.done = true;
    result.value = access.readVariableText(parseHexAddress(addressText), type, encoding);
    const QString data = valueDataField(result.value, type, encoding);
    // The read frame's payload is the number of variables the value just read occupies, so a
    // string's count includes its terminator.
    result.frameText = commandFrameText(settings, QStringLiteral("03"), addressText, wordCountText(data));
    return result;
}

VariableActionResult writeVariableAction(VariableAccess &access, const FrameSettings &settings,
                                         const QString &addressText, const QString &input, int type, int encoding,
                                         bool typedHexField)
{
    VariableActionResult result;
    QString toWrite;
    QString data;
    if (input.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        const QString rest = input.mid(2);
        if (type == TypeString) {
            // Zero characters are removed so the terminator bytes among the typed digits are not
            // written as text.
            toWrite = pelmora::hexCodeToText(rest, textModeOf(encoding)).remove(QChar(0));
            const QString digits = withoutBlanks(rest);
            data = digits + stringTerminator(digits.size() / 2);
        } else {
            // The written value is the hex read as ints whatever the type. The data field is
            // either re-encoded through the type's converters for the input strip or kept as
            // typed.
            toWrite = pelmora::hexToDecimalListInt(rest);
            const TypeConversions *conversions = conversionsOf(type);
            data = conversions && typedHexField ? withoutBlanks(conversions->toHex(conversions->fromHex(rest))) : rest;
        }
    } else {
        toWrite = input;
        data = valueDataField(input, type, encoding);
    }
    // Nothing to write means nothing is written and done stays false, so the caller keeps its
    // frame line.
    if (toWrite.isEmpty())
        return result;
    access.writeVariableText(parseHexAddress(addressText), toWrite, type, encoding);
    result.done = true;
    result.frameText = commandFrameText(settings, QStringLiteral("10"), addressText, data);
    return result;
}

}  // namespace vimbrel
