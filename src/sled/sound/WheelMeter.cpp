/*
 * Measures a wheel by comparing its rotation with the angle stored by the previous call, so
 * Measure has to run once a frame.
 */
#include "sled/sound/WheelMeter.h"

#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "sled/sound/EngineVoice.h"

namespace kelkka {

void WheelMeter::Reflect(platform::Reflector& r) {
    r.Field("previousRpm", previousRpm);
    r.Field("currentRpm", currentRpm);
    r.Field("Fly", Fly);
}

WheelReading WheelMeter::Measure(float last) {
    const platform::Rigidbody2D& wheel = *Fly->attachedRigidbody();
    currentRpm = wheel.rotation();
    WheelReading reading;
    reading.rpm = Revolutions(currentRpm, previousRpm, time().deltaTime(), last);
    reading.vauhti = wheel.velocity().x;
    // Stored after the difference is taken; any sooner, the two angles would match and read as
    // zero revolutions.
    previousRpm = currentRpm;
    return reading;
}

}  // namespace kelkka
