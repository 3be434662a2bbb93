// Per-address token buckets, driven by an explicit clock.
#include <gtest/gtest.h>

#include "server/RateLimiter.h"

namespace scores {
namespace {

using boost::asio::ip::make_address;
using std::chrono::seconds;

TEST(RateLimiter, AllowsABurstThenRefillsAtTheRate) {
    // An address starts with 3 tokens, which the loop spends at a single instant, so the fourth
    // call finds none.
    RateLimiter limiter(60, 3);  // one a second
    const auto start = RateLimiter::Clock::now();
    const auto client = make_address("192.0.2.1");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow(client, start));
    EXPECT_FALSE(limiter.Allow(client, start));
    // After 900 ms at one token a second only 0.9 has come back, and a call needs a whole one.
    EXPECT_FALSE(limiter.Allow(client, start + std::chrono::milliseconds(900)));
    EXPECT_TRUE(limiter.Allow(client, start + seconds(2)));
    // Refilling stops at the burst size.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow(client, start + seconds(100)));
    EXPECT_FALSE(limiter.Allow(client, start + seconds(100)));
}

TEST(RateLimiter, BucketsAreSharedExactlyByTheSameClient) {
    struct Case {
        const char* first;
        const char* second;
        bool shared;
    };
    for (const Case& c :
         {Case{"192.0.2.1", "192.0.2.2", false}, Case{"192.0.2.1", "::ffff:192.0.2.1", true},
          Case{"2001:db8:1:2::1", "2001:db8:1:2:ffff::9", true},  // one /64
          Case{"2001:db8:1:2::1", "2001:db8:1:3::1", false}}) {
        // Each pair gets a fresh limiter with a single token, and both calls carry the same
        // instant, so the second passes only when it draws on another bucket.
        RateLimiter limiter(1, 1);
        const auto now = RateLimiter::Clock::now();
        EXPECT_TRUE(limiter.Allow(make_address(c.first), now));
        EXPECT_EQ(limiter.Allow(make_address(c.second), now), !c.shared)
            << c.first << " " << c.second;
    }
}

TEST(RateLimiter, ZeroRateLetsEverythingThrough) {
    RateLimiter limiter(0, 1);
    // A burst of 1 would refuse the second call if the zero rate were taken as a limit.
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(limiter.Allow(make_address("192.0.2.1")));
}

}  // namespace
}  // namespace scores
