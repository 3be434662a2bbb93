/*
 * Takes the frame time off the countdown, then writes the new value to the text component that
 * Awake found; without one it still counts.
 */
#include "race/AvatarTimer.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "race/RaceTime.h"

namespace kelkka {

void AvatarTimer::Reflect(platform::Reflector& r) { r.Field("myTimer", myTimer); }

void AvatarTimer::Awake() { text = GetComponent<platform::Text>(); }

void AvatarTimer::Update() {
    myTimer -= time().deltaTime();
    if (text) text->text = CountdownText(myTimer);
    if (myTimer == 0.0f) platform::Log("GAME OVER");
}

}  // namespace kelkka
