#include "emulator/window/screenview.h"

#include <QPainter>

namespace vimbrel {

float zoomedIn(float zoom)
{
    return zoom < 3.0f ? float(double(zoom) + 0.2) : zoom;
}

float zoomedOut(float zoom)
{
    return double(zoom) > 0.6 ? float(double(zoom) - 0.2) : zoom;
}

QImage darkenedPicture(const QImage &picture, int pwm, int width, int height)
{
    // Full brightness leaves the picture as it is (no copy, no conversion).
    if (pwm <= 0)
        return picture;
    QImage out = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&out);
    QColor shade(Qt::black);
    shade.setAlpha(qBound(0, pwm, 255));
    painter.fillRect(QRect(0, 0, width, height), shade);
    return out;
}

QImage shownFrame(const QImage &frame, int pwm, int screenWidth, int screenHeight, float zoom)
{
    const QImage dark = darkenedPicture(frame, pwm, screenWidth, screenHeight);
    const int width = int(dark.width() * zoom);
    const int height = int(dark.height() * zoom);
    if (width <= 0 || height <= 0)
        return QImage();
    return dark.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPoint devicePointOf(const QPoint &offset, float zoom)
{
    return QPoint(int(offset.x() / zoom), int(offset.y() / zoom));
}

}  // namespace vimbrel
