// Request counters and latency histograms of one event loop. Each loop writes only its own
// (no contention on the hot path); /metrics adds them all up.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>

#include "server/Endpoint.h"
#include "server/Refusal.h"

namespace scores {

class Metrics {
public:
    // Called by the owning loop only.
    void Record(Endpoint endpoint, unsigned status, Refusal refusal,
                std::chrono::steady_clock::duration latency);
    void RecordTimeout();

    struct Gauges {
        std::size_t openConnections;
        std::uint64_t refusedConnections;
        std::uint64_t idleConnectionsClosed;  // to make room for new ones
        std::uint64_t droppedLogLines;
        // Verdicts on uploaded replays since the start, by state (ReplayState), and how many
        // wait for a worker.
        std::array<std::uint64_t, 5> replayVerdicts;
        std::size_t replaysWaiting;
    };
    // Prometheus text format over all loops.
    static std::string Render(std::span<const Metrics* const> loops, Gauges gauges);

private:
    static constexpr std::array<unsigned, 12> STATUSES{200, 400, 403, 404, 405, 409,
                                                       413, 429, 431, 500, 503, 0};
    static constexpr std::array<double, 13> BUCKETS{
        0.0001, 0.00025, 0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1.0};
    using Counter = std::atomic<std::uint64_t>;

    static void Add(Counter& counter, std::uint64_t amount = 1) {
        // One writer: a plain load and store is enough, and far cheaper than a locked add.
        counter.store(counter.load(std::memory_order_relaxed) + amount, std::memory_order_relaxed);
    }

    std::array<std::array<Counter, STATUSES.size()>, ENDPOINT_COUNT> requests_{};
    std::array<std::array<Counter, BUCKETS.size() + 1>, ENDPOINT_COUNT> latency_{};
    std::array<Counter, ENDPOINT_COUNT> latencyMicros_{};
    std::array<Counter, REFUSAL_COUNT> refusals_{};
    Counter timeouts_{0};
};

}  // namespace scores
