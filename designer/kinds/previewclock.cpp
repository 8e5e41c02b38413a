/*
 * One replaceable time source is kept in a function-local static; previewTime calls it when set
 * and otherwise returns the local clock and the system locale.
 */
#include "designer/kinds/previewclock.h"

namespace kestrune {

namespace {

std::function<PreviewTime()> &timeSource()
{
    static std::function<PreviewTime()> source;
    return source;
}

}  // namespace

PreviewTime previewTime()
{
    if (timeSource())
        return timeSource()();
    return PreviewTime{QDateTime::currentDateTime(), QLocale::system()};
}

void setPreviewTimeSource(std::function<PreviewTime()> source)
{
    timeSource() = std::move(source);
}

}  // namespace kestrune
