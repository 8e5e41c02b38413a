#include "designer/window/canvaslooks.h"

#include "designer/common/designerstate.h"
#include "designer/common/picturepreview.h"

namespace kestrune {

namespace {

QString fieldOf(const KindDescriptor &kind, const QString &line, const char *field)
{
    if (!field || !kind.fieldText)
        return QString();
    return kind.fieldText(line, field);
}

QImage iconPicture(const KindDescriptor &kind, const PreviewRule &rule, const QString &line)
{
    return loadImageOrPlaceholder(projectDir + QLatin1String("Icon/") + fieldOf(kind, line, rule.fields[0]));
}

}  // namespace

bool previewConditionHolds(const KindDescriptor &kind, const PreviewRule &rule, const QString &line,
                           const QImage &scratch)
{
    switch (rule.condition) {
    case PreviewCondition::Always:
        return true;
    case PreviewCondition::ScratchWide:
        return scratch.width() > 32;
    case PreviewCondition::AllSet:
    case PreviewCondition::AnySet:
        return namedFieldsCondition(rule, [&](const char *field) { return !fieldOf(kind, line, field).isEmpty(); });
    }
    return false;
}

bool namedFieldsCondition(const PreviewRule &rule, const std::function<bool(const char *field)> &isSet)
{
    const bool any = rule.condition == PreviewCondition::AnySet;
    bool seen = false;
    for (const char *field : rule.fields) {
        if (!field)
            continue;
        const bool set = isSet(field);
        if (any && set)
            return true;
        if (!any && !set)
            return false;
        seen = true;
    }
    return !any && seen;
}

LinePreview previewOfLine(const KindDescriptor &kind, const PreviewRule &rule, const QString &line,
                          const QImage &scratch)
{
    LinePreview result;
    if (rule.source == PreviewSource::None || rule.source == PreviewSource::SideIconLabel)
        return result;
    if (!previewConditionHolds(kind, rule, line, scratch))
        return result;
    switch (rule.source) {
    case PreviewSource::KindPreview:
        if (!kind.preview)
            return result;
        result.picture = kind.preview(line);
        break;
    case PreviewSource::IconPicture:
        result.picture = iconPicture(kind, rule, line);
        break;
    case PreviewSource::ScratchImage:
        result.picture = scratch.copy();
        break;
    default:
        return result;
    }
    result.drawn = true;
    return result;
}

LinePreview previewOfWorkRecord(const KindDescriptor &kind, const PreviewRule &rule, const QImage &scratch)
{
    LinePreview result;
    if (!kind.workRecordLine)
        return result;
    if (rule.source != PreviewSource::KindPreview)
        return previewOfLine(kind, rule, kind.workRecordLine(), scratch);
    if (!previewConditionHolds(kind, rule, kind.workRecordLine(), scratch))
        return result;
    if (kind.look)
        result.picture = kind.look();
    else if (kind.preview)
        result.picture = kind.preview(kind.workRecordLine());
    else
        return result;
    result.drawn = true;
    return result;
}

QImage zoomedPicture(const QImage &picture, float zoom, int frameMode)
{
    const int w = int(double(picture.width()) * double(zoom));
    const int h = int(double(picture.height()) * double(zoom));
    if (picture.isNull() || w <= 0 || h <= 0)
        return QImage();
    const QImage scaled = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return frameMode != 0 ? imageWithFrame(scaled, frameMode) : scaled;
}

bool takesLockedStyle(LockedStyle style, bool selected, int lockState, bool previewDrawn)
{
    if (!selected || lockState != 2)
        return false;
    switch (style) {
    case LockedStyle::Never:
        return false;
    case LockedStyle::IfNoPreview:
        return !previewDrawn;
    case LockedStyle::Always:
        return true;
    }
    return false;
}

SideIconPlace sideIconPlace(const QRect &menu, const QString &direction, int intervalH, int intervalV,
                            const QSize &picture, float zoom)
{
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
    place.gap = intervalH;
    place.rect = QRect(int(x * z), int(y * z), int(picture.width() * z), int(picture.height() * z));
    return place;
}

}  // namespace kestrune
