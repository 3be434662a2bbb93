// The paths the server answers, as counted in the metrics.
#pragma once

#include <string_view>

namespace scores {

enum class Endpoint { PostScore, FetchScores, LookUpCrew, CreateCrew, UploadReplay, ReplayBoard,
                      DownloadReplay, Health, Ready, Metrics, Play, Other };

inline constexpr int ENDPOINT_COUNT = static_cast<int>(Endpoint::Other) + 1;

inline constexpr std::string_view HEALTH_PATH = "/healthz";
inline constexpr std::string_view READY_PATH = "/readyz";
inline constexpr std::string_view METRICS_PATH = "/metrics";
// The game's page and its files, under this folder (PlayFiles).
inline constexpr std::string_view PLAY_FOLDER = "/play";

Endpoint EndpointOf(std::string_view path);
// The path as a metrics label; "other" for everything unknown, so strangers cannot grow
// the label set.
std::string_view EndpointLabel(Endpoint endpoint);

}  // namespace scores
