/*
 * Builds the picture part, Picture/picture_all.bin. pagePictureJobs turns the page background list
 * into one conversion job per distinct readable picture, and records for each page its job, the
 * earlier page it repeats, or why its name was refused. buildPictureAll takes those conversions
 * from a PictureConversions started ahead when it holds the same jobs and settings, and otherwise
 * converts them itself. It then places each picture after the descriptor table and writes the
 * table and the picture bytes as one file. Colour pages carry their colour in the entry and have
 * no bytes, and repeats copy the first page's entry so each picture's bytes are stored once.
 */
#include "designer/flash/picturepart.h"

#include "designer/flash/pictureitems.h"
#include "designer/common/colors.h"
#include "designer/common/picturecodec.h"
#include "designer/common/picturepreview.h"
#include "designer/common/valuetext.h"
#include "shared/flashimage.h"
#include "shared/pathparts.h"
#include "shared/rgb565.h"
#include "shared/rotation.h"

#include <QColor>
#include <QHash>

namespace kestrune {

using pelmora::parts::PictureEntry;
using pelmora::flash::pictureEntryAddress;

namespace {

// Only MCU type list indexes 4, 6 and 7 allow zipped pages; any other index keeps every page
// picture plain RGB565.
bool zipPagesOn(int icTypeIndex) { return icTypeIndex == 4 || icTypeIndex == 6 || icTypeIndex == 7; }

bool isColourPage(const QString &entry) { return entry.contains(QLatin1String("RGBColor")); }

}  // namespace

QVector<PictureJob> pagePictureJobs(const PartContext &ctx, const QStringList &backgrounds,
                                    const PicturePartOptions &opt, QVector<int> *jobOfPage, QVector<int> *firstPageOf,
                                    QStringList *refusalOfPage)
{
    const int n = backgrounds.size();
    // Model-3 projects never get the zip request, whatever the options say.
    const int request = !isModel3(ctx) && zipPagesOn(opt.icTypeIndex) && opt.pageImageZip
                      ? pelmora::picture::RGB565Zip : pelmora::picture::RGB565;
    QVector<PictureJob> jobs;
    // Both per-page vectors start at -1, and colour pages and refused names keep -1 in both.
    // buildPictureAll tells a repeat by firstPageOf >= 0 and a refused page by jobOfPage < 0.
    QVector<int> pageJob(n, -1);
    QVector<int> pageFirst(n, -1);
    QStringList refusals;
    // One empty slot per page, so &refusals[i] is a valid place for resourceFilePath to write the
    // reason into.
    for (int i = 0; i < n; ++i)
        refusals.append(QString());
    // Keyed by the entry text as written, so only identical names count as the same picture.
    QHash<QString, int> firstPage;
    for (int i = 0; i < n; ++i) {
        const QString &e = backgrounds.at(i);
        if (isColourPage(e))
            continue;
        // A page's picture is a file of Picture/: a name that leaves the folder or passes a
        // link below it is never read, the page is built as one whose picture cannot be read.
        const QString path = resourceFilePath(ctx.projectDir, "Picture", e, &refusals[i]);
        if (path.isEmpty())
            continue;
        // Example: with "a.png", "b.png", "a.png", pages 0 and 1 get jobs 0 and 1, and page 2 gets
        // firstPageOf 0 and jobOfPage -1.
        const auto it = firstPage.constFind(e);
        if (it != firstPage.constEnd()) {
            pageFirst[i] = it.value();
            continue;
        }
        firstPage.insert(e, i);
        pageJob[i] = jobs.size();
        jobs.append({path, request, true, true});
    }
    if (jobOfPage)
        *jobOfPage = pageJob;
    if (firstPageOf)
        *firstPageOf = pageFirst;
    if (refusalOfPage)
        *refusalOfPage = refusals;
    return jobs;
}

PartResult buildPictureAll(const PartContext &ctx, const QStringList &backgrounds, const PicturePartOptions &opt)
{
    StorageLog &log = *ctx.log;
    PartResult result;
    const int n = backgrounds.size();
    log.append(QString());
    const bool model3 = isModel3(ctx);
    // An odd start on a non-model-3 chip moves the table one byte on: a start of 0x1001 puts the
    // table at 0x1002 behind one 0xFF byte.
    const bool pad = !model3 && (ctx.startAddress & 1u) != 0;
    // pictureEntryAddress(0, n) is the table's length, which model3Placement needs to choose where
    // the table goes.
    result.tableAddress = model3 ? model3Placement(ctx.startAddress, pictureEntryAddress(0, quint32(n)))
                                 : ctx.startAddress + (pad ? 1 : 0);
    result.count = quint32(n);
    log.append(QStringLiteral("Page_Number: ") + decText(n));
    log.append(QString());
    log.append(QStringLiteral("Picture list----"));
    for (const QString &entry : backgrounds)
        log.append(entry);
    log.append(QStringLiteral("Picture list----"));

    QVector<int> jobOfPage;
    QVector<int> firstPageOf;
    QStringList refusalOf;
    const QVector<PictureJob> jobs = pagePictureJobs(ctx, backgrounds, opt, &jobOfPage, &firstPageOf, &refusalOf);
    QVector<ConvertedPicture> converted;
    // take refuses when the jobs or codec settings differ from those started, and the pictures are
    // then converted here.
    if (!opt.convertedAhead || !opt.convertedAhead->take(ctx.codec, jobs, &converted))
        converted = convertPictureJobs(ctx.codec, jobs, opt.threads);

    // First the places: each picture's address, and where its bytes go in the file.
    QVector<PictureEntry> entries(n);
    QVector<qint64> fileOffsetOfJob(jobs.size(), -1);
    // The number of fill bytes in front of the table: 0, 1 for an odd start, or however far
    // model3Placement moved it.
    const qint64 tableStart = result.tableAddress - ctx.startAddress;  // the lead byte or the 0xFF run
    quint32 address = quint32(pictureEntryAddress(result.tableAddress, quint32(n)));  // the table's end
    for (int i = 0; i < n; ++i) {
        const QString &e = backgrounds.at(i);
        log.append(QStringLiteral("Page") + decText(i) + QStringLiteral(": ") + e);
        // A colour page stores its colour value in the length field and points at the current end
        // without advancing it, because it has no bytes.
        if (isColourPage(e)) {
            PictureEntry &d = entries[i];
            d.address = address;
            d.width = quint16(opt.panelWidth);
            d.height = quint16(opt.panelHeight);
            d.length = pelmora::storedColour(colorToRgb888(colorOfRgbText(e)), ctx.colourFormat);
            d.format = pelmora::parts::kPlainColourFormat;
        } else if (firstPageOf[i] >= 0) {
            // firstPageOf[i] is always an earlier page, so its entry is already filled; copying it
            // whole makes both descriptors share one address and one set of bytes.
            entries[i] = entries[firstPageOf[i]];
        } else {
            const bool refused = jobOfPage[i] < 0;
            if (refused)
                log.append(QStringLiteral("Page") + decText(i) + QStringLiteral(": picture ") + refusalOf.at(i)
                           + QStringLiteral(": it is taken as a picture that cannot be read"));
            // A refused page uses a default ConvertedPicture with empty bytes, so it takes the
            // length-0 branch below, like an unreadable file.
            const ConvertedPicture c = refused ? ConvertedPicture() : converted.at(jobOfPage[i]);
            PictureEntry &d = entries[i];
            d = c.entry;
            d.address = address;
            // One picture the emulator cannot draw fails the whole part at once, before anything
            // is written.
            if (c.undrawable) {
                failPart(result, log, c.error);
                return result;
            }
            if (!c.bytes.isEmpty()) {
                // model3Placement may move the address forward; the gap is filled with 0xFF later,
                // when the file is assembled.
                address = model3 ? model3Placement(address, quint64(c.bytes.size())) : address;
                d.address = address;
                d.length = quint32(c.bytes.size());
                // The file begins at startAddress, so this offset is the picture's position in the
                // file.
                fileOffsetOfJob[jobOfPage[i]] = qint64(address) - ctx.startAddress;
                address += d.length;
                log.append(QStringLiteral("Scan image:") + e + QStringLiteral(" ..."));
            } else {
                d.length = 0;
                log.append(QStringLiteral("The image does not exist or cannot be opened"));
            }
        }
        log.append(QString());
    }

    // Then the file as its pieces, each picture's bytes once and not copied: the lead byte
    // of an odd start or the 0xFF run in front of a moved model-3 table, the table, and
    // the pictures with the 0xFF runs in front of moved model-3 items.
    QByteArray table(int(tableStart), char(0xFF));
    // The buffer holds the fill bytes, then is grown to end at the table's end. Each entry is
    // written at its address minus startAddress.
    table.resize(int(pictureEntryAddress(result.tableAddress, quint32(n)) - ctx.startAddress));
    for (int i = 0; i < n; ++i)
        pelmora::parts::writePictureEntry(reinterpret_cast<uchar *>(table.data())
                                              + (pictureEntryAddress(result.tableAddress, quint32(i)) - ctx.startAddress),
                                          entries.at(i));
    QVector<QByteArray> file{table};
    qint64 end = table.size();
    // Addresses were handed out in page order, the same order as the jobs, so offsets only grow. A
    // job with offset -1 has no bytes and is skipped, and a gap appears only where model3Placement
    // moved an item.
    for (int j = 0; j < jobs.size(); ++j) {
        const qint64 at = fileOffsetOfJob.at(j);
        if (at < 0)
            continue;
        if (at > end)
            file.append(QByteArray(int(at - end), char(0xFF)));
        file.append(converted.at(j).bytes);
        end = at + converted.at(j).bytes.size();
    }
    // When the file cannot be written, result comes back without the closing log line.
    if (!putPartFile(ctx, file, ctx.projectDir + QStringLiteral("Picture/picture_all.bin"), result))
        return result;
    log.append(QStringLiteral("Make Picture_all.bin"));
    return result;
}

QSize pictureSize(const QString &projectDir, const QStringList &backgrounds, int page, int rotation, int designWidth,
                  int designHeight)
{
    // pageSizeOf measures the page's background at the design size, and designSizeOf turns that
    // size for the rotation.
    return pelmora::designSizeOf(pageSizeOf(page, backgrounds, projectDir, QSize(designWidth, designHeight)), rotation);
}

}  // namespace kestrune
