/*
 * Lays the parts out in flash and writes the image. beginPlacement and placePart run during the
 * build, advancing nextFlashAddress and recording each placed part's padding. assembleImage then
 * writes the header block to a temporary file, appends the page parts, the fill up to the first
 * material part and every placed part with its padding, and checks each part's position and the
 * total size against the directory. Finally it copies the temporary file into the image, with the
 * length and a CRC written into the header.
 */
#include "designer/build/imageassembly.h"

#include "designer/common/blocksize.h"
#include "designer/common/filewriters.h"
#include "shared/packedtext.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kestrune {

using pelmora::flash::PartSlot;
namespace flash = pelmora::flash;

namespace {

const QString kTmpName = QStringLiteral("Pelmora_Flash.tmp");
const QString kImageName = QStringLiteral("Pelmora_Flash.bin");

qint64 fileSize(const QString &path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

// Appends count bytes of 0xFF in chunks of at most appendChunkBytes; a count of zero or less
// writes nothing and succeeds.
bool appendFill(BuildState &state, const QString &tmp, qint64 count)
{
    while (count > 0) {
        const int n = int(qMin<qint64>(count, appendChunkBytes));
        if (appendToFile(QByteArray(n, char(0xFF)), tmp) != FileWriteOk) {
            state.fail(QStringLiteral("Fail to write ") + tmp);
            return false;
        }
        count -= n;
    }
    return true;
}

// Appends a part file where the directory places it: the temporary image must end at its
// start, and the file must still have the size its builder left.
bool appendPart(BuildState &state, PartSlot slot, const QString &tmp)
{
    // Absent parts add nothing, but the caller still appends their padding.
    if (!state.partPresent[size_t(slot)])
        return true;
    const auto &info = flash::partSlotInfo(slot);
    const QString path = state.partPath(slot);
    const qint64 at = fileSize(tmp);
    // The directory's start word points past the part's leading fill, so the file must begin that
    // many bytes earlier.
    const qint64 placed = qint64(state.directory[size_t(info.startWord)]) - state.partLeadingFill[size_t(slot)];
    if (at != placed || fileSize(path) != state.partSizes[size_t(slot)]) {
        state.fail(QStringLiteral("The ") + QLatin1String(info.name) + QStringLiteral(" part does not lie where the directory places it (")
                   + path + QStringLiteral(")"));
        return false;
    }
    if (appendFileToFile(path, tmp) != FileWriteOk) {
        state.fail(QStringLiteral("Fail to append ") + path + QStringLiteral(" to ") + tmp);
        return false;
    }
    return true;
}

// Copies the temporary image into the final one, the check fields written into its header.
bool writeFinalImage(BuildState &state, const QString &tmp, const QString &image, qint64 size)
{
    QFile in(tmp);
    if (!in.open(QIODevice::ReadOnly)) {
        state.fail(QStringLiteral("Fail to open ") + tmp);
        return false;
    }
    // The CRC covers the temporary image with the check fields counted as 0xFF. This keeps it
    // independent of the values written into them later.
    quint32 crc = 0;
    static const QByteArray fill(flash::kCheckFieldsSize, char(0xFF));
    qint64 done = 0;
    while (done < size) {
        const QByteArray chunk = in.read(qMin<qint64>(appendChunkBytes, size - done));
        if (chunk.isEmpty()) {
            state.fail(QStringLiteral("Fail to read ") + tmp);
            return false;
        }
        // This substitution only happens when the first chunk holds the whole header; a shorter
        // image is summed unchanged.
        if (done == 0 && chunk.size() >= flash::kHeaderSize) {
            crc = pelmora::crc32Update(crc, chunk.constData(), flash::kImageLengthOffset);
            crc = pelmora::crc32Update(crc, fill.constData(), fill.size());
            crc = pelmora::crc32Update(crc, chunk.constData() + flash::kHeaderSize, chunk.size() - flash::kHeaderSize);
        } else {
            crc = pelmora::crc32Update(crc, chunk.constData(), chunk.size());
        }
        done += chunk.size();
    }
    // The second pass reads the same bytes again from the start to write them out.
    if (!in.seek(0)) {
        state.fail(QStringLiteral("Fail to read ") + tmp);
        return false;
    }
    // QSaveFile replaces the image only on commit, so every early return leaves any previous image
    // untouched.
    QSaveFile out(image);
    if (!out.open(QIODevice::WriteOnly)) {
        state.fail(QStringLiteral("Fail to write ") + image);
        return false;
    }
    done = 0;
    while (done < size) {
        QByteArray chunk = in.read(qMin<qint64>(appendChunkBytes, size - done));
        if (chunk.isEmpty()) {
            state.fail(QStringLiteral("Fail to read ") + tmp);
            return false;
        }
        // Only the first chunk contains the header, where the image size and CRC go.
        if (done == 0)
            flash::writeCheckFields(reinterpret_cast<uchar *>(chunk.data()), quint32(size), crc);
        if (out.write(chunk) != chunk.size()) {
            state.fail(QStringLiteral("Fail to write ") + image);
            return false;
        }
        done += chunk.size();
    }
    if (!out.commit()) {
        state.fail(QStringLiteral("Fail to write ") + image);
        return false;
    }
    return true;
}

}  // namespace

// Font is index 0, the next slot 1, and so on; page slots before Font and values past
// kPlacedPartCount give -1.
int placedIndex(PartSlot slot)
{
    const int i = int(slot) - int(PartSlot::Font);
    return i >= 0 && i < kPlacedPartCount ? i : -1;
}

// Every material entry's current size and every padding restart at zero. Outside material-address
// mode, firstMaterialStart stays 0, so assembleImage adds no fill before Font.
void beginPlacement(BuildState &state)
{
    for (MaterialEntry &m : state.material)
        m.currentSize = QStringLiteral("0");
    state.partPadBytes.fill(0);
    state.firstMaterialStart = 0;
    if (state.options.materialAddressMode) {
        state.nextFlashAddress = roundUpToBlock(int(state.nextFlashAddress));
        state.firstMaterialStart = state.nextFlashAddress;
    }
}

void placePart(BuildState &state, PartSlot slot)
{
    const int k = placedIndex(slot);
    // Page parts and builds outside material-address mode get no padding here.
    if (k < 0 || !state.options.materialAddressMode)
        return;
    MaterialEntry &m = state.material[size_t(k)];
    const QString &reserve = state.options.reserveKB[size_t(k)];
    // Example: next address 65536 with reserve "64" gives 131072, rounded up to a block. A
    // non-numeric reserve counts as 0.
    const qint64 candidate = roundUpToBlock(int(state.nextFlashAddress + qint64(reserve.toInt()) * 1024));
    // The saved EndAddr is kept unless the parts have grown past it, the reserve changed, or the
    // previous entry's end moved.
    bool recompute = state.nextFlashAddress > m.endAddr.toLongLong() || reserve != m.savedReserveLength;
    if (k > 0) {
        const MaterialEntry &before = state.material[size_t(k - 1)];
        recompute = recompute || before.endAddr != before.savedEndAddr;
    }
    if (recompute)
        m.endAddr = QString::number(candidate);
    // The padding fills the gap up to EndAddr, and the next part starts there.
    state.partPadBytes[size_t(k)] = m.endAddr.toLongLong() - state.nextFlashAddress;
    state.nextFlashAddress = m.endAddr.toLongLong();
}

QByteArray headerBlock(const BuildState &state, const QByteArray &pinyinTable)
{
    // The directory words come first, followed in this order by the settings block, the pinyin
    // table, the main parameter area and the command area.
    QByteArray block(flash::kDirectorySize, '\0');
    for (int w = 0; w < flash::kDirectoryWordCount; ++w)
        flash::putU32(reinterpret_cast<uchar *>(block.data()) + 4 * w, state.directory[size_t(w)]);
    block += state.configBlock;
    block += pinyinTable;
    block += state.area.bytes.left(state.parameterAreaMainSize());
    block += state.area.bytes.mid(state.parameterAreaMainSize(), state.commandAreaSize());
    return block;
}

qint64 flashSizeLimit(int flashSizeIndex)
{
    // The index is clamped to 0..30: 0 gives 2 MiB and 3 gives 16 MiB.
    return (qint64(1) << (qBound(0, flashSizeIndex, 30) + 1)) * 1048576;
}

bool assembleImage(BuildState &state, const QByteArray &pinyinTable, qint64 *imageSize)
{
    const QString tmp = state.projectDir + kTmpName;
    const QString image = state.projectDir + kImageName;
    // Old outputs are removed first, so a failed build leaves no stale image.
    for (const QString &name : {kImageName, kTmpName, QStringLiteral("Pelmora_Flash.uibin")})
        QFile::remove(state.projectDir + name);
    if (replaceFile(headerBlock(state, pinyinTable), tmp) != FileWriteOk) {
        state.fail(QStringLiteral("Fail to write ") + tmp);
        return false;
    }
    if (!appendPart(state, PartSlot::Page, tmp) || !appendPart(state, PartSlot::Vice, tmp))
        return false;
    // Page parts are followed by 0xFF up to the rounded material start; without material mode this
    // step is skipped.
    if (state.firstMaterialStart > 0 && !appendFill(state, tmp, state.firstMaterialStart - fileSize(tmp)))
        return false;
    for (int s = int(PartSlot::Font); s < flash::kPartSlotCount; ++s) {
        const auto slot = PartSlot(s);
        // Each placed part is followed by its padding, so the next part starts at the previous
        // one's EndAddr.
        if (!appendPart(state, slot, tmp) || !appendFill(state, tmp, state.partPadBytes[size_t(placedIndex(slot))]))
            return false;
    }
    const qint64 size = fileSize(tmp);
    // The file's length must equal the address placement ended at; a mismatch means some part or
    // padding was miscounted.
    if (size != state.nextFlashAddress) {
        state.fail(QStringLiteral("The image is %1 bytes, its parts end at %2").arg(size).arg(state.nextFlashAddress));
        return false;
    }
    *imageSize = size;
    return writeFinalImage(state, tmp, image, size);
}

}  // namespace kestrune
