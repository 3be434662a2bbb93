// What every connection of every event loop shares.
#pragma once

#include <atomic>
#include <boost/asio/ip/address.hpp>
#include <functional>
#include <optional>
#include <string>

#include "server/AccessLog.h"
#include "server/ConnectionsPerClient.h"
#include "server/PlayFiles.h"
#include "server/ScoreService.h"
#include "server/ServerConfig.h"

namespace scores {

struct ServerContext {
    const ServerConfig& config;
    ScoreService& service;
    AccessLog& accessLog;
    std::function<std::string()> renderMetrics;
    ConnectionsPerClient& connectionsPerClient;
    std::optional<boost::asio::ip::address> trustedProxy;
    const PlayFiles* play = nullptr;  // the game's page, when the server serves it
    std::atomic<std::size_t> openConnections{0};
    std::atomic<std::uint64_t> refusedConnections{0};
    std::atomic<std::uint64_t> idleConnectionsClosed{0};
    std::atomic<bool> stopping{false};
};

}  // namespace scores
