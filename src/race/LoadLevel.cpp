/*
 * Asks for the scene "MainMenu" on start; the operation LoadMainMenu, despite its name, loads
 * whichever scene it is given.
 */
#include "race/LoadLevel.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"

namespace kelkka {

void LoadLevel::Reflect(platform::Reflector& r) {
    r.Operation("LoadMainMenu", [this](const std::string& name) { LoadMainMenu(name); });
}

void LoadLevel::Start() { engine().LoadScene("MainMenu"); }

void LoadLevel::LoadMainMenu(const std::string& name) { engine().LoadScene(name); }

}  // namespace kelkka
