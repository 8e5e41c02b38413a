#include "designer/common/pictureconvert.h"

#include "designer/common/designerstate.h"
#include "designer/common/filewriters.h"
#include "designer/common/paths.h"
#include "designer/common/picturecodec.h"
#include "shared/fileio.h"
#include "shared/picturefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QMovie>
#include <QTransform>

namespace kestrune {

using namespace pelmora::picture;

namespace {

void releaseCodecBuffer(PictureEncoder &encoder)
{
    encoder.codecBuffer = QByteArray();
}

// Every byte of the buffer is written by the encoder before it is read (the compressor
// writes its ZipPicture over the plain pixels it has read), so it is not cleared.
void allocateCodecBuffer(PictureEncoder &encoder, qint64 length)
{
    encoder.codecBuffer = QByteArray();
    encoder.codecBuffer.resize(int(length));
}

int automaticFormat(const QImage &image)
{
    return imageHasAlpha(image) == 1 ? ARGB4444 : RGB565;
}

// Codes a format chooser never offers for animations are converted as RGB565 (or
// RGB888 in 24-bit projects) and recorded as 0; RV305 animations only know the plain
// forms 0, 1 and 2, so its zip codes are converted as their plain forms.
int animationCode(int code, bool rv305)
{
    if (rv305) {
        if (code >= RGB565Zip && code <= ARGB4444Zip)
            return code - RGB565Zip;
        return (code == Softpng || code == ARGB4444) ? code : RGB565;
    }
    return code == Jpg ? RGB565 : code;
}

// Every failure of an animation leaves nothing for the build to place: 0 frames and
// codecLength 0, with the reason in *error for the build's log.
int fail(PictureEncoder &encoder, QString *error, const QString &text)
{
    if (error)
        *error = text;
    encoder.codecLength = 0;
    releaseCodecBuffer(encoder);
    return 0;
}

// The frame table as the whole file, then the frames' temporary file appended to it. An
// append that fails removes the file, so no animation is left without its frames.
bool writeGifBin(PictureEncoder &encoder, const QString &binPath, const QString &tmpPath, const QByteArray &table, QString *error)
{
    const int written = replaceFile(table, binPath);
    if (written != FileWriteOk)
        return fail(encoder, error,
                    (written == FileCannotOpen ? QStringLiteral("Can't open this file: ")
                                               : QStringLiteral("Fail to write this file: "))
                        + binPath) != 0;
    const int appended = appendFileToFile(tmpPath, binPath);
    if (appended == FileWriteOk)
        return true;
    QFile::remove(binPath);
    return fail(encoder, error,
                (appended == FileSourceUnreadable ? QStringLiteral("Can't open this file: ") + tmpPath
                                                  : QStringLiteral("Fail to write this file: ") + binPath)) != 0;
}

// The leading bytes of the file at path whose blocks gifCoveredArea walks; empty when it
// cannot be opened or is no regular file.
QByteArray gifFileHead(const QString &path)
{
    QFile file(path);
    if (!pelmora::openRegularFile(file))
        return {};
    return file.read(64 * 1024 * 1024);
}

QString replaceGifSuffix(const QString &path, const QString &suffix)
{
    if (path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive))
        return path.left(path.size() - 4) + suffix;
    return path + suffix;
}

int convertAnimation(PictureEncoder &encoder, quint32 startAddress, const QString &path, int code, bool rv305,
                     QString *error)
{
    encoder.codecLength = 0;
    {
        // The size the file announces, before any frame is decoded.
        const QSize announced = gifCoveredArea(gifFileHead(path));
        if (!announced.isValid())
            return fail(encoder, error, QStringLiteral("Can't open this file: ") + path);
        const QString problem = pictureSizeProblem(announced);
        if (!problem.isEmpty())
            return fail(encoder, error, problem + QStringLiteral(": ") + path);
    }
    // The movie reads the file the program opened: handed the path, it would try other
    // names for a file that is missing. It reads the file as a GIF, the one format it is
    // given, and only when the content is one: no image plugin of another format gets it.
    QFile file(path);
    if (!pelmora::openRegularFile(file)
        || pelmora::pictureFormatOf(file.peek(pelmora::kPictureHeadBytes), pelmora::PictureFormats::StillsAndGif)
               != "gif")
        return fail(encoder, error, QStringLiteral("Can't open this file: ") + path);
    QMovie movie(&file, QByteArrayLiteral("gif"));
    movie.setCacheMode(QMovie::CacheAll);
    const int n = movie.isValid() ? movie.frameCount() : 0;
    if (n <= 0)
        return fail(encoder, error, QStringLiteral("Can't open this file: ") + path);
    const QString tmpPath = gifTempPath(path);
    const QString binPath = gifBinPath(path);

    if (code > ZoomIn) {
        movie.jumpToFrame(0);
        code = automaticFormat(movie.currentImage());
    }
    code = animationCode(code, rv305);

    QByteArray table;
    qint64 address = qint64(startAddress) + qint64(kGifFrameDescriptorSize) * n;
    qint64 total = 0;
    qint64 pendingFill = 0;
    if (rv305 && startAddress <= kFrameBoundaryAddress - 1 && address > kFrameBoundaryAddress) {
        // The frame table itself straddles the boundary: frame 0 goes where it would lie
        // if the table began at the boundary.
        pendingFill = qint64(kFrameBoundaryAddress) - startAddress;
        address += pendingFill;
    }
    for (int i = 0; i < n; ++i) {
        if (!movie.jumpToFrame(i))
            return fail(encoder, error, QStringLiteral("Can't read frame %1 of ").arg(i) + path);
        const QImage frame = turnedByRotation(movie.currentImage(), encoder.settings.screenRotation);
        const QString problem = pictureSizeProblem(frame.size());
        if (!problem.isEmpty())
            return fail(encoder, error, problem + QStringLiteral(" (frame %1): ").arg(i) + path);
        const int recorded = encodeForFormat(encoder, frame, code, QString());
        const qint64 length = encoder.codecLength;
        if (recorded < 0 || length <= 0)
            return fail(encoder, error, QStringLiteral("Can't convert frame %1 of ").arg(i) + path);
        if (length > kGifMaxFrameLength)
            return fail(encoder, error, QStringLiteral("Frame %1 is too long: ").arg(i) + path);
        qint64 fill = pendingFill;
        pendingFill = 0;
        if (rv305 && address <= kFrameBoundaryAddress - 1 && address + length > kFrameBoundaryAddress) {
            fill = kFrameBoundaryAddress - address;
            address = kFrameBoundaryAddress;
        }
        // The frame table and the frames are read back whole, as one block whose length is
        // the 32-bit codecLength.
        if (qint64(kGifFrameDescriptorSize) * n + total + fill + length > pelmora::kMaxIntSizedFile)
            return fail(encoder, error, QStringLiteral("Animation too large (its data would pass 2 GB): ") + path);
        QByteArray chunk(int(fill), char(0xFF));
        chunk.append(encoder.codecBuffer.constData(), int(length));
        const int written = i == 0 ? replaceFile(chunk, tmpPath) : appendToFile(chunk, tmpPath);
        if (written != FileWriteOk)
            return fail(encoder, error, QStringLiteral("Fail to write this file: ") + tmpPath);
        releaseCodecBuffer(encoder);
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();

        GifFrameDescriptor descriptor;
        descriptor.address = quint32(address);
        descriptor.width = frame.width();
        descriptor.height = frame.height();
        descriptor.length = quint32(length);
        descriptor.format = recorded;
        table.append(serializeGifFrameDescriptor(descriptor));
        total += fill + length;
        address += length;
    }
    if (!writeGifBin(encoder, binPath, tmpPath, table, error))
        return 0;
    encoder.codecLength = qint32(qint64(kGifFrameDescriptorSize) * n + total);
    return n;
}

}  // namespace

