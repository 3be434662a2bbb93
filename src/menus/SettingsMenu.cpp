/*
 * Ties the controls of the settings panel to the saved preferences. Start copies the stored values
 * to the controls, and each Set operation writes one value back. Apart from quality, which also
 * goes to the screen, a change is only saved and shown here; SettingsLoader reads the music
 * volume, distance and coin values when a race starts.
 */
#include "menus/SettingsMenu.h"

#include <string>

#include "menus/GhostSetting.h"
#include "menus/SettingsChoices.h"
#include "platform/core/Object.h"
#include "platform/core/Reflect.h"
#include "platform/render/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

using savedstate::SPrefs;
namespace keys = savedstate::keys;

void SettingsMenu::Reflect(platform::Reflector& r) {
    r.Field("engineVolume", engineVolume);
    r.Field("musicVolume", musicVolume);
    r.Field("showDistance", showDistance);
    r.Field("coinAudio", coinAudio);
    r.Field("ghosts", ghosts);
    r.Field("currentResolution", currentResolution);
    r.Field("currentQuality", currentQuality);
    r.Operation("SetEngineVolume", [this] { SetEngineVolume(); });
    r.Operation("SetMusicVolume", [this] { SetMusicVolume(); });
    r.Operation("SetShowDistance", [this] { SetShowDistance(); });
    r.Operation("SetCoinAudio", [this] { SetCoinAudio(); });
    r.Operation("SetGhosts", [this] { SetGhosts(); });
    r.Operation("SetResolution", [this](int val) { SetResolution(val); });
    r.Operation("SetQualityLevel", [this](int val) { SetQualityLevel(val); });
    r.Operation("Close", [this] { Close(); });
}

void SettingsMenu::Start() {
    // Showing the stored values is not a change: the controls do not call back.
    if (showDistance) showDistance->SetIsOnWithoutNotify(SettingIsOn(SPrefs::GetInt(keys::ShowDistance)));
    if (coinAudio) coinAudio->SetIsOnWithoutNotify(SettingIsOn(SPrefs::GetInt(keys::CoinAudio)));
    if (ghosts) ghosts->SetIsOnWithoutNotify(GhostsOn());
    LabelResolution();
    LabelQuality();
    if (engineVolume) engineVolume->SetValueWithoutNotify(SPrefs::GetFloat(keys::EngineVolume));
    if (musicVolume) musicVolume->SetValueWithoutNotify(SPrefs::GetFloat(keys::MusicVolume));
}

void SettingsMenu::SetEngineVolume() {
    // The value is read from the slider itself; without a slider the stored volume stays as it
    // was.
    if (engineVolume) SPrefs::SetFloat(keys::EngineVolume, engineVolume->value());
}

void SettingsMenu::SetMusicVolume() {
    if (musicVolume) SPrefs::SetFloat(keys::MusicVolume, musicVolume->value());
}

void SettingsMenu::SetShowDistance() {
    // An unassigned toggle arrives in StoreToggle as null, and nothing is stored.
    StartRoutine("SetShowDistance", StoreToggle(showDistance, keys::ShowDistance));
}

void SettingsMenu::SetCoinAudio() {
    StartRoutine("SetCoinAudio", StoreToggle(coinAudio, keys::CoinAudio));
}

void SettingsMenu::SetGhosts() { StartRoutine("SetGhosts", StoreToggle(ghosts, keys::Ghosts)); }

platform::Routine SettingsMenu::StoreToggle(platform::Toggle* toggle, std::string_view key) {
    co_await platform::EndOfFrame{};
    // The state is read after the wait, so the toggle's position at the end of the frame counts:
    // on is stored as 3, off as 0.
    if (toggle) SPrefs::SetInt(key, StoredSetting(toggle->isOn()));
}

void SettingsMenu::SetResolution(int val) {
    // Stored first, because LabelResolution takes the value from the store and not from val.
    SPrefs::SetInt(keys::Resolution, val);
    LabelResolution();
}

void SettingsMenu::SetQualityLevel(int val) {
    SPrefs::SetInt(keys::Quality, val);
    LabelQuality();
    // Makes the choice visible without a restart; ApplyStoredQuality passes the same stored number
    // to the screen at later starts.
    platform::Screen::Of(engine()).SetQualityLevel(val);
}

void SettingsMenu::Close() { object().SetActive(false); }

void SettingsMenu::LabelResolution() {
    const auto label = ResolutionLabel(SPrefs::GetInt(keys::Resolution));
    // A stored value that has no label, such as 3, leaves the text already on the panel.
    if (label && currentResolution) currentResolution->text = std::string(*label);
}

void SettingsMenu::LabelQuality() {
    const auto label = QualityLabel(SPrefs::GetInt(keys::Quality));
    // Only levels 0, 3 and 5 have a label, so a stored 4 changes nothing here.
    if (label && currentQuality) currentQuality->text = std::string(*label);
}

}  // namespace kelkka
