// Enter and Escape in a menu scene or a race's menus (the pad's A and B too). Escape closes the topmost open
// panel (its close button, so the panel closes as a tap would close it); with none open it
// asks before quitting (shows `quitPanel`) or presses `escapeButton` (the garage's way
// home). Enter presses the topmost open panel's main button, or the menu's `enterButton`
// with none open. A control selected with Tab or the pad's d-pad takes Enter itself, as
// the pointer layer activates it. Where the game cannot quit itself (a web page, left by
// closing its tab) the `quitButton` is hidden and Escape asks nothing.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class Button;
class Object;
class PointerInput;
class VirtualInput;
}  // namespace platform

namespace kelkka {

class MenuPanelKeys;

class MenuKeys : public platform::Component {
public:
    platform::Handle<platform::Object> quitPanel;
    platform::Handle<platform::Object> quitButton;
    platform::Handle<platform::Button> escapeButton;
    platform::Handle<platform::Button> enterButton;
    // In a race a key that drives or pauses (the pad's A is the throttle, Enter may be the
    // player's pause key) is that and not Enter.
    bool raceKeysFirst = false;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void Reflect(platform::Reflector& r) override;

private:
    // The first of this object's children whose panel is open; children are listed topmost
    // first.
    MenuPanelKeys* TopPanel() const;
    void Escape();
    void Enter();
    bool EnterPressed() const;

    platform::VirtualInput* input_ = nullptr;
    platform::PointerInput* pointers_ = nullptr;
    bool selectedBefore_ = false;  // a control was selected as this frame's keys arrived
};

}  // namespace kelkka
