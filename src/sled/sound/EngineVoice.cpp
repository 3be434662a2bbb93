/*
 * Turns one frame's pedals, revolutions and speed into sound cues; the caller hands the same
 * latches back each frame, so that a long flight or a long idle starts its sound once.
 */
#include "sled/sound/EngineVoice.h"

namespace kelkka {

float Revolutions(float currentAngle, float previousAngle, float frameTime, float last) {
    if (frameTime <= 0.0f) return last;
    // A wheel turning from 10 to 4 degrees in 0.02 s gives 300.
    return -(currentAngle - previousAngle) / frameTime;
}

EngineVoiceCues DecideEngineVoice(const EngineVoiceInput& in, EngineVoiceLatches& latches) {
    EngineVoiceCues cues;
    cues.silenceAll = in.released;
    if (in.airborne && latches.ilmassa) {
        cues.scheduleAirSound = true;
        latches.ilmassa = false;
    }
    if (!in.airborne) {
        cues.groundAirSound = true;
        latches.ilmassa = true;
    }
    if (in.accelerator.released) {
        cues.throttleUp = true;
        latches.previusSound = true;
    }
    cues.brakeOn = in.brake.pressed && in.vauhti > 20.0f;
    cues.brakeOff = in.brake.released;
    if (in.accelerator.pressed) {
        cues.throttleDown = true;
        latches.previusSound = in.accelerator.held;
    }
    if (in.rpm <= 2000.0f && in.rpm != 0.0f && latches.tyhjaKaynti && in.vauhti < 5.0f) {
        cues.idleIn = true;
        latches.tyhjaKaynti = false;
    }
    // Both limits must be passed to stop the idle sound: at 2500 revolutions and speed 3 neither
    // idle rule fires, so the latch stays as it was.
    if (in.rpm > 2000.0f && !latches.tyhjaKaynti && in.vauhti > 5.0f) {
        cues.idleOut = true;
        latches.tyhjaKaynti = true;
    }
    return cues;
}

}  // namespace kelkka
