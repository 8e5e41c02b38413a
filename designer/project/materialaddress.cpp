/*
 * Keeps the address table of the seven material blocks and turns it into and out of its text file
 * in the project folder. materialAddrFileBytes and readMaterialAddrFile share one key scheme: a
 * block name from materialBlockNames, an underscore, a field name and a colon, plus separate count
 * keys for the four blocks WAV to Icon. Writing first copies reserveLength and endAddr into the
 * saved fields, and reading fills both at once, so after either call the saved fields match the
 * file. commitReserveLength rounds one block's reserve with roundReserveKB and then re-chains the
 * start addresses of every later block.
 */
#include "designer/project/materialaddress.h"

#include "designer/common/blocksize.h"
#include "designer/common/paths.h"
#include "designer/project/storagetext_p.h"
#include "shared/fileio.h"

#include <QFileInfo>
#include <QStringList>

#include <climits>

namespace kestrune {

namespace {

const QString kFileName = QStringLiteral("Addr_Info.txt");
const QString kCheckedKey = QStringLiteral("isChecked:");

// The blocks that carry a count line, and their keys.
constexpr int kFirstCounted = 2;  // WAV
// kCountKeys[c] belongs to block kFirstCounted + c, so c = 0..3 maps to blocks 2..5; Font,
// MultiLanguage and Text carry no count line.
constexpr int kCountedBlocks = 4; // WAV, GIF, Image, Icon
const std::array<QString, kCountedBlocks> kCountKeys = {QStringLiteral("WAV_Num:"), QStringLiteral("GIF_Num:"),
                                                        QStringLiteral("Image_Num:"), QStringLiteral("Icon_Num:")};

// The largest reserved length, in KB, whose byte count fits into a signed 32-bit number.
constexpr qint64 kMaxReserveKB = (qint64(1) << 31) / 1024 - 1;

// Builds a block's field key: block 2 with "EndAddr" gives "WAV_EndAddr:".
QString key(int block, const char *field)
{
    return materialBlockNames()[size_t(block)] + QLatin1Char('_') + QLatin1String(field) + QLatin1Char(':');
}

// A field's text as a number: 0 for a text that is no decimal integer, held to the 32-bit
// range the addresses live in (so the sums of a commit cannot overflow).
qint64 numberOf(const QString &text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, 10);
    // A failed parse gives 0, and "5000000000" parses but is clamped to INT_MAX, so start + size +
    // reserve × 1024 in commitReserveLength stays far inside qint64.
    return ok ? qBound<qint64>(INT_MIN, v, INT_MAX) : 0;
}

// The first line holding the key, with every occurrence of the key removed.
bool valueOf(const QStringList &lines, const QString &k, QString *value)
{
    for (const QString &line : lines) {
        // Matches the key anywhere in the line, not only at its start, and returns at the first
        // match, so later lines with the same key are ignored.
        if (line.contains(k)) {
            *value = QString(line).remove(k);
            return true;
        }
    }
    return false;
}

}  // namespace

const std::array<QString, kMaterialBlockCount> &materialBlockNames()
{
    static const std::array<QString, kMaterialBlockCount> names = {
        QStringLiteral("Font"),  QStringLiteral("MultiLanguage"), QStringLiteral("WAV"),  QStringLiteral("GIF"),
        QStringLiteral("Image"), QStringLiteral("Icon"),          QStringLiteral("Text"),
    };
    return names;
}

void resetMaterialAddr(MaterialAddressTable &table)
{
    table = MaterialAddressTable();
}

QByteArray materialAddrFileBytes(const MaterialAddressTable &table)
{
    QStringList lines;
    lines << QStringLiteral("[INFO]")
          << kCheckedKey + (table.fixedAddresses ? QStringLiteral("true") : QStringLiteral("false"));
    // Fields are written group by group (all starts, then all ends, sizes and reserves), then the
    // four counts: 2 + 4 × 7 + 4 + 1 = 35 lines, the two [INFO] markers included.
    for (int b = 0; b < kMaterialBlockCount; ++b)
        lines << key(b, "StartAddr") + table.blocks[size_t(b)].startAddr;
    for (int b = 0; b < kMaterialBlockCount; ++b)
        lines << key(b, "EndAddr") + table.blocks[size_t(b)].endAddr;
    for (int b = 0; b < kMaterialBlockCount; ++b)
        lines << key(b, "CurrentSize") + table.blocks[size_t(b)].currentSize;
    for (int b = 0; b < kMaterialBlockCount; ++b)
        lines << key(b, "ReserveLength") + table.blocks[size_t(b)].reserveLength;
    for (int c = 0; c < kCountedBlocks; ++c)
        lines << kCountKeys[size_t(c)] + table.blocks[size_t(kFirstCounted + c)].count;
    lines << QStringLiteral("[INFO]");
    return bomTextCrLf(lines.join(QLatin1Char('\n')));
}

