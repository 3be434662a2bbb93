// The settings' stored forms: two-state settings as 3 (on) or 0 (off), and the labels the
// panel shows for the resolution and quality choices.
#pragma once

#include <optional>
#include <string_view>

namespace kelkka {

// On exactly when the stored value is 3; anything else, a missing key included, is off.
bool SettingIsOn(int stored);
int StoredSetting(bool on);

// "500P", "720P", "1080P" for 0, 1, 2; nullopt for any other value.
std::optional<std::string_view> ResolutionLabel(int choice);
// "Low", "Medium", "High" for the quality levels 0, 3, 5; nullopt for any other value.
std::optional<std::string_view> QualityLabel(int level);

}  // namespace kelkka
