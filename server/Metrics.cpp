/*
 * Counts answered requests and renders the totals in the Prometheus text format. Each event loop
 * records into its own Metrics, and Render adds up the same counter over all the loops it is
 * given. Values kept elsewhere, such as the open connections, come in through Gauges. Counters are
 * loaded one at a time with relaxed order, so output rendered during traffic may include a request
 * in one total and not yet in another.
 */
#include "server/Metrics.h"

#include "online/protocol/ReplayRequests.h"

#include <sstream>

namespace scores {

// HttpSession calls this before it starts writing the response, so the latency leaves out the time
// a slow client takes to receive it.
void Metrics::Record(Endpoint endpoint, unsigned status, Refusal refusal,
                     std::chrono::steady_clock::duration latency) {
    const auto e = static_cast<std::size_t>(endpoint);
    // The search relies on a 0 entry in STATUSES to stop at: a status not listed lands there and
    // is rendered as "other".
    std::size_t s = 0;
    while (STATUSES[s] != status && STATUSES[s] != 0) ++s;
    Add(requests_[e][s]);
    const double seconds = std::chrono::duration<double>(latency).count();
    // Picks the first bucket whose bound is at least the latency, so a time equal to a bound
    // counts in that bucket, as "le" demands. A time above the last bound gives b ==
    // BUCKETS.size(), which is why latency_ needs one slot more than BUCKETS.
    std::size_t b = 0;
    while (b < BUCKETS.size() && seconds > BUCKETS[b]) ++b;
    Add(latency_[e][b]);
    // Kept as whole microseconds so that the counter stays an integer; Render divides by 1e6, so
    // 2500 comes out as 0.0025 seconds.
    Add(latencyMicros_[e],
        static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(latency).count()));
    if (refusal != Refusal::None) Add(refusals_[static_cast<std::size_t>(refusal)]);
}

// A read that times out closes the connection without an answer, so Record is not called for it.
void Metrics::RecordTimeout() { Add(timeouts_); }

std::string Metrics::Render(std::span<const Metrics* const> loops, Gauges gauges) {
    // `member` picks one counter out of a Metrics. It must return a reference, because an atomic
    // cannot be copied; hence the `-> auto&` on the lambdas below.
    auto sum = [&](auto member) {
        std::uint64_t total = 0;
        for (const Metrics* m : loops) total += member(*m).load(std::memory_order_relaxed);
        return total;
    };
    std::ostringstream out;
    out << "# HELP kelkka_requests_total Requests answered, by path and status.\n"
           "# TYPE kelkka_requests_total counter\n";
    for (int e = 0; e < ENDPOINT_COUNT; ++e) {
        for (std::size_t s = 0; s < STATUSES.size(); ++s) {
            const std::uint64_t n =
                sum([&](const Metrics& m) -> auto& { return m.requests_[e][s]; });
            // A path and status that never occurred together get no line. The histogram below is
            // written for every endpoint, zeros included.
            if (n == 0) continue;
            out << "kelkka_requests_total{path=\"" << EndpointLabel(static_cast<Endpoint>(e))
                << "\",status=\""
                << (STATUSES[s] == 0 ? std::string("other") : std::to_string(STATUSES[s])) << "\"} "
                << n << '\n';
        }
    }
    out << "# HELP kelkka_request_duration_seconds Time from a complete request to its answer.\n"
           "# TYPE kelkka_request_duration_seconds histogram\n";
    for (int e = 0; e < ENDPOINT_COUNT; ++e) {
        const std::string path(EndpointLabel(static_cast<Endpoint>(e)));
        // Record counts a request in one bucket only, but the format wants each bucket to include
        // the faster ones: counts of 3, 2 and 1 are written as 3, 5 and 6.
        std::uint64_t cumulative = 0;
        // The bound is inclusive to reach the extra slot, written as "+Inf".
        for (std::size_t b = 0; b <= BUCKETS.size(); ++b) {
            cumulative += sum([&](const Metrics& m) -> auto& { return m.latency_[e][b]; });
            out << "kelkka_request_duration_seconds_bucket{path=\"" << path << "\",le=\"";
            if (b < BUCKETS.size()) {
                out << BUCKETS[b];
            } else {
                out << "+Inf";
            }
            out << "\"} " << cumulative << '\n';
        }
        out << "kelkka_request_duration_seconds_sum{path=\"" << path << "\"} "
            << static_cast<double>(
                   sum([&](const Metrics& m) -> auto& { return m.latencyMicros_[e]; })) /
                   1e6
            << '\n';
        // Reusing the running total keeps the count equal to the "+Inf" bucket even if requests
        // are recorded meanwhile; a fresh sum could differ.
        out << "kelkka_request_duration_seconds_count{path=\"" << path << "\"} " << cumulative
            << '\n';
    }
    out << "# HELP kelkka_refusals_total Requests refused, by reason.\n"
           "# TYPE kelkka_refusals_total counter\n";
    for (int r = 1; r < REFUSAL_COUNT; ++r) {
        out << "kelkka_refusals_total{reason=\"" << RefusalName(static_cast<Refusal>(r)) << "\"} "
            << sum([&](const Metrics& m) -> auto& { return m.refusals_[r]; }) << '\n';
    }
    out << "# HELP kelkka_timeouts_total Connections closed because a client was too slow.\n"
           "# TYPE kelkka_timeouts_total counter\n"
           "kelkka_timeouts_total "
        << sum([](const Metrics& m) -> auto& { return m.timeouts_; }) << '\n';
    out << "# HELP kelkka_open_connections Client connections open now.\n"
           "# TYPE kelkka_open_connections gauge\n"
           "kelkka_open_connections "
        << gauges.openConnections << '\n';
    out << "# HELP kelkka_refused_connections_total Connections closed at once: too many open.\n"
           "# TYPE kelkka_refused_connections_total counter\n"
           "kelkka_refused_connections_total "
        << gauges.refusedConnections << '\n';
    out << "# HELP kelkka_idle_connections_closed_total Kept-alive connections closed to make "
           "room.\n"
           "# TYPE kelkka_idle_connections_closed_total counter\n"
           "kelkka_idle_connections_closed_total "
        << gauges.idleConnectionsClosed << '\n';
    out << "# HELP kelkka_access_log_dropped_total Access log lines dropped: the log fell "
           "behind.\n"
           "# TYPE kelkka_access_log_dropped_total counter\n"
           "kelkka_access_log_dropped_total "
        << gauges.droppedLogLines << '\n';
    out << "# HELP kelkka_replay_verdicts_total Uploaded replays re-run, by verdict.\n"
           "# TYPE kelkka_replay_verdicts_total counter\n";
    // The index is the numeric ReplayState; entry 0 is not written.
    for (std::size_t state = 1; state < gauges.replayVerdicts.size(); ++state) {
        out << "kelkka_replay_verdicts_total{verdict=\""
            << online::protocol::ReplayStateName(static_cast<online::protocol::ReplayState>(state))
            << "\"} " << gauges.replayVerdicts[state] << '\n';
    }
    out << "# HELP kelkka_replays_waiting Uploaded replays waiting for a worker.\n"
           "# TYPE kelkka_replays_waiting gauge\n"
           "kelkka_replays_waiting "
        << gauges.replaysWaiting << '\n';
    return out.str();
}

}  // namespace scores
