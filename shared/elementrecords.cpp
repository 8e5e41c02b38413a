/*
 * Holds one fixed table per widget family and builds the compiled records from them. Writers fill
 * a display header, a touch type word and header, or a vice record from a display record. Readers
 * decode the header at any list offset into a view whose size steps to the next record.
 * ParameterArea collects each build's parameter blocks and initial values in one variable-memory
 * image, refusing and logging writes that would reach its limit.
 */
#include "shared/elementrecords.h"

#include "shared/rgb565.h"

#include <array>
#include <cstring>

namespace pelmora::elements {

namespace {

using B7 = LengthBit7;

constexpr int kDisplayKindCount = 20;
constexpr int kTouchKindCount = 14;  // 12 touch kinds and the two page records

// Columns follow DisplayKindInfo: code, prefix, payload length, variable payload, per-page
// capacity, page-pass flag, bit 7 use, message word. Codes jump to 32 and 34, so lookups scan
// rather than index.
const std::array<DisplayKindInfo, kDisplayKindCount> kDisplayKinds = {{
    {Label, "label", 29, false, 512, true, B7::None, "label"},
    {Number, "number", 18, true, 512, true, B7::None, "number"},
    {Icon, "icon", 16, false, 128, true, B7::Overlap, "Icon"},
    {PngNumber, "pngNumber", 16, false, 512, true, B7::None, "PngNumber"},
    {Gif, "gif", 55, false, 32, true, B7::Effects, "Gif"},
    {Rtc, "RTC", 11, false, 16, true, B7::None, "RTC"},
    {Qrcode, "qrcode", 9, false, 16, true, B7::None, "PRCode"},
    {Clock, "Clock", 26, false, 8, true, B7::None, "Clock"},
    {Textroll, "textroll", 28, false, 32, true, B7::None, "Textroll"},
    {Wav, "wav", 2, false, 32, true, B7::None, nullptr},
    {Progress, "progress", 19, false, 32, true, B7::None, "Progress"},
    {RProgress, "rProgress", 36, false, 32, false, B7::None, "RingTouch"},
    {Curve, "curve", 20, false, 12, false, B7::None, "Curve"},
    {Encoder, "encoder", 0, true, 8, false, B7::U16Length, nullptr},
    {BitIcon, "bitIcon", 14, false, 128, true, B7::Overlap, "bitIcon"},
    {Uitimer, "uitimer", 48, false, 8, true, B7::None, "UITimer"},
    {AutoVar, "autoVar", 65, false, 64, false, B7::None, "autoVar"},
    {Needle, "needle", 59, false, 16, false, B7::None, "Needle"},
    {Camera, "camera", 18, false, 4, false, B7::None, "camera"},
    {Video, "video", 44, false, 1, false, B7::None, "video"},
}};

// Codes 0 and 12 are the page records, whose prefixes are descriptions; 13 and 14 have no entry.
const std::array<TouchKindInfo, kTouchKindCount> kTouchKinds = {{
    {0, "page swipe", 16, 1, false, true},
    {1, "button", 18, 128, true, false},
    {2, "keypad", 39, 128, true, false},
    {3, "varAdj", 24, 256, true, false},
    {4, "slider", 29, 32, true, false},
    {5, "kbkey", 12, 200, true, false},
    {6, "slmenu", 25, 64, false, false},
    {7, "rtouch", 42, 32, true, false},
    {8, "popbox", 21, 64, true, false},
    {9, "enkeyB", 31, 128, true, false},
    {10, "cnkeyB", 45, 128, true, false},
    {11, "batVar", 48, 128, true, false},
    {12, "sliding page", 20, 1, false, true},
    {15, "slidemenuPro", 27, 1, false, false},
}};

// A byte of a list; 0 outside it.
quint8 listByte(const QByteArray &list, qint64 offset)
{
    // Reading 0 outside the list lets a record cut short by the list's end still decode to a size.
    return offset >= 0 && offset < list.size() ? quint8(list.at(int(offset))) : quint8(0);
}

quint16 listU16(const QByteArray &list, qint64 offset)
{
    // Little-endian: bytes 01 80 give 0x8001.
    return quint16(listByte(list, offset) | (listByte(list, offset + 1) << 8));
}

}  // namespace

// Linear scan; the first entry with the code wins, null when none has it.
const DisplayKindInfo *displayKind(int code)
{
    for (const DisplayKindInfo &k : kDisplayKinds)
        if (k.code == code)
            return &k;
    return nullptr;
}

// prefix must not be null (strcmp); every table prefix is set.
const DisplayKindInfo *displayKindByPrefix(const char *prefix)
{
    for (const DisplayKindInfo &k : kDisplayKinds)
        if (std::strcmp(k.prefix, prefix) == 0)
            return &k;
    return nullptr;
}

const TouchKindInfo *touchKind(int code)
{
    for (const TouchKindInfo &k : kTouchKinds)
        if (k.code == code)
            return &k;
    return nullptr;
}

const TouchKindInfo *touchKindByPrefix(const char *prefix)
{
    // Page records are skipped, so their descriptions never match a designer prefix.
    for (const TouchKindInfo &k : kTouchKinds)
        if (!k.pageRecord && std::strcmp(k.prefix, prefix) == 0)
            return &k;
    return nullptr;
}

void writeDisplayHeader(uchar *out, const DisplayKindInfo &kind, int pagePassFlag, quint16 parameterAddr,
                        int payloadLength, bool bit7)
{
    Q_ASSERT(payloadLength >= 0 && payloadLength <= kLengthMask);
    // The encoder's u16 length does not fit this 5-byte header.
    Q_ASSERT(kind.bit7 != LengthBit7::U16Length);
    out[0] = uchar(kind.code);
    // bitIcon writes 1 for any set flag; the other flagged kinds store the flag (0 or 1).
    out[1] = kind.pagePassFlag && pagePassFlag != 0 ? 1 : 0;
    putU16(out + 2, parameterAddr);
    // Bit 7 is only set for icon, bitIcon and gif: icon with length 16 and bit7 stores 0x90; a
    // label with bit7 stores 0x10.
    int length = payloadLength & kLengthMask;
    if (bit7 && (kind.bit7 == LengthBit7::Overlap || kind.bit7 == LengthBit7::Effects))
        length |= kLengthBit7;
    out[4] = uchar(length);
}

quint16 touchTypeWord(const TouchKindInfo &kind, const QString &reportOption, int pagePassFlag)
{
    // Example: button (code 1), "Enable", flag 1 gives 0x8001 | 0x4000 | 0x0100 = 0xC101. The
    // page-swipe record ignores the flag.
    quint16 word = quint16(kTouchBase + kind.code);
    if (reportOption == QLatin1String("Enable"))
        word |= kTouchReport;
    if (kind.pagePassFlag && pagePassFlag != 0)
        word |= kPagePassBit;
    return word;
}

void writeTouchHeader(uchar *out, const TouchKindInfo &kind, const QString &reportOption, int pagePassFlag,
                      int payloadLength)
{
    Q_ASSERT(payloadLength >= 0 && payloadLength <= 0xFF);
    putU16(out, touchTypeWord(kind, reportOption, pagePassFlag));
    out[2] = uchar(payloadLength);
}

int writeViceFromDisplay(uchar *out, const uchar *element, int elementSize, int overlayOffset)
{
    if (elementSize < kDisplayHeaderSize)
        return 0;
    const int length = element[4] & kLengthMask;
    // The two-byte overlay field must lie wholly inside the payload L.
    if (elementSize < kDisplayHeaderSize + length || overlayOffset < 0 || overlayOffset + 2 > length)
        return 0;
    const uchar *payload = element + kDisplayHeaderSize;
    // For L = 16 and overlayOffset 4: owner from payload 4-5, the 5 header bytes, payload 0-3,
    // then payload 6-15; 2+5+4+10 = 21 bytes, returned as 5 + 16, matching viceRecordAt's size of
    // L + 5.
    std::memcpy(out, payload + overlayOffset, 2);                  // ownerId
    std::memcpy(out + 2, element, kDisplayHeaderSize);               // type, flag, parameterAddr, length
    std::memcpy(out + kViceHeaderSize, payload, size_t(overlayOffset));
    std::memcpy(out + kViceHeaderSize + overlayOffset, payload + overlayOffset + 2,
                size_t(length - overlayOffset - 2));
    return kDisplayHeaderSize + length;
}

void putColour(uchar *out, quint32 colour, int colourFormat)
{
    const quint32 v = storedColour(colour, colourFormat);
    out[0] = uchar(v & 0xFF);
    out[1] = uchar((v >> 8) & 0xFF);
    out[2] = uchar((v >> 16) & 0xFF);
}

DisplayView displayRecordAt(const QByteArray &list, int offset)
{
    DisplayView v;
    // Bytes 0-1 are type and flag, so bytes 03 01 give typeWord 0x0103, code 3 and flags 1.
    v.typeWord = listU16(list, offset);
    v.code = displayCode(v.typeWord);
    v.flags = (v.typeWord & kFlagNibbleMask) >> 8;
    v.parameterAddr = listU16(list, qint64(offset) + 2);
    if (hasWordLength(v.typeWord)) {
        v.payloadLength = listU16(list, qint64(offset) + 4);
        // The encoder's header is 6 bytes, its u16 length counting only what follows.
        v.payloadOffset = kEncoderHeaderSize;
    } else {
        const quint8 lengthByte = listByte(list, qint64(offset) + 4);
        v.payloadLength = lengthByte & kLengthMask;
        v.bit7 = (lengthByte & kLengthBit7) != 0;
        v.payloadOffset = kDisplayHeaderSize;
    }
    v.size = v.payloadOffset + v.payloadLength;
    return v;
}

TouchView touchRecordAt(const QByteArray &list, int offset)
{
    TouchView v;
    v.typeWord = listU16(list, offset);
    // Masking with 0xB0FF drops the report bit and flag nibble: 0xC101 gives 0x8001, then code 1,
    // with report set and flags 1.
    v.code = (v.typeWord & kTouchKindMask) & ~kTouchBase;
    v.report = (v.typeWord & kTouchReport) != 0;
    v.flags = (v.typeWord & kFlagNibbleMask) >> 8;
    v.payloadLength = listByte(list, qint64(offset) + 2);
    v.size = kTouchHeaderSize + v.payloadLength;
    return v;
}

ViceView viceRecordAt(const QByteArray &list, int offset)
{
    ViceView v;
    v.ownerId = listU16(list, offset);
    v.code = listByte(list, qint64(offset) + 2);
    v.flag = listByte(list, qint64(offset) + 3);
    v.parameterAddr = listU16(list, qint64(offset) + 4);
    v.payloadLength = listByte(list, qint64(offset) + 6) & kLengthMask;
    // Same L + 5 rule writeViceFromDisplay returns, so vice lists step by the same sizes.
    v.size = kDisplayHeaderSize + v.payloadLength;
    return v;
}

void ParameterArea::log(const QString &objectName, const QString &message)
{
    // Callers pass messages beginning ": ", giving "<name>: <message>" lines.
    errorLog += objectName + message + QLatin1Char('\n');
}

bool ParameterArea::placeBlock(quint16 parameterAddr, const uchar *payload, int count, const QString &objectName,
                               const char *messageWord, int leadByte)
{
    if (parameterAddr == kNoAddress)
        return false;
    // P addresses 16-bit words, so the block starts at byte 2*P.
    const qint64 start = 2 * qint64(parameterAddr);
    // The block's last byte is at start + count, so it must stay below the limit: P 0x6FFF (byte
    // 0xDFFE) with 16 bytes ends at 0xE00E and is refused.
    if (start + count >= limit || start + count >= bytes.size()) {
        log(objectName, QStringLiteral(": %1 parameterAddr + datas are more than Max value")
                            .arg(QLatin1String(messageWord ? messageWord : "")));
        return false;
    }
    // Lead byte first, then the payload at start + 1 onwards.
    bytes[int(start)] = char(leadByte >= 0 ? leadByte : count);
    std::memcpy(bytes.data() + start + 1, payload, size_t(count));
    return true;
}

bool ParameterArea::writeInitial(int start, const QByteArray &value, const QString &objectName)
{
    // An empty value writes nothing and succeeds without any range check.
    if (value.isEmpty())
        return true;
    // Refused whole, before any byte is copied, so a failed write leaves the area unchanged.
    if (start < 0 || qint64(start) + value.size() >= limit || qint64(start) + value.size() > bytes.size()) {
        log(objectName, QStringLiteral(": write address is more than Max value"));
        return false;
    }
    std::memcpy(bytes.data() + start, value.constData(), size_t(value.size()));
    return true;
}

}  // namespace pelmora::elements
