/*
 * Builds the icon part. The used icons of Icon/ and every needle frame of Needle/ are converted
 * together and laid out behind a descriptor table with one block per language. A language folder
 * under Icon/ replaces the descriptors of the used icons it holds, and its converted copies are
 * appended after the default data. checkIconIds decides which icon ids are used and their format.
 * In model 3 the table and each item are kept off a boundary, and the gaps are filled with 0xFF.
 */
#include "designer/export/cleanup.h"
#include "designer/flash/iconpart.h"

#include "designer/flash/pictureitems.h"
#include "designer/common/resourcelist.h"
#include "designer/common/valuetext.h"
#include "designer/project/buildstorage.h"
#include "shared/flashimage.h"
#include "shared/pathparts.h"

#include <QDir>
#include <QtEndian>

namespace kestrune {

using pelmora::parts::PictureEntry;
using pelmora::flash::iconEntryAddress;

QString iconLanguageFolder(const QString &projectDir, int language)
{
    // The prefix is the language zero-padded to four digits, so language 2 looks for names
    // beginning "0002". Only the first name returned is used.
    return filesWithPrefixes({zeroPadText(language, 4)}, projectDir + QStringLiteral("Icon")).constFirst();
}

namespace {

// Where the icon table at tableStart, of iconsPerLanguage entries a language, ends: where
// the first entry of a language after the last would stand (languages are at most 32).
quint64 iconTableEnd(quint32 tableStart, int iconsPerLanguage, int languages)
{
    const qint64 end = iconEntryAddress(tableStart, quint32(iconsPerLanguage), quint8(languages), 0);
    return end < 0 ? tableStart : quint64(end);  // no icons: an empty table
}

PictureEntry noPicture(quint32 address)
{
    PictureEntry e;
    // Only the address is set, so an id without data points at the running address while its other
    // fields keep the PictureEntry defaults.
    e.address = address;
    return e;
}

}  // namespace

PartResult buildIconAll(const PartContext &ctx, const QStringList &iconFiles, const QVector<IconRefWidget> &references,
                        const IconPartOptions &opt)
{
    StorageLog &log = *ctx.log;
    PartResult result;
    const int languages = qMax(1, ctx.languageCount);
    const QString iconDir = ctx.projectDir + QStringLiteral("Icon/");
    const QString needleDir = ctx.projectDir + QStringLiteral("Needle/");
    log.append(QString());
    const int iconCount = qMax(0, nextFreeFileNumber(iconFiles));
    const QStringList frameFiles = listPictureFiles(needleDir);
    // Icon ids run from 0 to iconCount-1, and the needle frames take the ids after them. With
    // iconCount 10 and 3 frames, c is 13, the frames sit at ids 10 to 12, and each language block
    // holds 13 descriptors.
    const int c = iconCount + frameFiles.size();
    const bool model3 = isModel3(ctx);
    // For model 3 the table's length is iconTableEnd measured from 0, so the tables of all
    // languages are placed as one item.
    result.tableAddress = model3 ? model3Placement(ctx.startAddress, iconTableEnd(0, c, languages))
                                 : ctx.startAddress;
    result.count = quint32(c);
    log.append(QStringLiteral("Icon_number: ") + decText(iconCount));
    log.append(QStringLiteral("needle Icon_number: ") + decText(frameFiles.size()));
    QVector<quint8> flags(iconCount, 0);
    checkIconIds(references, flags, log);

    // Default icons and frames are converted together; the results come back in id order.
    QVector<PictureJob> jobs;
    QVector<int> jobOfId(c, -1);
    QStringList nameOfId;
    for (int id = 0; id < c; ++id) {
        const bool frame = id >= iconCount;
        const QString name = frame ? fileOfId(frameFiles, id) : fileOfId(iconFiles, id);
        nameOfId.append(name);
        // An icon no widget references gets no job. A frame is converted whenever its file exists,
        // since the reference check flags only icons.
        if (name.isEmpty() || (!frame && !(flags.at(id) & 0x80)))
            continue;
        jobOfId[id] = jobs.size();
        if (frame)
            jobs.append({needleDir + name,
                         opt.needleZip && !model3 ? pelmora::picture::ARGB4444Zip : pelmora::picture::ARGB4444,
                         false, false});
        else
            jobs.append({iconDir + name, flags.at(id) & 0x7F, true, false});
    }
    const QVector<ConvertedPicture> converted = convertPictureJobs(ctx.codec, jobs, opt.threads);

    QVector<PictureEntry> table(c * languages);
    QByteArray data;
    // Items start right after the full table of every language. Every address given out below
    // assumes the file begins at ctx.startAddress.
    quint32 address = quint32(iconTableEnd(result.tableAddress, c, languages));
    // Model-3 parts move an item that would run across the boundary to it (a frame is
    // tested without its offset prefix).
    const auto place = [&](int length) {
        const quint32 at = model3 ? model3Placement(address, quint64(length)) : address;
        data.append(QByteArray(int(at - address), char(0xFF)));
        address = at;
    };
    for (int id = 0; id < c; ++id) {
        const QString &name = nameOfId.at(id);
        // A missing file is logged and gets an empty descriptor at the current address, and each
        // language block starts from it.
        if (name.isEmpty()) {
            table[id] = noPicture(address);
            log.append(QStringLiteral("The icon ") + decText(id) + QStringLiteral(" does not exist!"));
            log.append(QString());
            continue;
        }
        if (jobOfId.at(id) < 0) {
            table[id] = noPicture(address);
            continue;
        }
        log.append(QStringLiteral("Scan icon: ") + name + QStringLiteral(" ..."));
        const ConvertedPicture &item = converted.at(jobOfId.at(id));
        if (item.undrawable) {
            failPart(result, log, item.error);
            return result;
        }
        if (!item.bytes.isEmpty())
            place(item.bytes.size());
        PictureEntry e = item.entry;
        e.address = address;
        e.length = quint32(item.bytes.size());
        table[id] = e;
        if (item.bytes.isEmpty())
            continue;
        // A frame is preceded by four bytes: the low 16 bits of the numbers read from its name,
        // then the high 16 bits, each little-endian. For example, 0x00320014 gives 14 00 32 00.
        // The descriptor points at this prefix, but its length counts only the picture bytes.
        if (id >= iconCount) {
            const quint32 xy = fileNameNumbers(name);
            uchar prefix[4];
            qToLittleEndian(quint16(xy & 0xFFFF), prefix);
            qToLittleEndian(quint16(xy >> 16), prefix + 2);
            data.append(reinterpret_cast<const char *>(prefix), 4);
            address += 4;
        }
        data += item.bytes;
        address += e.length;
    }

    // Each language block starts as a copy of the default descriptors. An entry is then replaced
    // for each file in the language folder whose id is a used icon, while frames and unused ids
    // keep the defaults.
    for (int k = 1; k < languages; ++k) {
        for (int id = 0; id < c; ++id)
            table[k * c + id] = table[id];
        const QString folderName = iconLanguageFolder(ctx.projectDir, k);
        // The listing passes linked folders by; the wanted name itself, taken when no folder
        // begins with it, may still be one.
        QString refusal;
        const QString languageDir = pelmora::pathInsideFolderOrRefuse(iconDir, folderName, &refusal);
        const QStringList files =
            languageDir.isEmpty() ? QStringList() : listPictureFiles(languageDir + QLatin1Char('/'));
        log.append(QStringLiteral("---------------------Scan Icon dir ") + folderName
                   + QStringLiteral("---------------------"));
        if (languageDir.isEmpty())
            log.append(QStringLiteral("Not read: ") + refusal);
        for (const QString &name : files) {
            const int id = iconIdOf(name);
            // Language pictures are converted one at a time in listing order, in the format the
            // reference check chose for that default icon.
            if (id < 0 || id >= iconCount || !(flags.at(id) & 0x80))
                continue;
            const QString path = languageDir + QLatin1Char('/') + name;
            log.append(QStringLiteral("mult Scan icon: /") + folderName + QLatin1Char('/') + name + QStringLiteral(" ..."));
            log.append(path);
            const ConvertedPicture item = convertPictureItem(ctx.codec, path, flags.at(id) & 0x7F, true);
            log.append(QStringLiteral("bmpByte_Len = ") + decText(item.bytes.size()));
            if (item.undrawable) {
                failPart(result, log, item.error);
                return result;
            }
            if (!item.bytes.isEmpty())
                place(item.bytes.size());
            PictureEntry e = item.entry;
            e.address = address;
            e.length = quint32(item.bytes.size());
            table[k * c + id] = e;
            data += item.bytes;
            address += e.length;
        }
    }

    const int gap = int(result.tableAddress - ctx.startAddress);
    QByteArray file(gap, char(0xFF));
    // The table area is zero-filled, then each descriptor is written at its address minus the
    // start, the same offset the item addresses assume.
    file.append(QByteArray(int(iconTableEnd(result.tableAddress, c, languages) - result.tableAddress), '\0'));
    for (int k = 0; k < languages; ++k) {
        for (int id = 0; id < c; ++id) {
            const qint64 at = iconEntryAddress(result.tableAddress, quint32(c), quint8(k), id) - ctx.startAddress;
            pelmora::parts::writePictureEntry(reinterpret_cast<uchar *>(file.data()) + at, table.at(k * c + id));
        }
    }
    file += data;
    if (!writePartFile(file, iconDir + QStringLiteral("icon_all.bin"), result, log))
        return result;
    log.append(QStringLiteral("Make icon_all.bin"));
    return result;
}

}  // namespace kestrune
