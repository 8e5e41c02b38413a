#pragma once
// The one clock that the designer's time previews read (the clock widget's sample text
// and its picture preview): the current local time and the locale that names the days.
// Tests put a fixed time and locale in its place.

#include <QDateTime>
#include <QLocale>

#include <functional>

namespace kestrune {

struct PreviewTime {
    QDateTime now;
    QLocale locale;
};

// The time the previews show now.
PreviewTime previewTime();
// Replaces the source; an empty function puts back the local clock and system locale.
void setPreviewTimeSource(std::function<PreviewTime()> source);

}  // namespace kestrune
