/*
 * Finds an object by its path and changes whether it is active; when the lookup fails, a warning
 * is logged and nothing changes.
 */
#include "platform/core/SceneTarget.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
Object* FindTarget(Engine& engine, std::string_view path, std::string_view operation) {
    // Inactive objects have to be found as well, or one that was switched off could not be
    // switched on again.
    Object* target = engine.FindIncludingInactive(path);
    if (target == nullptr) {
        LogWarning(std::string(operation) + ": no object at \"" + std::string(path) + "\"");
    }
    return target;
}
}  // namespace

void SetTargetActive(Engine& engine, std::string_view path, bool active, std::string_view operation) {
    if (Object* target = FindTarget(engine, path, operation)) target->SetActive(active);
}

void ToggleTargetActive(Engine& engine, std::string_view path, std::string_view operation) {
    if (Object* target = FindTarget(engine, path, operation)) target->SetActive(!target->activeSelf());
}

}  // namespace platform
