#pragma once
// The video output that the media framework draws into: `videosurface` hands every
// video frame on (queued to the window).

#include <QAbstractVideoSurface>
#include <QImage>
#include <QVideoFrame>

namespace vimbrel {

// A video frame (RGB, YUV or an encoded picture) as a 32-bit ARGB picture; null when it
// cannot be turned into one (frames of a graphics texture or of another handle are not read back).
// An encoded picture is read as JPEG only.
QImage videoFrameToImage(const QVideoFrame &frame);

class videosurface : public QAbstractVideoSurface
{
    Q_OBJECT
public:
    explicit videosurface(QObject *parent = nullptr) : QAbstractVideoSurface(parent) {}
    ~videosurface() override { stop(); }

    QList<QVideoFrame::PixelFormat> supportedPixelFormats(
        QAbstractVideoBuffer::HandleType type = QAbstractVideoBuffer::NoHandle) const override;
    bool present(const QVideoFrame &frame) override;

signals:
    void showImage(const QVideoFrame &frame);
};

}  // namespace vimbrel
