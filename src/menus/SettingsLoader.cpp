/*
 * Puts the stored settings into effect as a race scene starts and sees to the music object. Start
 * applies them in both copies of the scene, then lets the stored Loaded value decide whether to
 * load again, and leaves the music to a routine at the end of the frame.
 */
#include "menus/SettingsLoader.h"

#include "menus/PlayerKeys.h"
#include "menus/SettingsChoices.h"
#include "menus/StoredQuality.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace kelkka {

using savedstate::SPrefs;
namespace keys = savedstate::keys;


void SettingsLoader::Reflect(platform::Reflector& r) {
    r.Field("distanceSlider", distanceSlider);
    r.Field("coinAudio", coinAudio);
    r.Field("musicPrefab", musicPrefab);
    r.Field("musicClip", musicClip);
}

void SettingsLoader::Start() {
    // The player's own keys drive this race, however it was entered.
    ApplyPlayerKeys(engine());
    ApplyStoredQuality(engine());
    if (distanceSlider) distanceSlider->SetActive(SettingIsOn(SPrefs::GetInt(keys::ShowDistance)));
    if (coinAudio) coinAudio->SetVolume(SettingIsOn(SPrefs::GetInt(keys::CoinAudio)) ? 1.0f : 0.0f);
    // From a stored 7, or no value, the first copy asks for a reload and stores 3; the second
    // reads 3, stores 7 and stays, ready for the next entry.
    if (SPrefs::GetInt(keys::Loaded) == SettingsLoader::kFirstCopy) {
        SPrefs::SetInt(keys::Loaded, SettingsLoader::kSecondCopy);
    } else {
        engine().LoadScene(engine().activeSceneName());
        SPrefs::SetInt(keys::Loaded, SettingsLoader::kFirstCopy);
    }
    StartRoutine("StartMusic", StartMusic());
}

platform::Routine SettingsLoader::StartMusic() {
    co_await platform::EndOfFrame{};
    platform::Object* music = Find(kMusicName);
    if (!music && musicPrefab) {
        music = &engine().Instantiate(musicPrefab->name, {0, 0, 0});
        // Surviving scene loads lets the Find of a later Start return this object instead of a
        // second one being made.
        music->DontDestroyOnLoad();
    }
    if (!music) co_return;
    if (auto* source = music->GetComponent<platform::AudioSource>()) {
        source->SetVolume(SPrefs::GetFloat(keys::MusicVolume));
        // A retry keeps the tune running; only a course with another tune changes it.
        if (musicClip && source->clip != musicClip) {
            source->clip = musicClip;
            source->Play();
        }
    }
}

}  // namespace kelkka
