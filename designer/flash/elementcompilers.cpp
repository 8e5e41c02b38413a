/*
 * Builds, once, a table of per-kind build operations that runs parallel to kindTable(), and
 * answers lookups into it by prefix, by descriptor or by the start of a line. Kinds whose
 * descriptor gives no field reader but whose overlap layout has fields get a layout-driven reader
 * and rewriter, instantiated per table index by the templates.
 */
#include "designer/flash/elementcompilers.h"

#include "designer/flash/layoutfields.h"
#include "designer/common/rectangles.h"
#include "designer/kinds/kinds.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace kestrune {

namespace {

// The reader and rewriter of the kind at an index of kindTable() whose overlap fields are
// read by the positions of its layout.
template <int Index>
bool layoutFieldsAt(const QString &line, WidgetFields *fields)
{
    return layoutFields(kindTable()[Index]->overlapLayout, line, fields);
}

template <int Index>
QString layoutWithOverlayAt(const QString &line, quint16 overlay)
{
    return layoutWithOverlay(kindTable()[Index]->overlapLayout, line, overlay);
}

template <int Index>
KindBuildOps opsAt()
{
    const KindDescriptor *kind = kindTable()[Index];
    KindBuildOps ops{kind, kind->prefix, kind->readFields, kind->withOverlay, kind->compilePage, kind->compileVicePage};
    // The layout supplies both functions only when the descriptor has no reader, and the
    // descriptor's withOverlay is then replaced too.
    if (!ops.readFields && kind->overlapLayout.fields > 0) {
        ops.readFields = layoutFieldsAt<Index>;
        ops.withOverlay = layoutWithOverlayAt<Index>;
    }
    return ops;
}

template <int... Index>
std::array<KindBuildOps, kindCount> opsOf(std::integer_sequence<int, Index...>)
{
    return {{opsAt<Index>()...}};
}

const std::array<KindBuildOps, kindCount> &opsTable()
{
    // Filled on the first call by expanding 0 .. kindCount - 1 into one opsAt call each. The
    // static table keeps the returned pointers valid for the rest of the program.
    static const std::array<KindBuildOps, kindCount> table = opsOf(std::make_integer_sequence<int, kindCount>());
    return table;
}

}  // namespace

const KindBuildOps *kindBuildOps(const char *prefix)
{
    for (const KindBuildOps &ops : opsTable())
        if (std::strcmp(ops.prefix, prefix) == 0)
            return &ops;
    return nullptr;
}

const KindBuildOps &kindBuildOps(const KindDescriptor &kind)
{
    // Relies on this table keeping the order of kindTable().
    return opsTable()[size_t(kindIndex(&kind))];
}

const KindBuildOps *matchingKind(const QString &line, bool (*test)(const KindDescriptor &kind))
{
    for (const KindBuildOps &ops : opsTable())
        if (line.startsWith(QLatin1String(ops.prefix)))
            return test(*ops.kind) ? &ops : nullptr;
    return nullptr;
}

QList<const KindBuildOps *> kindsByRank(bool (*test)(const KindDescriptor &kind),
                                        int (*rank)(const KindDescriptor &kind))
{
    QList<const KindBuildOps *> kinds;
    for (const KindBuildOps &ops : opsTable())
        if (test(*ops.kind))
            kinds.append(&ops);
    std::stable_sort(kinds.begin(), kinds.end(),
                     [rank](const KindBuildOps *a, const KindBuildOps *b) { return rank(*a->kind) < rank(*b->kind); });
    return kinds;
}

bool widgetInside(const WidgetFields &outer, const WidgetFields &inner)
{
    return !rectNotInside(outer.x, outer.y, outer.w, outer.h, inner.x, inner.y, inner.w, inner.h);
}

bool readWidgetFields(const QString &line, const KindBuildOps &ops, WidgetFields *fields)
{
    return ops.readFields && ops.readFields(line, fields);
}

}  // namespace kestrune
