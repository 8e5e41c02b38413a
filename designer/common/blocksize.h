#pragma once
// The rounding of flash part sizes up to whole erase blocks.

namespace kestrune {

// n rounded up to a whole number of flash blocks of flashBlockSizeKB KB. While the
// block size is not set (0) n is returned as it is; a result beyond the int range
// gives the largest int.
int roundUpToBlock(int n);
// The same for blocks of blockSizeKB KB.
int roundUpToBlock(int n, int blockSizeKB);

}  // namespace kestrune
