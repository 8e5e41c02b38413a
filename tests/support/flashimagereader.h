#pragma once
// The tests' checked reader of a built flash image (layout: shared/flashimage.h): every
// table entry and part is tested against the image's size before use, and what does not
// lie wholly in the image reads as absent (false / empty). No program reads an image this
// way: the emulator's engine reads it through emulator/engine/flashaccess.h, where bytes
// outside the image read 0.

#include "shared/flashimage.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace pelmora::flash {

// One text record of a language block.
struct LanguageRecord {
    quint16 writeAddr = 0;
    QByteArray bytes;  // N bytes, copied to the variable memory from byte 2 * writeAddr
};

class FlashImageReader
{
public:
    explicit FlashImageReader(const QByteArray &image);

    bool hasHeader() const { return m_image.size() >= kHeaderSize; }
    qint64 size() const { return m_image.size(); }
    const QByteArray &image() const { return m_image; }

    quint32 word(int index) const;           // 0 for an index outside 0..31 or no header
    bool partPresent(PartSlot slot) const;   // start word not absent and count/size above 0
    quint32 partStart(PartSlot slot) const;
    quint32 partCount(PartSlot slot) const;

    quint32 storedLength() const;
    quint32 storedCrc() const;
    bool checkFieldsValid() const;           // length, CRC and ~CRC all match the image
    QByteArray configBlock() const;          // 256 bytes as stored (check fields included)
    int languageCount() const;               // the settings block's language count

    // Bytes [address, address + length) of the image; empty when they do not all lie in it.
    QByteArray bytesAt(quint64 address, quint64 length) const;

    // Entries of the page table: directory word 3 (PageCount), 0 without a page part. The
    // engine's page count is another word, 9 (the page pictures).
    int pageEntryCount() const;
    bool pageEntry(int page, PageEntry *entry) const;   // entry and both lists inside the image
    QByteArray displayList(int page) const;
    QByteArray touchList(int page) const;

    int vicePageCount() const;               // directory word 23 (VicePageCount)
    bool viceEntry(int page, ViceEntry *entry) const;
    QByteArray viceList(int page) const;

    int fontCount() const;
    bool fontEntry(int id, SpanEntry *entry) const;
    QByteArray fontData(int id) const;      // the whole font file; empty for an unused id

    bool languageEntry(int language, SpanEntry *entry) const;
    // The records of one language; false when the block is cut or a record runs past it.
    bool languageRecords(int language, QList<LanguageRecord> *records) const;

    QByteArray parameterArea() const;       // the widgets' area of the variable memory

private:
    quint32 headerU32(int offset) const;
    bool tableEntry(PartSlot slot, int index, int entrySize, const uchar **out) const;

    QByteArray m_image;
};

}  // namespace pelmora::flash
