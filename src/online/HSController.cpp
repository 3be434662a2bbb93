/*
 * Exchanges high scores with the score server: fetches a board into the save store, posts times
 * and keeps posts worth retrying in an outbox. HaeAikalista and LaitapisteetKantaan reread course
 * and crew, then start a routine whose handle goes into exchanges_. GetScores and Deliver each
 * load the server settings afresh, and on success call SendOneQueued, which may start one waiting
 * post. RemoveWhenDone belongs after the last request, since the component destroys itself once
 * the listed exchanges have ended.
 */
#include "online/HSController.h"

#include "platform/core/Engine.h"

#include "online/PostOutbox.h"
#include "online/ScoreServer.h"
#include "online/protocol/BoardTime.h"
#include "online/protocol/NameRules.h"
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

// Ten lines of 32 characters are under 1.5 KB: no answer grows the save store by more.
const platform::HttpLimits FETCH_LIMITS{10, 20, 16 * 1024};

// Waiting posts go out one per answer of the server, at most two a minute.
constexpr double QUEUED_SEND_INTERVAL_SECONDS = 30;

void LogFailure(std::string_view prefix, std::string_view error) {
    platform::Log(std::string(prefix) + std::string(error));
}

}  // namespace

void HSController::Start() {
    std::string error;
    // A failed load is passed over without a log line here; GetScores and Deliver load again and
    // report it.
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
    exchanges_.push_back(StartRoutine("GetScores", GetScores(level, ajoporukka)));
}

void HSController::LaitapisteetKantaan(const std::string& name, float time,
                                       const std::string& /*levelName*/) {
    // The course comes from the store; the caller's level name is ignored.
    ReadLevelAndCrew();
    exchanges_.push_back(StartRoutine("PostScores", PostScores(name, time, level, ajoporukka)));
}

void HSController::RemoveWhenDone() { StartRoutine(RemoveAfterExchanges()); }

// The index, and the size read anew on each pass, let exchanges_ grow during a wait, which could
// invalidate iterators. Destroying the component comes last, as nothing of it may be used
// afterwards.
platform::Routine HSController::RemoveAfterExchanges() {
    // An exchange may set off another (a queued post) before it ends: wait for each in turn.
    for (size_t i = 0; i < exchanges_.size(); ++i) co_await RoutineEnded(exchanges_[i]);
    engine().Destroy(*this);
}

std::string HSController::Summailee(std::string_view pokkura) {
    return protocol::Summailee(pokkura);
}

// Both strings are taken by value, so a later ReadLevelAndCrew cannot change them while the
// routine is suspended.
platform::Routine HSController::GetScores(std::string levelName, std::string crew) {
    std::string error;
    const std::optional<ScoreServer> server = LoadScoreServer(engine(), error);
    if (!server) {
        LogFailure(FETCH_ERROR, error);
        co_return;
    }
    paskahousu = server->secret;
    highscoreURL = server->baseUrl + std::string(protocol::FETCH_SCORES_PATH) + "?";
    const auto request =
        server->Get(protocol::FetchScoresTarget({levelName, crew}, paskahousu), FETCH_LIMITS);
    co_await *request;
    if (request->failed()) {
        LogFailure(FETCH_ERROR, request->error());
        co_return;
    }
    // Reached only when the request did not fail. The server is evidently answering, so a waiting
    // post is tried next.
    kantaanMeniOk = true;
    SendOneQueued();
    // The course is read now, not when the request went out.
    const int course = SPrefs::GetInt(keys::SelectedLevel);
    const protocol::BoardRows list = protocol::ParseBoardRows(request->text());
    if (list.dropped > 0) {
        platform::Log("The high score list had " + std::to_string(list.dropped) +
                      " lines that no board holds; they were not stored");
    }
    int rank = 0;
    for (const protocol::ScoreLine& line : list.rows) {
        // Ranks count from 1: the first row goes to BestTime(1, course), the entry the start panel
        // shows.
        ++rank;
        SPrefs::SetFloat(keys::BestTime(rank, course), line.time);
        SPrefs::SetString(keys::BestNimi(rank, course), line.name);
    }
}

