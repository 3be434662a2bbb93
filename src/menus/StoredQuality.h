// The stored quality choice ("Quality") put in force on the screen: the main menu and the
// race's settings loader do it as they start, so that after a restart the game draws at the
// level the settings panel shows. A store without a choice shows "Low" and draws at it.
#pragma once

namespace platform {
class Engine;
}

namespace kelkka {

void ApplyStoredQuality(platform::Engine& engine);

}  // namespace kelkka
