/*
 * Keeps a bounded set of crew names behind a shared mutex: lookups may run side by side, while an
 * Add runs alone.
 */
#include "server/KnownCrews.h"

#include <mutex>

#include "online/protocol/Requests.h"

namespace scores {

KnownCrews::KnownCrews() { crews_.insert(std::string(online::protocol::DEFAULT_CREW)); }

bool KnownCrews::Contains(const std::string& crew) const {
    std::shared_lock lock(mutex_);
    return crews_.contains(crew);
}

void KnownCrews::Add(const std::string& crew) {
    std::unique_lock lock(mutex_);
    // A full set is emptied whole, and the default crew put back so that it stays known.
    if (crews_.size() >= MAX_CREWS) {
        crews_.clear();
        crews_.insert(std::string(online::protocol::DEFAULT_CREW));
    }
    crews_.insert(crew);
}

}  // namespace scores
