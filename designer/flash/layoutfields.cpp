/*
 * Reads and rewrites widget lines of the form "name:f0,f1,...;" by the field positions an
 * OverlapLayout gives. Both public functions go through splitLine, which accepts a line only when
 * it has exactly layout.fields fields, or one fewer when the lock field is optional.
 * layoutWithOverlay then rejoins the fields with the overlay field replaced.
 */
#include "designer/flash/layoutfields.h"

#include "designer/common/valuetext.h"

#include <QStringList>

namespace kestrune {

namespace {

// The object name and the fields of a line whose field count fits the layout.
bool splitLine(const OverlapLayout &layout, const QString &line, QString *name, QStringList *fields)
{
    const int colon = line.indexOf(QLatin1Char(':'));
    // A line without a ":" has no object name and is not read.
    if (colon < 0)
        return false;
    QString body = line.mid(colon + 1).trimmed();
    if (body.endsWith(QLatin1Char(';')))
        body.chop(1);
    *fields = body.split(QLatin1Char(','));
    *name = line.left(colon);
    // Example: with layout.fields 12 and lockOptional set, lines of 11 or 12 fields are accepted.
    return fields->size() == layout.fields || (layout.lockOptional && fields->size() == layout.fields - 1);
}

int overlayValue(const QString &text)
{
    // An empty field, or one without "x", means no group.
    if (!text.contains(QLatin1Char('x'), Qt::CaseInsensitive))
        return kNoOverlay;
    bool ok = false;
    // The first two characters, the "0x", are skipped: "0x1A" gives 0x1A, kept to its low 16 bits.
    const int v = text.trimmed().mid(2).toInt(&ok, 16);
    return ok ? (v & 0xFFFF) : kNoOverlay;
}

}  // namespace

bool layoutFields(const OverlapLayout &layout, const QString &line, WidgetFields *f)
{
    // A layout with no field count belongs to a kind that has no overlap fields.
    if (layout.fields <= 0)
        return false;
    QString name;
    QStringList fields;
    if (!splitLine(layout, line, &name, &fields))
        return false;
    f->objectName = name;
    // The rectangle takes four consecutive fields from layout.x on, each truncated to 16 bits.
    f->x = qint16(fields.at(layout.x).trimmed().toInt());
    f->y = qint16(fields.at(layout.x + 1).trimmed().toInt());
    f->w = qint16(fields.at(layout.x + 2).trimmed().toInt());
    f->h = qint16(fields.at(layout.x + 3).trimmed().toInt());
    f->overlay = quint16(overlayValue(fields.at(layout.overlay)));
    f->hasUnpressedIcon = layout.unpressedIcon >= 0 && !fields.at(layout.unpressedIcon).isEmpty();
    return true;
}

QString layoutWithOverlay(const OverlapLayout &layout, const QString &line, quint16 overlay)
{
    if (layout.fields <= 0)
        return line;
    QString name;
    QStringList fields;
    if (!splitLine(layout, line, &name, &fields))
        return line;
    // The overlay is written back as 4 hex digits, and the rebuilt line always ends in ";".
    fields[layout.overlay] = hexText(overlay, 4);
    return name + QLatin1Char(':') + fields.join(QLatin1Char(',')) + QLatin1Char(';');
}

}  // namespace kestrune
