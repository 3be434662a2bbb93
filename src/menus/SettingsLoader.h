// The settings applied in the race scene: the distance bar, the coin sound, the player's own
// keys and the race music, which is started once and kept across scene loads. Every entry
// into a race scene loads the scene a second time, and the run takes place in that second
// copy.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class AudioClip;
class AudioSource;
struct Template;
}  // namespace platform

namespace kelkka {

class SettingsLoader : public platform::Component {
public:
    // The race music's copies carry this name.
    static constexpr const char* kMusicName = "LevelMusic(Clone)";
    // "Loaded" alternates: the first load of an entry stores kFirstCopy and asks for the
    // second copy, which stores kSecondCopy.
    static constexpr int kFirstCopy = 3;
    static constexpr int kSecondCopy = 7;

    platform::Handle<platform::Object> distanceSlider;
    platform::Handle<platform::AudioSource> coinAudio;
    std::shared_ptr<platform::Template> musicPrefab;
    // The course's tune: the race root's is the race tune, a course may set its own.
    std::shared_ptr<platform::AudioClip> musicClip;

    void Start() override;
    void Reflect(platform::Reflector& r) override;

private:
    platform::Routine StartMusic();
};

}  // namespace kelkka
