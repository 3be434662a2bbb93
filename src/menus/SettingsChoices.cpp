/*
 * Translates between stored integers and their meaning on the settings panel, without any state.
 * SettingIsOn and StoredSetting must keep sharing kOn, or a toggle saved as on would read back as
 * off.
 */
#include "menus/SettingsChoices.h"

namespace kelkka {

namespace {
constexpr int kOn = 3;
constexpr int kOff = 0;
}  // namespace

bool SettingIsOn(int stored) { return stored == kOn; }

int StoredSetting(bool on) { return on ? kOn : kOff; }

std::optional<std::string_view> ResolutionLabel(int choice) {
    switch (choice) {
        case 0: return "500P";
        case 1: return "720P";
        case 2: return "1080P";
        default: return std::nullopt;
    }
}

std::optional<std::string_view> QualityLabel(int level) {
    switch (level) {
        case 0: return "Low";
        case 3: return "Medium";
        case 5: return "High";
        default: return std::nullopt;
    }
}

}  // namespace kelkka
