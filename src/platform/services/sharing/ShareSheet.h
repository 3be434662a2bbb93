// The system's share sheet: a picture and a text handed to whatever the player chooses to
// send them with. The screen capture the picture comes from is given by whoever owns the
// renderer, since the services know nothing of drawing.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

struct ShareRequest {
    std::string action;             // the platform's send action
    std::filesystem::path file;     // the picture on disk
    std::string stream;             // "file://" + the picture's full path
    std::string contentType;        // "image/png"
    std::string text;
    std::string chooserTitle;
};

class ShareSheet : public EngineSystem {
public:
    // Saves the last frame drawn as a PNG at file.
    using Capturer = std::function<bool(const std::filesystem::path& file)>;
    void SetCapturer(Capturer capturer) { capturer_ = std::move(capturer); }

    // false (and logged) when there is no screen to capture or the capture failed.
    virtual bool CaptureScreen(const std::filesystem::path& file);
    virtual void Share(const ShareRequest& request) = 0;

private:
    Capturer capturer_;
};

// Headless and in tests: keeps every capture asked for and every share shown.
class RecordedShareSheet : public ShareSheet {
public:
    const std::vector<std::filesystem::path>& captures() const { return captures_; }
    const std::vector<ShareRequest>& shares() const { return shares_; }

    bool CaptureScreen(const std::filesystem::path& file) override;
    void Share(const ShareRequest& request) override { shares_.push_back(request); }

private:
    std::vector<std::filesystem::path> captures_;
    std::vector<ShareRequest> shares_;
};

// The desktop has no share sheet: the picture is kept in the player's folder under
// "screenshots", and the log says where it went and what text came with it.
class DesktopShareSheet : public ShareSheet {
public:
    void Share(const ShareRequest& request) override;
};

}  // namespace platform
