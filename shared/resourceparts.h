#pragma once
// Table entries of the flash image's resource parts, written by the designer's part
// builders and read by the emulator. Little-endian; every address is a flash address.
//
//   picture part (words 8/9) and icon part (words 12/13): 12-byte PictureDescriptors
//     0-3 address, 4-5 width, 6-7 height, 8-10 length (u24; the colour for format 16),
//     11 format (PictureFormat code, 16 plain colour, 255 no picture)
//   a needle frame item of the icon part: x (s16), y (s16), then the picture bytes; its
//     descriptor points at x and its length counts the picture bytes only
//   gif part (words 10/11): 8-byte entries, u32 address of the gif's frame table, u32 frames
//   wav part (words 6/7): 8-byte entries, u32 address, u32 length
//   constant text part (words 24/25): one u32 per (language, constant) row, language-major,
//     0xFFFFFFFF for none; each record: colour (u24), font id (u8), count (u16), text bytes

#include <QByteArray>
#include <QtGlobal>

namespace pelmora::parts {

constexpr int kPictureDescriptorSize = 12;
constexpr quint8 kPlainColourFormat = 16;
constexpr quint8 kNoPictureFormat = 255;
constexpr int kNeedleFramePrefixSize = 4;
constexpr int kGifEntrySize = 8;
constexpr int kWavEntrySize = 8;
constexpr int kConstantEntrySize = 4;
constexpr quint32 kNoConstantText = 0xFFFFFFFFu;
constexpr int kConstantRecordHeaderSize = 6;

struct PictureEntry {
    quint32 address = 0;
    quint16 width = 0;
    quint16 height = 0;
    quint32 length = 0;   // 24 bits are stored
    quint8 format = kNoPictureFormat;
};
void writePictureEntry(uchar *out, const PictureEntry &entry);
PictureEntry readPictureEntry(const uchar *in);

// (address, count) pairs of the gif and wav tables: a gif's frame table and frame count, a
// sound's data and its length in bytes.
struct AddressCount {
    quint32 address = 0;
    quint32 count = 0;
};
void writeAddressCount(uchar *out, const AddressCount &entry);
AddressCount readAddressCount(const uchar *in);

struct ConstantTextHead {
    quint32 colour = 0;   // 24 bits
    quint8 fontId = 0;
    quint16 count = 0;
};
void writeConstantTextHead(uchar *out, const ConstantTextHead &head);
ConstantTextHead readConstantTextHead(const uchar *in);

}  // namespace pelmora::parts
