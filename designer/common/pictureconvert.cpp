#include "designer/common/pictureconvert.h"

#include "designer/common/designerstate.h"
#include "designer/common/filewriters.h"
#include "designer/common/picturecodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMovie>
#include <QSaveFile>
#include <QTransform>

namespace kestrune {

using namespace pelmora::picture;

namespace {

void releaseCodecBuffer()
{
    codecState.codecBuffer = QByteArray();
}

void allocateCodecBuffer(qint64 length)
{
    codecState.codecBuffer = QByteArray(int(length), '\0');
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
int fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    codecState.codecLength = 0;
    releaseCodecBuffer();
    return 0;
}

// Writes the frame table and then the frame data of the temporary file to the output
// file as one atomic write.
bool writeGifBin(const QString &binPath, const QString &tmpPath, const QByteArray &table, QString *error)
{
    QFile tmp(tmpPath);
    if (!tmp.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("Can't open this file: ") + tmpPath) != 0;
    QSaveFile out(binPath);
    if (!out.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("Can't open this file: ") + binPath) != 0;
    bool ok = out.write(table) == table.size();
    while (ok && !tmp.atEnd()) {
        const QByteArray chunk = tmp.read(1 << 20);
        ok = !chunk.isEmpty() && out.write(chunk) == chunk.size();
    }
    if (!ok) {
        out.cancelWriting();
        return fail(error, QStringLiteral("Fail to write this file: ") + binPath) != 0;
    }
    if (!out.commit())
        return fail(error, QStringLiteral("Fail to write this file: ") + binPath) != 0;
    return true;
}

QString replaceGifSuffix(const QString &path, const QString &suffix)
{
    if (path.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive))
        return path.left(path.size() - 4) + suffix;
    return path + suffix;
}

int convertAnimation(quint32 startAddress, const QString &path, int code, bool rv305, QString *error)
{
    codecState.codecLength = 0;
    QMovie movie(path);
    movie.setCacheMode(QMovie::CacheAll);
    const int n = movie.isValid() ? movie.frameCount() : 0;
    if (n <= 0)
        return fail(error, QStringLiteral("Can't open this file: ") + path);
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
            return fail(error, QStringLiteral("Can't read frame %1 of ").arg(i) + path);
        const QImage frame = turnedByScreenRotation(movie.currentImage());
        const int recorded = encodeForFormat(frame, code, QString());
        const qint64 length = codecState.codecLength;
        if (recorded < 0 || length <= 0)
            return fail(error, QStringLiteral("Can't convert frame %1 of ").arg(i) + path);
        if (length > kGifMaxFrameLength)
            return fail(error, QStringLiteral("Frame %1 is too long: ").arg(i) + path);
        qint64 fill = pendingFill;
        pendingFill = 0;
        if (rv305 && address <= kFrameBoundaryAddress - 1 && address + length > kFrameBoundaryAddress) {
            fill = kFrameBoundaryAddress - address;
            address = kFrameBoundaryAddress;
        }
        QByteArray chunk(int(fill), char(0xFF));
        chunk.append(codecState.codecBuffer.constData(), int(length));
        const int written = i == 0 ? replaceFile(chunk, tmpPath) : appendToFile(chunk, tmpPath);
        if (written != FileWriteOk)
            return fail(error, QStringLiteral("Fail to write this file: ") + tmpPath);
        releaseCodecBuffer();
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
    if (!writeGifBin(binPath, tmpPath, table, error))
        return 0;
    codecState.codecLength = qint32(qint64(kGifFrameDescriptorSize) * n + total);
    return n;
}

}  // namespace

QImage turnedByScreenRotation(const QImage &image)
{
    int degrees = 0;
    switch (screenRotation) {
    case 1: degrees = 90; break;
    case 2: degrees = 180; break;
    case 3: degrees = 270; break;
    default: return image;
    }
    QTransform turn;
    turn.rotate(degrees);
    return image.transformed(turn, Qt::FastTransformation);
}

