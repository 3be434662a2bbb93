/*
 * Translates between SDL key codes and lower-case names; the way back works because SDL ignores
 * case when looking up a name.
 */
#include "platform/window/KeyNames.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace platform {

std::string KeyName(int sdlKeycode) {
    std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

int KeyFromName(std::string_view name) {
    // The copy adds the terminating null a string_view may lack.
    return SDL_GetKeyFromName(std::string(name).c_str());
}

}  // namespace platform
