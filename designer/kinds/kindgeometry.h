#pragma once
// How a widget kind follows the mouse while the current widget is moved or resized on
// the canvas: the columns of the kind table that the live refreshes read. Each kind fills
// them from what its own description says; the window reads the columns and never asks
// for a kind by its name.

#include "designer/kinds/kindcanvas.h"

namespace kestrune {

// What a move of the widget touches besides its position.
enum class MoveRule : unsigned char {
    PositionOnly,
    PositionAndSideIcon,  // the icon label beside the widget is placed again (cross-page menu)
};

// Where the size of a resized widget comes from.
enum class ResizeMode : unsigned char {
    FollowWidget,   // no picture: the dragged size; the label keeps its old picture
    PictureSized,   // the picture's own size when the rule's picture is drawn, else the dragged size
    TextHeight,     // the dragged size, the kind's look, then the height the shown picture took
    TableThenLook,  // the dragged size and the table first, then the kind's look whatever its width
    SideIconOnly,   // the dragged size; only the icon label beside the widget is drawn again
};

// Variations of a resize.
enum ResizeExtra : unsigned {
    ResizeNone = 0,
    ResizeWidgetFirst = 1u << 0,         // the dragged size before the picture, unless sizeField is set
    ResizeWidthFirst = 1u << 1,          // the dragged width (not height) before the picture
    ResizeSquareFromSize = 1u << 2,      // W = H = 50 x "size(50pixels)"; the picture shown whatever its width
    ResizePictureSizeIfField = 1u << 3,  // the picture's size only when sizeField is set, else the dragged size
    ResizeUnframed = 1u << 4,            // the picture is shown without the selection frame
    ResizeLogMove = 1u << 5,             // "Move: " + name + ",index=" + slot after the picture is shown
    ResizeLogMoveUp = 1u << 6,           // "MoveUP pngNumber0:" + name once the picture is drawn
};

// A resize rule: its mode, the picture and its condition (a preview rule's source,
// condition and fields), the field that some extras test, and the extras.
struct ResizeRule {
    ResizeMode mode = ResizeMode::FollowWidget;
    PreviewRule picture;
    const char *sizeField = nullptr;
    unsigned extras = ResizeNone;
};

constexpr ResizeRule makeResizeRule(ResizeMode mode, const PreviewRule &picture = PreviewRule(),
                                unsigned extras = ResizeNone, const char *sizeField = nullptr)
{
    ResizeRule rule;
    rule.mode = mode;
    rule.picture = picture;
    rule.sizeField = sizeField;
    rule.extras = extras;
    return rule;
}

// The rules most kinds share.
// No picture: the widget follows the drag.
constexpr ResizeRule followWidgetResize()
{
    return makeResizeRule(ResizeMode::FollowWidget);
}
// The picture "Icon/" + field when the field is set; the widget takes its size.
constexpr ResizeRule iconSizedResize(const char *field, unsigned extras = ResizeNone)
{
    return makeResizeRule(ResizeMode::PictureSized,
                      previewRule(PreviewSource::IconPicture, PreviewCondition::AllSet, field, nullptr,
                                  LockedStyle::Never),
                      extras);
}
// The kind's own picture when every named field is set; the widget takes its size.
constexpr ResizeRule previewSizedResize(const char *field1, const char *field2 = nullptr,
                                        unsigned extras = ResizeNone, const char *sizeField = nullptr)
{
    return makeResizeRule(ResizeMode::PictureSized,
                      previewRule(PreviewSource::KindPreview, PreviewCondition::AllSet, field1, field2,
                                  LockedStyle::Never),
                      extras, sizeField);
}
// The kind's own picture when one of the two fields is set.
constexpr ResizeRule previewSizedIfEither(const char *field1, const char *field2)
{
    return makeResizeRule(ResizeMode::PictureSized,
                      previewRule(PreviewSource::KindPreview, PreviewCondition::AnySet, field1, field2,
                                  LockedStyle::Never));
}
// The kind's own picture, always drawn.
constexpr ResizeRule alwaysPreviewResize(ResizeMode mode, unsigned extras = ResizeNone,
                                         const char *sizeField = nullptr)
{
    return makeResizeRule(mode,
                      previewRule(PreviewSource::KindPreview, PreviewCondition::Always, nullptr, nullptr,
                                  LockedStyle::Never),
                      extras, sizeField);
}

}  // namespace kestrune
