// Where the crew's best run comes from: the replay of the top row of the crew's board for a
// course, fetched in the background. The race asks once as it starts and never waits.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelkka {

struct CrewGhostAnswer {
    std::vector<std::uint8_t> replay;  // the file's bytes, unread
    std::string rider;                 // the row's name
};

class CrewGhostSource {
public:
    virtual ~CrewGhostSource() = default;
    // Calls `done` later (in a frame, on the main thread) with the replay, or with nothing
    // when the board has no replay or the fetch failed; at most once, perhaps never.
    virtual void Fetch(int course, std::function<void(std::optional<CrewGhostAnswer>)> done) = 0;
};

}  // namespace kelkka