QImage turnedByRotation(const QImage &image, int rotation)
{
    int degrees = 0;
    switch (rotation) {
    case 1: degrees = 90; break;
    case 2: degrees = 180; break;
    case 3: degrees = 270; break;
    default: return image;
    }
    QTransform turn;
    turn.rotate(degrees);
    return image.transformed(turn, Qt::FastTransformation);
}

QImage turnedByScreenRotation(const QImage &image)
{
    return turnedByRotation(image, screenRotation);
}

QSize gifCoveredArea(const QByteArray &data)
{
    const auto byte = [&data](qint64 at) { return at < data.size() ? quint8(data.at(int(at))) : quint8(0); };
    const auto word = [&byte](qint64 at) { return int(byte(at)) | (int(byte(at + 1)) << 8); };
    if (data.size() < 13 || !(data.startsWith("GIF87a") || data.startsWith("GIF89a")))
        return {};
    int width = word(6);
    int height = word(8);
    qint64 at = 13;
    if (byte(10) & 0x80)
        at += 3LL << ((byte(10) & 0x07) + 1);
    const auto skipSubBlocks = [&](qint64 from) {
        while (from < data.size()) {
            const int length = byte(from);
            from += 1 + length;
            if (length == 0)
                break;
        }
        return from;
    };
    while (at < data.size()) {
        const quint8 introducer = byte(at);
        if (introducer == 0x21) {
            at = skipSubBlocks(at + 2);
        } else if (introducer == 0x2C) {
            width = qMax(width, word(at + 1) + word(at + 5));
            height = qMax(height, word(at + 3) + word(at + 7));
            const quint8 flags = byte(at + 9);
            at += 10;
            if (flags & 0x80)
                at += 3LL << ((flags & 0x07) + 1);
            at = skipSubBlocks(at + 1);
        } else {
            break;  // trailer or a broken block list
        }
    }
    return QSize(width, height);
}

