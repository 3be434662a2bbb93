// The advert unit identifiers, from the settings (data/settings.json, each overridable by
// environment, e.g. KELKKA_ADS_BANNER_UNIT_ID). Each must be in the network's form.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ads {

inline constexpr std::string_view BANNER_UNIT = "ads.banner_unit_id";
inline constexpr std::string_view INTERSTITIAL_UNIT = "ads.interstitial_unit_id";
inline constexpr std::string_view REWARDED_VIDEO_UNIT = "ads.rewarded_video_unit_id";
// The unit of the log-only listener on the network's own rewarded-video interface.
inline constexpr std::string_view LISTENER_REWARDED_VIDEO_UNIT =
    "ads.listener_rewarded_video_unit_id";

// The unit id of a setting. nullopt with `error` set when it is missing or not in the
// network's form; the error names the setting, never the value.
std::optional<std::string> ReadAdUnit(std::string_view setting, std::string& error);

// ReadAdUnit, with a failure written to the log: "" then.
std::string AdUnitOrLog(std::string_view setting);

}  // namespace ads
