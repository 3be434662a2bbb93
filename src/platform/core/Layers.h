// Named layers (data/layers.json), as scene files and layer masks use them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

constexpr int kLayerCount = 32;

// -1 when the name is not in the table.
int LayerFromName(std::string_view name);
// "" for an unnamed layer.
const std::string& LayerName(int layer);
// A mask of the named layers; unknown names are left out.
std::uint32_t LayerMask(std::initializer_list<std::string_view> names);

}  // namespace platform
