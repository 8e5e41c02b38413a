#pragma once
// The camera's frames on their way to the emulated screen. (Sounds need no feeder thread of
// their own: the window plays them through its media player.)

#include <QAbstractVideoSurface>
#include <QImage>
#include <QVideoFrame>
#include <QVideoSurfaceFormat>

namespace vimbrel {

// A video frame as an image, following the frame's own bytes per line. The mirror modes
// are those of a frame stored bottom line first (0 and any other value flipped top to
// bottom, 1 left to right, 2 both ways); a frame stored top line first is flipped top to
// bottom once more, so what is shown does not depend on the camera's scan direction:
// mode 0 upright, 1 turned half round, 2 mirrored left to right. The frame is unmapped
// before the call returns; the image owns its pixels. Null for a frame that cannot be
// mapped or has no 32-bit image form.
QImage cameraImage(const QVideoFrame &frame, QVideoSurfaceFormat::Direction scanDirection, int mirrorMode);

// The mirror mode of a camera element's direction: 2 gives 1, 4 gives 2, any other 0.
int mirrorModeOfDirection(int direction);

class CameraVideoSurface : public QAbstractVideoSurface
{
    Q_OBJECT
public:
    explicit CameraVideoSurface(QObject *parent = nullptr);

    QList<QVideoFrame::PixelFormat> supportedPixelFormats(
        QAbstractVideoBuffer::HandleType handleType = QAbstractVideoBuffer::NoHandle) const override;
    // Emits sndImage with the frame's image; answers false, as the module's surface does.
    bool present(const QVideoFrame &frame) override;

    int mirrorMode = 0;

signals:
    void sndImage(const QImage &image);
};

}  // namespace vimbrel
