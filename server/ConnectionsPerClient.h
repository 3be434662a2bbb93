// Open connections per client (see ClientKey.h), so that one client cannot take every
// connection the server allows.
#pragma once

#include <boost/asio/ip/address.hpp>
#include <cstddef>
#include <mutex>
#include <unordered_map>

#include "server/ClientKey.h"

namespace scores {

class ConnectionsPerClient {
public:
    // 0: no limit.
    explicit ConnectionsPerClient(std::size_t limit) : limit_(limit) {}

    // Counts a new connection if the client is below the limit.
    bool TryOpen(const boost::asio::ip::address& client);
    // Every successful TryOpen is matched by one Close.
    void Close(const boost::asio::ip::address& client);

private:
    std::size_t limit_;
    std::mutex mutex_;
    std::unordered_map<ClientKey, std::size_t, ClientKeyHash> open_;
};

}  // namespace scores
