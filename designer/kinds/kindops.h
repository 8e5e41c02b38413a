#pragma once
// The operations that every kind with a record builds the same way from its own line
// reader and writer and its one work record: the placement of a line, the work record's
// line, lock state and rectangle, and storing the work record's line in the page's lines.
//     .withRecord(placementOf<LabelRecord, label_fromCfgLine>, ...)

#include "designer/kinds/canvasslots.h"
#include "designer/kinds/cfgline.h"
#include "designer/kinds/kinds.h"
#include "designer/kinds/kindsupport.h"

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

template <auto *Work>
QRect rectOf()
{
    return QRect(Work->x, Work->y, Work->w, Work->h);
}

template <auto *Work>
void setRectOf(const QRect &rect)
{
    Work->x = qint16(rect.x());
    Work->y = qint16(rect.y());
    Work->w = qint16(rect.width());
    Work->h = qint16(rect.height());
}

template <auto *Work, auto ToCfgLine>
void storeLineOf(const QString &name, QStringList &lines)
{
    storeWidgetLine(lines, name, lineOf<Work, ToCfgLine>());
}

}  // namespace kestrune
