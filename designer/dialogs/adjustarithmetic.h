#pragma once
// The numbers behind the widget adjustment dialog, without any widget: the edited rectangle
// in device pixels, what a press, a drag and a release of the touch label do to it, the six
// typed boxes, and the aligned X of the prompt numbers. The dialog feeds it the label's
// canvas geometry and the mouse positions, and places the label where it says.
//
// Canvas pixels are what the dialog shows (device value x zoom, cut toward zero); device
// pixels are the widget's own (canvas value / zoom, cut toward zero). The four values are
// unsigned 16-bit: typed numbers and differences wrap around.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace kestrune {

// What the six boxes of the dialog show.
struct AdjustBoxTexts {
    QString x, y, w, h, cenX, cenY;
};

class AdjustArithmetic
{
public:
    // Canvas pixels per device pixel.
    float zoom = 1.0f;
    // The edited rectangle, device pixels.
    quint16 adjX = 0;
    quint16 adjY = 0;
    quint16 adjW = 0;
    quint16 adjH = 0;
    // 1 when the X box shows an aligned X (of a prompt number) instead of the left edge.
    int alignShown = 0;
    // 0 left edge, 1 centre ("Middle"), 2 right edge ("Right").
    int alignKind = 0;
    // The touch label is a marker of fixed canvas size whose centre is the edited point
    // adjX + ceil(adjW / 2), adjY + ceil(adjH / 2): it moves but never resizes, and its
    // canvas position follows the centre at any zoom.
    bool centreMarker = false;

    int toCanvas(int device) const;
    int toDevice(int canvas) const;
    // Half a size rounded up: the distance from the left edge to the centre.
    static int upperHalf(int size) { return size / 2 + size % 2; }

    // A press on the touch label: p in the dialog's coordinates, q the same point in the
    // backdrop's, label the touch label's geometry in the backdrop. Starts a drag; it resizes
    // when q lies in the label's last 9 columns and last 9 rows (never for a centre marker).
    void press(const QPoint &p, const QPoint &q, const QRect &label);
    bool dragging() const { return m_dragging; }
    bool resizing() const { return m_dragging && m_resize; }
    // The pointer moved to e (dialog coordinates) with the button held over a backdrop of
    // the size: the label's new geometry, and the values follow it. A null rectangle when
    // no drag is going on.
    QRect drag(const QPoint &e, const QSize &backdrop);
    // The button was released: the drag ends.
    void release() { m_dragging = false; }

    // Typed boxes: the text's digits (see typedU16); true when the value changed (the
    // label is then placed again and the boxes refreshed).
    bool typeX(const QString &text);
    bool typeY(const QString &text);
    bool typeW(const QString &text);
    bool typeH(const QString &text);
    bool typeCenX(const QString &text);
    bool typeCenY(const QString &text);
    // The touch label's geometry for the values, pushed back inside the backdrop; size is
    // the label's present size (kept by a centre marker).
    QRect placed(const QSize &backdrop, const QSize &size) const;

    // What the six boxes show for the values.
    AdjustBoxTexts boxTexts() const;
    // The aligned X shown in the X box: the left edge, the centre (halved downward) or the
    // right edge, by alignKind while alignShown is 1.
    int shownX() const;

    // 1 for exactly "Middle", 2 for exactly "Right", else 0.
    static int alignKindOf(const QString &alignment);
    // A prompt number anchored at device x by the alignment: adjX becomes its left edge
    // (adjW must hold its width) and the X box shows the anchor.
    void setAligned(quint16 anchorX, const QString &alignment);
    // The anchor that adjX and adjW give back for the alignment.
    quint16 alignedBack(const QString &alignment) const;

    // The first up to ten digits anywhere in the text as a 64-bit number, wrapped to 16
    // bits; 0 when it has none ("x12y3" is 123, "70000" is 4464).
    static quint16 typedU16(const QString &text);

private:
    QPoint m_pressPoint;
    QPoint m_dragOffset;
    QRect m_pressRect;
    bool m_resize = false;
    bool m_dragging = false;
};

}  // namespace kestrune
