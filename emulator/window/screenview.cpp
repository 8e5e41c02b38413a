#include "emulator/window/screenview.h"

#include "emulator/engine/layers.h"

#include <QLabel>
#include <QPainter>

#include <cstring>
#include <utility>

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
    QColor shade(Qt::black);
    shade.setAlpha(qBound(0, pwm, 255));
    fillDeviceRect(&out, 0, 0, width, height, shade);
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

namespace {

// True when no pixel of the rectangle lets the label's background through.
bool opaqueIn(const QImage &image, const QRect &rect)
{
    if (!image.hasAlphaChannel())
        return true;
    if (image.depth() != 32)
        return false;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qAlpha(row[x]) != 255)
                return false;
        }
    }
    return true;
}

}  // namespace

QRect changedRect(const QImage &before, const QImage &after)
{
    if (before.size() != after.size() || before.format() != after.format() || after.depth() != 32)
        return after.rect();
    const int width = after.width();
    const size_t rowBytes = size_t(width) * sizeof(quint32);
    int top = -1;
    int bottom = -1;
    int left = width;
    int right = -1;
    for (int y = 0; y < after.height(); ++y) {
        const auto *a = reinterpret_cast<const quint32 *>(before.constScanLine(y));
        const auto *b = reinterpret_cast<const quint32 *>(after.constScanLine(y));
        if (std::memcmp(a, b, rowBytes) == 0)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
        // Only columns outside the bounds found so far can widen them.
        int x = 0;
        while (x < left && a[x] == b[x])
            ++x;
        left = qMin(left, x);
        x = width - 1;
        while (x > right && a[x] == b[x])
            --x;
        right = qMax(right, x);
    }
    if (top < 0)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool ScreenPicture::Shown::fits(const QImage &other, int otherPwm, float otherZoom) const
{
    return !other.isNull() && otherPwm == pwm && otherZoom == zoom && other.size() == frame.size()
           && other.format() == frame.format();
}

bool ScreenPicture::show(QLabel *label, const QImage &frame, int pwm, float zoom)
{
    if (!m_current.fits(frame, pwm, zoom) && m_before.fits(frame, pwm, zoom))
        std::swap(m_current, m_before);
    if (m_current.fits(frame, pwm, zoom)) {
        const bool labelCurrent = label->pixmap(Qt::ReturnByValue).cacheKey() == m_current.pixmap.cacheKey();
        // The engine hands a still screen over as the very same picture.
        const QRect changed =
            frame.cacheKey() == m_current.frame.cacheKey() ? QRect() : changedRect(m_current.frame, frame);
        if (changed.isEmpty()) {
            m_current.frame = frame;
            if (labelCurrent)
                return false;
            label->setPixmap(m_current.pixmap);
            return true;
        }
        if (redrawPart(label, frame, changed)) {
            m_current.frame = frame;
            return true;
        }
    }
    if (m_current.pwm != pwm || m_current.zoom != zoom)
        m_before = m_current;
    m_current.pixmap = QPixmap::fromImage(shownFrame(frame, pwm, frame.width(), frame.height(), zoom));
    m_current.frame = frame;
    m_current.pwm = pwm;
    m_current.zoom = zoom;
    label->setPixmap(m_current.pixmap);
    return true;
}

bool ScreenPicture::redrawPart(QLabel *label, const QImage &frame, const QRect &changed)
{
    QPixmap &pixmap = m_current.pixmap;
    int factor = 0;
    if (pixmap.size() == frame.size())
        factor = 1;
    else if (pixmap.size() == frame.size() * 2)
        factor = 2;
    if (factor == 0 || frame.depth() != 32 || pixmap.hasAlphaChannel())
        return false;
    // Doubled, each shown pixel blends the two nearest frame pixels, so the shown pixels one
    // frame pixel beyond the change move too; the part scaled reaches one pixel further, so
    // that its own edges, where the filter has no neighbour to blend, are not kept.
    const int reach = factor - 1;
    const QRect kept = changed.adjusted(-reach, -reach, reach, reach) & frame.rect();
    const QRect source = kept.adjusted(-reach, -reach, reach, reach) & frame.rect();
    const QImage part = shownFrame(frame.copy(source), m_current.pwm, source.width(), source.height(), float(factor));
    const QRect from((kept.topLeft() - source.topLeft()) * factor, kept.size() * factor);
    if (!opaqueIn(part, from))
        return false;
    // The label lets go of the picture while the part is drawn, so that it is drawn in place
    // instead of into a copy of the whole picture.
    label->setPixmap(QPixmap());
    {
        QPainter painter(&pixmap);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(kept.topLeft() * factor, part, from);
    }
    label->setPixmap(pixmap);
    return true;
}

QPoint devicePointOf(const QPoint &offset, float zoom)
{
    return QPoint(int(offset.x() / zoom), int(offset.y() / zoom));
}

}  // namespace vimbrel
