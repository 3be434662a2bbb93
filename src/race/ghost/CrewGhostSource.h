// Where the crew's best run comes from: the replay of the top row of the crew's board for a
// course, with a pose track to draw it by, fetched in the background. The race asks once as
// it starts and never waits.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "replay/Replay.h"

namespace platform {
class Engine;
}

namespace kelkka {

struct CrewGhostAnswer {
    replay::Replay run;
    std::string rider;  // the name over the ghost
};

class CrewGhostSource {
public:
    using Done = std::function<void(std::optional<CrewGhostAnswer>)>;
    virtual ~CrewGhostSource() = default;
    // Calls `done` later, from Poll, with the run, or with nothing when the board has no
    // replay or the fetch failed; at most once.
    virtual void Fetch(platform::Engine& engine, int course, Done done) = 0;
    // Once a frame, whether or not a race is under way.
    virtual void Poll(platform::Engine& engine) = 0;
};

}  // namespace kelkka
