// The settings panel of the menu: shows the stored settings on its controls when it opens
// and stores every change at once; a quality choice also switches the rendering quality.
#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace platform {
class Slider;
class Text;
class Toggle;
}  // namespace platform

namespace kelkka {

class SettingsMenu : public platform::Component {
public:
    platform::Handle<platform::Slider> engineVolume;
    platform::Handle<platform::Slider> musicVolume;
    platform::Handle<platform::Toggle> showDistance;
    platform::Handle<platform::Toggle> coinAudio;
    platform::Handle<platform::Toggle> ghosts;  // earlier runs riding along
    platform::Handle<platform::Text> currentResolution;
    platform::Handle<platform::Text> currentQuality;

    void SetEngineVolume();
    void SetMusicVolume();
    void SetShowDistance();
    void SetCoinAudio();
    void SetGhosts();
    void SetResolution(int val);
    void SetQualityLevel(int val);
    // The panel's close button: hides the panel this component sits on.
    void Close();

    void Start() override;
    void Reflect(platform::Reflector& r) override;

private:
    // The toggle's state is stored once the frame that changed it is over.
    platform::Routine StoreToggle(platform::Toggle* toggle, std::string_view key);
    void LabelResolution();
    void LabelQuality();
};

}  // namespace kelkka
