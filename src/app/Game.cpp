#include "app/Game.h"

#include "app/Registration.h"
#include "platform/core/Paths.h"

namespace kelkka {

Game::Game(const GameOptions& options) {
    RegisterGameComponents();
    if (!options.dataDir.empty()) platform::SetPlayerDataDir(options.dataDir);
    engine_ = std::make_unique<platform::Engine>();
    // Systems run in the order added: the script feeds input before input takes its edges.
    input_ = new platform::VirtualInput(platform::InputMap::LoadDefault());
    script_ = &engine_->AddSystem(std::make_unique<platform::ScriptedInput>(*input_));
    engine_->AddSystem(std::unique_ptr<platform::VirtualInput>(input_));
}

Game::~Game() = default;

}  // namespace kelkka
