#pragma once
// The operations that every kind with a record builds the same way from its own line
// reader and writer and its one work record: the placement of a line, the work record's
// line and lock state, and storing the work record's line in the page's lines.
//     .withRecord(placementOf<LabelRecord, label_fromCfgLine>, ...)

#include "designer/widgets/canvasslots.h"
#include "designer/widgets/cfgline.h"
#include "designer/widgets/kinds.h"

#include <QLabel>

namespace kestrune {

template <typename Record, auto FromCfgLine>
bool placementOf(const QString &line, WidgetPlacement *placement)
{
    Record r;
    FromCfgLine(r, line);
    if (r.objectName.isEmpty())
        return false;
    placement->name = r.objectName;
    placement->slot = r.slot;
    placement->x = r.x;
    placement->y = r.y;
    placement->w = r.w;
    placement->h = r.h;
    placement->lockState = r.lockState;
    return true;
}

template <auto *Work, auto FromCfgLine>
void loadInto(const QString &line)
{
    FromCfgLine(*Work, line);
}

template <auto *Work, auto ToCfgLine>
QString lineOf()
{
    QString line;
    ToCfgLine(line, *Work);  // a copy: the writer may change the record it is given
    return line;
}

template <auto *Work>
int lockStateOf()
{
    return Work->lockState;
}

template <auto *Work, auto ToCfgLine>
void storeLineOf(const QString &name, QStringList &lines)
{
    storeWidgetLine(lines, name, lineOf<Work, ToCfgLine>());
}

// X, Y, W and H of a new widget from its canvas rectangle, divided by the zoom and truncated.
template <typename Record>
void setDesignRect(Record &r, const QRect &canvasRect, float zoom)
{
    r.x = qint16(truncated(canvasRect.x() / double(zoom)));
    r.y = qint16(truncated(canvasRect.y() / double(zoom)));
    r.w = qint16(truncated(canvasRect.width() / double(zoom)));
    r.h = qint16(truncated(canvasRect.height() / double(zoom)));
}

// After a property edit: a locked widget gets its rectangle from before the edit back;
// the rectangle is fitted into the page and the widget's canvas label follows it.
template <typename Record>
void placeEditedWidget(const KindDescriptor &kind, Record &r, const QRect &before, const PageFrame &frame)
{
    int x = r.x, y = r.y, w = r.w, h = r.h;
    if (r.lockState == 2)
        x = before.x(), y = before.y(), w = before.width(), h = before.height();
    fitRectInPage(&x, &y, &w, &h, frame.pageWidth, frame.pageHeight);
    r.x = qint16(x), r.y = qint16(y), r.w = qint16(w), r.h = qint16(h);
    if (QLabel *canvasLabel = canvasWidgetAt(kind, r.slot))
        canvasLabel->setGeometry(truncated(r.x * double(frame.zoom)), truncated(r.y * double(frame.zoom)),
                                 truncated(r.w * double(frame.zoom)), truncated(r.h * double(frame.zoom)));
}

template <typename Record>
QRect designRectOf(const Record &r)
{
    return QRect(r.x, r.y, r.w, r.h);
}

}  // namespace kestrune
