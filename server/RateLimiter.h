// Per-client token buckets (see ClientKey.h): a client may make `burst` requests at once and then
// `perMinute` a minute. A client can be an address, or an address and a rider name.
#pragma once

#include <array>
#include <boost/asio/ip/address.hpp>
#include <chrono>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "server/ClientKey.h"

namespace scores {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // perMinute 0 lets everything through.
    RateLimiter(double perMinute, double burst);

    bool Allow(const boost::asio::ip::address& client, Clock::time_point now = Clock::now()) {
        return Allow(client, {}, now);
    }
    // One bucket per rider name behind each address.
    bool Allow(const boost::asio::ip::address& client, std::string_view rider,
               Clock::time_point now = Clock::now());

private:
    struct Key {
        ClientKey client;
        std::size_t rider;  // a hash of the name: a collision only shares a bucket
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return ClientKeyHash{}(key.client) ^ (key.rider * 0x9e3779b97f4a7c15ull);
        }
    };
    struct Bucket {
        double tokens;
        Clock::time_point updated;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<Key, Bucket, KeyHash> buckets;
    };
    static constexpr std::size_t SHARDS = 16;
    // Past this, buckets that have refilled (and so hold no information) are dropped.
    static constexpr std::size_t PRUNE_AT = 8192;

    double perSecond_;
    double burst_;
    std::array<Shard, SHARDS> shards_;
};

}  // namespace scores
