#pragma once
// The cross-page slide menus of the chip type that merges pages (RV110B+PSRAM(RGB)): the
// map from each page holding a slidemenuPro with a pageGoto to the page it shows, and the
// page's .cfc file in Plugin/: its own records and those of every page it shows, each
// section ended by "Mergerboundaryline;", with the overlap groups numbered in one sequence.

#include "designer/flash/buildstate.h"

namespace kestrune {

constexpr int kCrossPageChipType = 10;

// Fills state.crossPageMap and state.crossPageTargets from the page files (targets that
// name no page are left out with a log line).
void collectCrossPageMenus(BuildState &state);

// The record lines of the page at pageIndex with every overlap group reset and numbered
// again from *groupCounter (left at the next free number), each line followed by a line
// feed. Empty for a page that cannot be read or a position outside the page list.
QString collectPageOverlaps(BuildState &state, int pageIndex, int *groupCounter);

// Writes Plugin/<page>.cfc for every key of state.crossPageMap: sections of the page and
// its targets (targets in the order of the menus' names), groups numbered from 1 in each
// file, line ends CR LF, UTF-8 without a byte-order mark, each file whole or not at all.
// False after state.fail when a file cannot be written: the page steps would otherwise
// read an earlier build's file.
bool writeCfcFiles(BuildState &state);

}  // namespace kestrune
