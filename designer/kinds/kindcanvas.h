#pragma once
// How the canvas treats a widget kind: the columns of the kind table that the page
// redraw, the look of the current widget, the Add actions and the rubber band read.
// Each kind fills them from what its own description says; the canvas code reads the
// columns and never asks for a kind by its name.

namespace kestrune {

// Where a widget's canvas picture comes from.
enum class PreviewSource : unsigned char {
    None,           // nothing is drawn: the label keeps its pixmap and size
    KindPreview,    // the kind's own preview of its record
    IconPicture,    // the picture "Icon/" + a field of the record (a 20 x 20 stand-in when unreadable)
    ScratchImage,   // the window's scratch picture (the video placeholder)
    SideIconLabel,  // no picture on the widget; its icon picture stands on a label beside it
};

// When the preview is drawn.
enum class PreviewCondition : unsigned char {
    Always,
    AllSet,         // every named field is not empty
    AnySet,         // one of the named fields is not empty
    ScratchWide,    // the scratch picture is wider than 32 pixels
};

// When a selected, locked widget takes the locked style sheet (it shows a green frame
// in its preview otherwise).
enum class LockedStyle : unsigned char {
    Never,
    IfNoPreview,    // only when the preview was not drawn
    Always,
};

// Look-only extras of the current widget's redraw.
enum LookExtra : unsigned {
    LookNone = 0,
    LookStaticTextRefresh = 1u << 0,  // a static text takes its constant-text row first
    LookButtonLogLine = 1u << 1,      // "Cancel: " + name + ", Wdg index=" + slot + "," + frame mode
    LookSquareFromSize = 1u << 2,     // W = H = 50 x size before drawing (QR code)
    LookUnframed = 1u << 3,           // drawn with frame mode 0 even when selected
};

// A preview rule: its source, the fields the condition names and the locked style.
struct PreviewRule {
    PreviewSource source = PreviewSource::None;
    PreviewCondition condition = PreviewCondition::Always;
    const char *fields[2] = {nullptr, nullptr};
    LockedStyle lockedStyle = LockedStyle::Always;
    unsigned extras = LookNone;  // LookExtra bits (look rule only)
};

// The frame the picture of the current widget takes when a property edit has been applied.
enum class AppliedFrame : unsigned char {
    ModeOne,    // the selection frame (mode 1), locked or not
    LockState,  // the frame of its lock state (1 free, 2 locked)
    None,       // no frame
};

// What a widget shows once the field of its picture was emptied by a property edit.
enum class ClearedPicture : unsigned char {
    Kept,        // the old picture stays
    UserName,    // no picture; the name the user gave it as text
    ObjectName,  // no picture; its object name as text
};

// How a rubber band catches a widget.
enum class BandRule : unsigned char {
    WholeRect,      // the whole rectangle inside the band, edges included
    TopLeftInside,  // the top-left corner strictly inside the band
};

// What an Add action makes: the Add name (and a second one that makes the kind in
// mode 1), how many variable words the new widget takes from the next write address,
// and whether the widget has multi-language texts whose stale row is dropped.
struct CreateRule {
    const char *addName = nullptr;
    const char *modeOneAddName = nullptr;
    int writeWords = 0;
    bool multiLanguage = false;
};

// Fills a rule at compile time: PreviewRule{source, condition, {field, field}, style, extras}.
constexpr PreviewRule previewRule(PreviewSource source, PreviewCondition condition, const char *field1,
                                  const char *field2, LockedStyle style, unsigned extras = LookNone)
{
    PreviewRule rule;
    rule.source = source;
    rule.condition = condition;
    rule.fields[0] = field1;
    rule.fields[1] = field2;
    rule.lockedStyle = style;
    rule.extras = extras;
    return rule;
}

// The rules most kinds share.
// No preview: the label keeps its pixmap; a selected, locked widget takes the locked style.
constexpr PreviewRule styleOnlyRule()
{
    return previewRule(PreviewSource::None, PreviewCondition::Always, nullptr, nullptr, LockedStyle::Always);
}
// The kind's own preview, always drawn; the lock shows only in the frame.
constexpr PreviewRule alwaysPreviewRule(unsigned extras = LookNone)
{
    return previewRule(PreviewSource::KindPreview, PreviewCondition::Always, nullptr, nullptr, LockedStyle::Never,
                       extras);
}
// The picture "Icon/" + field when the field is set.
constexpr PreviewRule iconPictureRule(const char *field, LockedStyle style = LockedStyle::IfNoPreview,
                                      unsigned extras = LookNone)
{
    return previewRule(PreviewSource::IconPicture, PreviewCondition::AllSet, field, nullptr, style, extras);
}
// The kind's own preview when every named field is set.
constexpr PreviewRule previewIfSet(const char *field1, const char *field2 = nullptr,
                                   LockedStyle style = LockedStyle::IfNoPreview, unsigned extras = LookNone)
{
    return previewRule(PreviewSource::KindPreview, PreviewCondition::AllSet, field1, field2, style, extras);
}
// The kind's own preview when one of the two fields is set.
constexpr PreviewRule previewIfEither(const char *field1, const char *field2)
{
    return previewRule(PreviewSource::KindPreview, PreviewCondition::AnySet, field1, field2, LockedStyle::IfNoPreview);
}

constexpr CreateRule createRule(const char *addName, int writeWords, bool multiLanguage = false,
                                const char *modeOneAddName = nullptr)
{
    CreateRule rule;
    rule.addName = addName;
    rule.modeOneAddName = modeOneAddName;
    rule.writeWords = writeWords;
    rule.multiLanguage = multiLanguage;
    return rule;
}

}  // namespace kestrune
