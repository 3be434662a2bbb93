/*
 * Signs requests and sends them: each method hands its fields and the secret to the protocol's
 * target builder, then passes the resulting target to the one HttpClient the object owns. Answers
 * come back unjudged, refusals included, so tests compare the status themselves. Because
 * everything goes out as a GET, even a replay upload has to fit in the request target.
 */
#include "ScoreClient.h"

#include "online/protocol/ReplayRequests.h"

namespace scores::testing {

using namespace online::protocol;

ScoreClient::ScoreClient(unsigned short port, std::string secret)
    : http_(port), secret_(std::move(secret)) {}

HttpAnswer ScoreClient::Post(const std::string& name, const std::string& timeText,
                             const std::string& level, const std::string& crew) {
    return http_.Get(PostScoreTarget({name, timeText, level, crew}, secret_));
}

HttpAnswer ScoreClient::Fetch(const std::string& level, const std::string& crew) {
    return http_.Get(FetchScoresTarget({level, crew}, secret_));
}

HttpAnswer ScoreClient::LookUp(const std::string& crew) {
    return http_.Get(LookUpCrewTarget(crew, secret_));
}

HttpAnswer ScoreClient::Create(const std::string& crew) {
    return http_.Get(CreateCrewTarget(crew, secret_));
}

HttpAnswer ScoreClient::Upload(const std::string& name, const std::string& timeText,
                               const std::string& level, const std::string& crew,
                               const std::string& replayText) {
    // The inner braces hold the same four fields that Post sends; the replay text follows them and
    // is covered by the signature too.
    return http_.Get(UploadReplayTarget({{name, timeText, level, crew}, replayText}, secret_));
}

HttpAnswer ScoreClient::ReplayBoard(const std::string& level, const std::string& crew) {
    return http_.Get(ReplayBoardTarget({level, crew}, secret_));
}

HttpAnswer ScoreClient::Download(int rank, const std::string& level, const std::string& crew) {
    return http_.Get(DownloadReplayTarget({rank, level, crew}, secret_));
}

}  // namespace scores::testing
