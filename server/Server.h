// kelkka-scores as a whole: storage, write queue, caches, rules and the event loops.
#pragma once

#include <boost/asio/thread_pool.hpp>
#include <memory>
#include <string>
#include <vector>

#include "server/AccessLog.h"
#include "server/ConnectionsPerClient.h"
#include "server/Courses.h"
#include "server/EventLoop.h"
#include "server/KnownCrews.h"
#include "server/PgBoardListener.h"
#include "server/PlayFiles.h"
#include "server/RateLimiter.h"
#include "server/ReplayService.h"
#include "server/VerifierPool.h"
#include "server/ScoreService.h"
#include "server/ScoreStore.h"
#include "server/ServerContext.h"
#include "server/TopTenCache.h"
#include "server/WriteQueue.h"

namespace scores {

class Server {
public:
    Server(const ServerConfig& config, std::string secret);
    ~Server();

    unsigned short Port() const { return loops_.front()->Port(); }
    // Serves until SIGTERM or SIGINT, then lets requests under way finish (for at most
    // the shutdown grace) and returns.
    void Run();

private:
    std::string RenderMetrics();
    // Finds the builds the verifier has, starts its workers and hands them every replay
    // still unchecked.
    void StartVerifier();
    void ShutDown();

    const ServerConfig& config_;
    std::unique_ptr<ScoreStore> store_;
    TopTenCache boards_;
    KnownCrews crews_;
    Courses courses_;
    RateLimiter postLimit_;
    RateLimiter postCeiling_;
    RateLimiter createLimit_;
    RateLimiter createsOverall_;
    ConnectionsPerClient connectionsPerClient_;
    AccessLog accessLog_;
    boost::asio::thread_pool databaseThreads_;
    RateLimiter replayLimit_;
    RateLimiter replayReadLimit_;
    std::unique_ptr<WriteQueue> writes_;
    std::unique_ptr<VerifierPool> verifier_;
    std::unique_ptr<ReplayService> replays_;
    std::unique_ptr<ScoreService> service_;
    std::unique_ptr<PlayFiles> play_;
    std::unique_ptr<ServerContext> context_;
    std::vector<std::unique_ptr<EventLoop>> loops_;
    std::unique_ptr<PgBoardListener> boardListener_;
};

}  // namespace scores
