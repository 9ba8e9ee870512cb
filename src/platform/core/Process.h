#pragma once

// The running process itself.
class Process final {
public:
    Process() = delete;

    // Ends the process at once with `status`: nothing is saved or closed first, and no exit handlers
    // or destructors run; what was written to the standard output is flushed.
    [[noreturn]] static void exit(int status);

    // Lets the allocator keep freed memory for the next picture instead of giving it back at once: blocks
    // of up to 32 MiB come from its heap, and up to 32 MiB of freed heap is kept. Each picture's work asks
    // for the same large blocks again, and fresh pages cost a fault each. Call before any thread starts.
    static void keepFreedMemoryForReuse();
};
