#pragma once

// The running process itself.
class Process final {
public:
    Process() = delete;

    // Ends the process at once with `status`: nothing is saved or closed first, and no exit handlers
    // or destructors run; what was written to the standard output is flushed.
    [[noreturn]] static void exit(int status);
};
