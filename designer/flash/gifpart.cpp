/*
 * Builds the animation part. checkGifIds first records which gif ids some widget uses and in which
 * format. buildGifAll then converts each used gif into a block at the address it will occupy,
 * checks the converted file against the encoder's length, and writes one address and frame-count
 * entry per id ahead of the blocks.
 */
#include "designer/flash/gifpart.h"

#include "designer/common/pictureconvert.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/export/cleanup.h"
#include "shared/options.h"
#include "shared/pictureformat.h"
#include "shared/resourceparts.h"

namespace kestrune {

void checkGifIds(const QVector<GifUse> &uses, QVector<quint8> &flags, StorageLog &log)
{
    for (const GifUse &use : uses) {
        const int id = iconIdOf(use.gifName);
        if (id < 0)
            continue;
        if (id < flags.size()) {
            // The high bit marks the id as used, and the low seven bits carry the format code
            // handed to the converter. A later use of the same id overwrites an earlier one's
            // format.
            flags[id] = quint8(0x80 | (pelmora::imageFormatCode(use.dataFormat) & 0x7F));
        } else {
            log.append(QStringLiteral("Page") + decText(use.page) + QStringLiteral(": ") + use.lineKey
                       + zeroPadText(id, 4) + QStringLiteral("_Gifxxx isn't in the Gif folder"));
        }
    }
}

PartResult buildGifAll(const PartContext &ctx, const QVector<GifUse> &uses)
{
    StorageLog &log = *ctx.log;
    PartResult result;
    log.append(QString());
    const QString folder = ctx.projectDir + QStringLiteral("Gif/");
    // Earlier converted blocks and temporary files go, the animations stay (the one sweep:
    // a linked Gif/ or a link below it is left alone).
    deleteBinTmpFiles(folder);
    const QStringList files = listGifFiles(folder);
    const bool model3 = isModel3(ctx);
    // Outside model 3 the table must start on an even address. A start of 0x1001 puts it at
    // 0x1002, with one 0xFF byte before it in the file.
    const bool pad = !model3 && (ctx.startAddress & 1u) != 0;
    result.tableAddress = ctx.startAddress + (pad ? 1 : 0);
    const int lastId = files.isEmpty() ? -1 : iconIdOf(files.last());
    if (lastId < 0)
        return result;
    const int count = lastId + 1;
    result.count = quint32(count);
    // For model 3 the whole table, count entries long, is placed as one item, and the gap before
    // it becomes 0xFF bytes.
    if (model3)
        result.tableAddress = model3Placement(ctx.startAddress, quint64(pelmora::parts::kGifEntrySize) * count);
    log.append(QStringLiteral("Gif_Number: ") + decText(count));
    QVector<quint8> flags(count, 0);
    checkGifIds(uses, flags, log);

    PictureEncoder encoder(ctx.codec);
    QByteArray table(pelmora::parts::kGifEntrySize * count, '\0');
    QByteArray blocks;
    // Blocks follow the table directly. Each converter call is given the address its block will
    // land at, so address must advance by exactly each block's size.
    quint32 address = result.tableAddress + quint32(table.size());
    for (int id = 0; id < count; ++id) {
        const QString name = fileOfId(files, id);
        pelmora::parts::AddressCount entry{address, 0};
        // Ids with no file, or that no widget uses, keep an entry with the current address and
        // frame count 0, and add no bytes.
        if (!name.isEmpty() && (flags.at(id) & 0x80)) {
            log.append(QStringLiteral("Scan gif: ") + name + QStringLiteral(" ..."));
            QString error;
            const QString path = folder + name;
            const int frames = model3 ? gifToBinRv305(encoder, address, path, flags.at(id) & 0x7F, &error)
                                      : gifToBin(encoder, address, path, flags.at(id) & 0x7F, &error);
            if (frames <= 0 || encoder.codecLength <= 0) {
                failPart(result, log, name + QStringLiteral(": ") + (error.isEmpty() ? QStringLiteral("no frames") : error));
                return result;
            }
            QByteArray block;
            if (!readResourceFile(gifBinPath(path), &block, result, log))
                return result;
            // The converter writes the block to its own file. A size other than the encoder's
            // reported length would shift every later address.
            if (block.size() != encoder.codecLength) {
                failPart(result, log, QStringLiteral("converted animation has the wrong size: ") + gifBinPath(path));
                return result;
            }
            entry.count = quint32(frames);
            // The converter moved a frame table that would run across the boundary to it.
            if (model3)
                entry.address = model3Placement(address, quint64(pelmora::picture::kGifFrameDescriptorSize) * frames);
            address += quint32(block.size());
            blocks += block;
        }
        pelmora::parts::writeAddressCount(reinterpret_cast<uchar *>(table.data()) + pelmora::parts::kGifEntrySize * id,
                                          entry);
    }
    log.append(QStringLiteral("Gif number:") + decText(count));
    // The file begins at the part's start address, so the gap before the table is 0xFF. This keeps
    // each file offset equal to its address minus the start.
    QByteArray file(int(result.tableAddress - ctx.startAddress), char(0xFF));
    file += table;
    file += blocks;
    if (!writePartFile(file, folder + QStringLiteral("gif_all.bin"), result, log))
        return result;
    log.append(QStringLiteral("Make Gif_all.bin"));
    return result;
}

}  // namespace kestrune
