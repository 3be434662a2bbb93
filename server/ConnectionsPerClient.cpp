/*
 * Keeps a mutex-guarded count per client key, with entries only for clients that have connections
 * open.
 */
#include "server/ConnectionsPerClient.h"

namespace scores {

bool ConnectionsPerClient::TryOpen(const boost::asio::ip::address& client) {
    if (limit_ == 0) return true;
    std::lock_guard lock(mutex_);
    std::size_t& count = open_[ClientKeyOf(client)];
    // A new entry starts at 0, below any nonzero limit, so a refusal leaves no empty entry.
    if (count >= limit_) return false;
    ++count;
    return true;
}

void ConnectionsPerClient::Close(const boost::asio::ip::address& client) {
    if (limit_ == 0) return;
    std::lock_guard lock(mutex_);
    const auto found = open_.find(ClientKeyOf(client));
    if (found != open_.end() && --found->second == 0) open_.erase(found);
}

}  // namespace scores
