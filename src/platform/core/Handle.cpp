#include "platform/core/Handle.h"

namespace platform {

namespace detail {
std::vector<std::uint32_t> lifeGenerations;
}  // namespace detail

namespace {
std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}
}  // namespace

Life BeginLife() {
    auto& generations = detail::lifeGenerations;
    auto& free = FreeSlots();
    if (free.empty()) {
        generations.push_back(1);
        return {static_cast<std::uint32_t>(generations.size() - 1), 1};
    }
    const std::uint32_t index = free.back();
    free.pop_back();
    return {index, generations[index]};
}

void EndLife(Life& life) {
    if (!Alive(life)) return;
    auto& generation = detail::lifeGenerations[life.index];
    // Generation 0 stands for no life, so the count skips it when it wraps.
    generation = generation == UINT32_MAX ? 1 : generation + 1;
    FreeSlots().push_back(life.index);
    life = {};
}

}  // namespace platform
