/*
 * Keeps the waiting posts as one text in the save store and sorts answers into delivered, retry
 * and refused. Each outbox operation reads the whole list through Stored, and those that change it
 * write it back through Store, so no second copy is held in memory. ReadOutbox checks every line,
 * so a damaged one is gone for good after the next write.
 */
#include "online/PostOutbox.h"

#include "online/protocol/BoardTime.h"
#include "online/protocol/NameRules.h"
#include "savedstate/SPrefs.h"
#include "savedstate/SavedKeys.h"

namespace online {
namespace {

using savedstate::SPrefs;

// Empty pieces are kept: "a\n" gives "a" and "", and an empty text gives one empty piece. The
// pieces point into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

bool operator==(const protocol::PostScore& a, const protocol::PostScore& b) {
    return a.name == b.name && a.timeText == b.timeText && a.levelName == b.levelName &&
           a.crew == b.crew;
}

std::vector<protocol::PostScore> Stored() {
    return ReadOutbox(SPrefs::GetString(savedstate::keys::PostOutbox));
}

void Store(std::span<const protocol::PostScore> posts) {
    SPrefs::SetString(savedstate::keys::PostOutbox, WriteOutbox(posts));
}

}  // namespace

std::vector<protocol::PostScore> ReadOutbox(std::string_view stored) {
    std::vector<protocol::PostScore> posts;
    for (std::string_view line : Split(stored, '\n')) {
        const std::vector<std::string_view> fields = Split(line, '\t');
        // The empty piece after the last newline has one field and is dropped here. Past the
        // capacity the later lines, the newest posts, are the ones skipped.
        if (fields.size() != 4 || posts.size() == OUTBOX_CAPACITY) continue;
        protocol::PostScore post{std::string(fields[0]), std::string(fields[1]),
                                 std::string(fields[2]), std::string(fields[3])};
        if (!protocol::IsBoardName(post.name) || !protocol::IsBoardName(post.crew) ||
            !protocol::ParseBoardTimeText(post.timeText) ||
            post.levelName.rfind(protocol::LEVEL_NAME_PREFIX, 0) != 0) {
            continue;
        }
        posts.push_back(std::move(post));
    }
    return posts;
}

std::string WriteOutbox(std::span<const protocol::PostScore> posts) {
    std::string text;
    for (const protocol::PostScore& post : posts) {
        // Fields are written unescaped, so they must hold no tab or newline: a name with a tab
        // would read back as five fields and be skipped.
        text += post.name + '\t' + post.timeText + '\t' + post.levelName + '\t' + post.crew + '\n';
    }
    return text;
}

PostFate PostFateOf(const platform::HttpRequest& request) {
    const long status = request.status();
    if (status >= 200 && status <= 299) return PostFate::Delivered;
    if (status == 0 || status == 429 || status >= 500) return PostFate::Retry;
    return PostFate::Refused;
}

namespace outbox {

bool Add(const protocol::PostScore& post) {
    std::vector<protocol::PostScore> posts = Stored();
    const bool full = posts.size() >= OUTBOX_CAPACITY;
    // With 8 posts stored this erases 8 - 8 + 1 = 1, leaving 7 and room for the new one.
    if (full) posts.erase(posts.begin(), posts.begin() + (posts.size() - OUTBOX_CAPACITY + 1));
    posts.push_back(post);
    Store(posts);
    return !full;
}

std::optional<protocol::PostScore> Oldest() {
    std::vector<protocol::PostScore> posts = Stored();
    if (posts.empty()) return std::nullopt;
    return posts.front();
}

void RemoveOldest(const protocol::PostScore& post) {
    std::vector<protocol::PostScore> posts = Stored();
    // While the post was being sent, an Add to a full outbox may have pushed it out; the front is
    // then another post, which must stay.
    if (posts.empty() || !(posts.front() == post)) return;
    posts.erase(posts.begin());
    Store(posts);
}

}  // namespace outbox
}  // namespace online
