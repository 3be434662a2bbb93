// Addresses opened outside the game: the system's browser, or an app store's own app. Only
// web and store addresses are opened, so no text from scene data or a download can make
// the system start some other program.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

// "http://", "https://" or "market://" followed by something.
bool IsOpenableUrl(std::string_view url);

class ExternalLinks : public EngineSystem {
public:
    // Opens url, or logs and ignores an address of another kind.
    void Open(const std::string& url);

protected:
    virtual void OpenChecked(const std::string& url) = 0;
};

// Headless: keeps what it was asked to open.
class RecordedLinks : public ExternalLinks {
public:
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    void OpenChecked(const std::string& url) override { opened_.push_back(url); }

private:
    std::vector<std::string> opened_;
};

}  // namespace platform
