/*
 * Takes each score request through the same stages: parse the query, check the signature, validate
 * the values, then answer from memory or hand the work on. Posts and crew creations also pass rate
 * limits and go to the write queue; reads that memory cannot answer go to the database threads.
 * Replay requests are passed to the replay service. Work that is handed on captures the service
 * itself, so the service must outlive every pending callback.
 */
#include "server/ScoreService.h"

#include <array>
#include <boost/asio/post.hpp>

#include "online/protocol/Requests.h"
#include "online/protocol/Summailee.h"
#include "server/Query.h"
#include "server/Secret.h"
#include "online/protocol/BoardTime.h"
#include "online/protocol/NameRules.h"
#include "server/Validation.h"

namespace scores {
namespace {

using namespace online::protocol;

Reply Refuse(unsigned status, Refusal refusal) { return {status, "", refusal}; }

Reply QueryRefusal(Refusal refusal) { return Refuse(400, refusal); }

const Reply STORE_UNAVAILABLE{503, "", Refusal::StoreUnavailable};

// The order fixes the indexes PostScore uses: name 0, time 1, level 2, crew 3, hash 4. Reordering
// the rows means changing them there too.
constexpr std::array<QueryField, 5> POST_FIELDS{{{KEY_NAME, true},
                                                 {KEY_TIME, false},
                                                 {KEY_POST_LEVEL, true},
                                                 {KEY_CREW, true},
                                                 {KEY_HASH, false}}};
constexpr std::array<QueryField, 3> FETCH_FIELDS{
    {{KEY_FETCH_LEVEL, true}, {KEY_CREW, true}, {KEY_HASH, false}}};
// Shared by LookUpCrew and CreateCrew, which both read the name at 0 and the hash at 1.
constexpr std::array<QueryField, 2> CREW_FIELDS{{{KEY_NAME, true}, {KEY_HASH, false}}};

}  // namespace

// The parts are copied, but nearly all of them are references, so the objects behind them must
// outlive the service.
ScoreService::ScoreService(ServiceParts parts, std::string secret)
    : parts_(parts), secret_(std::move(secret)) {}

// The caller builds hashInput from the request's values and the secret; the request passes if the
// digest of that text matches the hash it sent.
bool ScoreService::Signed(std::string_view hashInput, std::string_view hash) const {
    return HashMatches(Summailee(hashInput), hash);
}

// Exactly one branch receives `later`. A returned reply is the whole answer, and `later` is then
// not called.
std::optional<Reply> ScoreService::Handle(Endpoint endpoint, std::string_view query,
                                          const boost::asio::ip::address& client,
                                          ReplyHandler later) {
    switch (endpoint) {
        case Endpoint::PostScore:
            return PostScore(query, client, std::move(later));
        case Endpoint::FetchScores:
            return FetchScores(query, std::move(later));
        case Endpoint::LookUpCrew:
            return LookUpCrew(query, std::move(later));
        case Endpoint::CreateCrew:
            return CreateCrew(query, client, std::move(later));
        case Endpoint::UploadReplay:
            return parts_.replays.Upload(query, client, std::move(later));
        case Endpoint::ReplayBoard:
            return parts_.replays.Board(query, client, std::move(later));
        case Endpoint::DownloadReplay:
            return parts_.replays.Download(query, client, std::move(later));
        default:
            return Refuse(404, Refusal::NotFound);
    }
}

std::optional<Reply> ScoreService::PostScore(std::string_view query,
                                             const boost::asio::ip::address& client,
                                             ReplyHandler later) {
    QueryValues q = ParseQuery(query, POST_FIELDS);
    if (q.refusal != Refusal::None) return QueryRefusal(q.refusal);
    online::protocol::PostScore post{q.values[0], q.values[1], q.values[2], q.values[3]};
    // The signature covers the values as parsed, so it is checked before any of them is judged or
    // changed.
    if (!Signed(PostScoreHashInput(post, secret_), q.values[4])) {
        return Refuse(403, Refusal::BadHash);
    }
    // Only signed requests count, so junk cannot spend a player's budget.
    if (!parts_.postLimit.Allow(client, post.name) || !parts_.postCeiling.Allow(client)) {
        // The ceiling is asked only if the rider's own limit allows the post. Values are checked
        // afterwards, so a signed post with a bad value still counts.
        return Refuse(429, Refusal::RateLimited);
    }
    // CheckPost fills this in, and the queued write carries this number instead of the text from
    // the query.
    float time = 0;
    if (const Refusal bad = CheckPost(post, parts_.courses, time); bad != Refusal::None) {
        return QueryRefusal(bad);
    }

    // The key and the split test need the post's fields, so both must come before the moves into
    // the op.
    std::string key = TopTenCache::Key(post.levelName, post.crew);
    const bool splittable = HasOtherSplit(post, parts_.courses);
    WriteOp op{WriteOp::Kind::PostScore, std::move(post.name), time, std::move(post.levelName),
               std::move(post.crew), std::move(q.values[4]), "",
               splittable};
    parts_.writes.Submit(std::move(op), [this, key = std::move(key), later = std::move(later)](
                                            std::optional<WriteOutcome> outcome) {
        // No outcome means the write cannot be confirmed, and the cached list is left alone.
        if (!outcome) return later(STORE_UNAVAILABLE);
        switch (*outcome) {
            case WriteOutcome::Stored:
                // Committed: drop the cached list before anyone hears of the post.
                parts_.boards.Invalidate(key);
                return later({200, "", Refusal::None});
            case WriteOutcome::Repeated:
                // The sender sees the same status and empty body as for a stored post; only the
                // refusal field tells them apart. The board's cached list stays.
                return later({200, "", Refusal::Repeated});
            case WriteOutcome::Resplit:
                return later(Refuse(403, Refusal::Resplit));
            default:
                // A post to a crew nobody created is refused: crews come into being only
                // through the create request (see docs/server.md).
                return later(Refuse(404, Refusal::UnknownCrew));
        }
    });
    return std::nullopt;
}

// Serves a board from the cache if it can; otherwise a database thread reads it, fills the cache
// and answers.
std::optional<Reply> ScoreService::FetchScores(std::string_view query, ReplyHandler later) {
    QueryValues q = ParseQuery(query, FETCH_FIELDS);
    if (q.refusal != Refusal::None) return QueryRefusal(q.refusal);
    const online::protocol::FetchScores fetch{q.values[0], q.values[1]};
    if (!Signed(FetchScoresHashInput(fetch, secret_), q.values[2])) {
        return Refuse(403, Refusal::BadHash);
    }
    // Used here only as a test: a level without a fastest time is refused before it can reach the
    // cache or the database.
    if (!parts_.courses.FastestTime(fetch.levelName)) return QueryRefusal(Refusal::BadLevel);
    if (!IsBoardName(fetch.crew)) return QueryRefusal(Refusal::BadCrew);

    std::string key = TopTenCache::Key(fetch.levelName, fetch.crew);
    if (std::shared_ptr<const std::string> cached = parts_.boards.Find(key)) {
        return Reply{200, *cached, Refusal::None};
    }
    // Taken before the read is queued, because a post may commit and invalidate this key while the
    // read runs. A ticket taken afterwards could not show that the list might be older than the
    // post.
    const TopTenCache::Ticket ticket = parts_.boards.BeginFill(key);
    boost::asio::post(parts_.databaseThreads,
                      [this, fetch, key = std::move(key), ticket, later = std::move(later)] {
                          std::shared_ptr<const std::string> body;
                          // Only reading and formatting stand inside the try. If `later` stood
                          // there too, an exception from it would lead to a second call with 503.
                          try {
                              body = std::make_shared<const std::string>(
                                  FormatScoreList(TopTen(fetch.levelName, fetch.crew)));
                          } catch (const std::exception&) {
                              return later(STORE_UNAVAILABLE);
                          }
                          // Filled before answering, so a fetch that follows the answer can
                          // already find the list.
                          parts_.boards.Fill(key, ticket, body);
                          later({200, *body, Refusal::None});
                      });
    return std::nullopt;
}

// Blocks on the store, so it is called from the database threads. The verified board comes as
// replay rows, whose state is dropped here and whose order is kept.
std::vector<ScoreLine> ScoreService::TopTen(const std::string& level,
                                            const std::string& crew) const {
    if (!parts_.verifiedOnly) return parts_.store.TopTen(level, crew);
    std::vector<ScoreLine> lines;
    for (const ReplayRow& row : parts_.store.ReplayBoard(level, crew, true)) {
        lines.push_back({row.name, row.time});
    }
    return lines;
}

std::optional<Reply> ScoreService::LookUpCrew(std::string_view query, ReplyHandler later) {
    QueryValues q = ParseQuery(query, CREW_FIELDS);
    if (q.refusal != Refusal::None) return QueryRefusal(q.refusal);
    std::string crew = std::move(q.values[0]);
    if (!Signed(CrewHashInput(crew, secret_), q.values[1])) return Refuse(403, Refusal::BadHash);
    if (!IsBoardName(crew)) return QueryRefusal(Refusal::BadCrew);
    // A known crew is answered at once, with the same echoed name the database path gives.
    if (parts_.crews.Contains(crew)) return Reply{200, crew, Refusal::None};
    boost::asio::post(parts_.databaseThreads,
                      [this, crew = std::move(crew), later = std::move(later)] {
                          bool exists = false;
                          try {
                              exists = parts_.store.CrewExists(crew);
                          } catch (const std::exception&) {
                              return later(STORE_UNAVAILABLE);
                          }
                          // Only crews that exist are remembered. An absent one is looked up again
                          // each time, since it may be created later.
                          if (exists) parts_.crews.Add(crew);
                          // The name echoed means "exists"; an empty body means it does not.
                          later({200, exists ? crew : "", Refusal::None});
                      });
    return std::nullopt;
}

// Validates before it counts, the reverse of PostScore: a bad name or a known crew uses up no
// creation budget.
std::optional<Reply> ScoreService::CreateCrew(std::string_view query,
                                              const boost::asio::ip::address& client,
                                              ReplyHandler later) {
    QueryValues q = ParseQuery(query, CREW_FIELDS);
    if (q.refusal != Refusal::None) return QueryRefusal(q.refusal);
    std::string crew = std::move(q.values[0]);
    if (!Signed(CrewHashInput(crew, secret_), q.values[1])) return Refuse(403, Refusal::BadHash);
    // Reserved names are refused only for creation; LookUpCrew does not test for them.
    if (!IsBoardName(crew) || IsReservedCrewName(crew)) return QueryRefusal(Refusal::BadCrew);
    // A crew that exists costs nothing to "create" again.
    if (parts_.crews.Contains(crew)) return Reply{200, "", Refusal::None};
    // The empty address puts all clients on one shared budget. It is asked second, so an address
    // over its own limit does not draw on it.
    if (!parts_.createLimit.Allow(client) || !parts_.createsOverall.Allow({})) {
        return Refuse(429, Refusal::RateLimited);
    }
    // The crew is copied, not moved, because the callback needs the name as well. The skeleton
    // goes along for the look-alike outcome handled below.
    WriteOp op{WriteOp::Kind::CreateCrew, "", 0, "", crew, "", ConfusableSkeleton(crew)};
    parts_.writes.Submit(std::move(op), [this, crew, later = std::move(later)](
                                            std::optional<WriteOutcome> outcome) {
        if (!outcome) return later(STORE_UNAVAILABLE);
        if (*outcome == WriteOutcome::LookAlike) return later(Refuse(409, Refusal::LookAlike));
        // Remembered only after the writer has answered, so a lookup does not echo a crew whose
        // write failed. Any outcome other than LookAlike counts as success.
        parts_.crews.Add(crew);
        later({200, "", Refusal::None});
    });
    return std::nullopt;
}

// The ping queues behind other database work, so a busy pool delays the answer.
void ScoreService::CheckHealth(ReplyHandler later) {
    boost::asio::post(parts_.databaseThreads, [this, later = std::move(later)] {
        try {
            parts_.store.Ping();
        } catch (const std::exception&) {
            return later(STORE_UNAVAILABLE);
        }
        later({200, "ok\n", Refusal::None});
    });
}

void ScoreService::CheckReady(ReplyHandler later) {
    parts_.writes.Submit({WriteOp::Kind::Probe, "", 0, "", "", "", ""},
                         [later = std::move(later)](std::optional<WriteOutcome> outcome) {
                             // Any outcome counts as ready, whatever its value; only a missing one
                             // gives 503.
                             later(outcome ? Reply{200, "ready\n", Refusal::None}
                                           : STORE_UNAVAILABLE);
                         });
}

}  // namespace scores
