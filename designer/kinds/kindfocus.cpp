/*
 * Builds once a table of each kind's focus columns copied from its descriptor. focusOf finds a
 * kind's row by its prefix text. withFocusOperations puts the row's field reader and picture into
 * a copy of the descriptor, so the canvas preview rules read fields and pictures through them.
 */
#include "designer/kinds/kindfocus.h"

namespace kestrune {

namespace {

KindFocus focusRowOf(const KindDescriptor &kind)
{
    KindFocus focus;
    focus.prefix = kind.prefix;
    focus.rule = kind.focusRule;
    focus.fieldText = kind.focusFieldText;
    focus.picture = kind.focusPicture;
    focus.alignRedrawsPreview = kind.alignRedrawsPreview;
    return focus;
}

}  // namespace

const std::array<KindFocus, kindCount> &kindFocusTable()
{
    static const std::array<KindFocus, kindCount> table = [] {
        std::array<KindFocus, kindCount> rows;
        size_t i = 0;
        // Skips the null page-header entry: the 32 kinds plus that one null fill exactly the 32
        // rows, in test order.
        for (const KindDescriptor *kind : kindTestOrder())
            if (kind)
                rows[i++] = focusRowOf(*kind);
        return rows;
    }();
    return table;
}

const KindFocus &focusOf(const KindDescriptor &kind)
{
    for (const KindFocus &focus : kindFocusTable()) {
        // Compares prefix text, not descriptor addresses, so a copied descriptor still matches its
        // row.
        if (qstrcmp(focus.prefix, kind.prefix) == 0)
            return focus;
    }
    static const KindFocus none = [] {
        KindFocus focus;
        focus.rule = styleOnlyRule();
        return focus;
    }();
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
