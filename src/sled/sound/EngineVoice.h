// The engine voice's rules, free of the engine: the revolution measure and which sounds
// the frame step switches, from the pedals, the revolutions, the speed and two latches.
#pragma once

#include "platform/input/Pedal.h"

namespace kelkka {

// Wheel revolutions in degrees per second from the wheel's unwrapped angle in two frames;
// positive for a clockwise (forward-driving) wheel. A frame of no time (paused) keeps
// `last`, as a rate over no time means nothing.
float Revolutions(float currentAngle, float previousAngle, float frameTime, float last);

struct EngineVoiceInput {
    bool released = false;  // JointBreak::Irroita(): the rider let go
    bool airborne = false;  // WheelieScore::KelkkaIlmassa()
    platform::PedalState accelerator;
    platform::PedalState brake;
    float rpm = 0.0f;     // this frame's PaskaRpm
    float vauhti = 0.0f;  // this frame's Vauhti
};

// The two latches and the last noted pedal state, kept by the component between frames.
struct EngineVoiceLatches {
    bool tyhjaKaynti = true;  // the idle sound may be started
    bool ilmassa = false;     // the air sound may be scheduled
    bool previusSound = false;
};

// What this frame's step does, applied in the order of the fields.
struct EngineVoiceCues {
    bool silenceAll = false;        // every source to volume 0
    bool scheduleAirSound = false;  // start the 0.15 s air-sound routine
    bool groundAirSound = false;    // stop that routine and the air sound
    bool throttleUp = false;        // coasting sound on, throttle sound off
    bool brakeOn = false;
    bool brakeOff = false;
    bool throttleDown = false;  // throttle sound on, coasting sound off
    bool idleIn = false;        // idle sound on, coasting sound off
    bool idleOut = false;       // idle sound off
};

EngineVoiceCues DecideEngineVoice(const EngineVoiceInput& in, EngineVoiceLatches& latches);

}  // namespace kelkka
