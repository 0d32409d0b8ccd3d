// Start-up and idle figures for one of the tree's programs on a private X server:
//   - start-up time: from just before the program is started until its main window is mapped;
//   - peak resident memory (VmHWM) once the window is up, and again after the idle period;
//   - CPU time the program uses while it sits idle with its window open.
// It only reports; nothing is asserted.
//
// Usage: startup_bench PROGRAM TITLE [--runs N] [--idle SECONDS]

#include "x11_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using namespace x11_session;
using namespace std::chrono_literals;

// Peak resident set size in KiB, from /proc/PID/status; -1 when unreadable.
long peak_rss_kib(pid_t pid) {
    return x11_session::process_status_kib(pid, "VmHWM:");
}

// User plus system CPU time in milliseconds; negative when unreadable.
double cpu_ms(pid_t pid) {
    return 1000.0 * x11_session::process_cpu_seconds(pid);
}

template <typename T> void print_spread(const char* what, std::vector<T> values, const char* unit) {
    std::sort(values.begin(), values.end());
    std::ostringstream line;
    line.setf(std::ios::fixed);
    line.precision(1);
    line << what << ": min " << values.front() << ", median " << values[values.size() / 2]
         << ", max " << values.back() << " " << unit;
    std::puts(line.str().c_str());
}

int usage() {
    std::fprintf(stderr, "usage: startup_bench PROGRAM TITLE [--runs N] [--idle SECONDS]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return usage();
    std::string program = argv[1];
    std::string title = argv[2];
    int runs = 5;
    int idle_seconds = 10;
    for (int i = 3; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--idle") == 0)
            idle_seconds = std::max(0, std::atoi(argv[i + 1]));
        else
            return usage();
    }

    VirtualDisplay display;
    std::string error;
    if (!display.start(10s, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    std::vector<double> startup_ms;
    std::vector<long> peak_kib;
    double idle_cpu_ms = -1;
    long peak_after_idle_kib = -1;
    std::string last_exit;
    for (int run = 0; run < runs; ++run) {
        Process process;
        auto started = Clock::now();
        if (!process.start(program, display.name(), error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        XWindow window = wait_for_window(display.connection(), title, process, Clock::now() + 60s);
        auto mapped = Clock::now();
        if (window == 0) {
            std::fprintf(stderr, "run %d: no window titled \"%s\" appeared\n", run + 1,
                         title.c_str());
            return 1;
        }
        startup_ms.push_back(std::chrono::duration<double, std::milli>(mapped - started).count());
        peak_kib.push_back(peak_rss_kib(process.pid()));

        if (run == runs - 1 && idle_seconds > 0) {
            // Let the first paint and any start-up work settle, then watch the idle window.
            std::this_thread::sleep_for(1s);
            double before = cpu_ms(process.pid());
            std::this_thread::sleep_for(std::chrono::seconds(idle_seconds));
            idle_cpu_ms = cpu_ms(process.pid()) - before;
            peak_after_idle_kib = peak_rss_kib(process.pid());
        }

        request_close(display.connection(), window);
        auto status = process.wait(30s);
        if (!status) {
            std::fprintf(stderr, "run %d: the program did not end after its window was closed\n",
                         run + 1);
            return 1;
        }
        last_exit = describe_status(*status);
    }

    std::printf("program: %s (%d runs)\n", program.c_str(), runs);
    print_spread("start-up, exec to window mapped", startup_ms, "ms");
    print_spread("peak resident memory with the window up (VmHWM)", peak_kib, "KiB");
    if (idle_seconds > 0) {
        std::printf("idle CPU time over %d s with the window open: %.0f ms (%.2f %% of one core)\n",
                    idle_seconds, idle_cpu_ms, idle_cpu_ms / (10.0 * idle_seconds));
        std::printf("peak resident memory after the idle period: %ld KiB\n", peak_after_idle_kib);
    }
    std::printf("the last run ended with %s after its window was closed\n", last_exit.c_str());
    return 0;
}
