// Score posts that failed for a reason that can pass (no network, a time-out, 429, 5xx)
// wait here, in the save store under "PostOutbox", to be sent again oldest first. At most
// OUTBOX_CAPACITY wait; a new one past that pushes out the oldest. Every entry keeps the
// course and crew it was ridden for.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "online/protocol/Requests.h"
#include "platform/services/http/Http.h"

namespace online {

inline constexpr std::size_t OUTBOX_CAPACITY = 8;

// The stored text: one post a line, its fields separated by tabs. Lines that do not read
// back as a post a board would take are skipped.
std::vector<protocol::PostScore> ReadOutbox(std::string_view stored);
std::string WriteOutbox(std::span<const protocol::PostScore> posts);

// What an answer to a post (or create) means for it.
enum class PostFate {
    Delivered,  // 2xx
    Retry,      // no answer, 429 or 5xx: it can pass
    Refused,    // any other status: the server will not take it
};
PostFate PostFateOf(const platform::HttpRequest& request);

// The outbox in the save store.
namespace outbox {
// Adds a post; false when the oldest had to go to make room.
bool Add(const protocol::PostScore& post);
std::optional<protocol::PostScore> Oldest();
// Removes `post` if it is still the oldest.
void RemoveOldest(const protocol::PostScore& post);
}  // namespace outbox

}  // namespace online
