// The browser's back ends of the windowed services.
#include "platform/services/windowed/WindowedServices.h"
#include "platform/web/BrowserShareSheet.h"
#include "platform/web/FetchHttp.h"

namespace platform {

std::unique_ptr<Http> MakeNetworkHttp() { return std::make_unique<FetchHttp>(); }
std::unique_ptr<ShareSheet> MakeWindowShareSheet() { return std::make_unique<BrowserShareSheet>(); }
bool CanQuitFromGame() { return false; }

}  // namespace platform
