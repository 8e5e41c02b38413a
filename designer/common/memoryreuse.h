#pragma once
// How the designer's heap treats freed memory.

namespace kestrune {

// Keeps memory the designer frees for its next use: blocks up to 32 MiB (decoded pictures,
// converted parts) come from the heap instead of mappings of their own, and up to 64 MiB of
// freed heap stays with the process instead of going back to the system. A build, which
// frees its picture data and builds it again on the next Ctrl+B, then reuses that memory
// rather than having the system hand out and clear fresh pages each time. No effect where
// the C library has no such settings (or under a sanitizer's allocator).
void keepFreedMemoryForReuse();

}  // namespace kestrune
