// One line per answered request: time, client, method, path, status, body bytes, time
// taken and refusal reason. The query string never appears: it carries the hash.
#pragma once

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace scores {

class AccessLog {
public:
    // "-" is stdout, "off" writes nothing, anything else a file appended to.
    explicit AccessLog(const std::string& destination);
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    bool Enabled() const { return file_ != nullptr; }
    void Write(std::string_view client, std::string_view method, std::string_view path,
               unsigned status, std::size_t bytes, std::chrono::steady_clock::duration took,
               std::string_view refusal);
    // Writes out buffered lines; the server calls it every second.
    void Flush();

private:
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    std::mutex mutex_;
};

}  // namespace scores
