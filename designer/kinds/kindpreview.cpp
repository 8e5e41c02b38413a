/*
 * Decides whether a kind's preview rule draws a picture for a widget line, and makes that picture
 * from the kind's preview, its look, an Icon file named by a field, or a copy of the window's
 * scratch image. Field conditions read fields through the kind's fieldText, so a kind without one
 * never meets AllSet or AnySet on a named field. previewOfWorkRecord feeds the work record's line
 * into the same checks.
 */
#include "designer/kinds/kindpreview.h"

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
    return loadImageOrPlaceholder(resourceFilePath(projectDir, "Icon", fieldOf(kind, line, rule.fields[0])));
}

}  // namespace

bool previewConditionHolds(const KindDescriptor &kind, const PreviewRule &rule, const QString &line,
                           const QImage &scratch)
{
    switch (rule.condition) {
    case PreviewCondition::Always:
        return true;
    case PreviewCondition::ScratchWide:
        // Holds only above 32 pixels; a scratch image exactly 32 pixels wide does not qualify.
        return scratch.width() > 32;
    case PreviewCondition::AllSet:
    case PreviewCondition::AnySet:
        return namedFieldsCondition(rule, [&](const char *field) { return !fieldOf(kind, line, field).isEmpty(); });
    }
    // Reached only for a condition value outside the listed ones.
    return false;
}

bool namedFieldsCondition(const PreviewRule &rule, const std::function<bool(const char *field)> &isSet)
{
    const bool any = rule.condition == PreviewCondition::AnySet;
    bool seen = false;
    // AllSet with fields {"a", null}: the null is skipped, and a set "a" marks seen and gives
    // true. With no named field, both conditions end false.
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
        // A deep copy, so later drawing on the scratch image leaves this picture unchanged.
        result.picture = scratch.copy();
        break;
    default:
        return result;
    }
    // Set even when the picture came back null: drawn means the rule applied, not that a picture
    // exists.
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
    // The condition is tested on the record's line before look runs, so any change look makes to
    // the record cannot affect it.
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

}  // namespace kestrune
