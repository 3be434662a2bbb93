// Crews known to exist. Crews are never removed, so a name once seen can be answered from
// memory by every process, and only unknown names go to the database.
#pragma once

#include <shared_mutex>
#include <string>
#include <unordered_set>

namespace scores {

class KnownCrews {
public:
    KnownCrews();  // knows the default crew

    bool Contains(const std::string& crew) const;
    void Add(const std::string& crew);

private:
    // Bounds memory; forgetting only costs a database read.
    static constexpr std::size_t MAX_CREWS = 100000;

    mutable std::shared_mutex mutex_;
    std::unordered_set<std::string> crews_;
};

}  // namespace scores
