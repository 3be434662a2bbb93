/*
 * Decides from the values alone, with the course table for fastest times, whether a post is
 * acceptable, whether a crew name is reserved and whether a post's joined text is ambiguous.
 * CheckPost and HasOtherSplit apply the same name, time and course rules, so a rule changed in one
 * must change in the other, or the search for other splits would no longer match what is accepted.
 */
#include "server/Validation.h"

#include "online/protocol/BoardTime.h"
#include "online/protocol/NameRules.h"
#include "online/protocol/Requests.h"

namespace scores {

bool IsReservedCrewName(std::string_view crew) {
    const std::string_view prefix = online::protocol::LEVEL_NAME_PREFIX;
    // Goes on after a prefix without a digit, stepping one character at a time, because a later
    // one may have it: "levelcrewtflevelcrewtf3" is caught at its second prefix.
    for (std::size_t at = crew.find(prefix); at != std::string_view::npos;
         at = crew.find(prefix, at + 1)) {
        const std::size_t next = at + prefix.size();
        if (next < crew.size() && crew[next] >= '0' && crew[next] <= '9') return true;
    }
    return false;
}

bool HasOtherSplit(const online::protocol::PostScore& post, const Courses& courses) {
    using namespace online::protocol;
    const std::string joined = post.name + post.timeText + post.levelName + post.crew;
    // A level name is "levelcrewtf" and a course number; the time ends where it starts and
    // is a dozen characters at most.
    constexpr std::size_t LONGEST_TIME_TEXT = 12;
    const std::string_view text = joined;
    // Every place the prefix occurs is tried, as a name or crew may contain it too.
    for (std::size_t level = text.find(LEVEL_NAME_PREFIX); level != std::string_view::npos;
         level = text.find(LEVEL_NAME_PREFIX, level + 1)) {
        // The level name takes at least one character after the prefix, and at least one is left
        // for the crew.
        for (std::size_t end = level + LEVEL_NAME_PREFIX.size() + 1; end < text.size(); ++end) {
            const std::string_view levelName = text.substr(level, end - level);
            const std::optional<float> fastest = courses.FastestTime(levelName);
            if (!fastest) continue;
            const std::string_view crew = text.substr(end);
            // Starting at 1 keeps the name from being empty. For "Ann945.25" before the level
            // name, level is 9, so start runs from 1 to 8; start 4 gives "Ann9" and "45.25".
            for (std::size_t start = level > LONGEST_TIME_TEXT ? level - LONGEST_TIME_TEXT : 1;
                 start < level; ++start) {
                const std::string_view name = text.substr(0, start);
                const std::string_view time = text.substr(start, level - start);
                // The crew needs no comparing: with the other three parts equal, the rest of the
                // text is equal as well.
                if (name == post.name && time == post.timeText && levelName == post.levelName) {
                    continue;  // the post itself
                }
                const std::optional<float> seconds = ParseBoardTimeText(time);
                if (seconds && *seconds >= *fastest && IsBoardName(name) && IsBoardName(crew)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The first rule broken decides the refusal, and `time` is left untouched unless all of them hold.
// A time equal to the fastest one passes.
Refusal CheckPost(const online::protocol::PostScore& post, const Courses& courses, float& time) {
    if (!online::protocol::IsBoardName(post.name)) return Refusal::BadName;
    const std::optional<float> fastest = courses.FastestTime(post.levelName);
    if (!fastest) return Refusal::BadLevel;
    const std::optional<float> parsed = online::protocol::ParseBoardTimeText(post.timeText);
    if (!parsed) return Refusal::BadTime;
    if (*parsed < *fastest) return Refusal::ImplausibleTime;
    if (!online::protocol::IsBoardName(post.crew)) return Refusal::BadCrew;
    time = *parsed;
    return Refusal::None;
}

}  // namespace scores
