// Every scene starts with the shared race flags at their program-start values, so that a
// race never reads what the scene before it left there (a stale speed, a ground contact):
// a race is then the same whether it follows the menu, a retry or nothing at all, which a
// replay's re-run relies on.
#pragma once

#include "platform/core/EngineSystem.h"

namespace kelkka {

class RaceFlagsReset : public platform::EngineSystem {
public:
    void SceneChanging(platform::Engine& engine) override;
};

}  // namespace kelkka
