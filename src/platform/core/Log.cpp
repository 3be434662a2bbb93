/*
 * Hands each message to the one current sink, or to stderr when none is set. LogCapture puts
 * itself in as the sink and restores the previous one, so nested captures must end in reverse
 * order.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {
namespace {

LogSink& Sink() {
    // Built on first use, so logging works even during static initialisation.
    static LogSink sink;
    return sink;
}

void Write(LogLevel level, std::string_view text) {
    if (Sink()) {
        Sink()(LogEntry{level, std::string(text)});
        return;
    }
    static const bool debugShown = std::getenv("KELKKA_DEBUG_LOG") != nullptr;
    if (level == LogLevel::Debug && !debugShown) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // The view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

}  // namespace

void LogDebug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log(std::string_view text) { Write(LogLevel::Info, text); }
void LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void LogError(std::string_view text) { Write(LogLevel::Error, text); }

void SetLogSink(LogSink sink) { Sink() = std::move(sink); }

LogCapture::LogCapture() : previous_(Sink()) {
    // The sink holds this capture's address, so the capture must stay where it is.
    Sink() = [this](const LogEntry& e) { entries_.push_back(e); };
}

LogCapture::~LogCapture() { Sink() = std::move(previous_); }

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& e : entries_) {
        if (e.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

}  // namespace platform
