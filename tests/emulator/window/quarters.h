#pragma once
// A picture of four plain quarters for the video and camera window tests, and the check
// that a part of it, as scaled into a window, shows each quarter where it belongs.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QString>

namespace vimbrel::test {

// Red top left, green top right, blue bottom left, yellow bottom right.
inline QColor quarterColour(bool right, bool bottom)
{
    if (bottom)
        return right ? QColor(Qt::yellow) : QColor(Qt::blue);
    return right ? QColor(Qt::green) : QColor(Qt::red);
}

inline QImage quarters(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    QPainter painter(&picture);
    painter.fillRect(0, 0, w, h, quarterColour(false, false));
    painter.fillRect(w, 0, size.width() - w, h, quarterColour(true, false));
    painter.fillRect(0, h, w, size.height() - h, quarterColour(false, true));
    painter.fillRect(w, h, size.width() - w, size.height() - h, quarterColour(true, true));
    return picture;
}

// Samples `shown`, whose top left pixel is `origin` of the window, every 7 pixels: where the
// quarters meet at `middle` (window pixels) they may blend within `margin`; elsewhere each
// sample is the quarter's colour, opaque. Empty when every sample is, else the first that
// is not; "nothing sampled" when the margin left no sample.
inline QString quartersMismatch(const QImage &shown, const QPoint &origin, const QPoint &middle, int margin)
{
    int sampled = 0;
    for (int y = 0; y < shown.height(); y += 7) {
        for (int x = 0; x < shown.width(); x += 7) {
            const QPoint at = origin + QPoint(x, y);
            if (qAbs(at.x() - middle.x()) < margin || qAbs(at.y() - middle.y()) < margin)
                continue;
            const QColor want = quarterColour(at.x() >= middle.x(), at.y() >= middle.y());
            const QColor c = shown.pixelColor(x, y);
            if (qAbs(c.red() - want.red()) > 8 || qAbs(c.green() - want.green()) > 8
                || qAbs(c.blue() - want.blue()) > 8 || c.alpha() != 255)
                return QStringLiteral("(%1, %2) of the window shows %3, not %4")
                    .arg(at.x())
                    .arg(at.y())
                    .arg(c.name(QColor::HexArgb), want.name());
            ++sampled;
        }
    }
    return sampled > 0 ? QString() : QStringLiteral("nothing sampled");
}

}  // namespace vimbrel::test
