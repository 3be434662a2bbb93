/*
 * Logs each notice first, then hands it to the installed box function, if there is one, and waits
 * for it to return.
 */
#include "platform/services/prefs/PlayerNotice.h"

#include <utility>

#include "platform/core/Log.h"

namespace platform {
namespace {

PlayerNoticeBox& Box() {
    static PlayerNoticeBox box;
    return box;
}

}  // namespace

void TellPlayer(const std::string& title, const std::string& text) {
    LogError(title + ": " + text);
    if (Box()) Box()(title, text);
}

void SetPlayerNoticeBox(PlayerNoticeBox box) { Box() = std::move(box); }

}  // namespace platform
