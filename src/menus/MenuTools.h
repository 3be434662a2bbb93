// The main menu's behaviour: takes the music over from the race, gives a new player the
// first-run defaults and every player a crew, keeps the coin label up to date, puts up the
// banner, and offers the operations the menu's buttons call.
#pragma once

#include <memory>
#include <string>

#include "menus/FirstRunDefaults.h"
#include "platform/core/Component.h"

namespace platform {
class AudioSource;
class Template;
class Text;
}  // namespace platform

namespace kelkka {

class MenuTools : public platform::Component {
public:
    platform::Handle<platform::Text> CoinsTXT;
    int id = kFirstRunUpgradeLevel;  // sled 0's upgrade levels on a first run
    std::shared_ptr<platform::Template> manuMusic;
    platform::Handle<platform::AudioSource> musiikki;  // found by the tag "MenuMusic" at start

    // Targets are scene paths ("Canvas/Settings"): buttons pass only texts and numbers.
    void SetTrue(const std::string& target);
    void SetFalse(const std::string& target);
    void ToggleObject(const std::string& target);
    void LoadLevel(const std::string& name);
    void LoadLevelAsync(const std::string& name);
    void OpenGooglePlay(const std::string& packageName);
    void RateAPP(const std::string& packageName);
    void OpenURL(const std::string& url);
    void Exit();
    void GetCoins();

    void Start() override;
    void Update() override;
    // However the menu is left (a load here, the fade into a course), its banner goes too.
    void OnDestroy() override;
    void Reflect(platform::Reflector& r) override;

private:
    void RemoveBanner();
};

}  // namespace kelkka
