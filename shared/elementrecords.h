#pragma once
// The compiled element records of a page and the parameter area they fill: the display,
// touch and vice frames, the type codes and payload sizes of every widget kind, and the
// rules for type words, length bytes, colours and parameter blocks. The designer's
// compile step writes these bytes. The emulator's element lists step through them with
// displayRecordAt, touchRecordAt and viceRecordAt, and its display kinds take the header's
// flag, parameter address and length bit 7 from displayRecordAt; each kind reads its payload
// fields again through its field list (shared/kindrecords.h). Multi-byte fields of the
// records are little-endian; the parameter area (initial variable memory) holds 16-bit words
// big-endian.
//
// The kinds differ in ways a reader must keep: some carry the page-pass flag in byte 1,
// icon, bitIcon and gif keep an option in bit 7 of the length byte, and the encoder's
// display record carries a u16 length at bytes 4-5 instead of the length byte.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace pelmora::elements {

// --- frames ------------------------------------------------------------------------
constexpr int kDisplayHeaderSize = 5;  // type, flag, parameterAddr (2), length byte
constexpr int kTouchHeaderSize = 3;    // type word (2), length byte
constexpr int kViceHeaderSize = 7;     // ownerId (2), type, flag, parameterAddr (2), length byte
constexpr int kEncoderHeaderSize = 6;  // type word (2), 0xFFFF, u16 length (size - 6)
constexpr quint16 kNoAddress = 0xFFFF;
constexpr int kLengthMask = 0x7F;      // bits 0-6 of a display length byte
constexpr int kLengthBit7 = 0x80;      // the overlap/effects option of icon, bitIcon, gif
constexpr quint16 kTouchBase = 0x8000;
constexpr quint16 kTouchReport = 0x4000;
constexpr quint16 kPagePassBit = 0x0100;
constexpr quint16 kTouchKindMask = 0xB0FF;  // a touch type word without report bit and flags
constexpr quint16 kFlagNibbleMask = 0x0F00;

// --- display kinds -----------------------------------------------------------------
enum DisplayCode : int {
    Label = 1, Number = 2, Icon = 3, PngNumber = 4, Gif = 5, Rtc = 6, Qrcode = 7, Clock = 8,
    Textroll = 9, Wav = 10, Progress = 11, RProgress = 12, Curve = 13, Encoder = 14, BitIcon = 15,
    Uitimer = 16, AutoVar = 17, Needle = 18, Camera = 32, Video = 34,
};

// The kind code of a display type word: the word without its flag nibble (bits 8-11).
constexpr int displayCode(quint16 typeWord) { return typeWord & ~kFlagNibbleMask; }

// Whether a display record carries its payload length as the u16 at bytes 4-5 (the encoder,
// with or without flag bits: it occupies that length + 6 bytes) rather than in bits 0-6 of
// byte 4 (that length + 5 bytes).
constexpr bool hasWordLength(quint16 typeWord) { return displayCode(typeWord) == Encoder; }

// What bit 7 of a kind's length byte carries.
enum class LengthBit7 { None, Overlap, Effects, U16Length };

struct DisplayKindInfo {
    int code;
    const char *prefix;         // the designer's kind prefix
    int payloadLength;          // L; number: the fixed part (18) before its unit; encoder: 0 (variable)
    bool variablePayload;       // number (18 + unit length) and encoder (items)
    int capacity;               // widgets of the kind per page
    bool pagePassFlag;          // byte 1 carries the page-pass flag
    LengthBit7 bit7;
    const char *messageWord;    // word of the parameter-block message; null for none
};

struct TouchKindInfo {
    int code;
    const char *prefix;         // kind prefix, or a description for the two page records
    int payloadLength;
    int capacity;               // 1 for the page records
    bool pagePassFlag;          // bit 0x0100 of the type word takes the page-pass flag
    bool pageRecord;            // compiled from the page header line
};

// The kinds by code (20 display kinds; 12 touch kinds and the two page records).
const DisplayKindInfo *displayKind(int code);        // null for an unused code
const DisplayKindInfo *displayKindByPrefix(const char *prefix);
const TouchKindInfo *touchKind(int code);            // null for an unused code
const TouchKindInfo *touchKindByPrefix(const char *prefix);

// The largest element any kind writes but the encoder (whose size grows with its items).
constexpr int kMaxFixedElementSize = kDisplayHeaderSize + 127;
// The most digits, integer and decimal together, that a number element shows: the module
// lays a number out in a buffer of 44 glyphs, its digits with a sign and a point.
constexpr int kMaxShownDigits = 42;
// The most decimal digits of a number element: an initial value scaled by 10^18 is the
// largest power of ten that a 64-bit value holds.
constexpr int kMaxShownDecimals = 18;

// --- writing -----------------------------------------------------------------------
// Writes bytes 0-4 of a display element. The flag byte is the page-pass flag (0/1) for the
// kinds that carry it, else 0; bit7 is ORed into the length byte for the kinds with a bit 7
// option. The length must lie in 0..127.
void writeDisplayHeader(uchar *out, const DisplayKindInfo &kind, int pagePassFlag, quint16 parameterAddr,
                        int payloadLength, bool bit7 = false);
