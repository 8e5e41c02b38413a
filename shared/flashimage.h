#pragma once
// Layout of the flash image "Pelmora_Flash.bin": the module's SPI flash content from
// address 0, so an image offset and a flash address are the same number. The designer's
// build writes it; the emulator's engine reads it through emulator/engine/flashaccess.h
// (bytes outside the image read 0), the tests through tests/support/flashimagereader.h.
// All multi-byte numbers are little-endian.
//
//   0       128   directory: 32 u32 words (DirectoryWord), a start and a count per part
//   128     256   settings block (config block); its bytes 244..255 become, in the final
//                 image, the image length (372), its CRC-32 (376) and the CRC's complement
//                 (380), the CRC taken while bytes 372..383 hold 0xFF
//   384     72784 pinyin table, only when the project includes it (words 16/17)
//   W0      0x10000 (0xE000 with a Modbus master) initial variable memory: the widgets'
//                 area, then, with Modbus, the 0x2000-byte command area at W0 + 0xC000
//   behind  the part files back to back, in PartSlot order (page, vice, font, languages,
//           sounds, animations, page pictures, icons, constant texts), each part file
//           followed by its material-address padding of 0xFF
//
// Every build writes every directory word. A part the build does not produce is absent:
// start kAbsentAddress, count 0. Words 1, 14, 15 and 26..31 are 0.

#include <QByteArray>
#include <QtGlobal>

#include <array>

namespace pelmora::flash {

// --- header -------------------------------------------------------------------------
constexpr int kDirectoryWordCount = 32;
constexpr int kDirectorySize = 4 * kDirectoryWordCount;  // 128
constexpr int kConfigBlockOffset = kDirectorySize;        // 128
constexpr int kConfigBlockSize = 256;
constexpr int kHeaderSize = kConfigBlockOffset + kConfigBlockSize;  // 384
constexpr int kImageLengthOffset = 372;   // u32 length of the whole image
constexpr int kImageCrcOffset = 376;      // u32 CRC-32 of the image (372..383 as 0xFF)
constexpr int kImageCrcNotOffset = 380;   // u32 ~CRC
constexpr int kCheckFieldsSize = 12;      // bytes 372..383
constexpr int kPinyinOffset = kHeaderSize;  // 384
constexpr int kPinyinSize = 72784;
constexpr quint32 kAbsentAddress = 0xFFFFFFFFu;

// --- directory ----------------------------------------------------------------------
enum DirectoryWord : int {
    ParameterAreaStart = 0,   // W0: 384, or 73,168 with the pinyin table
    PagePartStart = 2, PageCount = 3,            // count: entries of the page table; the engine's
                                                 // page count is word 9, the page pictures
    FontPartStart = 4, FontCount = 5,            // count: font slots (highest id + 1)
    SoundPartStart = 6, SoundCount = 7,
    PicturePartStart = 8, PictureCount = 9,
    GifPartStart = 10, GifCount = 11,            // start: the gif table itself
    IconPartStart = 12, IconCount = 13,
    PinyinStart = 16, PinyinLength = 17,
    CommandListStart = 18, CommandListBytes = 19,  // W0 + 0xC000 with a Modbus master
    LanguagePartStart = 20, LanguagePartSize = 21, // size in bytes; the language count
                                                   // is settings byte 65
    VicePartStart = 22, VicePageCount = 23,
    ConstantTextStart = 24, ConstantTextCount = 25,
};

// The part files in image order. Every slot has a start word and the count word after it.
enum class PartSlot : int { Page, Vice, Font, Language, Sound, Gif, Picture, Icon, ConstantText };
constexpr int kPartSlotCount = 9;
struct PartSlotInfo {
    PartSlot slot;
    int startWord;
    int countWord;
    const char *name;  // for logs and messages
};
const std::array<PartSlotInfo, kPartSlotCount> &partSlots();
const PartSlotInfo &partSlotInfo(PartSlot slot);

// --- initial variable memory ----------------------------------------------------------
constexpr int kParameterAreaSize = 0x10000;
constexpr int kModbusMainAreaSize = 0xC000;
constexpr int kModbusCommandAreaSize = 0x2000;
inline int parameterAreaMainSize(bool modbusMaster) { return modbusMaster ? kModbusMainAreaSize : kParameterAreaSize; }
inline int commandAreaSize(bool modbusMaster) { return modbusMaster ? kModbusCommandAreaSize : 0; }
inline quint32 parameterAreaStart(bool pinyin) { return pinyin ? quint32(kPinyinOffset + kPinyinSize) : quint32(kHeaderSize); }

// --- page part: a table of PageEntry, then per page its display list and touch list ----
constexpr int kPageEntrySize = 12;
constexpr int kElementListCapacity = 0xC000;  // bytes of one display, touch or vice list
constexpr int kElementScratchSize = 0x4000;   // one compiled element at most
struct PageEntry {
    quint32 displayAddress = 0;
    quint16 displayLength = 0;
    quint32 touchAddress = 0;   // displayAddress + displayLength
    quint16 touchLength = 0;
};
void writePageEntry(uchar *out, const PageEntry &entry);
PageEntry readPageEntry(const uchar *in);

// --- vice page part: a table of ViceEntry, then per page its vice element list ---------
constexpr int kViceEntrySize = 6;
struct ViceEntry {
    quint32 address = 0;
    quint16 length = 0;
};
void writeViceEntry(uchar *out, const ViceEntry &entry);
ViceEntry readViceEntry(const uchar *in);

// --- font part and multi-language part: tables of (u32 address, u32 length) -----------
constexpr int kFontEntrySize = 8;
constexpr int kMaxFontCount = 100;
constexpr int kLanguageEntrySize = 8;
constexpr int kLanguageBlockCapacity = 0xC000;  // bytes of one language's records
constexpr int kLanguageRecordHeaderSize = 4;    // u16 writeAddr, u16 byte count N
struct SpanEntry {
    quint32 address = 0;
    quint32 length = 0;
};
void writeSpanEntry(uchar *out, const SpanEntry &entry);
SpanEntry readSpanEntry(const uchar *in);

// --- picture part (words 8/9) and icon part (words 12/13): tables of 12-byte picture
//     descriptors (shared/resourceparts.h PictureEntry). The picture table holds one entry per
//     page, no language offset; the icon table IconCount entries per language, language after
//     language.
constexpr int kPictureEntrySize = 12;
constexpr int kIconEntrySize = 12;
// Address of page `page`'s entry in the picture table at tableStart. The count is not
// checked: a caller that needs a page of the image compares it with the page count.
quint64 pictureEntryAddress(quint32 tableStart, quint32 page);
// Address of icon `icon`'s entry for `language` in the icon table at tableStart, which holds
// iconsPerLanguage entries a language; -1 when icon is negative or not below iconsPerLanguage.
qint64 iconEntryAddress(quint32 tableStart, quint32 iconsPerLanguage, quint8 language, qint64 icon);

// --- little-endian words ---------------------------------------------------------------
inline void putU32(uchar *p, quint32 v)
{
    p[0] = uchar(v); p[1] = uchar(v >> 8); p[2] = uchar(v >> 16); p[3] = uchar(v >> 24);
}
inline quint32 getU32(const uchar *p) { return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24; }

// CRC-32 of an image as its check fields state it: bytes 372..383 taken as 0xFF.
quint32 imageCrc(const QByteArray &image);
// Writes length, CRC and ~CRC into the first bytes of an image (at least 384 bytes).
void writeCheckFields(uchar *header, quint32 imageLength, quint32 crc);

}  // namespace pelmora::flash
