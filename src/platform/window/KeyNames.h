// Key names between SDL and the input map: the map names keys as SDL does, in lower case.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The key name the input map uses for an SDL key: SDL's name in lower case ("left", "h").
std::string KeyName(int sdlKeycode);

// The SDL key for a key name in any case ("Up", "escape", "W"), or 0 (SDLK_UNKNOWN).
int KeyFromName(std::string_view name);

}  // namespace platform
