// The libFuzzer program of one target: PELMORA_FUZZ_ENTRY names its entry in entries.h.
#include "fuzz/entries.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    pelmora::fuzz::prepare();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    return pelmora::fuzz::PELMORA_FUZZ_ENTRY(data, size);
}

// A small quarantine: every input allocates and frees afresh, and the default 256 MB
// quarantine made most of each run's time go to faulting in new pages.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16";
}

// Libraries that Qt loads on first use keep their caches for the life of the process.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libfreetype.so\nleak:libqoffscreen.so\nleak:QOffscreenIntegration\n";
}
