#include "online/HSController.h"

#include "online/ScoreServer.h"
#include "online/protocol/Requests.h"
#include "online/protocol/ScoreList.h"
#include "online/protocol/Summailee.h"
#include "online/protocol/TimeText.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace online {
namespace {

using savedstate::SPrefs;
namespace keys = savedstate::keys;
namespace protocol = online::protocol;

constexpr std::string_view FETCH_ERROR = "There was an error getting the high score: ";
constexpr std::string_view POST_ERROR = "There was an error posting the high score: ";

void LogFailure(std::string_view prefix, std::string_view error) {
    platform::Log(std::string(prefix) + std::string(error));
}

}  // namespace

void HSController::Start() {
    std::string error;
    if (const auto server = LoadScoreServer(engine(), error)) paskahousu = server->secret;
    ReadLevelAndCrew();
}

void HSController::Reflect(platform::Reflector& r) {
    r.Field("addScoreURL", addScoreURL);
    r.Field("highscoreURL", highscoreURL);
    r.Field("level", level);
    r.Field("ajoporukka", ajoporukka);
    r.Operation("HaeAikalista", [this] { HaeAikalista(); });
}

void HSController::ReadLevelAndCrew() {
    level = protocol::LevelName(SPrefs::GetInt(keys::SelectedLevel));
    ajoporukka = SPrefs::GetString(keys::Tiimi);
}

void HSController::HaeAikalista() {
    ReadLevelAndCrew();
    StartRoutine("GetScores", GetScores(level, ajoporukka));
}

void HSController::LaitapisteetKantaan(const std::string& name, float time,
                                       const std::string& /*levelName*/) {
    ReadLevelAndCrew();
    StartRoutine("PostScores", PostScores(name, time, level, ajoporukka));
}

std::string HSController::Summailee(std::string_view pokkura) {
    return protocol::Summailee(pokkura);
}

platform::Routine HSController::GetScores(std::string levelName, std::string crew) {
    std::string error;
    const std::optional<ScoreServer> server = LoadScoreServer(engine(), error);
    if (!server) {
        LogFailure(FETCH_ERROR, error);
        co_return;
    }
    paskahousu = server->secret;
    highscoreURL = server->baseUrl + std::string(protocol::FETCH_SCORES_PATH) + "?";
    const auto request = server->Get(protocol::FetchScoresTarget({levelName, crew}, paskahousu));
    co_await *request;
    if (request->failed()) {
        LogFailure(FETCH_ERROR, request->error());
        co_return;
    }
    kantaanMeniOk = true;
    // The course is read now, not when the request went out.
    const int course = SPrefs::GetInt(keys::SelectedLevel);
    int rank = 0;
    for (const protocol::ScoreLine& line : protocol::ParseScoreList(request->text())) {
        ++rank;
        SPrefs::SetFloat(keys::BestTime(rank, course), line.time);
        SPrefs::SetString(keys::BestNimi(rank, course), line.name);
    }
}

platform::Routine HSController::PostScores(std::string name, float time, std::string levelName,
                                           std::string crew) {
    std::string error;
    const std::optional<ScoreServer> server = LoadScoreServer(engine(), error);
    if (!server) {
        LogFailure(POST_ERROR, error);
        co_return;
    }
    paskahousu = server->secret;
    addScoreURL = server->baseUrl + std::string(protocol::POST_SCORE_PATH) + "?";
    const protocol::PostScore post{name, protocol::FormatTimeText(time), levelName, crew};
    const auto request = server->Get(protocol::PostScoreTarget(post, paskahousu));
    co_await *request;
    // The answer carries nothing: a refused post cannot be told from an accepted one.
    if (request->failed()) LogFailure(POST_ERROR, request->error());
}

}  // namespace online