// Prepares the post and returns Deliver's routine, without being a coroutine itself. A name or
// crew that cannot be normalised is passed on unchanged and left to Deliver's check.
platform::Routine HSController::PostScores(std::string name, float time, std::string levelName,
                                           std::string crew) {
    // Names go out in the form a board holds them.
    return Deliver({protocol::NormalisedName(name).value_or(name), protocol::FormatTimeText(time),
                    std::move(levelName), protocol::NormalisedName(crew).value_or(crew)},
                   false);
}

// Sends one post and settles what becomes of it. At most three requests go out: the post, one
// creation of a missing crew, and the post again. The queued flag tells whether the post came from
// the outbox, and so whether it may have to be added there or removed.
platform::Routine HSController::Deliver(protocol::PostScore post, bool queued) {
    std::string error;
    const std::optional<ScoreServer> server = LoadScoreServer(engine(), error);
    if (!server) {
        LogFailure(POST_ERROR, error);
        co_return;
    }
    if (!protocol::IsBoardName(post.name) || !protocol::IsBoardName(post.crew) ||
        !protocol::ParseBoardTimeText(post.timeText)) {
        LogFailure(POST_ERROR, "no board holds the name, crew or time; it is not sent");
        co_return;
    }
    paskahousu = server->secret;
    addScoreURL = server->baseUrl + std::string(protocol::POST_SCORE_PATH) + "?";
    // The crew in post may be switched to the default below. The outbox needs the unchanged post,
    // both to keep the player's crew for a later try and to name the entry to remove.
    const protocol::PostScore original = post;
    bool triedCreate = false;
    for (;;) {
        const auto request = server->Get(protocol::PostScoreTarget(post, paskahousu));
        co_await *request;
        PostFate fate = PostFateOf(*request);
        if (fate == PostFate::Refused && request->status() == 404 && !triedCreate &&
            post.crew != protocol::DEFAULT_CREW) {
            // The crew was never created (a create refused or lost on the way): create it
            // now, and post again.
            triedCreate = true;
            platform::Log("The crew \"" + post.crew + "\" is not on the score server; creating it");
            const auto create = server->Get(protocol::CreateCrewTarget(post.crew, paskahousu));
            co_await *create;
            // From here the create's fate stands in for the post's: delivered posts again to the
            // crew, refused falls back to the default crew, and retry goes on below to keep the
            // original for later.
            fate = PostFateOf(*create);
            if (fate == PostFate::Delivered) continue;
            if (fate == PostFate::Refused) {
                platform::Log("The crew \"" + post.crew + "\" cannot be created (" +
                              create->error() + "); the time goes to the public board");
                post.crew = std::string(protocol::DEFAULT_CREW);
                continue;
            }
        }
        if (request->failed()) LogFailure(POST_ERROR, request->error());
        if (fate == PostFate::Retry) {
            // A queued post is still in the outbox, so adding it again would double it.
            if (!queued && !outbox::Add(original)) {
                platform::Log("The oldest high score waiting to be sent was dropped to make room");
            }
        } else {
            if (fate == PostFate::Refused) {
                platform::Log("The score server refused the high score of \"" + original.name +
                              "\"; it is not sent again");
            }
            // Delivered or refused, the post is settled and leaves the outbox; after a retry it
            // stays there.
            if (queued) outbox::RemoveOldest(original);
        }
        if (fate == PostFate::Delivered) SendOneQueued();
        co_return;
    }
}

void HSController::SendOneQueued() {
    // The interval outlasts a request's time-out, so no two queued posts are ever in flight
    // together. A clock behind the last send is a new engine's.
    const double now = time().unscaledTime();
    // With the last send at 100, a call at 120 returns and one at 130 goes on; a call at 5 goes on
    // too, being behind the last send.
    if (now >= lastQueuedSend && now - lastQueuedSend < QUEUED_SEND_INTERVAL_SECONDS) return;
    const std::optional<protocol::PostScore> oldest = outbox::Oldest();
    if (!oldest) return;
    // Noted before the routine starts, so another call finds the interval already running.
    lastQueuedSend = now;
    // Listed with the other exchanges, so that RemoveAfterExchanges waits for it too.
    exchanges_.push_back(StartRoutine("DeliverQueued", Deliver(*oldest, true)));
}

}  // namespace online
