// Shows a finish menu when a three-dimensional body tagged "Player" enters it. The game's
// bodies are all two-dimensional, so in a race it never fires; it holds its menu for scenes.
#pragma once

#include "platform/core/Component.h"

namespace kelkka {

class FinishTrigger : public platform::Component {
public:
    platform::Handle<platform::Object> finishMenu;

    void Reflect(platform::Reflector& r) override;
};

}  // namespace kelkka
