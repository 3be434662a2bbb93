// The debug log: every message of the game and the engine goes through here, so tests can
// capture it and the headless runner can keep stdout for its JSON summary. Debug messages
// (the advert plugin's event chatter) are kept off the console unless KELKKA_DEBUG_LOG is
// set; a capture or a sink of one's own gets every message.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

void LogDebug(std::string_view text);
void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

// Replaces where messages go; an empty function restores the default (stderr).
using LogSink = std::function<void(const LogEntry&)>;
void SetLogSink(LogSink sink);

// Collects every message while it lives; restores the previous sink when it goes.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view fragment) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    LogSink previous_;
};

}  // namespace platform
