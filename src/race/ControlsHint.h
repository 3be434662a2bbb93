// The controls shown on a player's first ride: the keys (or, on a touch screen, what the
// on-screen controls do) over the race until a few seconds after the clock starts. Then
// "ControlsShown" is stored and later rides start without them. While the player moves the
// touch controls the hint steps aside, so it never lies over a control being placed.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Object;
class Text;
class TouchControls;
}  // namespace platform

namespace kelkka {

class GameManager;

class ControlsHint : public platform::Component {
public:
    static constexpr float SHOWN_AFTER_START = 5.0f;  // seconds of race time

    platform::Handle<platform::Object> panel;
    platform::Handle<platform::Text> label;
    platform::Handle<GameManager> gameManager;
    platform::Handle<platform::TouchControls> controls;  // none: nothing to step aside for

    void Start() override;
    void Update() override;
    void Reflect(platform::Reflector& r) override;

private:
    bool showing_ = false;
};

}  // namespace kelkka
