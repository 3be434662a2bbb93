// The rules of the four score requests (and the way to the replay requests): check the signature, validate every value, then
// read boards through the cache or queue changes for the writer.
#pragma once

#include <boost/asio/ip/address.hpp>
#include <boost/asio/thread_pool.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "server/Courses.h"
#include "server/Endpoint.h"
#include "server/KnownCrews.h"
#include "server/RateLimiter.h"
#include "server/ReplayService.h"
#include "server/Reply.h"
#include "server/ScoreStore.h"
#include "server/TopTenCache.h"
#include "server/WriteQueue.h"

namespace scores {

struct ServiceParts {
    ScoreStore& store;
    WriteQueue& writes;
    TopTenCache& boards;
    KnownCrews& crews;
    const Courses& courses;
    RateLimiter& postLimit;     // per address and rider name
    RateLimiter& postCeiling;   // per address, for all its riders together
    RateLimiter& createLimit;   // per address
    RateLimiter& createsOverall;  // all addresses together
    boost::asio::thread_pool& databaseThreads;  // blocking reads run here, off the event loops
    ReplayService& replays;
    bool verifiedOnly;  // a board lists only rows whose replay is verified
};

class ScoreService {
public:
    ScoreService(ServiceParts parts, std::string secret);

    // Answers a request to one of the four script paths. Returns the reply when it is ready
    // at once (a refusal, a cached board, a known crew); otherwise returns nothing and calls
    // `later` exactly once.
    std::optional<Reply> Handle(Endpoint endpoint, std::string_view query,
                                const boost::asio::ip::address& client, ReplyHandler later);
    // /healthz: whether the database answers. Always through `later`.
    void CheckHealth(ReplyHandler later);
    // /readyz: whether a write commits now, through the same writer as the posts. Always
    // through `later`.
    void CheckReady(ReplyHandler later);

private:
    std::optional<Reply> PostScore(std::string_view query, const boost::asio::ip::address& client,
                                   ReplyHandler later);
    std::optional<Reply> FetchScores(std::string_view query, ReplyHandler later);
    std::optional<Reply> LookUpCrew(std::string_view query, ReplyHandler later);
    std::optional<Reply> CreateCrew(std::string_view query, const boost::asio::ip::address& client,
                                    ReplyHandler later);
    bool Signed(std::string_view hashInput, std::string_view hash) const;
    // The board as a fetch lists it: every rider's best, or only verified rows.
    std::vector<online::protocol::ScoreLine> TopTen(const std::string& level,
                                                    const std::string& crew) const;

    ServiceParts parts_;
    std::string secret_;
};

}  // namespace scores