int encodeForFormat(PictureEncoder &encoder, const QImage &image, int code, const QString &jpgPath)
{
    const PictureCodecSettings &settings = encoder.settings;
    const bool rowPadding = settings.rowPadding == 1;
    const qint64 w = paddedWidth(image.width(), rowPadding);
    const qint64 h = image.height();
    if (code > ZoomIn)
        code = automaticFormat(image);
    // Buffers are QByteArrays: refuse a picture whose data could not be held in one.
    if (w * h * 4 + kZipReserve > 0x7FFFFFF0)
        return -1;

    if ((settings.chipTypeIndex == 5 && settings.rgb888Colour == 1) || code == ARGB8888) {
        encoder.codecLength = qint32(w * h * 4);
        allocateCodecBuffer(encoder, encoder.codecLength);
        encoder.encodeArgb8888(image, reinterpret_cast<uchar *>(encoder.codecBuffer.data()));
        return ARGB8888;
    }
    if (code == ARGB8565) {
        const qint64 length = w * h * 3;
        encoder.codecLength = qint32(length + (length & 1));
        allocateCodecBuffer(encoder, encoder.codecLength);
        // The pad byte of an odd length is not written by the encoder.
        if (length & 1)
            encoder.codecBuffer[encoder.codecLength - 1] = '\0';
        encoder.encodeArgb8565(image, reinterpret_cast<uchar *>(encoder.codecBuffer.data()));
        return ARGB8565;
    }
    if (code == Jpg && !jpgPath.isEmpty()) {
        // A size past 2 GiB shows as negative or cut short, and the read below refuses it. A
        // size the read refuses is refused before its buffer is made: one near 2 GiB cannot
        // be held in a QByteArray at all.
        const int size = fileSizeOf(jpgPath);
        if (size <= 0 || size > pelmora::kMaxIntSizedFile)
            return -1;
        encoder.codecLength = qint32(size + (size & 1));
        allocateCodecBuffer(encoder, encoder.codecLength);
        encoder.codecBuffer[encoder.codecLength - 1] = '\0';  // the pad byte of an odd size
        if (readWholeFile(encoder.codecBuffer, jpgPath) != size) {
            encoder.codecLength = 0;
            return -1;
        }
        return Jpg;
    }
    if (settings.rgb888Colour == 1 && code != ARGB4444 && code != ARGB4444Zip) {
        encoder.codecLength = qint32(w * h * 3);
        allocateCodecBuffer(encoder, encoder.codecLength);
        encoder.encodeRgb888(image, reinterpret_cast<uchar *>(encoder.codecBuffer.data()), code);
        return code;
    }
    encoder.codecLength = qint32(w * h * 2);
    allocateCodecBuffer(encoder, qint64(encoder.codecLength) + kZipReserve);
    encoder.encodePicture(image, reinterpret_cast<uchar *>(encoder.codecBuffer.data()), code);
    return code;
}

