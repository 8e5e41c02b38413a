/*
 * Reads a built flash image held in m_image without changing it. Directory words give each part's
 * start and count. tableEntry finds one entry of a part's table inside the image, and the page,
 * vice, font and language readers decode that entry and check that every span it names also lies
 * in the image; the getters then copy the span out through bytesAt. A short image, an index past a
 * table or a span past the image reads as 0, false or empty.
 */
#include "tests/support/flashimagereader.h"

#include "shared/settingsblock.h"

namespace pelmora::flash {

namespace {
// Little-endian: bytes 34 12 give 0x1234. It reads two bytes unchecked, so callers must bound p
// first.
quint16 u16At(const uchar *p) { return quint16(p[0] | p[1] << 8); }
}  // namespace

FlashImageReader::FlashImageReader(const QByteArray &image) : m_image(image) {}

quint32 FlashImageReader::word(int index) const
{
    // An index past the directory and an image shorter than the header both give 0, the same as a
    // stored 0.
    if (!hasHeader() || index < 0 || index >= kDirectoryWordCount)
        return 0;
    return getU32(reinterpret_cast<const uchar *>(m_image.constData()) + 4 * index);
}

quint32 FlashImageReader::partStart(PartSlot slot) const { return word(partSlotInfo(slot).startWord); }
quint32 FlashImageReader::partCount(PartSlot slot) const { return word(partSlotInfo(slot).countWord); }

bool FlashImageReader::partPresent(PartSlot slot) const
{
    return hasHeader() && partStart(slot) != kAbsentAddress && partCount(slot) > 0;
}

quint32 FlashImageReader::headerU32(int offset) const
{
    return hasHeader() ? getU32(reinterpret_cast<const uchar *>(m_image.constData()) + offset) : 0;
}

quint32 FlashImageReader::storedLength() const { return headerU32(kImageLengthOffset); }
quint32 FlashImageReader::storedCrc() const { return headerU32(kImageCrcOffset); }

bool FlashImageReader::checkFieldsValid() const
{
    if (!hasHeader())
        return false;
    const quint32 crc = imageCrc(m_image);
    // All three must hold: the stored length equals the real size, the stored CRC equals the
    // computed one, and the third field is its complement, so a CRC of 0x0000FFFF needs 0xFFFF0000
    // there.
    return storedLength() == quint32(m_image.size()) && storedCrc() == crc
        && headerU32(kImageCrcNotOffset) == ~crc;
}

QByteArray FlashImageReader::configBlock() const
{
    return hasHeader() ? m_image.mid(kConfigBlockOffset, kConfigBlockSize) : QByteArray();
}

int FlashImageReader::languageCount() const
{
    return hasHeader() ? settingsBlockFields(configBlock()).languageCount : 0;
}

QByteArray FlashImageReader::bytesAt(quint64 address, quint64 length) const
{
    const quint64 size = quint64(m_image.size());
    // Compares length with size - address rather than adding, so huge values cannot wrap: with
    // size 100 and address 90, length 10 passes and length 11 fails.
    if (address > size || length > size - address)
        return QByteArray();
    return m_image.mid(int(address), int(length));
}

bool FlashImageReader::tableEntry(PartSlot slot, int index, int entrySize, const uchar **out) const
{
    if (!partPresent(slot) || index < 0)
        return false;
    // Computed in 64 bits so that a large index cannot wrap: start 0x100, index 2 and entry size
    // 16 give 0x120. The index is not checked against the count here; callers do that.
    const quint64 at = quint64(partStart(slot)) + quint64(index) * quint64(entrySize);
    if (at + quint64(entrySize) > quint64(m_image.size()))
        return false;
    *out = reinterpret_cast<const uchar *>(m_image.constData()) + at;
    return true;
}

int FlashImageReader::pageEntryCount() const
{
    // Clamped so that a count word above 0x7FFFFFFF cannot turn negative in the cast to int.
    return partPresent(PartSlot::Page) ? int(qMin<quint32>(partCount(PartSlot::Page), 0x7FFFFFFF)) : 0;
}

bool FlashImageReader::pageEntry(int page, PageEntry *entry) const
{
    const uchar *p = nullptr;
    if (page >= pageEntryCount() || !tableEntry(PartSlot::Page, page, kPageEntrySize, &p))
        return false;
    const PageEntry e = readPageEntry(p);
    const quint64 size = quint64(m_image.size());
    // One span past the image rejects the whole entry, so displayList is empty even when only the
    // touch list is out of range.
    if (quint64(e.displayAddress) + e.displayLength > size || quint64(e.touchAddress) + e.touchLength > size)
        return false;
    *entry = e;
    return true;
}

QByteArray FlashImageReader::displayList(int page) const
{
    PageEntry e;
    return pageEntry(page, &e) ? bytesAt(e.displayAddress, e.displayLength) : QByteArray();
}

QByteArray FlashImageReader::touchList(int page) const
{
    PageEntry e;
    return pageEntry(page, &e) ? bytesAt(e.touchAddress, e.touchLength) : QByteArray();
}

int FlashImageReader::vicePageCount() const
{
    return partPresent(PartSlot::Vice) ? int(qMin<quint32>(partCount(PartSlot::Vice), 0x7FFFFFFF)) : 0;
}

bool FlashImageReader::viceEntry(int page, ViceEntry *entry) const
{
    const uchar *p = nullptr;
    if (page >= vicePageCount() || !tableEntry(PartSlot::Vice, page, kViceEntrySize, &p))
        return false;
    const ViceEntry e = readViceEntry(p);
    if (quint64(e.address) + e.length > quint64(m_image.size()))
        return false;
    *entry = e;
    return true;
}

QByteArray FlashImageReader::viceList(int page) const
{
    ViceEntry e;
    return viceEntry(page, &e) ? bytesAt(e.address, e.length) : QByteArray();
}

int FlashImageReader::fontCount() const
{
    return partPresent(PartSlot::Font) ? int(qMin<quint32>(partCount(PartSlot::Font), kMaxFontCount)) : 0;
}

bool FlashImageReader::fontEntry(int id, SpanEntry *entry) const
{
    const uchar *p = nullptr;
    if (id >= fontCount() || !tableEntry(PartSlot::Font, id, kFontEntrySize, &p))
        return false;
    const SpanEntry e = readSpanEntry(p);
    if (quint64(e.address) + e.length > quint64(m_image.size()))
        return false;
    *entry = e;
    return true;
}

QByteArray FlashImageReader::fontData(int id) const
{
    SpanEntry e;
    return fontEntry(id, &e) ? bytesAt(e.address, e.length) : QByteArray();
}

bool FlashImageReader::languageEntry(int language, SpanEntry *entry) const
{
    const uchar *p = nullptr;
    // The table lies inside the part's stored size, one entry per language of the settings.
    if (language >= languageCount()
        || quint64(language + 1) * kLanguageEntrySize > partCount(PartSlot::Language)
        || !tableEntry(PartSlot::Language, language, kLanguageEntrySize, &p))
        return false;
    const SpanEntry e = readSpanEntry(p);
    const quint64 partEnd = quint64(partStart(PartSlot::Language)) + partCount(PartSlot::Language);
    // The span must lie inside the language part, not just inside the image: a part at 0x1000 of
    // size 0x200 ends at 0x1200, so 0x11F0 with length 0x20 fails.
    if (e.address < partStart(PartSlot::Language) || quint64(e.address) + e.length > partEnd
        || partEnd > quint64(m_image.size()))
        return false;
    *entry = e;
    return true;
}

bool FlashImageReader::languageRecords(int language, QList<LanguageRecord> *records) const
{
    SpanEntry e;
    if (!languageEntry(language, &e))
        return false;
    const QByteArray block = bytesAt(e.address, e.length);
    const auto *p = reinterpret_cast<const uchar *>(block.constData());
    QList<LanguageRecord> out;
    int at = 0;
    // Each record is a header holding a write address at offset 0 and a byte count N at offset 2,
    // followed by N bytes. The block must be used up exactly; an empty block gives true with no
    // records.
    while (at < block.size()) {
        if (block.size() - at < kLanguageRecordHeaderSize)
            return false;
        const int n = u16At(p + at + 2);
        if (block.size() - at - kLanguageRecordHeaderSize < n)
            return false;
        out.append(LanguageRecord{u16At(p + at), block.mid(at + kLanguageRecordHeaderSize, n)});
        at += kLanguageRecordHeaderSize + n;
    }
    *records = out;
    return true;
}

QByteArray FlashImageReader::parameterArea() const
{
    // Whether the CommandListStart word holds an address picks the main size that
    // parameterAreaMainSize gives; bytesAt then bounds the span.
    const bool modbus = word(CommandListStart) != kAbsentAddress;
    return bytesAt(word(ParameterAreaStart), quint64(parameterAreaMainSize(modbus)));
}

}  // namespace pelmora::flash
