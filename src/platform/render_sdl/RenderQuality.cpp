#include "platform/render_sdl/RenderQuality.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kGlowRadiusPerRootRange = 0.15f;
// An intensity of 8 gives about two-thirds of the brightest glow.
constexpr float kIntensityScale = 8.0f;
// Even the strongest light lets the scene show through its glow.
constexpr float kBrightest = 0.6f;
}  // namespace

const QualityLevel& QualityLevelAt(int index) {
    return kQualityLevels[static_cast<size_t>(
        std::clamp(index, 0, static_cast<int>(kQualityLevels.size()) - 1))];
}

float GlowRadius(float range) { return kGlowRadiusPerRootRange * std::sqrt(std::max(range, 0.0f)); }

float GlowAlpha(float intensity) {
    return kBrightest * (1.0f - std::exp(-std::max(intensity, 0.0f) / kIntensityScale));
}

}  // namespace platform
