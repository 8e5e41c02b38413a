#pragma once
// The material address table: where the seven material parts behind the page parts
// (Font, MultiLanguage, WAV, GIF, Image, Icon, Text) lie in the flash image, the room
// reserved behind each, and its file "Addr_Info.txt" in the project folder.

#include <QByteArray>
#include <QString>

#include <array>

namespace kestrune {

constexpr int kMaterialBlockCount = 7;

// The key prefixes of the blocks in image order (Font .. Text).
const std::array<QString, kMaterialBlockCount> &materialBlockNames();

// One block as the dialog shows it and the file holds it; all values are decimal texts.
struct MaterialBlock {
    QString startAddr;             // bytes; the start address field
    QString currentSize;           // bytes; the current size field
    QString reserveLength = QStringLiteral("1024");  // KB; the reserved length field
    QString endAddr;               // bytes; end of the reserved room (next block's start)
    QString savedEndAddr;          // endAddr as the file last held it
    QString savedReserveLength;    // reserveLength as the file last held it
    QString count;                 // WAV, GIF, Image and Icon: carried from file to file
};

struct MaterialAddressTable {
    bool fixedAddresses = false;   // "OTA Update Addr": the build places blocks at block starts
    std::array<MaterialBlock, kMaterialBlockCount> blocks{};
};

// Clears every value: box off, fields empty, reserved lengths 1024.
void resetMaterialAddr(MaterialAddressTable &table);

// The file's bytes: byte-order mark, 35 lines with CR LF after lines 1 to 34, the last
// "[INFO]" without a line end.
QByteArray materialAddrFileBytes(const MaterialAddressTable &table);

// "Addr_Info.txt" in projectDir (which ends in "/").
QString materialAddrFilePath(const QString &projectDir);

// Takes the saved values (savedReserveLength, savedEndAddr) from the table, also when the
// write then fails, and writes the file whole. False when it cannot be written; *path
// receives the path for the caller's message.
bool writeMaterialAddrFile(MaterialAddressTable &table, const QString &projectDir, QString *path = nullptr);

// Reads the file of projectDir into the table, which is reset first so that nothing of the
// project open before stays. A missing, unreadable or empty file leaves the reset table.
// Each key's value is the first line holding it with the key removed; an empty reserved
// length reads as 1024.
void readMaterialAddrFile(MaterialAddressTable &table, const QString &projectDir);

// A reserved length in KB rounded up to whole blocks of blockKB. Texts that are no decimal
// number and negative values count as 0; values whose byte count would not fit into 32
// bits are held at the largest whole number of blocks that does.
int roundReserveKB(const QString &text, int blockKB);

// The user committed block `index`'s reserved length: it is rounded to whole blocks and
// the start addresses of the blocks after it are recomputed from the starts, sizes and
// reserved lengths (each start rounded up to a block). False, with nothing changed, while
// the block size is not known (blockKB <= 0) or the index is out of range.
bool commitReserveLength(MaterialAddressTable &table, int index, int blockKB);

}  // namespace kestrune
