/*
 * On glibc, raises the heap's mmap and trim thresholds; elsewhere this does nothing.
 */
#include "designer/common/memoryreuse.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kestrune {

void keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

}  // namespace kestrune
