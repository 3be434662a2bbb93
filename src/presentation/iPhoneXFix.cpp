/*
 * Compares the screen's pixel size once in Awake and, on a match, replaces the panel's local scale
 * with 0.83 in x and y.
 */
#include "presentation/iPhoneXFix.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "presentation/ScreenFitting.h"

namespace kelkka {

void iPhoneXFix::Awake() {
    const platform::Screen& screen = platform::Screen::Of(engine());
    if (!IsIPhoneXScreen(screen.width(), screen.height())) return;
    platform::Log("iPhone X detected!");
    transform().SetLocalScale({0.83f, 0.83f, 1.0f});
}

}  // namespace kelkka
