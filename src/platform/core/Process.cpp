#include "platform/core/Process.h"

#include <cstdio>
#include <cstdlib>
#include <malloc.h>

void Process::exit(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

void Process::keepFreedMemoryForReuse() {
    // The largest threshold glibc accepts; a photo's bitmap, larger still, is placed by its decoder.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    // What is kept is bounded, though: about one picture's working pages. Keeping everything let a run of
    // 40 phone photos grow a third past the first photo's peak; this bound keeps it within a tenth, at the
    // same speed.
    mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TOP_PAD, 8 * 1024 * 1024);
}
