// The rules of the three replay requests: check the signature, the budget and every value,
// then store an upload for the verifier, or read a board's replays off the event loops.
#pragma once

#include <boost/asio/ip/address.hpp>
#include <boost/asio/thread_pool.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "server/Courses.h"
#include "server/RateLimiter.h"
#include "server/Reply.h"
#include "server/ScoreStore.h"
#include "server/VerifierPool.h"
#include "server/WriteQueue.h"

namespace scores {

struct ReplayParts {
    ScoreStore& store;
    WriteQueue& writes;
    const Courses& courses;
    RateLimiter& uploadLimit;  // per address and rider name
    RateLimiter& ceiling;      // per address, all its riders' posts and uploads together
    RateLimiter& readLimit;    // per address: boards with replays and downloads
    boost::asio::thread_pool& databaseThreads;
    VerifierPool& verifier;
    bool verifiedOnly;  // boards list only verified rows
};

class ReplayService {
public:
    ReplayService(ReplayParts parts, std::string secret);

    // Each answers at once (a refusal) or returns nothing and calls `later` exactly once.
    std::optional<Reply> Upload(std::string_view query, const boost::asio::ip::address& client,
                                ReplyHandler later);
    std::optional<Reply> Board(std::string_view query, const boost::asio::ip::address& client,
                               ReplyHandler later);
    std::optional<Reply> Download(std::string_view query, const boost::asio::ip::address& client,
                                  ReplyHandler later);

private:
    bool Signed(std::string_view hashInput, std::string_view hash) const;

    ReplayParts parts_;
    std::string secret_;
};

}  // namespace scores
