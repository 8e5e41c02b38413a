#pragma once
// The operations that every kind with a record builds the same way from its own line
// reader and writer and its one work record: the placement of a line, the work record's
// line, lock state and rectangle, storing the work record's line in the page's lines, and
// what paste, clone and the layout commands change of a record (slot and name, lock state,
// a line's rectangle).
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
    placement->userName = r.name;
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

// X, Y, W and H of a record from a rectangle, kept in the record's 16 bits.
template <typename Record>
void setRecordRect(Record &r, const QRect &rect)
{
    r.x = qint16(rect.x());
    r.y = qint16(rect.y());
    r.w = qint16(rect.width());
    r.h = qint16(rect.height());
}

template <auto *Work>
void setRectOf(const QRect &rect)
{
    setRecordRect(*Work, rect);
}

// The work record takes the slot and the object name that goes with it (prefix_slot).
template <auto *Work, const KindDescriptor *Kind>
void renumberOf(int slot)
{
    Work->slot = quint16(slot);
    Work->objectName = QLatin1String(Kind->prefix) + QLatin1Char('_') + decText(slot);
}

template <auto *Work>
void setLockStateOf(int state)
{
    Work->lockState = quint16(state);
}

template <auto *Work>
bool multiLanguageOf()
{
    return Work->multiLanguage == 1;
}

// Fresh addresses of a kind with one write address whose span is a field of its record
// (words): writeAddr = next; returns next + the span.
template <auto *Work, auto SpanField>
int freshWriteAddressOf(int next)
{
    Work->writeAddr = quint16(next);
    return next + int(Work->*SpanField);
}

// Fresh addresses of a kind with one variable word at the record's address field:
// field = next; returns next + 1.
template <auto *Work, auto Field>
int oneWordAddressOf(int next)
{
    Work->*Field = quint16(next);
    return next + 1;
}

// Fresh addresses of a kind whose variable is as wide as its data type:
// writeAddr = next; returns next + the type's words.
template <auto *Work>
int freshTypedAddressOf(int next)
{
    Work->writeAddr = quint16(next);
    return next + dataTypeWordWidth(Work->dataType);
}

// The line read through its kind's reader into a scratch record, changed, and written back
// by its writer; the kind's work record is not touched.
template <typename Record, auto FromCfgLine, auto ToCfgLine, typename Change>
QString rewrittenLineOf(const QString &line, Change change)
{
    Record r;
    FromCfgLine(r, line);
    change(r);
    QString out;
    ToCfgLine(out, r);
    return out;
}

// The line with the rectangle set.
template <typename Record, auto FromCfgLine, auto ToCfgLine>
QString lineWithRectOf(const QString &line, const QRect &rect)
{
    return rewrittenLineOf<Record, FromCfgLine, ToCfgLine>(line, [&rect](Record &r) { setRecordRect(r, rect); });
}

// The text a restored widget shows: one text field of the line's record.
template <typename Record, void (*FromCfgLine)(Record &, const QString &), QString Record::*Field>
QString restoredTextOf(const QString &line, const WidgetPlacement &)
{
    return recordOfLine<Record, FromCfgLine>(line).*Field;
}

// The line with the lock state set.
template <typename Record, auto FromCfgLine, auto ToCfgLine>
QString lineWithLockStateOf(const QString &line, int state)
{
    return rewrittenLineOf<Record, FromCfgLine, ToCfgLine>(line, [state](Record &r) { r.lockState = quint16(state); });
}

// The overlap fields of a member's record: name, group, rectangle and slot.
template <typename Record>
void overlapFieldsOfRecord(const Record &r, WidgetFields *f)
{
    f->objectName = r.objectName;
    f->overlay = r.overlay;
    f->x = r.x;
    f->y = r.y;
    f->w = r.w;
    f->h = r.h;
    f->slot = r.slot;
}

// The overlap fields of a line read through the kind's line reader.
template <typename Record, auto FromCfgLine>
bool overlapFieldsOf(const QString &line, WidgetFields *f)
{
    Record r;
    FromCfgLine(r, line);
    overlapFieldsOfRecord(r, f);
    return true;
}

// The icon range (first and last picture) of a line read through the kind's reader.
template <typename Record, auto FromCfgLine>
void iconRangeOf(const QString &line, QString *first, QString *last)
{
    Record r;
    FromCfgLine(r, line);
    *first = r.firstIcon;
    *last = r.lastIcon;
}

// The line read through its kind's reader with the overlay replaced, written back.
template <typename Record, auto FromCfgLine, auto ToCfgLine>
QString lineWithOverlay(const QString &line, quint16 overlay)
{
    return rewrittenLineOf<Record, FromCfgLine, ToCfgLine>(line, [overlay](Record &r) { r.overlay = overlay; });
}

template <auto *Work, auto ToCfgLine>
void storeLineOf(const QString &name, QStringList &lines)
{
    storeWidgetLine(lines, name, lineOf<Work, ToCfgLine>());
}

}  // namespace kestrune
