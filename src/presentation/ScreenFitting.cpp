/*
 * Works out sizes, viewports and scales from plain numbers, so the components only pass in screen
 * or camera measures and apply the result. ApplyResolutionChoice is the exception: it reads the
 * saved choice and sets the screen itself.
 */
#include "presentation/ScreenFitting.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

std::optional<glm::ivec2> ResolutionForChoice(int choice) {
    switch (choice) {
        case 0:
            return glm::ivec2(900, 506);
        case 1:
            return glm::ivec2(1280, 720);
        case 2:
            return glm::ivec2(1920, 1080);
        default:
            return std::nullopt;
    }
}

void ApplyResolutionChoice(platform::Engine& engine) {
    const int choice = savedstate::SPrefs::GetInt(savedstate::keys::Resolution);
    if (const auto size = ResolutionForChoice(choice)) {
        platform::Screen::Of(engine).SetResolution(size->x, size->y, true);
    }
}

glm::vec4 FitViewport(float a, float b) {
    // The tolerance is relative to the larger aspect, so rounding alone never produces hairline
    // bars; the tiny floor keeps it above zero when both are near zero.
    const float tolerance = std::max(1e-6f * std::max(std::abs(a), std::abs(b)),
                                     8.0f * std::numeric_limits<float>::min());
    if (std::abs(a - b) < tolerance) return {0.0f, 0.0f, 1.0f, 1.0f};
    if (a > b) {
        // Screen aspect 2 and target 1.6 give width 0.8, with a bar of 0.1 on either side.
        const float width = b / a;
        return {(1.0f - width) / 2.0f, 0.0f, width, 1.0f};
    }
    const float height = a / b;
    return {0.0f, (1.0f - height) / 2.0f, 1.0f, height};
}

std::optional<float> CanvasScaleFor(float width, float height, float referenceWidth,
                                    float referenceHeight) {
    if (width == referenceWidth && height == referenceHeight) return std::nullopt;
    // The smaller ratio makes the whole canvas fit: 540 x 1920 against 1080 x 1920 gives 0.5.
    return std::min(width / referenceWidth, height / referenceHeight);
}

bool IsIPhoneXScreen(int width, int height) { return width == 2436 && height == 1125; }

float FullscreenFactor(float viewWidth, float viewHeight, const glm::vec2& spriteSize) {
    // The sprite's size must not be zero on the side that is divided by.
    return viewWidth >= viewHeight ? viewWidth / spriteSize.x : viewHeight / spriteSize.y;
}

}  // namespace kelkka
