#include "emulator/engine/mediafeed.h"

#include <QVideoSurfaceFormat>

namespace vimbrel {

QImage cameraImage(const QVideoFrame &source, QVideoSurfaceFormat::Direction scanDirection, int mirrorMode)
{
    QVideoFrame frame(source);
    const QImage::Format format = QVideoFrame::imageFormatFromPixelFormat(frame.pixelFormat());
    if (format == QImage::Format_Invalid || !frame.map(QAbstractVideoBuffer::ReadOnly))
        return QImage();
    QImage image;
    const int width = frame.width();
    const int height = frame.height();
    const int bytesPerLine = frame.bytesPerLine();
    const qint64 needed = qint64(bytesPerLine) * height;
    if (width > 0 && height > 0 && bytesPerLine >= width * 4 && needed <= frame.mappedBytes()) {
        // Wraps the mapped bits only while mapped: the copy below owns its pixels.
        const QImage mapped(frame.bits(), width, height, bytesPerLine, format);
        // The modes flip top to bottom (all but 1) a frame stored bottom line first; a frame
        // stored top line first already stands upright, so that flip is undone.
        bool vertical = mirrorMode != 1;
        const bool horizontal = mirrorMode == 1 || mirrorMode == 2;
        if (scanDirection == QVideoSurfaceFormat::TopToBottom)
            vertical = !vertical;
        image = mapped.mirrored(horizontal, vertical);
        if (image.constBits() == mapped.constBits())
            image = mapped.copy();
    }
    frame.unmap();
    return image;
}

int mirrorModeOfDirection(int direction)
{
    if (direction == 2)
        return 1;
    if (direction == 4)
        return 2;
    return 0;
}

CameraVideoSurface::CameraVideoSurface(QObject *parent) : QAbstractVideoSurface(parent) {}

QList<QVideoFrame::PixelFormat> CameraVideoSurface::supportedPixelFormats(QAbstractVideoBuffer::HandleType) const
{
    return {QVideoFrame::Format_RGB32};
}

bool CameraVideoSurface::present(const QVideoFrame &frame)
{
    const QImage image = cameraImage(frame, surfaceFormat().scanLineDirection(), mirrorMode);
    if (!image.isNull())
        emit sndImage(image);
    return false;
}

}  // namespace vimbrel
