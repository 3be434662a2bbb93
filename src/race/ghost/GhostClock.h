// The clock a ghost rides on: scene seconds since the race clock started, going on through
// an ending's slow motion and standing still in a pause. Before the start there is none.
#pragma once

#include <optional>

namespace kelkka {

class GameManager;

std::optional<float> GhostClock(const GameManager& gm);

}  // namespace kelkka
