#pragma once
// The vice page part (Plugin/VicePage_para_all.bin): a table of one ViceEntry per page,
// then each page's vice element list, the grouped display widgets that the module draws
// again over their owner. One vice file per page (Plugin/Vice<page>.bin) holds its list.

#include "designer/flash/buildstate.h"

namespace kestrune {

bool makeVicePageParaBin(BuildState &state, quint32 start, PartOutput *out);

}  // namespace kestrune
