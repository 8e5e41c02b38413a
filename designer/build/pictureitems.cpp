/*
 * Turns picture files into stored picture bytes and a descriptor entry, either one at a time or
 * across a thread pool. convertPictureItem encodes with pictureToBin or iconToBin, moves a zip
 * format code down when the encoder did not zip, and flags codes the project can't draw.
 * convertPictureJobs can switch a job's request to Softpng for images with alpha, and returns the
 * results in job order.
 */
#include "designer/build/pictureitems.h"

#include "designer/common/picturecodec.h"

#include <QThreadPool>

namespace kestrune {

using namespace pelmora::picture;

int storedPictureCode(int recordedCode, bool zipped)
{
    // When the encoder stored the picture unzipped, the three zip codes are moved down by 3 and
    // every other code stays as recorded.
    if (!zipped && (recordedCode == RGB565Zip || recordedCode == SoftpngZip || recordedCode == ARGB4444Zip))
        return recordedCode - 3;
    return recordedCode;
}

bool drawableCode(int code, bool colour24Bit)
{
    // Among codes at or above ZoomIn, only ZoomIn itself is drawable, and only when the project is
    // not 24-bit.
    if (code == ZoomIn || code > ZoomIn)
        return !colour24Bit && code == ZoomIn;
    // In 24-bit projects the RGB565Zip and SoftpngZip codes are refused; every other code below
    // ZoomIn passes.
    if (colour24Bit && (code == RGB565Zip || code == SoftpngZip))
        return false;
    return true;
}

ConvertedPicture convertPictureItem(const PictureCodecSettings &settings, const QString &path, int request, bool turn)
{
    PictureEncoder encoder(settings);
    PictureDescriptor record;
    ConvertedPicture out;
    const qint32 length = turn ? pictureToBin(encoder, record, path, request, &out.error)
                               : iconToBin(encoder, record, path, request, &out.error);
    out.entry.width = record.width;
    out.entry.height = record.height;
    out.entry.format = record.format;
    // On a failed conversion the entry gets kNoPictureFormat with zero size, the converter's error
    // is kept, and bytes stay empty.
    if (length <= 0) {
        out.entry.format = pelmora::parts::kNoPictureFormat;
        out.entry.width = 0;
        out.entry.height = 0;
        return out;
    }
    out.bytes = encoder.takeData();
    // The encoder's buffer can be longer than the picture, so it is cut to the returned length.
    out.bytes.truncate(length);
    out.entry.format = quint8(storedPictureCode(record.format, encoder.lastPictureZipped));
    out.entry.length = quint32(out.bytes.size());
    // An undrawable picture keeps its bytes and entry; only the flag and the error text mark it.
    if (!drawableCode(out.entry.format, settings.rgb888Colour == 1)) {
        out.undrawable = true;
        out.error = QStringLiteral("picture format %1 cannot be drawn in this project: ").arg(out.entry.format) + path;
    }
    return out;
}

QVector<ConvertedPicture> convertPictureJobs(const PictureCodecSettings &settings, const QVector<PictureJob> &jobs,
                                             int threads)
{
    // settings is captured by value, so pool jobs read a copy of it.
    const auto convert = [settings](const PictureJob &job) {
        int request = job.request;
        if (job.requestByAlpha) {
            QImage image;
            if (loadPictureFile(job.path, &image) && imageHasAlpha(image))
                request = Softpng;
        }
        return convertPictureItem(settings, job.path, request, job.turn);
    };
    QVector<ConvertedPicture> results;
    // A single thread or fewer than two jobs runs inline, in order.
    if (threads == 1 || jobs.size() < 2) {
        results.reserve(jobs.size());
        for (const PictureJob &job : jobs)
            results.append(convert(job));
        return results;
    }
    QThreadPool pool;
    // A threads value of 0 or below keeps the pool's default count.
    if (threads > 0)
        pool.setMaxThreadCount(threads);
    results.resize(jobs.size());
    ConvertedPicture *outputs = results.data();  // detached once, before any job starts
    // Each job owns its encoder and writes only its own result slot.
    for (int i = 0; i < jobs.size(); ++i)
        pool.start([&convert, &jobs, outputs, i]() { outputs[i] = convert(jobs.at(i)); });
    // The jobs capture convert and jobs by reference, so every job must finish before this
    // function returns.
    pool.waitForDone();
    return results;
}

}  // namespace kestrune
