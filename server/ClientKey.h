// Who counts as one client for limits: an IPv4 address (plain or IPv4-mapped), or an IPv6
// /64, since one IPv6 host usually owns a whole /64.
#pragma once

#include <array>
#include <boost/asio/ip/address.hpp>
#include <cstddef>

namespace scores {

using ClientKey = std::array<unsigned char, 16>;

ClientKey ClientKeyOf(const boost::asio::ip::address& client);

struct ClientKeyHash {
    std::size_t operator()(const ClientKey& key) const;
};

}  // namespace scores
