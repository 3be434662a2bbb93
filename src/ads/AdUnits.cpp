/*
 * Looks advert unit ids up in the game settings and passes on only those that meet the plugin's
 * form check. AdUnitOrLog wraps ReadAdUnit for callers that carry on without an id.
 */
#include "ads/AdUnits.h"

#include "ads/plugin/AdPlugin.h"
#include "platform/core/Log.h"
#include "platform/services/settings/Settings.h"

namespace ads {

std::optional<std::string> ReadAdUnit(std::string_view setting, std::string& error) {
    std::string unit;
    try {
        unit = platform::Settings::Game().GetString(setting);
    } catch (const platform::SettingsError& e) {
        // A settings failure is turned into the error text here, so callers handle it the same way
        // as a malformed id.
        error = e.what();
        return std::nullopt;
    }
    if (!platform::IsAdUnitId(unit)) {
        error = "setting " + std::string(setting) + " (or " +
                platform::Settings::EnvironmentName(setting) +
                ") is not an advert unit id of the form ca-app-pub-<16 digits>/<10 digits>";
        return std::nullopt;
    }
    return unit;
}

std::string AdUnitOrLog(std::string_view setting) {
    std::string error;
    if (auto unit = ReadAdUnit(setting, error)) return *unit;
    platform::LogError("Advert settings: " + error);
    return {};
}

}  // namespace ads
