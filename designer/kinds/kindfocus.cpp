#include "designer/kinds/kindfocus.h"

#include "designer/kinds/qrcode/qrcode.h"

namespace kestrune {

namespace {

// The code is drawn size x 50 pixels square, whatever the record's W and H say.
QImage qrcodeFocusPicture(const QString &line)
{
    QrcodeRecord r;
    qrcode_fromCfgLine(r, line);
    const int side = r.size * 50;
    return qrcode_drawPreview(r.content, side, side);
}

constexpr KindFocus row(const char *prefix, PreviewRule rule, bool alignRedraws = false,
                        QString (*fieldText)(const QString &, const char *) = nullptr,
                        QImage (*picture)(const QString &) = nullptr)
{
    KindFocus focus;
    focus.prefix = prefix;
    focus.rule = rule;
    focus.fieldText = fieldText;
    focus.picture = picture;
    focus.alignRedrawsPreview = alignRedraws;
    return focus;
}

constexpr PreviewRule styleOnly = styleOnlyRule();
constexpr PreviewRule sideIcon =
    previewRule(PreviewSource::SideIconLabel, PreviewCondition::AllSet, "sIcon", nullptr, LockedStyle::Always);

}  // namespace

const std::array<KindFocus, kindCount> &kindFocusTable()
{
    static const std::array<KindFocus, kindCount> table = {
        row("label", alwaysPreviewRule(), true),
        row("number", alwaysPreviewRule(), true),
        row("icon", iconPictureRule("firstIcon")),
        row("bitIcon", iconPictureRule("offStateIcon")),
        row("gif", previewIfSet("gifName")),
        row("RTC", previewIfSet("firstIcon", "lastIcon")),
        row("uitimer", previewIfSet("firstIcon", "lastIcon")),
        row("qrcode", previewIfSet("content", nullptr, LockedStyle::IfNoPreview, LookSquareFromSize), false, nullptr,
            qrcodeFocusPicture),
        row("Clock", previewIfSet("background")),
        row("textroll", alwaysPreviewRule(), true),
        row("pngNumber", previewIfSet("firstIcon", "lastIcon")),
        row("wav", styleOnly),
        row("progress", previewIfSet("barIcon")),
        row("rProgress", previewIfSet("background", "foreground")),
        row("curve", styleOnly),
        row("camera", styleOnly),
        row("video", styleOnly),
        row("autoVar", styleOnly),
        row("needle", previewIfSet("background")),
        row("button", iconPictureRule("unpressedIcon")),
        row("varAdj", iconPictureRule("unpressedIcon")),
        row("slider", previewIfSet("barIcon")),
        row("keypad", styleOnly),
        row("kbkey", styleOnly),
        // The kind's preview is the band picture over the background picture.
        row("slmenu", previewIfSet("foreground")),
        row("slidemenuPro", sideIcon),
        row("rtouch", previewIfSet("background", "foreground")),
        row("enkeyB", styleOnly),
        row("cnkeyB", styleOnly),
        row("batVar", iconPictureRule("unpressedIcon")),
        row("popbox", iconPictureRule("unpressedIcon")),
        row("encoder", styleOnly),
    };
    return table;
}

const KindFocus &focusOf(const KindDescriptor &kind)
{
    for (const KindFocus &focus : kindFocusTable()) {
        if (qstrcmp(focus.prefix, kind.prefix) == 0)
            return focus;
    }
    static const KindFocus none = row("", styleOnly);
    return none;
}

KindDescriptor withFocusOperations(const KindDescriptor &kind, const KindFocus &focus)
{
    KindDescriptor d = kind;
    if (focus.fieldText)
        d.fieldText = focus.fieldText;
    if (focus.picture)
        d.preview = focus.picture;
    return d;
}

}  // namespace kestrune
