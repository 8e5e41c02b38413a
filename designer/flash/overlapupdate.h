#pragma once
// The overlap update before a build: every page file's overlap groups are computed again
// from the widgets' rectangles. A page file is rewritten only when its records changed,
// in the project's own page-file form and whole or not at all; a page file that cannot be
// read is left as it is.

#include "designer/flash/buildstate.h"

namespace kestrune {

// The page's records with every group reset and, unless chipType is 0, numbered again:
// owners (gif, button and batVar with an unpressed icon, rProgress, rtouch, then icons
// and bit icons that are no member of those) take the next group number when at least one
// member widget lies wholly inside them. Groups are numbered from *groupCounter (from 1
// when null), which is left at the next free number; a group takes the counter's low 16
// bits.
QStringList pageLinesWithOverlaps(const QStringList &lines, int chipType, int *groupCounter = nullptr);

// Rewrites the page files whose groups changed; false after state.fail when one could not
// be written.
bool updateOverlapsInCfg(BuildState &state);

}  // namespace kestrune
