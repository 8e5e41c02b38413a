#pragma once
// How the window shows the emulated screen: darkened by the backlight, scaled by the
// view zoom; and how a mouse point maps back to device pixels.

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>

class QLabel;

namespace vimbrel {

// The zoom steps: 0.2 up to 3.0 and down to 0.4, as float.
float zoomedIn(float zoom);
float zoomedOut(float zoom);

// The picture darkened by the backlight (pwm 0 unchanged, 255 black) over the
// rectangle (0, 0, width, height).
QImage darkenedPicture(const QImage &picture, int pwm, int width, int height);
// The frame as the screen label shows it: darkened over the screen size, then scaled
// to width * zoom by height * zoom (truncated), smooth.
QImage shownFrame(const QImage &frame, int pwm, int screenWidth, int screenHeight, float zoom);

// The bounding rectangle of the pixels in which two pictures of one size and 32-bit format
// differ; empty when they are equal, the whole picture when they cannot be compared.
QRect changedRect(const QImage &before, const QImage &after);

// The picture a screen label shows, kept from frame to frame so that its upkeep costs what
// changed: a frame equal to the last shown one (same backlight and zoom) costs no scaling
// and leaves the label alone; a changed one at zoom 1 or at exactly twice the size
// redraws only the changed part, scaled from that part plus a margin wide enough for the
// smooth filter, so the label holds the same pixels as shownFrame() of the whole frame.
// The picture of the backlight and zoom shown before the current ones is kept too: a
// screen that wakes from dimming shows its bright picture again without scaling it.
// Anything else (new zoom, backlight or size, see-through pixels) scales the whole frame.
class ScreenPicture
{
public:
    // Brings the label up to date with the frame; false when it already showed it.
    bool show(QLabel *label, const QImage &frame, int pwm, float zoom);
    QSize size() const { return m_current.pixmap.size(); }

private:
    struct Shown {
        QImage frame;
        int pwm = -1;
        float zoom = 0.0f;
        QPixmap pixmap;
        bool fits(const QImage &frame, int pwm, float zoom) const;
    };
    bool redrawPart(QLabel *label, const QImage &frame, const QRect &changed);

    Shown m_current;
    Shown m_before;
};

// The device pixel under a point at offset (from the screen label's corner, in screen
// pixels) at the zoom, truncated toward zero.
QPoint devicePointOf(const QPoint &offset, float zoom);

}  // namespace vimbrel
