#pragma once
// The window's column of row editors: which function opens the editors of a kind's rows.

#include "designer/window/rowedit.h"

namespace kestrune {

struct KindDescriptor;

// The row editor of a kind; null when the kind has none (its rows open nothing).
RowEditorFn rowEditorOf(const KindDescriptor &kind);

}  // namespace kestrune
