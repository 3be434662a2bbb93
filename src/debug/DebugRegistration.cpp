/*
 * Adds the four debug component types to the shared registry, each under its own string;
 * RegisterGameComponents calls this along with the other groups, once per program.
 */
#include "debug/DebugRegistration.h"

#include "debug/Cntrl.h"
#include "debug/MotorAcceleration.h"
#include "debug/SinusoidalMotor.h"
#include "debug/Tela.h"
#include "platform/core/ComponentRegistry.h"

namespace kelkka {

void RegisterDebugComponents() {
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Instance();
    registry.Add<Cntrl>("Cntrl");
    registry.Add<MotorAcceleration>("MotorAcceleration");
    registry.Add<SinusoidalMotor>("SinusoidalMotor");
    registry.Add<Tela>("Tela");
}

}  // namespace kelkka
