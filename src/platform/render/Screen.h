// The screen the game draws to: its size in pixels, full screen or windowed, and the
// rendering quality level. Cameras and canvases read it; the window back end applies it.
#pragma once

#include "platform/core/EngineSystem.h"

namespace platform {

class Engine;

class Screen : public EngineSystem {
public:
    // Quality levels are indices 0 (lowest) to 5 (highest) into the renderer's table.
    static constexpr int kQualityLevelCount = 6;

    // The engine's screen; made on first use so that headless engines have one too.
    static Screen& Of(Engine& engine);

    int width() const { return width_; }
    int height() const { return height_; }
    bool fullScreen() const { return fullScreen_; }
    // Also what the window back end calls when the window changes size. Once the player
    // has chosen full screen or a window, a request changes only the size.
    void SetResolution(int width, int height, bool fullScreen);
    // The player's F11 or Alt+Enter: full screen to a window and back, kept for the run.
    void ToggleFullScreen();
    // For a picture of a set size (offscreen drawing, screenshots): the screen takes that
    // size and keeps it, whatever resolution the game asks for later.
    void FixSize(int width, int height);

    int qualityLevel() const { return qualityLevel_; }
    // Clamped to the table.
    void SetQualityLevel(int level);

private:
    int width_ = 1920;
    int height_ = 1080;
    bool fullScreen_ = false;
    bool fixed_ = false;
    bool playerChose_ = false;
    int qualityLevel_ = kQualityLevelCount - 1;
};

}  // namespace platform
