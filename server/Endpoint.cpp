/*
 * Turns a request path into the Endpoint that it is routed and counted by, and an Endpoint back
 * into a fixed metrics label. Paths must match exactly, except that everything under PLAY_FOLDER
 * is one endpoint.
 */
#include "server/Endpoint.h"

#include "online/protocol/ReplayRequests.h"

namespace scores {

// Expects the path without its query: a '?' left in would fail the exact comparisons.
Endpoint EndpointOf(std::string_view path) {
    using namespace online::protocol;
    if (path == POST_SCORE_PATH) return Endpoint::PostScore;
    if (path == FETCH_SCORES_PATH) return Endpoint::FetchScores;
    if (path == LOOK_UP_CREW_PATH) return Endpoint::LookUpCrew;
    if (path == CREATE_CREW_PATH) return Endpoint::CreateCrew;
    if (path == UPLOAD_REPLAY_PATH) return Endpoint::UploadReplay;
    if (path == REPLAY_BOARD_PATH) return Endpoint::ReplayBoard;
    if (path == DOWNLOAD_REPLAY_PATH) return Endpoint::DownloadReplay;
    if (path == HEALTH_PATH) return Endpoint::Health;
    if (path == READY_PATH) return Endpoint::Ready;
    if (path == METRICS_PATH) return Endpoint::Metrics;
    // Matches the folder itself or something below it: "/play" and "/play/x" do, "/player" does
    // not, as an 'e' follows the prefix. The size is tested first so that the index stays inside
    // the path.
    if (path.substr(0, PLAY_FOLDER.size()) == PLAY_FOLDER &&
        (path.size() == PLAY_FOLDER.size() || path[PLAY_FOLDER.size()] == '/')) {
        return Endpoint::Play;
    }
    return Endpoint::Other;
}

std::string_view EndpointLabel(Endpoint endpoint) {
    using namespace online::protocol;
    switch (endpoint) {
        case Endpoint::PostScore:
            return POST_SCORE_PATH;
        case Endpoint::FetchScores:
            return FETCH_SCORES_PATH;
        case Endpoint::LookUpCrew:
            return LOOK_UP_CREW_PATH;
        case Endpoint::CreateCrew:
            return CREATE_CREW_PATH;
        case Endpoint::UploadReplay:
            return UPLOAD_REPLAY_PATH;
        case Endpoint::ReplayBoard:
            return REPLAY_BOARD_PATH;
        case Endpoint::DownloadReplay:
            return DOWNLOAD_REPLAY_PATH;
        case Endpoint::Health:
            return HEALTH_PATH;
        case Endpoint::Ready:
            return READY_PATH;
        case Endpoint::Metrics:
            return METRICS_PATH;
        // All files of the page share this label, so their names add no metrics lines.
        case Endpoint::Play:
            return PLAY_FOLDER;
        case Endpoint::Other:
            return "other";
    }
    // Reached only by a value that is not an enumerator.
    return "other";
}

}  // namespace scores
