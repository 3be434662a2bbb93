// Closes the game: on a release of the "Quit" button (Escape, a phone's back key), from a
// bound control, or on a press on its own object's collider.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class VirtualInput;
}

namespace kelkka {

class Quit : public platform::Component {
public:
    void QuitProgram();

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void Reflect(platform::Reflector& r) override;

private:
    platform::VirtualInput* input_ = nullptr;
};

}  // namespace kelkka
