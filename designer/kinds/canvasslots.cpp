/*
 * Keeps one table per widget kind, holding a canvas label and a selected flag per slot, in a
 * single map keyed by the kind descriptor's address. canvasSlotsOf creates each table on first
 * use, and every other function reaches the tables through it. Slots hold QPointers, so a label
 * destroyed anywhere reads as null and its slot counts as free again. restoreCanvasWidget turns a
 * page line into a shown label by reading the placement, filling the slot with createCanvasLabel
 * and taking the picture from restoredPicture. For kinds with icon labels it then calls
 * createIconLabel and placeIconLabel. resetCanvasSlots only forgets entries, while
 * deleteCanvasWidgets destroys them.
 */
#include "designer/kinds/canvasslots.h"

#include "designer/common/designerstate.h"
#include "designer/common/picturepreview.h"
#include "designer/kinds/kindpreview.h"
#include "designer/kinds/kindsupport.h"

#include <QLabel>
#include <QPixmap>

#include <map>

namespace kestrune {

namespace {

// Every kind's tables, made on first use. Keyed by descriptor, so a kind added later
// (or a test's own kind) gets its tables the same way.
std::map<const KindDescriptor *, CanvasSlots> &allSlots()
{
    // Entries are never erased and std::map nodes do not move, so a reference returned by
    // canvasSlotsOf stays valid for the program's life.
    static std::map<const KindDescriptor *, CanvasSlots> tables;
    return tables;
}

}  // namespace

SideIconPlace sideIconPlace(const QRect &menu, const QString &direction, int intervalH, int intervalV,
                            const QSize &picture, float zoom)
{
    // Example: menu (100,50,80,30), "Horizontal", intervalH 5, intervalV 3, zoom 1.5 gives x 103
    // and y 50+30+5 = 85, so the rect is (154,127) after truncation. The match is exact and
    // case-sensitive, and any other direction, including an empty one, goes right.
    const double z = double(zoom);
    SideIconPlace place;
    int x, y;
    if (direction == QLatin1String("Horizontal") || direction == QLatin1String("Horizontal-Loop")) {
        x = menu.x() + intervalV;
        y = menu.y() + menu.height() + intervalH;
        place.side = 2;
    } else {
        x = menu.x() + menu.width() + intervalH;
        y = menu.y() + intervalV;
        place.side = 1;
    }
    // The gap stays in design pixels; only rect is zoomed.
    place.gap = intervalH;
    place.rect = QRect(int(x * z), int(y * z), int(picture.width() * z), int(picture.height() * z));
    return place;
}

// Capacity is read only when the table is made, so a later change to kind.capacity does not resize
// it. A kind without icon labels keeps iconLabels empty, and createIconLabel then returns null for
// every slot.
CanvasSlots &canvasSlotsOf(const KindDescriptor &kind)
{
    auto &tables = allSlots();
    auto it = tables.find(&kind);
    if (it == tables.end()) {
        CanvasSlots table;
        table.widgets.resize(kind.capacity);
        table.selectedFlags.fill(0, kind.capacity);
        if (kind.hasIconLabels)
            table.iconLabels.resize(kind.capacity);
        it = tables.emplace(&kind, std::move(table)).first;
    }
    return it->second;
}

QLabel *canvasWidgetAt(const KindDescriptor &kind, int slot)
{
    const CanvasSlots &table = canvasSlotsOf(kind);
    if (slot < 0 || slot >= table.widgets.size())
        return nullptr;
    return table.widgets[slot];
}

int freeSlot(const KindDescriptor &kind)
{
    const CanvasSlots &table = canvasSlotsOf(kind);
    for (int i = 0; i < table.widgets.size(); ++i) {
        // Example: slots [A, null, B] give 1.
        if (!table.widgets[i])
            return i;
    }
    return -1;
}

bool setSelectedFlag(const KindDescriptor &kind, int slot, quint8 value)
{
    CanvasSlots &table = canvasSlotsOf(kind);
    if (slot < 0 || slot >= table.selectedFlags.size())
        return false;
    table.selectedFlags[slot] = value;
    return true;
}

quint8 selectedFlag(const KindDescriptor &kind, int slot)
{
    const CanvasSlots &table = canvasSlotsOf(kind);
    if (slot < 0 || slot >= table.selectedFlags.size())
        return 0;
    return table.selectedFlags[slot];
}

void resetCanvasSlots()
{
    // Table sizes stay as they are and iconLabels are left alone. The labels themselves live on as
    // children of the canvas.
    for (auto &entry : allSlots()) {
        CanvasSlots &table = entry.second;
        for (auto &widget : table.widgets)
            widget = nullptr;
        table.selectedFlags.fill(0);
        table.sideIcon = SideIconPlace();
    }
}

void deleteCanvasWidgets()
{
    for (auto &entry : allSlots()) {
        CanvasSlots &table = entry.second;
        for (int i = 0; i < table.widgets.size(); ++i) {
            // Deleting a null pointer does nothing. Flags are indexed by the widget loop because
            // both vectors were sized to capacity together.
            delete table.widgets[i].data();
            table.widgets[i] = nullptr;
            table.selectedFlags[i] = 0;
        }
        for (auto &icon : table.iconLabels) {
            delete icon.data();
            icon = nullptr;
        }
        table.sideIcon = SideIconPlace();
    }
}

QLabel *createCanvasLabel(const KindDescriptor &kind, int slot, const QString &name, const QRect &geometry,
                          QLabel *canvas, const QString &normalStyle)
{
    CanvasSlots &table = canvasSlotsOf(kind);
    if (slot < 0 || slot >= table.widgets.size())
        return nullptr;
    // Parented to the canvas, so Qt deletes it with the canvas. A label already in the slot is not
    // deleted, and the slot then points at the new one, so callers check the slot first.
    auto *label = new QLabel(canvas);
    // Names and texts read from page files are shown as written, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    label->setFrameShape(QFrame::NoFrame);
    label->setFrameShadow(QFrame::Plain);
    // Closing the label deletes it, and its QPointer slot then reads null.
    label->setAttribute(Qt::WA_DeleteOnClose);
    label->setStyleSheet(normalStyle);
    label->setGeometry(geometry);
    table.widgets[slot] = label;
    return label;
}

QLabel *createIconLabel(const KindDescriptor &kind, int slot, QLabel *canvas)
{
    CanvasSlots &table = canvasSlotsOf(kind);
    if (slot < 0 || slot >= table.iconLabels.size())
        return nullptr;
    // Deleting the older icon first means that restoring a slot again leaves only one icon label.
    delete table.iconLabels[slot].data();
    auto *icon = new QLabel(QStringLiteral("sicon"), canvas);
    icon->setTextFormat(Qt::PlainText);
    icon->setAutoFillBackground(true);
    icon->setFrameShape(QFrame::NoFrame);
    icon->setFrameShadow(QFrame::Plain);
    icon->setAttribute(Qt::WA_DeleteOnClose);
    icon->hide();
    table.iconLabels[slot] = icon;
    return icon;
}

bool placeIconLabel(const KindDescriptor &kind, const QString &line, const WidgetPlacement &place, float zoom)
{
    CanvasSlots &table = canvasSlotsOf(kind);
    // Without a fieldText function the kind counts as naming no icon. sideIcon is kept per kind,
    // not per slot, so it holds the last placed icon.
    const QString icon = kind.fieldText ? kind.fieldText(line, "sIcon") : QString();
    if (icon.isEmpty()) {
        table.sideIcon = SideIconPlace();
        return false;
    }
    const QImage picture = projectIconPicture(projectDir, icon);
    // fieldText is known to exist here because a non-empty icon needs it. A non-numeric interval
    // reads as 0 through toInt.
    table.sideIcon = sideIconPlace(QRect(place.x, place.y, place.w, place.h), kind.fieldText(line, "direction"),
                                   kind.fieldText(line, "Interval_H").toInt(),
                                   kind.fieldText(line, "Interval_V").toInt(), picture.size(), zoom);
    // sideIcon is already updated, so the result is true even when the slot has no label to move.
    if (place.slot < 0 || place.slot >= table.iconLabels.size() || !table.iconLabels[place.slot])
        return true;
    QLabel *iconLabel = table.iconLabels[place.slot];
    iconLabel->setGeometry(table.sideIcon.rect);
    const QImage shown = zoomedPicture(picture, zoom, 0);
    // A picture that did not load leaves the label hidden at its new geometry. adjustSize then
    // makes the label take the zoomed picture's size while its position stays.
    if (shown.width() > 0) {
        iconLabel->setPixmap(QPixmap::fromImage(shown));
        iconLabel->adjustSize();
        iconLabel->show();
    }
    return true;
}

QImage restoredPicture(const KindDescriptor &kind, const QString &line, const WidgetPlacement &placement, float zoom,
                       const QImage &scratch)
{
    const LinePreview preview = previewOfLine(kind, kind.restoreRule, line, scratch);
    if (!preview.drawn || preview.picture.isNull())
        return QImage();
    const QPoint at(placement.x, placement.y);
    // Example: a widget at (-20,10) whose 100x50 picture is cut to (0,10,80,50).
    const QRect onPage = partOnPage(QRect(at, preview.picture.size()), shownPageSize());
    if (onPage.isEmpty())
        return QImage();
    if (onPage.size() == preview.picture.size())
        return zoomedPicture(preview.picture, zoom, 0);
    // The label stands at the widget's corner: the part keeps its place from it, after
    // transparent room where the widget begins left of or above the page.
    const QRect part = onPage.translated(-at);
    // In that example part becomes (20,0,80,50), so laidFromCorner gets offset (20,0).
    return zoomedPicture(laidFromCorner(preview.picture, part, part.topLeft(), shownPageSize()), zoom, 0);
}

QString restoreCanvasWidget(const KindDescriptor &kind, const QString &line, QLabel *canvas, float zoom,
                            const QString &normalStyle, const QImage &scratch)
{
    if (!kind.readPlacement)
        return QString();
    WidgetPlacement placement;
    if (!kind.readPlacement(line, &placement))
        return QString();
    // The table was sized to capacity, so this bound also guards the table index below. An empty
    // restoreErrorText makes a bad slot fail silently; otherwise the slot number is appended to
    // it.
    if (placement.slot < 0 || placement.slot >= kind.capacity) {
        if (!*kind.restoreErrorText)
            return QString();
        return QLatin1String(kind.restoreErrorText) + QString::number(placement.slot);
    }
    CanvasSlots &table = canvasSlotsOf(kind);
    // A line naming a slot that is already on the canvas replaces nothing: the older
    // label keeps the slot, so no label is left without an owner.
    if (table.widgets[placement.slot])
        return QString();

    // Zoom is applied before the minimum check and the result is truncated. For example, 12 at
    // zoom 0.5 gives 6, which is then drawn as 25, and 15 at zoom 1.5 gives 22.
    int w = truncated(placement.w * double(zoom));
    int h = truncated(placement.h * double(zoom));
    if (w < 10)
        w = 25;
    if (h < 10)
        h = 25;
    // The slot was checked against capacity above, so this never returns null here.
    QLabel *label = createCanvasLabel(kind, placement.slot, placement.name,
                                      QRect(truncated(placement.x * double(zoom)), truncated(placement.y * double(zoom)), w, h),
                                      canvas, normalStyle);
    // The text shows only when no picture follows, because setPixmap replaces a QLabel's text.
    label->setText(kind.restoreText ? kind.restoreText(line, placement) : placement.name);
    const QImage picture = restoredPicture(kind, line, placement, zoom, scratch);
    if (!picture.isNull()) {
        label->setPixmap(QPixmap::fromImage(picture));
        label->adjustSize();
        // The video placeholder gives the widget its size.
        if (kind.restoreRule.source == PreviewSource::ScratchImage && kind.workRecordRect && kind.setWorkRecordRect)
            kind.setWorkRecordRect(QRect(kind.workRecordRect().topLeft(), scratch.size()));
    }
    label->show();
    // Any earlier icon label in the slot is deleted and made anew. placeIconLabel's result is not
    // needed here.
    if (kind.hasIconLabels) {
        createIconLabel(kind, placement.slot, canvas);
        placeIconLabel(kind, line, placement, zoom);
    }
    return QString();
}

}  // namespace kestrune
