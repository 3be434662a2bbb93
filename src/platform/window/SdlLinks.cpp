/*
 * Asks SDL to open the address; a failure is logged, not reported to the caller.
 */
#include "platform/window/SdlLinks.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace platform {

void SdlLinks::OpenChecked(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) LogWarning("Links: cannot open " + url + ": " + SDL_GetError());
}

}  // namespace platform
