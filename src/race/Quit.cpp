/*
 * The button and the mouse press both end in QuitProgram, which asks the engine to quit; without a
 * VirtualInput system only the button is lost.
 */
#include "race/Quit.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflect.h"
#include "platform/input/VirtualInput.h"

namespace kelkka {

void Quit::Reflect(platform::Reflector& r) {
    r.Operation("QuitProgram", [this] { QuitProgram(); });
}

void Quit::Start() { input_ = engine().GetSystem<platform::VirtualInput>(); }

void Quit::Update() {
    if (input_ && input_->GetButtonUp("Quit")) QuitProgram();
}

void Quit::OnMouseDown() { QuitProgram(); }

void Quit::QuitProgram() { engine().Quit(); }

}  // namespace kelkka
