// The player's own places and sizes for the on-screen touch controls: each race puts every
// control where the save store says
// ("TouchThrottle", "TouchBrake", "TouchTiltLeft", "TouchTiltRight"), and the pause menu's
// "Move controls" hands the controls to the player's fingers until "Done"; every finished
// drag or pinch is stored at once, let go under the head-up display and off the move bar,
// and "Reset" puts them back where the race template does.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/pointer/TouchPlacement.h"

namespace platform {
class Object;
class RectTransform;
class TouchControls;
class VirtualButton;
}  // namespace platform

namespace kelkka {

// The save store key of the touch control named `control`, or empty for one it does not keep.
std::string_view TouchPlacementKey(std::string_view control);

class TouchLayout : public platform::Component {
public:
    platform::Handle<platform::TouchControls> controls;
    platform::Handle<platform::Object> pauseMenu;   // hidden while the controls are moved
    platform::Handle<platform::Object> moveButton;  // in the pause menu; shown on touch screens
    platform::Handle<platform::Object> moveBar;     // "Done" and "Reset", shown while moving
    // The read-outs at the top of the screen: the controls rest below the lowest of them.
    std::vector<platform::Handle<platform::RectTransform>> hud;

    void Move();
    void Done();
    void Reset();

    void Start() override;
    // A race resumed some other way (the pause key) ends moving too.
    void Update() override;
    void Reflect(platform::Reflector& r) override;

private:
    struct Default {
        platform::Handle<platform::VirtualButton> control;
        platform::TouchPlacement placement;
    };
    // Every control put under the read-outs and off the move bar.
    void KeepControlsClear(platform::VirtualButton& moved);
    void Save();

    std::vector<Default> defaults_;
};

}  // namespace kelkka
