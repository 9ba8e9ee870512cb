#pragma once

#include <functional>

// What the screen benchmarks share: waiting on the event loop, the process's memory, and quiet console lines.
namespace Bench {

// Runs the event loop until the condition holds or `ms` have passed; whether it held.
bool waitFor(const std::function<bool()>& condition, int ms);

// Lets the objects handed to deleteLater go, and what their going posts.
void drainDeferredDeletes();

// A line of /proc/self/status in MiB ("VmRSS:" resident now, "VmHWM:" the peak since the last reset).
double statusMiB(const char* key);
inline double residentMiB() {
    return statusMiB("VmRSS:");
}
inline double peakMemoryMiB() {
    return statusMiB("VmHWM:");
}
// Starts the peak over from what is resident now (Linux: through clear_refs).
void resetPeakMemory();

// Console lines go to /dev/null while one of these lives (the app still writes every one of them).
class QuietStdout final {
public:
    QuietStdout();
    ~QuietStdout();
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    int m_saved;
};

} // namespace Bench
