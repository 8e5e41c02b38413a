/*
 * Extracts from a widget line "name:fields;" what the icon-check and needle-frame steps need. Each
 * line's kind is found by kindOf over kindTestOrder. iconReferencesOf uses the kind's own range
 * reader when the kind has one, and otherwise picks fields at the positions of the kind's icon
 * column. needleUseOf reads fixed field positions of needle lines.
 */
#include "designer/flash/linereferences.h"

#include "designer/kinds/kinds.h"

namespace kestrune {

namespace {

// The kind of a widget line.
const KindDescriptor *kindOfLine(const QString &line)
{
    return kindOf(line, kindTestOrder()).kind;
}

}  // namespace

QStringList widgetLineFields(const QString &line)
{
    // Without a ":", indexOf gives -1, so the whole line becomes the body.
    QString body = line.mid(line.indexOf(QLatin1Char(':')) + 1).trimmed();
    if (body.endsWith(QLatin1Char(';')))
        body.chop(1);
    return body.split(QLatin1Char(','));
}

// Without a ":", the key is empty.
QString widgetLineKey(const QString &line) { return line.left(line.indexOf(QLatin1Char(':')) + 1); }

bool iconReferencesOf(int page, const QString &line, IconRefWidget *w)
{
    *w = IconRefWidget();
    w->page = page;
    w->lineKey = widgetLineKey(line);
    const KindDescriptor *kind = kindOfLine(line);
    if (!kind)
        return false;
    const IconColumn &icons = kind->icons;
    // A kind with its own range reader is accepted here without any field-count check.
    if (icons.readRange) {
        w->range = icons.range;
        icons.readRange(line, &w->first, &w->last);
        return true;
    }
    // A minFields of 0 or less marks a kind whose lines name no icons.
    if (icons.minFields <= 0)
        return false;
    const QStringList f = widgetLineFields(line);
    // The positions below are only read after this count check, so each of them must lie under
    // minFields.
    if (f.size() < icons.minFields)
        return false;
    for (int i : icons.singles)
        if (i >= 0)
            w->singles.append(f.at(i));
    w->bitIcon = icons.offStateFirst;
    w->needle = icons.animatedNeedle;
    w->range = icons.range;
    if (icons.first >= 0) {
        w->first = f.at(icons.first);
        w->last = f.at(icons.last);
    }
    if (icons.dataFormat >= 0)
        w->dataFormat = f.at(icons.dataFormat);
    return true;
}

bool needleUseOf(int page, const QString &line, NeedleUse *needle)
{
    // Needle line after the ":": startAngle 9, finalAngle 10, step 11, needleType 15,
    // needle_L1 17, needleIcon 21.
    const KindDescriptor *kind = kindOfLine(line);
    if (!kind || !kind->icons.animatedNeedle)
        return false;
    const QStringList f = widgetLineFields(line);
    // At least 22 fields are needed, since the highest position read is 21.
    if (f.size() < 22)
        return false;
    needle->page = page;
    needle->lineKey = widgetLineKey(line);
    needle->startAngle = f.at(9).trimmed().toInt();
    needle->finalAngle = f.at(10).trimmed().toInt();
    needle->step = f.at(11).trimmed().toInt();
    needle->needleType = f.at(15);
    needle->needleL1 = f.at(17).trimmed().toInt();
    needle->needleIcon = f.at(21);
    return true;
}

}  // namespace kestrune
