/*
 * Gives the window the numbers for editing one widget with the mouse or keys: where a press or
 * hover lands, the position or size a drag yields, kept inside the canvas, and arrow-key steps. A
 * move stores its position through a MoveAnchor, rounding the whole canvas displacement.
 * liveResizeStep runs one resize step by a kind's ResizeRule through the window's hooks; the order
 * of its writes matters, because the picture hook reads the record as the earlier writes left it.
 * pageMenuWords builds the page table's menu.
 */
#include "designer/window/canvasmouse.h"

#include "designer/common/pageinfoline.h"
#include "designer/window/canvaslooks.h"
#include "designer/window/canvasmodel.h"

namespace kestrune {

// There is no lower bound. For geometry (0,0,100,50), the pointer (91,41) is in the corner,
// (90,41) is not, and a pointer beyond the right and bottom edges also counts.
bool inResizeCorner(const QRect &geometry, const QPoint &pointer)
{
    // x + w and y + h are the first column and row beyond the widget.
    return geometry.x() + geometry.width() - pointer.x() <= 9 && geometry.y() + geometry.height() - pointer.y() <= 9;
}

int hoverCursorState(const QRect &geometry, const QPoint &pointer)
{
    const int x = geometry.x(), y = geometry.y(), w = geometry.width(), h = geometry.height();
    const int cx = pointer.x(), cy = pointer.y();
    if (!(x < cx && cx < x + w && y < cy && cy < y + h))
        return 0;
    // For the same geometry, state 1 covers columns 91 to 99 and rows 41 to 49, which matches the
    // press corner inside the widget.
    return cx > x + w - 10 && cy > y + h - 10 ? 1 : 2;
}

QPoint clampedMove(const QPoint &at, const QSize &size, const QSize &canvas, int sideIcon, const QSize &iconSize,
                   int gap)
{
    // Negative coordinates go to 0 first; the canvas edge then pulls back. qMax(0, …) keeps a
    // widget larger than the canvas at 0.
    int x = qMax(at.x(), 0);
    int y = qMax(at.y(), 0);
    if (x + size.width() > canvas.width())
        x = qMax(0, canvas.width() - size.width());
    if (y + size.height() > canvas.height())
        y = qMax(0, canvas.height() - size.height());
    // With a canvas 800 wide, a widget 100 wide, an icon 32 wide and a gap of 4, x 700 becomes
    // 664, so the icon still fits.
    if (sideIcon == 1 && x + size.width() + iconSize.width() + gap > canvas.width())
        x = qMax(0, canvas.width() - size.width() - iconSize.width() - gap);
    if (sideIcon == 2 && y + size.height() + iconSize.height() + gap > canvas.height())
        y = qMax(0, canvas.height() - size.height() - iconSize.height() - gap);
    return QPoint(x, y);
}

QRect resizedGeometry(const QRect &atPress, const QPoint &displacement, const QSize &canvas)
{
    // The minimum of 20 is applied before the canvas cut, so at x 790 on an 800-wide canvas the
    // width ends up as 10.
    const int w = qMax(atPress.width() + displacement.x(), 20);
    const int h = qMax(atPress.height() + displacement.y(), 20);
    const int right = qMin(atPress.x() + w, canvas.width());
    const int bottom = qMin(atPress.y() + h, canvas.height());
    return QRect(atPress.x(), atPress.y(), right - atPress.x(), bottom - atPress.y());
}

bool nudgedPosition(int key, const QRect &geometry, const QSize &canvas, QPoint *moved)
{
    int x = geometry.x();
    int y = geometry.y();
    switch (key) {
    case Qt::Key_Up:
        if (y <= 0)
            return false;
        --y;
        break;
    case Qt::Key_Down:
        // Down and Right always return true. At the far edge the step is clamped back, e.g. y 500
        // with h 100 on a 600-high canvas stays at 500.
        ++y;
        if (y + geometry.height() > canvas.height())
            y = qMax(0, canvas.height() - geometry.height());
        break;
    case Qt::Key_Left:
        if (x <= 0)
            return false;
        --x;
        break;
    case Qt::Key_Right:
        ++x;
        if (x + geometry.width() > canvas.width())
            x = qMax(0, canvas.width() - geometry.width());
        break;
    default:
        return false;
    }
    *moved = QPoint(x, y);
    return true;
}

QPoint anchoredPosition(const MoveAnchor &anchor, const QPoint &canvasPosition, float zoom)
{
    // Anchored at design (50,50) and canvas (60,60) at a zoom of 2, a label at (65,60) stores
    // (53,50), since 5/2 rounds to 3.
    return anchor.design + designDisplacement(canvasPosition - anchor.canvas, zoom);
}

namespace {

bool pictureConditionHolds(const PreviewRule &rule, const LiveResizeHooks &hooks)
{
    if (rule.condition == PreviewCondition::Always)
        return true;
    // A ScratchWide picture is never drawn during a live resize; named-field conditions are
    // checked through non-empty fields.
    if (rule.condition == PreviewCondition::ScratchWide)
        return false;
    return namedFieldsCondition(rule, [&](const char *field) { return !hooks.field(field).isEmpty(); });
}

}  // namespace

void liveResizeStep(const ResizeRule &rule, const QString &name, int slot, const QRect &widget,
                    const QPoint &position, float zoom, const LiveResizeHooks &hooks)
{
    // Each axis is truncated on its own, as canvasToDesign does.
    const QSize dragged(canvasToDesign(widget.width(), zoom), canvasToDesign(widget.height(), zoom));
    auto setSize = [&](const QSize &size) {
        QRect r = hooks.rect();
        r.setSize(size);
        hooks.setRect(r);
    };
    auto setPosition = [&] {
        QRect r = hooks.rect();
        r.moveTopLeft(position);
        hooks.setRect(r);
    };
    // The position is written after every size write, and the table is filled last so it shows the
    // final record.
    auto finish = [&] {
        setPosition();
        hooks.table();
    };
    const bool unframed = rule.extras & ResizeUnframed;

    switch (rule.mode) {
    case ResizeMode::FollowWidget:
        setSize(dragged);
        finish();
        return;
    // Only PictureSized falls through; every other mode returns from its case.
    case ResizeMode::SideIconOnly:
        setSize(dragged);
        setPosition();
        hooks.sideIcon();
        hooks.table();
        return;
    case ResizeMode::TextHeight: {
        setSize(dragged);
        setPosition();
        const QSize shown = hooks.show(hooks.picture(), 1);
        QRect r = hooks.rect();
        r.setHeight(canvasToDesign(shown.height(), zoom));
        hooks.setRect(r);
        hooks.table();
        return;
    }
    case ResizeMode::TableThenLook:
        setSize(dragged);
        setPosition();
        hooks.table();
        hooks.show(hooks.picture(), 1);
        return;
    case ResizeMode::PictureSized:
        break;
    }

    // When the picture's condition fails, the step does exactly what FollowWidget does.
    if (!pictureConditionHolds(rule.picture, hooks)) {
        setSize(dragged);
        finish();
        return;
    }
    const auto fieldSet = [&](const char *field) { return field && !hooks.field(field).isEmpty(); };
    // A null or empty size field gives the dragged size here; a set field leaves the size to the
    // later steps.
    if ((rule.extras & ResizeWidgetFirst) && !fieldSet(rule.sizeField))
        setSize(dragged);
    if (rule.extras & ResizeWidthFirst)
        setSize(QSize(dragged.width(), hooks.rect().height()));
    if (rule.extras & ResizeSquareFromSize) {
        // An empty or non-numeric field converts to 0, giving a side of 0.
        const int side = hooks.field("size(50pixels)").toInt() * 50;
        setSize(QSize(side, side));
        hooks.show(hooks.picture(), unframed ? 0 : 1);
        finish();
        return;
    }
    // The picture is built after the size writes above, so it is drawn from the resized record.
    const QImage picture = hooks.picture();
    if (rule.extras & ResizeLogMoveUp)
        hooks.log(QStringLiteral("MoveUP pngNumber0:") + name);
    // A picture of width 0 changes nothing further and shows nothing, but the position and table
    // are still written.
    if (picture.width() > 0) {
        if ((rule.extras & ResizePictureSizeIfField) && !fieldSet(rule.sizeField))
            setSize(dragged);
        else
            setSize(picture.size());
        hooks.show(picture, unframed ? 0 : 1);
        if (rule.extras & ResizeLogMove)
            hooks.log(QStringLiteral("Move: ") + name + QStringLiteral(",index=") + QString::number(slot));
    }
    finish();
}

QStringList pageMenuWords(const QStringList &pageInfoList, int row)
{
    QStringList words = {QStringLiteral(QT_TRANSLATE_NOOP("MainWindow", "NewPage")),
                         QStringLiteral(QT_TRANSLATE_NOOP("MainWindow", "ClonePage")),
                         QStringLiteral(QT_TRANSLATE_NOOP("MainWindow", "CleanPage"))};
    // Row 0 never gets DeletePage, and neither does an empty list.
    if (row > 0 && !pageInfoList.isEmpty() && parsePageInfoLine(pageInfoList.last()).pageId == row)
        words << QStringLiteral(QT_TRANSLATE_NOOP("MainWindow", "DeletePage"));
    return words;
}

}  // namespace kestrune