QString materialAddrFilePath(const QString &projectDir)
{
    return projectDir + kFileName;
}

bool writeMaterialAddrFile(MaterialAddressTable &table, const QString &projectDir, QString *path)
{
    // The saved copies are taken before the write, so they change even when writeNewFileAtomically
    // fails.
    for (MaterialBlock &b : table.blocks) {
        b.savedReserveLength = b.reserveLength;
        b.savedEndAddr = b.endAddr;
    }
    const QString file = materialAddrFilePath(projectDir);
    if (path)
        *path = file;
    return pelmora::writeNewFileAtomically(file, materialAddrFileBytes(table));
}

void readMaterialAddrFile(MaterialAddressTable &table, const QString &projectDir)
{
    // Resetting first means every early return below leaves default values, never the previous
    // project's.
    resetMaterialAddr(table);
    const QString path = materialAddrFilePath(projectDir);
    QByteArray bytes;
    if (projectFileToRead(path).isEmpty() || !QFileInfo(path).isFile() || !pelmora::readWholeFile(path, &bytes, maxStorageFileBytes))
        return;
    QString text = decodeUtf8OrGbk(bytes);
    // After decoding, a byte-order mark remains as U+FEFF and would otherwise stick to the first
    // line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = splitTextLines(text);
    QString v;
    if (valueOf(lines, kCheckedKey, &v))
        table.fixedAddresses = v == QLatin1String("true");
    for (int b = 0; b < kMaterialBlockCount; ++b) {
        MaterialBlock &block = table.blocks[size_t(b)];
        if (valueOf(lines, key(b, "StartAddr"), &v))
            block.startAddr = v;
        if (valueOf(lines, key(b, "EndAddr"), &v))
            block.endAddr = block.savedEndAddr = v;
        if (valueOf(lines, key(b, "CurrentSize"), &v))
            block.currentSize = v;
        if (valueOf(lines, key(b, "ReserveLength"), &v))
            block.reserveLength = block.savedReserveLength = v.isEmpty() ? QStringLiteral("1024") : v;
    }
    for (int c = 0; c < kCountedBlocks; ++c) {
        if (valueOf(lines, kCountKeys[size_t(c)], &v))
            table.blocks[size_t(kFirstCounted + c)].count = v;
    }
}

int roundReserveKB(const QString &text, int blockKB)
{
    const qint64 r = qBound<qint64>(0, numberOf(text), kMaxReserveKB);
    // Without a positive block size, the clamped value comes back unrounded.
    if (blockKB <= 0)
        return int(r);
    // Integer ceiling to a multiple of blockKB: "1000" with blockKB 64 gives (1000 + 63) / 64 = 16
    // blocks, 1024 KB. When that passes kMaxReserveKB (2097151), the result drops to the largest
    // multiple below it, 2097088 for 64.
    const qint64 rounded = (r + blockKB - 1) / blockKB * blockKB;
    return int(rounded <= kMaxReserveKB ? rounded : kMaxReserveKB / blockKB * blockKB);
}

bool commitReserveLength(MaterialAddressTable &table, int index, int blockKB)
{
    if (blockKB <= 0 || index < 0 || index >= kMaterialBlockCount)
        return false;
    auto &blocks = table.blocks;
    const int r = roundReserveKB(blocks[size_t(index)].reserveLength, blockKB);
    blocks[size_t(index)].reserveLength = QString::number(r);
    qint64 start = numberOf(blocks[size_t(index)].startAddr);
    qint64 reserveKB = r;
    // Each pass sets the start of block b + 1 from block b's start, current size and reserve, so
    // each start depends on the one before. Only the committed block uses the freshly rounded r.
    // Later blocks use their stored reserve text, clamped but not rounded. The committed block's
    // own start and every endAddr are left unchanged.
    for (int b = index; b + 1 < kMaterialBlockCount; ++b) {
        const MaterialBlock &block = blocks[size_t(b)];
        if (b > index)
            reserveKB = qBound<qint64>(0, numberOf(block.reserveLength), kMaxReserveKB);
        // Example: start 0, current size 100 bytes and reserve 64 KB give 0 + 100 + 65536 = 65636
        // bytes, which roundUpToBlockBytes then moves by blockKB. A sum pushed negative by
        // negative fields is held at 0 first.
        start = roundUpToBlockBytes(qMax<qint64>(0, start + numberOf(block.currentSize) + reserveKB * 1024), blockKB);
        blocks[size_t(b + 1)].startAddr = QString::number(start);
    }
    return true;
}

}  // namespace kestrune
