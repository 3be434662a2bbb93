// The rider's body parts, by the tags they carry, and the picture each part wears in an
// outfit: what the race controller dresses the rider in, and a ghost its rider.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace kelkka {

inline constexpr std::array<std::string_view, 7> kRiderParts = {
    "kenka", "saari", "yla_torso", "ala_torso", "hauis", "kypara", "kyynasvarsi"};

// "kuski/<outfit>/<picture>", a resource below "sprites/" without its extension.
std::string OutfitPicture(std::string_view outfit, std::string_view part);

}  // namespace kelkka
