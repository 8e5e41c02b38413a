/*
 * Describes the layout of font files and string-picture files. A font file has a fixed-size header
 * (a two-letter encoding tag, glyph width and height, a code range, a pixel format and a table of
 * ASCII widths), followed by glyphs that all have the byte size glyphBytes computes from width,
 * height and bits per pixel. The offset functions turn a character code into a byte position by
 * counting whole glyphs past the header: ASCII glyphs first, then code-page rows by lead byte and
 * trail slot, or Unicode entries that carry one extra byte each. A string file instead holds a
 * count, a table of u16 codes and entries of glyph + 1 bytes. StringCodeIndex turns such a code
 * table into a direct lookup from code to position.
 */
#include "shared/fontbinformat.h"

#include <cstring>

namespace pelmora::fontbin {

namespace {
// No bounds check: callers read only inside a header whose size they have checked.
int u16At(const QByteArray &data, int offset)
{
    return static_cast<std::uint8_t>(data[offset]) | (static_cast<std::uint8_t>(data[offset + 1]) << 8);
}

void putU16(QByteArray &data, int offset, int value)
{
    data[offset] = static_cast<char>(value & 0xFF);
    data[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}
}  // namespace

Encoding encodingOfTag(char a, char b)
{
    // Case-sensitive: 'U','N' is Unicode and 'u','n' is UnicodeWidth. Any pair not listed gives
    // Unknown.
    struct Entry { char a, b; Encoding encoding; };
    static const Entry table[] = {
        {'G', 'B', GB2312}, {'G', 'K', GBK},        {'B', 'G', BIG5},     {'U', 'N', Unicode},
        {'A', 'S', Ascii},  {'u', 'n', UnicodeWidth}, {'G', 'T', FontChip}, {'T', 'F', TrueType},
        {'S', 'S', String},
    };
    for (const Entry &entry : table) {
        if (entry.a == a && entry.b == b)
            return entry.encoding;
    }
    return Unknown;
}

const char *tagOfEncoding(Encoding encoding)
{
    // Inverse of encodingOfTag. Unknown, or a value outside the enum, gives nullptr.
    switch (encoding) {
    case GB2312: return "GB";
    case GBK: return "GK";
    case BIG5: return "BG";
    case Unicode: return "UN";
    case Ascii: return "AS";
    case UnicodeWidth: return "un";
    case FontChip: return "GT";
    case TrueType: return "TF";
    case String: return "SS";
    case Unknown: break;
    }
    return nullptr;
}

int pixelFormatOfByte(int storedByte)
{
    // Values above ARGB4444 fall back to Bits1; lower ones pass through as they are.
    return storedByte > ARGB4444 ? Bits1 : storedByte;
}

int bitsPerPixel(int pixelFormat)
{
    switch (pixelFormat) {
    case Bits2: return 2;
    case Bits4: return 4;
    case Bits8: return 8;
    case ARGB4444: return 16;
    default: return 1;
    }
}

qint64 rowBytes(int width, int pixelFormat)
{
    if (width <= 0)
        return 0;
    // Each row is padded to a whole byte: width 10 at Bits2 is 20 bits, and (20 + 7) / 8 = 3
    // bytes. A width of zero or less gives 0.
    return (qint64(width) * bitsPerPixel(pixelFormat) + 7) / 8;
}

qint64 glyphBytes(int width, int height, int pixelFormat)
{
    if (width <= 0 || height <= 0)
        return 0;
    return rowBytes(width, pixelFormat) * height;
}

int slotsPerRow(Encoding encoding)
{
    switch (encoding) {
    case GB2312: return 94;
    case BIG5: return 160;
    case GBK: return 190;
    default: return 0;
    }
}

int storedSlotsPerRow(Encoding encoding)
{
    // A GBK row takes 192 glyph places in the file, although 190 trail bytes are valid.
    // expectedFileSize sizes code-page rows with this count.
    return encoding == GBK ? 192 : slotsPerRow(encoding);
}

int trailSlot(Encoding encoding, int trail)
{
    switch (encoding) {
    case GB2312:
        // 0xA1..0xFE map to 0..93, the 94 slots of a row.
        return (trail >= 0xA1 && trail <= 0xFE) ? trail - 0xA1 : -1;
    case BIG5:
        // Two trail ranges are laid end to end: 0x40..0x7F give 0..63, and 0xA0..0xFF give
        // 64..159, for 160 slots.
        if (trail >= 0x40 && trail <= 0x7F)
            return trail - 0x40;
        if (trail >= 0xA0 && trail <= 0xFF)
            return 64 + trail - 0xA0;
        return -1;
    case GBK:
        // 0x7F is skipped: 0x40..0x7E give 0..62, and 0x80..0xFE give 63..189 (0x80 - 0x41 = 63),
        // for 190 slots.
        if (trail >= 0x40 && trail <= 0x7E)
            return trail - 0x40;
        if (trail >= 0x80 && trail <= 0xFE)
            return trail - 0x40 - 1;
        return -1;
    default:
        return -1;
    }
}

bool parseHeader(const QByteArray &data, Header *header)
{
    if (data.size() < kHeaderSize)
        return false;
    // The header is filled in a local and copied out only on success, so *header is untouched when
    // data is too short. An unknown tag still parses, with encoding Unknown.
    Header h;
    h.tag[0] = data[0];
    h.tag[1] = data[1];
    h.encoding = encodingOfTag(h.tag[0], h.tag[1]);
    h.width = static_cast<std::uint8_t>(data[2]);
    h.height = static_cast<std::uint8_t>(data[3]);
    h.startCode = u16At(data, 4);
    h.endCode = u16At(data, 6);
    h.pixelFormat = pixelFormatOfByte(static_cast<std::uint8_t>(data[kPixelFormatOffset]));
    std::memcpy(h.asciiWidths, data.constData() + kWidthTableOffset, kAsciiCount);
    *header = h;
    return true;
}

QByteArray serializeHeader(const Header &header)
{
    QByteArray data(kHeaderSize, '\0');
    data[0] = header.tag[0];
    data[1] = header.tag[1];
    data[2] = static_cast<char>(header.width & 0xFF);
    data[3] = static_cast<char>(header.height & 0xFF);
    putU16(data, 4, header.startCode);
    putU16(data, 6, header.endCode);
    data[kPixelFormatOffset] = static_cast<char>(header.pixelFormat);
    std::memcpy(data.data() + kWidthTableOffset, header.asciiWidths, kAsciiCount);
    return data;
}

qint64 asciiGlyphOffset(const Header &header, int ch)
{
    if (ch < kAsciiFirst || ch > kAsciiLast)
        return -1;
    return kHeaderSize + qint64(ch - kAsciiFirst) * glyphBytes(header.width, header.height, header.pixelFormat);
}

qint64 codePageGlyphOffset(const Header &header, int code)
{
    const int perRow = slotsPerRow(header.encoding);
    if (perRow == 0)
        return -1;
    const int lead = (code >> 8) & 0xFF;
    const int slot = trailSlot(header.encoding, code & 0xFF);
    const int firstLead = (header.startCode >> 8) & 0xFF;
    const int lastLead = (header.endCode >> 8) & 0xFF;
    if (slot < 0 || lead < firstLead || lead > lastLead)
        return -1;
    // The glyph index counts past the ASCII glyphs, then whole rows of perRow slots from the first
    // lead byte, then the trail slot. For GB2312, one row past startCode's lead with trail 0xA3
    // gives kAsciiCount + 94 + 2.
    const qint64 index = kAsciiCount + qint64(lead - firstLead) * perRow + slot;
    return kHeaderSize + index * glyphBytes(header.width, header.height, header.pixelFormat);
}

qint64 unicodeEntryOffset(const Header &header, int code)
{
    if (code < header.startCode || code > header.endCode)
        return -1;
    const qint64 glyph = glyphBytes(header.width, header.height, header.pixelFormat);
    // Each entry here is the glyph plus one byte, while the ASCII glyphs before them are plain.
    // With 32-byte glyphs, startCode + 2 lies at kHeaderSize + kAsciiCount * 32 + 2 * 33.
    return kHeaderSize + kAsciiCount * glyph + qint64(code - header.startCode) * (glyph + 1);
}

qint64 expectedFileSize(const Header &header)
{
    const qint64 glyph = glyphBytes(header.width, header.height, header.pixelFormat);
    if (glyph <= 0)
        return -1;
    switch (header.encoding) {
    case Ascii:
        return kHeaderSize + kAsciiCount * glyph;
    case GB2312:
    case BIG5:
    case GBK: {
        // Rows run from startCode's lead byte to endCode's. An end lead below the start gives a
        // count of zero or less, and so -1.
        const int rows = ((header.endCode >> 8) & 0xFF) - ((header.startCode >> 8) & 0xFF) + 1;
        if (rows <= 0)
            return -1;
        return kHeaderSize + (kAsciiCount + qint64(rows) * storedSlotsPerRow(header.encoding)) * glyph;
    }
    case UnicodeWidth: {
        const qint64 n = qint64(header.endCode) - header.startCode + 1;
        if (n <= 0)
            return -1;
        // Here the ASCII glyphs, like the code range, are counted with the extra byte.
        return kHeaderSize + (n + kAsciiCount) * (glyph + 1);
    }
    case Unicode: {
        const qint64 n = qint64(header.endCode) - header.startCode + 1;
        if (n <= 0)
            return -1;
        return kHeaderSize + (n + kAsciiCount) * glyph;
    }
    default:
        return -1;
    }
}

bool parseStringHeader(const QByteArray &data, StringHeader *header)
{
    // Only the 'SS' tag is accepted. A short file or any other tag gives false and leaves *header
    // untouched.
    if (data.size() < kStringHeaderSize || data[0] != 'S' || data[1] != 'S')
        return false;
    StringHeader h;
    h.width = static_cast<std::uint8_t>(data[2]);
    h.height = static_cast<std::uint8_t>(data[3]);
    h.count = u16At(data, 4);
    h.codeKind[0] = data[6];
    h.codeKind[1] = data[7];
    h.pixelFormat = pixelFormatOfByte(static_cast<std::uint8_t>(data[kPixelFormatOffset]));
    *header = h;
    return true;
}

QByteArray serializeStringHeader(const StringHeader &header)
{
    QByteArray data(kStringHeaderSize, '\0');
    data[0] = 'S';
    data[1] = 'S';
    data[2] = static_cast<char>(header.width & 0xFF);
    data[3] = static_cast<char>(header.height & 0xFF);
    putU16(data, 4, header.count);
    data[6] = header.codeKind[0];
    data[7] = header.codeKind[1];
    data[kPixelFormatOffset] = static_cast<char>(header.pixelFormat);
    return data;
}

qint64 stringEntryOffset(const StringHeader &header, int index)
{
    if (index < 0 || index >= header.count)
        return -1;
    const qint64 glyph = glyphBytes(header.width, header.height, header.pixelFormat);
    // A u16 code for each entry follows the header, then entries of glyph + 1 bytes each.
    return kStringHeaderSize + 2 * qint64(header.count) + qint64(index) * (glyph + 1);
}

qint64 stringFileSize(const StringHeader &header)
{
    const qint64 glyph = glyphBytes(header.width, header.height, header.pixelFormat);
    // Each entry takes two code bytes plus glyph + 1 bytes, hence glyph + 3.
    return kStringHeaderSize + qint64(header.count) * (glyph + 3);
}

StringCodeIndex::StringCodeIndex(const unsigned char *codes, int entries, RepeatedCode repeated)
{
    // A null table or no entries leaves the index empty, so indexOf answers -1 for every code.
    if (!codes || entries <= 0)
        return;
    entries = qMin(entries, 0xFFFF);  // a position + 1 fits in a slot
    // Codes are little-endian u16 pairs, so the largest is 0xFFFF and the slot array has at most
    // 65,536 places.
    const auto codeAt = [codes](int i) { return codes[2 * i] | (codes[2 * i + 1] << 8); };
    int largest = 0;
    for (int i = 0; i < entries; ++i)
        largest = qMax(largest, codeAt(i));
    // Each slot holds a position + 1, with 0 meaning no entry. The codes {5, 2, 5} give slot 5 the
    // value 3 with RepeatedCode::Last; otherwise the first occurrence, 1, stays.
    m_slots.fill(0, largest + 1);
    quint16 *byCode = m_slots.data();
    for (int i = 0; i < entries; ++i) {
        quint16 &slot = byCode[codeAt(i)];
        if (slot == 0 || repeated == RepeatedCode::Last)
            slot = quint16(i + 1);
    }
}

int StringCodeIndex::indexOf(int code) const
{
    if (code < 0 || code >= m_slots.size())
        return -1;
    // An empty slot gives 0 - 1 = -1, the same answer as a code outside the array.
    return int(m_slots[code]) - 1;
}

}  // namespace pelmora::fontbin
