// The back ends of the services a game in a window uses that differ between the desktop and
// the browser. Each build links one definition: DesktopServices.cpp here, or the browser's in
// platform/web.
#pragma once

#include <memory>

#include "platform/services/http/Http.h"
#include "platform/services/sharing/ShareSheet.h"

namespace platform {

// Requests over the network: libcurl on the desktop, the browser's fetch in a page.
std::unique_ptr<Http> MakeNetworkHttp();
// The share button's sheet: a kept screenshot on the desktop, the browser's share sheet.
std::unique_ptr<ShareSheet> MakeWindowShareSheet();
// Whether the player can leave the game from inside it; a page is left by closing its tab.
bool CanQuitFromGame();

}  // namespace platform
