// Start-up figures for one of the tree's programs beside a bare Qt Widgets window of the same
// shape (its size, title length aside, and the titles on its menu bar), on a private X server:
//   - start-up time: from just before the process is started until its main window is mapped;
//   - peak resident memory (VmHWM) once the window has been painted for the first time;
//   - the CPU time it has used by then, which a busy machine disturbs less than the time;
//   - the threads running at that moment;
//   - CPU time the program uses while it sits idle with its window open.
// The two are started alternately, several rounds, and each figure is the median over the
// rounds; the ratios are program / bare window. The machine's load shows in the spread, so
// compare the medians and give the load with the figures. It only reports; nothing is asserted.
//
// Usage: startup_bench PROGRAM TITLE BARE_WINDOW [--menu TITLE]... [--rounds N] [--idle SECONDS]

#include "x11_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>

namespace {

using namespace x11_session;
using namespace std::chrono_literals;

const char kBareTitle[] = "bare window";

struct Run {
    double startup_ms = 0;
    long peak_kib = 0;
    double cpu_ms = 0;
    std::vector<std::string> threads;
};

struct Subject {
    std::string path;
    std::string title;
    std::vector<std::string> args;
    std::vector<Run> runs;
};

// CPU time of all the process's threads in milliseconds, from the scheduler's nanosecond
// counts (/proc/PID/task/TID/schedstat); /proc/PID/stat counts only whole clock ticks.
double cpu_ms(pid_t pid) {
    double ns = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double on_cpu = 0;
        if (schedstat >> on_cpu)
            ns += on_cpu;
    }
    return ns / 1e6;
}

// Starts the subject, waits for its window and its first paint, takes the figures, closes it.
// The window's size is left in `size` when given.
bool measure(const VirtualDisplay& display, Subject& subject, Run& run, std::string& error,
             Geometry* size = nullptr) {
    Process process;
    auto started = Clock::now();
    if (!process.start(subject.path, display.name(), error, subject.args))
        return false;
    XWindow window =
        wait_for_window(display.connection(), subject.title, process, Clock::now() + 60s);
    auto mapped = Clock::now();
    if (window == 0) {
        error = "no window titled \"" + subject.title + "\" appeared";
        return false;
    }
    run.startup_ms = std::chrono::duration<double, std::milli>(mapped - started).count();
    if (!has_painted(display.connection(), window, Clock::now() + 30s)) {
        error = subject.path + " did not paint its window within 30 s";
        return false;
    }
    run.peak_kib = process_status_kib(process.pid(), "VmHWM:");
    run.cpu_ms = cpu_ms(process.pid());
    run.threads = other_threads(process.pid());
    if (size)
        *size = geometry_of(display.connection(), window);
    request_close(display.connection(), window);
    auto status = process.wait(30s);
    if (!status) {
        error = subject.path + " did not end after its window was closed";
        return false;
    }
    if (!WIFEXITED(*status) || WEXITSTATUS(*status) != 0) {
        error = subject.path + " ended with " + describe_status(*status);
        return false;
    }
    return true;
}

template <typename T> T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Field> std::vector<double> column(const Subject& s, Field field) {
    std::vector<double> values;
    for (const Run& run : s.runs)
        values.push_back(static_cast<double>(field(run)));
    return values;
}

std::string spread(std::vector<double> values, const char* unit) {
    std::sort(values.begin(), values.end());
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(1);
    text << "median " << median(values) << " " << unit << " (" << values.front() << " to "
         << values.back() << ")";
    return text.str();
}

std::string joined(const std::vector<std::string>& names) {
    std::string text = std::to_string(names.size() + 1) + " (main";
    for (const auto& name : names)
        text += ", " + name;
    return text + ")";
}

int usage() {
    std::fprintf(stderr, "usage: startup_bench PROGRAM TITLE BARE_WINDOW [--menu TITLE]... "
                         "[--rounds N] [--idle SECONDS]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return usage();
    Subject program{argv[1], argv[2], {}, {}};
    Subject bare{argv[3], kBareTitle, {}, {}};
    std::vector<std::string> menus;
    int rounds = 9;
    int idle_seconds = 10;
    for (int i = 4; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--menu") == 0)
            menus.push_back(argv[i + 1]);
        else if (std::strcmp(argv[i], "--rounds") == 0)
            rounds = std::max(1, std::atoi(argv[i + 1]));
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

    // A first run of each, not counted, fills the file cache and tells the program's size.
    Run warm;
    Geometry size;
    if (!measure(display, program, warm, error, &size)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    bare.args = {kBareTitle, std::to_string(size.width), std::to_string(size.height)};
    bare.args.insert(bare.args.end(), menus.begin(), menus.end());
    if (!measure(display, bare, warm, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    for (int round = 0; round < rounds; ++round) {
        // Alternate which goes first, so that neither always follows the other's exit.
        Subject* order[] = {&program, &bare};
        if (round % 2)
            std::swap(order[0], order[1]);
        for (Subject* subject : order) {
            Run run;
            if (!measure(display, *subject, run, error)) {
                std::fprintf(stderr, "round %d: %s\n", round + 1, error.c_str());
                return 1;
            }
            subject->runs.push_back(run);
        }
    }

    auto startup = [](const Run& r) { return r.startup_ms; };
    auto peak = [](const Run& r) { return r.peak_kib; };
    auto cpu = [](const Run& r) { return r.cpu_ms; };
    std::printf("program: %s, window %d x %d; %d rounds, alternating with a bare Qt window of "
                "that size\n",
                program.path.c_str(), size.width, size.height, rounds);
    for (const Subject* s : {&program, &bare}) {
        std::printf("%s:\n", s == &program ? "program" : "bare window");
        std::printf("  start-up, exec to window mapped: %s\n",
                    spread(column(*s, startup), "ms").c_str());
        std::printf("  peak resident memory once painted (VmHWM): %s\n",
                    spread(column(*s, peak), "KiB").c_str());
        std::printf("  CPU time until painted: %s\n", spread(column(*s, cpu), "ms").c_str());
        std::printf("  threads once painted: %s\n", joined(s->runs.back().threads).c_str());
    }
    std::printf("ratio program / bare window: start-up %.2f, peak memory %.2f, CPU time %.2f, "
                "threads %zu / %zu\n",
                median(column(program, startup)) / median(column(bare, startup)),
                median(column(program, peak)) / median(column(bare, peak)),
                median(column(program, cpu)) / median(column(bare, cpu)),
                program.runs.back().threads.size() + 1, bare.runs.back().threads.size() + 1);

    if (idle_seconds > 0) {
        Process process;
        XWindow window = 0;
        if (process.start(program.path, display.name(), error))
            window =
                wait_for_window(display.connection(), program.title, process, Clock::now() + 60s);
        if (window == 0 || !has_painted(display.connection(), window, Clock::now() + 30s)) {
            std::fprintf(stderr, "no window for the idle run %s\n", error.c_str());
            return 1;
        }
        // Let any start-up work settle, then watch the idle window.
        std::this_thread::sleep_for(1s);
        double before = process_cpu_seconds(process.pid());
        std::this_thread::sleep_for(std::chrono::seconds(idle_seconds));
        double idle_ms = 1000.0 * (process_cpu_seconds(process.pid()) - before);
        std::printf("idle CPU time over %d s with the window open: %.0f ms\n", idle_seconds,
                    idle_ms);
        request_close(display.connection(), window);
        process.wait(30s);
    }
    return 0;
}
