#include "platform/core/Process.h"

#include <cstdio>
#include <cstdlib>

void Process::exit(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}
