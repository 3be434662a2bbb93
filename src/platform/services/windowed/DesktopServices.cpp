// The desktop's back ends of the windowed services.
#include "platform/services/http/CurlHttp.h"
#include "platform/services/windowed/WindowedServices.h"

namespace platform {

std::unique_ptr<Http> MakeNetworkHttp() { return std::make_unique<CurlHttp>(); }
std::unique_ptr<ShareSheet> MakeWindowShareSheet() { return std::make_unique<DesktopShareSheet>(); }
bool CanQuitFromGame() { return true; }

}  // namespace platform
