#pragma once
// The rounding of flash part sizes up to whole erase blocks.

#include <QtGlobal>

namespace kestrune {

// n rounded up to a whole number of flash blocks of flashBlockSizeKB KB. While the
// block size is not set (0) n is returned as it is; a result beyond the int range
// gives the largest int.
int roundUpToBlock(int n);
// The same for blocks of blockSizeKB KB.
int roundUpToBlock(int n, int blockSizeKB);
// A byte count or address (0 or more) rounded up to whole blocks of blockSizeKB KB, in 64
// bits (no result is cut); bytes as it is while the block size is not set.
qint64 roundUpToBlockBytes(qint64 bytes, int blockSizeKB);

}  // namespace kestrune
