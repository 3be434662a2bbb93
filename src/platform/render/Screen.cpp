/*
 * Keeps the requested screen size, mode and quality within their limits, with two flags deciding
 * which later requests still count.
 */
#include "platform/render/Screen.h"

#include <algorithm>
#include <memory>

#include "platform/core/Engine.h"

namespace platform {

Screen& Screen::Of(Engine& engine) {
    if (Screen* screen = engine.GetSystem<Screen>()) return *screen;
    return engine.AddSystem(std::make_unique<Screen>());
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    if (fixed_) return;
    // At least one pixel each way, so a request of 0 x 0 becomes 1 x 1.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    if (!playerChose_) fullScreen_ = fullScreen;
}

void Screen::ToggleFullScreen() {
    if (fixed_) return;
    fullScreen_ = !fullScreen_;
    playerChose_ = true;
}

void Screen::FixSize(int width, int height) {
    fixed_ = false;
    // SetResolution returns early while fixed_ is set, so the flag is lifted first; this lets a
    // second FixSize replace the first.
    SetResolution(width, height, false);
    fixed_ = true;
}

void Screen::SetQualityLevel(int level) {
    qualityLevel_ = std::clamp(level, 0, kQualityLevelCount - 1);
}

}  // namespace platform
