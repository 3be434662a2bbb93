// Makes its scene a loader: the main menu loads as soon as it starts.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace kelkka {

class LoadLevel : public platform::Component {
public:
    void LoadMainMenu(const std::string& name);

    void Start() override;
    void Reflect(platform::Reflector& r) override;
};

}  // namespace kelkka