int encodeForFormat(const QImage &image, int code, const QString &jpgPath)
{
    const bool rowPadding = codecState.rowPadding == 1;
    const qint64 w = paddedWidth(image.width(), rowPadding);
    const qint64 h = image.height();
    if (code > ZoomIn)
        code = automaticFormat(image);
    // Buffers are QByteArrays: refuse a picture whose data could not be held in one.
    if (w * h * 4 + kZipReserve > 0x7FFFFFF0)
        return -1;

    if ((codecState.chipTypeIndex == 5 && codecState.rgb888Colour == 1) || code == ARGB8888) {
        codecState.codecLength = qint32(w * h * 4);
        allocateCodecBuffer(codecState.codecLength);
        encodeArgb8888(image, reinterpret_cast<uchar *>(codecState.codecBuffer.data()));
        return ARGB8888;
    }
    if (code == ARGB8565) {
        const qint64 length = w * h * 3;
        codecState.codecLength = qint32(length + (length & 1));
        allocateCodecBuffer(codecState.codecLength);
        encodeArgb8565(image, reinterpret_cast<uchar *>(codecState.codecBuffer.data()));
        return ARGB8565;
    }
    if (code == Jpg && !jpgPath.isEmpty()) {
        const qint64 size = QFileInfo(jpgPath).size();
        if (size <= 0 || size >= 0x7FFFFFFF)
            return -1;
        codecState.codecLength = qint32(size + (size & 1));
        allocateCodecBuffer(codecState.codecLength);
        if (readWholeFile(codecState.codecBuffer, jpgPath) != size) {
            codecState.codecLength = 0;
            return -1;
        }
        return Jpg;
    }
    if (codecState.rgb888Colour == 1 && code != ARGB4444 && code != ARGB4444Zip) {
        codecState.codecLength = qint32(w * h * 3);
        allocateCodecBuffer(codecState.codecLength);
        encodeRgb888(image, reinterpret_cast<uchar *>(codecState.codecBuffer.data()), code);
        return code;
    }
    codecState.codecLength = qint32(w * h * 2);
    allocateCodecBuffer(qint64(codecState.codecLength) + kZipReserve);
    encodePicture(image, reinterpret_cast<uchar *>(codecState.codecBuffer.data()), code);
    return code;
}

static qint32 convertPicture(PictureDescriptor &record, const QString &path, int code, bool turn)
{
    codecState.codecLength = 0;
    QImage image;
    if (!loadPictureFile(path, &image) || image.isNull()) {
        record.width = 0;
        record.height = 0;
        record.format = NoPicture;
        releaseCodecBuffer();
        return 0;
    }
    if (turn)
        image = turnedByScreenRotation(image);
    const int recorded = encodeForFormat(image, code, path);
    if (recorded < 0) {
        record.width = 0;
        record.height = 0;
        record.format = NoPicture;
        codecState.codecLength = 0;
        releaseCodecBuffer();
        return 0;
    }
    record.width = quint16(image.width());
    record.height = quint16(image.height());
    record.format = quint8(recorded);
    return codecState.codecLength;
}

qint32 pictureToBin(PictureDescriptor &record, const QString &path, int code)
{
    return convertPicture(record, path, code, true);
}

qint32 iconToBin(PictureDescriptor &record, const QString &path, int code)
{
    return convertPicture(record, path, code, false);
}

QString gifTempPath(const QString &gifPath)
{
    return replaceGifSuffix(gifPath, QStringLiteral(".tmp"));
}

QString gifBinPath(const QString &gifPath)
{
    return replaceGifSuffix(gifPath, QStringLiteral(".bin"));
}

int gifToBin(quint32 startAddress, const QString &path, int code, QString *error)
{
    return convertAnimation(startAddress, path, code, false, error);
}

int gifToBinRv305(quint32 startAddress, const QString &path, int code, QString *error)
{
    return convertAnimation(startAddress, path, code, true, error);
}

}  // namespace kestrune
