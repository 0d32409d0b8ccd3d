#pragma once

// Special files for the tests of code that must never wait on them (a named pipe made in the
// test's own folder), and a guard that releases an open() or read() left waiting on such a
// pipe, so that a regression fails its test instead of hanging it.

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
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

// While it lives, watches a pipe: each time `patience` passes, it takes both ends of the pipe
// for a moment, which lets an open() waiting on it return (a reader or a writer came) and then
// a read() (the data ended), and remembers that it did. Nothing that should not wait on the pipe
// notices it; code that waits fails its test through Released().
class PipeGuard {
public:
    explicit PipeGuard(std::filesystem::path pipe,
                       std::chrono::milliseconds patience = std::chrono::seconds(5))
        : pipe_(std::move(pipe)), patience_(patience), thread_([this] { Watch(); }) {}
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

    // True when something waited on the pipe longer than the patience.
    bool Released() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return released_;
    }

private:
    void Watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!wake_.wait_for(lock, patience_, [this] { return stop_; })) {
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
    std::chrono::milliseconds patience_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    bool released_ = false;
    std::thread thread_;
};

} // namespace special_files
