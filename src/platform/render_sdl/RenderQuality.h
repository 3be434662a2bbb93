// The table of rendering quality levels (the index the settings choose, 0 to 5) and how a
// light's range and intensity become the size and strength of its glow.
#pragma once

#include <array>
#include <string_view>

namespace platform {

enum class TextureFilter { Nearest = 0, Linear = 1, Best = 2 };

struct QualityLevel {
    std::string_view name;
    float particleShare;   // share of the live particles drawn
    TextureFilter filter;  // how pictures are sampled when scaled
    float textureScale;    // SVG pictures are rasterised at this multiple of their size
    bool glows;            // lights drawn as additive glows
};

inline constexpr std::array<QualityLevel, 6> kQualityLevels = {{
    {"Fastest", 0.25f, TextureFilter::Nearest, 0.5f, false},
    {"Fast", 0.5f, TextureFilter::Nearest, 0.5f, false},
    {"Simple", 0.5f, TextureFilter::Linear, 0.75f, true},
    {"Good", 0.75f, TextureFilter::Linear, 1.0f, true},
    {"Beautiful", 1.0f, TextureFilter::Best, 1.0f, true},
    {"Fantastic", 1.0f, TextureFilter::Best, 1.5f, true},
}};

// The level for an index, clamped to the table.
const QualityLevel& QualityLevelAt(int index);

// A light of range r glows out to this radius in world units: the glow grows with the
// square root of the range, so a headlight's range of 100 stays a few units wide while a
// brake light's 5 against 20 still reads as twice the size.
float GlowRadius(float range);
// Opacity of the glow's centre for an intensity: 0 for a dark light, approaching 0.6.
float GlowAlpha(float intensity);

}  // namespace platform
