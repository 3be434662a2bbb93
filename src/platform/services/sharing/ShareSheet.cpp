/*
 * Passes screen captures to a callback set beforehand, and on the desktop shares a picture by
 * copying it into the player's folder. The picture must already be on disk when it is shared, as
 * the copy reads it from there. The recording variant notes each path and then takes the same
 * capture route.
 */
#include "platform/services/sharing/ShareSheet.h"

#include <ctime>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace platform {

bool ShareSheet::CaptureScreen(const std::filesystem::path& file) {
    if (!capturer_) {
        LogWarning("Share: nothing is drawn, no screenshot taken");
        return false;
    }
    return capturer_(file);
}

bool RecordedShareSheet::CaptureScreen(const std::filesystem::path& file) {
    // Noted before the capture runs, so a request that fails is listed too.
    captures_.push_back(file);
    return ShareSheet::CaptureScreen(file);
}

void DesktopShareSheet::Share(const ShareRequest& request) {
    const std::filesystem::path folder = PlayerDataDir() / "screenshots";
    // One file per share, named by the local time, so earlier pictures are kept.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path kept =
        folder / (request.file.stem().string() + "-" + stamp + request.file.extension().string());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Two shares of one file name within the same second get the same path; overwrite_existing
    // makes the later one replace the earlier instead of failing.
    if (!error) std::filesystem::copy_file(request.file, kept, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        LogError("Share: the screenshot could not be kept in " + folder.string() + ": " + error.message());
        return;
    }
    Log("Share: the screenshot is in " + kept.string() + " with the text \"" + request.text + "\"");
}

}  // namespace platform
