// One line per answered request: time, client, method, path, status, body bytes, time
// taken and refusal reason. The query string never appears: it carries the hash.
//
// A request only appends its line to a bounded buffer in memory; a thread of the log's own
// writes the buffer out. When the destination does not keep up (a full disk, a pipe that
// nobody reads) lines are dropped and counted, and requests go on being answered.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace scores {

class AccessLog {
public:
    // "-" is stdout, "off" writes nothing, anything else a file appended to. At most
    // `bufferBytes` of lines wait to be written.
    explicit AccessLog(const std::string& destination, std::size_t bufferBytes = 1 << 20);
    // Writes out what is buffered (unless the destination is stuck), then stops.
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    bool Enabled() const { return file_ != nullptr; }
    void Write(std::string_view client, std::string_view method, std::string_view path,
               unsigned status, std::size_t bytes, std::chrono::steady_clock::duration took,
               std::string_view refusal);
    // Lines dropped because the buffer was full.
    std::uint64_t Dropped() const { return dropped_.load(std::memory_order_relaxed); }

private:
    void Run();

    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    std::size_t bufferBytes_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string pending_;  // lines not yet handed to the writer thread
    bool stopping_ = false;
    bool finished_ = false;  // the writer thread is done
    std::atomic<std::uint64_t> dropped_{0};
    std::thread writer_;
};

}  // namespace scores
