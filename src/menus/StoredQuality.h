// The stored quality choice ("Quality") put in force on the screen: the main menu and the
// race's settings loader do it as they start, so that after a restart the game draws at the
// level the settings panel shows. A store without a choice (a new player) keeps the screen's
// own default, the top level: a first start shows the game at its best.
#pragma once

namespace platform {
class Engine;
}

namespace kelkka {

void ApplyStoredQuality(platform::Engine& engine);

}  // namespace kelkka