int encodeForFormat(const QImage &image, int code, const QString &jpgPath)
{
    return encodeForFormat(codecState, image, code, jpgPath);
}

static qint32 refusePicture(PictureEncoder &encoder, PictureDescriptor &record)
{
    record.width = 0;
    record.height = 0;
    record.format = NoPicture;
    encoder.codecLength = 0;
    releaseCodecBuffer(encoder);
    return 0;
}

qint32 loadedPictureToBin(PictureEncoder &encoder, PictureDescriptor &record, const QImage &loaded,
                          const QString &path, int code, bool turn, QString *error)
{
    encoder.codecLength = 0;
    const QImage image = turn ? turnedByRotation(loaded, encoder.settings.screenRotation) : loaded;
    const int recorded = encodeForFormat(encoder, image, code, path);
    if (recorded < 0) {
        if (error)
            *error = QStringLiteral("Can't convert this picture: ") + path;
        return refusePicture(encoder, record);
    }
    record.width = quint16(image.width());
    record.height = quint16(image.height());
    record.format = quint8(recorded);
    return encoder.codecLength;
}

static qint32 convertPicture(PictureEncoder &encoder, PictureDescriptor &record, const QString &path, int code,
                             bool turn, QString *error)
{
    QImage image;
    if (!loadPictureFile(path, &image, error))
        return refusePicture(encoder, record);
    return loadedPictureToBin(encoder, record, image, path, code, turn, error);
}

qint32 pictureToBin(PictureEncoder &encoder, PictureDescriptor &record, const QString &path, int code,
                    QString *error)
{
    return convertPicture(encoder, record, path, code, true, error);
}

qint32 iconToBin(PictureEncoder &encoder, PictureDescriptor &record, const QString &path, int code,
                 QString *error)
{
    return convertPicture(encoder, record, path, code, false, error);
}

qint32 pictureToBin(PictureDescriptor &record, const QString &path, int code, QString *error)
{
    codecState.settings.screenRotation = screenRotation;
    return pictureToBin(codecState, record, path, code, error);
}

qint32 iconToBin(PictureDescriptor &record, const QString &path, int code, QString *error)
{
    return iconToBin(codecState, record, path, code, error);
}

QString gifTempPath(const QString &gifPath)
{
    return replaceGifSuffix(gifPath, QStringLiteral(".tmp"));
}

QString gifBinPath(const QString &gifPath)
{
    return replaceGifSuffix(gifPath, QStringLiteral(".bin"));
}

int gifToBin(PictureEncoder &encoder, quint32 startAddress, const QString &path, int code, QString *error)
{
    return convertAnimation(encoder, startAddress, path, code, false, error);
}

int gifToBinRv305(PictureEncoder &encoder, quint32 startAddress, const QString &path, int code, QString *error)
{
    return convertAnimation(encoder, startAddress, path, code, true, error);
}

int gifToBin(quint32 startAddress, const QString &path, int code, QString *error)
{
    codecState.settings.screenRotation = screenRotation;
    return gifToBin(codecState, startAddress, path, code, error);
}

int gifToBinRv305(quint32 startAddress, const QString &path, int code, QString *error)
{
    codecState.settings.screenRotation = screenRotation;
    return gifToBinRv305(codecState, startAddress, path, code, error);
}

}  // namespace kestrune
