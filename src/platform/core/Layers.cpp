/*
 * Translates between layer names and numbers through one table, read from layers.json on first use
 * and kept for the run, so later edits of the file have no effect until a restart.
 */
#include "platform/core/Layers.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Paths.h"

namespace platform {
namespace {

const std::array<std::string, kLayerCount>& Table() {
    static const std::array<std::string, kLayerCount> table = [] {
        std::array<std::string, kLayerCount> t{};
        t[0] = "Default";
        std::ifstream in(AssetDir() / "layers.json");
        // Without the file, only layer 0 has a name.
        if (!in) return t;
        try {
            nlohmann::json j = nlohmann::json::parse(in);
            const auto& names = j.at("layers");
            for (size_t i = 0; i < names.size() && i < t.size(); ++i) {
                t[i] = names[i].get<std::string>();
            }
        } catch (const nlohmann::json::exception& e) {
            // Names read before a bad entry stay in the table; the rest stay empty.
            LogError(std::string("layers.json: ") + e.what());
        }
        return t;
    }();
    return table;
}

}  // namespace

int LayerFromName(std::string_view name) {
    const auto& t = Table();
    for (int i = 0; i < kLayerCount; ++i) {
        // An empty name would otherwise match the first unnamed slot.
        if (!name.empty() && t[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& LayerName(int layer) {
    static const std::string none;
    return layer >= 0 && layer < kLayerCount ? Table()[static_cast<size_t>(layer)] : none;
}

std::uint32_t LayerMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        int l = LayerFromName(n);
        // Layers 0 and 5 give 1 | 32 = 33; -1 must never reach the shift.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

}  // namespace platform
