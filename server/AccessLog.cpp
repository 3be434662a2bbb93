/*
 * Request threads format a line and append it to a shared string under a mutex; a single writer
 * thread swaps that string out and does the blocking output without holding the lock. The writer
 * wakes on a timer, on enough waiting bytes or on the stop flag. At destruction the flag is set,
 * the writer makes a last pass and reports back through the same condition variable, after which
 * it is joined.
 */
#include "server/AccessLog.h"

#include <ctime>
#include <thread>
#include <stdexcept>

namespace scores {
namespace {

// Bytes outside printable ASCII are written as \xNN, so a path cannot forge log lines.
void AppendSafe(std::string& line, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The range starts at 0x21, so a space is escaped too and cannot split a field: it becomes
        // \x20. The backslash becomes \x5c, which keeps escapes unambiguous.
        if (byte < 0x21 || byte > 0x7e || c == '\\') {
            line += "\\x";
            line += HEX[byte >> 4];
            line += HEX[byte & 0x0f];
        } else {
            line += c;
        }
    }
}

}  // namespace

// Lines reach the destination within this, or as soon as this much is waiting.
constexpr auto WRITE_EVERY = std::chrono::seconds(1);
constexpr std::size_t WRITE_AT_BYTES = 64 * 1024;
constexpr auto STOP_GRACE = std::chrono::seconds(2);

AccessLog::AccessLog(const std::string& destination, std::size_t bufferBytes)
    : bufferBytes_(bufferBytes) {
    if (destination == "-") {
        file_ = stdout;
    } else if (destination != "off") {
        file_ = std::fopen(destination.c_str(), "a");
        if (file_ == nullptr) throw std::runtime_error("cannot open access log " + destination);
        ownsFile_ = true;
    }
    if (file_ != nullptr) writer_ = std::thread([this] { Run(); });
}

AccessLog::~AccessLog() {
    if (file_ == nullptr) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Waiting on this lock releases the mutex, which the writer needs for its last swap and to set
    // finished_.
    std::unique_lock lock(mutex_);
    // A destination that takes nothing (a pipe nobody reads) must not hold up the exit.
    if (!wake_.wait_for(lock, STOP_GRACE, [this] { return finished_; })) {
        writer_.detach();
        return;
    }
    lock.unlock();
    writer_.join();
    if (ownsFile_) std::fclose(file_);
}

void AccessLog::Write(std::string_view client, std::string_view method, std::string_view path,
                      unsigned status, std::size_t bytes, std::chrono::steady_clock::duration took,
                      std::string_view refusal) {
    if (file_ == nullptr) return;
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::string line = stamp;
    line += ' ';
    line += client;
    line += ' ';
    AppendSafe(line, method);
    line += ' ';
    AppendSafe(line, path);
    line += ' ' + std::to_string(status) + ' ' + std::to_string(bytes) + ' ' +
            std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(took).count()) +
            "us ";
    line += refusal;
    line += '\n';
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        // Only lines not yet swapped out count: with a limit of 100 and 90 bytes waiting, a
        // 10-byte line fits and an 11-byte one is dropped whole.
        if (pending_.size() + line.size() > bufferBytes_) {
            dropped_.fetch_add(1, std::memory_order_relaxed);
            return;
        }
        pending_ += line;
        wake = pending_.size() >= WRITE_AT_BYTES;
    }
    if (wake) wake_.notify_one();
}

void AccessLog::Run() {
    std::string writing;
    for (;;) {
        bool stop = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, WRITE_EVERY,
                           [&] { return stopping_ || pending_.size() >= WRITE_AT_BYTES; });
            // writing is empty here, so the swap leaves pending_ empty and holds up requests only
            // briefly, however much was waiting.
            writing.swap(pending_);
            // Read under the same lock as the swap, so lines appended before the flag was set are
            // in this last batch.
            stop = stopping_;
        }
        // Blocking here holds up nobody but this thread.
        if (!writing.empty()) {
            std::fwrite(writing.data(), 1, writing.size(), file_);
            std::fflush(file_);
            writing.clear();
        }
        if (stop) {
            std::lock_guard lock(mutex_);
            finished_ = true;
            wake_.notify_all();
            return;
        }
    }
}

}  // namespace scores
