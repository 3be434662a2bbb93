/*
 * Passes an address on to the subclass's OpenChecked when it starts with one of three schemes, and
 * logs a warning otherwise.
 */
#include "platform/services/sharing/ExternalLinks.h"

#include "platform/core/Log.h"

namespace platform {

bool IsOpenableUrl(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://", "market://"}) {
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
    }
    return false;
}

void ExternalLinks::Open(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        LogWarning("Links: not a web or store address, not opened: \"" + url + "\"");
        return;
    }
    OpenChecked(url);
}

}  // namespace platform
