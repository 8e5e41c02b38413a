/*
 * Turns a command row's text into a frame. Hex digit pairs and quoted literal text become the
 * payload, and an optional Modbus CRC is appended low byte first. An optional two-byte header
 * word, low byte first, and a one-byte length go in front. The frame must fit kFrameAreaSize. The
 * other helpers convert between bytes and spaced uppercase hex text, read a header word from text
 * and remove blanks outside quotes.
 */
#include "debugger/commandframe.h"

#include "shared/crc16.h"

namespace talquist {

namespace {

// Converts a digit run pair by pair into payload bytes; false for an odd run.
bool flushDigits(QByteArray *digits, QByteArray *payload)
{
    if (digits->isEmpty())
        return true;
    if (digits->size() % 2 != 0)
        return false;
    for (int i = 0; i < digits->size(); i += 2)
        payload->append(char(hexPairToByte(digits->at(i), digits->at(i + 1))));
    digits->clear();
    return true;
}

}  // namespace

quint16 crc16ModbusOfHexText(const QString &text)
{
    return pelmora::crc16ModbusHex(text);
}

QString zeroPaddedHex(qulonglong value, int width)
{
    // For example 0x1a with width 4 gives "001A"; a value needing more digits than width is not
    // cut.
    return QString::number(value, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

// Each byte gives two uppercase digits and a space, so {0x0A, 0xFF} becomes "0A FF " with a
// trailing space.
QString bytesToHexText(const char *bytes, int count)
{
    if (count <= 0 || !bytes)
        return QString();
    static const char digits[] = "0123456789ABCDEF";
    QString text;
    text.reserve(count * 3);
    for (int i = 0; i < count; ++i) {
        const quint8 b = quint8(bytes[i]);
        text.append(QLatin1Char(digits[b >> 4]));
        text.append(QLatin1Char(digits[b & 0x0F]));
        text.append(QLatin1Char(' '));
    }
    return text;
}

QString bytesToHexText(const QByteArray &bytes)
{
    return bytesToHexText(bytes.constData(), bytes.size());
}

// Non-hex characters are skipped even between the two digits of a pair, so "1 2" gives 0x12; a
// last unpaired digit is dropped.
QByteArray hexTextToBytes(const QString &text)
{
    QByteArray bytes;
    const QByteArray latin = text.toLatin1();
    QByteArray digits;
    for (const char c : latin) {
        if (pelmora::hexDigitValue(QLatin1Char(c)) < 0)
            continue;
        digits.append(c);
        if (digits.size() == 2) {
            bytes.append(char(hexPairToByte(digits.at(0), digits.at(1))));
            digits.clear();
        }
    }
    return bytes;
}

// Text over 9 bytes is refused. Hex digits and x are kept up to 8 of them; characters 2–3 give the
// low byte and 6–7 the high byte. "0xA5 0x5A" keeps "0xA50x5A" and gives 0x5AA5.
HeaderWord parseHeaderWord(const QString &text)
{
    HeaderWord result;
    const QByteArray bytes = text.toLocal8Bit();
    if (bytes.size() > 9) {
        result.ok = false;
        return result;
    }
    QByteArray kept;
    for (const char c : bytes) {
        if (pelmora::hexDigitValue(QLatin1Char(c)) >= 0 || c == 'x' || c == 'X')
            kept.append(c);
        if (kept.size() == 8)
            break;
    }
    if (kept.size() < 8) {
        result.ok = false;
        return result;
    }
    const int low = hexPairToByte(kept.at(2), kept.at(3));
    const int high = hexPairToByte(kept.at(6), kept.at(7));
    result.word = (high << 8) | low;
    return result;
}

QString headerTextOf(int headerWord)
{
    const char bytes[2] = {char(headerWord & 0xFF), char((headerWord >> 8) & 0xFF)};
    // The header word goes out low byte first, so 0x5AA5 gives "A5 5A"; trimmed drops the trailing
    // space.
    return bytesToHexText(bytes, 2).trimmed();
}

int buildCommandFrame(const QString &text, const FrameOptions &options, QByteArray *out, FrameProblem *problem)
{
    const auto refuse = [problem](FrameProblem why) {
        if (problem)
            *problem = why;
        return 0;
    };
    if (problem)
        *problem = FrameProblem::None;
    const QByteArray bytes = text.toLocal8Bit();
    QByteArray digits;
    QByteArray payload;
    int i = 0;
    // A space ends a digit run, '/' ends the command, and quotes enclose literal bytes. Other
    // printable characters from 0x21 to 0x7F join the digit run, and remaining control or high
    // bytes are ignored.
    for (; i < bytes.size(); ++i) {
        const quint8 c = quint8(bytes.at(i));
        if (c == ' ') {
            // An odd run such as "ABC" refuses the whole command as NothingToSend, not as too
            // long.
            if (!flushDigits(&digits, &payload))
                return refuse(FrameProblem::NothingToSend);
        } else if (c == '/') {
            break;
        } else if (c == '"') {
            // Digits written before the quote are part of the command: convert them first.
            if (!flushDigits(&digits, &payload))
                return refuse(FrameProblem::NothingToSend);
            int j = i + 1;
            while (j < bytes.size() && bytes.at(j) != '"')
                payload.append(bytes.at(j++));
            // The loop's ++i then steps past the closing quote; an unclosed quote takes the rest
            // of the text as payload.
            i = j;  // on the closing quote (or past the end)
        } else if (c >= 0x21 && c <= 0x7F) {
            digits.append(char(c));
            // The digit check counts characters of the pending run, while the check below counts
            // payload bytes, so both stop oversized input early.
            if (digits.size() > kFrameAreaSize)
                return refuse(FrameProblem::TooLong);
        }
        if (payload.size() > kFrameAreaSize)
            return refuse(FrameProblem::TooLong);
    }
    if (!flushDigits(&digits, &payload))
        return refuse(FrameProblem::NothingToSend);
    if (payload.isEmpty())
        return refuse(FrameProblem::NothingToSend);
    if (options.crc) {
        // The CRC covers the payload only, not the header or length byte.
        const quint16 crc = crc16Modbus(payload);
        payload.append(char(crc & 0xFF));
        payload.append(char(crc >> 8));
    }
    // Example: 5 payload bytes plus 2 CRC bytes with header and length give 5 + 2 + 2 + 1 = 10
    // bytes.
    const int frameSize = payload.size() + (options.noHeader ? 0 : 2) + (options.noLength ? 0 : 1);
    if (frameSize > kFrameAreaSize)
        return refuse(FrameProblem::TooLong);
    QByteArray frame;
    frame.reserve(frameSize);
    if (!options.noHeader) {
        frame.append(char(options.headerWord & 0xFF));
        frame.append(char((options.headerWord >> 8) & 0xFF));
    }
    if (!options.noLength)
        frame.append(char(payload.size() & 0xFF));
    frame.append(payload);
    if (out)
        *out = frame;
    // A refusal returns 0 and leaves *out unchanged; success returns the frame's size, never 0
    // since an empty payload is refused.
    return frame.size();
}

QString removeBlanksOutsideQuotes(const QString &text)
{
    QString result;
    result.reserve(text.size());
    bool quoted = false;
    for (const QChar c : text) {
        // Each quote flips the state and is itself kept, so A "b c" D becomes A"b c"D.
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(' ') && !quoted)
            continue;
        result.append(c);
    }
    return result;
}

}  // namespace talquist
