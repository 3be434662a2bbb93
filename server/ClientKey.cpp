/*
 * Reduces an address to 16 bytes usable as a hash map key, with the plain and mapped forms of one
 * IPv4 address giving equal keys.
 */
#include "server/ClientKey.h"

#include <algorithm>
#include <string_view>

namespace scores {

ClientKey ClientKeyOf(const boost::asio::ip::address& client) {
    using boost::asio::ip::address_v6;
    if (client.is_v4()) {
        return boost::asio::ip::make_address_v6(boost::asio::ip::v4_mapped, client.to_v4())
            .to_bytes();
    }
    const address_v6 v6 = client.to_v6();
    if (v6.is_v4_mapped()) return v6.to_bytes();
    ClientKey key = v6.to_bytes();
    // Clearing bytes 8 to 15 leaves just the /64 prefix.
    std::fill(key.begin() + 8, key.end(), 0);
    return key;
}

std::size_t ClientKeyHash::operator()(const ClientKey& key) const {
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
}

}  // namespace scores
