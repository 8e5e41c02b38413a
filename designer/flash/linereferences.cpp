#include "designer/flash/linereferences.h"

#include "designer/kinds/pngnumber/pngnumber.h"
#include "designer/kinds/rtc/rtc.h"
#include "designer/kinds/uitimer/uitimer.h"

namespace kestrune {

namespace {

// A kind read by field positions: its singles, then its range (-1: none).
struct FieldLayout {
    const char *prefix;
    int minFields;
    QVector<int> singles;
    int first;
    int last;
    IconRangeRule range;
};

// Positions after the ":" in the kinds' line layouts.
const QVector<FieldLayout> &fieldLayouts()
{
    static const QVector<FieldLayout> layouts = {
        {"icon", 11, {}, 8, 9, IconRangeRule::IconWidget},
        {"bitIcon", 9, {7, 8}, -1, -1, IconRangeRule::None},
        {"rProgress", 22, {7, 6}, 20, 21, IconRangeRule::Digits},     // background, foreground
        {"button", 7, {5, 6}, -1, -1, IconRangeRule::None},
        {"batVar", 6, {4, 5}, -1, -1, IconRangeRule::None},
        {"rtouch", 24, {6, 5, 7}, 22, 23, IconRangeRule::Digits},     // background, foreground, slideButton
        {"needle", 30, {6, 14, 21}, 28, 29, IconRangeRule::NeedleDigits},  // background, pivotIcon, needleIcon
    };
    return layouts;
}

template <typename Record, auto FromCfgLine>
void readRange(const QString &line, IconRangeRule rule, IconRefWidget *w)
{
    Record r;
    FromCfgLine(r, line);
    w->range = rule;
    w->first = r.firstIcon;
    w->last = r.lastIcon;
}

}  // namespace

QStringList widgetLineFields(const QString &line)
{
    QString body = line.mid(line.indexOf(QLatin1Char(':')) + 1).trimmed();
    if (body.endsWith(QLatin1Char(';')))
        body.chop(1);
    return body.split(QLatin1Char(','));
}

QString widgetLineKey(const QString &line) { return line.left(line.indexOf(QLatin1Char(':')) + 1); }

bool iconReferencesOf(int page, const QString &line, IconRefWidget *w)
{
    *w = IconRefWidget();
    w->page = page;
    w->lineKey = widgetLineKey(line);
    // The built kinds sit between bitIcon and the rest in the test order; "RTC" and
    // "uitimer" cannot begin an icon or bitIcon line, so testing them first is the same.
    if (line.startsWith(QLatin1String("RTC"))) {
        readRange<RTCRecord, RTC_fromCfgLine>(line, IconRangeRule::TimeDigits, w);
        return true;
    }
    if (line.startsWith(QLatin1String("uitimer"))) {
        readRange<UitimerRecord, uitimer_fromCfgLine>(line, IconRangeRule::TimeDigits, w);
        return true;
    }
    if (line.startsWith(QLatin1String("pngNumber"))) {
        readRange<PngNumberRecord, pngNumber_fromCfgLine>(line, IconRangeRule::Digits, w);
        return true;
    }
    for (const FieldLayout &layout : fieldLayouts()) {
        if (!line.startsWith(QLatin1String(layout.prefix)))
            continue;
        const QStringList f = widgetLineFields(line);
        if (f.size() < layout.minFields)
            return false;
        for (int i : layout.singles)
            w->singles.append(f.at(i));
        w->bitIcon = qstrcmp(layout.prefix, "bitIcon") == 0;
        w->needle = qstrcmp(layout.prefix, "needle") == 0;
        w->range = layout.range;
        if (layout.first >= 0) {
            w->first = f.at(layout.first);
            w->last = f.at(layout.last);
        }
        if (layout.range == IconRangeRule::IconWidget)
            w->dataFormat = f.at(10);
        return true;
    }
    return false;
}

bool needleUseOf(int page, const QString &line, NeedleUse *needle)
{
    // Needle line after the ":": startAngle 9, finalAngle 10, step 11, needleType 15,
    // needle_L1 17, needleIcon 21.
    if (!line.startsWith(QLatin1String("needle")))
        return false;
    const QStringList f = widgetLineFields(line);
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
