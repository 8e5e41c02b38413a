/*
 * Encodes and decodes the little-endian entries of the flash image's part tables, maps each
 * PartSlot to its directory words and a name, computes table entry addresses, and computes and
 * writes the image's check fields. imageCrc treats bytes 372..383 as 0xFF, so it gives the same
 * result before and after writeCheckFields fills them.
 */
#include "flashimage.h"

#include "packedtext.h"
#include "resourceparts.h"

namespace pelmora::flash {

const std::array<PartSlotInfo, kPartSlotCount> &partSlots()
{
    // Listed in PartSlot order, so partSlotInfo can index it by the enum's value; built once, on
    // the first call.
    static const std::array<PartSlotInfo, kPartSlotCount> table = {{
        {PartSlot::Page, PagePartStart, PageCount, "page"},
        {PartSlot::Vice, VicePartStart, VicePageCount, "vice page"},
        {PartSlot::Font, FontPartStart, FontCount, "font"},
        {PartSlot::Language, LanguagePartStart, LanguagePartSize, "multi-language"},
        {PartSlot::Sound, SoundPartStart, SoundCount, "sound"},
        {PartSlot::Gif, GifPartStart, GifCount, "animation"},
        {PartSlot::Picture, PicturePartStart, PictureCount, "page picture"},
        {PartSlot::Icon, IconPartStart, IconCount, "icon"},
        {PartSlot::ConstantText, ConstantTextStart, ConstantTextCount, "constant text"},
    }};
    return table;
}

const PartSlotInfo &partSlotInfo(PartSlot slot)
{
    return partSlots()[size_t(slot)];
}

// Keeps only the low 16 bits of v: 0x12345 is stored as the bytes 0x45, 0x23.
static void putU16le(uchar *p, quint32 v)
{
    p[0] = uchar(v);
    p[1] = uchar(v >> 8);
}
static quint16 getU16le(const uchar *p) { return quint16(p[0] | p[1] << 8); }

void writePageEntry(uchar *out, const PageEntry &entry)
{
    // Twelve bytes: display address at 0, its u16 length at 4, touch address at 6, touch length at
    // 10. readPageEntry reads the same offsets.
    putU32(out, entry.displayAddress);
    putU16le(out + 4, entry.displayLength);
    putU32(out + 6, entry.touchAddress);
    putU16le(out + 10, entry.touchLength);
}

PageEntry readPageEntry(const uchar *in)
{
    PageEntry e;
    e.displayAddress = getU32(in);
    e.displayLength = getU16le(in + 4);
    e.touchAddress = getU32(in + 6);
    e.touchLength = getU16le(in + 10);
    return e;
}

void writeViceEntry(uchar *out, const ViceEntry &entry)
{
    putU32(out, entry.address);
    putU16le(out + 4, entry.length);
}

ViceEntry readViceEntry(const uchar *in)
{
    return ViceEntry{getU32(in), getU16le(in + 4)};
}

void writeSpanEntry(uchar *out, const SpanEntry &entry)
{
    putU32(out, entry.address);
    putU32(out + 4, entry.length);
}

SpanEntry readSpanEntry(const uchar *in)
{
    return SpanEntry{getU32(in), getU32(in + 4)};
}

static_assert(kPictureEntrySize == parts::kPictureDescriptorSize && kIconEntrySize == parts::kPictureDescriptorSize,
              "an entry of the picture and icon tables is one picture descriptor");

quint64 pictureEntryAddress(quint32 tableStart, quint32 page)
{
    // Widened to 64 bits so a table near the top of the 32-bit range does not wrap: tableStart
    // 1000, page 3 gives 1000 + 12 * 3 = 1036.
    return quint64(tableStart) + quint64(kPictureEntrySize) * page;
}

qint64 iconEntryAddress(quint32 tableStart, quint32 iconsPerLanguage, quint8 language, qint64 icon)
{
    if (icon < 0 || icon >= qint64(iconsPerLanguage))
        return -1;
    // Languages follow one another: tableStart 2000, 10 icons a language, language 1, icon 4 gives
    // 2000 + 12 * (10 + 4) = 2168.
    return qint64(tableStart) + qint64(kIconEntrySize) * (qint64(iconsPerLanguage) * language + icon);
}

quint32 imageCrc(const QByteArray &image)
{
    // Too short to hold the check fields: the CRC covers the bytes as they are.
    if (image.size() < kHeaderSize)
        return crc32(image);
    static const QByteArray fill(kCheckFieldsSize, char(0xFF));
    // Chains three runs: bytes 0..371, twelve 0xFF bytes in place of 372..383, then everything
    // from 384 on.
    quint32 crc = crc32Update(0, image.constData(), kImageLengthOffset);
    crc = crc32Update(crc, fill.constData(), fill.size());
    return crc32Update(crc, image.constData() + kHeaderSize, image.size() - kHeaderSize);
}

void writeCheckFields(uchar *header, quint32 imageLength, quint32 crc)
{
    putU32(header + kImageLengthOffset, imageLength);
    putU32(header + kImageCrcOffset, crc);
    putU32(header + kImageCrcNotOffset, ~crc);
}

}  // namespace pelmora::flash
