#include "emulator/window/videosurface.h"

#include <QBuffer>
#include <QImageReader>

namespace vimbrel {

namespace {

// An encoded frame read as what a camera sends, a JPEG picture, and as nothing else: no
// other installed image plugin gets the bytes (the SVG one would open the files an SVG
// names).
QImage jpegPicture(const uchar *bytes, int size)
{
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), size);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, QByteArrayLiteral("jpeg"));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// Every format of the framework's list but the invalid one, 32-bit ARGB first.
QList<QVideoFrame::PixelFormat> everyPixelFormat()
{
    QList<QVideoFrame::PixelFormat> formats;
    for (int f = QVideoFrame::Format_ARGB32; f <= QVideoFrame::Format_AdobeDng; ++f)
        formats.append(QVideoFrame::PixelFormat(f));
    return formats;
}

}  // namespace

QImage videoFrameToImage(const QVideoFrame &frame)
{
    if (frame.handleType() != QAbstractVideoBuffer::NoHandle)
        return QImage();
    QVideoFrame copy(frame);
    if (!copy.map(QAbstractVideoBuffer::ReadOnly))
        return QImage();
    QImage picture;
    const QImage::Format format = QVideoFrame::imageFormatFromPixelFormat(copy.pixelFormat());
    if (format != QImage::Format_Invalid) {
        // The view lives only while the frame is mapped: the picture is always a copy.
        const QImage view(copy.bits(), copy.width(), copy.height(), copy.bytesPerLine(), format);
        picture = view.format() == QImage::Format_ARGB32 ? view.copy() : view.convertToFormat(QImage::Format_ARGB32);
    } else {
        // Encoded frames (a JPEG camera picture) decode as a JPEG file.
        picture = jpegPicture(copy.bits(), copy.mappedBytes());
        if (!picture.isNull())
            picture = picture.convertToFormat(QImage::Format_ARGB32);
    }
    copy.unmap();
    // Planar and packed YUV frames (what a video decoder hands over) are converted by the
    // framework.
    if (picture.isNull() && format == QImage::Format_Invalid)
        picture = copy.image().convertToFormat(QImage::Format_ARGB32);
    return picture;
}

QList<QVideoFrame::PixelFormat> videosurface::supportedPixelFormats(QAbstractVideoBuffer::HandleType) const
{
    return everyPixelFormat();
}

bool videosurface::present(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return false;
    emit showImage(frame);
    return true;
}

}  // namespace vimbrel
