/*
 * Builds the hash inputs and targets of the four score requests by plain joining. Each target
 * function escapes names for the query but passes the raw struct to the matching hash input
 * function, so the hash covers the values as they were before escaping. The two crew requests
 * differ only in their path.
 */
#include "online/protocol/Requests.h"

#include "online/protocol/Summailee.h"
#include "online/protocol/UrlEscape.h"

namespace online::protocol {
namespace {

// The views may point into temporaries, such as an escaped name; these live until the caller's
// full expression ends, and the result is a copy.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (std::string_view part : parts) {
        joined += part;
    }
    return joined;
}

std::string CrewTarget(std::string_view path, std::string_view crew, std::string_view secret) {
    return Join({path, "?", KEY_NAME, "=", UrlEscape(crew), "&", KEY_HASH, "=",
                 Summailee(CrewHashInput(crew, secret))});
}

}  // namespace

std::string LevelName(int course) {
    return std::string(LEVEL_NAME_PREFIX) + std::to_string(course);
}

std::string PostScoreHashInput(const PostScore& post, std::string_view secret) {
    // No separators are added, so order alone fixes the text: "abc", "5.25", "levelcrewtf3" and
    // "tundrafox" become "abc5.25levelcrewtf3tundrafox" followed by the secret.
    return Join({post.name, post.timeText, post.levelName, post.crew, secret});
}

std::string FetchScoresHashInput(const FetchScores& fetch, std::string_view secret) {
    return Join({fetch.levelName, fetch.crew, secret});
}

std::string CrewHashInput(std::string_view crew, std::string_view secret) {
    return Join({crew, secret});
}

std::string PostScoreTarget(const PostScore& post, std::string_view secret) {
    // The time text goes in unescaped, exactly as it is hashed.
    return Join({POST_SCORE_PATH,
                 "?",
                 KEY_NAME,
                 "=",
                 UrlEscape(post.name),
                 "&",
                 KEY_TIME,
                 "=",
                 post.timeText,
                 "&",
                 KEY_POST_LEVEL,
                 "=",
                 UrlEscape(post.levelName),
                 "&",
                 KEY_CREW,
                 "=",
                 UrlEscape(post.crew),
                 "&",
                 KEY_HASH,
                 "=",
                 Summailee(PostScoreHashInput(post, secret))});
}

std::string FetchScoresTarget(const FetchScores& fetch, std::string_view secret) {
    return Join({FETCH_SCORES_PATH, "?", KEY_FETCH_LEVEL, "=", UrlEscape(fetch.levelName), "&",
                 KEY_CREW, "=", UrlEscape(fetch.crew), "&", KEY_HASH, "=",
                 Summailee(FetchScoresHashInput(fetch, secret))});
}

std::string LookUpCrewTarget(std::string_view crew, std::string_view secret) {
    return CrewTarget(LOOK_UP_CREW_PATH, crew, secret);
}

std::string CreateCrewTarget(std::string_view crew, std::string_view secret) {
    return CrewTarget(CREATE_CREW_PATH, crew, secret);
}

}  // namespace online::protocol
