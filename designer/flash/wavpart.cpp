/*
 * Builds the sound part from the sound bin files listed in the project's WavBin folder. It sizes a
 * zeroed entry table by the last listed file's id, then walks every id in order, reading that id's
 * file if it has one. Each id gets its (address, length) entry, and the file's bytes are appended
 * after the table. The table and the data are written together as Wav_all.bin.
 */
#include "designer/flash/wavpart.h"

#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "shared/resourceparts.h"

namespace kestrune {

PartResult buildWavAll(const PartContext &ctx)
{
    StorageLog &log = *ctx.log;
    PartResult result;
    log.append(QString());
    const QString folder = ctx.projectDir + QStringLiteral("WavBin/");
    const QStringList files = listWavBins(folder);
    result.tableAddress = ctx.startAddress;
    if (files.isEmpty())
        return result;
    log.append(QStringLiteral("wav_count:") + decText(files.size()));
    // The count is the last listed file's id + 1, so a last id of 4 gives 5 entries. An id below
    // -1 is held at 0 by qMax.
    const int count = qMax(0, iconIdOf(files.last()) + 1);
    result.count = quint32(count);

    QByteArray table(pelmora::parts::kWavEntrySize * count, '\0');
    QByteArray data;
    // The first sound's data starts just past the table, at the start address + count ×
    // kWavEntrySize.
    quint32 address = ctx.startAddress + quint32(table.size());
    for (int id = 0; id < count; ++id) {
        // An id with no file keeps empty bytes, so its entry is (current address, 0) and points at
        // where the next sound's data begins.
        const QString name = fileOfId(files, id);
        QByteArray bytes;
        if (!name.isEmpty()) {
            log.append(QStringLiteral("Scan wav: ") + name.section(QLatin1Char('.'), 0, 0) + QStringLiteral(".bin ..."));
            // The bytes are read once, so the recorded length is that of the bytes stored.
            if (!readResourceFile(folder + name, &bytes, result, log))
                return result;
        }
        pelmora::parts::writeAddressCount(reinterpret_cast<uchar *>(table.data()) + pelmora::parts::kWavEntrySize * id,
                                          {address, quint32(bytes.size())});
        address += quint32(bytes.size());
        data += bytes;
    }
    // The table and the data go out as one file, so each address counted from startAddress matches
    // its offset in the part.
    if (!writePartFile(table + data, folder + QStringLiteral("Wav_all.bin"), result, log))
        return result;
    log.append(QStringLiteral("Make Wav_all.bin"));
    return result;
}

}  // namespace kestrune
