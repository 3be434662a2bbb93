// Where a player put an on-screen touch control: its centre and its side, in the canvas's
// units from the lower left. The rules are plain functions so the editor, the store and the
// tests share them: a control stays whole on the screen and within a size a thumb can use.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct TouchPlacement {
    glm::vec2 centre{0.0f};
    float size = 0.0f;

    bool operator==(const TouchPlacement&) const = default;
};

inline constexpr float kMinTouchSize = 120.0f;  // smaller is missed by a thumb
inline constexpr float kMaxTouchSize = 420.0f;  // larger covers the track ahead

// The size within its bounds (and no larger than the screen), then the centre moved just
// far enough that the whole control lies on a screen of `screen` units.
TouchPlacement ClampPlacement(TouchPlacement placement, glm::vec2 screen);

// "x y size", as the save store keeps it; nullopt for text that is not three finite numbers.
std::string EncodePlacement(const TouchPlacement& placement);
std::optional<TouchPlacement> DecodePlacement(std::string_view text);

}  // namespace platform
