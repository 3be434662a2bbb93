/*
 * Finds a scene object by its path and deactivates it, or logs a warning with the path when the
 * lookup finds none.
 */
#include "ads/SceneTarget.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ads {

void DeactivateTarget(platform::Engine& engine, std::string_view path) {
    platform::Object* target = engine.Find(path);
    if (target == nullptr) {
        platform::LogWarning("SetFalse: no active object at \"" + std::string(path) + "\"");
        return;
    }
    target->SetActive(false);
}

}  // namespace ads
