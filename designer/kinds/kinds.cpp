/*
 * Finds kinds in three ways: by testing a text against an order's prefixes, by exact prefix in
 * kindTable, or by position in kindTable.
 */
#include "designer/kinds/kinds.h"

#include "designer/common/valuetext.h"

namespace kestrune {

KindMatch kindOf(const QString &text, const KindOrder &order)
{
    KindMatch match;
    // Compared by address: only the object kindTestOrder returns turns its null entry into the
    // "Page:" test, while other orders just skip their nulls.
    const bool withPageTest = &order == &kindTestOrder();
    for (const KindDescriptor *kind : order) {
        if (!kind) {
            if (withPageTest && text.startsWith(QLatin1String("Page:"))) {
                match.pageHeader = true;
                return match;
            }
            continue;
        }
        if (text.startsWith(QLatin1String(kind->prefix))) {
            match.kind = kind;
            return match;
        }
    }
    return match;
}

const KindDescriptor *kindByPrefix(const QString &prefix)
{
    for (const KindDescriptor *kind : kindTable()) {
        if (prefix == QLatin1String(kind->prefix))
            return kind;
    }
    return nullptr;
}

int kindIndex(const KindDescriptor *kind)
{
    const auto &table = kindTable();
    for (int i = 0; i < kindCount; ++i) {
        // A pointer comparison: a null or a copied descriptor yields -1.
        if (table[size_t(i)] == kind)
            return i;
    }
    return -1;
}

int slotNumberOf(const QString &name)
{
    return parseDecField(name);
}

}  // namespace kestrune
