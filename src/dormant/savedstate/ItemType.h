// The tag in byte 0 of a secure preference entry: what its payload holds.
#pragma once

#include <cstdint>

namespace PrefsEditor {

enum class ItemType : std::uint8_t { None = 0, Int = 1, Float = 2, String = 3 };

}  // namespace PrefsEditor
