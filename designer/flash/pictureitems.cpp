#include "designer/flash/pictureitems.h"

#include "designer/flash/workthreads.h"
#include "designer/common/picturecodec.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>

namespace kestrune {

using namespace pelmora::picture;

int storedPictureCode(int recordedCode, bool zipped)
{
    if (!zipped && (recordedCode == RGB565Zip || recordedCode == SoftpngZip || recordedCode == ARGB4444Zip))
        return recordedCode - 3;
    return recordedCode;
}

bool drawableCode(int code, bool colour24Bit)
{
    if (code == ZoomIn || code > ZoomIn)
        return !colour24Bit && code == ZoomIn;
    if (colour24Bit && (code == RGB565Zip || code == SoftpngZip))
        return false;
    return true;
}

namespace {

// Qt makes its table of picture formats, and loads its picture plugins, on the first
// QImageReader of the process, under a lock the thread sanitizer cannot see; threads that
// read pictures at the same time would reach what the first one made through that lock
// alone. Listing the formats and reading one small picture here, on the thread that
// starts the picture threads and before it starts them, makes all of it once per process,
// ordered before every picture thread by the thread's start.
void prepareImageReading()
{
    static const bool prepared = [] {
        static const char onePixelPng[] =
            "\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00\x00\x00"
            "\x1F\x15\xC4\x89\x00\x00\x00\x0BIDAT\x78\xDA\x63\x60\x00\x02\x00\x00\x05\x00\x01\xE9\xFA\xDC"
            "\xD8\x00\x00\x00\x00IEND\xAE\x42\x60\x82";
        QImageReader::supportedImageFormats();
        QByteArray bytes = QByteArray::fromRawData(onePixelPng, sizeof onePixelPng - 1);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        return !reader.read().isNull();
    }();
    Q_UNUSED(prepared);
}

// The converted picture of a conversion that returned length bytes into the encoder.
ConvertedPicture takeConverted(PictureEncoder &encoder, const PictureDescriptor &record, qint32 length,
                               const QString &path, QString error)
{
    ConvertedPicture out;
    out.error = error;
    out.entry.width = record.width;
    out.entry.height = record.height;
    out.entry.format = record.format;
    if (length <= 0) {
        out.entry.format = pelmora::parts::kNoPictureFormat;
        out.entry.width = 0;
        out.entry.height = 0;
        return out;
    }
    out.bytes = encoder.takeData();
    out.bytes.truncate(length);
    out.entry.format = quint8(storedPictureCode(record.format, encoder.lastPictureZipped));
    out.entry.length = quint32(out.bytes.size());
    if (!drawableCode(out.entry.format, encoder.settings.rgb888Colour == 1)) {
        out.undrawable = true;
        out.error = QStringLiteral("picture format %1 cannot be drawn in this project: ").arg(out.entry.format) + path;
    }
    return out;
}

// One job: the picture is read once, for the alpha test and the conversion.
ConvertedPicture convertJob(const PictureCodecSettings &settings, const PictureJob &job)
{
    PictureEncoder encoder(settings);
    PictureDescriptor record;
    QString error;
    QImage image;
    if (!loadPictureFile(job.path, &image, &error))
        return takeConverted(encoder, record, 0, job.path, error);
    const int request = job.requestByAlpha && imageHasAlpha(image) ? Softpng : job.request;
    const qint32 length = loadedPictureToBin(encoder, record, image, job.path, request, job.turn, &error);
    return takeConverted(encoder, record, length, job.path, error);
}

}  // namespace

ConvertedPicture convertPictureItem(const PictureCodecSettings &settings, const QString &path, int request, bool turn)
{
    PictureEncoder encoder(settings);
    PictureDescriptor record;
    QString error;
    const qint32 length = turn ? pictureToBin(encoder, record, path, request, &error)
                               : iconToBin(encoder, record, path, request, &error);
    return takeConverted(encoder, record, length, path, error);
}

QVector<ConvertedPicture> convertPictureJobs(const PictureCodecSettings &settings, const QVector<PictureJob> &jobs,
                                             int threads)
{
    QVector<ConvertedPicture> results(jobs.size());
    ConvertedPicture *outputs = results.data();  // detached once, before any job starts
    prepareImageReading();
    // Each job owns its encoder and writes only its own result slot.
    forEachIndex(jobs.size(), threads, [&](int i) { outputs[i] = convertJob(settings, jobs.at(i)); });
    return results;
}

namespace {

bool sameSettings(const PictureCodecSettings &a, const PictureCodecSettings &b)
{
    return a.rowPadding == b.rowPadding && a.byteSwap565 == b.byteSwap565 && a.chipTypeIndex == b.chipTypeIndex
        && a.rgb888Colour == b.rgb888Colour && a.screenRotation == b.screenRotation;
}

bool sameJobs(const QVector<PictureJob> &a, const QVector<PictureJob> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const PictureJob &x, const PictureJob &y) {
        return x.path == y.path && x.request == y.request && x.turn == y.turn && x.requestByAlpha == y.requestByAlpha;
    });
}

}  // namespace

PictureConversions::PictureConversions(const PictureCodecSettings &settings, const QVector<PictureJob> &jobs,
                                       int threads)
    : m_settings(settings), m_jobs(jobs)
{
    prepareImageReading();
    m_results = std::async(std::launch::async, [settings, jobs, threads] {
        return convertPictureJobs(settings, jobs, threads);
    });
}

PictureConversions::~PictureConversions()
{
    if (m_results.valid())
        m_results.wait();
}

bool PictureConversions::take(const PictureCodecSettings &settings, const QVector<PictureJob> &jobs,
                              QVector<ConvertedPicture> *results)
{
    if (!m_results.valid() || !sameSettings(settings, m_settings) || !sameJobs(jobs, m_jobs))
        return false;
    *results = m_results.get();
    return true;
}

}  // namespace kestrune
