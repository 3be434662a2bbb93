/*
 * Lays the stored keys over a freshly loaded default map and hands the result to the virtual
 * input, so earlier overrides never pile up in the map.
 */
#include "menus/PlayerKeys.h"

#include "platform/core/Engine.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/VirtualInput.h"
#include "savedstate/SPrefs.h"

namespace kelkka {
namespace {

std::string StoredKey(std::string_view storeKey) { return savedstate::SPrefs::GetString(storeKey); }

}  // namespace

void ApplyPlayerKeys(platform::Engine& engine) {
    auto* input = engine.GetSystem<platform::VirtualInput>();
    if (!input) return;
    input->SetMap(platform::WithPlayerKeys(platform::InputMap::LoadDefault(), StoredKey));
}

void ChoosePlayerKey(platform::Engine& engine, std::string_view storeKey, std::string_view inputName) {
    // Holders are cleared before the new key is written; the other way round, the entry just
    // stored would be found and deleted too.
    for (const auto holder : platform::StoreKeysHolding(inputName, StoredKey)) savedstate::SPrefs::DeleteKey(holder);
    savedstate::SPrefs::SetString(storeKey, platform::SdlKeyName(inputName));
    ApplyPlayerKeys(engine);
}

}  // namespace kelkka
