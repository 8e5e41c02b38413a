/*
 * Rounds sizes up to whole flash erase blocks, using either the global block size or one that is
 * passed in.
 */
#include "designer/common/blocksize.h"

#include "designer/common/designerstate.h"

#include <QtGlobal>
#include <limits>

namespace kestrune {

int roundUpToBlock(int n)
{
    return roundUpToBlock(n, flashBlockSizeKB);
}

int roundUpToBlock(int n, int blockSizeKB)
{
    const qint64 block = qint64(blockSizeKB) * 1024;
    if (block <= 0)
        return n;
    // Worked case with 4 KB blocks: n = 5000 gives (1 + 1) × 4096 = 8192, and n = 4096 stays 4096.
    const qint64 rounded = (n / block + (n % block >= 1 ? 1 : 0)) * block;
    return int(qMin<qint64>(rounded, std::numeric_limits<int>::max()));
}

qint64 roundUpToBlockBytes(qint64 bytes, int blockSizeKB)
{
    const qint64 block = qint64(blockSizeKB) * 1024;
    // For a value of 0 or more this gives the same rounding without the int cap, since it stays in
    // 64 bits.
    return block <= 0 ? bytes : (bytes + block - 1) / block * block;
}

}  // namespace kestrune
