#include "server/AccessLog.h"

#include <ctime>
#include <stdexcept>

namespace scores {
namespace {

// Bytes outside printable ASCII are written as \xNN, so a path cannot forge log lines.
void AppendSafe(std::string& line, std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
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

AccessLog::AccessLog(const std::string& destination) {
    if (destination == "-") {
        file_ = stdout;
    } else if (destination != "off") {
        file_ = std::fopen(destination.c_str(), "a");
        if (file_ == nullptr) throw std::runtime_error("cannot open access log " + destination);
        ownsFile_ = true;
    }
}

AccessLog::~AccessLog() {
    if (file_ == nullptr) return;
    std::fflush(file_);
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
    std::lock_guard lock(mutex_);
    std::fwrite(line.data(), 1, line.size(), file_);
}

void AccessLog::Flush() {
    if (file_ == nullptr) return;
    std::lock_guard lock(mutex_);
    std::fflush(file_);
}

}  // namespace scores
