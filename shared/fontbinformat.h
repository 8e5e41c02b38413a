#pragma once
// Byte layout of the bitmap font files of a project's FontBin folder. The font maker
// writes them; the designer and the emulator read them. All two-byte numbers are
// unsigned little-endian. Every size and offset here is computed in 64 bits and
// checked, because width, height and codes come from a file or from the user.

#include <QByteArray>
#include <QVector>
#include <cstdint>

namespace pelmora::fontbin {

constexpr int kHeaderSize = 104;        // FontBinHeader of the range fonts
constexpr int kStringHeaderSize = 9;    // head of "SS" string fonts
constexpr int kDescriptorHeaderSize = 108;  // "GT" and "TF" descriptors
constexpr int kAsciiFirst = 0x20;
constexpr int kAsciiLast = 0x7E;
constexpr int kAsciiCount = 95;
constexpr int kPixelFormatOffset = 8;   // pixel format byte of both heads
constexpr int kWidthTableOffset = 9;    // 95 width bytes, 0x20..0x7E

// FontBinEncoding: how the readers number the tags.
enum Encoding : int {
    GB2312 = 0,   // "GB"
    GBK = 1,      // "GK"
    BIG5 = 2,     // "BG"
    Unicode = 3,  // "UN" (no width bytes; read, never written)
    Ascii = 4,    // "AS"
    Unknown = 5,  // any other tag
    UnicodeWidth = 6,  // "un" (a width byte before every glyph)
    FontChip = 7,      // "GT" (no glyphs)
    TrueType = 8,      // "TF" (no glyphs)
    String = 9,        // "SS"
};

// Pixel formats of byte 8 (the font maker writes 0..4).
enum PixelFormat : int { Bits1 = 0, Bits2 = 1, Bits4 = 2, Bits8 = 3, ARGB4444 = 4 };
// The pixel format the designer's readers take from a stored byte 8: a value above 4 as 0
// (1 bit per pixel). parseHeader and parseStringHeader give it. Vimbrel's text drawing takes
// the byte as stored instead (vimbrel::fontRefAt) and draws glyph pixels of formats 0, 1 and
// 2 only: there a font of format 3, 4 or any value above 4 draws no glyph pixels.
int pixelFormatOfByte(int storedByte);

Encoding encodingOfTag(char first, char second);
const char *tagOfEncoding(Encoding encoding);  // "GB", "GK", ... ; nullptr for Unknown

int bitsPerPixel(int pixelFormat);  // 1, 2, 4, 8 or 16 (formats above 4 count as 0)
// Bytes of one glyph row and one glyph bitmap; 0 when width or height is not positive.
qint64 rowBytes(int width, int pixelFormat);
qint64 glyphBytes(int width, int height, int pixelFormat);

// Code-page rows: slots per row and slot index of a (lead, trail) pair inside a row,
// or -1 when the trail byte has no slot.
int slotsPerRow(Encoding encoding);     // GB 94, BG 160, GK 190; 0 otherwise
int storedSlotsPerRow(Encoding encoding);  // GK rows take 192 slots of space in the file size
int trailSlot(Encoding encoding, int trail);

// The decoded head of a range font (tags GB, GK, BG, UN, AS, un).
struct Header {
    Encoding encoding = Unknown;
    char tag[2] = {0, 0};
    int width = 0;
    int height = 0;
    int startCode = 0;
    int endCode = 0;
    int pixelFormat = 0;  // byte 8 as pixelFormatOfByte reads it
    std::uint8_t asciiWidths[kAsciiCount] = {};
};

// Parses the first 104 bytes. False when fewer bytes are given.
bool parseHeader(const QByteArray &data, Header *header);
// The 104 header bytes of header.
QByteArray serializeHeader(const Header &header);

// Offset of the glyph of an ASCII character 0x20..0x7E in any range font; -1 outside.
qint64 asciiGlyphOffset(const Header &header, int ch);
// Offset of the glyph bitmap of a double-byte code in a GB, BG or GK font, counting
// the rows from the lead byte of the header's start code; -1 when the code lies
// outside the file's rows or has no slot.
qint64 codePageGlyphOffset(const Header &header, int code);
// Offset of the width byte of a UTF-16 code unit in an "un" font (glyph follows it);
// -1 outside the range.
qint64 unicodeEntryOffset(const Header &header, int code);
// Expected file size of a range font, or -1 when the numbers make no sense.
qint64 expectedFileSize(const Header &header);

// The head of an "SS" string font.
struct StringHeader {
    int width = 0;
    int height = 0;
    int count = 0;
    char codeKind[2] = {'U', 'N'};
    int pixelFormat = 0;  // byte 8 as pixelFormatOfByte reads it
};
bool parseStringHeader(const QByteArray &data, StringHeader *header);
QByteArray serializeStringHeader(const StringHeader &header);
qint64 stringEntryOffset(const StringHeader &header, int index);  // width byte of entry index
qint64 stringFileSize(const StringHeader &header);

// Which entry a reader takes of a code that the code list holds more than once.
enum class RepeatedCode { First, Last };

// The positions of a string font's entries by character code, made once from the code list
// and then looked up per character, instead of scanning the list for every character.
class StringCodeIndex
{
public:
    StringCodeIndex() = default;  // holds no code
    // codes: the list's first `entries` codes, two bytes each (little-endian); at most 65535 are read.
    StringCodeIndex(const unsigned char *codes, int entries, RepeatedCode repeated);
    // Position of the entry the index keeps for code, -1 when the list does not hold it.
    int indexOf(int code) const;

private:
    QVector<quint16> m_slots;  // by code up to the largest listed: position + 1, 0 none
};

}  // namespace pelmora::fontbin
