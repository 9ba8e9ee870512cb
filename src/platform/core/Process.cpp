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
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
}
