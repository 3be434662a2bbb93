#include "menus/PlayerKeys.h"

#include "platform/core/Engine.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/VirtualInput.h"
#include "savedstate/SPrefs.h"

namespace kelkka {

void ApplyPlayerKeys(platform::Engine& engine) {
    auto* input = engine.GetSystem<platform::VirtualInput>();
    if (!input) return;
    input->SetMap(platform::WithPlayerKeys(platform::InputMap::LoadDefault(), [](std::string_view key) {
        return savedstate::SPrefs::GetString(key);
    }));
}

}  // namespace kelkka
