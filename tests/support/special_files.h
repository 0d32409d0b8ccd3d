#pragma once

// Special files for the tests of code that must never wait on them (a named pipe made in the
// test's own folder), and a guard that releases an open() left waiting on such a pipe, so that a
// regression fails its test instead of hanging it.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/stat.h>
#include <unistd.h>

namespace special_files {

// What a regular file holds ("" when it cannot be read).
inline std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes a named pipe; false when it cannot be made.
inline bool MakePipe(const std::filesystem::path& path) {
    return mkfifo(path.c_str(), 0600) == 0;
}

// While it lives, watches a process (this one by default) for a thread that waits in an open()
// of a named pipe (the kernel shows it waiting for the pipe's other end), and then takes both
// ends of `pipe` for a moment, which lets that open() return and a read() after it find the end
// of the data; it remembers that it had to. Code that never waits on the pipe never notices it;
// code that does fails its test through Released() instead of hanging it.
class PipeGuard {
public:
    explicit PipeGuard(std::filesystem::path pipe, pid_t process = getpid())
        : pipe_(std::move(pipe)), tasks_("/proc/" + std::to_string(process) + "/task"),
          thread_([this] { Watch(); }) {}
    ~PipeGuard() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    PipeGuard(const PipeGuard&) = delete;
    PipeGuard& operator=(const PipeGuard&) = delete;

    // True when something waited on a pipe's open.
    bool Released() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return released_;
    }

private:
    // A thread of the process sleeps in the kernel's wait for a named pipe's other end.
    bool SomethingWaits() const {
        std::error_code ec;
        for (const auto& task : std::filesystem::directory_iterator(tasks_, ec)) {
            std::ifstream in(task.path() / "wchan");
            std::string where;
            std::getline(in, where);
            if (where == "wait_for_partner" || where == "fifo_open")
                return true;
        }
        return false;
    }

    void Watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; })) {
            if (!SomethingWaits())
                continue;
            released_ = true;
            lock.unlock();
            const int fd = open(pipe_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (fd >= 0)
                close(fd);
            lock.lock();
        }
    }

    std::filesystem::path pipe_;
    std::filesystem::path tasks_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool released_ = false;
    std::thread thread_;
};

} // namespace special_files
