#include "server/Server.h"

#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <iostream>
#include <thread>

#include "server/ThreadName.h"

namespace scores {

namespace asio = boost::asio;

namespace {

// Changes committed together at most; bounds one transaction's size.
constexpr std::size_t MAX_WRITE_BATCH = 1024;
// How long requests under way may take to finish after SIGTERM.
constexpr auto SHUTDOWN_GRACE = std::chrono::seconds(10);
constexpr auto SHUTDOWN_POLL = std::chrono::milliseconds(20);

unsigned LoopCount(const ServerConfig& config) {
    if (config.threads > 0) return config.threads;
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

Server::Server(const ServerConfig& config, std::string secret)
    : config_(config),
      store_(OpenScoreStore(config.database, config.databaseConnections, config.durableCommits)),
      courses_(config.fastestTimes),
      postLimit_(config.postsPerMinute, config.postBurst),
      postCeiling_(config.postCeilingPerMinute, config.postCeilingBurst),
      createLimit_(config.createsPerMinute, config.createBurst),
      // One bucket for everyone: a tenth of the hour's creations at most at once.
      createsOverall_(config.createsPerHourOverall / 60,
                      std::max(1.0, config.createsPerHourOverall / 10)),
      connectionsPerClient_(config.maxConnectionsPerClient),
      accessLog_(config.accessLog),
      databaseThreads_(config.databaseConnections),
      replayLimit_(config.replaysPerMinute, config.replayBurst),
      replayReadLimit_(config.replayReadsPerMinute, config.replayReadBurst),
      writes_(std::make_unique<WriteQueue>(*store_, MAX_WRITE_BATCH, config.repeatWindowSeconds)) {
    StartVerifier();
    // Read before the services take the secret; nothing is served until the loops start.
    if (!config.playDir.empty()) {
        play_ = std::make_unique<PlayFiles>(config.playDir);
        if (config.playSecret) play_->ShareSecret(secret);
    }
    replays_ = std::make_unique<ReplayService>(
        ReplayParts{*store_, *writes_, courses_, replayLimit_, postCeiling_, replayReadLimit_,
                    databaseThreads_,
                    *verifier_, config.verifiedOnly},
        secret);
    service_ = std::make_unique<ScoreService>(
        ServiceParts{*store_, *writes_, boards_, crews_, courses_, postLimit_, postCeiling_,
                     createLimit_, createsOverall_, databaseThreads_, *replays_,
                     config.verifiedOnly},
        std::move(secret));
    context_.reset(new ServerContext{config,
                                     *service_,
                                     accessLog_,
                                     [this] { return RenderMetrics(); },
                                     connectionsPerClient_,
                                     {}});
    if (!config.trustedProxy.empty()) {
        context_->trustedProxy = asio::ip::make_address(config.trustedProxy);
    }
    context_->play = play_.get();

    asio::ip::tcp::endpoint endpoint(asio::ip::make_address(config.listenAddress),
                                     config.listenPort);
    for (unsigned i = 0; i < LoopCount(config); ++i) {
        loops_.push_back(std::make_unique<EventLoop>(*context_, endpoint));
        // With port 0 the first loop picks the port and the others join it.
        endpoint.port(loops_.front()->Port());
    }

    if (config.database.rfind("sqlite:", 0) != 0) {
        // Other processes post to the same database: hear about their changes, and cache
        // nothing until listening starts or while it is interrupted.
        boards_.SetEnabled(false);
        boardListener_ = std::make_unique<PgBoardListener>(
            config.database, BoardEvents{[this](const std::string& level, const std::string& crew) {
                                             boards_.Invalidate(TopTenCache::Key(level, crew));
                                         },
                                         [this] { boards_.SetEnabled(false); },
                                         [this] { boards_.SetEnabled(true); }});
    }
}

Server::~Server() {
    boardListener_.reset();
    // Reads and writes still under way finish first; their answers go nowhere. Replays being
    // re-run finish (within their time limit); their verdicts are committed.
    databaseThreads_.join();
    verifier_.reset();
    writes_.reset();
}

void Server::StartVerifier() {
    VerifierSettings settings;
    settings.workers = config_.verifiers;
    settings.scratchRoot = config_.verifyScratch;
    settings.limits.cpuSeconds = config_.verifyCpuSeconds;
    settings.limits.wallSeconds = config_.verifyWallSeconds;
    settings.limits.memoryBytes = config_.verifyMemoryMegabytes * 1024 * 1024;
    std::vector<std::filesystem::path> games(config_.verifierGames.begin(),
                                             config_.verifierGames.end());
    std::vector<std::string> errors;
    settings.builds = FindGameBuilds(games, settings.scratchRoot, errors);
    for (const std::string& error : errors) std::cerr << "kelkka-scores: verifier: " << error << "\n";
    for (const auto& [build, game] : settings.builds) {
        std::cerr << "kelkka-scores: verifier: build " << build << " re-runs with " << game.string()
                  << "\n";
    }
    verifier_ = std::make_unique<VerifierPool>(
        std::move(settings), *writes_, [this](const StoredReplay& replay, const Verdict& verdict) {
            // A board that lists only verified rows changes with a verdict.
            boards_.Invalidate(TopTenCache::Key(replay.level, replay.crew));
            std::cerr << "kelkka-scores: replay " << replay.level << " " << replay.crew << " "
                      << replay.name << " " << replay.time << ": "
                      << online::protocol::ReplayStateName(verdict.state) << " (" << verdict.reason
                      << ")\n";
        });
    // Replays a stop left unchecked are checked now.
    for (StoredReplay& replay : store_->UncheckedReplays()) {
        if (!verifier_->Enqueue(std::move(replay))) break;
    }
}

void Server::Run() {
    std::vector<std::thread> threads;
    for (auto& loop : loops_) threads.emplace_back([&loop] {
        NameThisThread("scores-loop");
        loop->Run();
    });

    asio::io_context control;
    asio::signal_set signals(control, SIGTERM, SIGINT);
    signals.async_wait([&](boost::system::error_code, int) {
        std::cerr << "kelkka-scores: shutting down\n";
        ShutDown();
    });
    control.run();
    for (auto& loop : loops_) loop->Stop();
    for (std::thread& thread : threads) thread.join();
}

void Server::ShutDown() {
    context_->stopping = true;
    for (auto& loop : loops_) loop->BeginShutdown();
    const auto deadline = std::chrono::steady_clock::now() + SHUTDOWN_GRACE;
    while (context_->openConnections.load() > 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(SHUTDOWN_POLL);
    }
}

std::string Server::RenderMetrics() {
    std::vector<const Metrics*> all;
    for (const auto& loop : loops_) all.push_back(&loop->LoopMetrics());
    return Metrics::Render(all, {context_->openConnections.load(std::memory_order_relaxed),
                                 context_->refusedConnections.load(std::memory_order_relaxed),
                                 context_->idleConnectionsClosed.load(std::memory_order_relaxed),
                                 accessLog_.Dropped(), verifier_->Verdicts(),
                                 verifier_->Waiting()});
}

}  // namespace scores
