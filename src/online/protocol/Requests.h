// The score server's four signed GET requests: script paths, query keys, hash inputs and
// request targets. The game builds targets with these; the server checks against them.
#pragma once

#include <string>
#include <string_view>

namespace online::protocol {

inline constexpr std::string_view POST_SCORE_PATH = "/fox/addscorecrewtf.php";
inline constexpr std::string_view FETCH_SCORES_PATH = "/fox/displaycrewscorestf.php";
inline constexpr std::string_view LOOK_UP_CREW_PATH = "/fox/haeajoporukkatf.php";
inline constexpr std::string_view CREATE_CREW_PATH = "/fox/lisaaajoporukkatf.php";

// Query keys. The fetch spells its level key "levelName", the post "levelname".
inline constexpr std::string_view KEY_NAME = "name";
inline constexpr std::string_view KEY_TIME = "time";
inline constexpr std::string_view KEY_POST_LEVEL = "levelname";
inline constexpr std::string_view KEY_FETCH_LEVEL = "levelName";
inline constexpr std::string_view KEY_CREW = "ajoporukka";
inline constexpr std::string_view KEY_HASH = "hash";

// The public crew every player starts in.
inline constexpr std::string_view DEFAULT_CREW = "tundrafox";
inline constexpr std::string_view LEVEL_NAME_PREFIX = "levelcrewtf";

// "levelcrewtf" followed by the course index in decimal.
std::string LevelName(int course);

struct PostScore {
    std::string name;
    std::string timeText;  // FormatTimeText of the race time; hashed and sent as it is
    std::string levelName;
    std::string crew;
};

struct FetchScores {
    std::string levelName;
    std::string crew;
};

// What each request's hash covers: the raw values in wire order, the secret last.
std::string PostScoreHashInput(const PostScore& post, std::string_view secret);
std::string FetchScoresHashInput(const FetchScores& fetch, std::string_view secret);
// Lookup and create both sign the crew name alone.
std::string CrewHashInput(std::string_view crew, std::string_view secret);

// Script path and signed query, e.g. "/fox/haeajoporukkatf.php?name=abc&hash=…"; the game
// puts its base URL in front.
std::string PostScoreTarget(const PostScore& post, std::string_view secret);
std::string FetchScoresTarget(const FetchScores& fetch, std::string_view secret);
std::string LookUpCrewTarget(std::string_view crew, std::string_view secret);
std::string CreateCrewTarget(std::string_view crew, std::string_view secret);

}  // namespace online::protocol
