// Behind the pause menu and the end menus: pause, resume, retry the course, leave for the
// main menu. The "Pause" button (Escape, the pad's Start, or the player's own key) pauses and
// resumes a running race too.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace platform {
class Text;
class VirtualInput;
}  // namespace platform

namespace kelkka {

class Pause : public platform::Component {
public:
    platform::Handle<platform::Object> PauseMen;
    std::string menuLevelName = "MainMenu";
    platform::Handle<platform::Text> loadingText;
    std::string LataaTeksti;

    void Pausing();
    void Resume();
    void Ready() { Resume(); }
    void Retry();
    void Exit();
    // Clears away the race scene's main objects before another scene loads.
    void PutsaaRomut();

    void Start() override;
    void Update() override;
    void Reflect(platform::Reflector& r) override;

private:
    // Only a race that is on pauses, by key or by the pause button: once it ends (finish,
    // crash, empty tank) its slow motion runs out into the end menu, which a resume would
    // cut short or undo, and a replay's re-run, which presses no pause, would not.
    bool RaceIsOn() const;
    platform::VirtualInput* input_ = nullptr;
};

}  // namespace kelkka