// The type word of a touch element: 0x8000 + code, + 0x4000 when the report option is
// exactly "Enable", + 0x0100 for a set page-pass flag where the kind carries it.
quint16 touchTypeWord(const TouchKindInfo &kind, const QString &reportOption, int pagePassFlag);
void writeTouchHeader(uchar *out, const TouchKindInfo &kind, const QString &reportOption, int pagePassFlag,
                      int payloadLength);
// Builds a vice element from a display element (frame and payload) whose u16 `overlay`
// field starts at payload byte overlayOffset: the owner moves to the front and the
// payload is written without it; the length byte is kept. Returns the bytes written
// (5 + L), 0 when the element is not one that can be turned (too short, overlay outside).
int writeViceFromDisplay(uchar *out, const uchar *element, int elementSize, int overlayOffset);

inline void putU16(uchar *p, quint32 v) { p[0] = uchar(v & 0xFF); p[1] = uchar((v >> 8) & 0xFF); }
inline quint16 getU16(const uchar *p) { return quint16(p[0] | (p[1] << 8)); }

// Colours 0xRRGGBB as 3 element bytes: for 16-bit projects (colourFormat 0) the RGB565
// value low byte, high byte, 0; else blue, green, red.
void putColour(uchar *out, quint32 colour, int colourFormat);

// --- reading -----------------------------------------------------------------------
// The header of the record at a list offset as the emulator steps its lists: bytes beyond
// the list (or before it) read 0, so a record cut by the list's end still has a size. Every
// size is at least 3 (a touch record), 5 (a display or vice record) or 6 (the encoder), so a
// walk by size always advances; a vice record's size (L + 5) is shorter than its 7-byte header
// when L is below 2.
struct DisplayView {
    quint16 typeWord = 0;      // bytes 0-1 as stored
    int code = 0;              // the type word with bits 8-11 cleared
    int flags = 0;             // bits 8-11 of the type word, shifted down
    quint16 parameterAddr = kNoAddress;
    int payloadLength = 0;     // L (bits 0-6), or the encoder's u16 (its bytes after the 6-byte header)
    bool bit7 = false;
    int payloadOffset = 0;     // from the element start
    int size = 0;              // bytes to the next element
};
struct TouchView {
    quint16 typeWord = 0;      // bytes 0-1 as stored
    int code = 0;              // type word AND 0xB0FF, without the 0x8000
    bool report = false;
    int flags = 0;
    int payloadLength = 0;     // the length byte L; the payload follows the 3-byte header
    int size = 0;              // L + 3
};
struct ViceView {
    quint16 ownerId = 0;
    int code = 0;
    int flag = 0;
    quint16 parameterAddr = kNoAddress;
    int payloadLength = 0;     // the length byte's L (the payload that follows from byte 7 is L - 2)
    int size = 0;              // L + 5
};
DisplayView displayRecordAt(const QByteArray &list, int offset);
TouchView touchRecordAt(const QByteArray &list, int offset);
ViceView viceRecordAt(const QByteArray &list, int offset);

// --- parameter area ----------------------------------------------------------------
// Byte limits of what widgets may fill. The variable memory is 0x10000 bytes, but the
// system variables live from 0xE000 and a Modbus master's command list from 0xC000, so
// blocks and initial values that reach those are refused.
constexpr int kVariableMemorySize = 0x10000;
constexpr int kWidgetAreaLimit = 0xE000;
constexpr int kWidgetAreaLimitModbus = 0xC000;
inline int widgetAreaLimit(bool modbusMaster) { return modbusMaster ? kWidgetAreaLimitModbus : kWidgetAreaLimit; }

// The initial variable memory of one build and its error lines.
struct ParameterArea {
    QByteArray bytes = QByteArray(kVariableMemorySize, '\0');
    int limit = kWidgetAreaLimit;
    QString errorLog;  // the build's error text: object name, message, line feed

    explicit ParameterArea(int limitBytes = kWidgetAreaLimit) : limit(limitBytes) {}
    // Places the block of count N and payload bytes 0..N-1 at byte 2*P; refuses (logging
    // "<name>: <word> parameterAddr + datas are more than Max value") when 2*P + N reaches
    // the limit. P = 0xFFFF places nothing. Returns whether the block was written. The
    // block's first byte is N, or leadByte when one is given: the icon, bitIcon and gif
    // blocks start with the element's length byte, bit 7 included.
    bool placeBlock(quint16 parameterAddr, const uchar *payload, int count, const QString &objectName,
                    const char *messageWord, int leadByte = -1);
    // Writes bytes from byte `start` on, all or none; refuses (logging "<name>: write address
    // is more than Max value") when start + size reaches the limit.
    bool writeInitial(int start, const QByteArray &value, const QString &objectName);
    void log(const QString &objectName, const QString &message);
};

}  // namespace pelmora::elements
